/*
 * Runs the life of embedded objects on the design canvas: set-up of OLE, creation from dropped
 * data, selection, painting, verbs, and removal with undo. New and restored objects both pass
 * through createSite, which gives each a sub-storage, lets PSite build the object and puts it at
 * the front of the list. The list order is shared state: the front object is drawn last, is hit
 * first, and is the selected one while selected_ is set. Object work needs kOleReady, which
 * setupWindow reaches only after OLE, both storages and the drop target are in place.
 */
#include "designwin/POleWin.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/IOutlineWin.h"
#include "designwin/DesWinGC.h"
#include "designwin/DesignWin.h"
#include "designwin/PDropTarget.h"
#include "designwin/POleCmd.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/GContext.h"
#include "kestrow/PStringResManager.h"
#include "win32/menu.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int kHostNameText = 53;
constexpr const char* kHostNameTemplate = "Tavik Tessiwarp";
constexpr HRESULT kStaticOnly = OLE_S_STATIC;

// The message each failure shows (one table).
struct OleMessage {
    HRESULT code;
    int text;
};
// Searched from the top by exact code. Different codes may share a text, as STG_E_WRITEFAULT and
// STG_E_MEDIUMFULL do with 685, while STG_E_ACCESSDENIED and E_ACCESSDENIED have separate ones.
constexpr OleMessage kOleMessages[] = {
    {STG_E_FILENOTFOUND, 556},        {STG_E_TOOMANYOPENFILES, 1328},  {STG_E_ACCESSDENIED, 1329},
    {STG_E_INSUFFICIENTMEMORY, 1737}, {E_OUTOFMEMORY, 1737},           {STG_E_WRITEFAULT, 685},
    {STG_E_MEDIUMFULL, 685},          {STG_E_OLDFORMAT, 1326},         {STG_E_OLDDLL, 1330},
    {OLE_E_WRONGCOMPOBJ, 1325},       {OLE_E_CANT_BINDTOSOURCE, 1327}, {DV_E_CLIPFORMAT, 1327},
    {CO_E_SERVER_EXEC_FAILURE, 1388}, {E_ACCESSDENIED, 1627},
};

PString replaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search goes on after the inserted text, so a replacement that contains the searched
    // words is not replaced again without end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return PString(text);
}
}  // namespace

OleSeams& oleSeams() { return platform::processState<OleSeams>(); }

POleWin::POleWin(DesignWin* frame, double halfWidth, double halfHeight, int oleContainer)
    : PCanvas(frame, halfWidth, halfHeight, oleContainer), oleContainer_(oleContainer) {
    // A plain canvas leaves both names empty, since it has no servers to tell them to.
    if (!oleContainer_) return;
    PString product = appTitle();
    hostName_ =
        PWideText(replaceAll(getStringResManager()->get(kHostNameText).str(), kHostNameTemplate, product.str()));
    documentName_.clear();
}

POleWin::~POleWin() {
    for (PSite* s : sites_) {
        // close drops the OLE interfaces even if someone else still holds a reference to the site;
        // Release then gives up the list's own.
        s->close();
        s->Release();
    }
    sites_.clear();
    if (dropTarget_) dropTarget_->Release();
    if (objectMenu_) DestroyMenu(objectMenu_);
}

