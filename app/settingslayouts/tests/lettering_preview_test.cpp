// The lettering page's preview through the real program: the main window
// with a unified design window as its active child, a selection in that
// window's outline layer, and the real lettering page of a property sheet,
// whose preview draws the first selected lettering as the bag's values would
// stitch it. Pictures are compared pixel by pixel.
#include "fosmere/LetteringSegments.h"
#include "fosmere/PSelection.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "settingslayouts/PCStaticImageTextPreview.h"
#include "settingslayouts/PSGTextBase.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include "win32/gdi.h"
#include "win32/propsheet.h"
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The lettering page over its layout, binding no setting.
class TextPage : public PSGTextBase {
public:
    // The page is built without a settings object to bind, so what the preview shows comes from
    // the selection and from the bag the test passes in.
    explicit TextPage(PWindowObject* parent) : PSGTextBase(parent, 0) {}
    int bindSettings(const PList<PSetting*>&) override { return 0; }
};

// A bitmap's pixels, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    // The defaulted comparison covers width and height as well as the pixels, so two pictures are
    // equal only if they have the same size and the same colour at each position.
    bool operator==(const Picture& o) const = default;
    // Pixels lie row after row: in a picture 100 wide, (3, 2) is index 203. There is no range
    // check, so callers keep x and y inside width and height.
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Copies the bitmap's pixels out, so the result stays valid after the preview replaces its bitmap.
// A null or unreadable bitmap gives a 0 by 0 picture. Two such pictures compare equal and have an
// empty drawn box, which is why the tests also check for a real width or for drawn pixels.
Picture pictureOf(HBITMAP bitmap) {
    Picture p;
    BITMAP bm{};
    if (!bitmap || !GetObject(reinterpret_cast<HGDIOBJ>(bitmap), sizeof bm, &bm)) return p;
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    HDC dc = CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected into only one device context at a time, so the preview must
    // not hold it selected while it is read here.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(bitmap));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.pixels.push_back(GetPixel(dc, x, y));
    // The old bitmap goes back in before the context is deleted. That releases the preview's
    // bitmap for its next refresh.
    SelectObject(dc, old);
    DeleteDC(dc);
    return p;
}

