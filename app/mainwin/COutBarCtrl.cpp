/*
 * Draws and drives a bar of stacked folders, of which one is open and shows its buttons between
 * the headers. Positions are not stored with the buttons: the rectangle functions derive them from
 * the client size, the open folder, the first visible button and the display flags, and painting,
 * hit testing and hover all go through them. Presses run their own message loops under mouse
 * capture. The owner window hears of user actions through kMsgOutBar, and its answer can refuse a
 * rename or a move. AppendFolder, InsertFolderAt, InsertButton and the plain setters of names,
 * images and data leave repainting to their caller.
 */
#include "mainwin/COutBarCtrl.h"
#include "core/platform.h"
#include "corvane/PTool.h"
#include "corvane/PToolEffects.h"
#include "kestrow/PImageList.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/CRenameDlg.h"
#include "outlinewin/CCoolMenu.h"
#include "outlinewin/IToolRegistry.h"
#include "resources/ToolBarResource.h"
#include "win32/controls.h"
#include "win32/gdi.h"
#include "win32/menu.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The context menu's pictures: a tool-bar resource of small pictures for
// its commands, the last one standing for every "Copy to folder" entry.
constexpr UINT kMenuPictures = 32550;
// Zero-based, so 6 is the seventh picture, standing at the place kCmdCopyFirst has in the list
// below. The two have to stay in step.
constexpr int kCopyPicture = 6;
struct MenuPictures {
    std::vector<uint16_t> commands{
        COutBarCtrl::kCmdLargeIcons, COutBarCtrl::kCmdSmallIcons,   COutBarCtrl::kCmdAdd,      COutBarCtrl::kCmdRename,
        COutBarCtrl::kCmdRemove,     COutBarCtrl::kCmdResetFolders, COutBarCtrl::kCmdCopyFirst};
    MenuPictures() {
        ToolBarResource::addToModule(kMenuPictures, ToolBarResource::kSmallWidth, ToolBarResource::kSmallHeight,
                                     commands, true);
    }
};
// Constructed for its side effect: the resource is registered during static initialisation, so
// that OnRButtonDown can load it by its id.
const MenuPictures kMenuPicturesResource;

constexpr DWORD kExStaticEdge = 0x00020000u;  // WS_EX_STATICEDGE
constexpr UINT kCaptureChanged = 0x0215;      // WM_CAPTURECHANGED
constexpr int kColorAppWorkspace = 12;        // COLOR_APPWORKSPACE
constexpr int kHandCursor = 32652, kDragCursor = 32651, kNoDropCursor = 32650;
// Both in milliseconds: the poll that notices the pointer leaving the bar, and the repeat of a
// held scroll arrow.
constexpr UINT kHoverPeriod = 100, kScrollPeriod = 300;
// The presets submenu's title and its two fixed entries.
constexpr int kStrPresets = 32763, kStrNoPreset = 2608, kStrAddPreset = 2609;

