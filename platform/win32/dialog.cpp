// Dialogs from templates, their default procedure, the dialog-item helpers
// and the modal run through the automation seam.
#include "win32/dialog.h"
#include "core/platform.h"
#include "win32/automation.h"
#include "win32/dialogtexts.h"
#include "win32/internal.h"
#include "win32/resource.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace win32impl {

// Offers each message to the dialog's own procedure first; a zero answer means it was not handled
// and sends the message on to DefDlgProc.
LRESULT dialogClassProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto w = find(h);
    if (w && w->dlgProc) {
        auto proc = reinterpret_cast<DLGPROC>(w->dlgProc);
        // Cleared first, so a handled message whose procedure sets no result answers 0 and not the
        // value of an earlier message.
        w->dlgMsgResult = 0;
        INT_PTR r = proc(h, m, wp, lp);
        if (r) {
            // These answer through the procedure's own result; the others
            // through DWLP_MSGRESULT.
            if (m == WM_INITDIALOG || m == WM_GETDLGCODE || m == WM_CTLCOLOREDIT || m == WM_CTLCOLORSTATIC) return r;
            // Looked up again because the procedure may have destroyed the window.
            auto w2 = find(h);
            return w2 ? w2->dlgMsgResult : 0;
        }
    }
    return DefDlgProc(h, m, wp, lp);
}

}  // namespace win32impl

using namespace win32impl;

