// A person at the test X server adds a device through the wizard, as a host
// program shows it: each page the walk comes to shows what the same page
// shows headless, and that is its reviewed picture. The rows of the device
// lists are chosen by clicks, the fields clicked and typed into, the pages
// stepped by Next and Back; a folder machine finished is written to the
// device file with the folder typed, and a network machine typed through and
// cancelled writes nothing. Where the controls lie is read from the same
// wizard laid out headless in this process first. Skipped without the test
// server.
#include "BroskelFixture.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/DeviceStore.h"
#include "testing/platform/Golden.h"
#include "testing/platform/HeadlessPicture.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/display.h"
#include "win32/propsheet.h"
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace automation = platform::automation;
using automation::ModalDialog;

enum : int {
    IDC_DEVICEWIZARDDISPLAY_MANUFACTURERS = 14006,
    IDC_DEVICEWIZARDDISPLAY_MODELS = 14007,
    IDC_DEVICEWIZARDDISPLAY_ADDRESS = 14085,
    IDC_DEVICEWIZARDDISPLAY_SERVER_NAME = 14087,
    IDC_DEVICEWIZARDDISPLAY_FOLDER = 14241,
};
constexpr const char* kCaption = "Add New Device Wizard";

using testpicture::Picture;
using testpicture::pictureOf;

// A point of a window, from its dialog's top-left corner.
POINT inDialog(HWND dialog, HWND of, POINT client) {
    RECT s;
    GetWindowRect(dialog, &s);
    ClientToScreen(of, &client);
    return POINT{client.x - s.left, client.y - s.top};
}
POINT centreOf(HWND dialog, HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    return inDialog(dialog, control, POINT{r.right / 2, r.bottom / 2});
}
// The middle of a list's row: the list draws its rows from 2 pixels below
// its top, each a line of its font and 2 pixels high.
POINT rowOf(HWND dialog, HWND list, const char* text) {
    const LRESULT row = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    EXPECT_NE(row, LB_ERR) << text;
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    RECT r{};
    GetClientRect(list, &r);
    const int height = tm.tmHeight + 2;
    return inDialog(dialog, list, POINT{r.right / 2, 2 + static_cast<int>(row) * height + height / 2});
}

