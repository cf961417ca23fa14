/*
 * Hosts one drawing as an embedded OLE object and runs the exchange of shapes with it. Control
 * runs in a fixed order: createWindow makes the storage, createObject the object on it,
 * showDocument activates it and so brings in inPlace_, and connectAutomation then takes the
 * drawing's document into driver_. The exchange steps need that connection and otherwise do
 * nothing or answer 0. Shape records wait in data_ between a step that fills them and one that
 * sends them on. closeDocument undoes the chain, and the window procedure turns window messages
 * into calls on the site.
 */
#include "artwork/CComDoc.h"
#include "artwork/CorelExchange.h"
#include "corel/server.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "fosmere/PDesign.h"
#include "kestrow/PWindowObject.h"
#include "win32/framestyles.h"
#include "win32/gdi.h"
#include "win32/windows.h"
#include <cstdio>

namespace {

constexpr const char* kDocWindowClass = "VORCorelDocWnd";
// StgCreateDocfile gets no name with these flags, so the system picks a temporary file, and
// STGM_DELETEONRELEASE removes it when closeDocument gives back storage_.
constexpr DWORD kTemporaryStorage =
    STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

}  // namespace

CComDoc::CComDoc(int number) : number_(number) {
    data_.clearShapes();
    // The class is registered for every document. A repeat fails because the class already exists,
    // which does no harm, so the answer is not looked at.
    registerWindowClass();
    version_.reset(chooseCorelVersion());
    // Must follow the choice of version_, since keepLastWorkspace returns at once without one.
    keepLastWorkspace(0);
}

CComDoc::~CComDoc() {
    if (!closed_) closeDocument();
    // Comes after the drawing is let go, and also runs when closeDocument was called earlier, so
    // the workspace is put back in either case.
    keepLastWorkspace(1);
}

void CComDoc::setFrame(IOleInPlaceFrame* frame, HWND frameWindow) {
    // No reference is added here and none is released on closing, so the caller must keep the
    // frame alive as long as the drawing may ask for it.
    frame_ = frame;
    frameWindow_ = frameWindow;
}

void CComDoc::setLinkedDesign(PDesign* design, const ThreadPalette* palette) {
    linkedDesign_ = design;
    linkedPalette_ = palette;
}

int CComDoc::registerWindowClass() {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = CorelDocWndProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kDocWindowClass;
    return RegisterClass(&wc) ? 1 : 0;
}

int CComDoc::createWindow(HWND parent) {
    PWaitCursor wait;
    char title[32];
    std::snprintf(title, sizeof title, "Doc %d", number_);
    if (FAILED(CreateBindCtx(0, &bindContext_))) return 0;
    // If this fails, the bind context is given back at once. If the window fails further down,
    // both objects stay in their members until closeDocument releases them.
    if (FAILED(StgCreateDocfile(nullptr, kTemporaryStorage, 0, &storage_))) {
        bindContext_->Release();
        bindContext_ = nullptr;
        return 0;
    }
    parent_ = parent;
    // The last argument carries this site to WM_NCCREATE, where the window procedure stores it.
    // The window starts with no size; showDocument gives it one.
    window_ = CreateWindowEx(0, kDocWindowClass, title, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                             parent, nullptr, nullptr, this);
    if (!window_) return 0;
    ShowWindow(window_, SW_HIDE);
    return 1;
}

int CComDoc::createObject() {
    PWaitCursor wait;
    // Needs the storage from createWindow and refuses a second object, which would overwrite the
    // reference held in object_.
    if (!storage_ || object_ || !version_) return 0;
    IUnknown* unknown = nullptr;
    if (FAILED(CoCreateInstance(version_->getClassId(), nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&unknown))) ||
        !unknown)
        return 0;
    IPersistStorage* persist = nullptr;
    HRESULT h = unknown->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
    if (SUCCEEDED(h) && persist) {
        // A new object has to be given its storage before it is used further, so this precedes the
        // request for IOleObject.
        h = persist->InitNew(storage_);
        persist->Release();
    }
    // The reference in persist is already given back; the pointer is only compared with null here.
    if (FAILED(h) || !persist) {
        unknown->Release();
        return 0;
    }
    h = unknown->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object_));
    unknown->Release();
    if (FAILED(h) || !object_) {
        object_ = nullptr;
        return 0;
    }
    // On failure object_ goes back to null, so that createObject can be tried again and
    // showDocument does not activate an object without a site.
    if (FAILED(object_->SetClientSite(this))) {
        object_->Release();
        object_ = nullptr;
        return 0;
    }
    return 1;
}

