// A person at the test X server keeps a style: in the real program Tools >
// Styles... lists the stored "Normal", the person types a new name over it
// and saves, and the style's file lies in the Styles folder; a second start
// of the program finds that style by its name and deletes it after asking.
// Skipped without the test server.
#include "testing/app/RealProgram.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kStylesDisplayMainTitle = "Tavik Brindlemar";
constexpr int kStylesDisplayToolsMenu = 4, kStylesDisplayStylesItem = 10;

// Starts the program; its main window once it has the keyboard, else 0.
uint32_t start(XClient& person, apptest::RealProgram& program) {
    program.setEnv("DISPLAY", XClient::testDisplay());
    if (!program.start()) return 0;
    const uint32_t main = person.findWindow(kStylesDisplayMainTitle, 20000);
    return main && person.waitForFocus(main, 10000) ? main : 0;
}

// Tools > Styles...: the dialog once it has the keyboard, else 0.
uint32_t stylesDisplayOpenStyles(XClient& person, uint32_t main) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        XClient::Rect g = person.geometry(main);
        person.click(g.x + 15, g.y + 9);
        if (!person.findWindow("", 4000)) continue;
        for (int i = 0; i < kStylesDisplayToolsMenu; ++i) person.type(keysym::kRight);
        // "La&ser" comes first with the letter S: Styles is the tenth item.
        for (int i = 0; i < kStylesDisplayStylesItem; ++i) person.type(keysym::kDown);
        person.type(keysym::kReturn);
        if (uint32_t w = person.findWindow("Styles", 8000)) {
            if (person.waitForFocus(w, 5000)) return w;
            ADD_FAILURE() << "the dialog shows without the keyboard";
            return 0;
        }
        person.type(keysym::kEscape);
    }
    return 0;
}

// Types a name over the name box's text (the box has the focus), then moves
// back by Shift+Tab to the button that many tab stops before the box and
// presses it.
void typeNameAndPress(XClient& person, const std::string& name, int backTabs) {
    for (int i = 0; i < 12; ++i) person.type(keysym::kBackSpace);
    person.typeText(name);
    for (int i = 0; i < backTabs; ++i) person.type(keysym::kTab, {keysym::kShift});
    person.type(keysym::kReturn);
}

TEST(StylesOnDisplay, AStyleSavedInTheStylesDialogIsThereAtTheNextStart) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    const fs::path styles = program.folder().data() / "Styles";
    fs::create_directories(styles);
    std::ofstream(styles / "Normal.style")
        << "BRINDSTYLE 1\nname Normal\ndescription \nreadonly 0\nsetting 30 d 2.5\nend\n";

    // First start: save the form under a new name ("Save" is four tab stops
    // before the name box).
    uint32_t main = start(person, program);
    ASSERT_NE(main, 0u) << program.standardError();
    uint32_t dialog = stylesDisplayOpenStyles(person, main);
    ASSERT_NE(dialog, 0u) << program.standardError();
    typeNameAndPress(person, "Copy", 4);
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(styles / "Copy.style"); }, 10000)) << program.standardError();
    person.type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person.isShown("Styles"); }, 10000));
    person.close(main);
    ASSERT_EQ(program.wait(), 0) << program.standardError();
    std::ifstream saved(styles / "Copy.style");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("name Copy\n"), std::string::npos) << text;
    EXPECT_NE(text.find("setting 30 d 2.5\n"), std::string::npos) << text;

    // Second start: the style is known by its name ("Delete" is three tab
    // stops before the box); the question is answered with OK.
    main = start(person, program);
    ASSERT_NE(main, 0u) << program.standardError();
    dialog = stylesDisplayOpenStyles(person, main);
    ASSERT_NE(dialog, 0u) << program.standardError();
    typeNameAndPress(person, "Copy", 3);
    ASSERT_TRUE(XClient::waitFor(
        [&] { return person.isShown(kStylesDisplayMainTitle) && person.focusedWindow() != dialog; }, 10000));
    person.type(keysym::kReturn);
    EXPECT_TRUE(XClient::waitFor([&] { return !fs::exists(styles / "Copy.style"); }, 10000))
        << "the second start found the style and deleted it\n"
        << program.standardError();
    EXPECT_TRUE(fs::exists(styles / "Normal.style"));
    person.type(keysym::kEscape);
    XClient::waitFor([&] { return !person.isShown("Styles"); }, 10000);
    person.close(main);
    EXPECT_EQ(program.wait(), 0) << program.standardError();
}

}  // namespace
