// The progress texts of a transfer and the hand-over of a sent file.
#include "BroskelFixture.h"
#include "broskel/BroskelProfile.h"
#include "broskel/COutputProgress.h"
#include "broskel/SendToMachine.h"
#include "testing/corvane/RecordingDeviceBackEnd.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include "win32/module.h"
#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Covers sending a design to a machine, from the texts for size and time to the window and the
// threads that run it. A recording back end stands in for the device, and progress reaches a
// window as posted messages. A recording client DLL keeps the three texts of each hand-over. One
// group of tests drives a window on the test's own thread, where the queue must be pumped before
// results are read; another lets the library start its threads and waits for them.
class SendTest : public BroskelTest {
protected:
    SendTest() { EXPECT_EQ(InitBroskel(), 1); }
};

// The total alone picks the unit for both numbers: 512 KB of 1024 KB stays in KB, but of 1025 KB
// it reads 0.5 MB of 1.0 MB. Bytes are first cut to whole kilobytes, so 2047 bytes read 1.0 KB.
// Percentages are cut as well: 1023 of 2047 is 49.98 and gives 49. A total of zero gives 0
// percent, and 4000000000 bytes must not overflow when multiplied.
TEST_F(SendTest, SizesTurnToMegabytesAboveOneThousandAndTwentyFourKilobytes) {
    struct Case {
        uint32_t sent, total;
        const char* text;
        int percent;
    } cases[] = {
        {30 * 1024, 300 * 1024, "(30.0 KB of 300.0 KB copied.)", 10},
        {1023, 2047, "(0.0 KB of 1.0 KB copied.)", 49},
        {512 * 1024, 1024 * 1024, "(512.0 KB of 1024.0 KB copied.)", 50},
        {512 * 1024, 1025 * 1024, "(0.5 MB of 1.0 MB copied.)", 49},
        {50u << 20, 100u << 20, "(50.0 MB of 100.0 MB copied.)", 50},
        {99u << 20, 100u << 20, "(99.0 MB of 100.0 MB copied.)", 99},
        {4000000000u, 4000000000u, "(3814.7 MB of 3814.7 MB copied.)", 100},
        {0, 0, "(0.0 KB of 0.0 KB copied.)", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressSizeText(c.sent, c.total), PString(c.text)) << c.sent;
        EXPECT_EQ(progressPercent(c.sent, c.total), c.percent) << c.sent;
    }
}

TEST_F(SendTest, RemainingTimes) {
    // From one hour on the seconds are dropped: 3700 seconds are 1 hour, 1 minute and 40 seconds,
    // and the 40 are not shown.
    struct Case {
        uint32_t seconds;
        const char* text;
    } cases[] = {{75, "01 min 15 sec"}, {3700, "01 hours 01 minutes"}, {5, "05 sec"}, {0, "00 sec"}};
    for (const Case& c : cases) EXPECT_EQ(remainingTimeText(c.seconds), PString(c.text)) << c.seconds;
    EXPECT_EQ(remainingSeconds(50u << 20, 100u << 20, 60), 60u);  // no overflow at 100 MB
    // With nothing sent there is no rate to reckon with, and the answer is 0 rather than a
    // division by zero.
    EXPECT_EQ(remainingSeconds(0, 100, 60), 0u);
}

TEST_F(SendTest, TheSentFileIsHandedToTheClientBesideTheProgram) {
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/Brosk1.tmp", "C:\\Designs\\rose.dst", 1), 0);  // none there
    std::filesystem::copy_file(RECORDING_DROSMERE, file("Drosmere.DLL"));
    // Held here as well, so that its record outlives the library's own load.
    HMODULE held = LoadLibrary(file("Drosmere.DLL").c_str());
    ASSERT_NE(held, nullptr);
    auto text = reinterpret_cast<const char* (*)(int)>(GetProcAddress(held, "RecordedSwayText"));
    // The 7 comes from the client, while the 0 above means that no client was found.
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/Brosk1.tmp", "C:\\Designs\\rose.dst", 1), 7);
    EXPECT_STREQ(text(0), "Shop");
    EXPECT_STREQ(text(1), "/tmp/Brosk1.tmp");
    // The third text is the design's name without its folder, with an extension chosen by the last
    // argument: 1 gives BAR and 20 gives DST, whatever the name had before.
    EXPECT_STREQ(text(2), "rose.BAR");
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/x", "design", 20), 7);
    // Each hand-over records three texts, so the second call fills places 3 to 5 and its name is
    // at 5.
    EXPECT_STREQ(text(5), "design.DST");
    EXPECT_EQ(handOverToMachineManager("Shop", "/tmp/x", "rose.dst", 33), 87);
    // A device name of 260 characters is refused before the client is called, as is the number 33
    // above.
    EXPECT_EQ(handOverToMachineManager(CString(std::string(260, 'a')), "/tmp/x", "rose.dst", 1), 87);
    EXPECT_EQ(text(6), nullptr);  // nothing more was handed over
    FreeLibrary(held);
}

