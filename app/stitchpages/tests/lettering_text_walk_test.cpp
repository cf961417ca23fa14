// The lettering Text and Text Effects pages tried as a new user would on
// real lettering in the started program: a design holding a line of
// lettering opened from its file, the lettering selected, its Segment
// Settings opened, the height changed on the Text page (or the base curve
// and slant on the Text Effects page), OK; the lettering, and the design
// saved again, have the new values, and after undo the old ones.
#include "corvane/PCommandLog.h"
#include "designwin/PCanvas.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace pagestest;

namespace {

// The first of the system's TrueType families the program lists.
std::string firstTrueTypeFont() {
    const PList<PString> names = gGTextFontData.getChoiceNames();
    for (int i = 0; i < names.length(); ++i)
        if (gGTextFontData.getFontType(names[i]) == 0) return names[i].str();
    return std::string();
}

constexpr int kLetteringTextWalkSegmentSettingsCommand = 1007;
constexpr int kHeightEdit = 1009, kJustifyCombo = 1005, kTrimTypeCombo = 1006;
constexpr int kSlantEdit = 1010, kBaseCurveCombo = 1055;
constexpr int kEmbroideryFontsRadio = 1001, kTrueTypeFontsRadio = 1002, kFontCombo = 1003;

SimplePath baseLine() {
    SimplePath line;
    for (const DPoint& v : {DPoint(0, 0), DPoint(500, 0)}) line.addTriple(SimplePathVertexTriple(v, v, v));
    return line;
}

// The height of the first lettering of the design saved at path; -1 when
// the file does not open or holds none.
double savedHeight(const PString& path) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(path, header) != 0) return -1;
    for (int i = 0; i < design.numSegs(); ++i)
        if (auto* text = dynamic_cast<PGTextSeg*>(design.segment(i))) return text->getTextHeight();
    return -1;
}

// What the first lettering of the design saved at path holds of the label,
// as shown; empty when there is none.
std::string savedSetting(const PString& path, const PLabel& label) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(path, header) != 0) return {};
    for (int i = 0; i < design.numSegs(); ++i)
        if (auto* text = dynamic_cast<PGTextSeg*>(design.segment(i))) {
            PList<PSetting*> held;
            text->getAllSettingList(held);
            for (PSetting* s : held)
                if (*s->getLabel() == label) return s->getString().str();
        }
    return {};
}

// Saves a design holding one line of lettering, "ANN", at path.
void saveLettering(const PString& path) {
    UnifiedDesign made;
    auto text = std::make_unique<PGTextSeg>(&made, "ANN", baseLine(), -1, 0);
    text->setName("name");
    made.addSegment(std::move(text));
    made.generateStitches();
    ASSERT_EQ(made.save(path, OutlineInfo(), PDFF_TVX), 0);
}

// What the first lettering of a design holds: its kind, the base-curve type
// it asks for, its text and its slant as shown.
struct LetteringState {
    int kind = -2;
    int baseCurve = -2;
    std::string text;
    std::string slant;
    bool operator==(const LetteringState&) const = default;
};

void PrintTo(const LetteringState& s, std::ostream* os) {
    *os << "{kind " << s.kind << ", base curve " << s.baseCurve << ", \"" << s.text << "\", slant " << s.slant << "}";
}

LetteringState stateOf(UnifiedDesign& design) {
    LetteringState state;
    for (int i = 0; i < design.numSegs(); ++i) {
        auto* text = dynamic_cast<PGTextSeg*>(design.segment(i));
        if (!text) continue;
        state.kind = text->getTextType();
        state.baseCurve = text->getChangeBaseCurveType();
        state.text = text->getText().str();
        PList<PSetting*> held;
        text->getAllSettingList(held);
        for (PSetting* s : held)
            if (*s->getLabel() == gSlantLabel) state.slant = s->getString().str();
        break;
    }
    return state;
}

LetteringState savedState(const PString& path) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(path, header) != 0) return {};
    return stateOf(design);
}