namespace {

HFONT makeTemplateFont(const DialogTemplate* t) {
    LOGFONT lf{};
    int pt = t->fontSize > 0 ? t->fontSize : 8;
    // A negative height asks for the character height without internal leading. Adding 36, half of
    // 72, rounds to the nearest pixel: 8 points at 96 dots per inch give 804 / 72, so -11.
    lf.lfHeight = -(pt * GetDeviceCaps(nullptr, LOGPIXELSY) + 36) / 72;
    lf.lfWeight = FW_NORMAL;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", t->fontName ? t->fontName : "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

// Maps the corners and not the sizes, so controls that touch in dialog units still touch in
// pixels. With base units 8 and 16, a 50 by 14 item at 7,7 spans 14,14 to 114,42.
RECT dialogMapped(short x, short y, short cx, short cy) {
    RECT r{x, y, x + cx, y + cy};
    MapDialogRect(nullptr, &r);
    return r;
}

}  // namespace

// Builds the dialog hidden, in a fixed order: window, font, controls, WM_INITDIALOG, focus, and
// showing last. The procedure therefore finds every control in place when it initialises.
HWND CreateDialogIndirectParam(HINSTANCE inst, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM init) {
    if (!t) return nullptr;
    RECT r = dialogMapped(t->x, t->y, t->cx, t->cy);
    DWORD style = t->style & ~WS_VISIBLE;
    POINT at{r.left, r.top};
    // A dialog that is not a child is placed in screen coordinates, so the template's position,
    // relative to the parent's client area, is converted; a child keeps parent coordinates.
    if (parent && !(style & WS_CHILD)) ClientToScreen(parent, &at);
    HWND dlg = CreateWindowEx(0, t->className ? t->className : "#32770", t->caption ? t->caption : "", style, at.x,
                              at.y, r.right - r.left, r.bottom - r.top, parent, nullptr, inst, nullptr);
    if (!dlg) return nullptr;
    if (auto w = find(dlg)) {
        w->isDialog = true;
        if (!(style & WS_CHILD)) {
            w->placeOnShow = true;
            w->templatePlace = at;
        }
        // Stored after CreateWindowEx returns, so messages sent during creation go to DefDlgProc
        // and WM_INITDIALOG is not preceded by them in the procedure.
        w->dlgProc = reinterpret_cast<LONG_PTR>(proc);
        w->font = makeTemplateFont(t);
        // Tells the WM_NCDESTROY handling in DefDlgProc to delete the font along with the dialog.
        w->dlgOwnsFont = true;
    }
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
    for (int i = 0; i < t->count; ++i) {
        const DialogItem& it = t->items[i];
        RECT ir = dialogMapped(it.x, it.y, it.cx, it.cy);
        // Controls too start hidden and are shown one by one after they have their font.
        DWORD cs = (it.style | WS_CHILD) & ~WS_VISIBLE;
        // For a child window the menu argument carries the control id. It is cut to 16 bits, so an
        // id of -1 becomes 65535.
        HWND c = CreateWindowEx(
            0, it.className, it.text ? it.text : "", cs, ir.left, ir.top, ir.right - ir.left, ir.bottom - ir.top, dlg,
            reinterpret_cast<HMENU>(static_cast<uintptr_t>(static_cast<WORD>(it.id))), inst, nullptr);
        // One control that cannot be made gives up the whole dialog, before its procedure has seen
        // WM_INITDIALOG.
        if (!c) {
            DestroyWindow(dlg);
            return nullptr;
        }
        SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        if (it.style & WS_VISIBLE) ShowWindow(c, SW_SHOWNA);
    }
    // The dialog itself is normally still hidden here, and GetNextDlgTabItem then accepts a tab
    // stop without asking whether it is visible.
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    // A nonzero answer asks for the focus to go to the first tab stop; a procedure that has set
    // the focus itself answers 0.
    LRESULT setFocus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
    // The procedure may have destroyed the dialog while initialising.
    if (!IsWindow(dlg)) return nullptr;
    if (setFocus && first) SetFocus(first);
    // A dialog that called EndDialog while initialising stays hidden, and runModal then answers
    // its result at once.
    if ((t->style & WS_VISIBLE) && !find(dlg)->dlgEnded) ShowWindow(dlg, SW_SHOW);
    return dlg;
}

namespace {
struct TemplateTexts {
    platform::dialogs::TemplateTextSource source;
};
// One source for the whole process, reached under the mutex m that comes with it.
auto& templateTexts() { return platform::processState<platform::Guarded<TemplateTexts>>(); }
}  // namespace

void platform::dialogs::setTemplateTextSource(TemplateTextSource source) {
    auto& t = templateTexts();
    std::lock_guard<std::mutex> g(t.m);
    t.source = std::move(source);
}

// Copies the source under the lock and calls it after the lock is released, so a source may itself
// use these functions without a deadlock. False when no source is set or the source has no text.
bool platform::dialogs::templateText(const std::string& templateName, int control, std::string& text) {
    TemplateTextSource source;
    {
        auto& texts = templateTexts();
        std::lock_guard<std::mutex> g(texts.m);
        source = texts.source;
    }
    return source && source(templateName, control, text);
}

// Swaps in translated texts on copies, leaving the registered template untouched. The strings and
// rows live in this function, so their pointers hold until CreateDialogIndirectParam has returned.
HWND CreateDialogParam(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init) {
    const DialogTemplate* t = platform::resources::findDialogTemplate(name);
    if (!t) return nullptr;
    // The template's name marks the dialog for the scripts.
    const std::string templateName =
        IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(name)) : std::string(name);
    DialogTemplate copy = *t;
    // A loaded language's texts for the caption and the template's controls;
    // a text for a control the template lacks is never asked for.
    platform::dialogs::TemplateTextSource source;
    {
        auto& texts = templateTexts();
        std::lock_guard<std::mutex> g(texts.m);
        source = texts.source;
    }
    std::string caption;
    std::vector<std::string> itemTexts;
    std::vector<DialogItem> items;
    if (source) {
        // Control number -1 stands for the caption.
        if (source(templateName, -1, caption)) copy.caption = caption.c_str();
        items.assign(t->items, t->items + std::max(0, t->count));
        // Sized once before the loop: growing the vector later could move the strings and leave
        // the rows with dangling text pointers.
        itemTexts.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            if (source(templateName, static_cast<WORD>(items[i].id), itemTexts[i]))
                items[i].text = itemTexts[i].c_str();
        copy.items = items.data();
    }
    HWND dlg = CreateDialogIndirectParam(inst, &copy, parent, proc, init);
    // The name is recorded after creation, so templateName does not yet know it while
    // WM_INITDIALOG runs.
    if (auto w = find(dlg)) w->dlgTemplate = templateName;
    return dlg;
}

// Forces WS_VISIBLE on a copy, so a modal dialog appears even when its template leaves that style
// out.
INT_PTR DialogBoxIndirectParam(HINSTANCE inst, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM init) {
    DialogTemplate visible = t ? *t : DialogTemplate{};
    visible.style |= WS_VISIBLE;
    HWND dlg = t ? CreateDialogIndirectParam(inst, &visible, parent, proc, init) : nullptr;
    if (!dlg) return -1;
    return platform::dialogs::runModal(dlg, parent, {});
}

