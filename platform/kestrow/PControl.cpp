/*
 * Wraps system controls in objects by putting the library's window procedure in front of theirs. A
 * control is either created in makeHandle or found by id in a dialog; both ways end in subclass,
 * which ties object and window together and keeps the former procedure in original_ for defProc to
 * call. The derived classes mostly turn their methods into messages through send, which answers 0
 * without a window, so getters such as getNumLines and getCheck test for one first to answer -1.
 */
#include "kestrow/PControl.h"
#include "core/platform.h"
#include <algorithm>
#include <atomic>

namespace {
// Ids are never handed out twice in a process, across test resets too.
struct ControlIds {
    std::atomic<int> next{0x6000};
    void resetState() {}
};
std::atomic<int>& nextControlId() { return platform::processState<ControlIds>().next; }
}  // namespace

PControl::PControl(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, const char* winClass,
                   DWORD style)
    : PWindow(parent, text), winClass_(winClass), fromTemplate_(false) {
    setId(id);
    setStyle(WS_CHILD | WS_VISIBLE | style);
    setInitialRect(x, y, w, h);
}

// If the parent has no window yet, nothing is taken here and makeHandle looks the id up later. The
// style stays at WS_CHILD because the template's window brings its own.
PControl::PControl(PWindowObject* parent, int id, const char* winClass)
    : PWindow(parent, PString()), winClass_(winClass), fromTemplate_(true) {
    setId(id);
    setStyle(WS_CHILD);
    // In a dialog that exists already the control is taken at once.
    if (parent && parent->getHWND())
        if (HWND h = GetDlgItem(parent->getHWND(), id)) subclass(h);
}

PControl::~PControl() {
    // A window the object did not make stays with its dialog.
    if (fromTemplate_ && hwnd_ && IsWindow(hwnd_)) {
        // The dialog's window outlives this object, so its own procedure goes back before detach;
        // otherwise its messages would still come to the library's procedure with no object behind
        // them.
        if (original_) SetWindowLongPtr(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        detach();
    }
}

// The atomic increment hands each caller the old value, so two threads cannot get the same id.
// makeHandle passes ids on as 16 bits, which holds for 0x6000 up to 0xFFFF.
int PControl::getUniqueControlId() { return nextControlId()++; }

// Must run once per window: a second run would store PGeneralWindowProc itself in original_, and
// defProc would call back into it without end.
void PControl::subclass(HWND h) {
    // The object is attached first, so it is in place when messages begin to come through the new
    // procedure.
    attach(h);
    // The system control keeps its procedure for what no handler uses.
    original_ =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&PGeneralWindowProc)));
}

HWND PControl::makeHandle(HWND parent) {
    if (fromTemplate_) {
        HWND h = parent ? GetDlgItem(parent, getId()) : nullptr;
        if (h) subclass(h);
        return h;
    }
    // The window is made without WS_VISIBLE, so it does not appear before it is subclassed and has
    // its font. For a child window the menu argument carries the control id.
    HWND h =
        CreateWindowEx(getExStyle(), winClass_, getTitle().c_str(), getStyle() & ~WS_VISIBLE, getPosition().x,
                       getPosition().y, getClientSize().x, getClientSize().y, parent,
                       reinterpret_cast<HMENU>(static_cast<uintptr_t>(static_cast<WORD>(getId()))), nullptr, nullptr);
    if (!h) return nullptr;
    subclass(h);
    // A font given before the window existed was only kept in font_ and reaches the control here.
    if (font_) SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_->getHFONT()), 0);
    return h;
}

LRESULT PControl::defProc(PEvent& e) {
    // original_ is still null while the procedure is being swapped, and messages in that moment
    // get the default handling.
    if (!original_) return DefWindowProc(hwnd_, e.getMessage(), e.getWParam(), e.getLParam());
    return CallWindowProc(original_, hwnd_, e.getMessage(), e.getWParam(), e.getLParam());
}

int PControl::processEvent(PEvent& e) {
    // Answering 0 leaves painting and erasing to the system control, without PWindow's own
    // handling.
    if (e.getMessage() == WM_PAINT || e.getMessage() == WM_ERASEBKGND) return 0;
    return PWindow::processEvent(e);
}

LRESULT PControl::send(UINT msg, WPARAM wp, LPARAM lp) const {
    return hwnd_ && IsWindow(hwnd_) ? SendMessage(hwnd_, msg, wp, lp) : 0;
}

