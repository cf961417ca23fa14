// The hot-key field: a key pressed in it with its modifiers becomes its key
// and its text, its parent hears of the change, Backspace alone clears it,
// and a key given to it shows without a notice.
#include "kestrow/PDialog.h"
#include "kestrow/PHotKeyControl.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include <gtest/gtest.h>

namespace {

namespace automation = platform::automation;
constexpr uint8_t kF5 = 0x74;

const DialogItem kHotKeyItems[] = {
    {"msctls_hotkey32", 10, "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 4, 4, 80, 12},
};
const DialogTemplate kHotKeyTemplate{WS_POPUP | WS_CAPTION, "Keys", "MS Sans Serif", 8, 0, 0, 100, 40, kHotKeyItems, 1};

class KeysDialog : public PDialog {
public:
    KeysDialog() : PDialog(nullptr, "HOTKEYFIELD") { PHotKey::registerControlClass(); }
    int processNotificationEvent(PEvent& e) override {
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
        field->forceControl();
        EXPECT_EQ(SendMessage(d.item(10), WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
        field->setHotKey(PHotKeyHandle('S', PHotKeyHandle::MOD_CONTROL_KEY));
        EXPECT_EQ(d.text(10), "Ctrl+S");
        const int before = dlg.changes;
        automation::setKeyDown(VK_CONTROL, true);
        automation::setKeyDown(VK_SHIFT, true);
        SendMessage(d.item(10), WM_KEYDOWN, VK_CONTROL, 0);
        EXPECT_EQ(field->getHotKey().getId(), PHotKeyHandle('S', PHotKeyHandle::MOD_CONTROL_KEY).getId())
            << "a modifier alone is no key";
        SendMessage(d.item(10), WM_KEYDOWN, kF5, 0);
        automation::setKeyDown(VK_CONTROL, false);
        automation::setKeyDown(VK_SHIFT, false);
        EXPECT_EQ(field->getHotKey(),
                  PHotKeyHandle(kF5, PHotKeyHandle::MOD_CONTROL_KEY | PHotKeyHandle::MOD_SHIFT_KEY));
        EXPECT_EQ(d.text(10), "Ctrl+Shift+F5");
        EXPECT_GT(dlg.changes, before) << "the parent heard of it";
        SendMessage(d.item(10), WM_CHAR, 'x', 0);
        EXPECT_EQ(d.text(10), "Ctrl+Shift+F5") << "characters are not typed into it";
        SendMessage(d.item(10), WM_KEYDOWN, VK_BACK, 0);
        EXPECT_EQ(field->getHotKey().getId(), 0);
        EXPECT_EQ(d.text(10), "");
        d.end(IDCANCEL);
    });
    EXPECT_EQ(dlg.execute(), IDCANCEL);
}

}  // namespace
