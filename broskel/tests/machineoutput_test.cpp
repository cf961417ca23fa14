// Devices made with the add-device wizard and designs sent to them through
// the library's own back end: a folder (a USB stick or a shared folder) and
// a serial port, here one side of a pseudo-terminal pair whose other side
// the test reads as the machine would.
#include "BroskelFixture.h"
#include "broskel/CDeviceWizard.h"
#include "broskel/COutputProgress.h"
#include "broskel/CProgressThread.h"
#include "broskel/ComponentManager.h"
#include "broskel/MachineOutput.h"
#include "broskel/SendToMachine.h"
#include "win32/automation.h"
#include "win32/comm.h"
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <pty.h>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::automation::ModalDialog;
namespace automation = platform::automation;
using std::chrono::milliseconds;

// STATUS and CLOSE are on the progress window; the others are on wizard pages.
enum : int {
    IDC_MACHINEOUTPUT_MANUFACTURERS = 14006,
    IDC_MACHINEOUTPUT_MODELS = 14007,
    IDC_MACHINEOUTPUT_PORTS = 14009,
    IDC_MACHINEOUTPUT_SPEEDS = 14010,
    IDC_MACHINEOUTPUT_STATUS = 14028,
    IDC_MACHINEOUTPUT_CLOSE = 14034,
    IDC_MACHINEOUTPUT_FOLDER = 14241
};

// Selects the first item that begins with the text. A text that is not in the list fails the
// assertion and leaves this helper before the page is notified; the calling script still goes on.
void machineoutputPick(ModalDialog& d, int id, const char* text) {
    HWND list = d.item(id);
    ASSERT_NE(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)), LB_ERR)
        << text;
    // A selection made by message raises no LBN_SELCHANGE. It is sent to the list's own parent,
    // the page, with the list's handle, as a user's click would do.
    SendMessage(GetParent(list), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The progress window lives on the test's thread, so its messages are handled only while the test
// pumps. WM_QUIT is taken off the queue and dropped.
void machineoutputPump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message != WM_QUIT) DispatchMessage(&m);
}

// Pumps and runs the step until the condition holds, at most five seconds
// (a step that never ends is what these tests look for).
template <class F, class G>
bool machineoutputUntil(F condition, G step) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first step, so one that already holds returns true
    // without pumping. The deadline is looked at only after the condition has failed.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        machineoutputPump();
        step();
        // The pause gives the output time to run and keeps this loop from spinning.
        std::this_thread::sleep_for(milliseconds(2));
    }
    return true;
}
template <class F>
bool machineoutputUntil(F condition) {
    return machineoutputUntil(condition, [] {});
}

std::string bytesOf(size_t n) {
    // The fixed seed gives the same bytes on each run. They range over all byte values, so line
    // ends, XON and XOFF can be among them, which a line that is not set up for raw data would
    // change or swallow.
    std::mt19937 random(7);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
}