int PControl::setDisplayMode(int mode) {
    HWND h = getHWND();
    if (!h || mode < 0 || mode > 2) return 0;
    // Mode 2 also disables the control, so it is both hidden and unusable; mode 1 shows it
    // disabled, and mode 0 shows and enables it.
    ShowWindow(h, mode == 2 ? SW_HIDE : SW_SHOW);
    EnableWindow(h, mode == 0 ? TRUE : FALSE);
    return 1;
}

PString PControl::getText(int max) const {
    if (!hwnd_ || max <= 0) return PString();
    std::string buf(static_cast<size_t>(max), '\0');
    // max counts the closing null, so 256 gives at most 255 characters and 1 gives an empty text.
    int n = GetWindowText(hwnd_, buf.data(), max);
    buf.resize(static_cast<size_t>(std::max(0, n)));
    return PString(buf);
}

void PControl::setText(const PString& text) {
    if (hwnd_) SetWindowText(hwnd_, text.c_str());
}

void PControl::clear() { setText(PString()); }

void PControl::setFont(const GFont& font) {
    // WM_SETFONT passes only a handle and the control makes no copy, so the object must keep the
    // font alive as long as the window uses it.
    font_ = std::make_unique<GFont>(font);
    send(WM_SETFONT, reinterpret_cast<WPARAM>(font_->getHFONT()), 1);
}

HFONT PControl::getFont() const {
    HFONT f = reinterpret_cast<HFONT>(send(WM_GETFONT));
    // A control drawing with the system font answers null, as does a missing window; the kept font
    // then stands in.
    if (!f && font_) f = font_->getHFONT();
    return f;
}

void PControl::set3D(int on) {
    threeD_ = on != 0;
    platform::record("kestrow", "set3D", std::to_string(on));
}

// ---- statics ----
PStatic::PStatic(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, DWORD style)
    : PControl(parent, id, text, x, y, w, h, WC_STATIC, style) {}
PStatic::PStatic(PWindowObject* parent, int id) : PControl(parent, id, WC_STATIC) {}
// The system hands back the bitmap shown before; neither that one nor the new one is freed here.
HBITMAP PStatic::setBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP PStatic::getBitmap() const { return reinterpret_cast<HBITMAP>(send(STM_GETIMAGE, IMAGE_BITMAP)); }

PCStaticImage::PCStaticImage(PWindowObject* parent, int id, int icon, int realSize, int centred, PAppInterface*)
    : PStatic(parent, id) {
    // The icon is loaded only if the base constructor already took the control, which needs a
    // parent whose window exists.
    HWND h = getHWND();
    if (!h || icon == 0) return;
    icon_ = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(icon));
    if (!icon_) return;
    // The static's type is a number, not a set of flags, so the old one must be cleared first:
    // SS_BITMAP (14) combined with SS_ICON (3) would give 15, another type.
    DWORD style = (static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & ~(SS_TYPEMASK | SS_CENTERIMAGE)) | SS_ICON;
    if (centred || !realSize) style |= SS_CENTERIMAGE;
    SetWindowLong(h, GWL_STYLE, static_cast<LONG>(style));
    send(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_));
}

PCStaticImage::~PCStaticImage() { releaseIcon(); }

void PCStaticImage::releaseIcon() {
    if (!icon_) return;
    if (getHWND()) send(STM_SETIMAGE, IMAGE_ICON, 0);
    DestroyIcon(icon_);
    icon_ = nullptr;
}

// ---- edits ----
PEdit::PEdit(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, DWORD style)
    : PControl(parent, id, text, x, y, w, h, WC_EDIT, WS_TABSTOP | style) {}
PEdit::PEdit(PWindowObject* parent, int id) : PControl(parent, id, WC_EDIT) {}

