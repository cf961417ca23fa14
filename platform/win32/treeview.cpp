// The tree view's items live in its window; an item handle points at its
// node, which stays where it is until the item is deleted.
#include "win32/treeview.h"
#include "win32/controlstyles.h"
#include "win32/internal.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Keeps a tree of items per window and answers the tree view messages from it. Each node is owned
// by its parent's list, or by the top list, and its address serves as the item handle, so handles
// arriving in messages are checked against the tree before use. Rows are not stored: they are
// worked out from the expanded flags whenever painting, hit testing, keys or scrolling need them.
// After a change to the rows, placeTop must run to bring the top row and scroll bar back into
// range, followed by a repaint.
struct TreeItemNode {
    TreeItemNode* parent = nullptr;  // null for a top-level item
    std::vector<std::unique_ptr<TreeItemNode>> children;
    std::string text;
    int image = 0, selectedImage = 0;
    LPARAM param = 0;
    bool expanded = false;
};

namespace win32impl {
namespace {

// The step in pixels from one level to the next, and also the width of the column that holds an
// item's button.
constexpr int kIndent = 19;

// One window's state, held in the window's control slot. The top list owns the top-level nodes
// and, through them, all the others.
struct TreeData : ControlData {
    std::vector<std::unique_ptr<TreeItemNode>> top;
    // A plain pointer into the nodes: it must be cleared or moved before the node it names is
    // freed.
    TreeItemNode* selected = nullptr;
    HIMAGELIST images = nullptr;  // not owned
    int topRow = 0;               // the first shown row at the top of the window
    bool barAllowed = false;      // made with WS_VSCROLL: the bar shows while rows are hidden
};

// Creates the state when a window's first message arrives. That is when WS_VSCROLL still tells
// what the creator asked for; later placeTop switches the same bit on and off. The result is null
// when the window is gone or its control data is of another kind.
TreeData* treeOf(HWND h) {
    auto w = find(h);
    if (!w) return nullptr;
    if (!w->control) {
        auto d = std::make_unique<TreeData>();
        d->barAllowed = (w->style & WS_VSCROLL) != 0;
        w->control = std::move(d);
    }
    return dynamic_cast<TreeData*>(w->control.get());
}

DWORD treeviewStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)); }

// These constants share the handle type but are not nodes, so they must not be followed as
// pointers.
bool special(HTREEITEM i) { return i == TVI_ROOT || i == TVI_FIRST || i == TVI_LAST; }

// The list that owns the node, and so the one to erase it from.
std::vector<std::unique_ptr<TreeItemNode>>& siblingsOf(TreeData& d, TreeItemNode* node) {
    return node->parent ? node->parent->children : d.top;
}

// Whether the handle names an item of this tree (a handle from elsewhere or
// one deleted is refused rather than followed).
bool owns(const TreeData& d, const TreeItemNode* item) {
    if (!item || special(const_cast<HTREEITEM>(item))) return false;
    // Searches the whole tree with a work list and compares addresses only, so a handle to a
    // deleted item is never read through. The cost grows with the number of items.
    std::vector<const std::vector<std::unique_ptr<TreeItemNode>>*> work{&d.top};
    while (!work.empty()) {
        auto* list = work.back();
        work.pop_back();
        for (auto& n : *list) {
            if (n.get() == item) return true;
            work.push_back(&n->children);
        }
    }
    return false;
}

// Counts the ancestors: 0 for a top-level item, 1 for its child.
int levelOf(const TreeItemNode* n) {
    int level = 0;
    for (const TreeItemNode* p = n->parent; p; p = p->parent) ++level;
    return level;
}

// The items shown as rows, top to bottom: the top level and the children of
// every expanded item.
void shownRows(const std::vector<std::unique_ptr<TreeItemNode>>& list, std::vector<TreeItemNode*>& out) {
    for (auto& n : list) {
        out.push_back(n.get());
        // Below a collapsed item the walk stops, even if items further down are marked expanded.
        // Their flags are kept and count again once it opens.
        if (n->expanded) shownRows(n->children, out);
    }
}

// The index in this list is the row number that topRow and the scroll bar use. The list is built
// anew on each call and its pointers hold only until an item is deleted.
std::vector<TreeItemNode*> rowsOf(const TreeData& d) {
    std::vector<TreeItemNode*> rows;
    shownRows(d.top, rows);
    return rows;
}

