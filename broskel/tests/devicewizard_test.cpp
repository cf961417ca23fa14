// The add-device wizard worked as the user works it, with scripted ports and
// the recording device back end.
#include "BroskelFixture.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/Templates.h"
#include "testing/corvane/RecordingDeviceBackEnd.h"
#include "testing/platform/Golden.h"
#include "win32/automation.h"
#include "win32/comm.h"
#include "win32/resource.h"
#include <set>
#include <vector>

namespace {

using platform::automation::ModalDialog;
namespace automation = platform::automation;

// Works the add-device wizard through its modal run: a test queues a script with expectDialog, and
// DoModal then runs that script against the open wizard, which it steps by button id. Results are
// read from three places: the lists a page fills, the wizard's dictionary of answers, and pixels
// of the rendered window. Scripted ports, the NT setting and the back end's answer are set before
// DoModal, because the pages draw on them while it runs. The dictionary belongs to the wizard
// object, so it can still be read after the run has ended, cancelled or finished.
enum : int {
    IDC_DEVICEWIZARD_MANUFACTURERS = 14006,
    IDC_DEVICEWIZARD_MODELS = 14007,
    IDC_DEVICEWIZARD_PORTS = 14009,
    IDC_DEVICEWIZARD_SPEEDS = 14010,
    IDC_DEVICEWIZARD_CONFIGURE = 14020,
    IDC_DEVICEWIZARD_SENSOR = 14077,
    IDC_SENSOR_PORT = 14078,
    IDC_NAME = 14082,
    IDC_HEADS = 14084,
    IDC_DEVICEWIZARD_ADDRESS = 14085,
    IDC_DEVICEWIZARD_TCP_PORT = 14086,
    IDC_DEVICEWIZARD_SERVER_NAME = 14087,
    IDC_DEVICEWIZARD_FOLDER = 14241,
};

// Reads the entries in list order. LB_GETTEXT is given no buffer size, so an entry has to fit in
// 255 characters and its terminator. A failed count is LB_ERR, which is -1, and then the loop does
// not run and the result is empty.
std::vector<std::string> listEntries(HWND list) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

// With nothing selected LB_GETCURSEL gives LB_ERR, -1, which becomes an empty string, so a
// comparison with an entry's text simply fails.
std::string listSelection(HWND list) {
    int i = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (i < 0) return std::string();
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
}

// Selects the list entry as a click does, telling the page.
void devicewizardPick(ModalDialog& d, int id, const char* text) {
    HWND list = d.item(id);
    // LB_SELECTSTRING matches the beginning of an entry without regard to case, and -1 searches
    // from the top: the first entry that starts with the text is taken. A failed ASSERT leaves
    // this helper but not the script that called it.
    ASSERT_NE(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)), LB_ERR)
        << text;
    // A selection made by message sends no notification of its own, so the page is told by hand;
    // without this it would go on with the entry chosen before.
    SendMessage(GetParent(list), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

class DeviceWizardTest : public BroskelTest {
protected:
    DeviceWizardTest() { EXPECT_EQ(InitBroskel(), 1); }
    // A script still queued here means that its dialog never opened, and the checks inside that
    // script never ran; this turns such a silent pass into a failure.
    ~DeviceWizardTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    // The device-type page of a wizard, with the kind chosen and Next pressed.
    static void chooseKind(ModalDialog& d, const char* group, const char* model) {
        d.click(ID_WIZNEXT);
        // The group goes first, because the model is then looked for in the list as the chosen
        // group leaves it.
        devicewizardPick(d, IDC_DEVICEWIZARD_MANUFACTURERS, group);
        devicewizardPick(d, IDC_DEVICEWIZARD_MODELS, model);
        d.click(ID_WIZNEXT);
    }
    // A missing key or one of another kind fails the test with the key's name and gives an empty
    // string. The return type makes a std::string copy before v goes.
    std::string text(const CDeviceWizard& w, const char* key) {
        CString v;
        EXPECT_EQ(w.dictionary.GetString(key, v), 0) << key;
        return v.GetString();
    }
    // Starts from 0, so after a failed lookup, which is reported with its key, the caller compares
    // with 0 and not with a stray value.
    uint32_t number(const CDeviceWizard& w, const char* key) {
        uint32_t v = 0;
        EXPECT_EQ(w.dictionary.GetDWORD(key, v), 0) << key;
        return v;
    }
    // Being a member, it is built before the constructor's body calls InitBroskel, and it stays in
    // place until after the destructor's check. Tests read the created devices from records and
    // set createAnswer to make a creation fail.
    RecordingDeviceBackEnd backEnd_;
};

TEST_F(DeviceWizardTest, ASerialServerMachineIsAddedWithTheAnswersOfItsPages) {
    setNT(true);
    CDeviceWizard wizard;
    automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Add New Device Wizard");
        d.click(ID_WIZNEXT);
        EXPECT_EQ(listEntries(d.item(IDC_DEVICEWIZARD_MANUFACTURERS)),
                  (std::vector<std::string>{"Generic Devices", "Wireless Devices"}));
        EXPECT_EQ(listSelection(d.item(IDC_DEVICEWIZARD_MANUFACTURERS)), "Generic Devices");
        EXPECT_EQ(listSelection(d.item(IDC_DEVICEWIZARD_MODELS)), "Barudan Serial");
        devicewizardPick(d, IDC_DEVICEWIZARD_MANUFACTURERS, "Wireless Devices");
        devicewizardPick(d, IDC_DEVICEWIZARD_MODELS, "Varrowe Wireless");
        d.click(ID_WIZNEXT);
        EXPECT_EQ(d.text(IDC_DEVICEWIZARD_TCP_PORT), "4660");
        // Typed once, before the refusals: the loop below changes the name and the port alone, so
        // the address has to survive every refused Next.
        d.setText(IDC_DEVICEWIZARD_ADDRESS, "192.168.1.37");
        // Refused without a message: punctuation in the name, a port outside 1 to 65535.
        for (auto [name, port] : {std::pair{"Shop.1", "4660"}, {"A,B", "4660"}, {"Shop 1", "0"}, {"Shop 1", "70000"}}) {
            d.setText(IDC_DEVICEWIZARD_SERVER_NAME, name);
            d.setText(IDC_DEVICEWIZARD_TCP_PORT, port);
            d.click(ID_WIZNEXT);
            // The address field still being found is the sign that Next did not leave the page. As
            // no message box is expected here, the refusal has to be a quiet one.
            EXPECT_NE(d.item(IDC_DEVICEWIZARD_ADDRESS), nullptr) << name << " " << port;
        }
        // The blanks around the name are dropped and the one inside is kept: the dictionary holds
        // "Shop 1" at the end.
        d.setText(IDC_DEVICEWIZARD_SERVER_NAME, "  Shop 1 ");
        d.setText(IDC_DEVICEWIZARD_TCP_PORT, "4660");
        d.click(ID_WIZNEXT);
        // A network machine's port is not probed: the usual speeds.
        EXPECT_EQ(listEntries(d.item(IDC_DEVICEWIZARD_SPEEDS)),
                  (std::vector<std::string>{"38400 bps", "19200 bps", "9600 bps", "4800 bps", "2400 bps", "1200 bps"}));
        d.click(ID_WIZNEXT);
        // The box is found but left unclicked, so the next page is the last one and
        // LINDRADATACOLLECTION is never entered, which the HasKey check below relies on.
        ASSERT_NE(d.item(IDC_DEVICEWIZARD_CONFIGURE), nullptr) << "the speed decides on data collection for this kind";
        d.click(ID_WIZNEXT);
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(number(wizard, "TCPMACHINE"), 1u);
    EXPECT_EQ(number(wizard, "PORT"), 37u);
    EXPECT_EQ(number(wizard, "ATOPPORT"), 4660u);
    EXPECT_EQ(text(wizard, "IPADDRESS"), "192.168.1.37");
    EXPECT_EQ(text(wizard, "DEVICENAME"), "Shop 1");
    EXPECT_EQ(text(wizard, "PORTNAME"), "COM37");
    EXPECT_FALSE(wizard.dictionary.HasKey("LINDRADATACOLLECTION"));
    // One record for the whole walk: the refused attempts created nothing, and Finish created a
    // single device.
    EXPECT_EQ(backEnd_.records.size(), 1u);
}

// Opens the same five scripted ports for two kinds. A port is keyed by its COM number and holds
// whether another program has it and the highest speed it reaches. The names follow the number:
// COM4 is ttyS3, COM65 begins the ttyUSB names and COM129 the ttyACM names.
TEST_F(DeviceWizardTest, ThePortsThatOpenAndTheSpeedsTheyReach) {
    setNT(true);
    // The speeds depend on the kind as well as on the port: COM1 reaches 115200, yet the first
    // kind's list starts at 57600 and the puncher's holds just 600 and 300.
    struct Case {
        const char* model;
        std::vector<std::string> speeds;
    } cases[] = {
        {"Barudan Serial", {"57600 bps", "38400 bps", "19200 bps", "9600 bps", "4800 bps", "2400 bps", "1200 bps"}},
        {"Gnt-FACIT Tape Puncher", {"600 bps", "300 bps"}},
    };
    for (const Case& c : cases) {
        platform::ports::script() = std::map<int, platform::ports::Port>{{1, {false, BAUD_115200}},
                                                                         {3, {true, BAUD_115200}},
                                                                         {4, {false, BAUD_9600}},
                                                                         {65, {false, BAUD_9600}},
                                                                         {129, {false, BAUD_9600}}};
        CDeviceWizard wizard;
        automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
            chooseKind(d, "Generic Devices", c.model);
            EXPECT_EQ(listEntries(d.item(IDC_DEVICEWIZARD_PORTS)),
                      (std::vector<std::string>{"Serial Communications Port (COM1) /dev/ttyS0",
                                                "Serial Communications Port (COM4) /dev/ttyS3",
                                                "Serial Communications Port (COM65) /dev/ttyUSB0",
                                                "Serial Communications Port (COM129) /dev/ttyACM0"}))
                << "COM3 is held by another program";
            // No port is picked, so the first in the list is taken; PORTNAME is checked to be COM1
            // after the run.
            d.click(ID_WIZNEXT);
            EXPECT_EQ(listEntries(d.item(IDC_DEVICEWIZARD_SPEEDS)), c.speeds) << c.model;
            d.click(IDCANCEL);
        });
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
        // Answers are entered as the pages are left, so the port is in the dictionary although the
        // wizard was cancelled.
        EXPECT_EQ(text(wizard, "PORTNAME"), "COM1");
    }
}

