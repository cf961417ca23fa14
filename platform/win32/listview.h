// The list view control ("SysListView32") as far as the suite uses it: items
// of text, picture and data in small-icon view, several selectable, the
// small-icon image list (win32/imagelist.h) it is given and draws each item's
// picture from, and the key-down notification to its parent. In report view
// it shows columns under a header row; with LVS_OWNERDATA it holds only a row
// count (and the rows' states) and asks its parent for each cell's text and
// picture as it paints (LVN_GETDISPINFO). It tells its parent of state
// changes (LVN_ITEMCHANGED) and of clicks (NM_CLICK, NM_RCLICK); with
// LVS_EX_TRACKSELECT the row under the pointer becomes the selected one. The
// state lives in the window, so every kit on it reads one list.
#pragma once
#include "win32/controls.h"

#define WC_LISTVIEW "SysListView32"

inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
// A cell's text may be edited in place; the parent hears LVN_ENDLABELEDIT.
inline constexpr DWORD LVS_EDITLABELS = 0x0200;

enum : UINT {
    LVM_FIRST = 0x1000,
    LVM_GETIMAGELIST = 0x1002,
    LVM_SETIMAGELIST = 0x1003,
    LVM_GETITEMCOUNT = 0x1004,
    LVM_GETITEMA = 0x1005,
    LVM_SETITEMA = 0x1006,
    LVM_INSERTITEMA = 0x1007,
    LVM_DELETEITEM = 0x1008,
    LVM_DELETEALLITEMS = 0x1009,
    LVM_GETNEXTITEM = 0x100C,
    LVM_GETITEMRECT = 0x100E,
    LVM_GETSTRINGWIDTHA = 0x1011,
    LVM_HITTEST = 0x1012,
    LVM_ENSUREVISIBLE = 0x1013,
    LVM_REDRAWITEMS = 0x1015,
    LVM_GETCOLUMNA = 0x1019,
    LVM_INSERTCOLUMNA = 0x101B,
    LVM_DELETECOLUMN = 0x101C,
    LVM_GETCOLUMNWIDTH = 0x101D,
    LVM_SETCOLUMNWIDTH = 0x101E,
    LVM_GETTOPINDEX = 0x1027,
    LVM_GETCOUNTPERPAGE = 0x1028,
    LVM_SETITEMSTATE = 0x102B,
    LVM_GETITEMSTATE = 0x102C,
    LVM_GETITEMTEXTA = 0x102D,
    LVM_SETITEMTEXTA = 0x102E,
    LVM_SETITEMCOUNT = 0x102F,
    LVM_GETSELECTEDCOUNT = 0x1032,
    LVM_SETEXTENDEDLISTVIEWSTYLE = 0x1036,
    LVM_GETEXTENDEDLISTVIEWSTYLE = 0x1037,
    LVM_SUBITEMHITTEST = 0x1039
};
// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
inline constexpr DWORD LVS_EX_TRACKSELECT = 0x0008;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
// LVM_SETITEMCOUNT flags: keep the painted rows (repaint only what moved).
inline constexpr LPARAM LVSICF_NOINVALIDATEALL = 0x1;
inline constexpr LPARAM LVSICF_NOSCROLL = 0x2;
enum : UINT { LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8 };
enum : UINT { LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2 };
enum : UINT { LVNI_ALL = 0x0, LVNI_SELECTED = 0x2 };
enum : int { LVSIL_NORMAL = 0, LVSIL_SMALL = 1 };
// Hit-test answers (LVHITTESTINFO::flags).
enum : UINT { LVHT_NOWHERE = 0x1, LVHT_ONITEMICON = 0x2, LVHT_ONITEMLABEL = 0x4, LVHT_ONITEM = 0x6 };
// LVM_GETITEMRECT parts (the rectangle's left on the way in).
enum : int { LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2 };
// Columns (LVCOLUMN).
enum : UINT { LVCF_FMT = 0x1, LVCF_WIDTH = 0x2, LVCF_TEXT = 0x4, LVCF_SUBITEM = 0x8 };
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
// The notifications (WM_NOTIFY): key down (NMLVKEYDOWN), a row's state
// changed (NMLISTVIEW), a cell's text or picture wanted (NMLVDISPINFO), a
// search or cache hint of an owner-data list, and the clicks
// (NMITEMACTIVATE).
constexpr int LVN_ITEMCHANGED = -101;
// An edit of a cell ended (NMLVDISPINFO: item.pszText null when escaped).
constexpr int LVN_ENDLABELEDIT = -106;
constexpr int LVN_ODCACHEHINT = -113;
constexpr int LVN_GETDISPINFOA = -150;
constexpr int LVN_ODFINDITEMA = -152;
constexpr int LVN_KEYDOWN = -155;
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

struct LVHITTESTINFO {
    POINT pt{0, 0};
    UINT flags = 0;
    int iItem = -1;
    int iSubItem = 0;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

// A cell wanted from an owner-data list's parent: it fills item.pszText (at
// most cchTextMax bytes, ended) and, for column 0, item.iImage.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