int rowHeight(HWND h, const TreeData& d) {
    int cx = 0, cy = 0;
    if (d.images) ImageList_GetIconSize(d.images, &cx, &cy);
    // The taller of text and picture decides, each with a little space. A line of 13 with pictures
    // of 16 gives max(15, 17) = 17.
    return std::max<int>(lineHeight(h) + 2, cy + 1);
}

int rowsShown(HWND h, const TreeData& d) {
    RECT rc;
    GetClientRect(h, &rc);
    // The 4 is the two pixel edge at top and bottom. Only whole rows count, so a client height of
    // 120 with rows of 17 gives 116 / 17 = 6. At least one is reported even for a tiny window, so
    // paging has a step.
    return std::max(1, static_cast<int>(rc.bottom - rc.top - 4) / std::max(1, rowHeight(h, d)));
}

// Where an item's own parts start: its button's column, then its picture,
// then its text.
int leadOf(HWND h, const TreeItemNode* n) {
    // Top-level items get a button column only with TVS_LINESATROOT together with lines or
    // buttons. Without it they start at the left edge.
    const bool rootLines =
        (treeviewStyleOf(h) & TVS_LINESATROOT) && (treeviewStyleOf(h) & (TVS_HASLINES | TVS_HASBUTTONS));
    // The 2 is the window's edge. With the root column a top-level item starts at 2 + 19 = 21 and
    // its child at 2 + 2 * 19 = 40.
    return 2 + (levelOf(n) + (rootLines ? 1 : 0)) * kIndent;
}

// An item without children has nothing to open. A top-level one also needs TVS_LINESATROOT, as
// otherwise there is no column to draw the button in.
bool hasButton(HWND h, const TreeItemNode* n) {
    if (!(treeviewStyleOf(h) & TVS_HASBUTTONS) || n->children.empty()) return false;
    return n->parent || (treeviewStyleOf(h) & TVS_LINESATROOT);
}

// Includes the three pixel gap before the text, and is 0 without an image list, so the text then
// starts at the item's lead.
int imageWidth(const TreeData& d) {
    int cx = 0, cy = 0;
    return d.images && ImageList_GetIconSize(d.images, &cx, &cy) ? cx + 3 : 0;
}

// The place where topRow is brought into range. Callers pass the current topRow after anything
// that alters the number of rows or how many fit, and a new value to scroll.
void placeTop(HWND h, TreeData& d, int top) {
    const int n = static_cast<int>(rowsOf(d).size());
    const int shown = rowsShown(h, d);
    const int was = d.topRow;
    // The last page stays full: with 31 rows and 6 shown the top row can be at most 25. When
    // everything fits, the inner max makes the limit 0.
    d.topRow = std::clamp(top, 0, std::max(0, n - shown));
    if (d.barAllowed) {
        // The bar shows only while some rows do not.
        const bool need = n > shown;
        // The style bit records whether the bar is showing, so ShowScrollBar is called only when
        // that has to change.
        if (((treeviewStyleOf(h) & WS_VSCROLL) != 0) != need) ShowScrollBar(h, SB_VERT, need);
        // The range's upper end is the last row's index, not the count. With the page size set,
        // the thumb's furthest position is (n - 1) - shown + 1 = n - shown, the same limit as the
        // clamp above.
        SCROLLINFO si{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(0, n - 1),
                      static_cast<UINT>(shown),
                      d.topRow,
                      0};
        SetScrollInfo(h, SB_VERT, &si, TRUE);
    }
    // Repaints only for a move of the top row. A caller that changed the items themselves has to
    // invalidate the window as well.
    if (d.topRow != was) InvalidateRect(h, nullptr, TRUE);
}

// A null node gives a null handle and data 0, which is how a notification says that there was or
// is no selection. Text and pictures are not filled in, and the mask says so.
void fillItem(TVITEM& out, const TreeItemNode* n, UINT state) {
    out.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    out.hItem = const_cast<HTREEITEM>(n);
    out.lParam = n ? n->param : 0;
    out.state = state;
}

