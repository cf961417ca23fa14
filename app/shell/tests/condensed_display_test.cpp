// A person whose profile offers condensed files saves the bundled shapes
// design as condensed in the real program at the test X server: File >
// Save As with a ".cnd" name asks for the export's options, whose OK writes
// the file (the satin column as the fill between its rails, the fill as a
// complex fill); then File > Open of that file shows it in a window of its
// own. The file holds whole records and opens again here with the design's
// outlines. Skipped without the test server.
#include "files/CondensedFile.h"
#include "firrow/PDiskFileFormat.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/RealProgram.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr const char* kCondensedMainTitle = "Tavik Brindlemar";
constexpr uint32_t kCndReturn = 0xff0d, kCndEscape = 0xff1b, kCndA = 0x61, kCndO = 0x6f;

std::string cndBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int cndRecords(const std::string& bytes, const std::string& record) {
    int n = 0;
    for (size_t i = 0; i + 4 < bytes.size(); i += 5) n += bytes.compare(i, 5, record) == 0;
    return n;
}

class CondensedOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        program = std::make_unique<apptest::RealProgram>(BRINDLEMAR_EXE,
                                                         "[User Context::Melco Condensed]\r\nallowSaveAs=1\r\n");
        program->setEnv("DISPLAY", XClient::testDisplay());
        work = program->folder().root() / "work";
        fs::create_directories(work);
        fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "shapes.tvx", work / "shapes.tvx");
    }
    // Some window other than these has the keyboard.
    bool otherFocused(std::initializer_list<uint32_t> not_, int timeoutMs) {
        return XClient::waitFor(
            [&] {
                const uint32_t focused = person->focusedWindow();
                if (!focused) return false;
                for (uint32_t n : not_)
                    if (focused == n) return false;
                return true;
            },
            timeoutMs);
    }
    bool openFileMenu() {
        XClient::Rect g = person->geometry(main);
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (person->findWindow("", 0)) return true;
            person->click(g.x + 15, g.y + 9);
            if (person->findWindow("", 4000)) return true;
        }
        return false;
    }
    // File, then the item's letter; true once a dialog has the keyboard.
    bool dialogFromFileMenu(uint32_t letter) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!openFileMenu()) return false;
            person->type(letter);
            if (otherFocused({main}, 5000)) return true;
            person->type(kCndEscape);
        }
        return false;
    }
    std::vector<uint32_t> shown() {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(main, w, h);
        std::vector<uint32_t> right;
        for (int y = h / 4; y < 3 * h / 4 && !all.empty(); ++y)
            for (int x = w / 2; x < w; ++x) right.push_back(all[static_cast<size_t>(y * w + x)]);
        return right;
    }

    std::unique_ptr<XClient> person;
    std::unique_ptr<apptest::RealProgram> program;
    fs::path work;
    uint32_t main = 0;
};

TEST_F(CondensedOnDisplay, SaveAsCondensedAsksForTheOptionsWritesTheRecordsAndTheFileOpensAgain) {
    ASSERT_TRUE(program->start({(work / "shapes.tvx").string()}));
    main = person->findWindow(kCondensedMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();

    // File > Save As, the ".cnd" name typed; the export's options follow.
    ASSERT_TRUE(dialogFromFileMenu(kCndA)) << program->standardError();
    const uint32_t saveDialog = person->focusedWindow();
    ASSERT_TRUE(person->typeText((work / "shapes.cnd").string()));
    person->type(kCndReturn);
    ASSERT_TRUE(otherFocused({main, saveDialog}, 10000)) << "the export's options" << program->standardError();
    EXPECT_FALSE(fs::exists(work / "shapes.cnd")) << "nothing is written before the options are confirmed";
    person->type(kCndReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(work / "shapes.cnd"); }, 10000)) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();

    // File > Open of the condensed file: a window of its own.
    const std::vector<uint32_t> before = shown();
    ASSERT_TRUE(dialogFromFileMenu(kCndO)) << program->standardError();
    ASSERT_TRUE(person->typeText((work / "shapes.cnd").string()));
    person->type(kCndReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    EXPECT_TRUE(XClient::waitFor([&] { return shown() != before; }, 10000)) << "the condensed design is shown";
    person->close(main);
    // Two windows with designs the person never saved as design files: the
    // program may ask; Escape keeps nothing from ending it.
    for (int i = 0; i < 4 && program->isRunning(); ++i)
        if (otherFocused({main}, 1500)) person->type(kCndEscape), person->close(main);
    program->wait(10000);

    const std::string bytes = cndBytes(work / "shapes.cnd");
    ASSERT_GT(bytes.size(), 0u);
    EXPECT_EQ(bytes.size() % 5, 0u);
    EXPECT_EQ(cndRecords(bytes, std::string("\x87\x1A\x00\x07\x00", 5)) +
                  cndRecords(bytes, std::string("\x87\x07\x15\x07\x04", 5)),
              1)
        << "the satin column's fill between its rails";
    EXPECT_EQ(cndRecords(bytes, std::string("\x87\x84\x00\x00\x00", 5)), 1) << "the complex fill's block";

    apptest::StartedMainApp here;
    UnifiedWindow* back = here.app.getMainFrame()->openFileOfType((work / "shapes.cnd").c_str(), 0, PDFF_Condensed,
                                                                  PString(), StitchOptions(), 1);
    ASSERT_TRUE(back);
    EXPECT_GT(back->getUnifiedDesign()->numSegs(), 0);
}

}  // namespace
