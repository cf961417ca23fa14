/*
 * Lets the main window host one drawing document at a time and act as the frame that drawing is
 * activated in. Opening makes a site, gives it this frame, creates its window and object and then
 * connects automation; a step that fails after the site exists goes back through forgetDocument.
 * While the object is active it calls in through the frame methods for border space and menus, and
 * currentMenu_ compared with mainMenu_ tells whose menu shows. linkedHandle_ is kept beside the
 * hosted document's linked window so that the window can be tested for life before its pointer is
 * used.
 */
#include "artwork/MainWinCorel.h"
#include "artwork/CComDoc.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/DozWin.h"
#include "win32/menu.h"
#include "win32/resource.h"
#include "win32/windows.h"
#include <iterator>

namespace {

constexpr int kFileText = 2323, kOstravelText = 3140, kNotActivated = 3141, kAlreadyRunning = 3142,
              kMainWinCorelWarningCaption = 3143, kNoConnection = 3421, kNoExchange = 3422;
constexpr const char* kCorelMenuName = "CORELMENU";
// The Tile command the frame posts when an object becomes active.
constexpr UINT kTileCommand = 268;
// Tools > Ostravel.
constexpr UINT kOstravelCommand = 227;

// The main menu's commands that would open further designs.
constexpr UINT kOpeningCommands[] = {101, 102, 222, 221, 117, 111, 217, 216, 219, 132,
                                     133, 134, 135, 136, 137, 138, 139, 140, 141, 246};
// The class library's window commands and first MDI child entry, which the
// shared window menu does not keep (0: separators).
constexpr UINT kWindowCommands[] = {65280, 34574, 33210, 34795, 57649, 57652, 57651, 57650, 57648, 0};

const MenuTemplateItem kCorelMenuItems[] = {
    {0, kCorelMenuSave, "&Save", nullptr, 0},
    {0, kCorelMenuImport, "&Import", nullptr, 0},
    {0, kCorelMenuSwitch, "S&witch", nullptr, 0},
    {0, kCorelMenuClose, "&Close", nullptr, 0},
};
// Runs the lambda during static initialisation, so the template is registered under its name
// before InsertMenus asks LoadMenu for it. The value itself carries nothing.
const bool kCorelMenuResource = [] {
    platform::resources::addMenuTemplate(kCorelMenuName,
                                         MenuTemplate{kCorelMenuItems, static_cast<int>(std::size(kCorelMenuItems))});
    return true;
}();

PString mainWinCorelText(int id) { return getStringResManager()->get(id); }

}  // namespace

MainWinCorel::MainWinCorel() { (void)kCorelMenuResource; }

// The document closes first because the object may still call the frame on its way out. A
// SetActiveObject with null during the close releases and clears activeObject_, so what is
// released afterwards is a reference still held.
MainWinCorel::~MainWinCorel() {
    closeCorelDocument();
    if (activeObject_) activeObject_->Release();
}

// currentMenu_ starts equal to mainMenu_, which means "the main menu shows". SetMenu and
// routeObjectCommand both test that equality, so the two have to be set together.
void MainWinCorel::setMainWindow(HWND window, HWND mdiClient) {
    mainWindow_ = window;
    mdiClient_ = mdiClient;
    mainMenu_ = window ? GetMenu(window) : nullptr;
    currentMenu_ = mainMenu_;
}

void MainWinCorel::warn(int textId) {
    MessageBox(mainWindow_, mainWinCorelText(textId).c_str(), mainWinCorelText(kMainWinCorelWarningCaption).c_str(),
               MB_OK | MB_ICONERROR);
}

// The three-argument SetMenu is the frame's own method, not the Win32 call: it returns at once
// when the main menu already shows. References to the hosted document are dangling after the
// reset.
void MainWinCorel::forgetDocument() {
    // The drawing's menus go with it: the main menu shows again.
    SetMenu(nullptr, nullptr, nullptr);
    // A closed site is destroyed here, which also gives the drawing program
    // back its own last-used workspace.
    hosted_.reset();
    linkedHandle_ = nullptr;
    inPlace_ = false;
}