int POleWin::setupWindow() {
    int ok = PCanvas::setupWindow();
    if (!oleContainer_) return ok;
    // The menu is built before OLE starts, so it exists even when OLE fails. "&Delete" is item 0
    // and "&Object..." item 1, the position showObjectMenu counts on.
    objectMenu_ = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, kDeleteCommand, "&Delete");
    AppendMenu(popup, MF_STRING, kObjectCommand, "&Object...");
    AppendMenu(objectMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "PopUp");
    HRESULT hr = OleInitialize(nullptr);
    // S_FALSE means OLE was already initialized on this thread. It still has to be matched by
    // OleUninitialize, so it counts as a start.
    if (hr != S_OK && hr != S_FALSE) {
        showOleError(hr);
        return ok;
    }
    // From here destroyEvent owes an OleUninitialize, even if a later step fails and the state
    // never reaches kOleReady.
    oleState_ = kOleStarted;
    dropTarget_ = new PDropTarget(this);
    dropTarget_->AddRef();
    hr = objects_.create();
    // Each step runs only if the one before succeeded, so hr holds the first failure when the
    // clean-up below is reached.
    if (SUCCEEDED(hr)) hr = undo_.create();
    if (SUCCEEDED(hr)) hr = RegisterDragDrop(getHWND(), dropTarget_);
    if (SUCCEEDED(hr)) {
        oleState_ = kOleReady;
        return ok;
    }
    if (dropTarget_) dropTarget_->Release();
    dropTarget_ = nullptr;
    objects_.release();
    undo_.release();
    showOleError(hr);
    return ok;
}

// The drop target is revoked while the window still exists, and the sites go before
// OleUninitialize because closing them calls into their OLE objects. Each removal shortens the
// list, so taking index 0 repeatedly empties it.
int POleWin::destroyEvent(PEvent& e) {
    if (oleState_ == kOleReady) RevokeDragDrop(getHWND());
    while (!sites_.empty()) removeSiteAt(0);
    if (oleState_ >= kOleStarted) {
        OleUninitialize();
        CoFreeUnusedLibraries();
    }
    objects_.release();
    undo_.release();
    oleState_ = kOleNone;
    return PCanvas::destroyEvent(e);
}

PSite* POleWin::siteAt(int index) const {
    return index >= 0 && index < getSiteCount() ? sites_[static_cast<size_t>(index)] : nullptr;
}

int POleWin::indexOf(const PSite* site) const {
    auto it = std::find(sites_.begin(), sites_.end(), site);
    return it == sites_.end() ? -1 : static_cast<int>(it - sites_.begin());
}

// The selected object is kept at the front, so a flag is enough and no index has to follow it.
PSite* POleWin::getSelectedSite() const { return selected_ ? siteAt(0) : nullptr; }

PSite* POleWin::findSite(uint16_t id) const {
    for (PSite* s : sites_)
        if (s->getId() == id) return s;
    return nullptr;
}

void POleWin::selectIndex(int index, int repaint) {
    if (oleState_ < kOleReady) return;
    DesignWin* frame = getDesignWin();
    // Choosing an object in edit state 1 hands the outline window a null selection, even when the
    // object is already selected and nothing else changes below.
    if (index >= 0 && frame && frame->getEditState() == 1)
        if (IOutlineWin* outline = frame->getOutlineWin()) outline->setSelection(nullptr, 1);
    if ((index == 0 && selected_) || (index == -1 && !selected_)) return;
    selected_ = index >= 0 ? 1 : 0;
    // A swap, not a rotation: selecting index 2 of A, B, C gives C, B, A. Indexes held from before
    // this call may therefore name another object; identifiers and pointers stay valid.
    if (index > 0 && index < getSiteCount()) std::swap(sites_[0], sites_[static_cast<size_t>(index)]);
    if (repaint) this->repaint(1);
}

int POleWin::selectSite(PSite* site, int repaint) {
    if (!site && !selected_) return 1;
    int index = site ? indexOf(site) : -1;
    // An object outside the list is refused with the present selection untouched, while a null one
    // becomes index -1 and clears it.
    if (site && index < 0) return 0;
    selectIndex(index, repaint);
    return 1;
}

int POleWin::selectSiteById(uint16_t id) {
    PSite* site = findSite(id);
    if (!site) return 0;
    selectSite(site, 1);
    return 1;
}

PSite* POleWin::siteAtPoint(const DPoint& p, int select, int repaint) {
    PSite* hit = nullptr;
    // Front to back, the reverse of the painting order, so where objects overlap the one seen on
    // top is hit.
    for (PSite* s : sites_)
        if (s->hitTest(p)) {
            hit = s;
            break;
        }
    if (select) selectSite(hit, repaint);
    return hit;
}

