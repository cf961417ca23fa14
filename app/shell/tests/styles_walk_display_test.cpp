// A person at the test X server keeps the settings of a segment of the
// bundled "shapes.tvx", as shipped, as a style of its own: the run selected
// by a click, Tools > Styles... shows the dialog; the person types a new
// name, clicks "Add to Style" (which the "Style summary" box around it lets
// through), shows the Run page of the "Style Settings" sheet by its tab,
// types a stitch length and presses Return, then clicks Save: the style's
// file holds the length. At the next start the dialog knows the style by its
// name and deletes it after asking. Where the buttons, the tab and the field
// lie is read from the same program laid out in this process. Skipped
// without the test server, and when another test ran before it in its
// process.
#include "fosmere/PSelection.h"
#include "stitchsettings/FlashDlgBase.h"
#include "testing/app/SegmentSheetWalk.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kStyleXkEscape = 0xff1b, kStyleXkReturn = 0xff0d, kStyleXkBackSpace = 0xff08, kStyleXkTab = 0xff09,
                   kStyleXkShift = 0xffe1, kStyleXkRight = 0xff53, kStyleXkDown = 0xff54;
// Tools > Styles... on the menu bar; the run page's stitch length field.
constexpr int kToolsMenu = 4, kStylesItem = 10, kRunStitchLength = 1053;
constexpr const char* kStyleName = "Runs";

class StylesWalkOnDisplay : public apptest::SegmentSheetWalk {
protected:
    // Tools > Styles...: the dialog once it has the keyboard, else 0.
    uint32_t openStyles() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const XClient::Rect g = person->geometry(main);
            person->click(g.x + 15, g.y + 9);
            if (!person->findWindow("", 4000)) continue;
            for (int i = 0; i < kToolsMenu; ++i) person->type(kStyleXkRight);
            for (int i = 0; i < kStylesItem; ++i) person->type(kStyleXkDown);
            person->type(kStyleXkReturn);
            if (uint32_t w = shownWindow("Styles", 8000)) return person->waitForFocus(w, 5000) ? w : 0;
            person->type(kStyleXkEscape);
        }
        return 0;
    }
    void clickIn(uint32_t window, const POINT& at) {
        const XClient::Rect g = person->geometry(window);
        person->moveTo(g.x + at.x, g.y + at.y);
        person->click(g.x + at.x, g.y + at.y);
    }
    // Types a name over the name box's text (the box has the keyboard).
    void typeName(const std::string& name) {
        for (int i = 0; i < 12; ++i) person->type(kStyleXkBackSpace);
        person->typeText(name);
    }
};

TEST_F(StylesWalkOnDisplay, TheSelectedRunsSettingsAddedToANewStyleAreSavedAndKnownAtTheNextStart) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    measureCanvasClient(laidOut->getCanvas());
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList()[1].vertex;

    // Laid out here with the run selected: where "Add to Style" and Save lie
    // in the dialog, and the Run tab and its stitch length in the sheet.
    laidOut->setSelection(new PSelection(static_cast<GenericSegment*>(run)), 1);
    POINT addAt{}, saveAt{}, lengthAt{};
    std::optional<POINT> runTab;
    platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
        addAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kAddToStyle));
        saveAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kSave));
        platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& sheet) {
            runTab = tabInSheet(sheet.hwnd(), "Run");
            for (int i = 0; i < static_cast<int>(SendMessage(sheet.hwnd(), PSM_GETPAGECOUNT, 0, 0)); ++i) {
                SendMessage(sheet.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                if (pageTitleOf(sheet.hwnd()) == "Run") break;
            }
            if (HWND length = sheet.item(kRunStitchLength)) lengthAt = centreInDialog(sheet.hwnd(), length);
            sheet.click(IDCANCEL);
        });
        d.click(FlashDlgBase::kAddToStyle);
        d.end(IDCANCEL);
    });
    frame->showStyles();
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog and its sheet opened here";
    ASSERT_TRUE(runTab) << "the style sheet has the run's page";
    ASSERT_GT(lengthAt.x, 0) << "and its stitch length";

    const fs::path styles = program->folder().data() / "Styles";
    fs::create_directories(styles);
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    (void)settled();
    // A click selects the run at once: the select tool is current.
    ASSERT_TRUE(clickUntilShownChanges(onScreen(laidOut, onRun), shown())) << program->standardError();
    (void)settled();
    uint32_t dialog = openStyles();
    ASSERT_NE(dialog, 0u) << program->standardError();
    ASSERT_TRUE(person->caughtUp(dialog, 10000));
    typeName(kStyleName);
    clickIn(dialog, addAt);
    const uint32_t sheet = shownWindow("Style Settings", 10000);
    ASSERT_NE(sheet, 0u) << "Add to Style opens the sheet" << program->standardError();
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    clickIn(sheet, *runTab);
    (void)person->caughtUp(sheet, 10000);
    clickIn(sheet, lengthAt);
    person->typeText("3.5");
    person->type(kStyleXkReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Style Settings"); }, 10000))
        << "Return is OK" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    ASSERT_TRUE(person->caughtUp(dialog, 10000));
    clickIn(dialog, saveAt);
    const fs::path saved = styles / (std::string(kStyleName) + ".style");
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(saved); }, 10000)) << program->standardError();
    person->type(kStyleXkEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000));
    person->close(main);
    if (program->wait(10000) != 0) person->type(kStyleXkEscape);
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("name Runs\n"), std::string::npos) << text;
    EXPECT_NE(text.find("setting 30 d 3.5\n"), std::string::npos) << "the run's stitch length is kept: " << text;

    // The next start lists it: its name found, Delete (three tab stops
    // before the box) asks and removes it.
    ASSERT_TRUE(program->start({}));
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    dialog = openStyles();
    ASSERT_NE(dialog, 0u) << program->standardError();
    typeName(kStyleName);
    for (int i = 0; i < 3; ++i) person->type(kStyleXkTab, {kStyleXkShift});
    person->type(kStyleXkReturn);
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            const uint32_t f = person->focusedWindow();
            return f && f != dialog && f != main;
        },
        10000))
        << "Delete asks first" << program->standardError();
    person->type(kStyleXkReturn);
    EXPECT_TRUE(XClient::waitFor([&] { return !fs::exists(saved); }, 10000))
        << "the second start found the style and deleted it\n"
        << program->standardError();
    person->type(kStyleXkEscape);
    XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000);
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

}  // namespace