// Makes the item the selected one and tells the parent; its ancestors
// expand so that it shows.
void treeviewSelect(HWND h, TreeData& d, TreeItemNode* item, UINT action) {
    // Stops here when nothing changes, so the parent hears of each change once.
    if (item == d.selected) return;
    TreeItemNode* old = d.selected;
    d.selected = item;
    // The ancestors open before the rows are collected; otherwise the item might not be among them
    // and its row number would mean nothing.
    for (TreeItemNode* p = item ? item->parent : nullptr; p; p = p->parent) p->expanded = true;
    if (item) {
        auto rows = rowsOf(d);
        int row = static_cast<int>(std::find(rows.begin(), rows.end(), item) - rows.begin());
        // Scrolls only as far as needed. An item above the window becomes the top row, and one
        // below becomes the last whole row: row 10 with six shown gives top row 5.
        if (row < d.topRow) placeTop(h, d, row);
        if (row >= d.topRow + rowsShown(h, d)) placeTop(h, d, row - rowsShown(h, d) + 1);
    }
    // Opening ancestors may have added rows even when no scrolling was needed, so the bar's range
    // is set again.
    placeTop(h, d, d.topRow);
    InvalidateRect(h, nullptr, TRUE);
    HWND parent = GetParent(h);
    if (!parent) return;
    // Sent last, when the selection, rows and scroll position are settled, because the parent may
    // query the tree while handling it. The struct lives on this stack frame, so the parent has to
    // copy what it wants to keep.
    NMTREEVIEW nm{};
    nm.hdr = NMHDR{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(TVN_SELCHANGED)};
    nm.action = action;
    fillItem(nm.itemOld, old, 0);
    fillItem(nm.itemNew, item, TVIS_SELECTED);
    SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&nm));
}

void expand(HWND h, TreeData& d, TreeItemNode* n, WPARAM code) {
    const bool was = n->expanded;
    // The low two bits choose the action and other flags are ignored. A value of 0 there changes
    // nothing and leaves through the check below.
    switch (code & 0x3) {
    case TVE_COLLAPSE: n->expanded = false; break;
    case TVE_EXPAND: n->expanded = true; break;
    case TVE_TOGGLE: n->expanded = !n->expanded; break;
    }
    if (n->expanded == was) return;
    // A selection hidden by the collapse moves up to the collapsed item.
    if (!n->expanded)
        for (TreeItemNode* p = d.selected ? d.selected->parent : nullptr; p; p = p->parent)
            if (p == n) {
                // Selecting opens only the ancestors of n and not n itself, so the collapse just
                // made stands.
                treeviewSelect(h, d, n, TVC_UNKNOWN);
                break;
            }
    placeTop(h, d, d.topRow);
    InvalidateRect(h, nullptr, TRUE);
}

