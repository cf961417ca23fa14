// The lettering tool on a real outline window: a base line clicked in and
// ended with the right button becomes lettering of the text setting, or of
// the lines "Enter Text" gives (the empty ones at the end dropped); several
// lines make one multi-line segment, each line a line step further up, or
// with "Split lines into segments" one segment per line in one command. The
// ribbon shows the settings of the font's kind or of the fill type and
// border, the colour last; chenille fonts get their own chenille choices.
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "designwin/PCanvas.h"
#include "fosmere/EmbFonts.h"
#include "fosmere/FontFile.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "texttools/MixSingleLinePromptDialog.h"
#include "texttools/PGFillTool.h"
#include "texttools/PGTextTool.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// baseLine sends down then up at each point and right up once at the end, because the tool is
// driven by these codes and not by real mouse input.
constexpr UINT kTextDown = 0x602, kTextUp = 0x603, kTextRightUp = 0x605;

// The rig bundles a started application, one open design window and the tool under test. The
// members are built in this order, since the window is opened from the application and the tool is
// activated in it.
struct TextRig {
    apptest::StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design"));
    std::unique_ptr<PGTextTool> tool;
    // The tool is made current, as a click on its button does.
    explicit TextRig(PGTextTool* t = new PGTextTool(0)) : tool(t) {
        PTool* current = tool.get();
        app.activateTool(current);
    }
    // The application must let go of the tool before the tool is deleted, or its current tool
    // would point at freed memory. The application itself goes last, as the first member declared.
    ~TextRig() {
        PTool* none = nullptr;
        app.setCurrentTool(none);
        tool.reset();
    }
    // The result is the tool's own return value, while done is passed by reference so that the
    // tool can report the end of the gesture through it.
    int send(UINT code, const DPoint& at, int& done) {
        PLocatorEvent e(w->getCanvas(), code, at, 0, 0, 0, 0, 0, 0);
        return tool->processEvent(e, done);
    }
    // Two clicks and the right button: done.
    int baseLine(const DPoint& a, const DPoint& b) {
        // One done flag runs through all five events: down and up at a, down and up at b, then
        // right up at b. A finished line returns 1. Any dialog the line may open has to be
        // scripted before this call.
        int done = 0;
        for (const DPoint& p : {a, b}) {
            send(kTextDown, p, done);
            send(kTextUp, p, done);
        }
        send(kTextRightUp, b, done);
        return done;
    }
    // The command is only fetched here. The design gains its segments when the command is passed
    // to log, so a test that skips log sees no change in it.
    PCommand* take() {
        PEvent e;
        return tool->makeCommand(e);
    }
    void log(PCommand* c) { app.logCommand(w->getCanvas(), c); }
    PDesign& design() { return *w->getUnifiedDesign(); }
    PSetting* setting(const PLabel& l) { return tool->findSetting(l); }
};

// List order and duplicates are kept, because the ribbon test compares positions and counts the
// colour.
std::vector<std::string> labelsOf(const PList<PSetting*>& list) {
    std::vector<std::string> r;
    for (int i = 0; i < list.length(); ++i) r.push_back(list[i]->getLabel()->getLabel().str());
    return r;
}

// This compares the label objects and not their text, and counts every hit, so a setting listed
// twice shows up as 2.
int countLabel(const PList<PSetting*>& list, const PLabel& l) {
    int n = 0;
    for (int i = 0; i < list.length(); ++i) n += *list[i]->getLabel() == l ? 1 : 0;
    return n;
}

// The multi-line prompt fed the text (lines joined by CR LF), split or not.
void scriptLines(const std::string& text, bool split) {
    // The lambda copies text and split, because it runs when the prompt opens, after this function
    // has returned. kMultiline and kMultiLine are two different controls: the first is clicked,
    // the second takes the text.
    automation::expectDialog(MixSingleLinePromptDialog::kTemplate, [=](automation::ModalDialog& d) {
        d.click(MixSingleLinePromptDialog::kMultiline);
        if (split) d.click(MixSingleLinePromptDialog::kSplit);
        d.setText(MixSingleLinePromptDialog::kMultiLine, text);
        d.click(IDOK);
    });
}

