// A person at the test X server opens another folder of the Tool Cabinet by
// clicking its header; after a restart the same folders are there and that
// folder is open. Skipped without the test server.
#include "mainwin/OutBarData.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainTitle = "Tavik Brindlemar";
constexpr uint32_t kFace = 0xD4D0C8, kWorkspace = 0x808080;

class ToolCabinetOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        program = std::make_unique<apptest::RealProgram>(BRINDLEMAR_EXE);
        program->setEnv("DISPLAY", XClient::testDisplay());
        file = program->folder().data() / "QRDOutBar.CFG";
    }
    // The pointer leaves the bar, whose hover frames the next program on
    // the server would otherwise show.
    void TearDown() override {
        if (person && person->ok()) {
            person->moveTo(1275, 5);
            person->sync();
        }
    }
    bool start() {
        if (!program->start()) return false;
        main = person->findWindow(kMainTitle, 20000);
        return main && person->waitForFocus(main, 10000);
    }
    bool closeAndEnd() {
        person->close(main);
        return program->wait() == 0;
    }
    // The middle of the first folder header below the open folder's
    // buttons: down a column of the bar from the window's middle, the first
    // row of button face after the bar's grey.
    bool headerBelow(int& x, int& y) {
        int w = 0, h = 0;
        const std::vector<uint32_t> pixels = person->screenshot(main, w, h);
        if (pixels.empty()) return false;
        const int column = 40;
        bool grey = false;
        for (int row = h / 3; row < h; ++row) {
            const uint32_t p = pixels[static_cast<size_t>(row * w + column)] & 0xFFFFFF;
            if (p == kWorkspace) grey = true;
            if (grey && p == kFace && row < h - 80) {
                const XClient::Rect g = person->geometry(main);
                x = g.x + column;
                y = g.y + row + 8;
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<XClient> person;
    std::unique_ptr<apptest::RealProgram> program;
    fs::path file;
    uint32_t main = 0;
};

TEST_F(ToolCabinetOnDisplay, AFolderOpenedByItsHeaderIsOpenAgainAfterARestart) {
    ASSERT_TRUE(start()) << program->standardError();
    int x = 0, y = 0;
    // The window settles at its size before the person clicks: the header is
    // where it was a moment ago.
    int lastY = -1;
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            const bool found = headerBelow(x, y);
            const bool settled = found && y == lastY;
            lastY = found ? y : -1;
            if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return settled;
        },
        15000))
        << "the Tool Cabinet shows its folders";
    // Opened, the folder's header goes up to the top: the first header below
    // the buttons is another one. A person whose click went unanswered (a
    // program still settling on a loaded server) clicks again.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        person->click(x, y);
        opened = XClient::waitFor(
            [&] {
                int nx = 0, ny = 0;
                return headerBelow(nx, ny) && ny != y;
            },
            5000);
    }
    ASSERT_TRUE(opened) << "the folder opened";
    ASSERT_TRUE(closeAndEnd()) << program->standardError();
    OutBarContent first;
    ASSERT_EQ(readBarFile(first, file.string()), 1);
    ASSERT_GT(first.folderCount(), 1);
    EXPECT_EQ(first.currentFolder, 1) << program->standardError();

    ASSERT_TRUE(start()) << program->standardError();
    ASSERT_TRUE(closeAndEnd()) << program->standardError();
    OutBarContent again;
    ASSERT_EQ(readBarFile(again, file.string()), 1);
    EXPECT_EQ(barBytes(again), barBytes(first));
}

}  // namespace