// Takes the data collection branch with refused and accepted answers, then lets the creation
// itself fail. The script's later steps depend on which page the earlier ones leave open, so the
// order of the cases matters.
TEST_F(DeviceWizardTest, DataCollectionTakesOnlyValidSensorPortsAndHeadCounts) {
    setNT(false);
    // The back end answers the creation with 4, the code the closing message has to show.
    backEnd_.createAnswer = 4;
    platform::ports::script() = std::map<int, platform::ports::Port>{{2, {false, BAUD_38400}}};
    CDeviceWizard wizard;
    automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
        chooseKind(d, "Generic Devices", "Barudan Serial");
        d.click(ID_WIZNEXT);  // the port
        d.click(ID_WIZNEXT);  // the speed
        // Turning this on leads Next to the sensor pages. For this kind the port page comes at
        // once; the Varrowe Serial walk further down passes a page on the sensor's use first.
        d.click(IDC_DEVICEWIZARD_CONFIGURE);
        d.click(ID_WIZNEXT);
        // The text is read by its prefix: 0x300, 768 and the octal 01400 (512 + 4 * 64) are one
        // and the same port. 0x305 is refused although it lies between two accepted ports, and
        // 0x400 lies above them.
        struct Port {
            const char* text;
            bool accepted;
            uint32_t value;
        } ports[] = {{"0x300", true, 0x300}, {"768", true, 768},  {"01400", true, 768}, {"0x3F0", true, 0x3F0},
                     {"0x305", false, 0},    {"0x400", false, 0}, {"0", false, 0},      {"0x0", false, 0},
                     {"-1", false, 0},       {"", false, 0}};
        for (const Port& p : ports) {
            d.setText(IDC_SENSOR_PORT, p.text);
            d.click(ID_WIZNEXT);
            if (p.accepted) {
                EXPECT_NE(d.item(IDC_NAME), nullptr) << p.text;
                // Read in the middle of the run: the value is already entered when the next page
                // shows. Back then returns to the port page, where the next case has to start.
                EXPECT_EQ(number(wizard, "SENSORPORT"), p.value) << p.text;
                d.click(ID_WIZBACK);
            } else {
                EXPECT_EQ(d.text(IDC_SENSOR_PORT), "0x300") << p.text << ": the list starts over";
            }
        }
        // The last case was refused, so the page is still the sensor port's and shows 0x300 again;
        // this Next takes that value and goes on to the name.
        d.click(ID_WIZNEXT);
        EXPECT_EQ(d.text(IDC_NAME), "Barudan");
        // The values next to the range on either side, 0 and 10001 around 1 to 10000. A refusal
        // puts the field back to 1.
        for (const char* heads : {"0", "10001"}) {
            d.setText(IDC_HEADS, heads);
            // Queued before the click, because the message box opens and has to be answered while
            // the click is still being handled.
            automation::expectMessageBox("between 1 and 10000", IDOK);
            d.click(ID_WIZNEXT);
            EXPECT_EQ(d.text(IDC_HEADS), "1") << heads;
        }
        // The machine's name has been entered although both attempts to leave the page were
        // refused for the heads.
        EXPECT_EQ(text(wizard, "LINDRAMACHINENAME"), "Barudan");
        d.setText(IDC_HEADS, "4");
        d.click(ID_WIZNEXT);
        automation::expectMessageBox("Device Creation Failed", IDOK);
        d.click(ID_WIZFINISH);
    });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH) << "a failed creation still closes the wizard";
    EXPECT_EQ(number(wizard, "MACHINEHEADS"), 4u);
    EXPECT_EQ(automation::shownMessageBoxes().back().text,
              "The Add New Device Wizard was unable to create the new device.\nError Code 4.");
}