HRESULT POleWin::doVerb(int verb) {
    PSite* site = getSelectedSite();
    if (!site) return E_FAIL;
    // A static picture has no verbs: PSite::doVerb answers 0 for it, which becomes E_FAIL here.
    return site->doVerb(verb) ? S_OK : E_FAIL;
}

void POleWin::setDocumentName(const wchar_t* name) {
    if (oleState_ < kOleReady) return;
    if (name) {
        documentName_ = PWideText(name);
        for (auto it = sites_.rbegin(); it != sites_.rend(); ++it)
            if (IOleObject* o = (*it)->getOleObject()) o->SetHostNames(hostName_, documentName_);
        return;
    }
    // createSite passes null just after putting its new object at the front, so only that one is
    // told; the others heard the name when it was set or when they were made.
    if (documentName_.isEmpty() || sites_.empty()) return;
    if (IOleObject* o = sites_.front()->getOleObject()) o->SetHostNames(hostName_, documentName_);
}

void POleWin::addVerbMenu(HMENU menu, int position) {
    PSite* site = getSelectedSite();
    HMENU popup = nullptr;
    // Verb n gets command 417 + n and the range ends at 418, so processCommandEvent finds the verb
    // by subtracting: 418 - 417 is verb 1.
    OleUIAddVerbMenuA(site ? site->getOleObject() : nullptr, nullptr, menu, static_cast<UINT>(position), kObjectCommand,
                      kLastVerbCommand, FALSE, 0, &popup);
}

DPoint POleWin::showObjectMenu() {
    if (!objectMenu_) return DPoint(0, 0);
    // Position 1 is the "&Object..." entry, which the verb entry takes the place of; "&Delete" at
    // 0 stays.
    addVerbMenu(GetSubMenu(objectMenu_, 0), 1);
    PSite* site = getSelectedSite();
    return site ? DPoint(site->getRect().left, site->getRect().top) : DPoint(0, 0);
}

int POleWin::processCommandEvent(PEvent& e) {
    int id = e.getCommandId();
    if (id == kDeleteCommand) {
        auto& make = oleSeams().deleteObject;
        IToolApp* app = getToolApp();
        // Without the hook, the application or a command from the hook nothing is deleted, yet the
        // event still counts as handled.
        if (make && app)
            if (PCommand* cmd = make(getDesignWin())) app->logCommand(this, cmd);
        return 1;
    }
    if (id == kObjectCommand || id == kLastVerbCommand) {
        doVerb(id - kObjectCommand);
        return 1;
    }
    return PCanvas::processCommandEvent(e);
}

int POleWin::paintEvent(PEvent& e) {
    int r = PCanvas::paintEvent(e);
    if (oleState_ < kOleReady || sites_.empty()) return r;
    DesWinGC gc(getDesignWin());
    // Back to front, leaving out index 0, which is drawn last so that it lies on top; only it can
    // carry the selection frame.
    for (int i = getSiteCount() - 1; i >= 1; --i) siteAt(i)->draw(gc, 1, 0);
    siteAt(0)->draw(gc, 1, selected_);
    return 1;
}

HRESULT POleWin::queryCreateFromData(IDataObject* data) {
    if (oleState_ < kOleReady) return E_FAIL;
    IDataObject* own = nullptr;
    if (!data) {
        if (FAILED(OleGetClipboard(&own)) || !own) return E_FAIL;
        data = own;
    }
    HRESULT hr = OleQueryCreateFromData(data);
    // Only the clipboard's object is ours to release; data passed in stays the caller's.
    if (own) own->Release();
    // Positive codes such as S_FALSE would pass a SUCCEEDED test, so those other than OLE_S_STATIC
    // are turned into a failure.
    if (hr > 0 && hr != kStaticOnly) return E_UNEXPECTED;
    return hr;
}

