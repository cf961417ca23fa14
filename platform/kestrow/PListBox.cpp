/*
 * Turns list calls into the system's list box messages and keeps no copy of the texts: counts,
 * texts and selection are read back from the control. Selection code serves lists of one or
 * several rows by trying the multiple-selection message first. The picture list adds a vector of
 * pictures parallel to the entries, so adding, deleting and clearing change both, and drawing
 * looks the picture up by row.
 */
#include "kestrow/PListBox.h"
#include "win32/controlstyles.h"
#include "win32/listbox.h"
#include <algorithm>

PListBox::PListBox(PWindowObject* parent, int id) : PControl(parent, id, WC_LISTBOX) {}

int PListBox::addString(const PString& text) {
    if (!getHWND()) return -1;
    return static_cast<int>(send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int PListBox::deleteString(int index) {
    return getHWND() ? static_cast<int>(send(LB_DELETESTRING, static_cast<WPARAM>(index))) : -1;
}

void PListBox::clearList() { send(LB_RESETCONTENT); }

int PListBox::getCount() const { return getHWND() ? static_cast<int>(send(LB_GETCOUNT)) : 0; }

PString PListBox::getString(int index) const {
    if (!getHWND()) return PString();
    LRESULT n = send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (n < 0) return PString();
    // The length leaves out the terminator that LB_GETTEXT also writes; the extra byte holds it
    // and is cut off below.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(n));
    return PString(buf);
}

// The system's search wraps round to the top, so the answer can lie at or before start; a loop
// over matches must stop when the index no longer rises.
int PListBox::findStringExact(const PString& text, int start) const {
    if (!getHWND()) return -1;
    return static_cast<int>(
        send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text.c_str())));
}

void PListBox::getSelIndexes(PList<long>& indexes) const {
    indexes.clear();
    const int n = getCount();
    LRESULT count = send(LB_GETSELCOUNT);
    // A single-selection list refuses LB_GETSELCOUNT, so its one row is asked for instead.
    if (count == LB_ERR) {
        LRESULT sel = send(LB_GETCURSEL);
        if (sel >= 0) indexes.add(static_cast<long>(sel));
        return;
    }
    std::vector<int> rows(static_cast<size_t>(std::max(n, 1)));
    LRESULT got = send(LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(rows.data()));
    for (LRESULT i = 0; i < got; ++i) indexes.add(rows[static_cast<size_t>(i)]);
}

int PListBox::getSelIndex() const {
    PList<long> rows;
    getSelIndexes(rows);
    return rows.isEmpty() ? -1 : static_cast<int>(rows[0]);
}

void PListBox::setSelIndex(int index) {
    PList<long> rows;
    if (index >= 0) rows.add(index);
    setSelIndexes(rows);
}

void PListBox::setSelIndexes(const PList<long>& indexes) {
    if (!getHWND()) return;
    // Unselecting every row (-1) also tells the kind of list, as a single-selection one refuses
    // LB_SETSEL. That one takes just the first index: rows 4 and 7 select row 4.
    if (send(LB_SETSEL, FALSE, -1) == LB_ERR) {
        send(LB_SETCURSEL, indexes.isEmpty() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(indexes[0]));
        return;
    }
    for (long i : indexes) send(LB_SETSEL, TRUE, static_cast<LPARAM>(i));
}

void PListBox::setSelStrings(const PList<PString>& texts) {
    PList<long> rows;
    const int n = getCount();
    for (int i = 0; i < n; ++i)
        if (texts.contains(getString(i))) rows.add(i);
    setSelIndexes(rows);
}

int PImgListBox::AddString(const PString& text, const GBitmap& picture) {
    // The call names the base class because the virtual addString leads back here.
    int at = PListBox::addString(text);
    if (at < 0) return at;
    // The control chose the position, so in a sorted list an entry placed at 1 moves the pictures
    // from 1 on down with their entries.
    images_.insert(images_.begin() + std::min<size_t>(static_cast<size_t>(at), images_.size()), picture);
    return at;
}

void PImgListBox::RemoveImage(int index) {
    // The slot stays, emptied: erasing it would shift later pictures off their entries.
    if (index >= 0 && index < static_cast<int>(images_.size())) images_[static_cast<size_t>(index)] = GBitmap();
}

GBitmap PImgListBox::GetImage(int index) const {
    return index >= 0 && index < static_cast<int>(images_.size()) ? images_[static_cast<size_t>(index)] : GBitmap();
}

int PImgListBox::deleteString(int index) {
    int left = PListBox::deleteString(index);
    if (left >= 0 && index < static_cast<int>(images_.size())) images_.erase(images_.begin() + index);
    return left;
}

void PImgListBox::clearList() {
    PListBox::clearList();
    images_.clear();
}

int PImgListBox::drawItem(DRAWITEMSTRUCT& di) {
    const int item = static_cast<int>(di.itemID);
    const GBitmap picture = GetImage(item);
    if (!picture.isValid()) return 0;
    HDC dc = di.hDC;
    const RECT r = di.rcItem;
    const bool selected = (di.itemState & ODS_SELECTED) != 0;
    HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &r, back);
    DeleteObject(back);
    const int x = r.left + 2;
    // A picture 16 high in a row of 20 starts 2 below the row's top; if 16 wide, its text starts
    // 22 from the left.
    picture.draw(dc, x, r.top + (r.bottom - r.top - picture.getHeight()) / 2);
    const PString text = getString(item);
    RECT tr{x + picture.getWidth() + 4, r.top, r.right, r.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((di.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                 : selected                    ? COLOR_HIGHLIGHTTEXT
                                                               : COLOR_WINDOWTEXT));
    DrawText(dc, text.c_str(), text.length(), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return 1;
}
