// A person at the test X server opens another folder of the Tool Cabinet by
// clicking its header; after a restart the same folders are there and that
// folder is open. A right click on a header opens the bar's menu with its
// commands' pictures. Skipped without the test server.
#include "mainwin/OutBarData.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkspacebarDisplayMainTitle = "Tavik Brindlemar";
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
        main = person->findWindow(kWorkspacebarDisplayMainTitle, 20000);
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
    // The first folder header once the window has settled at its size (the
    // header is where it was a moment ago), so a click lands where it is.
    // Each look is taken once the program has handled and shown everything
    // it was sent: a place or size the server gave it late moves the bar.
    bool settledHeader(int& x, int& y) {
        int lastY = -1;
        return XClient::waitFor(
            [&] {
                const bool found = person->caughtUp(main, 20000) && headerBelow(x, y);
                const bool settled = found && y == lastY;
                lastY = found ? y : -1;
                if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return settled;
            },
            15000);
    }

    std::unique_ptr<XClient> person;
    std::unique_ptr<apptest::RealProgram> program;
    fs::path file;
    uint32_t main = 0;
};

TEST_F(ToolCabinetOnDisplay, AFolderOpenedByItsHeaderIsOpenAgainAfterARestart) {
    ASSERT_TRUE(start()) << program->standardError();
    int x = 0, y = 0;
    ASSERT_TRUE(settledHeader(x, y)) << "the Tool Cabinet shows its folders";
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

// Whether the pixel is of the blues the bar menu's view pictures are drawn
// in (Tango's sky blue and its dark outline), within a little.
bool isPictureBlue(uint32_t p) {
    auto near = [p](uint32_t c) {
        int d = 0;
        for (int shift : {16, 8, 0})
            d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((c >> shift) & 0xFF));
        return d < 48;
    };
    return near(0x729fcf) || near(0x204a87);
}

TEST_F(ToolCabinetOnDisplay, TheBarsMenuShowsItsCommandsPictures) {
    ASSERT_TRUE(start()) << program->standardError();
    int x = 0, y = 0;
    ASSERT_TRUE(settledHeader(x, y)) << "the Tool Cabinet shows its folders";
    // The menu opens at the click, or above it near the screen's bottom; its
    // first rows, "Small icons" and "Large icons", show their pictures at
    // their left, in blues the bar and the menu's texts do not have there.
    const uint32_t root = xcb_setup_roots_iterator(xcb_get_setup(person->connection())).data->root;
    int width = 0, height = 0;
    const std::vector<uint32_t> before = person->screenshot(root, width, height);
    ASSERT_FALSE(before.empty());
    auto newBlues = [&] {
        int w = 0, h = 0;
        const std::vector<uint32_t> now = person->screenshot(root, w, h);
        if (w != width || h != height) return 0;
        int n = 0;
        for (int row = std::max(0, y - 400); row < std::min(h, y + 60); ++row)
            for (int col = x; col < std::min(w, x + 26); ++col) {
                const size_t i = static_cast<size_t>(row * w + col);
                n += isPictureBlue(now[i]) && !isPictureBlue(before[i]);
            }
        return n;
    };
    person->click(x, y, 3);
    const bool pictured = XClient::waitFor([&] { return newBlues() >= 20; }, 20000);
    person->type(keysym::kEscape);
    EXPECT_TRUE(pictured) << "the menu's rows show their pictures";
    ASSERT_TRUE(closeAndEnd()) << program->standardError();
}

}  // namespace