INT_PTR DialogBoxParam(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM init) {
    HWND dlg = CreateDialogParam(inst, name, parent, proc, init);
    if (!dlg) return -1;
    // Shown here because the template may lack WS_VISIBLE; a dialog already ended must not
    // reappear.
    if (!find(dlg)->dlgEnded) ShowWindow(dlg, SW_SHOW);
    return platform::dialogs::runModal(dlg, parent, {platform::dialogs::templateName(dlg)});
}

// Does not destroy the window, so a dialog procedure can call it in the middle of a message. The
// result waits in the window's record until runModal collects it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto w = find(dialog);
    if (!w || !w->isDialog) return FALSE;
    w->dlgEnded = true;
    w->dlgResult = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT DefDlgProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    auto w = find(h);
    if (!w) return 0;
    switch (m) {
    case WM_CLOSE:
        // The command is sent even when the dialog has no Cancel button; lParam is then the null
        // GetDlgItem answers.
        SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
        return 0;
    case WM_ACTIVATE: {
        // Another window taking the keyboard takes it from the dialog's
        // control; coming back, the keyboard returns to that control, which
        // shows itself chosen again, not to the dialog as a whole.
        if (LOWORD(wp) == 0) {
            HWND focus = GetFocus();
            // Remembers the focus only when it lies on a control inside this dialog; otherwise
            // there is nothing to restore.
            w->dlgFocus = focus && focus != h && topLevelOf(focus) == h ? focus : nullptr;
            break;
        }
        // Taken and cleared before SetFocus, so each saved control is used once. It is checked
        // again below because it may have been destroyed, hidden or disabled meanwhile.
        HWND saved = w->dlgFocus;
        w->dlgFocus = nullptr;
        if (saved && IsWindow(saved) && topLevelOf(saved) == h && IsWindowVisible(saved) && IsWindowEnabled(saved) &&
            GetFocus() != saved)
            SetFocus(saved);
        break;
    }
    case WM_SETFONT: w->font = reinterpret_cast<HFONT>(wp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(h, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_NCDESTROY:
        if (w->dlgOwnsFont && w->font) {
            // The fields are cleared before the font is deleted, so nothing can reach or delete it
            // through them afterwards.
            HFONT f = w->font;
            w->font = nullptr;
            w->dlgOwnsFont = false;
            DeleteObject(f);
        }
        return 0;
    case DM_GETDEFID: {
        // The first child that reports itself as the default push button wins. The marker in the
        // high word tells a found id, even 0, from the plain 0 for no default.
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return MAKELPARAM(GetDlgCtrlID(c), 0x534B);  // DC_HASDEFID
        return 0;
    }
    }
    return DefWindowProc(h, m, wp, lp);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buf, int max) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        // A missing control leaves the caller an empty string and not stale contents.
        if (buf && max > 0) buf[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(c, buf, max));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SetWindowText(c, text) : FALSE;
}

// Accepts a text only if all of it is one decimal number, with spaces allowed around it: " 42 "
// gives 42, while "42x" gives 0 with *ok FALSE. Only *ok tells a real 0 from a failure.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned) {
    char buf[64];
    if (ok) *ok = FALSE;
    if (!GetDlgItemText(dialog, id, buf, sizeof buf)) return 0;
    char* end = nullptr;
    const char* p = buf;
    while (*p == ' ') ++p;
    long long v = std::strtoll(p, &end, 10);
    // No digits were read, as in a text of spaces alone.
    if (end == p) return 0;
    while (*end == ' ') ++end;
    if (*end) return 0;
    // A minus value such as -5 is refused when the caller asks for an unsigned number.
    if (!isSigned && v < 0) return 0;
    if (ok) *ok = TRUE;
    return static_cast<UINT>(v);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char buf[32];
    // The same bits print differently: 4294967295 shows as -1 when signed.
    if (isSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    else
        std::snprintf(buf, sizeof buf, "%u", value);
    return SetDlgItemText(dialog, id, buf);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) return FALSE;
    SendMessage(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    // The range includes last, and ids with no control are skipped. A check outside the range
    // leaves every button in it unchecked.
    for (int id = first; id <= last; ++id)
        if (HWND c = GetDlgItem(dialog, id)) SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND c = GetDlgItem(dialog, id);
    // The 0 for a missing control looks the same as a 0 answered by the control.
    return c ? SendMessage(c, msg, wp, lp) : 0;
}