PString PEdit::getLine(int line, int max) const {
    if (!getHWND() || max <= 1) return PString();
    std::string buf(static_cast<size_t>(std::max(max, 2)), '\0');
    // EM_GETLINE reads the buffer's capacity from its first two bytes, so it is capped at 0xFFFF
    // and the buffer is never shorter than 2. It adds no closing null; the returned count sets the
    // length.
    WORD cap = static_cast<WORD>(std::min(max - 1, 0xFFFF));
    std::copy(reinterpret_cast<const char*>(&cap), reinterpret_cast<const char*>(&cap) + sizeof cap, buf.begin());
    LRESULT n = send(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(std::max<LRESULT>(0, n)));
    return PString(buf);
}
int PEdit::getNumLines() const { return getHWND() ? static_cast<int>(send(EM_GETLINECOUNT)) : -1; }
void PEdit::setSelection(int start, int end) { send(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end)); }
void PEdit::getSelection(int& start, int& end) const {
    // The positions come back through pointers because the message's return value has only 16 bits
    // for each. Without a window both stay 0.
    DWORD a = 0, b = 0;
    if (getHWND()) send(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    start = static_cast<int>(a);
    end = static_cast<int>(b);
}
void PEdit::setReadOnly(int on) { send(EM_SETREADONLY, on ? 1 : 0); }
// Read from the live style, since EM_SETREADONLY changes it after creation.
int PEdit::isReadOnly() const { return getHWND() && (GetWindowLong(getHWND(), GWL_STYLE) & ES_READONLY) ? 1 : 0; }
void PEdit::limitText(int n) { send(EM_LIMITTEXT, static_cast<WPARAM>(n)); }
int PEdit::isModified() const { return send(EM_GETMODIFY) ? 1 : 0; }
void PEdit::clearModify() { send(EM_SETMODIFY, 0); }

// ---- buttons ----
PButton::PButton(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, int isDefault)
    : PControl(parent, id, text, x, y, w, h, WC_BUTTON,
               static_cast<DWORD>(WS_TABSTOP) |
                   (isDefault ? static_cast<DWORD>(BS_DEFPUSHBUTTON) : static_cast<DWORD>(BS_PUSHBUTTON))) {}
PButton::PButton(PWindowObject* parent, int id) : PControl(parent, id, WC_BUTTON) {}
// send waits for the message, so the parent's handling of the click has run when this returns.
void PButton::click() { send(BM_CLICK); }

// ---- check boxes ----
namespace {
// The library's states (0 ticked, 1 mixed, 2 clear) against the system's.
int toSystem(int state) { return state == 0 ? BST_CHECKED : state == 1 ? BST_INDETERMINATE : BST_UNCHECKED; }
// The numbers differ on the two sides: the system's 1 (checked) becomes 0, 2 (indeterminate)
// becomes 1 and 0 (unchecked) becomes 2.
int fromSystem(int bst) { return bst == BST_CHECKED ? 0 : bst == BST_INDETERMINATE ? 1 : 2; }
}  // namespace

PCheckBox::PCheckBox(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h, int group)
    : PControl(parent, id, text, x, y, w, h, WC_BUTTON,
               static_cast<DWORD>(WS_TABSTOP) | static_cast<DWORD>(BS_AUTOCHECKBOX) |
                   (group ? static_cast<DWORD>(WS_GROUP) : 0u)) {}
PCheckBox::PCheckBox(PWindowObject* parent, int id) : PControl(parent, id, WC_BUTTON) {}
int PCheckBox::getCheck() const { return getHWND() ? fromSystem(static_cast<int>(send(BM_GETCHECK))) : -1; }
void PCheckBox::setCheck(int state) { send(BM_SETCHECK, static_cast<WPARAM>(toSystem(state))); }
// A mixed box becomes ticked. Without a window getCheck gives -1 and the setCheck that follows
// does nothing.
void PCheckBox::toggle() { setCheck(getCheck() == 0 ? 2 : 0); }

PGroupBox::PGroupBox(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h)
    : PControl(parent, id, text, x, y, w, h, WC_BUTTON, BS_GROUPBOX) {}
PGroupBox::PGroupBox(PWindowObject* parent, int id) : PControl(parent, id, WC_BUTTON) {}

PRadioButton::PRadioButton(PWindowObject* parent, int id, const PString& text, int x, int y, int w, int h,
                           PGroupBox* group)
    : PCheckBox(parent, id, text, x, y, w, h, 0), group_(group) {
    // Replaces the whole style because button types are numbers too: BS_AUTOCHECKBOX (3) combined
    // with BS_AUTORADIOBUTTON (9) would give 11, an owner-drawn button. This works because the
    // window is not made yet.
    setStyle(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON);
}
// group is only stored; which buttons clear each other is decided by the system from the
// template's order and WS_GROUP marks.
PRadioButton::PRadioButton(PWindowObject* parent, int id, PGroupBox* group) : PCheckBox(parent, id), group_(group) {}