// The box of the pixels that are not the background; right < left when none.
struct PixelBox {
    // The starting values are inverted, so the first drawn pixel sets all four sides through min
    // and max. With no such pixel, right stays -1, below left at INT_MAX, and the box counts as
    // empty.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};
// The sides are inclusive pixel positions: a single drawn pixel at (3, 4) gives left and right 3,
// top and bottom 4. A width is therefore right - left + 1.
PixelBox drawnBox(const Picture& p, COLORREF background) {
    PixelBox b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != background) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

SimplePath lineThrough(std::initializer_list<DPoint> points) {
    SimplePath p;
    // All three points of a triple are the same, so no control point lies away from its vertex and
    // the path runs straight from point to point.
    for (const DPoint& v : points) p.addTriple(SimplePathVertexTriple(v, v, v));
    return p;
}

class LetteringPreviewTest : public ::testing::Test {
protected:
    // The checks of most tests sit inside dialog scripts. If a sheet never opened, its script
    // would not run and its checks would be skipped silently; an unused script left over here
    // turns that into a failure.
    ~LetteringPreviewTest() override {
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
        EXPECT_TRUE(automation::unusedScripts().empty());
    }
    MainWindow* main() { return started.app.getMainFrame(); }
    // A new design window of the main window, made its active child.
    UnifiedWindow* open() {
        auto* w = new UnifiedWindow(main(), PString("Lettering.tvx"));
        // The window is made before it is shown and activated. Activation matters to the tests
        // because the preview takes its design and selection from the main window's active child.
        started.app.makeWindow(w);
        w->show();
        main()->activateChild(w);
        return w;
    }
    // A line of text in the window's design, on a line along x.
    PGTextSeg* text(UnifiedWindow* w, const char* letters, const SimplePath& line = lineThrough({{0, 0}, {500, 0}})) {
        UnifiedDesign& design = *w->getUnifiedDesign();
        auto seg = std::make_unique<PGTextSeg>(&design, letters, line, -1, 0);
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The design owns the segment from then on, so the pointer is good only while the design
        // keeps it.
        PGTextSeg* raw = seg.get();
        design.addSegment(std::move(seg));
        return raw;
    }
    // The list keeps the order of the arguments, and the preview's choice depends on that order. A
    // nonzero envelope marks the selection as used by an envelope, which leaves the preview blank.
    void select(UnifiedWindow* w, std::initializer_list<GenericSegment*> segments, int envelope = 0) {
        PList<GenericSegment*> list;
        for (GenericSegment* s : segments) list.add(s);
        w->setSelection(new PSelection(list, envelope), 0);
    }
    // Shows the lettering page in a property sheet of the main window and
    // runs the script on its preview.
    void withPreview(const std::function<void(PCStaticImageTextPreview&)>& script) {
        PPropertyDlg dlg(main(), "Text");
        dlg.addPage(new TextPage(&dlg));
        // The script has to be registered before create(), which runs the sheet modally and
        // returns only once the script has ended it.
        automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
            auto page = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            // The preview is found through its control id on the current page, then from the
            // window handle to its object. The cast fails if the page put another kind of control
            // there.
            auto* preview = dynamic_cast<PCStaticImageTextPreview*>(PWindowObject::getWinPtr(GetDlgItem(page, 1083)));
            // A missing preview is reported without leaving the lambda, so the sheet is still
            // ended below. An ASSERT inside a test's own script likewise returns from that script
            // only, and the sheet closes.
            EXPECT_NE(preview, nullptr);
            if (preview) script(*preview);
            d.end(IDCANCEL);
        });
        // 2 is IDCANCEL, the value the script ended the sheet with.
        EXPECT_EQ(dlg.create(), 2);
    }
    // The preview's picture after a refresh with the bag.
    static Picture previewed(PCStaticImageTextPreview& preview, PSetBag& bag) {
        // The refresh must come before the bitmap is read. The pixels are copied at once, so a
        // picture kept from an earlier call is not changed by a later one.
        preview.updatePreview(&bag);
        return pictureOf(preview.getPreviewBitmap());
    }

    apptest::StartedMainApp started;
    // The tests add nothing to this bag, so the preview has to take every value from the selected
    // segment. The monogram test fills a bag of its own instead.
    PSetBag bag;
};

TEST_F(LetteringPreviewTest, OnlyTheFirstTextSegmentOfTheSelectionIsDrawn) {
    UnifiedWindow* w = open();
    auto plain = std::make_unique<PGTextBase>();  // lettering without text of its own
    PGTextBase* noText = plain.get();
    w->getUnifiedDesign()->addSegment(std::move(plain));
    auto path = std::make_unique<PathSeg>();
    PathSeg* outline = path.get();
    w->getUnifiedDesign()->addSegment(std::move(path));
    PGTextSeg* first = text(w, "HI");
    PGTextSeg* second = text(w, "WAVE");
    withPreview([&](PCStaticImageTextPreview& preview) {
        select(w, {first});
        const Picture alone = previewed(preview, bag);
        // Without this check the equalities further down could hold between two blank pictures.
        EXPECT_FALSE(drawnBox(alone, preview.getBackground().getColorRef()).empty());
        select(w, {second});
        const Picture other = previewed(preview, bag);
        EXPECT_NE(alone, other);
        // The path and the lettering without text come first, so the preview has to go past both
        // to reach "HI", and must then stop before "WAVE".
        select(w, {outline, noText, first, second});
        EXPECT_EQ(previewed(preview, bag), alone) << "the path and the lettering without text are passed over";
        // "HI" was added to the design before "WAVE", so getting the picture of "WAVE" here shows
        // that the order of selection decides, not the order in the design.
        select(w, {second, first});
        EXPECT_EQ(previewed(preview, bag), other) << "in selection order";
    });
}

