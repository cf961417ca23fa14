/*
 * Puts typed methods over the messages of a system combo box. The constructors only settle style
 * and id; list operations are sent to the control, which holds the entries and the selection
 * itself. Since send answers 0 without a window, and 0 is also a real index or count, methods that
 * return one test getHWND first and answer -1. Selecting by text runs findStringExact and then
 * setSelIndex.
 */
#include "kestrow/PComboBox.h"
#include <algorithm>

// The low two bits of style are cleared so that kind alone decides the combo type: style 0x0103
// with kind 2 gives 0x0102, and a kind of 7 is clamped to 3.
PComboBox::PComboBox(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                     PAppInterface* app)
    : PControl(parent, id, PString(), x, y, w, h, WC_COMBOBOX,
               WS_TABSTOP | WS_VSCROLL | (style & ~3u) | static_cast<DWORD>(std::clamp(kind, 1, 3))) {
    if (app) setApp(app);
}

PComboBox::PComboBox(PWindowObject* parent, int id, uint16_t, PAppInterface* app) : PControl(parent, id, WC_COMBOBOX) {
    if (app) setApp(app);
}

void PComboBox::setSorted(int on) {
    // The system reads CBS_SORT when it creates the window, so a later change would not sort
    // anything.
    if (getHWND()) return;
    setStyle(on ? getStyle() | CBS_SORT : getStyle() & ~static_cast<DWORD>(CBS_SORT));
}

int PComboBox::addString(const PString& text) {
    if (!getHWND()) return -1;
    return static_cast<int>(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int PComboBox::addString(const PString& text, int position) {
    if (!getHWND()) return -1;
    // CB_INSERTSTRING puts the entry exactly at the position, even in a sorted combo; position -1
    // appends.
    return static_cast<int>(
        send(CB_INSERTSTRING, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text.c_str())));
}

void PComboBox::addStrings(const PList<PString>& texts) {
    for (const PString& t : texts) addString(t);
}

int PComboBox::deleteString(int index) {
    return getHWND() ? static_cast<int>(send(CB_DELETESTRING, static_cast<WPARAM>(index))) : -1;
}

void PComboBox::clearList() { send(CB_RESETCONTENT); }

void PComboBox::clear() {
    send(CB_SETCURSEL, static_cast<WPARAM>(-1));
    if (getHWND()) SetWindowText(getHWND(), "");
}

int PComboBox::getCount() const { return getHWND() ? static_cast<int>(send(CB_GETCOUNT)) : -1; }
int PComboBox::getSelIndex() const { return getHWND() ? static_cast<int>(send(CB_GETCURSEL)) : -1; }
void PComboBox::setSelIndex(int index) { send(CB_SETCURSEL, static_cast<WPARAM>(index)); }

PString PComboBox::getString(int index) const {
    // An owner-drawn combo without strings holds only item data, so there is no text to copy.
    if (!getHWND() || !hasStrings()) return PString();
    LRESULT n = send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (n < 0) return PString();
    // The length leaves out the closing null that CB_GETLBTEXT writes: "Red" needs 4 bytes and is
    // then cut back to 3.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(n));
    return PString(buf);
}

PString PComboBox::getSelString() const {
    int i = getSelIndex();
    return i < 0 ? PString() : getString(i);
}

// The search begins after start and wraps round, so -1 begins at the top. Without a match the
// selection stays as it was.
int PComboBox::setSelString(const PString& text, int start) {
    int i = findStringExact(text, start);
    if (i >= 0) setSelIndex(i);
    return i;
}

int PComboBox::findString(const PString& prefix, int start) const {
    if (!getHWND()) return -1;
    return static_cast<int>(send(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix.c_str())));
}

int PComboBox::findStringExact(const PString& text, int start) const {
    if (!getHWND()) return -1;
    return static_cast<int>(
        send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text.c_str())));
}

// An entry whose stored data is -1 reads the same as a failure.
LPARAM PComboBox::getItemData(int index) const {
    return getHWND() ? send(CB_GETITEMDATA, static_cast<WPARAM>(index)) : -1;
}
int PComboBox::setItemData(int index, LPARAM data) {
    return getHWND() ? static_cast<int>(send(CB_SETITEMDATA, static_cast<WPARAM>(index), data)) : -1;
}
int PComboBox::getItemHeight(int index) const {
    return getHWND() ? static_cast<int>(send(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))) : -1;
}
int PComboBox::setItemHeight(int index, int height) {
    return getHWND() ? static_cast<int>(send(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height)) : -1;
}
int PComboBox::getDroppedState() const { return static_cast<int>(send(CB_GETDROPPEDSTATE)); }
void PComboBox::showDropDown(int show) { send(CB_SHOWDROPDOWN, show ? 1 : 0); }
int PComboBox::getTopIndex() const { return getHWND() ? static_cast<int>(send(CB_GETTOPINDEX)) : -1; }
int PComboBox::hasStrings() const {
    // The live window's style counts once there is one, as a template control's own style is not
    // in getStyle.
    DWORD s = getHWND() ? static_cast<DWORD>(GetWindowLong(getHWND(), GWL_STYLE)) : getStyle();
    return !(s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (s & CBS_HASSTRINGS) ? 1 : 0;
}

PDDLComboBox::PDDLComboBox(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style,
                           PAppInterface* app)
    : PComboBox(parent, id, x, y, w, h, style, 3, app) {}
PDDLComboBox::PDDLComboBox(PWindowObject* parent, int id, uint16_t style, PAppInterface* app)
    : PComboBox(parent, id, style, app) {}