// The library's own pictures are painted: many colours, each with its
// sign (the hoop's wood, the tick's green, the stop sign's red), never a
// plain figure.
TEST_F(DeviceWizardTest, TheLibrarysPicturesArePainted) {
    // The pictures have to be registered before LoadBitmap can find them by number; this test
    // opens no wizard.
    registerLibraryPictures();
    const struct {
        int id, width, height;
        COLORREF sign;
    } cases[] = {{14004, 512, 312, RGB(0xc1, 0x7d, 0x11)},
                 {14005, 499, 59, RGB(0xc1, 0x7d, 0x11)},
                 {14011, 32, 32, RGB(0x72, 0x9f, 0xcf)},
                 {14013, 32, 32, RGB(0x73, 0xd2, 0x16)},
                 {14014, 32, 32, RGB(0xcc, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(c.id));
        ASSERT_NE(bmp, nullptr);
        BITMAP info{};
        GetObject(bmp, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        // GetPixel reads through a device context, so the bitmap is selected into a memory one for
        // the scan.
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bmp);
        std::set<COLORREF> colours;
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x) colours.insert(GetPixel(dc, x, y));
        // The context goes first: a bitmap cannot be deleted while it is selected into one.
        DeleteDC(dc);
        DeleteObject(bmp);
        // A flat figure has a handful of colours, so more than eight are asked for; the sign
        // colour below has to occur exactly, in at least one pixel.
        EXPECT_GT(colours.size(), 8u);
        EXPECT_TRUE(colours.count(c.sign));
    }
}

