// The system's controls as models whose state lives in their window, so that
// every kit wrapping one control reads the same state: buttons (push, check,
// three-state, radio, group box), edits, combo boxes with their drop-down
// list ("ComboLBox"), statics (text or bitmap), progress bars and tool tips.
// Owner-drawn combo boxes ask their parent with WM_MEASUREITEM and
// WM_DRAWITEM. Notifications go to the parent as WM_COMMAND (code, id) with
// the control's handle.
#pragma once
#include "win32/windows.h"

#define WC_BUTTON "BUTTON"
#define WC_EDIT "EDIT"
#define WC_COMBOBOX "COMBOBOX"
#define WC_COMBOLBOX "ComboLBox"
#define WC_STATIC "STATIC"
#define PROGRESS_CLASS "msctls_progress32"
#define TOOLTIPS_CLASS "tooltips_class32"

enum : UINT {
    WM_CTLCOLOREDIT = 0x0133,
    WM_CTLCOLORSTATIC = 0x0138,
    WM_DRAWITEM = 0x002B,
    WM_MEASUREITEM = 0x002C,
    WM_SETFONT = 0x0030,
    WM_GETFONT = 0x0031,
    WM_GETDLGCODE = 0x0087,
    WM_SETTINGCHANGE = 0x001A,
    WM_NEXTDLGCTL = 0x0028
};

// ---- buttons ----
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_3STATE = 0x5;
inline constexpr DWORD BS_AUTO3STATE = 0x6;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_OWNERDRAW = 0xB;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD BS_BITMAP = 0x80;
inline constexpr DWORD BS_NOTIFY = 0x4000;
enum : UINT {
    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    BM_GETSTATE = 0x00F2,
    BM_SETSTATE = 0x00F3,
    BM_SETSTYLE = 0x00F4,
    BM_CLICK = 0x00F5,
    BM_GETIMAGE = 0x00F6,
    BM_SETIMAGE = 0x00F7
};
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2, BST_PUSHED = 4, BST_FOCUS = 8 };
enum : int { BN_CLICKED = 0, BN_SETFOCUS = 6, BN_KILLFOCUS = 7 };
enum : int {
    DLGC_WANTARROWS = 0x1,
    DLGC_WANTTAB = 0x2,
    DLGC_WANTALLKEYS = 0x4,
    DLGC_HASSETSEL = 0x8,
    DLGC_DEFPUSHBUTTON = 0x10,
    DLGC_UNDEFPUSHBUTTON = 0x20,
    DLGC_RADIOBUTTON = 0x40,
    DLGC_WANTCHARS = 0x80,
    DLGC_STATIC = 0x100,
    DLGC_BUTTON = 0x2000
};

// ---- edits ----
inline constexpr DWORD ES_LEFT = 0x0;
inline constexpr DWORD ES_CENTER = 0x1;
inline constexpr DWORD ES_RIGHT = 0x2;
inline constexpr DWORD ES_MULTILINE = 0x4;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_READONLY = 0x800;
inline constexpr DWORD ES_NUMBER = 0x2000;
enum : UINT {
    EM_GETSEL = 0x00B0,
    EM_SETSEL = 0x00B1,
    // Whether the user changed the text since it was last set.
    EM_GETMODIFY = 0x00B8,
    EM_SETMODIFY = 0x00B9,
    EM_GETLINECOUNT = 0x00BA,
    EM_LINEINDEX = 0x00BB,
    EM_LINELENGTH = 0x00C1,
    EM_REPLACESEL = 0x00C2,
    EM_GETLINE = 0x00C4,
    EM_LIMITTEXT = 0x00C5,
    EM_SETREADONLY = 0x00CF,
    EM_GETLIMITTEXT = 0x00D5
};
#define EM_SETLIMITTEXT EM_LIMITTEXT
enum : int { EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400, EN_MAXTEXT = 0x0501 };

// ---- combo boxes ----
inline constexpr DWORD CBS_SIMPLE = 0x1;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x10;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x20;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x40;
inline constexpr DWORD CBS_SORT = 0x100;
inline constexpr DWORD CBS_HASSTRINGS = 0x200;
// The list's scroll bar stays shown, greyed when not needed.
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x800;
// The field's text and the entries are kept in upper case, however given.
inline constexpr DWORD CBS_UPPERCASE = 0x2000;
enum : UINT {
    CB_GETEDITSEL = 0x0140,
    CB_LIMITTEXT = 0x0141,
    CB_SETEDITSEL = 0x0142,
    CB_ADDSTRING = 0x0143,
    CB_DELETESTRING = 0x0144,
    CB_GETCOUNT = 0x0146,
    CB_GETCURSEL = 0x0147,
    CB_GETLBTEXT = 0x0148,
    CB_GETLBTEXTLEN = 0x0149,
    CB_INSERTSTRING = 0x014A,
    CB_RESETCONTENT = 0x014B,
    CB_FINDSTRING = 0x014C,
    CB_SELECTSTRING = 0x014D,
    CB_SETCURSEL = 0x014E,
    CB_SHOWDROPDOWN = 0x014F,
    CB_GETITEMDATA = 0x0150,
    CB_SETITEMDATA = 0x0151,
    CB_GETDROPPEDCONTROLRECT = 0x0152,
    CB_SETITEMHEIGHT = 0x0153,
    CB_GETITEMHEIGHT = 0x0154,
    CB_FINDSTRINGEXACT = 0x0158,
    CB_GETDROPPEDSTATE = 0x0157,
    CB_GETTOPINDEX = 0x015B,
    CB_SETTOPINDEX = 0x015C,
    // How far the list scrolls sideways (its entries are cut at its width here).
    CB_SETHORIZONTALEXTENT = 0x015E
};
enum : int { CB_OKAY = 0, CB_ERR = -1, CB_ERRSPACE = -2 };
enum : int {
    CBN_ERRSPACE = -1,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_SETFOCUS = 3,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    CBN_EDITUPDATE = 6,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
    CBN_SELENDOK = 9,
    CBN_SELENDCANCEL = 10
};