int CComDoc::showDocument() {
    PWaitCursor wait;
    // A drawing already active in place is not activated again. inPlace_ is filled during this
    // call, when the drawing calls OnInPlaceActivate.
    if (object_ && !inPlace_) showInPlace();
    if (!shown_) {
        if (IsWindow(window_)) ShowWindow(window_, SW_SHOW);
        shown_ = true;
    }
    if (IsWindow(parent_) && IsWindow(window_)) {
        RECT client{};
        GetClientRect(parent_, &client);
        // Leaves 15 pixels free at the right and bottom: a parent area of 800 by 600 gives 785 by
        // 585. The change of size reaches onSize through WM_SIZE, which passes it to the drawing.
        SetWindowPos(window_, nullptr, 0, 0, client.right - 15, client.bottom - 15, SWP_NOACTIVATE);
        InvalidateRect(window_, nullptr, TRUE);
    }
    return 1;
}

HRESULT CComDoc::showInPlace() {
    if (!object_) return E_FAIL;
    PWaitCursor wait;
    RECT client{};
    GetClientRect(window_, &client);
    return object_->DoVerb(OLEIVERB_SHOW, nullptr, this, -1, window_, &client);
}

int CComDoc::connectAutomation() {
    // Works only after activation, because the document interface is asked of inPlace_.
    if (!inPlace_) return 0;
    IDispatch* document = nullptr;
    if (FAILED(inPlace_->QueryInterface(platform::corel::IID_DrawingDocument, reinterpret_cast<void**>(&document))) ||
        !document)
        return 0;
    driver_.attach(document);
    try {
        // This first call also proves the connection: if the drawing refuses it, the driver is
        // released and the answer is 0.
        driver_.put(0x0013, 3);
    } catch (const platform::corel::CallFailed&) {
        driver_.release();
        return 0;
    }
    return driver_.valid() ? 1 : 0;
}

int CComDoc::closeDocument() {
    PWaitCursor wait;
    // The connection goes first: it belongs to the drawing released below.
    driver_.release();
    if (inPlace_) {
        inPlace_->Release();
        inPlace_ = nullptr;
    }
    if (object_) {
        IOleObject* object = object_;
        // Cleared before Close, so that a call coming back from the drawing meanwhile finds no
        // object and OnInPlaceActivate takes no new reference.
        object_ = nullptr;
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
        OleLockRunning(object, FALSE, FALSE);
        // Only the reference this site holds; the drawing's other holders
        // keep theirs.
        object->Release();
    }
    if (window_) {
        // The window may already be gone, for instance destroyed along with its parent.
        if (IsWindow(window_)) DestroyWindow(window_);
        window_ = nullptr;
    }
    if (storage_) {
        storage_->Release();
        storage_ = nullptr;
    }
    if (bindContext_) {
        bindContext_->Release();
        bindContext_ = nullptr;
    }
    if (!closed_) {
        closed_ = true;
        // Cuts the connections other processes still hold to this site, so that none reaches it
        // after its owner deletes it. closed_ is set first and keeps this to one time.
        CoDisconnectObject(static_cast<IOleClientSite*>(this), 0);
    }
    return 1;
}

void CComDoc::keepLastWorkspace(int restore) {
    if (!version_) return;
    if (!restore) {
        // Remembers whether a workspace could be read; without one, the later restore leaves the
        // setting alone rather than writing an empty name.
        workspaceKept_ = version_->getLastWorkspaceUsed(lastWorkspace_) == 1;
        version_->installWorkspace();
    } else if (workspaceKept_) {
        version_->setLastWorkspaceUsed(lastWorkspace_);
    }
}

void CComDoc::sendDesignToCorel(const std::function<int()>& confirm) {
    if (!linkedDesign_ || !linkedPalette_) return;
    const bool designEmpty = linkedDesign_->getNumSegments() <= 0;
    // Without a connection the count is 0, so an unreachable drawing counts as empty. The question
    // is skipped only if both sides are empty; a design of 5 segments and an empty drawing still
    // ask.
    const bool drawingEmpty = getCorelShapeCount(0) <= 0;
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* context = app ? app->getWorkstationContext() : nullptr;
    if (!(designEmpty && drawingEmpty) && context && context->getcorelShowDialog() && confirm && confirm() != 1) return;
    // Read after the sheet, which may change it.
    if (!context || !context->getcorelRefreshCorel()) return;
    // Old records go first, so that only the design's are sent. Without a connection they are
    // still collected and stay in data_.
    clearShapes();
    designToShapes();
    if (isConnected()) {
        PWaitCursor wait;
        data_.writeShapes(driver_, 1);
    }
}

int CComDoc::readShapesFromCorel(int selectionOnly) {
    if (!isConnected()) return 0;
    PWaitCursor wait;
    return data_.readShapes(driver_, selectionOnly);
}

int CComDoc::getCorelShapeCount(int selectionOnly) {
    // Counts the shapes in the drawing, not the records held in data_.
    return isConnected() ? data_.getShapeCount(driver_, selectionOnly) : 0;
}

// Empties only the records held here; clearCorelLayer is the step that changes the drawing.
void CComDoc::clearShapes() { data_.clearShapes(); }

int CComDoc::designToShapes() {
    if (!linkedDesign_ || !linkedPalette_) return 0;
    PWaitCursor wait;
    return collectDesignShapes(*linkedDesign_, *linkedPalette_, data_);
}