// Returns the new node, or null when the parent is no item of this tree. A null parent or TVI_ROOT
// means the top level. Scrolling and repainting are left to the caller.
TreeItemNode* insert(TreeData& d, const TVINSERTSTRUCT& in) {
    TreeItemNode* parent = in.hParent && in.hParent != TVI_ROOT ? in.hParent : nullptr;
    if (parent && !owns(d, parent)) return nullptr;
    auto& list = parent ? parent->children : d.top;
    auto node = std::make_unique<TreeItemNode>();
    node->parent = parent;
    // The text is copied, so the caller's buffer may go away after the message.
    if (in.item.mask & TVIF_TEXT) node->text = in.item.pszText ? in.item.pszText : "";
    if (in.item.mask & TVIF_IMAGE) node->image = in.item.iImage;
    if (in.item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = in.item.iSelectedImage;
    if (in.item.mask & TVIF_PARAM) node->param = in.item.lParam;
    if ((in.item.mask & TVIF_STATE) && (in.item.stateMask & TVIS_EXPANDED))
        node->expanded = (in.item.state & TVIS_EXPANDED) != 0;
    // The end is the default: it serves TVI_LAST, a null handle, and a handle that is not among
    // these siblings.
    size_t at = list.size();
    if (in.hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (in.hInsertAfter && !special(in.hInsertAfter)) {
        // The new item goes one place behind the match: after the first of two siblings it gets
        // index 1.
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == in.hInsertAfter) at = i + 1;
    }
    // The pointer is taken before the move empties node. The list may later shift its owning
    // pointers about, but the node itself stays at this address, which is what keeps handles
    // valid.
    TreeItemNode* made = node.get();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    return made;
}

// An item counts as containing itself, so deleting the selected item is covered as well as
// deleting one above it.
bool treeviewContains(const TreeItemNode* ancestor, const TreeItemNode* n) {
    for (; n; n = n->parent)
        if (n == ancestor) return true;
    return false;
}

void treeviewRemove(HWND h, TreeData& d, TreeItemNode* n) {
    // Has to come before the erase, as the test climbs the parent links of nodes that are about to
    // be freed.
    if (d.selected && treeviewContains(n, d.selected)) {
        // The selection goes with it, silently, as the item is gone.
        d.selected = nullptr;
    }
    auto& list = siblingsOf(d, n);
    // Erasing the owning pointer frees the node and, through its children lists, everything below
    // it. From here on n may not be used.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == n; }), list.end());
    placeTop(h, d, d.topRow);
    InvalidateRect(h, nullptr, TRUE);
}

// The codes in the first switch concern the whole tree and ignore n. The others start from an
// item, so its handle is checked in between.
TreeItemNode* treeviewNext(const TreeData& d, WPARAM code, TreeItemNode* n) {
    switch (code) {
    case TVGN_ROOT: return d.top.empty() ? nullptr : d.top.front().get();
    case TVGN_CARET: return d.selected;
    case TVGN_FIRSTVISIBLE: {
        auto rows = rowsOf(d);
        // The range check covers an empty tree, where topRow is 0 but there is no row 0.
        return d.topRow < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(d.topRow)] : nullptr;
    }
    }
    if (!owns(d, n)) return nullptr;
    switch (code) {
    case TVGN_PARENT: return n->parent;
    case TVGN_CHILD: return n->children.empty() ? nullptr : n->children.front().get();
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        // Nodes do not store their own position, so the siblings are searched for it. The first
        // has no previous and the last no next; both answer null.
        auto& list = n->parent ? n->parent->children : d.top;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == n) {
                if (code == TVGN_NEXT) return i + 1 < list.size() ? list[i + 1].get() : nullptr;
                return i > 0 ? list[i - 1].get() : nullptr;
            }
        return nullptr;
    }
    // The next row may be a child, a sibling or an item further up the tree. An item hidden by a
    // collapse has no row and gives null.
    case TVGN_NEXTVISIBLE: {
        auto rows = rowsOf(d);
        auto it = std::find(rows.begin(), rows.end(), n);
        return it != rows.end() && it + 1 != rows.end() ? *(it + 1) : nullptr;
    }
    }
    return nullptr;
}

// Counts all items, including those under collapsed ones, unlike rowsOf, which lists the shown
// rows.
size_t countOf(const std::vector<std::unique_ptr<TreeItemNode>>& list) {
    size_t n = list.size();
    for (auto& c : list) n += countOf(c->children);
    return n;
}

// The item under a point of the client area and the part of it there.
TreeItemNode* treeviewHitTest(HWND h, TreeData& d, POINT p, UINT& flags) {
    flags = TVHT_NOWHERE;
    auto rows = rowsOf(d);
    const int rowH = rowHeight(h, d);
    // Checked before the division because that rounds towards zero: a point at y = 1 would
    // otherwise count as the first row.
    if (p.y < 2) return nullptr;
    // With top row 3 and rows of 17, y = 40 gives 3 + 38 / 17 = row 5.
    const int row = d.topRow + (p.y - 2) / std::max(1, rowH);
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    TreeItemNode* n = rows[static_cast<size_t>(row)];
    const int lead = leadOf(h, n);
    // The button takes the column just left of the item's lead: for a lead of 21 that is x from 2
    // to 20. The picture with its gap comes next, and everything further right counts as the
    // label, even beyond the end of the text.
    if (hasButton(h, n) && p.x >= lead - kIndent && p.x < lead)
        flags = TVHT_ONITEMBUTTON;
    else if (p.x >= lead && p.x < lead + imageWidth(d))
        flags = TVHT_ONITEMICON;
    else if (p.x >= lead)
        flags = TVHT_ONITEMLABEL;
    return n;
}

