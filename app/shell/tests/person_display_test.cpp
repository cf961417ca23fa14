// A person at the test X server walks the first road of the program from end
// to end: they open the bundled sample through File > Open, typing its path
// into the open dialog; after a restart they open it again from the recent
// files; they save it as a design file and as an EXP stitch file, and both
// read back with the sample's stitches. Meanwhile the idle program sleeps
// until it has something to do. Skipped without the test server.
#include "firrow/StitchFile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/RealProgram.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPersonDisplayMainTitle = "Tavik Brindlemar";

// How often the process's main thread, which runs its message loop, went to
// sleep and woke so far: each voluntary switch is one wait that ended.
// Unlike processor time this does not grow when the machine is busy.
long wakeUps(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

int stitchCount(UnifiedWindow* w) { return w ? w->getUnifiedDesign()->getStcDesign().getStcNumber() : -1; }

class PersonOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        program = std::make_unique<apptest::RealProgram>(BRINDLEMAR_EXE);
        program->setEnv("DISPLAY", XClient::testDisplay());
        work = program->folder().root() / "work";
        fs::create_directories(work);
        fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    }

    // Starts the program and waits until its main window has the keyboard.
    bool start() {
        if (!program->start()) return false;
        main = person->findWindow(kPersonDisplayMainTitle, 20000);
        return main && person->waitForFocus(main, 10000);
    }
    // A click on File, the first item of the menu bar along the window's top;
    // true once its pop-up is shown (a window without a title). A person
    // whose click went unanswered clicks again: a program that has just taken
    // the keyboard may still be settling on a loaded server, and a pop-up
    // that came late is not clicked shut.
    bool openFileMenu() {
        XClient::Rect g = person->geometry(main);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (person->findWindow("", 0)) return true;
            person->click(g.x + 15, g.y + 9);
            if (person->findWindow("", 4000)) return true;
        }
        return false;
    }
    // File, then the item's letter; true once a dialog has taken the
    // keyboard. A person who sees nothing happen presses Escape and tries
    // again, as after a click that went unanswered.
    bool dialogFromFileMenu(uint32_t letter) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!openFileMenu()) return false;
            person->type(letter);
            if (XClient::waitFor(
                    [&] {
                        const uint32_t focused = person->focusedWindow();
                        return focused && focused != main;
                    },
                    5000))
                return true;
            person->type(keysym::kEscape);
        }
        return false;
    }
    // The dialog that has the keyboard gets the path and Return; true once
    // the main window has the keyboard again.
    bool answerDialog(const fs::path& path) {
        if (!person->typeText(path.string())) return false;
        person->type(keysym::kReturn);
        return person->waitForFocus(main, 10000);
    }
    // Waits until the right half of the main window, where no pop-up menu of
    // the bar reaches, shows something else than `before`: a design window
    // opened there.
    bool showsChange(const std::vector<uint32_t>& before) {
        return XClient::waitFor([&] { return shown() != before; }, 10000);
    }
    std::vector<uint32_t> shown() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        std::vector<uint32_t> right;
        for (int y = h / 4; y < 3 * h / 4 && !all.empty(); ++y)
            for (int x = w / 2; x < w; ++x) right.push_back(all[static_cast<size_t>(y * w + x)]);
        return right;
    }
    bool closeAndEnd() {
        person->close(main);
        return program->wait() == 0;
    }

    std::unique_ptr<XClient> person;
    std::unique_ptr<apptest::RealProgram> program;
    fs::path work;
    uint32_t main = 0;
};

TEST_F(PersonOnDisplay, OpensTheSampleByTheMenuReopensItFromTheRecentFilesAndSavesItAsOtherTypes) {
    // File > Open, the path typed into the dialog.
    ASSERT_TRUE(start()) << program->standardError();
    std::vector<uint32_t> before = shown();
    ASSERT_TRUE(dialogFromFileMenu(keysym::kO)) << program->standardError();
    ASSERT_TRUE(answerDialog(work / "ring.dst")) << program->standardError();
    ASSERT_TRUE(showsChange(before)) << "the design is shown";
    ASSERT_TRUE(closeAndEnd()) << program->standardError();

    // After a restart, from the recent files.
    ASSERT_TRUE(start()) << program->standardError();
    before = shown();
    ASSERT_TRUE(openFileMenu());
    person->type(keysym::kF);
    person->type(keysym::k1);
    ASSERT_TRUE(showsChange(before)) << "the recent file opened" << program->standardError();

    // Save As a design file, then as an EXP stitch file.
    for (const char* name : {"ring.tvx", "ring.exp"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dialogFromFileMenu(keysym::kA)) << program->standardError();
        ASSERT_TRUE(answerDialog(work / name)) << program->standardError();
        EXPECT_TRUE(XClient::waitFor([&] { return fs::exists(work / name); }, 10000));
    }

    // Idle, the program sleeps until its next message: its message loop
    // wakes about once a second, where a loop polling every 50 ms would wake
    // sixteen times in 0.8 s. On a busy machine the program may still be
    // finishing the save (each answer it awaits from the display is a wake),
    // so it gets a few spans to settle; a polling loop never would.
    long woke = -1;
    for (int span = 0; span < 4 && (woke < 0 || woke >= 8); ++span) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long first = wakeUps(program->pid());
        ASSERT_GE(first, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        woke = wakeUps(program->pid()) - first;
    }
    EXPECT_LT(woke, 8) << woke << " wake-ups in 0.8 s";
    ASSERT_TRUE(closeAndEnd()) << program->standardError();

    // Both read back with the sample's stitches.
    PStitchFileData sample, exp;
    ASSERT_EQ(PStitchFile::read((work / "ring.dst").c_str(), PDFF_DST, sample), PStitchFile::Ok);
    ASSERT_EQ(PStitchFile::read((work / "ring.exp").c_str(), PDFF_EXP, exp), PStitchFile::Ok);
    ASSERT_EQ(exp.stitches.size(), sample.stitches.size());
    for (size_t i = 0; i < sample.stitches.size(); ++i) {
        EXPECT_EQ(exp.stitches[i].x, sample.stitches[i].x) << i;
        EXPECT_EQ(exp.stitches[i].y, sample.stitches[i].y) << i;
    }
    apptest::StartedMainApp here;
    platform::automation::setStrictModals(true);
    MainWindow* frame = here.app.getMainFrame();
    UnifiedWindow* fromDst = frame->openFileWithOwnFormat((work / "ring.dst").c_str(), 0, 0);
    UnifiedWindow* fromTvx = frame->openFileWithOwnFormat((work / "ring.tvx").c_str(), 0, 0);
    ASSERT_TRUE(fromDst && fromTvx);
    EXPECT_GT(stitchCount(fromDst), 0);
    EXPECT_EQ(stitchCount(fromTvx), stitchCount(fromDst));
}

}  // namespace