// Negative amounts shrink the rectangle: -1, -1 takes one pixel off each side.
RECT inflated(RECT r, int dx, int dy) { return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy}; }
// The right and bottom edges count as outside, so of two headers that touch only one claims a
// point on their common edge.
bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
bool isEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// An empty rectangle adds nothing, so a caller can start from RECT{} without stretching the union
// to the origin.
RECT unionOf(const RECT& a, const RECT& b) {
    if (isEmptyRect(a)) return b;
    if (isEmptyRect(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// FillRect leaves out the right and bottom edges, which is why frame3d can give its lines as
// rectangles one unit thick.
void outBarCtrlFill(HDC dc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// A one-pixel frame: topLeft along the top and left, bottomRight along the
// bottom and right.
void frame3d(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    if (isEmptyRect(r)) return;
    // The first two lines stop one pixel short and the other two run the full length, so the top
    // right and bottom left corner pixels take bottomRight. For {0, 0, 10, 10} the top line covers
    // x 0 to 8 and the right line covers y 0 to 9.
    outBarCtrlFill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    outBarCtrlFill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    outBarCtrlFill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    outBarCtrlFill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// A stock object belongs to the system, so callers select it and never delete it.
HFONT guiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

CString outBarCtrlResString(int id) { return CString(getStringResManager()->get(id).str()); }

// The application's main window, or null.
PWindowObject* outBarCtrlMainWindow() {
    PAppInterface* app = getApplication();
    return app ? app->getMainWindow() : nullptr;
}

}  // namespace

COutBarCtrl::COutBarCtrl() { ReloadColours(); }

COutBarCtrl::~COutBarCtrl() {
    clearContent();
    // Destroying the window here, and not in the base destructor, means its last messages still
    // arrive while the object is a COutBarCtrl.
    if (m_hWnd) DestroyWindow();
}

BOOL COutBarCtrl::Create(DWORD windowStyle, const RECT& rect, CWnd* parent, UINT id, DWORD style) {
    return CreateOn(windowStyle, rect, parent ? parent->GetSafeHwnd() : nullptr, id, style);
}

BOOL COutBarCtrl::CreateOn(DWORD windowStyle, const RECT& rect, HWND parent, UINT id, DWORD style) {
    // 0xFFFFFFFF stands for "no style given" and keeps what barStyle already holds.
    if (style != 0xFFFFFFFF) barStyle = style;
    const BOOL made = CreateEx(kExStaticEdge, AfxRegisterWndClass(0), "", windowStyle | WS_CHILD, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    // The same pairing as in applyNameSetting: tips run when the names are hidden and the tip flag
    // is set.
    if (made && !areNamesShown() && areToolTipsShown()) toolTipsEnabled_ = 1;
    return made;
}

// ---- options ----

void COutBarCtrl::invalidateArea(bool erase) {
    // Covers the open folder's strip without the headers, so a change in the names or number of
    // folders needs a wider repaint. Without a window it does nothing, which lets options be set
    // before Create.
    if (!m_hWnd) return;
    const RECT area = FolderAreaRect();
    InvalidateRect(&area, erase ? TRUE : FALSE);
}

void COutBarCtrl::SetSmallIcons(int on) {
    // The reset stands before the early return, so asking for the mode already in force still
    // scrolls back to the top. firstVisible counts buttons, and another mode fits a different
    // number of them.
    firstVisible = 0;
    // Comparing truth values makes any nonzero argument or flag bit count as "on".
    if ((on != 0) == (isSmallIcons() != 0)) return;
    displayFlags = on ? (displayFlags | kSmallIcons) : (displayFlags & ~kSmallIcons);
    invalidateArea(false);
}

// Recomputes what depends on the name flag: the gaps between picture and label, which vanish along
// with the labels, and whether tips run. It has to follow a change of the flag, because the gaps
// feed ButtonExtent and through it the button positions.
void COutBarCtrl::applyNameSetting() {
    if (areNamesShown()) {
        labelGapX = 4;
        labelGapY = 3;
        toolTipsEnabled_ = 0;
    } else {
        labelGapX = 0;
        labelGapY = 0;
        toolTipsEnabled_ = areToolTipsShown();
    }
}

void COutBarCtrl::SetNamesShown(int on) {
    firstVisible = 0;
    if ((on != 0) == (areNamesShown() != 0)) return;
    displayFlags = on ? (displayFlags | kNamesShown) : (displayFlags & ~kNamesShown);
    applyNameSetting();
    // Hiding or showing labels changes the height of the rows, so the whole strip is erased and
    // drawn again.
    invalidateArea(true);
}

// Brings the derived values into line when displayFlags has been filled without going through the
// setters.
void COutBarCtrl::onDisplayFlagsLoaded() {
    applyNameSetting();
    // The choice holds for every tip of the program, not only the bar's own.
    platform::tooltips::setShown(areToolTipsShown() != 0);
}

void COutBarCtrl::SetToolTipsShown(int on) {
    if ((on != 0) == (areToolTipsShown() != 0)) return;
    // Nothing is invalidated here, since the tip flag has no part in the layout.
    toolTipsEnabled_ = on ? 1 : 0;
    displayFlags = on ? (displayFlags | kToolTips) : (displayFlags & ~kToolTips);
    platform::tooltips::setShown(on != 0);
}

// Hands back the list it replaces, so the caller can decide what becomes of it. large must be
// exactly 1 or 0: another value changes nothing and returns null, which is also the answer when no
// list was set before.
PImageList* COutBarCtrl::SetImageList(PImageList* list, int large) {
    PImageList* old = nullptr;
    if (large == 1) {
        old = largeImageList;
        largeImageList = list;
    } else if (large == 0) {
        old = smallImageList;
        smallImageList = list;
    }
    return old;
}

void COutBarCtrl::SetJiggleInterval(int ms) {
    // Without a window only the value is kept and no timer starts.
    jiggleInterval = ms;
    if (!m_hWnd) return;
    // Setting a timer with an id already in use replaces the running one, so a new interval needs
    // no KillTimer first.
    if (ms > 0)
        ::SetTimer(m_hWnd, kJiggleTimer, static_cast<UINT>(ms), nullptr);
    else
        ::KillTimer(m_hWnd, kJiggleTimer);
}

// An index outside the folder, such as -1, leaves no button framed. The old and new places are
// joined first, so that one invalidation covers both.
void COutBarCtrl::SetActiveButton(int index) {
    if (index == activeButton) return;
    // The active frame lies one pixel outside the icon, hence the inflated rectangles. If just one
    // of the two indexes is in range, unionOf returns that rectangle alone, and if neither is, r
    // stays empty and nothing is repainted.
    RECT r{};
    if (ButtonCount(currentFolder) > activeButton && activeButton >= 0)
        r = inflated(ButtonIconRect(currentFolder, activeButton), 1, 1);
    if (index >= 0 && index < ButtonCount(currentFolder))
        r = unionOf(r, inflated(ButtonIconRect(currentFolder, index), 1, 1));
    activeButton = index;
    if (m_hWnd && !isEmptyRect(r)) InvalidateRect(&r, TRUE);
}

// Headers, buttons and hover frames are drawn from these cached copies, so a change of the system
// colours shows only after another call. The constructor calls this too, before there is a window
// to repaint.
void COutBarCtrl::ReloadColours() {
    colours.background = GetSysColor(kColorAppWorkspace);
    colours.background2 = GetSysColor(kColorAppWorkspace);
    colours.text = GetSysColor(COLOR_BTNTEXT);
    colours.labelText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    colours.face = GetSysColor(COLOR_BTNFACE);
    colours.light = GetSysColor(COLOR_3DLIGHT);
    colours.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    colours.shadow = GetSysColor(COLOR_BTNSHADOW);
    colours.darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    if (m_hWnd) Invalidate(TRUE);
}

// ---- content ----

int COutBarCtrl::AppendFolder(const CString& name, int data) {
    const int index = static_cast<int>(folders.Add(new CBarFolder(name, data)));
    // -1 means that no folder is open. The first folder added opens at once, without the notice
    // that SelectFolder sends.
    if (currentFolder == -1) currentFolder = 0;
    return index;
}

int COutBarCtrl::InsertFolderAt(int index, const CString& name, int data) {
    // An index out of range, including one equal to the count, appends instead; the return value
    // tells where the folder really went.
    if (index < 0 || index >= folderCount()) return AppendFolder(name, data);
    folders.InsertAt(index, new CBarFolder(name, data));
    // The same folder stays open by moving along with the insertion. With folder 2 of four open,
    // inserting at 1 makes it 3, while inserting at 3 leaves it at 2.
    if (currentFolder == -1)
        currentFolder = 0;
    else if (currentFolder >= index)
        ++currentFolder;
    return index;
}

void COutBarCtrl::DeleteFolder(int index) {
    CBarFolder* folder = folderAt(index);
    if (!folder) return;
    delete folder;
    folders.RemoveAt(index);
    // If the deleted folder was the open one or stood before it, the folder ahead of the deleted
    // one opens: deleting 2 while it is open leaves 1. Deleting 0 gives -1, which the next line
    // turns back into 0 as long as a folder is left.
    if (currentFolder >= index) currentFolder = index - 1;
    if (currentFolder < 0 && folderCount() > 0) currentFolder = 0;
    if (folderCount() == 0) currentFolder = -1;
    // These indexes were taken in the old layout, so they are dropped and not shifted.
    hotFolder = hotButton = dropMark = activeButton = -1;
    if (m_hWnd) Invalidate(TRUE);
}

void COutBarCtrl::DeleteAllFolders() {
    // The array holds plain pointers and RemoveAll drops just those, so the folders themselves are
    // deleted first.
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) delete folders.GetAt(i);
    folders.RemoveAll();
    currentFolder = hotFolder = hotButton = dropMark = activeButton = -1;
    if (m_hWnd) Invalidate(TRUE);
}

// Returns -1 if there is no such folder, otherwise what AddEntry answers. Nothing is repainted
// here; OnMenuCommand invalidates the window itself after copying a button.
int COutBarCtrl::InsertButton(int folder, int index, const CString& name, int image, int data) {
    CBarFolder* f = folderAt(folder);
    return f ? f->AddEntry(index, name, image, data) : -1;
}

// With keep set, a copy of the button goes into the removed store, from which
// RestoreRemovedButtons can bring it back; without it the button is gone for good.
void COutBarCtrl::DeleteButton(int folder, int index, int keep) {
    CBarFolder* f = folderAt(folder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    if (!item) return;
    if (keep) {
        CRemovedFolder* record = nullptr;
        // One record gathers the removed buttons of a folder. It is found by the folder's data
        // value, because folder indexes shift as folders are inserted and deleted.
        for (int i = 0; i < removedCount() && !record; ++i)
            if (removedAt(i)->data == f->data) record = removedAt(i);
        if (!record) {
            record = new CRemovedFolder(f->name, folder, f->data);
            removedFolders.Add(record);
        }
        record->AddEntry(index, item->name, item->image, item->data);
    }
    // The record was filled from the item's fields, so the delete has to come after it. RemoveAt
    // then drops the pointer, which no longer refers to anything.
    delete item;
    f->items.RemoveAt(index);
    // The hot, marked and active indexes count buttons of the open folder, so a deletion in
    // another folder leaves them valid and changes nothing on screen.
    if (folder == currentFolder) {
        hotButton = dropMark = activeButton = -1;
        invalidateArea(true);
    }
}

void COutBarCtrl::RestoreRemovedButtons() {
    if (removedCount() == 0) return;
    // A former index was right at the moment of its removal, so the latest removal should be
    // undone first. With entries in order of removal, taking B and then C out of A B C stores both
    // at 1; walking backward puts C back at 1, then B at 1, and gives A B C again.
    for (int r = removedCount() - 1; r >= 0; --r) {
        CRemovedFolder* record = removedAt(r);
        // Here the folder is matched by its name. One that has been deleted or renamed since is
        // made anew at its former index, with its former data.
        int folder = FolderIndexByName(record->name);
        if (folder < 0) folder = InsertFolderAt(record->formerIndex, record->name, record->data);
        for (int i = record->itemCount() - 1; i >= 0; --i) {
            CRemovedItem* item = record->removedAt(i);
            InsertButton(folder, item->formerIndex, item->name, item->image, item->data);
        }
    }
    // The records are used up; if they stayed, the next call would insert the same buttons a
    // second time.
    ClearRemovedStore();
}

void COutBarCtrl::ClearRemovedStore() {
    for (INT_PTR i = 0; i < removedFolders.GetSize(); ++i) delete removedFolders.GetAt(i);
    removedFolders.RemoveAll();
}

// Gives the first match when names repeat, and -1 when there is none.
int COutBarCtrl::FolderIndexByName(const CString& name) const {
    for (int i = 0; i < folderCount(); ++i)
        if (folderAt(i)->name == name) return i;
    return -1;
}

int COutBarCtrl::ButtonIndexByData(int folder, int data) const {
    CBarFolder* f = folderAt(folder);
    // The folder pointer is tested in the loop condition, so an unknown folder falls through to
    // -1, just like a value that is not found.
    for (int i = 0; f && i < f->itemCount(); ++i)
        if (f->itemAt(i)->data == data) return i;
    return -1;
}

// An index of -1 stands for the open folder, here and in the three folder accessors that follow.
// An unknown folder gives an empty name.
CString COutBarCtrl::FolderName(int index) const {
    CBarFolder* f = folderAt(index == -1 ? currentFolder : index);
    return f ? f->name : CString();
}

void COutBarCtrl::SetFolderName(int index, const CString& name) {
    if (CBarFolder* f = folderAt(index == -1 ? currentFolder : index)) f->name = name;
}

int COutBarCtrl::FolderData(int index) const {
    CBarFolder* f = folderAt(index == -1 ? currentFolder : index);
    // A missing folder and a folder whose data is 0 give the same answer, so a caller who must
    // tell them apart checks the index first.
    return f ? f->data : 0;
}

void COutBarCtrl::SetFolderData(int index, int data) {
    if (CBarFolder* f = folderAt(index == -1 ? currentFolder : index)) f->data = data;
}

// Looks in the open folder, while ButtonImage and ButtonData take the folder as an argument.
CString COutBarCtrl::ButtonName(int index) const {
    CBarFolder* f = folderAt(currentFolder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    return item ? item->name : CString();
}

void COutBarCtrl::SetButtonName(int index, const CString& name) {
    CBarFolder* f = folderAt(currentFolder);
    if (CBarItem* item = f ? f->itemAt(index) : nullptr) item->name = name;
}

int COutBarCtrl::ButtonImage(int folder, int index) const {
    CBarFolder* f = folderAt(folder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    // 0 is also a real picture index, so it does not prove that the button exists. A button
    // without a picture has a negative image.
    return item ? item->image : 0;
}

void COutBarCtrl::SetButtonImage(int folder, int index, int image) {
    CBarFolder* f = folderAt(folder);
    if (CBarItem* item = f ? f->itemAt(index) : nullptr) item->image = image;
}

int COutBarCtrl::ButtonData(int folder, int index) const {
    CBarFolder* f = folderAt(folder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    return item ? item->data : 0;
}

// Answers 0 for an unknown folder, so loops over the buttons also work while no folder is open.
int COutBarCtrl::ButtonCount(int folder) const {
    CBarFolder* f = folderAt(folder);
    return f ? f->itemCount() : 0;
}

LRESULT COutBarCtrl::SelectFolder(int index) {
    // The slide works from the old folder's area, so it has to run before currentFolder changes.
    // It needs both folders to exist; otherwise the switch is immediate.
    if (index != currentFolder && (barStyle & kAnimateSlide) && slideDelay >= 0 && folderAt(index) &&
        folderAt(currentFolder))
        slide(currentFolder, index);
    // The index is stored as given, so callers pass a folder that exists. Scroll position and
    // active button belonged to the old folder and start afresh.
    currentFolder = index;
    firstVisible = 0;
    activeButton = -1;
    if (m_hWnd) {
        // Painting at once puts the new folder on screen before the owner hears of it. The notice
        // also goes out when the folder was already open.
        Invalidate(TRUE);
        UpdateWindow();
    }
    return notify(kNoticeFolderOpened, index);
}

// Returns the owner's answer, or 0 when there is no window or nobody to ask, which the rename and
// move code treats like a refusal. With post set the result tells merely whether the message was
// queued, and lp must not point to the caller's stack, because it is read after the caller has
// gone on.
LRESULT COutBarCtrl::notify(int code, LPARAM lp, bool post) {
    if (!m_hWnd) return 0;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner) owner = ::GetParent(m_hWnd);
    if (!owner) return 0;
    if (post) return ::PostMessage(owner, kMsgOutBar, static_cast<WPARAM>(code), lp);
    return ::SendMessage(owner, kMsgOutBar, static_cast<WPARAM>(code), lp);
}

void COutBarCtrl::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        storeContent(ar);
    else
        loadContent(ar);
}

// ---- geometry ----

BOOL COutBarCtrl::FolderHeaderRect(int index, RECT& r) const {
    const int n = folderCount();
    if (index < 0 || index >= n) return FALSE;
    RECT client{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    r.left = client.left;
    r.right = client.right;
    // Headers up to the open folder are stacked from the top, the others from the bottom, and the
    // gap between is the button area. With a header height of 20, a client height of 300 and
    // folder 1 of four open, the tops are -1, 19, 260 and 280.
    if (index <= currentFolder) {
        r.top = client.top - 1 + index * headerHeight;
        r.bottom = r.top + headerHeight;
    } else {
        r.bottom = client.bottom - (n - index - 1) * headerHeight;
        r.top = r.bottom - headerHeight;
    }
    return TRUE;
}

RECT COutBarCtrl::FolderAreaRect() const {
    RECT r{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &r);
    const int n = folderCount();
    if (n > 0) {
        // Fits exactly between the two stacks: in the example of FolderHeaderRect the area runs
        // from 39 to 260. A window too short for its headers gives a bottom above the top, which
        // is why slide tests the height.
        r.top += (currentFolder + 1) * headerHeight - 1;
        r.bottom -= (n - currentFolder - 1) * headerHeight;
    }
    return r;
}

// May be null while no list is set for the mode; ButtonExtent then counts the picture as zero and
// drawButton draws nothing.
PImageList* COutBarCtrl::viewList() const { return isSmallIcons() ? smallImageList : largeImageList; }

// kind chooses what is measured: 1 the picture, 2 the label, and any other value the whole button.
// A missing button has size 0 by 0.
SIZE COutBarCtrl::ButtonExtent(int folder, int index, int kind) const {
    CBarFolder* f = folderAt(folder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    if (!item) return SIZE{0, 0};
    SIZE picture{0, 0};
    if (PImageList* list = viewList(); list && item->image >= 0)
        picture = SIZE{list->getImageWidth(), list->getImageHeight()};
    if (kind == 1) return picture;
    SIZE name{0, 0};
    if (areNamesShown() && !item->name.IsEmpty()) {
        // A memory device context is enough for measuring text, so this works without a window.
        // The old font goes back in before the context is deleted.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, guiFont());
        if (isSmallIcons()) {
            GetTextExtentPoint32(dc, item->name, item->name.GetLength(), &name);
        } else {
            // Large icons wrap their label to the width of the area, so the height of a button
            // changes with the width of the window. DT_CALCRECT measures without drawing.
            const RECT area = FolderAreaRect();
            RECT r{0, 0, area.right - area.left, 0};
            DrawText(dc, item->name, item->name.GetLength(), &r, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
            name = SIZE{r.right - r.left, r.bottom - r.top};
        }
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    if (kind == 2) return name;
    // Small icons have the name beside the picture, so widths add up and the greater height
    // counts: a 16 by 16 picture, a 50 by 13 name and a gap of 4 make 70 by 16. Large icons stack
    // the two, so it is the other way round.
    if (isSmallIcons()) return SIZE{picture.cx + name.cx + labelGapX, std::max(picture.cy, name.cy)};
    return SIZE{std::max(picture.cx, name.cx), picture.cy + name.cy + labelGapY + largeGap};
}

// Gives the button's top as if nothing were scrolled in y, and the height of the buttons scrolled
// away in scroll; callers subtract one from the other. Each call measures the buttons before index
// again.
void COutBarCtrl::buttonTop(int folder, int index, int& y, int& scroll) const {
    const RECT area = FolderAreaRect();
    y = area.top;
    scroll = 0;
    for (int i = 0; i < index; ++i) {
        y += ButtonExtent(folder, i, 3).cy + viewGap();
        // Reached only if index is at least firstVisible, so the result holds for buttons from the
        // first visible one on, where drawing and hit testing start. With rows of 40, a gap of 8
        // and firstVisible 1, button 2 gets y 96 below the area's top and scroll 48, and so
        // appears 48 below it.
        if (i == firstVisible - 1) scroll = y - area.top;
    }
}

RECT COutBarCtrl::ButtonRect(int folder, int index) const {
    const RECT area = FolderAreaRect();
    int y = 0, scroll = 0;
    buttonTop(folder, index, y, scroll);
    const SIZE whole = ButtonExtent(folder, index, 3);
    RECT r{area.left + marginX, y - scroll + marginY, area.left + whole.cx + marginX, y + whole.cy - scroll + marginY};
    // Small icons with names keep the width of their content. The other layouts take the full
    // width of the area, because drawButton centres the picture in the rectangle it is given.
    if (!(isSmallIcons() && areNamesShown())) {
        r.left = area.left;
        r.right = area.right;
    }
    return r;
}

RECT COutBarCtrl::ButtonIconRect(int folder, int index) const {
    const RECT area = FolderAreaRect();
    int y = 0, scroll = 0;
    buttonTop(folder, index, y, scroll);
    y += viewGap();
    const SIZE p = ButtonExtent(folder, index, 1);
    // Centres the picture: an area 100 wide and a picture 32 wide leave 34 on the left. Small
    // icons with names are the one layout that starts at the left margin instead.
    const int centredLeft = area.left + (area.right - area.left - p.cx) / 2;
    if (!isSmallIcons()) return RECT{centredLeft, y - scroll - 3, centredLeft + p.cx, y + p.cy - scroll - 2};
    if (!areNamesShown())
        return RECT{centredLeft, y - marginY - scroll, centredLeft + p.cx, y + p.cy - marginY - scroll};
    const int left = area.left + marginX + 2;
    return RECT{left, y - marginY - scroll, left + p.cx, y + p.cy - marginY - scroll};
}

RECT COutBarCtrl::ButtonLabelRect(int folder, int index) const {
    const RECT area = FolderAreaRect();
    int y = 0, scroll = 0;
    buttonTop(folder, index, y, scroll);
    y += viewGap();
    const SIZE whole = ButtonExtent(folder, index, 3);
    if (!isSmallIcons()) {
        const int left = area.left + (area.right - area.left - whole.cx) / 2;
        RECT r{left, y - scroll - 3, left + whole.cx, y + whole.cy - scroll - 2 - largeGap};
        // The rectangle was first laid around picture and label together, without the gap to the
        // next button; moving its top to one label height above the bottom leaves just the label.
        r.top = r.bottom - ButtonExtent(folder, index, 2).cy;
        return r;
    }
    const int left = area.left + marginX + 2, top = y + marginY - 5;
    return RECT{left, top, left + whole.cx, top + whole.cy};
}

// Counts only buttons that fit completely, so one that is cut off ends the range and makes paint
// show the down arrow. When not even the first fits, last is firstVisible - 1 and the range is
// empty.
void COutBarCtrl::VisibleRange(int folder, int& first, int& last) const {
    first = firstVisible;
    last = firstVisible - 1;
    const RECT area = FolderAreaRect();
    for (int i = firstVisible; i < ButtonCount(folder); ++i) {
        if (ButtonRect(folder, i).bottom > area.bottom) break;
        last = i;
    }
}

int COutBarCtrl::LocateHit(POINT p, int& index) const {
    index = -1;
    // The arrows lie on top of the buttons and are therefore tested first. Their rectangles and
    // flags are those the latest paint left behind.
    if (upShown && contains(upRect, p)) return kHitUp;
    if (downShown && contains(downRect, p)) return kHitDown;
    if (folderCount() == 0) return kHitNothing;
    // Headers come before buttons, since the rectangle of a button that is cut off runs on under
    // the header below the area.
    for (int i = 0; i < folderCount(); ++i) {
        RECT r{};
        if (FolderHeaderRect(i, r) && contains(r, p)) {
            index = i;
            return kHitFolder;
        }
    }
    const RECT area = FolderAreaRect();
    for (int i = firstVisible; i < ButtonCount(currentFolder); ++i) {
        RECT tested{};
        if (!isSmallIcons()) {
            tested = ButtonIconRect(currentFolder, i);
            // Buttons follow one another downward, so the first one that starts below the area
            // ends the search.
            if (tested.top > area.bottom) break;
            if (contains(tested, p)) {
                index = i;
                return kHitButton;
            }
            if (areNamesShown()) {
                RECT label = ButtonLabelRect(currentFolder, i);
                // Stretched upward by the gap, the label's top meets the icon's bottom exactly, so
                // the pointer does not lose the button on its way from one to the other.
                label.top -= labelGapY;
                if (contains(label, p)) {
                    index = i;
                    return kHitButton;
                }
            }
            continue;
        }
        // With names the whole row from picture to text reacts, without them just the picture.
        tested = areNamesShown() ? ButtonRect(currentFolder, i) : ButtonIconRect(currentFolder, i);
        if (tested.top > area.bottom) break;
        if (contains(tested, p)) {
            index = i;
            return kHitButton;
        }
    }
    return kHitNothing;
}

// ---- painting ----

void COutBarCtrl::drawFolderHeader(HDC dc, int index, RECT r, bool pushed) const {
    outBarCtrlFill(dc, RECT{pushed ? r.left + 1 : r.left, r.top, r.right, r.top + 1}, colours.background2);
    // r is the function's own copy and is narrowed step by step: below the line just drawn comes
    // the frame, and inside the frame the face with the name.
    r.top += 1;
    if (pushed)
        frame3d(dc, r, colours.darkShadow, colours.highlight);
    else
        frame3d(dc, r, colours.highlight, colours.darkShadow);
    r = inflated(r, -1, -1);
    outBarCtrlFill(dc, r, colours.face);
    CBarFolder* f = folderAt(index);
    if (!f) return;
    HGDIOBJ old = SelectObject(dc, guiFont());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (!pushed) SetTextColor(dc, colours.text);
    DrawText(dc, f->name, f->name.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, oldMode);
    SelectObject(dc, old);
}

void COutBarCtrl::drawButton(HDC dc, int folder, int index, const RECT& r) const {
    PImageList* list = viewList();
    CBarFolder* f = folderAt(folder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    // Without an image list nothing is drawn, not even the name.
    if (!list || !item) return;
    HGDIOBJ old = SelectObject(dc, guiFont());
    SetTextColor(dc, colours.labelText);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const SIZE p = ButtonExtent(folder, index, 1);
    const int w = r.right - r.left;
    if (!isSmallIcons()) {
        // A negative image means no picture; ButtonExtent then gives the picture no size, and the
        // label moves up into its place.
        if (item->image >= 0) list->draw(dc, item->image, r.left + (w - p.cx) / 2, r.top);
        if (areNamesShown()) {
            RECT text{r.left, r.top + p.cy + labelGapY, r.right, r.bottom};
            DrawText(dc, item->name, item->name.GetLength(), &text, DT_CENTER | DT_WORDBREAK);
        }
    } else if (!areNamesShown()) {
        if (item->image >= 0) list->draw(dc, item->image, r.left + (w - p.cx) / 2, r.top);
    } else {
        if (item->image >= 0) list->draw(dc, item->image, r.left + 2, r.top + (r.bottom - r.top - p.cy) / 2);
        TextOut(dc, r.left + p.cx + labelGapX, r.top, item->name, item->name.GetLength());
    }
    // activeButton counts buttons of the open folder, so the folder has to match as well. The
    // frame covers the same inflated rectangle that SetActiveButton invalidates.
    if ((barStyle & kFrameActive) && index == activeButton && folder == currentFolder)
        frame3d(dc, inflated(ButtonIconRect(folder, index), 1, 1), colours.darkShadow, colours.highlight);
    SetBkMode(dc, oldMode);
    SelectObject(dc, old);
}

void COutBarCtrl::drawButtons(HDC dc, int folder, const RECT& area, int first) const {
    // The clip keeps a button that is cut off from being painted over the header below. Restoring
    // the context lifts it again for the arrows, which paint draws afterwards into the same
    // context.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    for (int i = first; i < ButtonCount(folder); ++i) {
        const RECT r = ButtonRect(folder, i);
        if (r.top > area.bottom) break;
        drawButton(dc, folder, i, r);
    }
    RestoreDC(dc, saved);
}

void COutBarCtrl::paint(HDC target) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (folderCount() == 0) {
        outBarCtrlFill(target, client, colours.background);
        return;
    }
    const int w = client.right - client.left, h = client.bottom - client.top;
    HDC dc = CreateCompatibleDC(target);
    // Everything is drawn off screen and copied over in one go, which avoids flicker. Sizes are
    // raised to at least 1, because a zero size would not yield a bitmap in the target's colour
    // format.
    HBITMAP bmp = CreateCompatibleBitmap(target, std::max(w, 1), std::max(h, 1));
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    const RECT area = FolderAreaRect();
    outBarCtrlFill(dc, client, colours.background);
    for (int i = 0; i < folderCount(); ++i) {
        RECT r{};
        if (FolderHeaderRect(i, r)) drawFolderHeader(dc, i, r, false);
    }
    drawButtons(dc, currentFolder, area, firstVisible);
    const int side = GetSystemMetrics(SM_CXVSCROLL);
    // Each arrow sits five pixels inside a right-hand corner of the area. The rectangles are kept
    // in members, because LocateHit and pressArrow use them between paints.
    upRect = RECT{area.right - side - 5, area.top + 5, area.right - 5, area.top + 5 + side};
    downRect = RECT{area.right - side - 5, area.bottom - side - 5, area.right - 5, area.bottom - 5};
    int first = 0, last = 0;
    VisibleRange(currentFolder, first, last);
    // Set anew with each paint from the scroll position, so the code that hides the arrows
    // elsewhere just has to clear the flags and invalidate.
    upShown = firstVisible > 0 ? 1 : 0;
    downShown = last < ButtonCount(currentFolder) - 1 ? 1 : 0;
    if (upShown) DrawFrameControl(dc, &upRect, DFC_SCROLL, DFCS_SCROLLUP | (upPressed ? DFCS_PUSHED : 0u));
    if (downShown) DrawFrameControl(dc, &downRect, DFC_SCROLL, DFCS_SCROLLDOWN | (downPressed ? DFCS_PUSHED : 0u));
    BitBlt(target, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
    if (dropMark >= 0) {
        // The mark is drawn over the buttons until it moves.
        const int mark = dropMark;
        // DrawDropMark returns at once for the mark it already shows, so the member is cleared to
        // force the drawing. It draws straight to the window and must therefore follow the BitBlt,
        // which would wipe it out. The two hover blocks below work the same way.
        dropMark = -1;
        DrawDropMark(mark);
    }
    if (hotFolder >= 0) {
        const int f = hotFolder;
        hotFolder = -1;
        TrackFolderHover(f);
    }
    if (hotButton >= 0) {
        const int b = hotButton;
        hotButton = -1;
        // TrackButtonHover compares with the last index it was given, not with hotButton, so this
        // one has to be reset as well or the frame would not come back.
        lastHoverIndex_ = -1;
        TrackButtonHover(b, hotButtonPressed);
    }
}

void COutBarCtrl::slide(int from, int to) {
    if (!m_hWnd) return;
    const RECT area = FolderAreaRect();
    const int areaH = area.bottom - area.top;
    if (areaH <= 0 || headerHeight <= 0) return;
    // The steps of one header height that carry the new folder into place;
    // the window shows each, and the thread rests between them.
    const int steps = std::max(1, areaH / headerHeight);
    // An area 200 high with headers of 20 is uncovered in 10 steps, and offset grows by 20 each
    // time until it reaches the full height.
    HDC dc = ::GetDC(m_hWnd);
    RECT header{};
    const int savedCurrent = currentFolder;
    for (int s = 1; s <= steps; ++s) {
        const int offset = areaH * s / steps;
        // A folder further down rises from the bottom edge, one further up comes down from the
        // top.
        RECT moving = to > from ? RECT{area.left, area.bottom - offset, area.right, area.bottom}
                                : RECT{area.left, area.top, area.right, area.top + offset};
        outBarCtrlFill(dc, moving, colours.background);
        // FolderHeaderRect lays the headers out around currentFolder, so the new folder is made
        // current for this call and the old one is put back afterwards. The lasting change is left
        // to SelectFolder.
        currentFolder = to;
        if (FolderHeaderRect(to, header) && to > from) {
            RECT h = RECT{moving.left, moving.top - headerHeight, moving.right, moving.top};
            drawFolderHeader(dc, to, h, false);
        }
        currentFolder = savedCurrent;
        platform::record("mainwin", "outbarSlideStep", std::to_string(s));
        // SelectFolder lets no negative delay through, which the cast would turn into an enormous
        // wait. With a delay of 20, ten steps hold the thread for about 200 milliseconds.
        Sleep(static_cast<DWORD>(slideDelay));
    }
    ::ReleaseDC(m_hWnd, dc);
}

// ---- hover, marks ----

void COutBarCtrl::TrackFolderHover(int index) {
    // Repeated moves over the same header stop here and draw nothing. An index of -1 takes the
    // highlight away.
    if (folderCount() == 0 || index == hotFolder) return;
    HWND focus = ::GetFocus();
    // While a child window of the bar has the focus, the highlights stay as they are.
    if (focus && focus != m_hWnd && m_hWnd && ::GetParent(focus) == m_hWnd) return;
    HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
    RECT r{};
    // FolderHeaderRect refuses -1, so nothing is erased when no header was hot. A frame in the
    // face colour, drawn just inside the header's own frame, makes the old highlight disappear.
    if (dc && FolderHeaderRect(hotFolder, r)) {
        r = RECT{r.left + 1, r.top + 2, r.right - 1, r.bottom - 1};
        frame3d(dc, r, colours.face, colours.face);
    }
    hotFolder = index;
    if (dc && FolderHeaderRect(index, r)) {
        r = RECT{r.left + 1, r.top + 2, r.right - 1, r.bottom - 1};
        frame3d(dc, r, colours.highlight, colours.darkShadow);
    }
    if (dc) ::ReleaseDC(m_hWnd, dc);
}

void COutBarCtrl::TrackButtonHover(int index, int pushed) {
    HWND focus = ::GetFocus();
    if (focus && focus != m_hWnd && m_hWnd && ::GetParent(focus) == m_hWnd) return;
    // Index and pressed state are compared together, so a press or release over the same button
    // still redraws its frame.
    if (index == lastHoverIndex_ && pushed == lastHoverPushed_) return;
    lastHoverIndex_ = index;
    lastHoverPushed_ = pushed;
    HDC dc = m_hWnd ? ::GetDC(m_hWnd) : nullptr;
    if (dc) {
        const RECT area = FolderAreaRect();
        // Keeps the frame of a button that is cut off from running over the header below.
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        if (hotButton >= 0) {
            const RECT old = inflated(ButtonIconRect(currentFolder, hotButton), 1, 1);
            frame3d(dc, old, colours.background, colours.background);
        }
    }
    // The active button gets no hover frame while it has a frame of its own or the jiggle timer is
    // on. Leaving hotButton at -1 matters too: otherwise the next call would paint over the active
    // frame in the background colour.
    if ((jiggleInterval > 0 && index == activeButton) || ((barStyle & kFrameActive) && index == activeButton)) {
        hotButton = -1;
    } else {
        hotButton = index;
        if (dc && index >= 0) {
            const RECT r = inflated(ButtonIconRect(currentFolder, index), 1, 1);
            if (pushed)
                frame3d(dc, r, colours.darkShadow, colours.highlight);
            else
                frame3d(dc, r, colours.highlight, colours.darkShadow);
        }
    }
    if (dc) ::ReleaseDC(m_hWnd, dc);
}

void COutBarCtrl::DrawDropMark(int index) {
    // index is the place to insert at, from 0 to the number of buttons, where the number itself
    // means after the last one. -1 takes the mark away.
    if (index == dropMark) return;
    if (dropMark >= 0 && m_hWnd) {
        RECT old = dropMarkRect_;
        // The kind tells to which side the arrowheads stick out from the line: 0 downward, 2
        // upward, 1 both ways. They reach four pixels from it, so a mark of kind 1 at y 50 needs
        // the rows 46 to 54 repainted.
        if (dropMarkKind == 0)
            old.bottom = old.top + 5;
        else if (dropMarkKind == 1)
            old = RECT{old.left, old.top - 4, old.right, old.top + 5};
        else
            old = RECT{old.left, old.top - 4, old.right, old.top + 1};
        InvalidateRect(&old, TRUE);
        UpdateWindow();
    }
    dropMark = index;
    if (index < 0) return;
    const int count = ButtonCount(currentFolder);
    const RECT area = FolderAreaRect();
    // The place after the last button has no rectangle of its own, so it is measured from the last
    // button's bottom edge.
    const RECT r = ButtonRect(currentFolder, index == count ? index - 1 : index);
    const int y = index == count ? r.bottom + 6 : r.top - 4;
    RECT mark{area.left + 2, 0, area.right - 2, 0};
    if (index == 0) {
        dropMarkKind = 0;
        mark.top = y + 2;
        mark.bottom = y + 7;
    } else if (index < count) {
        dropMarkKind = 1;
        const int lower = isSmallIcons() ? 8 : 0;
        mark.top = y - 9 + lower;
        mark.bottom = y + lower;
    } else {
        dropMarkKind = 2;
        mark.top = y;
        mark.bottom = y + 5;
    }
    dropMarkRect_ = mark;
    if (!m_hWnd) return;
    HDC dc = ::GetDC(m_hWnd);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    auto line = [&](int x1, int x2, int yy) {
        MoveToEx(dc, x1, yy, nullptr);
        LineTo(dc, x2, yy);
    };
    line(mark.left, mark.right, mark.top);
    // Four rows, each two pixels shorter than the one before, form the arrowheads at both ends.
    // LineTo leaves out its end point, so the left rows are 7, 5, 3 and 1 pixels long and the
    // right ones 6, 4 and 2; a fourth on the right would be empty, hence the test for i below 3.
    for (int i = 0; i < 4; ++i) {
        if (dropMarkKind != 2) {
            line(mark.left, mark.left + 7 - 2 * i, mark.top + i + 1);
            if (i < 3) line(mark.right - 1, mark.right - 7 + 2 * i, mark.top + i + 1);
        }
        if (dropMarkKind != 0) {
            line(mark.left, mark.left + 7 - 2 * i, mark.top - i - 1);
            if (i < 3) line(mark.right - 1, mark.right - 7 + 2 * i, mark.top - i - 1);
        }
    }
    // The pen has to leave the device context before it can be deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ::ReleaseDC(m_hWnd, dc);
}

// ---- renames ----

void COutBarCtrl::RenameFolder(int index) {
    CBarFolder* f = folderAt(index);
    if (!f) return;
    CRenameDlg dlg(this);
    dlg.newName = f->name;
    if (dlg.DoModal() != IDOK) return;
    BarNotice notice;
    notice.index = index;
    notice.newName = dlg.newName;
    // Sent and not posted, because the notice lives on this stack and the answer is needed at
    // once: zero refuses the new name.
    if (!notify(kNoticeFolderRenamed, reinterpret_cast<LPARAM>(&notice))) return;
    // The dialog and the owner's handler have run other code meanwhile, which may have deleted the
    // folder, so it is looked up again before use.
    if ((f = folderAt(index)) == nullptr) return;
    f->name = dlg.newName;
    RECT r{};
    if (m_hWnd && FolderHeaderRect(index, r)) InvalidateRect(&r, FALSE);
}

void COutBarCtrl::RenameButton(int index) {
    CBarFolder* f = folderAt(currentFolder);
    CBarItem* item = f ? f->itemAt(index) : nullptr;
    if (!item) return;
    CRenameDlg dlg(this);
    dlg.newName = item->name;
    if (dlg.DoModal() != IDOK) return;
    BarNotice notice;
    notice.index = index;
    notice.newName = dlg.newName;
    if (!notify(kNoticeButtonRenamed, reinterpret_cast<LPARAM>(&notice))) return;
    // Finds the button again by its index, so the item pointer from before the dialog is not used
    // after it.
    SetButtonName(index, dlg.newName);
    // A longer name may wrap onto another line and push down the buttons after it, so the whole
    // strip is redrawn and not just this one.
    invalidateArea(true);
}

// ---- mouse ----

void COutBarCtrl::OnMouseMove(POINT p) {
    int index = -1;
    const int kind = LocateHit(p, index);
    // The pointer can jump from a header to a button between two messages, so the old highlight is
    // taken away before a new one is drawn.
    if (kind != kHitFolder && hotFolder >= 0) TrackFolderHover(-1);
    if (kind != kHitButton && hotButton >= 0) TrackButtonHover(-1, 0);
    if (kind == kHitFolder) {
        TrackFolderHover(index);
        // Moves stop arriving once the pointer has left the window, so a timer watches for that.
        // Each move sets the same timer again, and OnTimer ends it.
        if (m_hWnd) ::SetTimer(m_hWnd, kHoverTimer, kHoverPeriod, nullptr);
    } else if (kind == kHitButton) {
        TrackButtonHover(index, 0);
        if (m_hWnd) ::SetTimer(m_hWnd, kHoverTimer, kHoverPeriod, nullptr);
    }
}

void COutBarCtrl::OnTimer(UINT_PTR id) {
    if (id == kHoverTimer) {
        POINT p{};
        GetCursorPos(&p);
        ::ScreenToClient(m_hWnd, &p);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // Outside the client area both highlights go and the poll stops itself; the next move over
        // a header or button starts it again.
        if (!contains(client, p)) {
            TrackFolderHover(-1);
            TrackButtonHover(-1, 0);
            ::KillTimer(m_hWnd, kHoverTimer);
        }
    } else if (id == kJiggleTimer) {
        if (folderCount() == 0) {
            ::KillTimer(m_hWnd, kHoverTimer);
            ::KillTimer(m_hWnd, kJiggleTimer);
            return;
        }
        if (activeButton < 0 || activeButton >= ButtonCount(currentFolder)) return;
        if (++jiggleCounter > 10) jiggleCounter = -1;
    }
}

void COutBarCtrl::OnLButtonDown(POINT p) {
    if (::GetFocus() != m_hWnd) ::SetFocus(m_hWnd);
    int index = -1;
    const int kind = LocateHit(p, index);
    dropMarkKind = -1;
    // If another window holds the mouse capture the press is left alone, since the loops below run
    // only as long as the capture is the bar's own.
    if (::GetCapture() && ::GetCapture() != m_hWnd) return;
    // Each of these calls returns only when its press is over, because it runs a message loop of
    // its own.
    switch (kind) {
    case kHitFolder: pressHeader(index); break;
    case kHitButton: pressButton(index); break;
    case kHitUp:
    case kHitDown: pressArrow(kind); break;
    default: break;
    }
}

namespace {
// The next message of a press loop; false once the loop must end (the quit
// message is put back for the program's own loop).
bool nextPressMessage(MSG& m) {
    // GetMessage answers 0 for the quit message and -1 on an error. Both end the loop, but just
    // the first is posted again, with its exit code, as reading it took it off the queue.
    const BOOL got = GetMessage(&m, nullptr, 0, 0);
    if (got <= 0) {
        if (got == 0) PostQuitMessage(static_cast<int>(m.wParam));
        return false;
    }
    return true;
}
// These macros keep the sign. Under capture the pointer can be left of the window or above it, and
// its coordinates are then negative.
POINT pointOf(const MSG& m) { return POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}; }
}  // namespace

// Shows the header pushed in and follows the mouse until the button is released, Escape is
// pressed, the program quits or the capture is lost. Only a release over a header that is not the
// open one opens a folder.
void COutBarCtrl::pressHeader(int index) {
    RECT r{};
    if (!FolderHeaderRect(index, r)) return;
    HDC dc = ::GetDC(m_hWnd);
    drawFolderHeader(dc, index, r, true);
    bool pushed = true;
    ::SetCapture(m_hWnd);
    MSG m;
    // The capture is tested before each message, because dispatching the one before may have given
    // it to another window.
    while (::GetCapture() == m_hWnd && nextPressMessage(m)) {
        if (m.message == WM_KEYDOWN && m.wParam != VK_ESCAPE) continue;
        if (m.message == WM_KEYDOWN) break;
        if (m.hwnd == m_hWnd && m.message == WM_MOUSEMOVE) {
            int over = -1;
            const bool same = LocateHit(pointOf(m), over) == kHitFolder && over == index;
            // Redrawn only when the pointer crosses the header's edge, not on each move.
            if (same != pushed) drawFolderHeader(dc, index, r, same);
            pushed = same;
            continue;
        }
        if (m.hwnd == m_hWnd && m.message == WM_LBUTTONUP) {
            drawFolderHeader(dc, index, r, false);
            pushed = false;
            int over = -1;
            // The header under the release is the one that counts. The capture is given up before
            // SelectFolder, whose notice runs the owner's code.
            if (LocateHit(pointOf(m), over) == kHitFolder && over != currentFolder) {
                ::ReleaseCapture();
                SelectFolder(over);
            }
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    ::ReleaseDC(m_hWnd, dc);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // Still pushed means that the loop ended without a release, so the header is repainted in its
    // raised state.
    if (pushed) InvalidateRect(&r, FALSE);
}

void COutBarCtrl::pressButton(int index) {
    dropMark = -1;
    // SetCursor returns the cursor it replaces, so setting none and putting the old one straight
    // back is a way to learn which one is showing.
    HCURSOR cursor = ::SetCursor(nullptr);
    ::SetCursor(cursor);
    TrackButtonHover(index, 1);
    // paint reads this flag when it restores the hover frame, so a repaint during the press keeps
    // the button pushed in.
    hotButtonPressed = 1;
    bool dragging = false;
    const int count = ButtonCount(currentFolder);
    const RECT area = FolderAreaRect();
    // Where, dragging, the point drops the button: a button, after the last
    // one, or nowhere (-1).
    auto dropAt = [&](POINT p) {
        int over = -1;
        if (LocateHit(p, over) == kHitButton) return over;
        if (count > 0 && p.y > ButtonRect(currentFolder, count - 1).bottom && p.y < area.bottom) return count;
        return -1;
    };
    ::SetCapture(m_hWnd);
    MSG m;
    while (::GetCapture() == m_hWnd && nextPressMessage(m)) {
        if (m.hwnd == m_hWnd && m.message == WM_SETCURSOR) {
            ::SetCursor(cursor);
            continue;
        }
        if (m.hwnd == m_hWnd && m.message == WM_MOUSEMOVE) {
            const POINT p = pointOf(m);
            if (!dragging) {
                int over = -1;
                const int kind = LocateHit(p, over);
                // Over its own button the press shows as pushed, over another button as raised. A
                // drag begins only when the pointer leaves the buttons altogether and the style
                // allows it, and from then on it lasts until the release.
                if (kind == kHitButton && over == index) {
                    hotButtonPressed = 1;
                    TrackButtonHover(index, 1);
                } else if (kind == kHitButton) {
                    hotButtonPressed = 0;
                    TrackButtonHover(index, 0);
                } else if (barStyle & kDragButtons) {
                    dragging = true;
                    TrackButtonHover(index, 1);
                    hotButtonPressed = 1;
                    cursor = LoadCursor(nullptr, MAKEINTRESOURCE(kDragCursor));
                    ::SetCursor(cursor);
                } else {
                    hotButtonPressed = 0;
                    TrackButtonHover(index, 0);
                }
                continue;
            }
            const int j = dropAt(p);
            // -1 clears the mark, and the cursor chosen next shows that a drop would do nothing
            // there.
            DrawDropMark(j);
            cursor = LoadCursor(nullptr, MAKEINTRESOURCE(j >= 0 ? kDragCursor : kNoDropCursor));
            ::SetCursor(cursor);
            continue;
        }
        if (m.hwnd == m_hWnd && m.message == WM_LBUTTONUP) {
            const POINT p = pointOf(m);
            TrackButtonHover(-1, 0);
            ::ReleaseCapture();
            if (!dragging) {
                int over = -1;
                // A click counts only if the release comes over the button that was pressed.
                if (LocateHit(p, over) == kHitButton && over == index) {
                    const int old = activeButton;
                    activeButton = index;
                    if ((barStyle & kFrameActive) && m_hWnd) {
                        RECT r = inflated(ButtonIconRect(currentFolder, index), 1, 1);
                        // The frame moves from the old active button to the new one, so both
                        // places are repainted together. The old index may be -1 and is checked
                        // first.
                        if (old >= 0 && old < count) r = unionOf(r, inflated(ButtonIconRect(currentFolder, old), 1, 1));
                        InvalidateRect(&r, TRUE);
                    }
                    // Posted, so the owner acts on the click after this loop has finished. The
                    // move notice below has to be sent instead, since its answer is needed.
                    notify(kNoticeButtonClicked, index, true);
                }
            } else {
                ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
                const int j = dropAt(p);
                if (j >= 0 && j != index) {
                    BarNotice notice;
                    notice.folder = currentFolder;
                    notice.button = index;
                    if (notify(kNoticeButtonMoved, reinterpret_cast<LPARAM>(&notice))) {
                        CBarFolder* f = folderAt(currentFolder);
                        // The array stores pointers, so taking one out leaves the button itself
                        // alive to be put back elsewhere.
                        CObject* item = f->items.GetAt(index);
                        f->items.RemoveAt(index);
                        // Taking the button out moves the later ones up by one, so a target behind
                        // it is lowered by one. Moving B of A B C D E to place 4 inserts it at 3
                        // and gives A C D B E.
                        f->items.InsertAt(j > index ? j - 1 : j, item);
                    }
                }
                DrawDropMark(-1);
            }
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (dragging) Invalidate(TRUE);
    hotButtonPressed = 0;
}

// The bottom of the last button already takes the scrolling into account, so the answer turns
// false as soon as that button fits and the list cannot be scrolled off into empty space.
bool COutBarCtrl::canScrollDown() const {
    const int count = ButtonCount(currentFolder);
    return count > 0 && ButtonRect(currentFolder, count - 1).bottom > FolderAreaRect().bottom;
}

void COutBarCtrl::pressArrow(int kind) {
    const bool down = kind == kHitDown;
    // A copy, so the whole press is judged against the arrow as it stood at the start, although
    // paint rewrites the members.
    const RECT arrow = down ? downRect : upRect;
    // Refers to the flag of the arrow in question, which paint reads to draw it pushed in.
    int& pressed = down ? downPressed : upPressed;
    scrolling = 1;
    pressed = 1;
    InvalidateRect(&arrow, FALSE);
    // Scrolls by one button and tells whether there was room to; the timer branch ends the press
    // when there was not.
    auto step = [&]() {
        if (down ? canScrollDown() : firstVisible > 0) {
            firstVisible += down ? 1 : -1;
            invalidateArea(true);
            return true;
        }
        return false;
    };
    ::SetTimer(m_hWnd, kScrollTimer, kScrollPeriod, nullptr);
    ::SetCapture(m_hWnd);
    bool over = true;
    MSG m;
    while (::GetCapture() == m_hWnd && nextPressMessage(m)) {
        if (m.message == WM_KEYDOWN && m.wParam != VK_ESCAPE) continue;
        if (m.message == WM_KEYDOWN) break;
        if (m.hwnd == m_hWnd && m.message == WM_MOUSEMOVE) {
            over = contains(arrow, pointOf(m));
            pressed = over ? 1 : 0;
            InvalidateRect(&arrow, FALSE);
            continue;
        }
        if (m.hwnd == m_hWnd && m.message == WM_TIMER && m.wParam == kScrollTimer) {
            // While the pointer is off the arrow the ticks pass without scrolling, and coming back
            // resumes it.
            if (over && !step()) break;
            continue;
        }
        if (m.hwnd == m_hWnd && m.message == WM_LBUTTONUP) {
            pressed = 0;
            // A click shorter than the first tick of 300 milliseconds still scrolls by one button.
            // Holding on for a second gives three ticks and then this step.
            if (contains(arrow, pointOf(m))) step();
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    ::KillTimer(m_hWnd, kScrollTimer);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    scrolling = 0;
    upPressed = downPressed = 0;
    // The arrows are hidden until the paint that follows works out which of them still apply.
    // Until then LocateHit passes them over.
    upShown = downShown = 0;
    invalidateArea(true);
}

// ---- context menu ----

void COutBarCtrl::OnRButtonDown(POINT p) {
    // The target is kept in members, because OnMenuCommand works from it once the menu has closed.
    menuTargetKind = LocateHit(p, menuTargetIndex);
    CCoolMenu menu;
    menu.CreatePopupMenu();
    std::vector<UINT> copies;
    auto add = [&](UINT id, int textId, UINT flags = MF_STRING) {
        menu.AppendMenu(flags, id, outBarCtrlResString(textId));
    };
    // Command numbers double as the numbers of their texts, so the same constant is often passed
    // twice. The folder entries further down pair the same commands with other texts.
    add(kCmdSmallIcons, kCmdSmallIcons, isSmallIcons() ? MF_GRAYED : MF_STRING);
    add(kCmdLargeIcons, kCmdLargeIcons, isSmallIcons() ? MF_STRING : MF_GRAYED);
    add(kCmdShowNames, kCmdShowNames, areNamesShown() ? MF_CHECKED : MF_STRING);
    // Offered just while the names are hidden, the state in which applyNameSetting lets tips run.
    if (!areNamesShown()) add(kCmdShowToolTips, kCmdShowToolTips, areToolTipsShown() ? MF_CHECKED : MF_STRING);
    if (menuTargetKind == kHitButton && (barStyle & (kCopyButtons | kAddButtons | kRemoveButtons | kRenameButtons))) {
        menu.AppendMenu(MF_SEPARATOR);
        if ((barStyle & kCopyButtons) && folderCount() >= 2) {
            HMENU copy = CreatePopupMenu();
            for (int i = 0; i < folderCount(); ++i)
                if (i != currentFolder) {
                    // The command carries the index of the target folder: copying to folder 3 is
                    // kCmdCopyFirst + 3, and OnMenuCommand subtracts the base again.
                    AppendMenu(copy, MF_STRING, kCmdCopyFirst + i, folderAt(i)->name);
                    copies.push_back(kCmdCopyFirst + static_cast<UINT>(i));
                }
            menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(copy), outBarCtrlResString(kCmdCopyFirst));
        }
        if (barStyle & kAddButtons) add(kCmdAdd, kCmdAdd);
        if (barStyle & kRemoveButtons) add(kCmdRemove, kCmdRemove);
        if (barStyle & kRenameButtons) add(kCmdRename, kCmdRename);
    } else if (menuTargetKind == kHitFolder && (barStyle & (kAddFolders | kRemoveFolders | kRenameFolders))) {
        menu.AppendMenu(MF_SEPARATOR);
        if (barStyle & kAddFolders) add(kCmdAdd, 32759);
        if (barStyle & kRemoveFolders) add(kCmdRemove, 32760);
        if (barStyle & kRenameFolders) add(kCmdRename, 32761);
    } else if (menuTargetKind == kHitNothing) {
        menu.AppendMenu(MF_SEPARATOR);
        // On empty ground "add" means a button if there is a folder to hold it, and otherwise a
        // folder. The target kind is rewritten to match, since OnMenuCommand decides by it, and
        // the index of -1 keeps the preset entries below from being offered.
        if (barStyle & kAddButtons) {
            menuTargetIndex = -1;
            if (folderCount() > 0) {
                menuTargetKind = kHitButton;
                add(kCmdAdd, kCmdAdd);
            } else {
                menuTargetKind = kHitFolder;
                add(kCmdAdd, 32759);
            }
        }
    }
    if (barStyle & kResetFolders) {
        menu.AppendMenu(MF_SEPARATOR);
        add(kCmdResetFolders, kCmdResetFolders);
    }
    if (menuTargetKind == kHitButton && menuTargetIndex >= 0) {
        presetCommand = ButtonData(currentFolder, menuTargetIndex);
        IToolRegistry* tools = getToolRegistry();
        // A button's data is the command of its tool. No tool for that command, or no active child
        // window, means no presets entry.
        presetTool = tools ? tools->getToolByCommand(presetCommand) : nullptr;
        auto* frame = dynamic_cast<PFrame*>(outBarCtrlMainWindow());
        if (presetTool && frame && frame->getActiveChild()) {
            menu.AppendMenu(MF_SEPARATOR);
            if (HMENU presets = buildPresetsMenu())
                menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(presets), outBarCtrlResString(kStrPresets));
        }
    }
    // Drawn with the pictures of its commands; the control draws and
    // measures its items while it is up.
    menu.loadToolBarResource(kMenuPictures, 0);
    // The copy commands depend on the number of folders, so each gets its picture here and not
    // from the resource's list.
    for (UINT copy : copies) menu.addImageItem(kCopyPicture, static_cast<unsigned short>(copy));
    menu.remapMenu(0);
    menu.enableMenuItems(this);
    // Lets WindowProc pass the measuring and drawing messages on while the menu is up. It must be
    // cleared before this function ends, because the menu is a local object.
    openMenu = &menu;
    POINT screen = p;
    if (m_hWnd) ::ClientToScreen(m_hWnd, &screen);
    // TPM_RETURNCMD hands the chosen command back as the result instead of sending it as a
    // message; 0 means that the menu was dismissed.
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, m_hWnd, nullptr));
    openMenu = nullptr;
    menu.DestroyMenu();
    // Run after the menu is gone, as a command may open a dialog or delete the very button that
    // was clicked.
    if (chosen) OnMenuCommand(chosen);
}

HMENU COutBarCtrl::buildPresetsMenu() {
    std::vector<EffectMenuItem> items;
    int n = 0;
    // Null tells the caller to leave the entry out altogether. Otherwise the new menu passes to
    // the caller, who hangs it into the context menu.
    if (!presetTool || !listEffectMenuItems(*presetTool, items, n)) return nullptr;
    HMENU presets = CreatePopupMenu();
    for (const EffectMenuItem& item : items)
        AppendMenu(presets, MF_STRING, static_cast<UINT_PTR>(item.command), item.text.c_str());
    if (!items.empty()) {
        AppendMenu(presets, MF_SEPARATOR, 0, nullptr);
        // The two fixed entries take the commands after the number n from the listing: n + 1 for
        // no preset, offered only if there are presets, and n + 2 for adding one.
        AppendMenu(presets, MF_STRING, static_cast<UINT_PTR>(effectMenuCommand(n + 1)),
                   outBarCtrlResString(kStrNoPreset));
    }
    AppendMenu(presets, MF_STRING, static_cast<UINT_PTR>(effectMenuCommand(n + 2)), outBarCtrlResString(kStrAddPreset));
    return presets;
}

void COutBarCtrl::assignPreset(UINT id) {
    PTool* tool = presetTool;
    const int command = presetCommand;
    // Taken over and cleared first, so that one right click serves a single assignment and a later
    // stray command finds nothing.
    presetTool = nullptr;
    presetCommand = -1;
    if (!tool || command == -1) return;
    // The tool was looked up at the right click and the command may come
    // later: only the tool the application still keeps for the command is
    // used, never one that has gone meanwhile.
    IToolRegistry* tools = getToolRegistry();
    // Only the pointers are compared, so the old one is not followed before the registry has
    // confirmed it.
    if (!tools || tools->getToolByCommand(command) != tool) return;
    tool->handleAssignEffectCommand(static_cast<unsigned short>(id));
    // Sends the tool's own command to the main window, so that the tool is also started with the
    // preset just assigned.
    if (PWindowObject* main = outBarCtrlMainWindow())
        ::SendMessage(main->getHWND(), WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// Reached from the context menu and from WM_COMMAND alike. The add, remove, rename and copy
// commands act on the target stored by the last right click, not on the pointer's present place.
void COutBarCtrl::OnMenuCommand(UINT id) {
    switch (id) {
    case kCmdLargeIcons:
        SetSmallIcons(0);
        // The setter may return early after resetting the scroll position, so the window is
        // invalidated here in any case.
        if (m_hWnd) Invalidate(TRUE);
        return;
    case kCmdSmallIcons:
        SetSmallIcons(1);
        if (m_hWnd) Invalidate(TRUE);
        return;
    case kCmdShowNames:
        SetNamesShown(!areNamesShown());
        if (m_hWnd) Invalidate(TRUE);
        return;
    case kCmdShowToolTips: SetToolTipsShown(!areToolTipsShown()); return;
    case kCmdAdd:
        if (menuTargetKind == kHitFolder) {
            const int index = AppendFolder(outBarCtrlResString(kStrNewFolder), 0);
            // 0 tells the owner of a new folder, 1 of a button. The folder already exists when the
            // notice goes out, and it is opened before the rename dialog comes up.
            notify(kNoticeAdd, 0);
            SelectFolder(index);
            RenameFolder(index);
        } else if (menuTargetKind == kHitButton) {
            // No button is made here; that is left to the owner's answer to the notice.
            notify(kNoticeAdd, 1);
        }
        return;
    case kCmdRemove:
        // Buttons are removed with keep at 0, so the removed store does not learn of them.
        if (menuTargetKind == kHitFolder)
            DeleteFolder(menuTargetIndex);
        else if (menuTargetKind == kHitButton)
            DeleteButton(currentFolder, menuTargetIndex, 0);
        return;
    case kCmdRename:
        if (menuTargetKind == kHitFolder)
            RenameFolder(menuTargetIndex);
        else if (menuTargetKind == kHitButton)
            RenameButton(menuTargetIndex);
        return;
    // The notice carries the bar itself, so the owner knows which one to fill again.
    case kCmdResetFolders: notify(kNoticeReset, reinterpret_cast<LPARAM>(this)); return;
    default: break;
    }
    if (id >= kCmdPresetFirst && id <= kCmdPresetLast) {
        assignPreset(id);
        return;
    }
    // The copy gets the same name, picture and data, so both buttons stand for the same command. A
    // number beyond the existing folders finds no target and does nothing.
    if (id >= kCmdCopyFirst && id <= kCmdCopyLast && menuTargetKind == kHitButton) {
        CBarFolder* f = folderAt(currentFolder);
        CBarItem* item = f ? f->itemAt(menuTargetIndex) : nullptr;
        const int target = static_cast<int>(id - kCmdCopyFirst);
        if (item && folderAt(target)) {
            InsertButton(target, -1, item->name, item->image, item->data);
            if (m_hWnd) Invalidate(TRUE);
        }
    }
}

LRESULT COutBarCtrl::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        paint(dc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Claims that the background is done. paint covers the whole client area itself, and erasing
    // first would make it flicker.
    case WM_ERASEBKGND: return 1;
    // The arrows' rectangles belong to the old size, so hit testing ignores them until the next
    // paint.
    case WM_SIZE: upShown = downShown = 0; break;
    case WM_MOUSEMOVE: OnMouseMove(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); break;
    case WM_LBUTTONDOWN: OnLButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); break;
    case WM_RBUTTONDOWN: OnRButtonDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wp)); return 0;
    case WM_SETCURSOR:
        // While the context menu is up the cursor is left to it.
        if (!openMenu) {
            POINT p{};
            GetCursorPos(&p);
            ::ScreenToClient(m_hWnd, &p);
            int index = -1;
            if (LocateHit(p, index) == kHitFolder) {
                ::SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(kHandCursor)));
                // A nonzero answer ends the handling, so the hand is not replaced by a default
                // cursor.
                return 1;
            }
            ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        break;
    case WM_MEASUREITEM:
        // The system asks the window that opened a menu for the size of its owner-drawn items.
        // Requests of other kinds, or without an open menu, go on to the base class.
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lp); openMenu && item && item->CtlType == ODT_MENU) {
            openMenu->MeasureItem(item);
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp); openMenu && item && item->CtlType == ODT_MENU) {
            openMenu->DrawItem(item);
            return TRUE;
        }
        break;
    case kMsgOutBar: return 0;
    case WM_COMMAND: OnMenuCommand(LOWORD(wp)); return 0;
    default: break;
    }
    (void)kCaptureChanged;
    return CWnd::WindowProc(msg, wp, lp);
}