TEST(TextTool, ASetTextSkipsThePromptAndIsEmptyAfterwards) {
    TextRig r;
    // No dialog is scripted here, so the line has to finish from the setting alone.
    r.setting(gTextLabel)->setString("ABC");
    EXPECT_EQ(r.baseLine({100, 100}, {400, 100}), 1);
    PCommand* c = r.take();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(r.take(), nullptr) << "handed out once";
    r.log(c);
    ASSERT_EQ(r.design().numSegs(), 1);
    auto* seg = dynamic_cast<PGTextSeg*>(r.design().segment(0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->getTextType(), 0);
    EXPECT_EQ(seg->getText().str(), "ABC");
    // The virtual needle is expected one above the window's current needle, so current needle 0
    // would give 1.
    EXPECT_EQ(seg->getVirtualNeedle(), r.w->getCurrentNeedle() + 1);
    EXPECT_EQ(seg->getBaseCurveRef().getTriple(0).vertex, DPoint(100, 100));
    EXPECT_EQ(r.setting(gTextLabel)->getString().str(), "");
    // The next line asks again.
    automation::expectDialog(MixSingleLinePromptDialog::kTemplate,
                             [](automation::ModalDialog& d) { d.click(IDCANCEL); });
    // Cancelling the prompt still finishes the line, hence the 1. Only the command is absent.
    EXPECT_EQ(r.baseLine({100, 300}, {400, 300}), 1);
    EXPECT_EQ(r.take(), nullptr) << "cancelled: nothing";
}

TEST(TextTool, EmptyLinesAtTheEndGoAndThoseBetweenStay) {
    TextRig r;
    // Cut at each CR LF, this is A, empty, B, empty, empty. The last two are dropped and three
    // lines remain.
    scriptLines("A\r\n\r\nB\r\n\r\n", false);
    r.baseLine({0, 0}, {300, 0});
    PCommand* c = r.take();
    ASSERT_NE(c, nullptr);
    r.log(c);
    auto* seg = dynamic_cast<PGTextMSeg*>(r.design().segment(0));
    ASSERT_NE(seg, nullptr);
    ASSERT_EQ(seg->numLines(), 3);
    EXPECT_EQ(seg->getLine(0).text.str(), "A");
    EXPECT_EQ(seg->getLine(1).text.str(), "");
    EXPECT_EQ(seg->getLine(2).text.str(), "B");
}

// Three lines at 10 mm and 50 % line spacing: a step of 15 mm, in design
// units of the design's own size.
TEST(TextTool, ThreeLinesStepUpByTheLineStepInOneSegmentOrOnePerLine) {
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "split" : "one segment");
        TextRig r;
        // The factor is set before any line is drawn, so that a step worked out from a fixed unit
        // size would miss the expected positions.
        r.design().setUnitFactor(2.0);  // 0.05 mm per unit
        r.setting(gHeightLabel)->setValue(PSetting(&gHeightLabel, 10.0));
        r.setting(gInterLineSpacing)->setValue(PSetting(&gInterLineSpacing, 50.0));
        // Half of 10 mm is added to the height, giving 15 mm. At 0.05 mm per unit that is 300
        // units, so the three base lines lie at y 0, 300 and 600.
        const double step = 15.0 / 0.05;
        // One segment already there: the new ones go after it.
        r.setting(gTextLabel)->setString("Z");
        r.baseLine({0, -500}, {100, -500});
        r.log(r.take());
        scriptLines("ONE\r\nTWO\r\nSIX", split);
        r.baseLine({0, 0}, {300, 0});
        PCommand* c = r.take();
        ASSERT_NE(c, nullptr);
        r.log(c);
        if (!split) {
            ASSERT_EQ(r.design().numSegs(), 2);
            auto* seg = dynamic_cast<PGTextMSeg*>(r.design().segment(1));
            ASSERT_NE(seg, nullptr);
            ASSERT_EQ(seg->numLines(), 3);
            for (int i = 0; i < 3; ++i) {
                // Only y moves from line to line. The end point keeps x 300, so each line has the
                // full length of the clicked one.
                EXPECT_NEAR(seg->getLine(i).curve.getTriple(0).vertex.y, i * step, 1e-9);
                EXPECT_NEAR(seg->getLine(i).curve.getTriple(1).vertex.x, 300, 1e-9);
            }
        } else {
            // The command is examined after it was logged, so this relies on the command log
            // keeping it alive.
            EXPECT_NE(dynamic_cast<PMetaCmd*>(c), nullptr);
            ASSERT_EQ(r.design().numSegs(), 4);
            const char* texts[] = {"ONE", "TWO", "SIX"};
            for (int i = 0; i < 3; ++i) {
                auto* seg = dynamic_cast<PGTextSeg*>(r.design().segment(i + 1));
                ASSERT_NE(seg, nullptr);
                EXPECT_EQ(seg->getTextType(), 0);
                // Index 0 belongs to the segment drawn first, so the new ones are 1, 2 and 3 in
                // the order of the text.
                EXPECT_EQ(seg->getIndex(), i + 1);
                EXPECT_EQ(seg->getText().str(), texts[i]);
                EXPECT_NEAR(seg->getBaseCurveRef().getTriple(0).vertex.y, i * step, 1e-9);
            }
            // One command: one undo takes all three away.
            r.w->getCommandLog()->undo();
            EXPECT_EQ(r.design().numSegs(), 1);
            // Calling execute on the log runs the undone command again, which brings back all
            // three: 1 + 3 = 4.
            r.w->getCommandLog()->execute();
            EXPECT_EQ(r.design().numSegs(), 4);
        }
    }
}

