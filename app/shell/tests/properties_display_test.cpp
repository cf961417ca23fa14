// A person at the test X server opens the sample design and chooses File >
// Design Properties...: the properties sheet of that design comes up, titled
// with its name, over a program that keeps running; closing it cancels it and the
// program then ends normally. Skipped without the test server.
#include "testing/app/RealProgram.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainTitle = "Tavik Brindlemar";
constexpr uint32_t kXkEscape = 0xff1b, kXkD = 0x64, kXkRight = 0xff53;

// Starts the program on the sample design; the main window once it has the
// keyboard, else 0.
uint32_t startOnSample(XClient& person, apptest::RealProgram& program) {
    program.setEnv("DISPLAY", XClient::testDisplay());
    const fs::path work = program.folder().root() / "work";
    fs::create_directories(work);
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    if (!program.start({(work / "ring.dst").string()})) return 0;
    const uint32_t main = person.findWindow(kMainTitle, 20000);
    return main && person.waitForFocus(main, 10000) ? main : 0;
}

// Opens the menu bar's pop-up at the index (File is 0) by a click on File
// and arrow keys, and chooses the item by its letter; the window with the
// title that comes up, else 0.
uint32_t chooseFromMenu(XClient& person, uint32_t main, int index, uint32_t letter, const char* title) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        XClient::Rect g = person.geometry(main);
        person.click(g.x + 15, g.y + 9);
        if (!person.findWindow("", 4000)) continue;
        for (int i = 0; i < index; ++i) person.type(kXkRight);
        person.type(letter);
        if (uint32_t w = person.findWindow(title, 8000)) return w;
        person.type(kXkEscape);
    }
    return 0;
}

TEST(PropertiesOnDisplay, FileDesignPropertiesShowsTheSheetOfTheOpenDesign) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    const uint32_t main = startOnSample(person, program);
    ASSERT_NE(main, 0u) << program.standardError();
    const uint32_t sheet = chooseFromMenu(person, main, 0, kXkD, "Stitch Design Properties: ring");
    ASSERT_NE(sheet, 0u) << program.standardError();
    EXPECT_TRUE(program.isRunning());
    // Closing the sheet's window cancels it.
    person.close(sheet);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Stitch Design Properties: ring"); }, 10000))
        << program.standardError();
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