int MainWinCorel::openCorelDocument() {
    PWaitCursor wait;
    if (hosted_) {
        warn(kAlreadyRunning);
        return 0;
    }
    if (!mainWindow_) return 0;
    // The version the document is made by is chosen now: the drawing
    // program installed or removed meanwhile counts.
    prepareDrawingProgram();
    // The number is used up even when the open fails later, so a retry gets the next one: 1, then
    // 2.
    hosted_ = std::make_unique<CComDoc>(documentCounter_++);
    CComDoc& doc = *hosted_;
    doc.setFrame(this, mainWindow_);
    // The way back for the steps below. closeDocument runs while the site still exists,
    // forgetDocument then destroys it, and doc must not be used after that. The 0 it returns
    // becomes the result of the open.
    auto fail = [&](int textId) {
        warn(textId);
        doc.closeDocument();
        forgetDocument();
        updateMenuState(1);
        return 0;
    };
    // The object is tried once the window exists, and a failure of either gives the same message.
    if (!doc.createWindow(mdiClient_ ? mdiClient_ : mainWindow_) || !doc.createObject()) return fail(kNotActivated);
    inPlace_ = true;
    doc.showDocument();
    // Activation may have handed the frame an object through SetActiveObject. ResizeBorder asks
    // that object to negotiate its tool space again over the full client area, and TRUE says the
    // border is the frame's; the answer comes back through SetBorderSpace.
    if (activeObject_) {
        RECT client{};
        GetClientRect(mainWindow_, &client);
        activeObject_->ResizeBorder(&client, this, TRUE);
    }
    if (IsWindow(doc.getWindow())) SetWindowText(doc.getWindow(), mainWinCorelText(kOstravelText).c_str());
    // The opening commands are greyed before the last two steps, so a failure in one of those has
    // to enable them again, which fail does.
    updateMenuState(0);
    if (!doc.connectAutomation()) return fail(kNoConnection);
    if (!doc.setupCorelIdField()) return fail(kNoExchange);
    return 1;
}

// A live link wins over the argument: linked to a living A, a call with B answers 1 and stays with
// A. B takes over once A's handle is no longer a window.
int MainWinCorel::linkDesignWindow(DozWin* window) {
    if (!mainWindow_ || !hosted_) return 0;
    if (hosted_->getLinkedWindow() && linkedHandle_ && IsWindow(linkedHandle_)) return 1;
    if (!window || !window->getHWND() || !IsWindow(window->getHWND())) return 0;
    hosted_->setLinkedWindow(window);
    linkedHandle_ = window->getHWND();
    return 1;
}

// Compares pointers and reads nothing from the window, which is already closing.
void MainWinCorel::closeIfLinked(DozWin* window) {
    if (hosted_ && window && hosted_->getLinkedWindow() == window) closeCorelDocument();
}

int MainWinCorel::showExchangeSettings(int, PProfileWorkstationContext*) { return 1; }

void MainWinCorel::switchToDesign(DozWin* window) {
    if (!mainWindow_ || !window) return;
    PWaitCursor wait;
    // The handle is tested before the linked window is asked for, so a design window that has gone
    // counts as no link and its pointer is not touched.
    DozWin* linked = hosted_ && linkedHandle_ && IsWindow(linkedHandle_) ? hosted_->getLinkedWindow() : nullptr;
    PDesign* design = linked ? linked->currentDesign() : nullptr;
    const bool designEmpty = !design || design->getNumSegments() <= 0;
    const bool drawingEmpty = !hosted_ || hosted_->getCorelShapeCount(0) <= 0;
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* context = app ? app->getWorkstationContext() : nullptr;
    // A question is due when at least one side has content and the workstation setting wants it.
    // One shape in the drawing and no design asks; two empty sides do not, nor does a missing
    // context.
    const bool ask = !(designEmpty && drawingEmpty) && context && context->getcorelShowDialog();
    // Comes before the test for a hosted document, so the command is enabled without one too.
    if (mainMenu_) EnableMenuItem(mainMenu_, kOstravelCommand, MF_BYCOMMAND | MF_ENABLED);
    if (!hosted_) return;
    if (IsWindow(hosted_->getWindow())) SetWindowText(hosted_->getWindow(), mainWinCorelText(kOstravelText).c_str());
    // exchanging_ is tested before it is set: a call that arrives while an exchange runs, for
    // instance from the settings sheet's message loop, ends here.
    if (!linked || linked != window || exchanging_) return;
    exchanging_ = true;
    // Clears the flag on every way out, including the early return below; a flag left set would
    // block later exchanges.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{exchanging_};
    if (ask && showExchangeSettings(1, context) != 1) return;
    // The order matters: the old records go, the drawing is read, and the records are then
    // converted. Without a context the read gets 0, as it does when selection-only is off.
    hosted_->clearShapes();
    hosted_->readShapesFromCorel(context && context->getcorelSelectionOnly() ? 1 : 0);
    SetFocus(linkedHandle_);
    hosted_->shapesToDesign();
}

