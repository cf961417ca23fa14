// A person at the test X server sets lettering with the Lettering bar in the
// real program started on the bundled "shapes.tvx": the Text button, two
// clicks for the base line and a right click, "ABC" typed into "Enter Text"
// and Return; the Arc button, a base line dragged out, bent by a click above
// it and finished by a click further up, "ARC" typed; the Circle button, the
// radius dragged from the centre and the height clicked inside it, "TOP" and
// "BOTTOM" typed into its two fields; then the Three Letter Monogram button
// and Escape before any press, "JKL" typed into its dialog and Return. The
// file written by File > Save As holds all four, the lettering on the
// clicked line, the monogram on the window's first stored line; Ctrl+Z takes
// the monogram away again. Skipped without the test server, and when another
// test ran before it in its process.
#include "SelectionWalk.h"
#include "fosmere/LetteringSegments.h"
#include "testing/platform/Keysyms.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kTextButton = 296, kArcButton = 298, kCircleButton = 299, kMonogramButton = 300;

struct SavedLettering {
    int segments = 0;
    std::vector<std::string> texts;  // each lettering's text, in design order
    std::vector<std::string> bottoms;
    std::vector<std::vector<DPoint>> lines;
    std::vector<int> types;
};

class LetteringToolsOnDisplay : public apptest::SelectionWalk {
protected:
    SavedLettering letteringIn(const std::filesystem::path& file) {
        SavedLettering out;
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        if (!w) return out;
        out.segments = w->getDesign()->numSegs();
        for (int i = 0; i < out.segments; ++i) {
            auto* text = dynamic_cast<PGTextSeg*>(w->getDesign()->segment(i));
            if (!text) continue;
            out.texts.push_back(text->getText().str());
            out.bottoms.push_back(text->getBottomText().str());
            out.types.push_back(text->getTextType());
            std::vector<DPoint> line;
            for (int k = 0; k < text->getBaseCurveRef().numTriples(); ++k)
                line.push_back(text->getBaseCurveRef().getTriple(k).vertex);
            out.lines.push_back(line);
        }
        return out;
    }
};