namespace {
// Direct children only: unlike tabOrder, it does not go into nested pages.
std::vector<HWND> childrenOf(HWND dialog) {
    std::vector<HWND> r;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) r.push_back(c);
    return r;
}
// The controls the keyboard walks, in order: a child dialog that stands as a
// control (a property sheet's page) lends its own controls in its place
// while it is shown, and none while it is hidden.
void tabOrder(HWND parent, std::vector<HWND>& out) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        auto w = find(c);
        const LONG style = GetWindowLong(c, GWL_STYLE);
        if (w && w->isDialog && (style & DS_CONTROL)) {
            if (style & WS_VISIBLE) tabOrder(c, out);
            continue;
        }
        out.push_back(c);
    }
}
bool dialogUsable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }
}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> kids;
    tabOrder(dialog, kids);
    int n = static_cast<int>(kids.size());
    if (!n) return nullptr;
    int at = static_cast<int>(std::find(kids.begin(), kids.end(), control) - kids.begin());
    int step = previous ? -1 : 1;
    // A control not in the list, null included, starts just outside the end, so the first step
    // lands on the first control going forward and on the last going back.
    int start = at >= n ? (previous ? 0 : n - 1) : at;
    // Runs through n steps, so the starting control comes last and is returned when it is the sole
    // usable stop.
    for (int k = 1; k <= n; ++k) {
        // Adding n before the second remainder keeps the index positive: one step back from 0
        // among 3 gives -1, then 2.
        HWND c = kids[static_cast<size_t>(((start + step * k) % n + n) % n)];
        // While the dialog is hidden its children count as not visible either, so the usability
        // test is dropped and the style alone decides.
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && (dialogUsable(c) || !IsWindowVisible(dialog))) return c;
    }
    return nullptr;
}

// A group runs from the nearest WS_GROUP control at or before this one up to the next WS_GROUP
// control. With A and D starting groups in A B C D, the control after C is A. Null when the
// control is not a direct child of the dialog.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    auto kids = childrenOf(dialog);
    auto me = std::find(kids.begin(), kids.end(), control);
    if (me == kids.end()) return nullptr;
    auto first = me;
    while (first != kids.begin() && !(GetWindowLong(*first, GWL_STYLE) & WS_GROUP)) --first;
    auto last = me + 1;
    while (last != kids.end() && !(GetWindowLong(*last, GWL_STYLE) & WS_GROUP)) ++last;
    std::vector<HWND> group(first, last);
    int n = static_cast<int>(group.size());
    int at = static_cast<int>(std::find(group.begin(), group.end(), control) - group.begin());
    for (int k = 1; k <= n; ++k) {
        HWND c = group[static_cast<size_t>(((at + (previous ? -k : k)) % n + n) % n)];
        // Disabled and hidden members are passed over; the control itself ends the search whatever
        // its state.
        if (dialogUsable(c) || c == control) return c;
    }
    return control;
}

LONG GetDialogBaseUnits() {
    auto& m = platform::automation::screenMetrics();
    return static_cast<LONG>(MAKELPARAM(m.dialogBaseX, m.dialogBaseY));
}

// The handle is not used: every dialog shares the same base units, whatever its font.
BOOL MapDialogRect(HWND, RECT* r) {
    if (!r) return FALSE;
    LONG base = GetDialogBaseUnits();
    int bx = LOWORD(static_cast<uint32_t>(base)), by = HIWORD(static_cast<uint32_t>(base));
    // Multiplying first keeps the precision: 7 units at a base width of 6 give 42 / 4 = 10, where
    // dividing first would give 6.
    r->left = r->left * bx / 4;
    r->right = r->right * bx / 4;
    r->top = r->top * by / 8;
    r->bottom = r->bottom * by / 8;
    return TRUE;
}

