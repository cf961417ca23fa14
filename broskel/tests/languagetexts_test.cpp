// A language file is outside input: its texts are checked when it loads, so
// that a text the library fills in never reads an argument that is not
// there. Every dialog of the library and the progress window are shown with
// a file whose every text is "%s%s%s".
#include "BroskelFixture.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/CMachineFormats.h"
#include "broskel/COutputProgress.h"
#include "broskel/CRenameDevice.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"
#include "testing/corvane/RecordingDeviceBackEnd.h"
#include "win32/automation.h"
#include "win32/comm.h"

namespace {

using platform::automation::ModalDialog;
namespace automation = platform::automation;

// Just the controls that the scripts below operate are listed; a page that is merely rendered
// needs no id here.
enum : int {
    IDC_LANGUAGETEXTS_MANUFACTURERS = 14006,
    IDC_LANGUAGETEXTS_MODELS = 14007,
    IDC_LANGUAGETEXTS_CONFIGURE = 14020,
    IDC_LANGUAGETEXTS_SENSOR = 14077,
    IDC_LANGUAGETEXTS_ADDRESS = 14085,
    IDC_LANGUAGETEXTS_TCP_PORT = 14086,
    IDC_LANGUAGETEXTS_SERVER_NAME = 14087,
    IDC_LANGUAGETEXTS_FOLDER = 14241,
};

// The constructor writes the language file and then starts the library, so a test body meets the
// texts as they came out of loading. Dialogs are driven by scripts registered before the modal
// call that shows them.
class HostileTextsTest : public BroskelTest {
protected:
    HostileTextsTest() {
        LanguageResourceFile f;
        f.fileVersion = kBroskinVersion;
// Strings.def expands to one assignment for each entry; the entry's name and built-in text are
// dropped and its number gets three conversions.
#define X(name, id, text) f.strings[id] = "%s%s%s";
#include "broskel/Strings.def"
#undef X
        // emplace leaves a number that Strings.def already filled as it is, so this text, with %n
        // added, goes just to numbers without a built-in one.
        for (int id = 14000; id < 14300; ++id) f.strings.emplace(id, "%s%s%s%n");
        EXPECT_TRUE(f.write(file("Broskin.DLL")));
        EXPECT_EQ(InitBroskel(), 1);
        platform::ports::script() = std::map<int, platform::ports::Port>{{1, {false, BAUD_115200}}};
        std::filesystem::create_directory(file("STICK"));
    }
    // A script left over means that an expected dialog did not come up, which the test body alone
    // might not notice.
    ~HostileTextsTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    void render(HWND window, const std::string& name) {
        std::string png = file(name + ".png");
        // The assertion leaves render only, not the script that called it; it also keeps file_size
        // from throwing on a picture that was not written.
        ASSERT_TRUE(automation::renderWindowToPng(window, png)) << name;
        EXPECT_GT(std::filesystem::file_size(png), 0u) << name;
    }
    // Runs the wizard for the kind, rendering its first pages; the script
    // works (and renders) the pages behind the device-type page, ending on
    // the completion page.
    void runWizard(const char* group, const char* model, std::function<void(ModalDialog&)> script) {
        CDeviceWizard wizard;
        // Registered before DoModal, which does not return until the wizard has ended; the script
        // runs while it is open.
        automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
            render(d.hwnd(), "welcome");
            d.click(ID_WIZNEXT);
            render(d.hwnd(), "type");
            // A start index of -1 searches the list from its top, and the text matches an item
            // that begins with it.
            SendMessage(d.item(IDC_LANGUAGETEXTS_MANUFACTURERS), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(group));
            // Selecting by message sends no LBN_SELCHANGE, so the page is told by hand before a
            // model is looked up in the second list.
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(IDC_LANGUAGETEXTS_MANUFACTURERS, LBN_SELCHANGE), 0);
            SendMessage(d.item(IDC_LANGUAGETEXTS_MODELS), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(model));
            d.click(ID_WIZNEXT);
            script(d);
            render(d.hwnd(), std::string(model) + "-completion");
            d.click(ID_WIZFINISH);
        });
        EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    }
    // Renders the page shown and goes to the next.
    void next(ModalDialog& d, const std::string& name) {
        // The picture comes first, since the click takes the page away.
        render(d.hwnd(), name);
        d.click(ID_WIZNEXT);
    }
};

