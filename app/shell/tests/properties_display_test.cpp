// A person at the test X server opens the sample design and chooses File >
// Design Properties...: the properties sheet of that design comes up, titled
// with its name, over a program that keeps running; closing it cancels it and the
// program then ends normally. Skipped without the test server.
#include "testing/app/MainOnDisplay.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include <gtest/gtest.h>

namespace {

TEST(PropertiesOnDisplay, FileDesignPropertiesShowsTheSheetOfTheOpenDesign) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    apptest::MainOnDisplay d(BRINDLEMAR_EXE);
    ASSERT_TRUE(d.person.ok());
    XClient& person = d.person;
    apptest::RealProgram& program = d.program;
    const uint32_t main = d.startOn(BRIND_SAMPLES_DIR, "designs/ring.dst");
    ASSERT_NE(main, 0u) << program.standardError();
    const uint32_t sheet = d.chooseFromMenu(0, keysym::kD, "Stitch Design Properties: ring");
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
