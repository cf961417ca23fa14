// A person saves with Ctrl+S in the real program on the test X server while
// the disk takes no file that large (the process's file-size limit, which
// every user may set): the program is not ended by the limit's signal, a
// message box says the save failed, and the design file on disk stays byte
// for byte with nothing left beside it. Skipped without the test server.
#include "firrow/StitchFile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/RealProgram.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFailedsaveDisplayMainTitle = "Tavik Brindlemar";
// The largest file the program may write: more than it writes to its
// standard error and profiles, less than the design file.
constexpr rlim_t kFileSizeLimit = 256 * 1024;

std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> r;
    for (auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        r[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return r;
}

// A design file larger than the limit, saved by the program's own road.
void writeLargeDesign(const fs::path& folder) {
    PStitchFileData d;
    d.label = "large";
    for (int i = 0; i < 60000; ++i)
        d.stitches.emplace_back(static_cast<int16_t>((i % 200) * 10), static_cast<int16_t>((i / 200) % 300 * 10),
                                PSF_Normal);
    ASSERT_EQ(PStitchFile::write((folder / "large.dst").c_str(), PDFF_DST, d), PStitchFile::Ok);
    apptest::StartedMainApp s;
    UnifiedWindow* w = s.app.getMainFrame()->openFileWithOwnFormat((folder / "large.dst").c_str(), 0, 0);
    ASSERT_TRUE(w);
    platform::automation::expectFileDialog((folder / "large.tvx").string());
    PEvent e(s.app.getMainFrame(), WM_COMMAND, 105, 0);
    s.app.getMainFrame()->processEvent(e);
    platform::automation::pumpMessages();
    fs::remove(folder / "large.dst");
}

TEST(FailedSaveOnDisplay, CtrlSUnderAFileSizeLimitKeepsTheDesignFileAndSaysSo) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    program.setEnv("DISPLAY", XClient::testDisplay());
    const fs::path work = program.folder().root() / "work";
    fs::create_directories(work);
    writeLargeDesign(work);
    ASSERT_GT(fs::file_size(work / "large.tvx"), kFileSizeLimit);
    const auto before = contents(work);

    // The limit is the program's from its start: a child keeps its parent's.
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit limit = old;
    limit.rlim_cur = kFileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool started = program.start({(work / "large.tvx").string()});
    ::setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(started);

    const uint32_t main = person.findWindow(kFailedsaveDisplayMainTitle, 20000);
    ASSERT_NE(main, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    ASSERT_TRUE(person.type(keysym::kS, {keysym::kControl}));
    // The message box takes the keyboard; Return answers it.
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            const uint32_t focused = person.focusedWindow();
            return focused && focused != main;
        },
        10000))
        << "no message box came: " << program.standardError();
    EXPECT_TRUE(program.isRunning()) << "the file-size limit ended the program";
    ASSERT_TRUE(person.type(keysym::kReturn));
    ASSERT_TRUE(person.waitForFocus(main, 10000));
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
    EXPECT_EQ(contents(work), before) << "the design file byte for byte, nothing beside it";
}

}  // namespace