TEST_F(LetteringPreviewTest, ArcLetteringIsDrawnOnAStraightLineOfLengthOne) {
    UnifiedWindow* w = open();
    PGTextSeg* straight = text(w, "ARC");
    // The same letters as the straight text, but on a bent path well away from the origin. Any
    // trace of the curve or its position would make the two pictures differ.
    PGTextSeg* arc = text(w, "ARC", lineThrough({{300, 100}, {250, 250}, {100, 300}}));
    arc->setArcOrCircle(1);
    PList<PSetting*> bottom;
    bottom.add(new PSetting(&gBottomTextLabel, PString("UNDER")));
    arc->setAllSettings(bottom);
    // The test still owns the setting after handing the list over, and deletes it here. The
    // segment must therefore have taken the value and not the pointer.
    delete bottom[0];

    // Declared before the built segment, so it is destroyed after it: the segment refers to this
    // design as its own.
    UnifiedDesign temporary;
    // Building the segment directly allows its line and flags to be checked, which the pictures
    // below can only show indirectly.
    std::unique_ptr<PGTextBase> built = PCStaticImageTextPreview::buildPreviewSegment(temporary, arc, &bag);
    ASSERT_NE(built, nullptr);
    const SimplePath& line = built->getBaseCurveRef();
    ASSERT_EQ(line.numTriples(), 2);
    EXPECT_EQ(line.getTriple(0).vertex, DPoint(0, 0));
    EXPECT_EQ(line.getTriple(1).vertex, DPoint(1, 0));
    EXPECT_FALSE(built->isArcOrCircle());
    // The copy belongs to the temporary design, not to the window's, so drawing it adds nothing to
    // the design being edited.
    EXPECT_EQ(built->getGenericSegDesign(), &temporary);

    withPreview([&](PCStaticImageTextPreview& preview) {
        select(w, {straight});
        const Picture flat = previewed(preview, bag);
        select(w, {arc});
        EXPECT_EQ(previewed(preview, bag), flat) << "turned onto the line, without the bottom text";
    });
}

TEST_F(LetteringPreviewTest, AMonogramTakesTheBagsDecorationsElseItsOwn) {
    UnifiedWindow* w = open();
    auto owned = std::make_unique<PGText3Seg>(w->getUnifiedDesign(), "JFK", "II", DPoint(40, 40), DPoint(40, 90), -1);
    PGText3Seg* mono = owned.get();
    w->getUnifiedDesign()->addSegment(std::move(owned));
    struct Case {
        const char* bagDecorations;  // null: the bag has none
        const char* drawn;
    };
    // A null leaves the setting out of the bag, so the monogram's own "II" is used. An empty
    // string is a value in the bag and replaces "II" with no decoration; the two must not be
    // treated alike.
    const Case cases[] = {{nullptr, "II"}, {"--", "--"}, {"", ""}};
    std::vector<Picture> pictures;
    withPreview([&](PCStaticImageTextPreview& preview) {
        select(w, {mono});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.bagDecorations ? c.bagDecorations : "none");
            PSetBag withDecorations;
            if (c.bagDecorations)
                withDecorations.add(new PSetting(&g3LetterDecorationsLabel, PString(c.bagDecorations)));
            UnifiedDesign temporary;
            std::unique_ptr<PGTextBase> built =
                PCStaticImageTextPreview::buildPreviewSegment(temporary, mono, &withDecorations);
            auto* monogram = dynamic_cast<PGText3Seg*>(built.get());
            ASSERT_NE(monogram, nullptr) << "still a monogram";
            EXPECT_EQ(monogram->getText(), "JFK");
            EXPECT_EQ(monogram->getDecorations(), c.drawn);
            // The picture is taken with the same bag as the built segment, which ties the
            // decorations checked above to what the preview really draws.
            pictures.push_back(previewed(preview, withDecorations));
        }
    });
    // A failed ASSERT in the script leaves it early with fewer pictures, so the count is checked
    // before they are indexed.
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    // Two of the cases drew other decorations, yet the selected monogram must still have its own.
    EXPECT_EQ(mono->getDecorations(), "II");
}