TEST(TextTool, SplitWithOneLineIsOneSegment) {
    TextRig r;
    // The line break leaves an empty second line, which is dropped. With one line left there is
    // nothing to split, so a plain command is expected and not a PMetaCmd.
    scriptLines("SOLO\r\n", true);
    r.baseLine({0, 0}, {300, 0});
    PCommand* c = r.take();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(dynamic_cast<PMetaCmd*>(c), nullptr);
    r.log(c);
    ASSERT_EQ(r.design().numSegs(), 1);
    EXPECT_EQ(r.design().segment(0)->getKind(), GenericSegment::TextKind);
}

TEST(TextTool, AHeightTheLetteringCannotSewMakesNoSegment) {
    TextRig r;
    r.setting(gTextLabel)->setString("BIG");
    r.setting(gHeightLabel)->setValue(PSetting(&gHeightLabel, 9000.0));
    // The gesture still counts as finished. The refusal shows only in the missing command, so
    // callers have to check for null.
    EXPECT_EQ(r.baseLine({0, 0}, {300, 0}), 1);
    EXPECT_EQ(r.take(), nullptr);
    EXPECT_EQ(r.design().numSegs(), 0);
    EXPECT_EQ(r.setting(gTextLabel)->getString().str(), "") << "the text is cleared all the same";
}

