// The workspace bar control: a stack of folder headers, one of them open, and
// the open folder's command buttons between the headers above it and those
// below. It holds the folders (OutBarContent), draws them through one
// off-screen bitmap, slides between folders, and reacts to the mouse and its
// context menu. It knows nothing of commands: what a click means its owner
// decides, told by the notification message kMsgOutBar (code in wParam).
#pragma once
#include "mainwin/OutBarData.h"
#include "mfc/CWnd.h"
#include <memory>

class CCoolMenu;
class PImageList;
class PTool;

// The notification message the control sends to its owner.
constexpr UINT kMsgOutBar = WM_USER + 1;
enum OutBarNotice : int {
    kNoticeButtonClicked = 1,  // posted, lParam the button
    kNoticeFolderRenamed = 2,  // sent, lParam a BarNotice*: non-zero applies the name
    kNoticeButtonRenamed = 3,  // the same for a button
    kNoticeButtonMoved = 4,    // sent, lParam a BarNotice*: non-zero moves the button
    kNoticeAdd = 5,            // lParam 0 a folder was added, 1 "Add commands" was chosen
    kNoticeReset = 6,          // "Reset folders" was chosen, lParam the control
    kNoticeFolderOpened = 7,   // lParam the folder; the answer is SelectFolder's
};

// What a notification of a rename or a move carries; valid during the call.
struct BarNotice {
    int index = -1;
    CString newName;
    int folder = -1;
    int button = -1;
    int spare1 = -1;
    int spare2 = 0;
};

class COutBarCtrl : public CWnd, public OutBarContent {
public:
    // What may be done (barStyle bits).
    enum : DWORD {
        kRenameFolders = 0x001,
        kRenameButtons = 0x002,
        kRemoveFolders = 0x004,
        kRemoveButtons = 0x008,
        kAddFolders = 0x010,
        kAddButtons = 0x020,
        kCopyButtons = 0x040,
        kResetFolders = 0x080,
        kDragButtons = 0x100,
        kAnimateSlide = 0x200,
        kFrameActive = 0x400,
        kAllStyles = 0x7FF
    };
    // What a point is on (LocateHit, menuTargetKind).
    enum HitKind : int { kHitNothing = -1, kHitFolder = 0, kHitButton = 1, kHitUp = 2, kHitDown = 3 };
    // The context menu's commands and the new folder's name.
    enum : UINT {
        kCmdSmallIcons = 32750,
        kCmdLargeIcons = 32751,
        kCmdShowNames = 32752,
        kCmdShowToolTips = 32753,
        kCmdAdd = 32754,
        kCmdRename = 32755,
        kCmdRemove = 32756,
        kCmdResetFolders = 32757,
        kCmdCopyFirst = 32758,
        kCmdCopyLast = 33013,
        kCmdPresetFirst = 47872,
        kCmdPresetLast = 48127
    };
    static constexpr int kStrNewFolder = 32762;
    // Timers: hover check, arrow repeat, jiggle.
    static constexpr UINT_PTR kHoverTimer = 9001, kScrollTimer = 9002, kJiggleTimer = 9003;

    COutBarCtrl();
    ~COutBarCtrl() override;

    // ---- creation and options ----
    // The window (a child, WS_EX_STATICEDGE); barStyle -1 keeps the bits.
    BOOL Create(DWORD windowStyle, const RECT& rect, CWnd* parent, UINT id, DWORD style = 0xFFFFFFFF);
    // The same on a window of another kit.
    BOOL CreateOn(DWORD windowStyle, const RECT& rect, HWND parent, UINT id, DWORD style = 0xFFFFFFFF);
    void SetSmallIcons(int on);
    void SetNamesShown(int on);
    void SetToolTipsShown(int on);
    int isSmallIcons() const { return (displayFlags & kSmallIcons) ? 1 : 0; }
    int areNamesShown() const { return (displayFlags & kNamesShown) ? 1 : 0; }
    int areToolTipsShown() const { return (displayFlags & kToolTips) ? 1 : 0; }
    int isToolTipEnabled() const { return toolTipsEnabled_; }
    // large 1 the large-icon list, 0 the small; the previous list (null for
    // another value).
    PImageList* SetImageList(PImageList* list, int large);
    void SetSlideDelay(int ms) { slideDelay = ms; }
    void SetJiggleInterval(int ms);
    void SetActiveButton(int index);
    int GetActiveButton() const { return activeButton; }
    void ReloadColours();
    DWORD GetBarStyle() const { return barStyle; }
    void SetBarStyle(DWORD style) { barStyle = style; }