TEST_F(LetteringToolsOnDisplay, EachLetteringToolSetsItsTextAndUndoTakesTheMonogramAway) {
    ASSERT_TRUE(layOut());
    const SavedLettering before = letteringIn(work / "shapes.tvx");
    ASSERT_TRUE(startOn(work / "shapes.tvx")) << program->standardError();
    const auto button = [&](int id) {
        const HWND b = toolButton(id);
        return b ? screenCentreOf(b) : std::nullopt;
    };
    const auto text = button(kTextButton), arc = button(kArcButton), circle = button(kCircleButton),
               monogram = button(kMonogramButton);
    ASSERT_TRUE(text && arc && circle && monogram) << "the Lettering bar shows its tools";

    const float* view = laidOut->getViewExtent();
    const double pixel = laidOut->getZoomScale();
    auto at = [&](double fx, double fy) {
        return DPoint(view[0] + fx * (view[2] - view[0]), view[1] + fy * (view[3] - view[1]));
    };
    const DPoint a = at(0.60, 0.85), b = at(0.90, 0.85);
    const POINT pa = onScreen(a), pb = onScreen(b);
    // Away from the menus first.
    person->moveTo(pa.x, pa.y);
    const std::vector<uint32_t> opened = settled();

    clickOn(*text);
    (void)settled();
    clickOn(pa);
    (void)settled();
    clickOn(pb);
    (void)settled();
    clickOn(pb, 3);
    const uint32_t prompt = shownWindow("Enter Text", 10000);
    ASSERT_NE(prompt, 0u) << "a right click ends the line and asks for the text";
    ASSERT_TRUE(person->waitForFocus(prompt, 5000));
    ASSERT_TRUE(person->typeText("ABC"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(changesFrom(opened)) << program->standardError();
    std::vector<uint32_t> shownNow = settled();

    // The arc: a line dragged out, a click above its middle, a click higher.
    const POINT arcStart = onScreen(at(0.10, 0.90)), arcEnd = onScreen(at(0.40, 0.90));
    const POINT arcMiddle = onScreen(at(0.25, 0.80)), arcHeight = onScreen(at(0.25, 0.75));
    clickOn(*arc);
    (void)settled();
    person->moveTo(arcStart.x, arcStart.y);
    person->press(arcStart.x, arcStart.y);
    for (int step = 1; step <= 4; ++step) person->moveTo(arcStart.x + step * (arcEnd.x - arcStart.x) / 4, arcStart.y);
    person->release(arcEnd.x, arcEnd.y);
    (void)settled();
    person->moveTo(arcMiddle.x, arcMiddle.y);
    clickOn(arcMiddle);
    (void)settled();
    person->moveTo(arcHeight.x, arcHeight.y);
    clickOn(arcHeight);
    const uint32_t arcPrompt = shownWindow("Enter Text", 10000);
    ASSERT_NE(arcPrompt, 0u) << "the finished arc asks for its text";
    ASSERT_TRUE(person->waitForFocus(arcPrompt, 5000));
    ASSERT_TRUE(person->typeText("ARC"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(changesFrom(shownNow)) << program->standardError();
    shownNow = settled();

    // The circle: the radius dragged from the centre, the height clicked
    // inside it.
    const POINT centre = onScreen(at(0.75, 0.35)), rim = onScreen(at(0.75, 0.20)), inner = onScreen(at(0.75, 0.25));
    clickOn(*circle);
    (void)settled();
    person->moveTo(centre.x, centre.y);
    person->press(centre.x, centre.y);
    for (int step = 1; step <= 4; ++step) person->moveTo(centre.x, centre.y + step * (rim.y - centre.y) / 4);
    person->release(rim.x, rim.y);
    (void)settled();
    person->moveTo(inner.x, inner.y);
    clickOn(inner);
    const uint32_t circleTexts = shownWindow("Circle baseline text", 10000);
    ASSERT_NE(circleTexts, 0u) << "the finished circle asks for both texts";
    ASSERT_TRUE(person->waitForFocus(circleTexts, 5000));
    ASSERT_TRUE(person->typeText("TOP"));
    person->type(keysym::kTab);
    ASSERT_TRUE(person->typeText("BOTTOM"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(changesFrom(shownNow)) << program->standardError();
    const std::vector<uint32_t> withText = settled();

    clickOn(*monogram);
    (void)settled();
    person->moveTo(pa.x, pa.y);
    (void)settled();
    person->type(keysym::kEscape);
    const uint32_t dialog = shownWindow("Three-Letter Monogram", 10000);
    ASSERT_NE(dialog, 0u) << "Escape before a press asks for the monogram";
    ASSERT_TRUE(person->waitForFocus(dialog, 5000));
    ASSERT_TRUE(person->typeText("JKL"));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(changesFrom(withText)) << program->standardError();
    ASSERT_TRUE(savedThenUndone(work / "lettered.tvx", work / "undone.tvx"));

    const SavedLettering made = letteringIn(work / "lettered.tvx");
    ASSERT_EQ(made.segments, before.segments + 4) << "four new segments";
    ASSERT_EQ(made.texts.size(), before.texts.size() + 4);
    const size_t t = made.texts.size() - 4, m = made.texts.size() - 1;
    EXPECT_EQ(made.texts[t + 1], "ARC");
    EXPECT_EQ(made.types[t + 1], 1);
    EXPECT_EQ(made.texts[t + 2], "TOP");
    EXPECT_EQ(made.types[t + 2], 2);
    EXPECT_EQ(made.bottoms[t + 2], "BOTTOM");
    EXPECT_EQ(made.texts[t], "ABC");
    EXPECT_EQ(made.types[t], 0);
    ASSERT_GE(made.lines[t].size(), 2u);
    EXPECT_NEAR(made.lines[t][0].x, a.x, 2 * pixel);
    EXPECT_NEAR(made.lines[t][0].y, a.y, 2 * pixel);
    EXPECT_NEAR(made.lines[t].back().x, b.x, 2 * pixel);
    EXPECT_EQ(made.texts[m], "JKL");
    EXPECT_EQ(made.types[m], 4);
    ASSERT_EQ(made.lines[m].size(), 2u);
    EXPECT_EQ(made.lines[m][0], DPoint(100, 100)) << "the window's first stored line";
    EXPECT_EQ(made.lines[m][1], DPoint(600, 100));

    const SavedLettering undone = letteringIn(work / "undone.tvx");
    EXPECT_EQ(undone.segments, before.segments + 3) << "Ctrl+Z takes the monogram away";
    ASSERT_FALSE(undone.texts.empty());
    EXPECT_EQ(undone.texts.back(), "TOP");
}

}  // namespace