// Chenille fonts read from their files' headers: the chenille settings come
// once, at the end, with the font's own choices.
TEST(TextTool, ChenilleFontsGetTheirChenilleChoicesOnceAtTheEnd) {
    TextRig r;
    TempDir fonts;
    struct Font {
        const char* name;
        const char* file;
        int type;
    };
    // The files must be written before initmono reads the folder. Both fonts of type 5 are
    // expected to be chenille and the one of type 0 is not.
    for (const Font& f : {Font{PGTextTool::kUnitedScript, "united.fon", 5}, Font{"Chenille Block", "block.fon", 5},
                          Font{"Stitch Block", "stitch.fon", 0}}) {
        CFontFile file;
        file.Create(f.name, f.type, 1);
        ASSERT_EQ(file.SaveAs(PString(fonts.file(f.file))), 0);
    }
    Monogram::initmono(PString(fonts.str()), true);
    // sewOrder and line2 are the expected selected indexes. They are -1 for the stitch font
    // because its case ends before they are compared.
    struct Case {
        const char* font;
        int sewOrder;
        int line2;
        bool chenille;
    };
    // The two chenille fonts share type 5 but expect different choices, so the choice cannot come
    // from the type alone. The stitch font runs last on the same tool, which shows that no
    // chenille setting stays behind from the cases before it.
    for (const Case& c : {Case{PGTextTool::kUnitedScript, 2, 0, true}, Case{"Chenille Block", 0, 2, true},
                          Case{"Stitch Block", -1, -1, false}}) {
        SCOPED_TRACE(c.font);
        ASSERT_EQ(r.setting(gGTextFont)->setString(c.font), 0);
        PList<PSetting*> all;
        // The full list is collected first and then adjusted in place, so the checks below look at
        // the adjusted list.
        r.tool->getAllSettingList(all);
        r.tool->adjustChenilleFontSettings(all);
        if (!c.chenille) {
            EXPECT_EQ(countLabel(all, gChainMossSewOrderOptions), 0);
            continue;
        }
        const PList<PSetting*>& chenille = r.tool->getChenilleSettings();
        ASSERT_EQ(chenille.length(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(countLabel(all, *chenille[i]->getLabel()), 1);
            // The last eight entries must be the same objects in the same order. In a list of 40,
            // for example, entry 32 is the first chenille setting.
            EXPECT_EQ(all[all.length() - 8 + i], chenille[i]);
        }
        EXPECT_EQ(r.setting(gChainMossSewOrderOptions)->getSelectedInd(), c.sewOrder);
        EXPECT_EQ(r.setting(gBeforeFillLine2Type)->getSelectedInd(), c.line2);
    }
}

// A set is enough here, because the caller only asks whether each label is shown, not where or how
// often.
std::set<std::string> labelSet(StitchClientBase* client) {
    PList<PSetting*> list;
    client->getSettingList(list);
    std::set<std::string> r;
    for (const std::string& s : labelsOf(list)) r.insert(s);
    return r;
}

// What the ribbon shows: the main list first, the stitch settings of the
// font's kind or of the fill type and border, the colour last and once.
TEST(TextTool, TheRibbonShowsTheStitchSettingsOfTheFontOrTheFillType) {
    TextRig r;
    // "Stitched" is entered in both MonoInfo and gGTextFontData, "Sans" in the latter alone.
    // Picking one name or the other thus switches between the two ways the stitch settings are
    // chosen.
    MonoInfo::addFont("Stitched", 0, PString());
    gGTextFontData.addFont("Stitched", 1);
    gGTextFontData.addFont("Sans", 0);
    std::vector<std::string> main = labelsOf(r.tool->getMainSettings());
    // The count is asserted because the steps below depend on it: the colour is taken out at index
    // 5, and the 28 labels left are compared with the first 28 shown.
    ASSERT_EQ(main.size(), 29u);
    // The colour moves to the end.
    main.erase(main.begin() + 5);
    // A new list is built on each call, so it reflects the font, fill and border set just before.
    auto shown = [&] {
        PList<PSetting*> list;
        r.tool->getSettingList(list);
        return labelsOf(list);
    };
    auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    const std::string colour = gSegmentColor.getLabel().str();
    {
        SCOPED_TRACE("a stitched embroidery font");
        ASSERT_EQ(r.setting(gGTextFont)->setString("Stitched"), 0);
        const std::vector<std::string> v = shown();
        EXPECT_EQ(std::vector<std::string>(v.begin(), v.begin() + 28), main);
        EXPECT_EQ(v.back(), colour);
        EXPECT_EQ(std::count(v.begin(), v.end(), colour), 1);
        EXPECT_FALSE(has(v, gBranchingUnderlayLayout.getLabel().str()));
        EXPECT_TRUE(has(v, gStitchLength.getLabel().str()));
    }
    struct Case {
        int fill;
        int border;
        std::vector<PGTextTool::Client> clients;
    };
    // Fill 0 with border 4 needs the settings of two clients at once, with border 3 those of
    // kApplique. Fill 5 with border 0 needs those of kTatami.
    for (const Case& c : {Case{0, 4, {PGTextTool::kComplexFill, PGTextTool::kSteil}},
                          Case{0, 3, {PGTextTool::kApplique}}, Case{5, 0, {PGTextTool::kTatami}}}) {
        SCOPED_TRACE("fill " + std::to_string(c.fill) + " border " + std::to_string(c.border));
        ASSERT_EQ(r.setting(gGTextFont)->setString("Sans"), 0);
        r.setting(gFillType)->setSelectedInd(c.fill);
        r.setting(gBorder)->setSelectedInd(c.border);
        const std::vector<std::string> v = shown();
        EXPECT_EQ(v.back(), colour);
        for (PGTextTool::Client k : c.clients)
            for (const std::string& l : labelSet(r.tool->getClient(k))) {
                // The colour belongs at the end of the whole list, which was checked above, so it
                // is left out of the comparison by client.
                if (l == colour) continue;
                EXPECT_TRUE(has(v, l)) << l;
            }
    }
}

TEST(TextTool, ActivationNamesTheToolAndRecordsItAsTheActiveLetteringTool) {
    for (int vertical : {0, 1}) {
        // Each round has its own rig, so the second tool starts in a new application and not on
        // top of the first.
        TextRig r(vertical ? new PGFillTool(1) : new PGTextTool(0));
        ASSERT_EQ(r.app.getCurrentTool(), r.tool.get());
        EXPECT_EQ(getActiveGTextTool(), r.tool.get());
        EXPECT_EQ(std::string(getStatusText(2)), vertical ? "Line Vertical text" : "Text");
        PTool* none = nullptr;
        // Clearing the current tool must also clear the record of the active lettering tool, or
        // that record would outlive the tool the rig deletes.
        r.app.setCurrentTool(none);
        EXPECT_EQ(hasActiveGTextTool(), 0);
    }
}

}  // namespace
