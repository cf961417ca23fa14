// The list view control ("SysListView32") as far as the suite uses it: items
// of text, picture and data in small-icon view, several selectable, the
// small-icon image list (win32/imagelist.h) it is given and draws each item's
// picture from, and the key-down notification to its parent. The state lives in the window, so every kit on it reads
// one list.
#pragma once
#include "win32/controls.h"

#define WC_LISTVIEW "SysListView32"

inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;

enum : UINT {
    LVM_FIRST = 0x1000,
    LVM_SETIMAGELIST = 0x1003,
    LVM_GETITEMCOUNT = 0x1004,
    LVM_GETITEMA = 0x1005,
    LVM_SETITEMA = 0x1006,
    LVM_INSERTITEMA = 0x1007,
    LVM_DELETEITEM = 0x1008,
    LVM_DELETEALLITEMS = 0x1009,
    LVM_GETNEXTITEM = 0x100C,
    LVM_SETITEMSTATE = 0x102B,
    LVM_GETITEMSTATE = 0x102C,
    LVM_GETITEMTEXTA = 0x102D,
    LVM_GETSELECTEDCOUNT = 0x1032
};
enum : UINT { LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8 };
enum : UINT { LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2 };
enum : UINT { LVNI_ALL = 0x0, LVNI_SELECTED = 0x2 };
enum : int { LVSIL_NORMAL = 0, LVSIL_SMALL = 1 };
// The key-down notification (WM_NOTIFY, lParam an NMLVKEYDOWN).
constexpr int LVN_KEYDOWN = -155;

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
