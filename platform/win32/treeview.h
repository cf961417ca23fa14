// The tree view control ("SysTreeView32") as far as the suite uses it: items
// of text, pictures and data under the root or under each other, each
// expanded or collapsed, one selected. Its parent hears of a new selection
// (TVN_SELCHANGED, by mouse, key or message). It draws its shown rows with
// the pictures of the image list it is given and, with TVS_HASBUTTONS, a
// box before each item that has children (a click on it expands or
// collapses them), and scrolls by rows. The state lives in the
// window, so every kit on it reads one tree.
#pragma once
#include "win32/controls.h"
#include "win32/imagelist.h"

#define WC_TREEVIEW "SysTreeView32"

inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

struct TreeItemNode;
typedef TreeItemNode* HTREEITEM;
// Places of an insertion and the parent "root".
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));

enum : UINT {
    TVM_INSERTITEM = 0x1100,   // lp TVINSERTSTRUCT*: the new item, null on failure
    TVM_DELETEITEM = 0x1101,   // lp the item with its descendants (TVI_ROOT: all)
    TVM_EXPAND = 0x1102,       // wp TVE_ code, lp the item
    TVM_GETITEMRECT = 0x1104,  // wp text only, lp RECT* holding the item on entry: FALSE when not shown
    TVM_GETCOUNT = 0x1105,
    TVM_GETINDENT = 0x1106,
    TVM_SETIMAGELIST = 0x1109,  // wp TVSIL_NORMAL, lp the list (not owned): the previous one
    TVM_GETNEXTITEM = 0x110A,   // wp TVGN_ code, lp the item
    TVM_SELECTITEM = 0x110B,    // wp TVGN_CARET, lp the item (null: none)
    TVM_GETITEM = 0x110C,       // lp TVITEM*
    TVM_SETITEM = 0x110D,       // lp TVITEM*
    TVM_HITTEST = 0x1111,       // lp TVHITTESTINFO*: the item at the point
    TVM_GETIMAGELIST = 0x1108
};
enum : WPARAM { TVSIL_NORMAL = 0 };
enum : WPARAM {
    TVGN_ROOT = 0x0,
    TVGN_NEXT = 0x1,
    TVGN_PREVIOUS = 0x2,
    TVGN_PARENT = 0x3,
    TVGN_CHILD = 0x4,
    TVGN_FIRSTVISIBLE = 0x5,
    TVGN_NEXTVISIBLE = 0x6,
    TVGN_CARET = 0x9
};
enum : WPARAM { TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3 };
enum : UINT {
    TVIF_TEXT = 0x1,
    TVIF_IMAGE = 0x2,
    TVIF_PARAM = 0x4,
    TVIF_STATE = 0x8,
    TVIF_HANDLE = 0x10,
    TVIF_SELECTEDIMAGE = 0x20,
    TVIF_CHILDREN = 0x40
};
enum : UINT { TVIS_SELECTED = 0x2, TVIS_EXPANDED = 0x20 };
// How a selection changed (NMTREEVIEW::action).
enum : UINT { TVC_UNKNOWN = 0x0, TVC_BYMOUSE = 0x1, TVC_BYKEYBOARD = 0x2 };
// What lies under a point (TVHITTESTINFO::flags).
enum : UINT { TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4, TVHT_ONITEMBUTTON = 0x10 };

// The parent's notifications (WM_NOTIFY with an NMTREEVIEW).
enum : int { TVN_SELCHANGED = -402 };

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;       // null or TVI_ROOT: the top level
    HTREEITEM hInsertAfter = nullptr;  // TVI_FIRST, TVI_LAST or a sibling
    TVITEM item;
};

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

struct TVHITTESTINFO {
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