HRESULT POleWin::dropData(IDataObject* data, const DPoint& at, DWORD aspect) {
    if (oleState_ < kOleReady) return E_FAIL;
    if (auto& hosts = oleSeams().hostsArtwork; hosts && hosts()) return STG_E_ACCESSDENIED;
    GRect rect(at.x, at.y, 0, 0);
    HRESULT query = queryCreateFromData(data);
    // Data that is neither kind gives 0, for which createSite makes no storage and answers E_FAIL.
    int kind = query == S_OK ? PSite::kFromData : query == kStaticOnly ? PSite::kStatic : 0;
    PSiteSource source;
    source.data = data;
    // The rectangle has no size yet; setExtent 1 makes the first drawing measure the object and
    // set its right and bottom.
    HRESULT hr = createSite(kind, source, aspect, &rect, 0, nullptr, 1);
    if (FAILED(hr)) return hr;
    setModified(1);
    repaint(1);
    DesignWin* frame = getDesignWin();
    IToolApp* app = getToolApp();
    if (frame && app && frame->getEditState() == 1) {
        // createSite has put the new object at the front, so index 0 is the one just dropped.
        PSite* first = siteAt(0);
        auto* cmd = new POleCmd(frame, first ? first->getId() : 0, first != nullptr);
        app->logCommand(this, cmd);
        // The command was logged as just created, so a run during logging only selects. Clearing
        // the flag afterwards lets a redo bring the object back from the undo storage.
        cmd->setJustCreated(0);
    }
    return hr;
}

// Gets a storage element first, then lets the site build the object in it, and lists the site only
// when both worked. Kind and source must match: a restore needs a record, the other kinds need
// data.
HRESULT POleWin::createSite(int kind, const PSiteSource& source, DWORD aspect, const GRect* rect, double scale,
                            const GPoint* ppi, int setExtent) {
    if (oleState_ < kOleReady || getSiteCount() >= kMaxSites) return E_FAIL;
    if (!objects_.getRoot() || !undo_.getRoot() || (!source.data && !source.record)) return E_FAIL;
    auto* site = new PSite(this);
    IStorage* storage = nullptr;
    uint16_t id = 0;
    HRESULT hr = E_FAIL;
    if (kind == PSite::kRestore && source.record) {
        id = source.record->id;
        // The element is moved back under its old number, so commands that remember the identifier
        // still find the object.
        hr = undo_.moveElement(id, objects_);
        if (SUCCEEDED(hr)) hr = objects_.openElement(id, &storage);
    } else if (kind == PSite::kFromData || kind == PSite::kStatic) {
        hr = objects_.newElement(&storage, id);
    }
    GRect at;
    if (SUCCEEDED(hr)) {
        if (rect) {
            at = *rect;
        } else {
            // The top-left corner of the visible area, as a point.
            DesWinGC gc(getDesignWin());
            DPoint corner = gc.deviceToLogical(GPoint(0, 0));
            at = GRect(corner.x, corner.y, corner.x, corner.y);
            setExtent = 1;
        }
        site->setRect(&at);
        hr = site->create(kind, source, storage, id, aspect, &at, scale, ppi, setExtent);
    }
    if (SUCCEEDED(hr)) {
        // The site took its own reference in create, so the local one is dropped here.
        if (storage) storage->Release();
        sites_.insert(sites_.begin(), site);
        // With the flag left on from an earlier selection, selectIndex(0, 1) would take the front
        // object as already selected and return without repainting.
        selected_ = 0;
        setDocumentName(nullptr);
        selectIndex(0, 1);
        return S_OK;
    }
    if (storage) storage->Release();
    // The site goes first, because it may still hold the element that is destroyed next.
    site->Release();
    if (id) objects_.destroyElement(id);
    return showOleError(hr);
}