TEST_F(LetteringPreviewTest, AnEmptyTextShowsTheBottomTextAndTheSelectedSegmentStaysAsItWas) {
    UnifiedWindow* w = open();
    PGTextSeg* bottomOnly = text(w, "");
    PList<PSetting*> in;
    in.add(new PSetting(&gBottomTextLabel, PString("BELOW")));
    bottomOnly->setAllSettings(in);
    delete in[0];
    PGTextSeg* same = text(w, "BELOW");
    // Stitching first brings the segment up to date. Only then does finding it still up to date at
    // the end show that the preview did not mark it as changed.
    w->getUnifiedDesign()->generateStitches();
    const std::vector<PStitch> stitchesBefore = bottomOnly->getStitches().copy();
    const int segmentsBefore = w->getUnifiedDesign()->numSegs();

    withPreview([&](PCStaticImageTextPreview& preview) {
        // The expected picture comes from a segment with "BELOW" as its main text, so the bottom
        // text must be drawn just as an ordinary text would be.
        select(w, {same});
        const Picture expected = previewed(preview, bag);
        select(w, {bottomOnly});
        EXPECT_EQ(previewed(preview, bag), expected);
    });
    // The preview worked on copies: the segment's own settings, stitches and
    // design are untouched.
    EXPECT_EQ(bottomOnly->getText(), "");
    EXPECT_EQ(bottomOnly->getBottomText(), "BELOW");
    EXPECT_FALSE(bottomOnly->isOutOfDate());
    EXPECT_TRUE(bottomOnly->getStitches() == stitchesBefore);
    EXPECT_EQ(w->getUnifiedDesign()->numSegs(), segmentsBefore);
    PList<PSetting*> now;
    // The list receives copies that belong to the caller, which is why each one is deleted in the
    // loop.
    bottomOnly->getSettingCopies(now);
    for (int i = 0; i < now.length(); ++i) {
        if (*now[i]->getLabel() == gTextLabel) {
            EXPECT_EQ(now[i]->getString(), "");
        }
        delete now[i];
    }
}

TEST_F(LetteringPreviewTest, TheLetteringIsFittedWithOneScaleCentredWithAMargin) {
    UnifiedWindow* w = open();
    w->getUnifiedDesign()->getPalette().clear();
    // With one known colour as the whole palette, the pixels of the stitches can be recognised by
    // that exact value.
    w->getUnifiedDesign()->getPalette().add(ThreadProperty(RGB(200, 0, 0)));
    // One tall letter and a long line: each fits tightly in one direction.
    // The strokes of H and E reach the letter's box on every side.
    // On lines of length 1, so that their extents are the preview's.
    const SimplePath unit = lineThrough({{0, 0}, {1, 0}});
    PGTextSeg* tall = text(w, "H", unit);
    PGTextSeg* wide = text(w, "HEHEHEHEHEHEHE", unit);
    withPreview([&](PCStaticImageTextPreview& preview) {
        const COLORREF background = preview.getBackground().getColorRef();
        EXPECT_EQ(background, w->getUnifiedDesign()->getBackground()) << "the active design's background";
        for (PGTextSeg* seg : {tall, wide}) {
            SCOPED_TRACE(seg->getText().str());
            select(w, {seg});
            const Picture p = previewed(preview, bag);
            const PixelBox box = drawnBox(p, background);
            ASSERT_FALSE(box.empty());
            // The tolerances below are 1.5 to 2 pixels, which would prove little in a very small
            // picture.
            ASSERT_GE(p.height, 60) << "a picture to read";
            DPoint lo, hi;
            ASSERT_TRUE(seg->getMinMax(lo, hi));
            const double extentAspect = (hi.x - lo.x) / (hi.y - lo.y);
            // The proportions decide which direction is tight. In a picture of 200 by 100,
            // lettering of 30 by 10 has aspect 3 against 2, so the width is tight; it is drawn
            // about 190 wide and 63 high.
            const bool wideFit = extentAspect > double(p.width) / p.height;
            const int drawnW = box.right - box.left + 1, drawnH = box.bottom - box.top + 1;
            // One scale: the drawn box keeps the lettering's proportions.
            if (wideFit) {
                EXPECT_NEAR(drawnH, drawnW / extentAspect, 2);
            } else {
                EXPECT_NEAR(drawnW, drawnH * extentAspect, 2);
            }
            // Tight direction: 2.5 per cent of the fitted box on each side.
            const int size = wideFit ? p.width : p.height;
            const int first = wideFit ? box.left : box.top, last = wideFit ? box.right : box.bottom;
            // The lettering's box is enlarged by 1.05 to fill the picture, and the excess is split
            // between both sides. For a size of 210 the lettering takes 200, leaving a margin of 5
            // on each side.
            const double margin = size * (1 - 1 / 1.05) / 2;
            EXPECT_NEAR(first, margin, 1.5);
            // The last drawn position is inclusive, so size - 1 - last counts the free pixels
            // after it: 210 - 1 - 204 is 5.
            EXPECT_NEAR(size - 1 - last, margin, 1.5);
            // The other direction: centred.
            const int before = wideFit ? box.top : box.left;
            const int after = wideFit ? p.height - 1 - box.bottom : p.width - 1 - box.right;
            EXPECT_NEAR(before, after, 1.5);
            int threadPixels = 0;
            for (COLORREF c : p.pixels) threadPixels += c == RGB(200, 0, 0);
            EXPECT_GT(threadPixels, 10) << "drawn in the design's thread colour";
        }
    });
}