// ---- statics ----
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_BLACKFRAME = 0x7;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_BITMAP = 0xE;
inline constexpr DWORD SS_TYPEMASK = 0x1F;
inline constexpr DWORD SS_NOTIFY = 0x100;
inline constexpr DWORD SS_CENTERIMAGE = 0x200;
enum : UINT { STM_SETIMAGE = 0x0172, STM_GETIMAGE = 0x0173 };
enum : UINT { IMAGE_BITMAP = 0, IMAGE_ICON = 1 };

// ---- progress bars ----
enum : UINT {
    PBM_SETRANGE = WM_USER + 1,
    PBM_SETPOS = WM_USER + 2,
    PBM_DELTAPOS = WM_USER + 3,
    PBM_SETSTEP = WM_USER + 4,
    PBM_STEPIT = WM_USER + 5,
    PBM_SETRANGE32 = WM_USER + 6,
    PBM_GETRANGE = WM_USER + 7,
    PBM_GETPOS = WM_USER + 8
};

// ---- tool tips ----
enum : UINT {
    TTM_ACTIVATE = WM_USER + 1,
    TTM_ADDTOOL = WM_USER + 4,
    TTM_DELTOOL = WM_USER + 5,
    TTM_GETTEXT = WM_USER + 11,
    TTM_UPDATETIPTEXT = WM_USER + 12,
    TTM_GETTOOLCOUNT = WM_USER + 13,
    TTM_TRACKACTIVATE = WM_USER + 17,  // wParam TRUE shows the tracking tool lParam names, FALSE hides it
    TTM_TRACKPOSITION = WM_USER + 18   // lParam MAKELPARAM(x, y) on the screen
};
enum : UINT { TTF_IDISHWND = 0x1, TTF_SUBCLASS = 0x10, TTF_TRACK = 0x20 };
inline constexpr DWORD TTS_ALWAYSTIP = 0x1;
inline constexpr DWORD TTS_NOPREFIX = 0x2;
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};

// A tool whose window lets the tip watch its input (TTF_SUBCLASS) shows its
// tip once the pointer has rested on it for the desktop's hover delay (the
// double-click time): a pop-up without a frame just below the pointer,
// titled with the text. The tip hides when the pointer leaves the tool, at
// a click or a key, and by itself after ten delays. A tool without an area
// (an empty rectangle) is its whole window. A tracking tool (TTF_TRACK)
// shows in the tip control's own window instead, where and while its owner
// says (TTM_TRACKPOSITION, TTM_TRACKACTIVATE); the window takes the size of
// the text each time the text changes.
namespace platform::tooltips {
// Whether tips show at all: the person's "Show tool tips" choice (on at
// start); turned off, a tip showing hides.
void setShown(bool on);
bool shown();
}  // namespace platform::tooltips

// ---- notifications (WM_NOTIFY) ----
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// ---- up-down controls (spins) ----
#define UPDOWN_CLASS "msctls_updown32"
inline constexpr DWORD UDS_WRAP = 0x1;
inline constexpr DWORD UDS_SETBUDDYINT = 0x2;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x4;
inline constexpr DWORD UDS_ALIGNLEFT = 0x8;
inline constexpr DWORD UDS_AUTOBUDDY = 0x10;
inline constexpr DWORD UDS_ARROWKEYS = 0x20;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x80;
enum : UINT {
    UDM_SETRANGE = WM_USER + 101,  // lParam MAKELPARAM(upper, lower)
    UDM_GETRANGE = WM_USER + 102,
    UDM_SETPOS = WM_USER + 103,
    UDM_GETPOS = WM_USER + 104,  // the buddy's number; HIWORD non-zero when it holds none
    UDM_SETBUDDY = WM_USER + 105,
    UDM_GETBUDDY = WM_USER + 106,
    UDM_SETRANGE32 = WM_USER + 111,
    UDM_GETRANGE32 = WM_USER + 112,
    UDM_SETPOS32 = WM_USER + 113,
    UDM_GETPOS32 = WM_USER + 114
};
// A click on an arrow: the parent hears UDN_DELTAPOS (non-zero answer: the
// step is refused), then the position moves within the range.
enum : int { UDN_DELTAPOS = -722 };
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