void treeviewPaint(HWND h, TreeData& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    const bool enabled = IsWindowEnabled(h);
    HBRUSH face = CreateSolidBrush(GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    FillRect(dc, &rc, face);
    DeleteObject(face);
    RECT in = rc;
    // BF_ADJUST shrinks the rectangle to what is left inside the edge, and the rows are laid out
    // within that.
    DrawEdge(dc, &in, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HGDIOBJ oldFont = SelectObject(dc, fontOf(h));
    SetBkMode(dc, TRANSPARENT);
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, grey);
    const int rowH = rowHeight(h, d);
    const bool focused = GetFocus() == h;
    auto rows = rowsOf(d);
    for (size_t i = static_cast<size_t>(d.topRow); i < rows.size(); ++i) {
        const int y = in.top + static_cast<int>(i - static_cast<size_t>(d.topRow)) * rowH;
        // Stops at the first row that begins below the window; one that is partly visible is still
        // drawn.
        if (y >= in.bottom) break;
        TreeItemNode* n = rows[i];
        // leadOf counts from the client area's corner and includes the edge, which in.left already
        // covers, so the 2 is taken off again.
        const int lead = in.left + leadOf(h, n) - 2;
        if (hasButton(h, n)) {
            // A nine-pixel box with a minus when open, a plus when closed.
            const int cx = lead - kIndent / 2, cy = y + rowH / 2;
            Rectangle(dc, cx - 4, cy - 4, cx + 5, cy + 5);
            HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
            HGDIOBJ was = SelectObject(dc, black);
            // LineTo leaves out its end point, so going from cx - 2 to cx + 3 draws five pixels
            // centred on cx. The upright stroke of the plus works the same way.
            MoveToEx(dc, cx - 2, cy, nullptr);
            LineTo(dc, cx + 3, cy);
            if (!n->expanded) {
                MoveToEx(dc, cx, cy - 2, nullptr);
                LineTo(dc, cx, cy + 3);
            }
            // The pen has to be out of the device context before it can be deleted. The brushes
            // and the grey pen follow the same rule.
            SelectObject(dc, was);
            DeleteObject(black);
        }
        const bool isSelected = n == d.selected;
        int x = lead;
        if (d.images) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(d.images, &cx, &cy);
            ImageList_Draw(d.images, isSelected ? n->selectedImage : n->image, dc, x, y + (rowH - cy) / 2,
                           ILD_TRANSPARENT);
            x += cx + 3;
        }
        SIZE ext{};
        GetTextExtentPoint32(dc, n->text.c_str(), static_cast<int>(n->text.size()), &ext);
        // The label is the text's width plus two pixels on either side, cut off at the window's
        // inner edge.
        RECT label{x, y, std::min<LONG>(in.right, x + ext.cx + 4), std::min<LONG>(in.bottom, y + rowH)};
        COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        // Without the focus the selection is marked only under TVS_SHOWSELALWAYS, and then in the
        // button colour with ordinary text.
        if (isSelected && (focused || (treeviewStyleOf(h) & TVS_SHOWSELALWAYS))) {
            HBRUSH hb = CreateSolidBrush(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            FillRect(dc, &label, hb);
            DeleteObject(hb);
            if (focused) ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        SetTextColor(dc, ink);
        RECT textRect{label.left + 2, label.top, label.right, label.bottom};
        // DT_NOPREFIX shows an ampersand in an item's text as it is instead of underlining the
        // next letter.
        DrawText(dc, n->text.c_str(), static_cast<int>(n->text.size()), &textRect,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldPen);
    DeleteObject(grey);
    SelectObject(dc, oldFont);
    EndPaint(h, &ps);
}

}  // namespace

// Each message that takes an item handle checks it against the tree before following it. Messages
// that change the tree answer only after the rows, the bar and the repaint have been seen to.
LRESULT treeViewProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    TreeData* d = treeOf(h);
    if (!d) return DefWindowProc(h, m, wp, lp);
    switch (m) {
    case WM_SETFONT:
        if (auto w = find(h)) w->font = reinterpret_cast<HFONT>(wp);
        return 0;
    case WM_GETFONT: {
        auto w = find(h);
        return reinterpret_cast<LRESULT>(w ? w->font : nullptr);
    }
    case TVM_INSERTITEM: {
        TreeItemNode* made = lp ? insert(*d, *reinterpret_cast<TVINSERTSTRUCT*>(lp)) : nullptr;
        if (made) {
            // An item added under a collapsed parent makes no new row, but placeTop works that out
            // itself, so it runs after every insertion.
            placeTop(h, *d, d->topRow);
            InvalidateRect(h, nullptr, TRUE);
        }
        return reinterpret_cast<LRESULT>(made);
    }
    case TVM_DELETEITEM: {
        auto* n = reinterpret_cast<HTREEITEM>(lp);
        // A null handle is treated like TVI_ROOT: the whole tree is emptied. The parent is not
        // told that the selection went.
        if (n == TVI_ROOT || !n) {
            d->top.clear();
            d->selected = nullptr;
            d->topRow = 0;
            placeTop(h, *d, 0);
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        if (!owns(*d, n)) return FALSE;
        treeviewRemove(h, *d, n);
        return TRUE;
    }
    case TVM_EXPAND: {
        auto* n = reinterpret_cast<HTREEITEM>(lp);
        if (!owns(*d, n)) return FALSE;
        expand(h, *d, n, wp);
        return TRUE;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(countOf(d->top));
    case TVM_GETINDENT: return kIndent;
    case TVM_SETIMAGELIST: {
        // The previous list goes back to the caller, as the tree does not own its lists and never
        // frees them. A new picture size can change the row height, so the top row is placed
        // again.
        HIMAGELIST old = d->images;
        d->images = reinterpret_cast<HIMAGELIST>(lp);
        placeTop(h, *d, d->topRow);
        InvalidateRect(h, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(d->images);
    case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(treeviewNext(*d, wp, reinterpret_cast<HTREEITEM>(lp)));
    case TVM_SELECTITEM: {
        if (wp != TVGN_CARET) return FALSE;
        auto* n = reinterpret_cast<HTREEITEM>(lp);
        // A null item is allowed and clears the selection; any other handle must belong to the
        // tree.
        if (n && !owns(*d, n)) return FALSE;
        treeviewSelect(h, *d, n, TVC_UNKNOWN);
        return TRUE;
    }
    case TVM_GETITEM:
    case TVM_SETITEM: {
        auto* item = reinterpret_cast<TVITEM*>(lp);
        if (!item || !owns(*d, item->hItem)) return FALSE;
        TreeItemNode* n = item->hItem;
        if (m == TVM_SETITEM) {
            if (item->mask & TVIF_TEXT) n->text = item->pszText ? item->pszText : "";
            if (item->mask & TVIF_IMAGE) n->image = item->iImage;
            if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
            if (item->mask & TVIF_PARAM) n->param = item->lParam;
            // Goes through expand rather than setting the flag, so that a selection hidden by the
            // collapse moves up and the rows are placed again.
            if ((item->mask & TVIF_STATE) && (item->stateMask & TVIS_EXPANDED))
                expand(h, *d, n, (item->state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            // Leaves room for the terminator: with a buffer of 64 at most 63 characters are
            // copied, and longer text is cut.
            size_t k = std::min(n->text.size(), static_cast<size_t>(item->cchTextMax - 1));
            std::memcpy(item->pszText, n->text.data(), k);
            item->pszText[k] = '\0';
        }
        if (item->mask & TVIF_IMAGE) item->iImage = n->image;
        if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
        if (item->mask & TVIF_PARAM) item->lParam = n->param;
        if (item->mask & TVIF_CHILDREN) item->cChildren = n->children.empty() ? 0 : 1;
        if (item->mask & TVIF_STATE)
            item->state = ((n == d->selected) ? UINT{TVIS_SELECTED} : 0u) | (n->expanded ? UINT{TVIS_EXPANDED} : 0u);
        return TRUE;
    }
    case TVM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lp);
        if (!r) return FALSE;
        TreeItemNode* n = nullptr;
        // The handle arrives in the first bytes of the rectangle and must be read out before the
        // result overwrites them.
        std::memcpy(&n, r, sizeof n);
        auto rows = rowsOf(*d);
        auto it = std::find(rows.begin(), rows.end(), n);
        // Looking the handle up among the rows also checks it: a hidden, deleted or foreign item
        // is not found, and nothing is read through it.
        if (!n || it == rows.end()) return FALSE;
        // Counted from the top row, so an item scrolled out above gets a negative number and a
        // rectangle above the window. With rows of 17, two rows below the top row means 36 to 53.
        const int row = static_cast<int>(it - rows.begin()) - d->topRow;
        const int rowH = rowHeight(h, *d);
        RECT client;
        GetClientRect(h, &client);
        *r = RECT{2, 2 + row * rowH, client.right - 2, 2 + (row + 1) * rowH};
        // A non-zero wParam moves only the left side to where the text starts; the right side
        // stays at the window's edge.
        if (wp) r->left = leadOf(h, n) + imageWidth(*d);
        return TRUE;
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lp);
        if (!info) return 0;
        info->hItem = treeviewHitTest(h, *d, info->pt, info->flags);
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(h);
        UINT flags = 0;
        TreeItemNode* n = treeviewHitTest(h, *d, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, flags);
        if (!n) return 0;
        // The button toggles on any press. A double click toggles an item with children wherever
        // on its row it lands, while the press before it has already selected the item if it was
        // on the picture or text.
        if (flags == TVHT_ONITEMBUTTON || (m == WM_LBUTTONDBLCLK && !n->children.empty()))
            expand(h, *d, n, TVE_TOGGLE);
        else if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))
            treeviewSelect(h, *d, n, TVC_BYMOUSE);
        return 0;
    }
    case WM_KEYDOWN: {
        auto rows = rowsOf(*d);
        if (rows.empty()) return 0;
        auto it = std::find(rows.begin(), rows.end(), d->selected);
        // With nothing selected the row is -1, so Down gives 0, and Up is held at 0 as well:
        // either key selects the first row.
        int row = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
        switch (wp) {
        case VK_UP: row = std::max(0, row - 1); break;
        case VK_DOWN: row = std::min(static_cast<int>(rows.size()) - 1, row + 1); break;
        case VK_HOME: row = 0; break;
        case VK_END: row = static_cast<int>(rows.size()) - 1; break;
        case VK_RIGHT:
            if (d->selected && !d->selected->children.empty()) expand(h, *d, d->selected, TVE_EXPAND);
            return 0;
        // Left first closes an open item, and only on a closed one moves to its parent. A closed
        // top-level item stays as it is.
        case VK_LEFT:
            if (d->selected && d->selected->expanded)
                expand(h, *d, d->selected, TVE_COLLAPSE);
            else if (d->selected && d->selected->parent)
                treeviewSelect(h, *d, d->selected->parent, TVC_BYKEYBOARD);
            return 0;
        default: return 0;
        }
        // At either end the row does not change, and treeviewSelect then returns without telling
        // the parent.
        treeviewSelect(h, *d, rows[static_cast<size_t>(std::max(0, row))], TVC_BYKEYBOARD);
        return 0;
    }
    // Asks a dialog to pass arrow keys and characters to the tree instead of using them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    // The selection's colours depend on the focus, so gaining or losing it needs a repaint.
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_VSCROLL:
        // The count passed includes items under collapsed ones and can exceed the number of rows.
        // placeTop holds the answer to the last full page, and no answer leaves the top row alone.
        if (const auto top = scrolledTopRow(wp, d->topRow, rowsShown(h, *d), static_cast<int>(countOf(d->top))))
            placeTop(h, *d, *top);
        return 0;
    // A notch is 120 and moves three rows. The high word is signed: turning away from the user is
    // positive and lowers the top row, so 240 goes up six rows.
    case WM_MOUSEWHEEL: placeTop(h, *d, d->topRow - static_cast<short>(HIWORD(wp)) / 120 * 3); return 0;
    // A taller window may show more rows than remain below the top row, so it is placed again. The
    // message then goes on to the default handling.
    case WM_SIZE: placeTop(h, *d, d->topRow); break;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); break;
    case WM_PAINT: treeviewPaint(h, *d); return 0;
    // Painting fills the whole client area itself, so claiming the background as erased avoids a
    // flicker.
    case WM_ERASEBKGND: return 1;
    }
    return DefWindowProc(h, m, wp, lp);
}

}  // namespace win32impl