TEST_F(LetteringPreviewTest, WithNothingToDrawThePreviewShowsTheBackground) {
    // Without a design window: white.
    withPreview([&](PCStaticImageTextPreview& preview) {
        EXPECT_EQ(preview.getBackground().getColorRef(), RGB(255, 255, 255));
        const Picture p = previewed(preview, bag);
        // The width shows that a bitmap really exists; a failed read would also give an empty
        // drawn box.
        EXPECT_GT(p.width, 0);
        EXPECT_TRUE(drawnBox(p, RGB(255, 255, 255)).empty());
    });

    UnifiedWindow* w = open();
    // A background other than white tells a blank preview of this design apart from the white one
    // shown without a design window.
    w->getUnifiedDesign()->setBackground(RGB(10, 20, 30));
    PGTextSeg* lettering = text(w, "TEXT");
    PGTextSeg* unknownLetters = text(w, "###");
    auto path = std::make_unique<PathSeg>();
    PathSeg* outline = path.get();
    w->getUnifiedDesign()->addSegment(std::move(path));
    // Each function turns a state in which lettering is drawn into one where nothing can be. They
    // work on the window and segments by reference and run later, inside the sheet's script.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no selection", [&] { w->setSelection(nullptr, 0); }},
        {"the selection is used by an envelope",
         [&] {
             w->setSelection(nullptr, 0);  // an equal selection would be kept
             select(w, {lettering}, 1);
         }},
        {"no lettering selected", [&] { select(w, {outline}); }},
        {"a text the font cannot sew", [&] { select(w, {unknownLetters}); }},
        {"no active child", [&] { main()->activateChild(nullptr); }},
    };
    withPreview([&](PCStaticImageTextPreview& preview) {
        const COLORREF background = RGB(10, 20, 30);
        for (const auto& [name, makeCase] : cases) {
            SCOPED_TRACE(name);
            // Every round starts again from the active window with known lettering selected, since
            // the cases change the selection or the active child.
            main()->activateChild(w);
            w->setSelection(nullptr, 0);
            select(w, {lettering});
            // Something must be drawn just before the case is applied, so that the blank picture
            // afterwards is the work of that case alone.
            ASSERT_FALSE(drawnBox(previewed(preview, bag), background).empty());
            makeCase();
            EXPECT_TRUE(drawnBox(previewed(preview, bag), background).empty());
        }
    });
}

TEST_F(LetteringPreviewTest, MissingLettersStaySilentAndTheMessageSwitchIsPutBack) {
    UnifiedWindow* w = open();
    PGTextSeg* known = text(w, "AB");
    PGTextSeg* gaps = text(w, "A#B");
    withPreview([&](PCStaticImageTextPreview& preview) {
        select(w, {known});
        const Picture expected = previewed(preview, bag);
        // Both settings of the switch are tried. With only one, a preview that left the switch at
        // that fixed value would pass as if it had put the old one back.
        for (int enabled : {1, 0}) {
            enableLettersMissingMsgBox(enabled);
            // The "#" has no letter in the font and is passed over without a gap, so "A#B" must
            // give the very picture of "AB".
            select(w, {gaps});
            // Strict test modals: a message box here would fail the test.
            EXPECT_EQ(previewed(preview, bag), expected);
            EXPECT_EQ(isLettersMissingMsgBoxEnabled(), enabled);
        }
    });
}

}  // namespace