// A file that does not open reads as an empty string, so a comparison with the expected bytes
// fails rather than throws.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Holds up to 511 characters; a longer text is cut.
std::string machineoutputItemText(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// One end of a pseudo-terminal pair for the device, the other read as the
// machine reads.
struct Line {
    Line() {
        char name[256] = {};
        // openpty hands back the master side first, which plays the machine, then the side the
        // device uses. The name it fills in is the path by which the output opens that second side
        // for itself.
        EXPECT_EQ(openpty(&machine, &device, name, nullptr, nullptr), 0);
        path = name;
        // Without O_NONBLOCK, read() would hang on an empty line and the pump loop would stand
        // still.
        fcntl(machine, F_SETFL, fcntl(machine, F_GETFL) | O_NONBLOCK);
    }
    ~Line() {
        close(machine);
        close(device);
    }
    // Takes what has arrived.
    void read() {
        char buffer[65536];
        // Ends when nothing more is waiting, as read then returns -1; what came is added to what
        // earlier calls received.
        for (ssize_t n; (n = ::read(machine, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<size_t>(n));
    }
    // The test keeps its own descriptor of the device side open, so the terminal and its settings
    // outlast the output's use of it and can be examined afterwards.
    int machine = -1, device = -1;
    std::string path, received;
};

// A test makes a device, by the wizard or straight through the component manager, calls send, and
// then polls the dialog's state with machineoutputUntil, which pumps the window's messages
// meanwhile. Tests of a line or socket also play the machine in the step they pass, since an
// output larger than the buffers cannot finish unless someone reads.
class MachineOutputTest : public BroskelTest {
protected:
    MachineOutputTest() {
        EXPECT_EQ(InitBroskel(), 1);
        setNT(true);
    }
    ~MachineOutputTest() override {
        // Several tests destroy the window themselves, so the handle may be stale by now.
        if (IsWindow(window_)) DestroyWindow(window_);
        // Destroying the window asks a running output to stop; waiting here keeps it from
        // outliving the fixture's base, which is torn down next.
        EXPECT_TRUE(machineoutputUntil([] { return machineoutput::running() == 0; })) << "an output still runs";
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    // Runs the wizard for the kind; the script works the pages behind the
    // device-type page.
    void addDevice(const char* model, std::function<void(ModalDialog&)> pages) {
        CDeviceWizard wizard;
        // The script has to be in place before DoModal, which blocks until the wizard ends.
        automation::expectDialog("CDeviceWizard", [&](ModalDialog& d) {
            d.click(ID_WIZNEXT);
            machineoutputPick(d, IDC_MACHINEOUTPUT_MANUFACTURERS, "Generic Devices");
            machineoutputPick(d, IDC_MACHINEOUTPUT_MODELS, model);
            d.click(ID_WIZNEXT);
            // The callback must leave the wizard on its completion page, because the next click is
            // Finish.
            pages(d);
            d.click(ID_WIZFINISH);
        });
        EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    }
    // A progress window on the test's thread sending the file to the device.
    COutputProgress* send(const char* device, const std::string& path, const char* display) {
        auto* dialog = new COutputProgress(device, path.c_str(), display, 20);
        // EXPECT rather than ASSERT, as an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(dialog->create());
        // Just the latest window is remembered. A test that sends several times has to see the
        // earlier window gone first, or the destructor will not reach it.
        window_ = dialog->m_hWnd;
        dialog->startOutput();
        return dialog;
    }
    std::string design(const std::string& bytes) {
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. The name is fixed: a second design in the same test
        // overwrites the first.
        std::ofstream(file("Brosk1.DST"), std::ios::binary) << bytes;
        return file("Brosk1.DST");
    }
    HWND window_ = nullptr;
};

TEST_F(MachineOutputTest, TheWizardMakesAFolderDeviceAndASentDesignIsCopiedThere) {
    std::string stick = file("STICK");
    std::filesystem::create_directory(stick);
    std::ofstream(file("plain")) << "a file, not a folder";
    addDevice("USB Stick or Folder", [&](ModalDialog& d) {
        // Three answers that must be refused: a path that does not exist, a relative path and a
        // path to a plain file.
        for (std::string refused : {file("missing"), std::string("STICK"), file("plain")}) {
            d.setText(IDC_MACHINEOUTPUT_FOLDER, refused.c_str());
            automation::expectMessageBox("This folder cannot be used", IDOK);
            d.click(ID_WIZNEXT);
            // The folder field still being there shows that Next did not leave the page.
            ASSERT_NE(d.item(IDC_MACHINEOUTPUT_FOLDER), nullptr) << refused;
        }
        // A trailing slash is accepted, and the device is still named after the last folder,
        // STICK, as checked below.
        d.setText(IDC_MACHINEOUTPUT_FOLDER, (stick + "/").c_str());
        d.click(ID_WIZNEXT);
    });
    CStringList machines;
    GetMachines(machines);
    ASSERT_EQ(machines.GetCount(), 1);
    EXPECT_EQ(machines.GetHead(), "USB Stick or Folder STICK");

    // The design replaces the stick's old file of that name only when whole.
    std::ofstream(stick + "/rose.DST") << "old";
    std::string bytes = bytesOf(300 * 1024);
    // The copy is named after the display name without its folders, giving rose.DST, and not after
    // the source file Brosk1.DST.
    COutputProgress* dialog = send("USB Stick or Folder STICK", design(bytes), "C:\\Designs\\rose.dst");
    ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kComplete; })) << dialog->state();
    EXPECT_EQ(readAll(stick + "/rose.DST"), bytes);
    EXPECT_EQ(machineoutputItemText(window_, IDC_MACHINEOUTPUT_STATUS), "Download complete.");
    // The empty second argument is the end iterator, so this counts the folder's entries; the one
    // left is rose.DST.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(stick), {}), 1) << "no temporary file is left";
}

TEST_F(MachineOutputTest, TheWizardMakesASerialDeviceAndASentDesignArrivesOnTheLine) {
    // Made before the port script, which needs the path of the pseudo-terminal.
    Line line;
    platform::ports::script() = std::map<int, platform::ports::Port>{{65, {false, BAUD_115200, line.path}}};
    addDevice("Barudan Serial", [&](ModalDialog& d) {
        machineoutputPick(d, IDC_MACHINEOUTPUT_PORTS, ("Serial Communications Port (COM65) " + line.path).c_str());
        d.click(ID_WIZNEXT);
        // Differs from the 115200 in the port script, so finding 19200 in the stored device and on
        // the line shows that the choice made here was used.
        machineoutputPick(d, IDC_MACHINEOUTPUT_SPEEDS, "19200 bps");
        d.click(ID_WIZNEXT);
    });
    DeviceEntry device;
    ASSERT_TRUE(devicestore::find("Barudan Serial COM65", device));
    EXPECT_EQ(device.baud, 19200u);

    // More than the line holds: it arrives as the machine reads it.
    std::string bytes = bytesOf(256 * 1024);
    COutputProgress* dialog = send("Barudan Serial COM65", design(bytes), "rose.dst");
    // Both halves are needed: the output can be complete while its last bytes still wait in the
    // terminal's buffer. Reading in each step makes room; otherwise the output would stall on a
    // full line.
    ASSERT_TRUE(machineoutputUntil(
        [&] { return dialog->state() == COutputProgress::kComplete && line.received.size() >= bytes.size(); },
        [&] { line.read(); }))
        << dialog->state() << " " << line.received.size();
    // Compared inside EXPECT_TRUE so that a mismatch does not print 256 KB of binary data.
    EXPECT_TRUE(line.received == bytes) << "every byte as it was, in order";
    termios t{};
    // The settings belong to the terminal and not to a descriptor, so the test's own one shows
    // what the output has set.
    ASSERT_EQ(tcgetattr(line.device, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
    // With OPOST on, the terminal could turn each 0x0A into 0x0D 0x0A, which would damage a stitch
    // file.
    EXPECT_EQ(t.c_oflag & OPOST, 0u) << "no line ends translated";
}

// A machine that takes no byte: closing the window stops the output at
// once; left alone, the output fails after the time-out with the system's
// message.
TEST_F(MachineOutputTest, ASilentLineIsCancelledOrTimesOutWithAMessage) {
    Line line;
    platform::ports::script() = std::map<int, platform::ports::Port>{{65, {false, BAUD_115200, line.path}}};
    // These answers stand for what the wizard would collect. Row 1 of the kinds together with
    // COM65 gives the device name "Barudan Serial COM65" used below.
    CObjectDictionary answers;
    answers.SetGUID("DEVICETYPE", kDeviceKinds[1].kind);
    answers.SetDWORD("PORT", 65);
    answers.SetString("PORTNAME", "COM65");
    ASSERT_EQ(withComponentManager([&](IIOComponentManager& m) { return m.CreateDevice(&answers); }), 0);
    // 1 << 20 is 1 MB, far more than the terminal buffers, so with nobody reading the output is
    // bound to get stuck.
    std::string bytes = bytesOf(1 << 20), path = design(bytes);

    COutputProgress* dialog = send("Barudan Serial COM65", path, "rose.dst");
    // No step reads the line here: the output has to be caught in the middle of sending.
    ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kSending; }));
    // Posted, so the click is handled by the next pump, in the same way as a real one.
    PostMessage(window_, WM_COMMAND, MAKEWPARAM(IDC_MACHINEOUTPUT_CLOSE, BN_CLICKED), 0);
    auto closed = std::chrono::steady_clock::now();
    ASSERT_TRUE(machineoutputUntil([] { return machineoutput::running() == 0; }));
    // A bound well under any ordinary wait for a machine: the close has to break into the blocked
    // write, not wait for it to end.
    EXPECT_LT(std::chrono::steady_clock::now() - closed, milliseconds(500));
    EXPECT_FALSE(IsWindow(window_));
    line.read();
    // Fewer bytes than the design show that the output was really cut short and had not finished
    // before the click.
    EXPECT_LT(line.received.size(), bytes.size());

    // Set before the second send, so that the new output runs with the short time-out.
    machineoutput::setTimeout(milliseconds(100));
    dialog = send("Barudan Serial COM65", path, "rose.dst");
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kFailed; })) << dialog->state();
    // 100 ms of time-out plus room for a slow test machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, milliseconds(800));
    // This is the system's text for ERROR_TIMEOUT.
    EXPECT_EQ(machineoutputItemText(window_, IDC_MACHINEOUTPUT_STATUS),
              "This operation returned because the timeout period expired.");
}