void CComDoc::clearCorelLayer() {
    if (isConnected()) data_.clearLayer(driver_);
}

int CComDoc::writeShapesToCorel() { return isConnected() ? data_.writeShapes(driver_) : 0; }

void CComDoc::stopCorelPaint() {
    if (isConnected()) data_.stopPaint(driver_);
}

void CComDoc::resumeCorelPaint() {
    if (isConnected()) data_.resumePaint(driver_);
}

void CComDoc::resetCorelView() {
    if (isConnected()) data_.resetView(driver_);
}

int CComDoc::setupCorelIdField() { return isConnected() ? data_.setupField(driver_) : 0; }

void CComDoc::setCorelShapeId(int32_t staticId, const PString& idText) {
    if (isConnected()) data_.setShapeId(driver_, staticId, idText);
}

// The counts the steps answer are dropped: 0 means the number was known, not that the step
// succeeded.
int CComDoc::onCommand(UINT number) {
    switch (number) {
    case kCorelReadSelection: readShapesFromCorel(1); return 0;
    case kCorelClearShapes: clearShapes(); return 0;
    case kCorelDesignToShapes: designToShapes(); return 0;
    case kCorelReadAll: readShapesFromCorel(0); return 0;
    case kCorelWriteShapes: writeShapesToCorel(); return 0;
    case kCorelShapesToDesign: shapesToDesign(); return 0;
    case kCorelClearLayer: clearCorelLayer(); return 0;
    default: return 1;
    }
}

void CComDoc::onSize(WPARAM type, int width, int height) {
    constexpr WPARAM kMinimized = 1;
    // A minimised window reports no useful size, and before activation there is nothing to resize.
    if (type == kMinimized || !inPlace_) return;
    RECT r{0, 0, width, height};
    inPlace_->SetObjectRects(&r, &r);
}

HRESULT CComDoc::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // The site has three bases that each derive from IUnknown, so every cast names its base.
    // IUnknown goes through the same base each time, because COM tells objects apart by that
    // pointer.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *out = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleDocumentSite))
        *out = static_cast<IOleDocumentSite*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceSite))
        *out = static_cast<IOleInPlaceSite*>(this);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CComDoc::AddRef() { return static_cast<ULONG>(++refs_); }

ULONG CComDoc::Release() { return static_cast<ULONG>(--refs_); }

HRESULT CComDoc::GetWindow(HWND* window) {
    if (window) *window = window_;
    return S_OK;
}

HRESULT CComDoc::OnInPlaceActivate() {
    // Called by the drawing while DoVerb runs. The reference taken here is the one closeDocument
    // releases.
    if (object_ && !inPlace_) object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace_));
    return S_OK;
}

HRESULT CComDoc::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) {
    // The outputs are cleared before the first return, so the caller never reads stale pointers
    // when the answer is S_FALSE.
    if (frame) *frame = nullptr;
    if (document) *document = nullptr;
    if (!frame_ || !frameWindow_) return S_FALSE;
    // QueryInterface does not offer this interface, so the pointer stays null, which tells the
    // drawing there is no separate document window beside the frame.
    if (document) QueryInterface(IID_IOleInPlaceUIWindow, reinterpret_cast<void**>(document));
    if (frame) frame_->QueryInterface(IID_IOleInPlaceFrame, reinterpret_cast<void**>(frame));
    if (position) {
        GetClientRect(window_, position);
        if (clip) *clip = *position;
    }
    if (info) {
        info->cb = 20;
        info->fMDIApp = TRUE;
        info->hwndFrame = frameWindow_;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
    }
    return S_OK;
}

LRESULT CorelDocWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lp);
        // Ties the window to its site; every later message finds the document through this value.
        SetWindowLongPtr(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create ? create->lpCreateParams : nullptr));
        return TRUE;
    }
    auto* doc = reinterpret_cast<CComDoc*>(GetWindowLongPtr(hwnd, GWL_USERDATA));
    // Some messages arrive before WM_NCCREATE has stored the site.
    if (!doc) return 0;
    switch (msg) {
    case WM_DESTROY: return 0;
    case WM_ERASEBKGND: return 0;
    case WM_SIZE: doc->onSize(wp, LOWORD(lp), HIWORD(lp)); return DefMDIChildProc(hwnd, msg, wp, lp);
    case WM_CLOSE: doc->closeDocument(); return 0;
    case WM_COMMAND:
        // Steps are taken only from this thread's own calls, never from a
        // message another thread or process sends.
        if (InSendMessage()) return 0;
        // Turns the answer round: onCommand gives 0 for a known number, the sender gets 1. So 993
        // answers 1 and 994 answers 0.
        return doc->onCommand(LOWORD(wp)) == 0 ? 1 : 0;
    case kCorelDocGetSite:
        if (InSendMessage()) return 0;
        return reinterpret_cast<LRESULT>(doc);
    default: return DefMDIChildProc(hwnd, msg, wp, lp);
    }
}