TEST_F(DeviceWizardTest, TheWizardShowsItsWatermarkAndHeaderPictures) {
    // Pictures of one colour each, in place of the library's artwork.
    static const std::vector<uint32_t> green(512 * 312, 0x00C000), blue(499 * 59, 0x0000C0);
    // The descriptors hold a pointer to the pixels and not the pixels, which is why the two
    // vectors are static. The sizes are those of the library's own 14004 and 14005.
    ResourceBitmap watermark{512, 312, 0, green.data()}, header{499, 59, 0, blue.data()};
    platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(14004), &watermark, sizeof watermark);
    platform::resources::addTestResource(RT_BITMAP, MAKEINTRESOURCE(14005), &header, sizeof header);
    setNT(true);
    CDeviceWizard wizard;
    std::string png = file("wizard.png");
    automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        // The point lies in the left part of the page, where the watermark stands; its green can
        // come from nowhere but the test's picture.
        EXPECT_EQ(automation::pixelAt(d.hwnd(), 20, 150), 0x00C000u) << "the welcome page shows the watermark";
        d.click(ID_WIZNEXT);
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        EXPECT_EQ(automation::pixelAt(d.hwnd(), 20, 20), 0x0000C0u) << "the header band shows the header picture";
        d.click(IDCANCEL);
    });
    wizard.DoModal();
    EXPECT_TRUE(std::filesystem::exists(png));
}

// The first and last pages' texts stand on the white right of the
// watermark's panel, as the page itself is, not on grey bands.
TEST_F(DeviceWizardTest, TheFirstAndLastPagesTextsStandOnThePagesWhite) {
    setNT(true);
    // The folder is made beforehand, so that the folder page has an existing one to take and the
    // walk reaches the last page.
    std::filesystem::create_directory(file("STICK"));
    CDeviceWizard wizard;
    // Gives the colour behind a page's title: the page is a child of the wizard, so the title is
    // looked for in the current page, and the pixel read is 2 in from its lower right corner,
    // clear of the letters.
    auto titleGround = [&](ModalDialog& d) {
        EXPECT_TRUE(automation::renderWindowToPng(d.hwnd(), file("wizard.png")));
        HWND page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
        HWND title = GetDlgItem(page, 14002);
        RECT r;
        GetClientRect(title, &r);
        return automation::pixelAt(title, r.right - 2, r.bottom - 2);  // below and right of the words
    };
    automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
        EXPECT_EQ(titleGround(d), 0xFFFFFFu) << "welcome";
        d.click(ID_WIZNEXT);
        // The group is left as the wizard opens it, Generic Devices, which holds the folder kind.
        devicewizardPick(d, IDC_DEVICEWIZARD_MODELS, "USB Stick or Folder");
        d.click(ID_WIZNEXT);
        d.setText(IDC_DEVICEWIZARD_FOLDER, file("STICK").c_str());
        d.click(ID_WIZNEXT);
        EXPECT_EQ(titleGround(d), 0xFFFFFFu) << "completion";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
}