// Each serial kind paces the line the way its machines do: by XON and XOFF
// from the machine, by the clear-to-send line, by both, or not at all.
TEST_F(MachineOutputTest, EachSerialKindSetsItsHandshakeOnTheLine) {
    // row is the index into kDeviceKinds, and device is the name that kind gets on COM65. software
    // stands for IXON and hardware for CRTSCTS in the line's settings.
    struct Case {
        int row;
        const char* device;
        bool software, hardware;
    } cases[] = {
        {1, "Barudan Serial COM65", true, false},
        {3, "Brother 4XX, Low Level Protocol COM65", false, false},
        {8, "Varrowe Serial COM65", false, true},
        {4, "Gnt-FACIT Tape Puncher COM65", true, true},
    };
    for (const Case& c : cases) {
        // A new terminal for each case, so no flag set for the previous kind can be mistaken for
        // this one's. The port script is replaced with it because the path changes.
        Line line;
        platform::ports::script() = std::map<int, platform::ports::Port>{{65, {false, BAUD_115200, line.path}}};
        CObjectDictionary answers;
        answers.SetGUID("DEVICETYPE", kDeviceKinds[c.row].kind);
        answers.SetDWORD("PORT", 65);
        answers.SetString("PORTNAME", "COM65");
        ASSERT_EQ(withComponentManager([&](IIOComponentManager& m) { return m.CreateDevice(&answers); }), 0);
        std::string bytes = bytesOf(1000);
        COutputProgress* dialog = send(c.device, design(bytes), "rose.dst");
        ASSERT_TRUE(machineoutputUntil(
            [&] { return dialog->state() == COutputProgress::kComplete && line.received.size() >= bytes.size(); },
            [&] { line.read(); }))
            << c.device << " " << dialog->state();
        EXPECT_TRUE(line.received == bytes) << c.device;
        termios t{};
        ASSERT_EQ(tcgetattr(line.device, &t), 0);
        // IXON makes the terminal driver itself stop sending on XOFF and go on at XON.
        EXPECT_EQ((t.c_iflag & IXON) != 0, c.software) << c.device;
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.hardware) << c.device;
        EXPECT_EQ(t.c_iflag & IXOFF, 0u) << c.device << ": the program never stops the machine";
        // CLOCAL ignores the modem status lines, so a machine that raises no carrier does not
        // block the port.
        EXPECT_EQ(t.c_cflag & CLOCAL, static_cast<tcflag_t>(CLOCAL)) << c.device;
        // The next send overwrites window_, so this window has to go now.
        DestroyWindow(window_);
    }
}