// Searches the items that lie directly in the pop-ups. GetMenuItemID gives -1 for an item that
// opens a submenu, so a command nested deeper is not found and the answer is false.
bool MainWinCorel::routeObjectCommand(unsigned command) {
    if (!hosted_ || !activeObjectWindow_ || !IsWindow(activeObjectWindow_) || !currentMenu_ ||
        currentMenu_ == mainMenu_)
        return false;
    // The container's own group is the first pop-up; the others are the
    // drawing's.
    for (int pos = 1; pos < GetMenuItemCount(currentMenu_); ++pos) {
        HMENU popup = GetSubMenu(currentMenu_, pos);
        if (!popup) continue;
        for (int item = 0; item < GetMenuItemCount(popup); ++item)
            if (GetMenuItemID(popup, item) == command) {
                SendMessage(activeObjectWindow_, WM_COMMAND, command, 0);
                return true;
            }
    }
    return false;
}

// The main menu returns before the object goes. forgetDocument asks for it again, which does
// nothing unless a shared menu was set in between. Without a document the call does nothing, so it
// may be repeated.
void MainWinCorel::closeCorelDocument() {
    if (!hosted_) return;
    SetMenu(nullptr, nullptr, nullptr);
    hosted_->closeDocument();
    forgetDocument();
    updateMenuState(1);
}

void MainWinCorel::onCorelMenuCommand(unsigned command) {
    if (!hosted_) return;
    switch (command) {
    case kCorelMenuSave: hosted_->getData().saveDocument(hosted_->getDriver(), mainWindow_, PString()); break;
    case kCorelMenuImport:
        if (activeObjectWindow_ && IsWindow(activeObjectWindow_)) hosted_->getData().importFile(hosted_->getDriver());
        break;
    case kCorelMenuSwitch:
        if (hosted_->getLinkedWindow() && linkedHandle_ && IsWindow(linkedHandle_))
            switchToDesign(hosted_->getLinkedWindow());
        break;
    // hosted_ is null after this, so nothing that follows the switch may use it.
    case kCorelMenuClose: closeCorelDocument(); break;
    default: break;
    }
}

void MainWinCorel::updateMenuState(int noDocument) {
    if (!mainWindow_ || !mainMenu_) return;
    // The states are set on mainMenu_ even while a shared menu shows, so they are right when the
    // main menu comes back.
    for (UINT id : kOpeningCommands)
        EnableMenuItem(mainMenu_, id, MF_BYCOMMAND | (noDocument ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
    DrawMenuBar(mainWindow_);
}

// One pointer serves all four ids because the interfaces derive from each other in a single chain.
// A refused id leaves *out null.
HRESULT MainWinCorel::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleWindow) ||
        IsEqualIID(iid, IID_IOleInPlaceFrame))
        *out = static_cast<IOleInPlaceFrame*>(this);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG MainWinCorel::AddRef() { return static_cast<ULONG>(++refs_); }

// Reaching 0 frees nothing: the frame's lifetime belongs to whoever made it, and the count merely
// balances the calls.
ULONG MainWinCorel::Release() { return static_cast<ULONG>(--refs_); }

HRESULT MainWinCorel::GetWindow(HWND* window) {
    if (!mainWindow_) return S_FALSE;
    if (window) *window = mainWindow_;
    return S_OK;
}

HRESULT MainWinCorel::GetBorder(RECT* border) {
    if (!mainWindow_) return S_FALSE;
    if (!border) return E_INVALIDARG;
    GetClientRect(mainWindow_, border);
    return S_OK;
}

