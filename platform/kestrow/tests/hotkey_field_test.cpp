// The hot-key field: a key pressed in it with its modifiers becomes its key
// and its text, its parent hears of the change, Backspace alone clears it,
// and a key given to it shows without a notice; it never shows its
// template's text, and Tab, Return and Escape alone leave it as they leave
// any field.
#include "kestrow/PDialog.h"
#include "kestrow/PHotKeyControl.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <gtest/gtest.h>

namespace {

namespace automation = platform::automation;
// Drives the hot-key control inside scripted modal dialogs by sending it the messages a keyboard
// would cause. The first test follows one field through setting, pressing, typing and clearing.
// The second runs a new dialog for each navigation key, first as the dialog manager would pass it,
// then with Ctrl held. Modifiers are simulated through setKeyDown, apart from the key messages, so
// each one set must be released before the next step.
constexpr uint8_t kF5 = 0x74;

const DialogItem kHotKeyItems[] = {
    {"msctls_hotkey32", 10, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12},
};
const DialogTemplate kHotKeyTemplate{WS_POPUP | WS_CAPTION, "Keys", "MS Sans Serif", 8, 0, 0, 100, 40, kHotKeyItems, 1};

class KeysDialog : public PDialog {
public:
    // The template names its field by window class, so the class is registered here, before
    // execute creates the window.
    KeysDialog() : PDialog(nullptr, "HOTKEYFIELD") { PHotKey::registerControlClass(); }
    int processNotificationEvent(PEvent& e) override {
        // Counts notices from the field alone, then passes every event on so that the dialog's
        // usual handling still runs.
        if (e.getCommandId() == 10) ++changes;
        return PDialog::processNotificationEvent(e);
    }
    int changes = 0;
};

TEST(KestrowHotKeyField, APressedCombinationBecomesItsKeyAndText) {
    platform::resources::addTestDialogTemplate("HOTKEYFIELD", kHotKeyTemplate);
    KeysDialog dlg;
    automation::expectDialog("HOTKEYFIELD", [&](automation::ModalDialog& d) {
        auto* field = new PHotKey(&dlg, 10);
        // This object is made when the dialog's window already exists, so forceControl ties it to
        // the template's field before its first use.
        field->forceControl();
        // The query carries no key message here (the last argument is 0), and the field then
        // claims all keys.
        EXPECT_EQ(SendMessage(d.item(10), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
        field->setHotKey(PHotKeyHandle('S', PHotKeyHandle::MOD_CONTROL_KEY));
        EXPECT_EQ(d.text(10), "Ctrl+S");
        // The baseline is taken after setHotKey, so the later comparison can be met only by the
        // key press.
        const int before = dlg.changes;
        automation::setKeyDown(VK_CONTROL, true);
        automation::setKeyDown(VK_SHIFT, true);
        SendMessage(d.item(10), WM_KEYDOWN, VK_CONTROL, 0);
        // Ctrl and Shift are both down at this point, yet the earlier Ctrl+S has to stand until a
        // real key arrives.
        EXPECT_EQ(field->getHotKey().getId(), PHotKeyHandle('S', PHotKeyHandle::MOD_CONTROL_KEY).getId())
            << "a modifier alone is no key";
        SendMessage(d.item(10), WM_KEYDOWN, kF5, 0);
        // Released before the Backspace below, which clears the field only when pressed alone.
        automation::setKeyDown(VK_CONTROL, false);
        automation::setKeyDown(VK_SHIFT, false);
        EXPECT_EQ(field->getHotKey(),
                  PHotKeyHandle(kF5, PHotKeyHandle::MOD_CONTROL_KEY | PHotKeyHandle::MOD_SHIFT_KEY));
        EXPECT_EQ(d.text(10), "Ctrl+Shift+F5");
        EXPECT_GT(dlg.changes, before) << "the parent heard of it";
        SendMessage(d.item(10), WM_CHAR, 'x', 0);
        EXPECT_EQ(d.text(10), "Ctrl+Shift+F5") << "characters are not typed into it";
        SendMessage(d.item(10), WM_KEYDOWN, VK_BACK, 0);
        // Id 0 stands for no key, and the empty text goes with it.
        EXPECT_EQ(field->getHotKey().getId(), 0);
        EXPECT_EQ(d.text(10), "");
        d.end(IDCANCEL);
    });
    EXPECT_EQ(dlg.execute(), IDCANCEL);
}

// The field as the style dialog's template makes it: with a text of its own
// in the template, between a field before it and the dialog's buttons.
const DialogItem kLeavingItems[] = {
    {"EDIT", 9, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 4, 4, 40, 12},
    {"msctls_hotkey32", 10, "HotKeyControl", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 4, 20, 80, 12},
    {"BUTTON", IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 36, 40, 14},
    {"BUTTON", IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 50, 36, 40, 14},
};
const DialogTemplate kLeavingTemplate{WS_POPUP | WS_CAPTION, "Keys", "MS Sans Serif", 8, 0, 0, 100, 60,
                                      kLeavingItems,         4};

TEST(KestrowHotKeyField, ShowsNoTemplateTextAndIsLeftByTabReturnAndEscape) {
    platform::resources::addTestDialogTemplate("HOTKEYLEAVING", kLeavingTemplate);
    struct Case {
        const char* what;
        UINT key;
        bool shift;
        int focusAfter;  // 0: the dialog ended
        INT_PTR ended;
    } cases[] = {
        {"Tab goes to the next field", VK_TAB, false, IDOK, 0},
        {"Shift+Tab to the one before", VK_TAB, true, 9, 0},
        {"Return presses the default button", VK_RETURN, false, 0, IDOK},
        {"Escape cancels", VK_ESCAPE, false, 0, IDCANCEL},
    };
    // Focus starts on field 10 between 9 and OK, so Tab lands on IDOK and Shift+Tab on 9. Return
    // and Escape end the dialog, with IDOK and IDCANCEL.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PDialog dlg(nullptr, "HOTKEYLEAVING");
        PHotKey::registerControlClass();
        // Stays -1 if the script never runs, which the check after execute catches; the script
        // itself sets 0 or 1.
        INT_PTR endedWith = -1;
        automation::expectDialog("HOTKEYLEAVING", [&](automation::ModalDialog& d) {
            auto* field = new PHotKey(&dlg, 10);
            field->forceControl();
            EXPECT_EQ(d.text(10), "") << "no key, no text";
            d.focus(10);
            automation::setKeyDown(VK_SHIFT, c.shift);
            MSG key{d.item(10), WM_KEYDOWN, c.key, 0, 0, {0, 0}};
            // The pending message travels in the last argument, as the dialog manager sends it, so
            // the field can answer for this key. Not claiming it leaves the key to the dialog's
            // navigation.
            EXPECT_EQ(SendMessage(d.item(10), WM_GETDLGCODE, c.key, reinterpret_cast<LPARAM>(&key)) & DLGC_WANTALLKEYS,
                      0u);
            EXPECT_TRUE(IsDialogMessage(d.hwnd(), &key));
            // Shift must be up before the Ctrl part, or the Shift+Tab case would yield
            // Ctrl+Shift+Tab.
            automation::setKeyDown(VK_SHIFT, false);
            EXPECT_EQ(field->getHotKey().getId(), 0) << "the key is no hot key";
            if (c.focusAfter) {
                EXPECT_EQ(GetFocus(), d.item(c.focusAfter));
                // With Ctrl the same key is one to choose.
                d.focus(10);
                automation::setKeyDown(VK_CONTROL, true);
                MSG chosen{d.item(10), WM_KEYDOWN, c.key, 0, 0, {0, 0}};
                EXPECT_EQ(
                    SendMessage(d.item(10), WM_GETDLGCODE, c.key, reinterpret_cast<LPARAM>(&chosen)) & DLGC_WANTALLKEYS,
                    static_cast<LRESULT>(DLGC_WANTALLKEYS));
                // Sent straight to the field, not through IsDialogMessage, once the query above
                // has shown that the field claims it.
                SendMessage(d.item(10), WM_KEYDOWN, c.key, 0);
                automation::setKeyDown(VK_CONTROL, false);
                EXPECT_EQ(field->getHotKey(),
                          PHotKeyHandle(static_cast<uint8_t>(c.key), PHotKeyHandle::MOD_CONTROL_KEY));
                // Tab moves the focus without ending the dialog, so the script closes it. That
                // result says nothing about the key, hence the check after execute skips these
                // cases.
                d.end(IDCANCEL);
            }
            endedWith = d.ended() ? 1 : 0;
        });
        const INT_PTR result = dlg.execute();
        if (!c.focusAfter) {
            EXPECT_EQ(result, c.ended);
        }
        EXPECT_GE(endedWith, 0);
    }
}

}  // namespace