HRESULT POleWin::removeSite(PSiteRecord& record) {
    if (oleState_ < kOleReady || record.id == 0 || !undo_.getRoot() || sites_.empty()) return E_FAIL;
    PSite* site = findSite(record.id);
    if (!site) return E_FAIL;
    // The server writes its unsaved changes before the object is copied into the undo storage.
    if (IOleObject* o = site->getOleObject()) o->Close(OLECLOSE_SAVEIFDIRTY);
    IStorage* storage = nullptr;
    // A copy left there from an earlier removal of the same number is replaced.
    HRESULT hr = undo_.openOrCreateElement(record.id, &storage);
    if (SUCCEEDED(hr)) hr = site->saveTo(storage);
    // saveTo has switched the site to the undo element, and this tells the object that the element
    // is now its storage.
    if (SUCCEEDED(hr)) site->saveCompleted();
    if (storage) storage->Release();
    if (SUCCEEDED(hr)) {
        record.aspect = site->getAspect();
        record.scale = site->getScale();
        record.ppi = site->getPixelsPerInch();
        record.rect = site->getRect();
    } else {
        record = PSiteRecord();
    }
    // Taken from the site because a failed save has just emptied the record. The object leaves the
    // design either way.
    uint16_t id = site->getId();
    selectIndex(-1, 1);
    removeSiteAt(indexOf(findSite(id)));
    CoFreeUnusedLibraries();
    return hr;
}

HRESULT POleWin::restoreSite(const PSiteRecord& record) {
    if (oleState_ < kOleReady || !objects_.getRoot() || !undo_.getRoot()) return E_FAIL;
    PSiteSource source;
    source.record = &record;
    // setExtent 0 keeps the recorded rectangle and scale instead of measuring the object again.
    HRESULT hr = createSite(PSite::kRestore, source, record.aspect, &record.rect, record.scale, &record.ppi, 0);
    if (SUCCEEDED(hr)) undo_.destroyElement(record.id);
    return hr;
}

void POleWin::removeSiteAt(int index) {
    PSite* site = siteAt(index);
    if (!site) return;
    // Read now, since the Release below may delete the site. The element is destroyed last, after
    // close has let go of the storage.
    uint16_t id = site->getId();
    site->close();
    sites_.erase(sites_.begin() + index);
    if (index == 0) selected_ = 0;
    site->Release();
    objects_.destroyElement(id);
}

// Answers the code unchanged so that callers can return it directly. E_FAIL is not in the table
// and so shows nothing.
HRESULT POleWin::showOleError(HRESULT code) {
    for (const OleMessage& m : kOleMessages)
        if (m.code == code) {
            PString text = getStringResManager()->get(m.text);
            if (PAppInterface* app = getApp())
                app->warningError(text);
            else
                PError().warningError(text);
            break;
        }
    return code;
}

void POleWin::showSite(PSite* site) {
    if (!site) return;
    WINDOWPLACEMENT wp{};
    getWindowPlacement(wp);
    if (wp.showCmd == SW_SHOWMINIMIZED || wp.showCmd == SW_HIDE) show();
    DesignWin* frame = getDesignWin();
    if (!frame) return;
    const float* e = frame->getViewExtent();
    const GRect& r = site->getRect();
    double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    double low = std::min(r.top, r.bottom), high = std::max(r.top, r.bottom);
    // The extent runs left, top, right, bottom with y growing upwards, hence e[1] - e[3] for the
    // height. An empty view would divide by zero below.
    double vw = e[2] - e[0], vh = e[1] - e[3];
    if (vw <= 0 || vh <= 0) return;
    // Whole view widths and heights towards the object until it shows.
    double fx = 0, fy = 0;
    if (right < e[0]) fx = -std::ceil((e[0] - left) / vw);
    // For a view from 0 to 100 and an object from 250 to 270, (270 - 100) / 100 = 1.7 rounds up to
    // 2 widths, giving a view from 200 to 300. An object already partly in view is not panned to.
    if (left > e[2]) fx = std::ceil((right - e[2]) / vw);
    if (high < e[3]) fy = -std::ceil((e[3] - low) / vh);
    if (low > e[1]) fy = std::ceil((high - e[1]) / vh);
    if (fx != 0 || fy != 0) frame->panView(fx, fy);
}