TEST(LetteringTextWalk, TheTextPageChangesRealLetteringAndItsSavedFileAndUndoPutsItBack) {
    TempDir dir;
    const PString path(dir.file("lettering.tvx"));
    saveLettering(path);
    ASSERT_DOUBLE_EQ(savedHeight(path), PGTextSeg::kDefaultHeight);

    apptest::StartedMainApp s;
    s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
    MainWindow* main = s.app.getMainFrame();
    UnifiedWindow* window = main->openFileWithOwnFormat(path, 0, 1);
    ASSERT_NE(window, nullptr);
    UnifiedDesign& design = *window->getUnifiedDesign();
    ASSERT_EQ(design.numSegs(), 1);
    auto* lettering = dynamic_cast<PGTextSeg*>(design.segment(0));
    ASSERT_NE(lettering, nullptr);
    window->setSelection(new PSelection(lettering), 1);
    const int stitchesBefore = lettering->getNumStitches();

    bool textPageShown = false;
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        ASSERT_NE(goTo<PSPage>(d, "Text"), nullptr) << "the pages shown: " << ::testing::PrintToString(titles(d));
        textPageShown = true;
        ASSERT_TRUE(enabled(d, kHeightEdit));
        EXPECT_EQ(std::stod(d.text(kHeightEdit)), PGTextSeg::kDefaultHeight);
        d.focus(kHeightEdit);
        d.type(kHeightEdit, "25");
        // The lettering's own justification and trim type, shown and changed.
        ASSERT_TRUE(enabled(d, kJustifyCombo));
        ASSERT_TRUE(enabled(d, kTrimTypeCombo));
        EXPECT_TRUE(d.select(kJustifyCombo, 2));
        EXPECT_TRUE(d.select(kTrimTypeCombo, "Always trim"));
        d.focus(IDOK);
        d.click(IDOK);
    });
    PEvent e(main, WM_COMMAND, static_cast<WPARAM>(kLetteringTextWalkSegmentSettingsCommand), 0);
    EXPECT_EQ(main->processEvent(e), 1);
    ASSERT_TRUE(textPageShown) << "the Segment Settings command showed no Text page for the lettering";

    EXPECT_DOUBLE_EQ(lettering->getTextHeight(), 25);
    EXPECT_NE(lettering->getNumStitches(), stitchesBefore) << "taller letters are sewn again";
    PCommandLog& log = *window->getCanvas()->getCommandLog();
    ASSERT_EQ(log.length(), 1);
    ASSERT_EQ(window->save(path), 0);
    EXPECT_DOUBLE_EQ(savedHeight(path), 25);
    EXPECT_EQ(savedSetting(path, gGTextJustify), "Right");
    EXPECT_EQ(savedSetting(path, gTrimType), "Always trim");

    log.undo();
    EXPECT_DOUBLE_EQ(lettering->getTextHeight(), PGTextSeg::kDefaultHeight);
    EXPECT_EQ(lettering->getNumStitches(), stitchesBefore);
    ASSERT_EQ(window->save(path), 0);
    EXPECT_DOUBLE_EQ(savedHeight(path), PGTextSeg::kDefaultHeight);
    EXPECT_EQ(savedSetting(path, gGTextJustify), "Left");
    EXPECT_EQ(savedSetting(path, gTrimType), "Trim");
}