    // ---- content ----
    int AppendFolder(const CString& name, int data);
    int InsertFolderAt(int index, const CString& name, int data);
    void DeleteFolder(int index);
    void DeleteAllFolders();
    int InsertButton(int folder, int index, const CString& name, int image, int data);
    // With keep the button goes into the removed store, remembering where it
    // was.
    void DeleteButton(int folder, int index, int keep);
    void RestoreRemovedButtons();
    void ClearRemovedStore();
    int FolderIndexByName(const CString& name) const;
    int ButtonIndexByData(int folder, int data) const;
    CString FolderName(int index) const;
    void SetFolderName(int index, const CString& name);
    int FolderData(int index) const;
    void SetFolderData(int index, int data);
    CString ButtonName(int index) const;
    void SetButtonName(int index, const CString& name);
    int ButtonImage(int folder, int index) const;
    void SetButtonImage(int folder, int index, int image);
    int ButtonData(int folder, int index) const;
    int FolderCount() const { return folderCount(); }
    int ButtonCount(int folder) const;
    // Opens the folder (sliding when allowed) and answers the owner's
    // answer to notification 7.
    LRESULT SelectFolder(int index);

    // ---- geometry (client coordinates) ----
    BOOL FolderHeaderRect(int index, RECT& r) const;
    RECT FolderAreaRect() const;
    // kind 1 the picture, 2 the name, 3 the whole button.
    SIZE ButtonExtent(int folder, int index, int kind) const;
    RECT ButtonRect(int folder, int index) const;
    RECT ButtonIconRect(int folder, int index) const;
    RECT ButtonLabelRect(int folder, int index) const;
    void VisibleRange(int folder, int& first, int& last) const;
    int LocateHit(POINT p, int& index) const;

    // ---- mouse and menu ----
    void TrackFolderHover(int index);
    void TrackButtonHover(int index, int pushed);
    void DrawDropMark(int index);
    void RenameFolder(int index);
    void RenameButton(int index);
    // A command of the context menu, as if chosen from it.
    void OnMenuCommand(UINT id);
    // Builds and tracks the context menu for a right click at the point.
    void OnRButtonDown(POINT p);
    void OnLButtonDown(POINT p);
    void OnMouseMove(POINT p);
    void OnTimer(UINT_PTR id);
    // The store and the stored part go to or come from the archive.
    void Serialize(CArchive& ar) override;

    int getFirstVisible() const { return firstVisible; }
    void setFirstVisible(int i) { firstVisible = i; }
    int getDropMark() const { return dropMark; }
    int getDropMarkKind() const { return dropMarkKind; }
    RECT getDropMarkRect() const { return dropMarkRect_; }
    int isUpShown() const { return upShown; }
    int isDownShown() const { return downShown; }
    int getMenuTargetKind() const { return menuTargetKind; }
    int getMenuTargetIndex() const { return menuTargetIndex; }
    int getPresetCommand() const { return presetCommand; }
    PTool* getPresetTool() const { return presetTool; }
    int getHeaderHeight() const { return headerHeight; }
    int getHotFolder() const { return hotFolder; }
    int getHotButton() const { return hotButton; }

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    void onDisplayFlagsLoaded() override;

    struct Colours {
        COLORREF background, background2, text, labelText, face, light, highlight, shadow, darkShadow;
    };

    // The owner (the parent when none) hears a notification.
    LRESULT notify(int code, LPARAM lp, bool post = false);
    void paint(HDC dc);
    void drawFolderHeader(HDC dc, int index, RECT r, bool pushed) const;
    void drawButtons(HDC dc, int folder, const RECT& area, int first) const;
    void drawButton(HDC dc, int folder, int index, const RECT& r) const;
    void slide(int from, int to);
    PImageList* viewList() const;
    int viewGap() const { return isSmallIcons() ? smallGap : largeGap; }
    // The y of the button's top in the folder area before scrolling, and the
    // scroll amount of the open folder's first visible button.
    void buttonTop(int folder, int index, int& y, int& scroll) const;
    void pressHeader(int index);
    void pressButton(int index);
    void pressArrow(int kind);
    bool canScrollDown() const;
    void invalidateArea(bool erase);
    // The "Presets" submenu of presetTool for the active design window,
    // or null when the tool offers none there; the caller owns it.
    HMENU buildPresetsMenu();
    // A chosen preset goes to presetTool, whose command then runs.
    void assignPreset(UINT id);
    void applyNameSetting();

    Colours colours{};
    int headerHeight = 22;
    int labelGapX = 0, labelGapY = 0;
    int smallGap = 10, largeGap = 8;
    int marginX = 5, marginY = 5;
    int upShown = 0, downShown = 0;
    int upPressed = 0, downPressed = 0;
    RECT upRect{}, downRect{};
    int scrolling = 0;
    int slideDelay = 10;
    int activeButton = -1;
    int jiggleInterval = 0, jiggleCounter = 0;
    DWORD barStyle = kAllStyles;
    int hotFolder = -1;
    int firstVisible = 0;
    int hotButton = -1, hotButtonPressed = 0;
    int dropMark = -1, dropMarkKind = -1;
    RECT dropMarkRect_{};
    PImageList* largeImageList = nullptr;
    PImageList* smallImageList = nullptr;
    CCoolMenu* openMenu = nullptr;  // the context menu while it is up (not owned)
    int menuTargetKind = kHitNothing;
    int menuTargetIndex = -1;
    int presetCommand = -1;
    PTool* presetTool = nullptr;  // the tool of presetCommand (not owned)
    int toolTipsEnabled_ = 0;
    int lastHoverIndex_ = -1, lastHoverPushed_ = 0;
};