// Shrinks the MDI client by the space the object takes at the edges. In a client area of 800 by
// 600, widths of top 50 and bottom 20 put it at (0, 50) with a size of 800 by 530. Null widths
// give it the whole area back.
HRESULT MainWinCorel::SetBorderSpace(const BORDERWIDTHS* widths) {
    if (!mainWindow_) return S_FALSE;
    RECT area{};
    GetClientRect(mainWindow_, &area);
    if (widths) {
        borderWidths_ = *widths;
        area.left += widths->left;
        area.top += widths->top;
        area.right -= widths->right;
        area.bottom -= widths->bottom;
    } else {
        borderWidths_ = RECT{};
    }
    if (mdiClient_ && IsWindow(mdiClient_))
        SetWindowPos(mdiClient_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOACTIVATE);
    InvalidateRect(mainWindow_, nullptr, TRUE);
    UpdateWindow(mainWindow_);
    return S_OK;
}

HRESULT MainWinCorel::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
    if (activeObject_) activeObject_->Release();
    activeObject_ = nullptr;
    // Cleared before the new object is asked, so no handle of the previous object remains if the
    // new one gives none.
    activeObjectWindow_ = nullptr;
    if (object) {
        object->AddRef();
        activeObject_ = object;
        object->GetWindow(&activeObjectWindow_);
    }
    // Posted rather than sent, so the tiling runs after the object's call into the frame has
    // returned. It is posted for a null object as well.
    if (mainWindow_) {
        HWND own = nullptr;
        GetWindow(&own);
        PostMessage(own, WM_COMMAND, kTileCommand, 0);
    }
    return S_OK;
}

HRESULT MainWinCorel::InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) {
    if (!mainWindow_) return S_FALSE;
    ::SetMenu(mainWindow_, nullptr);
    if (!corelMenu_) corelMenu_ = LoadMenu(nullptr, kCorelMenuName);
    // Position 0 is what routeObjectCommand counts on when it starts its search at 1.
    InsertMenu(shared, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(corelMenu_),
               mainWinCorelText(kFileText).c_str());
    if (widths) {
        // Entries 0, 2 and 4 are the container's groups: one pop-up in the first, none in the
        // others. Entry 5 is left as it came.
        widths->width[0] = 1;
        for (int i = 1; i <= 4; ++i) widths->width[i] = 0;
    }
    return S_OK;
}

HRESULT MainWinCorel::SetMenu(HMENU shared, HOLEMENU descriptor, HWND objectWindow) {
    if (!mainWindow_) return S_FALSE;
    if (shared) {
        currentMenu_ = shared;
        // The shared window menu, when the drawing has a tenth pop-up, keeps
        // none of the class library's window commands.
        sharedWindowMenu_ = GetSubMenu(shared, 9);
        // Goes from the end because a removal shifts the entries after it: taking out position 2
        // leaves 0 and 1 where they were. A separator has the id 0 and is matched by the 0 in the
        // table.
        if (sharedWindowMenu_)
            for (int pos = GetMenuItemCount(sharedWindowMenu_) - 1; pos >= 0; --pos) {
                const UINT id = GetMenuItemID(sharedWindowMenu_, pos);
                for (UINT command : kWindowCommands)
                    if (id == command) {
                        RemoveMenu(sharedWindowMenu_, static_cast<UINT>(pos), MF_BYPOSITION);
                        break;
                    }
            }
        ::SetMenu(mainWindow_, shared);
    } else {
        if (currentMenu_ == mainMenu_) return S_OK;
        currentMenu_ = mainMenu_;
        ::SetMenu(mainWindow_, mainMenu_);
    }
    // A null descriptor takes the command dispatching off the window again. When the call fails
    // the main menu is put back, so a shared menu does not stay up without its dispatching.
    if (FAILED(OleSetMenuDescriptor(descriptor, mainWindow_, objectWindow, nullptr, nullptr))) {
        currentMenu_ = mainMenu_;
        ::SetMenu(mainWindow_, mainMenu_);
    }
    DrawMenuBar(mainWindow_);
    return S_OK;
}