TEST_F(HostileTextsTest, TextsThatDoNotMatchTheBuiltInOnesAreReplacedOnLoad) {
    // The built-in text takes a number first; "%s%s%s" would read that number as a pointer, so the
    // file's text must not survive.
    EXPECT_EQ(broskelString(IDS_SIZE_FORMAT), PString("(%.1f %s of %.1f %s copied.)"));
    EXPECT_EQ(broskelString(IDS_DEVICE_WIZARD), PString("Add New Device Wizard"));
    // 14299 is the last number the constructor's loop fills; with no built-in text to fall back
    // on, the result is empty.
    EXPECT_EQ(broskelString(14299), PString()) << "a text of no built-in number that carries conversions is dropped";
    EXPECT_EQ(progressSizeText(30 * 1024, 300 * 1024), PString("(30.0 KB of 300.0 KB copied.)"));
}

TEST_F(HostileTextsTest, EveryDialogAndTheProgressWindowShow) {
    setNT(false);
    RecordingDeviceBackEnd backEnd;
    backEnd.createAnswer = 4;  // the completion page's failure message too
    // The 4 in the text is createAnswer, so the back end's code has reached the message.
    automation::expectMessageBox("Error Code 4.", IDOK);
    runWizard("Generic Devices", "Varrowe Serial", [&](ModalDialog& d) {
        next(d, "port");
        next(d, "speed");
        // Clicked before the page is left: this run goes on to the method, sensor and name pages,
        // while the wireless run below, without the clicks, goes from collection to completion.
        d.click(IDC_LANGUAGETEXTS_CONFIGURE);
        next(d, "collection");
        d.click(IDC_LANGUAGETEXTS_SENSOR);
        next(d, "method");
        next(d, "sensor");
        next(d, "name");
    });
    // With creation succeeding again, the next two runs expect no message box.
    backEnd.createAnswer = 0;
    setNT(true);
    runWizard("Wireless Devices", "Varrowe Wireless", [&](ModalDialog& d) {
        d.setText(IDC_LANGUAGETEXTS_ADDRESS, "192.168.1.37");
        d.setText(IDC_LANGUAGETEXTS_TCP_PORT, "4660");
        // The name typed by the user carries a conversion as well, so it must be shown as data and
        // not used as a format.
        d.setText(IDC_LANGUAGETEXTS_SERVER_NAME, "Shop %s");
        next(d, "server");
        next(d, "server-speed");
        next(d, "server-collection");
    });
    runWizard("Generic Devices", "USB Stick or Folder", [&](ModalDialog& d) {
        d.setText(IDC_LANGUAGETEXTS_FOLDER, file("STICK").c_str());
        next(d, "folder");
    });
    // One record for each wizard run, the first included, although its creation was answered with
    // 4.
    EXPECT_EQ(backEnd.records.size(), 3u);

    automation::expectDialog("#14025", [&](ModalDialog& d) {
        render(d.hwnd(), "rename");
        d.click(IDCANCEL);
    });
    CRenameDevice rename("Shop %s%s%s", nullptr);
    rename.DoModal();

    automation::expectDialog("CMachineFormats", [&](ModalDialog& d) {
        for (int page = 0; page < 3; ++page) {
            // PSM_SETCURSEL takes the zero-based page index in wParam.
            SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
            render(d.hwnd(), "formats" + std::to_string(page));
        }
        d.click(IDCANCEL);
    });
    CMachineFormats formats;
    formats.DoModal();

    // Both the device name and the display name hold a %s that has to come through as plain text.
    auto* progress = new COutputProgress("Shop %s", "/tmp/Brosk1.dst", "rose %s.dst", 1);
    ASSERT_TRUE(progress->create());
    HWND window = progress->m_hWnd;
    progress->startOutput();
    // 30u << 10 is 30 KB and 2u << 20 is 2 MB, each out of 3 MB, so small and large amounts are
    // both drawn.
    for (auto [type, sent] : {std::pair{3, 30u << 10}, {3, 2u << 20}, {6, 2u << 20}}) {
        ProgressRecord record{sent, 3u << 20, 1460};
        progress->updateProgress(type, &record);
        render(window, "progress" + std::to_string(type));
    }
    DestroyWindow(window);

    // Without a component manager the device-type page says so and the
    // wizard ends.
    destroyComponentManager();
    automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) { d.click(ID_WIZNEXT); });
    automation::expectMessageBox("Error Code:  -1", IDOK);
    CDeviceWizard wizard;
    // The wizard reports IDCANCEL although the script clicked nothing but Next.
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}

}  // namespace