// ---- list boxes ----
#define WC_LISTBOX "LISTBOX"
inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_SORT = 0x2;
enum : UINT {
    LB_ADDSTRING = 0x0180,
    LB_INSERTSTRING = 0x0181,
    LB_DELETESTRING = 0x0182,
    LB_RESETCONTENT = 0x0184,
    LB_SETCURSEL = 0x0186,
    LB_GETCURSEL = 0x0188,
    LB_GETTEXT = 0x0189,
    LB_GETTEXTLEN = 0x018A,
    LB_GETCOUNT = 0x018B,
    LB_SELECTSTRING = 0x018C,
    LB_GETTOPINDEX = 0x018E,
    LB_FINDSTRING = 0x018F,
    LB_GETITEMDATA = 0x0199,
    LB_SETITEMDATA = 0x019A,
    LB_SETTOPINDEX = 0x0197,
    LB_FINDSTRINGEXACT = 0x01A2
};
enum : int { LB_OKAY = 0, LB_ERR = -1 };
// A list taller than its window scrolls by rows: its first shown row is the
// top index, which its vertical bar (WS_VSCROLL), the wheel and a selection
// set from outside move.
// Notifications (with LBS_NOTIFY): a click that changes the selection.
enum : int { LBN_SELCHANGE = 1, LBN_DBLCLK = 2 };

// ---- IP address controls ----
#define WC_IPADDRESS "SysIPAddress32"
enum : UINT {
    IPM_CLEARADDRESS = WM_USER + 100,
    IPM_SETADDRESS = WM_USER + 101,  // lParam MAKEIPADDRESS(b1, b2, b3, b4)
    IPM_GETADDRESS = WM_USER + 102,  // lParam DWORD*; answers the number of fields not blank
    IPM_ISBLANK = WM_USER + 105
};
inline constexpr LPARAM MAKEIPADDRESS(int b1, int b2, int b3, int b4) {
    return static_cast<LPARAM>((static_cast<DWORD>(b1 & 0xFF) << 24) | (static_cast<DWORD>(b2 & 0xFF) << 16) |
                               (static_cast<DWORD>(b3 & 0xFF) << 8) | static_cast<DWORD>(b4 & 0xFF));
}
inline constexpr int FIRST_IPADDRESS(DWORD a) { return static_cast<int>((a >> 24) & 0xFF); }
inline constexpr int SECOND_IPADDRESS(DWORD a) { return static_cast<int>((a >> 16) & 0xFF); }
inline constexpr int THIRD_IPADDRESS(DWORD a) { return static_cast<int>((a >> 8) & 0xFF); }
inline constexpr int FOURTH_IPADDRESS(DWORD a) { return static_cast<int>(a & 0xFF); }

// ---- track bars (sliders) ----
// A slider between its range's ends. Its position moves by TBM_SETPOS
// (silently) or by the user: a click puts the thumb under the pointer, the
// arrow keys step it by one; the parent then hears WM_HSCROLL (or
// WM_VSCROLL for TBS_VERT) with the code and the slider's window.
#define TRACKBAR_CLASS "msctls_trackbar32"
inline constexpr DWORD TBS_AUTOTICKS = 0x1;
inline constexpr DWORD TBS_VERT = 0x2;
enum : UINT {
    TBM_GETPOS = WM_USER,
    TBM_GETRANGEMIN = WM_USER + 1,
    TBM_GETRANGEMAX = WM_USER + 2,
    TBM_SETPOS = WM_USER + 5,       // wp redraw, lp position (kept within the range)
    TBM_SETRANGE = WM_USER + 6,     // wp redraw, lp MAKELPARAM(min, max)
    TBM_SETRANGEMIN = WM_USER + 7,  // wp redraw, lp min
    TBM_SETRANGEMAX = WM_USER + 8,  // wp redraw, lp max
    TBM_GETNUMTICS = WM_USER + 16,  // the ticks drawn from the minimum on
    TBM_SETTICFREQ = WM_USER + 20,  // wp: a tick every wp positions from the minimum
    TBM_GETTICFREQ = WM_USER + 21   // not a system message: the frequency set, for looking at
};
enum : int { TB_LINEUP = 0, TB_LINEDOWN = 1, TB_THUMBPOSITION = 4, TB_ENDTRACK = 8 };

// ---- owner draw ----
enum : UINT { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5 };
enum : UINT { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : UINT { ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_FOCUS = 0x10, ODS_COMBOBOXEDIT = 0x1000 };
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;  // (UINT)-1 for an empty selection field
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;  // (UINT)-1 for the selection field of a combo box
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};

// The window at a point of the screen: the topmost visible top-level window
// containing it (newest first), then its deepest visible child there.
HWND WindowFromPoint(POINT p);