TEST_F(SendTest, MachinesAreTheBackEndsNames) {
    CStringList machines;
    machines.AddTail("stale");
    GetMachines(machines);
    EXPECT_EQ(machines.GetCount(), 0);
    // Constructing the back end is enough to put it in place. Before this line GetMachines finds
    // no names, but still clears the stale entry.
    RecordingDeviceBackEnd backEnd;
    backEnd.names = {"A", "B"};
    GetMachines(machines);
    EXPECT_EQ(machines.GetCount(), 2);
}

constexpr uint32_t kKB = 1024, kMB = 1024 * 1024;
enum : int {
    IDC_SENDTOMACHINE_STATUS = 14028,
    IDC_PROGRESS_TEXT = 14031,
    IDC_AUTO_CLOSE = 14033,
    IDC_SENDTOMACHINE_CLOSE = 14034,
    IDC_END_TEXT = 14035,
    IDC_ANIMATION = 14036
};

std::string sendtomachineItemText(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string windowText(HWND window) {
    // The buffer starts zeroed, so a window without text gives an empty string. Texts longer than
    // 511 characters would be cut.
    char text[512] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

// Delivers what waits in this thread's queue; answers how many quit
// messages were among it.
int sendtomachinePump() {
    int quits = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is counted and not dispatched. Taking it out of the queue also keeps it
        // from reaching a later window or test on this thread.
        if (m.message == WM_QUIT) {
            ++quits;
            continue;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return quits;
}

// Waits (real time, at most five seconds) until the condition holds.
template <class F>
bool eventually(F condition) {
    // Uses the steady clock because platform::clock is moved by the tests themselves and says
    // nothing about how long another thread has taken.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so one that already holds succeeds without
    // sleeping.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A progress window on the test's own thread, so that each message is
// handled before the test looks.
class ProgressWindowTest : public SendTest {
protected:
    ~ProgressWindowTest() override {
        // A test that ends with its window open leaves it to be destroyed here, while backEnd_
        // still exists: members go only after this body has run.
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    }
    COutputProgress* open() {
        dialog_ = new COutputProgress("Shop", "/tmp/Brosk1.dst", "C:\\Designs\\rose.dst", 1);
        EXPECT_TRUE(dialog_->create());
        // The handle is kept apart from dialog_, so that a test can ask IsWindow after the window
        // has closed without touching the object.
        hwnd_ = dialog_->m_hWnd;
        dialog_->startOutput();
        return dialog_;
    }
    void send(int type, bool withRecord, uint32_t sent = 0, uint32_t total = 0, uint32_t error = 0) {
        // The message is posted as a device would do it, and the pump then handles it before send
        // returns. Quit messages met on the way add up in quits_, which is how a window that
        // closes itself is noticed.
        ASSERT_TRUE(RecordingDeviceBackEnd::post(hwnd_, type, withRecord, sent, total, error));
        quits_ += sendtomachinePump();
    }
    RecordingDeviceBackEnd backEnd_;
    COutputProgress* dialog_ = nullptr;
    HWND hwnd_ = nullptr;
    int quits_ = 0;
};

TEST_F(ProgressWindowTest, ProgressMessagesWalkTheStates) {
    // One message and everything the window must show after it. Fields a message does not change
    // are repeated from the step before, so that an unwanted change is caught too.
    struct Step {
        int type;
        bool record;
        uint32_t sent, total, error, seconds;  // seconds passed before the message
        int state;
        const char *title, *status, *progress, *button;
        int picture;
        bool playing;
    };
    using P = COutputProgress;
    const char* start = "Output to Machine";
    const char* waiting = "Waiting for machine to begin receiving.";
    const char* sending = "Sending data...";
    const char* done = "Download complete.";
    // The time left is the elapsed time scaled by what remains. At 40 of 100 MB after 50 seconds
    // it is 50 * 60 / 40 = 75, and at 50 MB after 3700 seconds it is 3700. At 99 MB it is 3700 /
    // 99, cut to 37. While no time has passed the time is left out. The second walk jumps from
    // waiting to all sent and keeps the waiting text, since only the sending state replaces it.
    struct Walk {
        const char* name;
        std::vector<Step> steps;
    } walks[] = {
        {"to completion",
         {{0, false, 0, 0, 0, 0, P::kWaiting, start, waiting, "", "&Cancel", 14011, false},
          {3, true, 0, 100 * kMB, 0, 0, P::kSending, "0% Completed", sending, "(0.0 MB of 100.0 MB copied.)", "&Cancel",
           14011, true},
          {3, true, 40 * kMB, 100 * kMB, 0, 50, P::kSending, "40% Completed", sending,
           "01 min 15 sec (40.0 MB of 100.0 MB copied.)", "&Cancel", 14011, true},
          {3, true, 50 * kMB, 100 * kMB, 0, 3650, P::kSending, "50% Completed", sending,
           "01 hours 01 minutes (50.0 MB of 100.0 MB copied.)", "&Cancel", 14011, true},
          {3, true, 99 * kMB, 100 * kMB, 0, 0, P::kSending, "99% Completed", sending,
           "37 sec (99.0 MB of 100.0 MB copied.)", "&Cancel", 14011, true},
          {3, true, 100 * kMB, 100 * kMB, 0, 0, P::kAllSent, "100% Completed", sending,
           "00 sec (100.0 MB of 100.0 MB copied.)", "&Cancel", 14011, true},
          {4, false, 0, 0, 0, 0, P::kComplete, done, done, "00 sec (100.0 MB of 100.0 MB copied.)", "&Close", 14013,
           false}}},
        {"everything at once while waiting",
         {{2, false, 0, 0, 0, 0, P::kWaiting, start, waiting, "", "&Cancel", 14011, false},
          {3, true, 300 * kKB, 300 * kKB, 0, 0, P::kAllSent, "100% Completed", waiting,
           "(300.0 KB of 300.0 KB copied.)", "&Cancel", 14011, true},
          {4, false, 0, 0, 0, 0, P::kComplete, done, done, "(300.0 KB of 300.0 KB copied.)", "&Close", 14013, false}}},
        {"cancelled",
         {{3, true, 10 * kKB, 300 * kKB, 0, 0, P::kSending, "3% Completed", sending, "(10.0 KB of 300.0 KB copied.)",
           "&Cancel", 14011, true},
          {5, true, 20 * kKB, 300 * kKB, 0, 0, P::kCancelled, "Aborted", "", "(20.0 KB of 300.0 KB copied.)", "&Close",
           14014, false}}},
        {"failed, after a type it does not know",
         {{9, true, 1, 2, 0, 0, P::kPreparing, start, "Preparing device...", "", "&Cancel", 14011, false},
          {6, true, 0, 300 * kKB, 5, 0, P::kFailed, "Error", "Access is denied.", "(0.0 KB of 300.0 KB copied.)",
           "&Close", 14014, false}}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        open();
        EXPECT_EQ(sendtomachineItemText(hwnd_, IDC_SENDTOMACHINE_STATUS), "Preparing device...");
        // The end text stays hidden unless the transfer is cancelled or fails, which is checked
        // again after the last step.
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd_, IDC_END_TEXT)));
        for (size_t i = 0; i < w.steps.size(); ++i) {
            const Step& s = w.steps[i];
            SCOPED_TRACE(i);
            // Time moves before the message is sent, because the window works out the remaining
            // time while handling it. Steps add up: 50 and then 3650 seconds make 3700.
            platform::clock::advance(s.seconds * 1000);
            send(s.type, s.record, s.sent, s.total, s.error);
            EXPECT_EQ(dialog_->state(), s.state);
            EXPECT_EQ(windowText(hwnd_), s.title);
            EXPECT_EQ(sendtomachineItemText(hwnd_, IDC_SENDTOMACHINE_STATUS), s.status);
            EXPECT_EQ(sendtomachineItemText(hwnd_, IDC_PROGRESS_TEXT), s.progress);
            EXPECT_EQ(sendtomachineItemText(hwnd_, IDC_SENDTOMACHINE_CLOSE), s.button);
            EXPECT_EQ(dialog_->shownPicture(), s.picture);
            EXPECT_EQ(SendDlgItemMessage(hwnd_, IDC_ANIMATION, ACM_ISPLAYING, 0, 0) != 0, s.playing);
        }
        // The state is read before the window is destroyed below, and each walk then starts from a
        // fresh window.
        const bool stopped =
            dialog_->state() == COutputProgress::kCancelled || dialog_->state() == COutputProgress::kFailed;
        EXPECT_EQ(IsWindowVisible(GetDlgItem(hwnd_, IDC_END_TEXT)) != 0, stopped);
        DestroyWindow(hwnd_);
    }
}

// The window as a person first sees it, preparing the device, and then
// while the design is sent.
TEST_F(ProgressWindowTest, LooksAsReviewed) {
    open();
    ASSERT_TRUE(platform::automation::renderWindowToPng(hwnd_, file("preparing.png")));
    // The clock is not moved, so the picture holds no remaining time and comes out the same on
    // each run.
    send(3, true, 40 * kMB, 100 * kMB);
    ASSERT_TRUE(platform::automation::renderWindowToPng(hwnd_, file("sending.png")));
    EXPECT_GOLDEN(file("preparing.png"), "dialog-output-progress");
    EXPECT_GOLDEN(file("sending.png"), "dialog-output-progress-sending");
}

TEST_F(ProgressWindowTest, ClosingCancelsARunningTransferAndHandsAFinishedOneOver) {
    std::filesystem::copy_file(RECORDING_DROSMERE, file("Drosmere.DLL"));
    HMODULE held = LoadLibrary(file("Drosmere.DLL").c_str());
    ASSERT_NE(held, nullptr);
    auto sway = reinterpret_cast<const char* (*)(int)>(GetProcAddress(held, "RecordedSwayText"));
    // Closing cancels only a transfer that has reported something and has not ended. With no
    // message yet, or after a cancel message, nothing is cancelled. After completion the file is
    // handed over instead.
    struct Case {
        std::vector<int> types;  // the messages before closing
        size_t cancels;
        bool handedOver;
    } cases[] = {
        {{}, 0, false}, {{0}, 1, false}, {{3}, 1, false}, {{0, 4}, 0, true}, {{5}, 0, false},
    };
    // Both counts run on over all cases, because neither the back end nor the client clears its
    // record between windows.
    size_t cancels = 0;
    int handOvers = 0;
    for (const Case& c : cases) {
        open();
        for (int type : c.types) send(type, type == 3, 1, 2);
        // SendMessage returns only when the click has been handled, so the window must already be
        // gone on the next line.
        SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_SENDTOMACHINE_CLOSE, BN_CLICKED), 0);
        EXPECT_FALSE(IsWindow(hwnd_));
        EXPECT_EQ(sendtomachinePump(), 1) << "the thread's message loop is told to end";
        cancels += c.cancels;
        EXPECT_EQ(backEnd_.cancels().size(), cancels) << c.types.size();
        if (c.handedOver) {
            EXPECT_STREQ(sway(3 * handOvers), "Shop");
            EXPECT_STREQ(sway(3 * handOvers + 1), "/tmp/Brosk1.dst");
            EXPECT_STREQ(sway(3 * handOvers + 2), "rose.BAR");
            ++handOvers;
        }
        // The place after the last expected hand-over must be empty, which shows that the other
        // ways of closing hand nothing over.
        EXPECT_EQ(sway(3 * handOvers), nullptr);
    }
    FreeLibrary(held);
}