// The wizard as a person first sees it on each of its pages, before
// anything is typed or chosen there: the serial kind with data collection
// walks most of them, the network and folder kinds the pages of their own.
TEST_F(DeviceWizardTest, LooksAsReviewed) {
    platform::ports::script() =
        std::map<int, platform::ports::Port>{{1, {false, BAUD_115200}}, {2, {false, BAUD_115200}}};
    std::filesystem::create_directory(file("STICK"));
    // Collects the names as the walks render them; the comparisons wait until the walks are over,
    // so one picture that differs does not keep the others from being made.
    std::vector<std::string> goldens;
    // Pictures are taken before a page is touched. A render that fails leaves the lambda before
    // its name is added, so no missing file is compared later.
    auto render = [&](ModalDialog& d, const std::string& page) {
        const std::string name = "dialog-device-wizard-" + page;
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), file(name + ".png"))) << name;
        goldens.push_back(name);
    };
    struct Walk {
        bool nt;
        const char *group, *model;
        std::function<void(ModalDialog&)> pages;  // from the page after the device type to the completion page
    } walks[] = {
        {false, "Generic Devices", "Varrowe Serial",
         [&](ModalDialog& d) {
             render(d, "port");
             d.click(ID_WIZNEXT);
             render(d, "speed");
             d.click(ID_WIZNEXT);
             render(d, "data-collection");
             // Clicked after the picture, which has to show the page untouched, and before Next,
             // which would otherwise skip the sensor pages.
             d.click(IDC_DEVICEWIZARD_CONFIGURE);
             d.click(ID_WIZNEXT);
             render(d, "sensor-use");
             d.click(IDC_DEVICEWIZARD_SENSOR);
             d.click(ID_WIZNEXT);
             render(d, "sensor-port");
             d.click(ID_WIZNEXT);
             render(d, "machine-name");
             d.click(ID_WIZNEXT);
             render(d, "completion");
         }},
        {true, "Wireless Devices", "Varrowe Wireless",
         [&](ModalDialog& d) {
             render(d, "serial-server");
             // Next refuses the page without valid entries, so they are typed once its picture is
             // taken.
             d.setText(IDC_DEVICEWIZARD_ADDRESS, "192.168.1.37");
             d.setText(IDC_DEVICEWIZARD_SERVER_NAME, "Shop 1");
             d.click(ID_WIZNEXT);
             d.click(ID_WIZNEXT);  // the speed
             d.click(ID_WIZNEXT);  // no data collection
         }},
        {true, "Generic Devices", "USB Stick or Folder",
         [&](ModalDialog& d) {
             render(d, "folder");
             d.setText(IDC_DEVICEWIZARD_FOLDER, file("STICK").c_str());
             d.click(ID_WIZNEXT);
         }},
    };
    // Pages common to the walks are pictured once: the welcome page in the first walk, the device
    // types in the second, which is the first with NT set. The walks make eleven pictures in all.
    bool first = true, typesShown = false;
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.model);
        setNT(w.nt);
        CDeviceWizard wizard;
        automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
            if (first) render(d, "welcome");
            d.click(ID_WIZNEXT);
            // The kinds as the program offers them where it runs: the system
            // reports the NT family there, so no parallel kind is listed.
            if (w.nt && !typesShown) {
                render(d, "device-type");
                typesShown = true;
            }
            devicewizardPick(d, IDC_DEVICEWIZARD_MANUFACTURERS, w.group);
            devicewizardPick(d, IDC_DEVICEWIZARD_MODELS, w.model);
            d.click(ID_WIZNEXT);
            w.pages(d);
            // Finish shows in place of Next at the end, so a walk that was held up on an earlier
            // page is caught here.
            EXPECT_TRUE(IsWindowVisible(d.item(ID_WIZFINISH))) << "the walk ends on the completion page";
            d.click(IDCANCEL);
        });
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
        first = false;
    }
    for (const std::string& name : goldens) EXPECT_GOLDEN(file(name + ".png"), name);
}

}  // namespace