// Selects the list entry as a click does, telling the page.
void devicewizardDisplayPick(ModalDialog& d, int id, const char* text) {
    HWND list = d.item(id);
    ASSERT_NE(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)), LB_ERR)
        << text;
    SendMessage(GetParent(list), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

class DeviceWizardOnDisplay : public BroskelTest {
protected:
    DeviceWizardOnDisplay() { EXPECT_EQ(InitBroskel(), 1); }
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        std::filesystem::create_directory(file("STICK"));
    }
    void TearDown() override {
        if (!displaySet) return;
        if (displayOpen) platform::display::close();
        if (hadDisplay)
            ::setenv("DISPLAY", oldDisplay.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    // From here on the wizard shows on the test server.
    void openDisplay() {
        displaySet = true;
        if (const char* old = std::getenv("DISPLAY")) {
            hadDisplay = true;
            oldDisplay = old;
        }
        ::setenv("DISPLAY", XClient::testDisplay().c_str(), 1);
        std::string why;
        ASSERT_TRUE(platform::display::open(&why)) << why;
        displayOpen = true;
    }
    // Renders the page laid out here: compared with its reviewed picture
    // when it has one, and kept for the display.
    void keep(ModalDialog& d, const std::string& page, bool reviewed = true) {
        const std::string png = file(page + ".png");
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png)) << page;
        if (reviewed) {
            EXPECT_GOLDEN(png, "dialog-device-wizard-" + page);
        }
        pictures[page] = pictureOf(d.hwnd());
    }

    // Runs the wizard on the display while the walk, on a thread of its own,
    // works it as a person; the wizard's answer. A walk that fails ends the
    // wizard's modal run, so a fault fails the test and does not hang it.
    INT_PTR runWith(CDeviceWizard& wizard, const std::function<void()>& walk) {
        const DWORD owner = GetCurrentThreadId();
        std::thread personThread([&] {
            walk();
            if (::testing::Test::HasFailure()) PostThreadMessage(owner, WM_QUIT, 0, 0);
        });
        const INT_PTR answer = wizard.DoModal();
        personThread.join();
        MSG m;
        while (PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        return answer;
    }

    // The person's side.
    // Whether the display shows the wizard as the picture has it (within a
    // little for the text's antialiasing) before the time is up.
    bool shows(const std::string& page) { return testpicture::showsAs(*person, window, pictures.at(page)); }
    void clickAt(const POINT& point) {
        const XClient::Rect g = person->geometry(window);
        person->click(g.x + point.x, g.y + point.y);
    }
    // Clicks the button and waits until the wizard has handled it.
    void press(const POINT& point) {
        clickAt(point);
        EXPECT_TRUE(person->caughtUp(window, 10000));
    }
    // The wizard's window once it shows and has the keyboard; false after
    // a failure.
    bool found() {
        window = person->findWindowOf(getpid(), kCaption, 20000);
        EXPECT_NE(window, 0u) << "the wizard shows";
        return window && person->waitForFocus(window, 10000) && person->caughtUp(window, 10000);
    }

    std::unique_ptr<XClient> person;
    uint32_t window = 0;
    std::string oldDisplay;
    bool displaySet = false, hadDisplay = false, displayOpen = false;
    std::map<std::string, Picture> pictures;
    // Where the controls lie, from the wizard's top-left corner.
    std::map<std::string, POINT> where;
};

TEST_F(DeviceWizardOnDisplay, AFolderMachineIsAddedAndANetworkMachineCancelledAsShownHeadless) {
    const std::string stick = file("STICK");
    // Laid out headless: the pages as reviewed, and where things lie.
    automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
        keep(d, "welcome");
        where["next"] = centreOf(d.hwnd(), d.item(ID_WIZNEXT));
        where["back"] = centreOf(d.hwnd(), d.item(ID_WIZBACK));
        where["cancel"] = centreOf(d.hwnd(), d.item(IDCANCEL));
        d.click(ID_WIZNEXT);
        keep(d, "device-type");
        where["wireless"] = rowOf(d.hwnd(), d.item(IDC_DEVICEWIZARDDISPLAY_MANUFACTURERS), "Wireless Devices");
        where["folder kind"] = rowOf(d.hwnd(), d.item(IDC_DEVICEWIZARDDISPLAY_MODELS), "USB Stick or Folder");
        devicewizardDisplayPick(d, IDC_DEVICEWIZARDDISPLAY_MODELS, "USB Stick or Folder");
        d.click(ID_WIZNEXT);
        keep(d, "folder");
        where["folder"] = centreOf(d.hwnd(), d.item(IDC_DEVICEWIZARDDISPLAY_FOLDER));
        d.setText(IDC_DEVICEWIZARDDISPLAY_FOLDER, stick);
        d.click(ID_WIZNEXT);
        keep(d, "completion");
        where["finish"] = centreOf(d.hwnd(), d.item(ID_WIZFINISH));
        d.click(ID_WIZBACK);
        d.click(ID_WIZBACK);
        devicewizardDisplayPick(d, IDC_DEVICEWIZARDDISPLAY_MANUFACTURERS, "Wireless Devices");
        where["network kind"] = rowOf(d.hwnd(), d.item(IDC_DEVICEWIZARDDISPLAY_MODELS), "Varrowe Wireless");
        devicewizardDisplayPick(d, IDC_DEVICEWIZARDDISPLAY_MODELS, "Varrowe Wireless");
        d.click(ID_WIZNEXT);
        keep(d, "serial-server");
        // A person typing an address clicks into its first field.
        RECT address{};
        GetClientRect(d.item(IDC_DEVICEWIZARDDISPLAY_ADDRESS), &address);
        where["address"] =
            inDialog(d.hwnd(), d.item(IDC_DEVICEWIZARDDISPLAY_ADDRESS), POINT{address.right / 8, address.bottom / 2});
        where["server name"] = centreOf(d.hwnd(), d.item(IDC_DEVICEWIZARDDISPLAY_SERVER_NAME));
        d.setText(IDC_DEVICEWIZARDDISPLAY_ADDRESS, "192.168.1.37");
        d.setText(IDC_DEVICEWIZARDDISPLAY_SERVER_NAME, "Shop 1");
        d.click(ID_WIZNEXT);
        keep(d, "network-speed", false);
        d.click(IDCANCEL);
    });
    {
        CDeviceWizard wizard;
        ASSERT_EQ(wizard.DoModal(), IDCANCEL);
    }
    ASSERT_TRUE(automation::unusedDialogScripts().empty());
    ASSERT_FALSE(HasFailure()) << "the pages laid out here are the reviewed ones";

    openDisplay();
    // The folder machine: the kind's row clicked, the folder typed, Finish.
    CDeviceWizard folderMachine;
    const INT_PTR finished = runWith(folderMachine, [&] {
        if (!found()) return;
        EXPECT_TRUE(shows("welcome"));
        press(where.at("next"));
        EXPECT_TRUE(shows("device-type"));
        press(where.at("folder kind"));
        press(where.at("next"));
        EXPECT_TRUE(shows("folder")) << "the folder kind's page follows";
        press(where.at("folder"));
        EXPECT_TRUE(person->typeText(stick));
        press(where.at("next"));
        EXPECT_TRUE(shows("completion")) << "the folder typed is taken";
        clickAt(where.at("finish"));
    });
    EXPECT_EQ(finished, ID_WIZFINISH);
    std::vector<DeviceRecord> records;
    ASSERT_EQ(devicestore::read(records), devicestore::Status::Ok);
    ASSERT_EQ(records.size(), 1u) << "Finish adds the device";
    DeviceEntry entry;
    ASSERT_TRUE(readDeviceRecord(records[0], entry));
    EXPECT_EQ(entry.kindClass, kFolderKindClass);
    EXPECT_EQ(entry.portName, stick) << "the folder typed";

    // The network machine: its maker's and its kind's rows, the address and
    // name typed, on to the speeds and back, then Cancel.
    CDeviceWizard networkMachine;
    const INT_PTR cancelled = runWith(networkMachine, [&] {
        if (!found()) return;
        press(where.at("next"));
        press(where.at("wireless"));
        press(where.at("network kind"));
        press(where.at("next"));
        EXPECT_TRUE(shows("serial-server")) << "the network kind's page follows";
        press(where.at("address"));
        EXPECT_TRUE(person->typeText("192.168.1.37"));
        press(where.at("server name"));
        EXPECT_TRUE(person->typeText("Shop 1"));
        press(where.at("next"));
        EXPECT_TRUE(shows("network-speed")) << "Next takes the typed address and name";
        press(where.at("back"));
        clickAt(where.at("cancel"));
    });
    EXPECT_EQ(cancelled, IDCANCEL);
    CString typed;
    EXPECT_EQ(networkMachine.dictionary.GetString("IPADDRESS", typed), 0);
    EXPECT_EQ(std::string(typed.GetString()), "192.168.1.37");
    EXPECT_EQ(networkMachine.dictionary.GetString("DEVICENAME", typed), 0);
    EXPECT_EQ(std::string(typed.GetString()), "Shop 1");
    ASSERT_EQ(devicestore::read(records), devicestore::Status::Ok);
    EXPECT_EQ(records.size(), 1u) << "Cancel adds nothing";
}

}  // namespace