TEST_F(ProgressWindowTest, AFinishedTransferClosesAtOnceWhenAskedAndTheSwitchIsKept) {
    open();
    EXPECT_EQ(SendDlgItemMessage(hwnd_, IDC_AUTO_CLOSE, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // A real click on the box, not just setting its mark, so that the dialog is notified as it
    // would be by a person.
    SendDlgItemMessage(hwnd_, IDC_AUTO_CLOSE, BM_CLICK, 0, 0);
    send(3, true, 1, 2);
    // The completion message closes the window while send is pumping, so its quit message is
    // already counted in quits_.
    send(4, false);
    EXPECT_FALSE(IsWindow(hwnd_));
    EXPECT_EQ(quits_, 1);
    // The choice is kept in the shared profile, from which the next window takes its starting
    // mark.
    EXPECT_EQ(BroskelProfile::getSharedProfile().getAutoClose(), 1);
    open();  // the next window starts checked
    EXPECT_EQ(SendDlgItemMessage(hwnd_, IDC_AUTO_CLOSE, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ProgressWindowTest, AStartThatFailsIsTriedAgainEachSecondUntilItRuns) {
    // Must be set before open, which makes the first attempt at once.
    backEnd_.setStartAnswer(-1);
    open();
    EXPECT_EQ(backEnd_.attempts(), 1);
    sendtomachinePump();  // the failure message changes nothing
    EXPECT_EQ(dialog_->state(), COutputProgress::kPreparing);
    EXPECT_EQ(sendtomachineItemText(hwnd_, IDC_SENDTOMACHINE_STATUS), "Preparing device...");
    // One millisecond short of the second there must be no new attempt; the next millisecond
    // brings it. Moving the clock alone does nothing until the queue is pumped.
    platform::clock::advance(999);
    sendtomachinePump();
    EXPECT_EQ(backEnd_.attempts(), 1);
    platform::clock::advance(1);
    sendtomachinePump();
    EXPECT_EQ(backEnd_.attempts(), 2);
    backEnd_.setStartAnswer(0);
    platform::clock::advance(1000);
    sendtomachinePump();
    EXPECT_EQ(backEnd_.attempts(), 3);
    // The back end counts three attempts but only one start, as the two failed ones are not
    // listed.
    ASSERT_EQ(backEnd_.waitForStarts(1).size(), 1u);
    platform::clock::advance(5000);
    sendtomachinePump();
    EXPECT_EQ(backEnd_.attempts(), 3) << "no more tries once it runs";
    // Closed before anything arrived, nothing is cancelled.
    SendMessage(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(backEnd_.cancels().empty());
    // Takes the closing window's quit message out of the queue, so that it is not left for the
    // next test.
    sendtomachinePump();
}

// Transfers on progress threads of their own, as a host starts them.
class ProgressThreadTest : public SendTest {
protected:
    ProgressThreadTest() {
        // Real files are needed, because the library copies the design before sending. Their
        // contents differ, so a copy can be matched to its source.
        std::ofstream(file("rose.dst"), std::ios::binary) << "stitches";
        std::ofstream(file("tulip.exp"), std::ios::binary) << "more stitches";
    }
    ~ProgressThreadTest() override {
        // Runs while backEnd_ still exists, since the progress threads use it. The wait that
        // follows covers a thread that outlives the shutdown's own time limit.
        ShutdownBroskelDll();
        EXPECT_TRUE(eventually([] { return runningProgressThreads() == 0; }));
    }
    RecordingDeviceBackEnd backEnd_;
};

TEST_F(ProgressThreadTest, EachTransferRunsItsOwnWindowUntilClosedOrShutDown) {
    std::filesystem::copy_file(RECORDING_DROSMERE, file("Drosmere.DLL"));
    HMODULE held = LoadLibrary(file("Drosmere.DLL").c_str());
    ASSERT_NE(held, nullptr);
    auto sway = reinterpret_cast<const char* (*)(int)>(GetProcAddress(held, "RecordedSwayText"));

    EXPECT_EQ(OutputFileWithProgressDlg("Shop", file("rose.dst").c_str(), "C:\\Designs\\rose.dst", 1), 1);
    EXPECT_EQ(OutputFileWithProgressDlg("Shop 2", file("tulip.exp").c_str(), nullptr, 2), 1);
    EXPECT_EQ(runningProgressThreads(), 2);
    // Both threads start on their own, so the two outputs can arrive in either order. They are
    // sorted by device below, after which starts[0] belongs to "Shop".
    std::vector<RecordingDeviceBackEnd::Output> starts = backEnd_.waitForStarts(2);
    ASSERT_EQ(starts.size(), 2u);
    if (starts[0].device != "Shop") std::swap(starts[0], starts[1]);
    // Each sends a copy of its own file.
    EXPECT_NE(starts[0].path, file("rose.dst"));
    EXPECT_NE(starts[0].path, starts[1].path);
    std::ifstream copy(starts[0].path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "stitches");
    // Without a display name the window names the copy.
    EXPECT_EQ(sendtomachineItemText(starts[1].window, 14027), starts[1].path);

    ASSERT_TRUE(RecordingDeviceBackEnd::post(starts[0].window, 3, true, 100, 100));
    ASSERT_TRUE(RecordingDeviceBackEnd::post(starts[0].window, 4, false));
    // The click is posted, not sent: a sent message would overtake the two waiting in the queue,
    // and the window would close as still running and cancel instead of handing over.
    PostMessage(starts[0].window, WM_COMMAND, MAKEWPARAM(IDC_SENDTOMACHINE_CLOSE, BN_CLICKED), 0);
    // The hand-over happens on the progress thread, so its texts are read only after that thread
    // has ended.
    ASSERT_TRUE(eventually([] { return runningProgressThreads() == 1; }));
    EXPECT_STREQ(sway(0), "Shop");
    EXPECT_STREQ(sway(1), starts[0].path.c_str());
    EXPECT_STREQ(sway(2), "rose.BAR");
    EXPECT_FALSE(IsWindow(starts[0].window));

    auto before = std::chrono::steady_clock::now();
    ShutdownBroskelDll();
    EXPECT_EQ(runningProgressThreads(), 0);
    // Far below the five-second limit, which shows that the shutdown returned because the thread
    // ended and not because it gave up.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_FALSE(IsWindow(starts[1].window));
    EXPECT_TRUE(backEnd_.cancels().empty()) << "shutting down closes no transfer";
    FreeLibrary(held);
}

TEST_F(ProgressThreadTest, NothingRunsForAMissingDeviceFileOrDisplayName) {
    // Counted before the calls, so that a thread started for a refused transfer and not ended
    // again would show up below.
    int threadsBefore = platform::threads::runningThreads();
    // An empty display name is refused, although null is accepted and makes the window name the
    // copy.
    struct Case {
        const char *device, *path, *display;
    } cases[] = {
        {"", "rose.dst", nullptr}, {"Shop", "", nullptr}, {"Shop", "missing.dst", nullptr}, {"Shop", "rose.dst", ""}};
    for (const Case& c : cases) {
        // An empty path is passed on as it is; through file() it would become the folder's path
        // and test something else.
        std::string path = *c.path ? file(c.path) : "";
        EXPECT_EQ(OutputFileWithProgressDlg(c.device, path.c_str(), c.display, 1), 0) << c.device << c.path;
    }
    EXPECT_EQ(runningProgressThreads(), 0);
    // The caller gets its 0 while such a thread may still be ending, so the count is waited for.
    EXPECT_TRUE(eventually([&] { return platform::threads::runningThreads() == threadsBefore; }))
        << "a thread that was not prepared ends";
    EXPECT_EQ(backEnd_.attempts(), 0);
}

TEST_F(ProgressThreadTest, ShutdownGivesUpAfterAboutFiveSeconds) {
    // The start call is held inside the back end, so the progress thread cannot get to its quit
    // message.
    backEnd_.holdStarts(true);
    ASSERT_EQ(OutputFileWithProgressDlg("Shop", file("rose.dst").c_str(), nullptr, 1), 1);
    // Shutting down before the thread is stuck in the start call would let it end in time, and the
    // limit would not be tested.
    ASSERT_EQ(backEnd_.waitForAttempts(1), 1);
    // The program waits five seconds; the test, a fifth of one.
    EXPECT_EQ(getShutdownWaitMs(), 5000u);
    setShutdownWaitMs(200);
    auto before = std::chrono::steady_clock::now();
    ShutdownBroskelDll();
    auto waited = std::chrono::steady_clock::now() - before;
    // Set back before the checks, so that the fixture's destructor and later tests use the normal
    // limit again.
    setShutdownWaitMs(5000);
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    // The upper bound shows that the shortened limit was used, as the normal one would take 5000
    // ms.
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    // Giving up leaves the thread running; it is neither killed nor dropped from the count.
    EXPECT_EQ(runningProgressThreads(), 1);
    // Once the device answers, the quit message asked for ends the thread.
    backEnd_.holdStarts(false);
    EXPECT_TRUE(eventually([] { return runningProgressThreads() == 0; }));
}

}  // namespace