// A machine that sends XOFF holds the output, with nothing lost, until its
// XON; one that holds it past the time-out fails the output with a message.
TEST_F(MachineOutputTest, AMachineHoldsTheOutputWithXoffAndReleasesItWithXon) {
    Line line;
    platform::ports::script() = std::map<int, platform::ports::Port>{{65, {false, BAUD_115200, line.path}}};
    CObjectDictionary answers;
    answers.SetGUID("DEVICETYPE", kDeviceKinds[1].kind);
    answers.SetDWORD("PORT", 65);
    answers.SetString("PORTNAME", "COM65");
    ASSERT_EQ(withComponentManager([&](IIOComponentManager& m) { return m.CreateDevice(&answers); }), 0);
    std::string bytes = bytesOf(1 << 20), path = design(bytes);
    const char xoff = 0x13, xon = 0x11;
    // Takes what arrives until the line has been quiet for a while.
    auto settle = [&] {
        // No received size equals SIZE_MAX, so the first round never counts as quiet.
        size_t before = SIZE_MAX;
        // Twenty rounds of 5 ms without a new byte, about 100 ms, end the loop. A single byte
        // resets the count: quiet at 19 goes back to 0.
        for (int quiet = 0; quiet < 20; before = line.received.size()) {
            machineoutputPump();
            std::this_thread::sleep_for(milliseconds(5));
            line.read();
            quiet = line.received.size() == before ? quiet + 1 : 0;
        }
    };

    COutputProgress* dialog = send("Barudan Serial COM65", path, "rose.dst");
    ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kSending; }));
    // Written on the machine's side, the character reaches the terminal as input, where IXON acts
    // on it.
    ASSERT_EQ(write(line.machine, &xoff, 1), 1);
    // Bytes that were already in the buffer still arrive after XOFF, so they are drained before
    // the count is taken.
    settle();
    size_t held = line.received.size();
    ASSERT_LT(held, bytes.size()) << "XOFF stops the output";
    // A second quiet spell, now starting from an empty buffer, tells a held line from one that was
    // only slow.
    settle();
    EXPECT_EQ(line.received.size(), held) << "nothing goes out while the machine holds the line";
    // Being held is not a failure as long as the time-out has not passed.
    EXPECT_EQ(dialog->state(), COutputProgress::kSending);
    ASSERT_EQ(write(line.machine, &xon, 1), 1);
    ASSERT_TRUE(machineoutputUntil(
        [&] { return dialog->state() == COutputProgress::kComplete && line.received.size() >= bytes.size(); },
        [&] { line.read(); }))
        << dialog->state() << " " << line.received.size();
    EXPECT_TRUE(line.received == bytes) << "every byte once, in order";
    DestroyWindow(window_);

    machineoutput::setTimeout(milliseconds(150));
    // Emptied so that the size check at the end counts the second output alone.
    line.received.clear();
    dialog = send("Barudan Serial COM65", path, "rose.dst");
    ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kSending; }));
    ASSERT_EQ(write(line.machine, &xoff, 1), 1);
    auto held_at = std::chrono::steady_clock::now();
    // The line is read all the while, so the time-out comes from the XOFF and not from a full
    // buffer.
    ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kFailed; }, [&] { line.read(); }))
        << dialog->state();
    EXPECT_LT(std::chrono::steady_clock::now() - held_at, milliseconds(900));
    EXPECT_EQ(machineoutputItemText(window_, IDC_MACHINEOUTPUT_STATUS),
              "This operation returned because the timeout period expired.");
    EXPECT_LT(line.received.size(), bytes.size());
    // The stop is a state of the terminal, not of the output that failed, so the machine's side
    // lifts it again.
    ASSERT_EQ(write(line.machine, &xon, 1), 1);
}