TEST(LetteringTextWalk, TheTextEffectsPageTurnsRealLetteringOntoAnArcAndUndoPutsTheLineBack) {
    TempDir dir;
    const PString path(dir.file("lettering.tvx"));
    saveLettering(path);
    const LetteringState line{0, 0, "ANN", "0"};
    ASSERT_EQ(savedState(path), line);

    apptest::StartedMainApp s;
    s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
    MainWindow* main = s.app.getMainFrame();
    UnifiedWindow* window = main->openFileWithOwnFormat(path, 0, 1);
    ASSERT_NE(window, nullptr);
    UnifiedDesign& design = *window->getUnifiedDesign();
    ASSERT_EQ(design.numSegs(), 1);
    window->setSelection(new PSelection(design.segment(0)), 1);

    std::vector<std::string> pages;
    bool effectsShown = false;
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        pages = titles(d);
        ASSERT_NE(goTo<PSPage>(d, "Text Effects"), nullptr);
        effectsShown = true;
        ASSERT_TRUE(enabled(d, kBaseCurveCombo));
        EXPECT_EQ(d.selection(kBaseCurveCombo), 0) << "the lettering lies on a line";
        EXPECT_EQ(std::stod(d.text(kSlantEdit)), 0);
        ASSERT_TRUE(d.select(kBaseCurveCombo, 1));
        d.focus(kSlantEdit);
        d.type(kSlantEdit, "15");
        d.focus(IDOK);
        d.click(IDOK);
    });
    PEvent e(main, WM_COMMAND, static_cast<WPARAM>(kLetteringTextWalkSegmentSettingsCommand), 0);
    EXPECT_EQ(main->processEvent(e), 1);
    ASSERT_TRUE(effectsShown) << "the Segment Settings showed no Text Effects page for the lettering: "
                              << ::testing::PrintToString(pages);
    EXPECT_EQ(pages, (std::vector<std::string>{"Text", "Text Effects"}));

    // One step: the new values, and the lettering made again on an arc.
    PCommandLog& log = *window->getCanvas()->getCommandLog();
    ASSERT_EQ(log.length(), 1);
    const LetteringState arc{1, 1, "ANN", "15"};
    EXPECT_EQ(stateOf(design), arc);
    ASSERT_EQ(design.numSegs(), 1);
    ASSERT_EQ(window->save(path), 0);
    EXPECT_EQ(savedState(path), arc);

    log.undo();
    EXPECT_EQ(stateOf(design), line);
    ASSERT_EQ(window->save(path), 0);
    EXPECT_EQ(savedState(path), line);
}

// The font is the lettering's own: the Text page shows it under its kind,
// a TrueType font picked there is the lettering's after OK and in its saved
// file, and undo brings the embroidery font back.
TEST(LetteringTextWalk, TheTextPageGivesRealLetteringAnotherFontAndUndoPutsItsFontBack) {
    TempDir dir;
    const PString path(dir.file("lettering.tvx"));
    saveLettering(path);

    apptest::StartedMainApp s;
    s.app.getWorkstationContext()->setPreserveStcEditsOnOutlineEdit(0);
    MainWindow* main = s.app.getMainFrame();
    UnifiedWindow* window = main->openFileWithOwnFormat(path, 0, 1);
    ASSERT_NE(window, nullptr);
    UnifiedDesign& design = *window->getUnifiedDesign();
    ASSERT_EQ(design.numSegs(), 1);
    auto* lettering = dynamic_cast<PGTextSeg*>(design.segment(0));
    ASSERT_NE(lettering, nullptr);
    EXPECT_EQ(lettering->getFontName(), PGTextSeg::kDefaultFont);
    window->setSelection(new PSelection(lettering), 1);

    bool textPageShown = false;
    automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
        ASSERT_NE(goTo<PSPage>(d, "Text"), nullptr);
        textPageShown = true;
        EXPECT_EQ(d.check(kEmbroideryFontsRadio), BST_CHECKED) << "the program's own font is an embroidery font";
        EXPECT_EQ(d.text(kFontCombo), PGTextSeg::kDefaultFont);
        ASSERT_TRUE(enabled(d, kTrueTypeFontsRadio));
        d.click(kTrueTypeFontsRadio);
        EXPECT_EQ(d.text(kFontCombo), firstTrueTypeFont()) << "no TrueType font chosen before: the first listed";
        EXPECT_TRUE(d.select(kFontCombo, "Liberation Serif"));
        d.focus(IDOK);
        d.click(IDOK);
    });
    PEvent e(main, WM_COMMAND, static_cast<WPARAM>(kLetteringTextWalkSegmentSettingsCommand), 0);
    EXPECT_EQ(main->processEvent(e), 1);
    ASSERT_TRUE(textPageShown);

    EXPECT_EQ(lettering->getFontName(), "Liberation Serif");
    PCommandLog& log = *window->getCanvas()->getCommandLog();
    ASSERT_EQ(log.length(), 1);
    ASSERT_EQ(window->save(path), 0);
    EXPECT_EQ(savedSetting(path, gGTextFont), "Liberation Serif");

    log.undo();
    EXPECT_EQ(lettering->getFontName(), PGTextSeg::kDefaultFont);
    ASSERT_EQ(window->save(path), 0);
    EXPECT_EQ(savedSetting(path, gGTextFont), PGTextSeg::kDefaultFont);
}

}  // namespace
