// The registration form as the real program a person starts: without its two
// arguments it ends at once, headless its form renders, and on the test X
// server the form shows and printing writes a PDF where the person says.
#include "testing/app/RealProgram.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {
constexpr const char* kFormTitle = "Tavik Brindlemar Registration Form";
}  // namespace

TEST(RegisterProgram, HeadlessItEndsWithoutItsArgumentsAndRendersItsForm) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"Tavik Brindlemar"}}) {
        apptest::RealProgram form(REGISTER_EXE);
        form.setWorkingFolder(form.folder().root());
        const fs::path png = form.folder().root() / "form.png";
        form.setEnv("PLATFORM_SNAPSHOT", png.string());
        EXPECT_EQ(form.run(args), 0) << form.standardError();
        EXPECT_FALSE(fs::exists(png));
    }
    apptest::RealProgram form(REGISTER_EXE);
    form.setWorkingFolder(form.folder().root());
    const fs::path png = form.folder().root() / "form.png";
    form.setEnv("PLATFORM_SNAPSHOT", png.string());
    EXPECT_EQ(form.run({"Tavik Brindlemar", "Vanth"}), 0) << form.standardError();
    EXPECT_GT(fs::file_size(png), 1000u);

    // Answered by its defaults: Print/Fax, whose print dialog nobody can
    // answer here, so it is cancelled and says so.
    apptest::RealProgram unattended(REGISTER_EXE);
    unattended.setWorkingFolder(unattended.folder().root());
    EXPECT_EQ(unattended.run({"Tavik Brindlemar", "Vanth"}), 0) << unattended.standardError();
    EXPECT_NE(unattended.standardError().find("Print: no printer can be chosen here; cancelled."), std::string::npos)
        << unattended.standardError();
    EXPECT_TRUE(fs::exists(unattended.folder().root() / "Registration.txt"));
}

TEST(RegisterProgram, OnTheDisplayTheFormShowsAndPrintingWritesAPdf) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram form(REGISTER_EXE);
    form.setWorkingFolder(form.folder().root());
    form.setEnv("DISPLAY", XClient::testDisplay());
    ASSERT_TRUE(form.start({"Tavik Brindlemar", "Vanth"}));
    const uint32_t window = person.findWindow(kFormTitle, 20000);
    ASSERT_NE(window, 0u) << form.standardError();
    ASSERT_TRUE(person.waitForFocus(window, 20000));
    person.type(keysym::kReturn);  // Print/Fax, the default button
    // The print dialog offers the PDF printer first, its file name selected.
    const uint32_t print = person.findWindow("Print", 20000);
    ASSERT_NE(print, 0u) << form.standardError();
    ASSERT_TRUE(person.waitForFocus(print, 20000));
    const fs::path pdf = form.folder().root() / "form.pdf";
    ASSERT_TRUE(person.typeText(pdf.string()));
    person.type(keysym::kReturn);
    EXPECT_TRUE(XClient::waitFor([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, 20000,
                                 [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }));
    person.close(window);
    EXPECT_EQ(form.wait(20000), 0) << form.standardError();
    EXPECT_EQ(readFile(pdf).substr(0, 5), "%PDF-");
}
