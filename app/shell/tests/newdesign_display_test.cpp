// A person at the test X server starts the real program on the data folder as
// shipped, with one torn sequin pattern file of their own beside the shipped
// patterns: the torn file is named in "BadPatterns.log" and the program
// starts. File > New shows the New Design dialog with the shipped "Normal"
// style; the person picks "First/Last stitch" in the start/stop list, makes
// that the default and takes OK. On the new design they drag out an ellipse,
// which File > Save As keeps; Ctrl+Z takes it back, as the next Save As
// shows. At the end the configuration profile holds the new defaults.
// Skipped without the test server.
#include "SelectionWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kNdEllipse = 341;

std::string newDesignText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NewDesignOnDisplay : public apptest::SelectionWalk {
protected:
    int segmentsIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        return w ? w->getDesign()->numSegs() : -1;
    }
};

TEST_F(NewDesignOnDisplay, ARecipeChosenInTheNewDesignDialogMakesTheDesignAndABadPatternIsLogged) {
    // The data folder as the installer lays it down, and a torn file.
    const fs::path data = program->folder().data();
    fs::copy(fs::path(BRIND_SAMPLES_DIR) / "data", data,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(data / "SequinPatterns" / "Torn.tvq", std::ios::binary) << "BRTVQ 1\nname 4\nTorn\nid 00";

    // The new design as the program lays it out, here.
    MainWindow* frame = here->app.getMainFrame();
    laidOut = dynamic_cast<UnifiedWindow*>(frame->newUntitledDesignWindow());
    ASSERT_TRUE(laidOut && laidOut->getCanvas());
    measureCanvasClient(laidOut->getCanvas());

    ASSERT_TRUE(program->start({})) << "the program starts";
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    const std::string log = newDesignText(data / "BadPatterns.log");
    EXPECT_NE(log.find("Torn.tvq: The pattern file cannot be read; it was skipped."), std::string::npos) << log;
    EXPECT_EQ(log.find("Alternate.tvq"), std::string::npos) << "the shipped patterns load: " << log;
    const std::vector<uint32_t> empty = settled();

    // File > New: the recipe list has the focus; Tab goes to the start/stop
    // list, Down picks "First/Last stitch"; four more tab stops (presets,
    // machine format, its Edit button) reach Make Default, one more OK.
    const XClient::Rect g = person->geometry(main);
    person->click(g.x + 15, g.y + 9);
    ASSERT_NE(shownWindow("", 10000), 0u) << "the File menu opens";
    person->type(keysym::kN);
    const uint32_t recipe = shownWindow("New Design", 10000);
    ASSERT_NE(recipe, 0u) << "File > New asks for the recipe" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(recipe, 5000));
    person->type(keysym::kTab);
    person->type(keysym::kDown);
    for (int i = 0; i < 4; ++i) person->type(keysym::kTab);
    person->type(keysym::kSpace);
    person->type(keysym::kTab);
    person->type(keysym::kSpace);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("New Design"); }, 10000)) << program->standardError();
    ASSERT_TRUE(changesFrom(empty)) << "a new design shows" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));

    // An ellipse dragged out on it is kept by Save As.
    const float* view = laidOut->getViewExtent();
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    const auto ellipse = screenCentreOf(toolButton(kNdEllipse));
    ASSERT_TRUE(ellipse.has_value());
    clickOn(*ellipse);
    const std::vector<uint32_t> before = settled();
    drag(at(0.2, 0.2), at(0.4, 0.4));
    ASSERT_TRUE(changesFrom(before)) << "the ellipse shows";
    person->type(keysym::kEscape);
    ASSERT_TRUE(saveAs(work / "drawn.tvx")) << program->standardError();
    EXPECT_EQ(segmentsIn(work / "drawn.tvx"), 1);

    // Ctrl+Z takes it back.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    EXPECT_EQ(segmentsIn(work / "undone.tvx"), 0);

    person->close(main);
    if (XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 3000))
        person->type(keysym::kN);
    EXPECT_EQ(program->wait(), 0) << program->standardError();
    const std::string profile = newDesignText(data / "qrdcfg.ini");
    EXPECT_NE(profile.find("DesignStartStop=1"), std::string::npos) << profile;
    EXPECT_NE(profile.find("DefaultStartStopSet=First/Last stitch"), std::string::npos) << profile;
}

}  // namespace