namespace platform::resources {
void addDialogTemplate(LPCSTR name, const DialogTemplate& t) { addModuleResource(RT_DIALOG, name, &t, sizeof t); }
void addTestDialogTemplate(LPCSTR name, const DialogTemplate& t) { addTestResource(RT_DIALOG, name, &t, sizeof t); }
const DialogTemplate* findDialogTemplate(LPCSTR name) {
    HRSRC res = FindResource(nullptr, name, RT_DIALOG);
    // The size must match the structure, because the resource's bytes are read directly as a
    // DialogTemplate.
    if (!res || SizeofResource(nullptr, res) != sizeof(DialogTemplate)) return nullptr;
    return static_cast<const DialogTemplate*>(LockResource(LoadResource(nullptr, res)));
}

void ensureDialogTemplate(LPCSTR name, const DialogTemplate& t) {
    if (!findDialogTemplate(name)) addDialogTemplate(name, t);
}

void ensureDialogTemplate(int id, const DialogTemplate& t) { ensureDialogTemplate(MAKEINTRESOURCE(id), t); }
}  // namespace platform::resources

namespace platform::dialogs {

std::string templateName(HWND dialog) {
    auto w = find(dialog);
    return w ? w->dlgTemplate : std::string();
}

// Chooses who works the dialog, waits for it to end and cleans up. On every way out past the first
// check, an existing dialog window is destroyed, so callers must not use the handle afterwards.
INT_PTR runModal(HWND dialog, HWND owner, const std::vector<std::string>& names) {
    auto w = find(dialog);
    if (!w || !w->isDialog) return -1;
    std::vector<std::string> all = names;
    // Adds the template's own name unless the caller already listed it, so a script can match by
    // either.
    if (!w->dlgTemplate.empty() && std::find(all.begin(), all.end(), w->dlgTemplate) == all.end())
        all.push_back(w->dlgTemplate);
    // On the display the window the dialog came from takes the keyboard back
    // (its top-level window: the owner may be a child, such as a canvas).
    const HWND back = owner ? win32impl::topLevelOf(owner) : nullptr;
    // Captures by reference, so a change to owner further down affects what it does. It enables
    // the owner before destroying the dialog, so that the owner can take activation again, and
    // reads the result while the window's record still exists.
    auto finish = [&] {
        if (owner && IsWindow(owner)) EnableWindow(owner, TRUE);
        auto w2 = find(dialog);
        INT_PTR r = w2 ? w2->dlgResult : static_cast<INT_PTR>(IDCANCEL);
        if (IsWindow(dialog)) DestroyWindow(dialog);
        if (back && IsWindow(back) && win32impl::display()) SetForegroundWindow(back);
        return r;
    };
    if (w->dlgEnded) return finish();
    // An owner that was already disabled, for instance by an outer modal dialog, must stay so
    // afterwards.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    try {
        auto shown = win32impl::display();
        const bool person = shown && !shown->isBroken();
        // A waiting script comes first, even with a display open. Strict mode takes the script
        // route too when nobody can answer; then come the person, the snapshot for a dialog
        // without an owner, and standard error.
        if (platform::automation::dialogScriptWaits(all) || (!person && platform::automation::strictModals()))
            platform::automation::runDialogScript(dialog, all);
        else if (person)
            win32impl::runDialogOnDisplay(dialog);
        else if (const std::string png = platform::automation::headlessSnapshotPath(); !owner && !png.empty())
            win32impl::snapshotDialogAndClose(dialog, png);
        else
            win32impl::answerDialogOnStandardError(dialog);
    } catch (...) {
        // The owner must not stay disabled when a script throws, so the state is put back before
        // the exception travels on.
        if (ownerWasEnabled) EnableWindow(owner, TRUE);
        if (IsWindow(dialog)) DestroyWindow(dialog);
        throw;
    }
    auto w3 = find(dialog);
    // A window that has vanished counts as not ended, like one still open.
    if (!w3 || !w3->dlgEnded) {
        // Copied now because the window is destroyed before the exception is made.
        std::string caption = w3 ? w3->text : std::string();
        if (ownerWasEnabled) EnableWindow(owner, TRUE);
        if (IsWindow(dialog)) DestroyWindow(dialog);
        throw platform::automation::UnscriptedModal("dialog", caption, "the script did not end the dialog");
    }
    // With owner null, finish skips enabling it; back was worked out earlier, so the foreground
    // still returns there.
    if (!ownerWasEnabled) owner = nullptr;
    return finish();
}

}  // namespace platform::dialogs