TEST_F(MachineOutputTest, ADeviceThatIsGoneOrAPortThatDoesNotOpenFailsWithItsMessage) {
    struct Case {
        const char* device;
        const char* status;
    } cases[] = {
        {"Nowhere", "The specified network resource or device is no longer available."},
        {"Barudan Serial COM65", "The system cannot find the file specified."},
    };
    CObjectDictionary answers;
    answers.SetGUID("DEVICETYPE", kDeviceKinds[1].kind);
    answers.SetDWORD("PORT", 65);
    answers.SetString("PORTNAME", "COM65");
    ASSERT_EQ(withComponentManager([&](IIOComponentManager& m) { return m.CreateDevice(&answers); }), 0);
    // Set after the device is made; the path matters when the output opens the port.
    platform::ports::script() = std::map<int, platform::ports::Port>{{65, {false, BAUD_115200, file("no-tty")}}};
    for (const Case& c : cases) {
        COutputProgress* dialog = send(c.device, design("stitches"), "rose.dst");
        ASSERT_TRUE(machineoutputUntil([&] { return dialog->state() == COutputProgress::kFailed; })) << c.device;
        EXPECT_EQ(machineoutputItemText(window_, IDC_MACHINEOUTPUT_STATUS), c.status);
        DestroyWindow(window_);
    }
}

