// The rename-device dialog as a host program runs it.
#include "BroskelFixture.h"
#include "broskel/CRenameDevice.h"
#include "testing/platform/Golden.h"
#include "win32/automation.h"

namespace {

using platform::automation::ModalDialog;
// The edit field that holds the name. Each test announces a handler first; DoModal then runs it
// against the open dialog, and the handler's click ends the call, after which the result is
// checked.
constexpr int IDC_DEVICE_NAME = 14025;

TEST_F(BroskelTest, RenameDeviceAnswersTheButtonAndKeepsTheNameOnCancel) {
    // An empty typed text is a real answer and is accepted with OK, unlike null, which leaves the
    // field alone.
    struct Case {
        const char* typed;  // null: left as shown
        int button, answer;
        const char* name;
    } cases[] = {
        {"Shop 2", IDOK, IDOK, "Shop 2"},
        {"", IDOK, IDOK, ""},
        {nullptr, IDOK, IDOK, "Shop 1"},
        {"Shop 2", IDCANCEL, IDCANCEL, "Shop 1"},
    };
    for (const Case& c : cases) {
        // The handler captures the case by reference, which holds because it runs inside DoModal,
        // within the same turn of the loop.
        platform::automation::expectDialog("#14025", [&](ModalDialog& d) {
            EXPECT_EQ(d.caption(), "Rename Device");
            EXPECT_EQ(d.text(IDC_DEVICE_NAME), "Shop 1");
            EXPECT_EQ(d.text(IDOK), "&Rename");
            if (c.typed) d.type(IDC_DEVICE_NAME, c.typed);
            d.click(c.button);
        });
        CRenameDevice dialog("Shop 1", nullptr);
        EXPECT_EQ(dialog.DoModal(), c.answer) << (c.typed ? c.typed : "(none)");
        EXPECT_EQ(std::string(dialog.m_deviceName.GetString()), c.name);
    }
}

TEST_F(BroskelTest, RenameDeviceLooksAsReviewed) {
    const std::string png = file("dialog-rename-device.png");
    platform::automation::expectDialog("#14025", [&](ModalDialog& d) {
        ASSERT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
        // The click comes after the picture is taken, since it closes the window.
        d.click(IDCANCEL);
    });
    CRenameDevice dialog("Shop 1", nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-rename-device");
}

}  // namespace