// A machine behind a serial server on the network gets the bytes over TCP.
TEST_F(MachineOutputTest, AMachineBehindASerialServerGetsTheBytesOverTcp) {
    int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname below reads back which.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    // From here on the system completes connections by itself, so the output can connect before
    // the test accepts.
    ASSERT_EQ(listen(server, 1), 0);
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&at), &length), 0);
    CObjectDictionary answers;
    answers.SetGUID("DEVICETYPE", kDeviceKinds[11].kind);
    answers.SetDWORD("PORT", 1);
    answers.SetDWORD("TCPMACHINE", 1);
    answers.SetString("IPADDRESS", "127.0.0.1");
    // The socket address holds the port in network byte order, while the device setting takes a
    // plain number.
    answers.SetDWORD("ATOPPORT", ntohs(at.sin_port));
    // The device is found under this name alone, with no port added as for the serial kinds.
    answers.SetString("DEVICENAME", "Shop");
    ASSERT_EQ(withComponentManager([&](IIOComponentManager& m) { return m.CreateDevice(&answers); }), 0);

    std::string bytes = bytesOf(200 * 1024), received;
    COutputProgress* dialog = send("Shop", design(bytes), "rose.dst");
    int peer = -1;
    ASSERT_TRUE(machineoutputUntil(
        [&] { return dialog->state() == COutputProgress::kComplete && received.size() >= bytes.size(); },
        [&] {
            // Accepted once, then kept. SOCK_NONBLOCK applies to the accepted socket, so recv
            // below returns when nothing is waiting and the pump loop goes on.
            if (peer < 0) peer = accept4(server, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            char buffer[65536];
            for (ssize_t n; peer >= 0 && (n = recv(peer, buffer, sizeof buffer, 0)) > 0;)
                received.append(buffer, static_cast<size_t>(n));
        }))
        << dialog->state() << " " << received.size();
    EXPECT_TRUE(received == bytes);
    close(peer);
    close(server);
}

// The file to send is taken only when it is a regular file of a stitch
// file's size: a FIFO or a device in its place is refused at once.
TEST_F(MachineOutputTest, AFifoOrADeviceIsRefusedAtOnce) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    std::string fifo = file("rose.dst");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string large = file("large.dst");
    std::ofstream(large).close();
    // Grows the empty file to one byte over the limit without writing its contents, so the test
    // stays quick.
    std::filesystem::resize_file(large, machineoutput::kMaxSendBytes + 1);
    // /dev/zero would deliver bytes without end, and STICK is a folder; neither is a regular file.
    for (const std::string& path : {fifo, std::string("/dev/zero"), file("STICK"), large}) {
        // Repeating this on each round does no harm: for a folder that exists it returns false and
        // raises no error.
        std::filesystem::create_directory(file("STICK"));
        auto before = std::chrono::steady_clock::now();
        // Zero is the refusal. No dialog script is registered, and the time limit below would
        // catch a call that waits on the path.
        EXPECT_EQ(OutputFileWithProgressDlg("Shop", path.c_str(), "rose.dst", 20), 0) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(500)) << path;
    }
    // None of the four refusals has left a progress thread behind.
    EXPECT_EQ(runningProgressThreads(), 0);
}

}  // namespace
