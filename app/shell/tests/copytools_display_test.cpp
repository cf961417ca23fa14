// A person at the test X server copies the shapes of the bundled
// "shapes.tvx" in the real program with each copying tool in turn, each
// reached as a person reaches it, and takes each back with Ctrl+Z:
// - Duplicate on the Transformation tool bar, with the fill selected by the
//   outline strip: two clicks and a right click drop two copies;
// - Ctrl+E and Transform > Power Copy in the group menu: a drag along the
//   fill's width as the baseline and one half as long standing upright
//   through its centre as the copy line place a copy turned a quarter at
//   half the size; Esc ends it;
// - Reflect on the Transformation tool bar: "Reflect  Y  about center",
//   "Copy Reflection" and "Reverse segment order" add a reflected copy;
// - Ctrl+E and Transform > Offset... on the run: "Enclosed segment", 2 mm
//   typed, OK and a click add the outline round it.
// After each tool and after each undo File > Save As writes the design,
// read back here: the copies where the tool put them, the reflected copy's
// fill angle 180 degrees less its source's, every shipped outline in its own
// place all along (a copying tool once moved its original), and what the
// canvas showed in each thread within two pixels of the saved outlines.
// The places of the menu rows and of the dialogs' controls are read from the
// same program laid out in this process. Skipped without the test server,
// and when another test ran before it in its process.
#include "SelectionWalk.h"
#include "dialogs/OffsetDialog.h"
#include "dialogs/ReflectDialog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMenu.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/tamsic.h"
#include "testing/platform/Keysyms.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using apptest::SegmentExtent;
namespace automation = platform::automation;

namespace {

constexpr int kCopyDuplicate = 1000, kCopyPowerCopy = 1001, kCopyReflect = 1005, kCopyOffset = 32771;
constexpr size_t kCopyRun = 0, kCopyFill = 2;
// The sample's threads: the run's and the fill's.
const COLORREF kCopyRunThread = RGB(20, 40, 160), kCopyFillThread = RGB(30, 150, 60);

// A box of canvas pixels, left and top in, right and bottom in too.
struct CopyDrawnBox {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

// The box of the picture's pixels near the colour; right -1 when none.
CopyDrawnBox copyDrawnBox(const std::vector<uint32_t>& pixels, int width, COLORREF colour) {
    CopyDrawnBox box;
    for (size_t i = 0; width > 0 && i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        const int dr = std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(colour));
        const int dg = std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(colour));
        const int db = std::abs(static_cast<int>(p & 0xFF) - GetBValue(colour));
        if (dr + dg + db > 30) continue;
        const int x = static_cast<int>(i % static_cast<size_t>(width)),
                  y = static_cast<int>(i / static_cast<size_t>(width));
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

// The fill stitch angle a segment has, or NaN.
double copyFillAngle(GenericSegment* segment) {
    PList<PSetting*> settings;
    if (segment) segment->getAllSettingList(settings);
    for (PSetting* setting : settings)
        if (setting->getLabel() == &gFillStitchAngle) return std::get<double>(setting->getValue());
    return std::nan("");
}

bool sameExtent(const SegmentExtent& a, const SegmentExtent& b) {
    return std::abs(a.lo.x - b.lo.x) < 1e-6 && std::abs(a.lo.y - b.lo.y) < 1e-6 && std::abs(a.hi.x - b.hi.x) < 1e-6 &&
           std::abs(a.hi.y - b.hi.y) < 1e-6;
}

class CopyToolsOnDisplay : public apptest::SelectionWalk {
protected:
    // The rows of Transform and of the command in it, in the group menu the
    // segment gets alone, as prepared here; -1 when it is not offered or
    // greyed.
    std::pair<int, int> transformRows(GenericSegment* segment, int command) {
        laidOut->setSelection(new PSelection(segment), 1);
        laidOut->showGroupMenu(segment);
        HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
        std::pair<int, int> rows{-1, -1};
        HMENU transform = nullptr;
        for (int pos = 0; group && pos < GetMenuItemCount(group) && !transform; ++pos) {
            char text[64] = {};
            GetMenuString(group, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
            if (GetSubMenu(group, pos) && std::string(text) == "Transform") transform = GetSubMenu(group, pos);
        }
        if (transform && (GetMenuState(transform, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) == 0)
            rows = {apptest::keyboardRow(group, "Transform", 0), apptest::keyboardRow(transform, "", command)};
        laidOut->setSelection(nullptr, 1);
        return rows;
    }
    // Ctrl+E opens the group menu at the selection; the keyboard goes to
    // the row. Given again when the menu or the window asked for did not
    // show (a key the program was slow to see).
    uint32_t chooseByShortcutMenu(std::pair<int, int> rows, const std::string& shows) {
        const XClient::Rect frame = person->geometry(main);
        for (int attempt = 0; attempt < 3; ++attempt) {
            person->type(keysym::kE, {keysym::kControl});
            if (!shownWindow("", 5000)) continue;
            // The pointer off the menu, whose row under it would take the
            // keyboard's place.
            person->moveTo(frame.x + 2, frame.y + 2);
            for (int i = 0; i <= rows.first; ++i) person->type(keysym::kDown);
            person->type(keysym::kRight);
            for (int i = 0; i < rows.second; ++i) person->type(keysym::kDown);
            person->type(keysym::kReturn);
            if (shows.empty()) return person->caughtUp(main, 10000) ? main : 0;
            if (const uint32_t w = shownWindow(shows, 4000)) return w;
            person->type(keysym::kEscape);
        }
        return 0;
    }
    // The strip's move to the first (left button) or last (right button)
    // segment: it selects that one whatever was selected before.
    void selectByStrip(int button) {
        DozRibbon* strip = laidOut->getDozRibbon();
        const auto at = screenCentreOf(strip->getMoveToEndsButton()->getHWND());
        ASSERT_TRUE(at);
        person->moveTo(at->x, at->y);
        person->click(at->x, at->y, button);
        (void)settled();
    }
    // Each shipped outline is in the file, where it was shipped.
    ::testing::AssertionResult originalsIn(const std::vector<SegmentExtent>& saved) {
        for (size_t i = 0; i < original.size(); ++i) {
            bool found = false;
            for (const SegmentExtent& s : saved) found = found || sameExtent(s, original[i]);
            if (!found) return ::testing::AssertionFailure() << "shipped segment " << i << " moved";
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult asShipped(const std::filesystem::path& file) {
        const std::vector<SegmentExtent> saved = extentsIn(file);
        if (saved.size() != original.size())
            return ::testing::AssertionFailure() << file.filename() << " holds " << saved.size() << " segments";
        for (size_t i = 0; i < saved.size(); ++i)
            if (!sameExtent(saved[i], original[i]))
                return ::testing::AssertionFailure() << file.filename() << ": segment " << i << " moved";
        return ::testing::AssertionSuccess();
    }
    // What the canvas showed after each tool, by the name it saved under.
    std::map<std::string, std::vector<uint32_t>> drawn;
    bool saveThenUndo(const std::string& name) {
        drawn[name] = settled();
        if (!saveAs(work / (name + ".tvx"))) return false;
        person->type(keysym::kZ, {keysym::kControl});
        (void)settled();
        return saveAs(work / (name + "-undone.tvx"));
    }

    // The pixels the canvas showed in the thread's colour lie within two
    // pixels of the saved segments of that thread (`which`), all together,
    // as far as the canvas reaches.
    ::testing::AssertionResult drawnAsSaved(const std::string& name, COLORREF thread,
                                            const std::vector<size_t>& which) {
        const std::vector<SegmentExtent> saved = extentsIn(work / (name + ".tvx"));
        if (which.empty() || which.back() >= saved.size()) return ::testing::AssertionFailure() << "no such segments";
        SegmentExtent all = saved[which.front()];
        for (size_t i : which) all = apptest::unionOf(all, saved[i]);
        const POINT saved0 = onCanvas(DPoint(all.lo.x, all.hi.y)), saved1 = onCanvas(DPoint(all.hi.x, all.lo.y));
        const int width = static_cast<int>(canvasArea.right - canvasArea.left);
        const CopyDrawnBox box = copyDrawnBox(drawn[name], width, thread);
        // What lies past the canvas's edges is not drawn.
        const int height = width > 0 ? static_cast<int>(drawn[name].size() / static_cast<size_t>(width)) : 0;
        const POINT topLeft{std::max(0, saved0.x), std::max(0, saved0.y)};
        const POINT bottomRight{std::min(width - 1, saved1.x), std::min(height - 1, saved1.y)};
        if (box.right < 0) return ::testing::AssertionFailure() << name << ": nothing drawn in the thread";
        // Nothing of the thread is drawn more than two pixels outside; and
        // the drawing reaches each side, but where the selection's handles
        // (five pixels square, on the box's sides) may hide a line's end.
        const bool inside = box.left >= topLeft.x - 2 && box.top >= topLeft.y - 2 && box.right <= bottomRight.x + 2 &&
                            box.bottom <= bottomRight.y + 2;
        const bool reaches = box.left <= topLeft.x + 5 && box.top <= topLeft.y + 5 && box.right >= bottomRight.x - 5 &&
                             box.bottom >= bottomRight.y - 5;
        if (!inside || !reaches)
            return ::testing::AssertionFailure()
                   << name << ": drawn " << box.left << "," << box.top << " to " << box.right << "," << box.bottom
                   << ", saved " << topLeft.x << "," << topLeft.y << " to " << bottomRight.x << "," << bottomRight.y;
        return ::testing::AssertionSuccess();
    }

    std::vector<SegmentExtent> original;
};

TEST_F(CopyToolsOnDisplay, EachCopyingToolAddsItsCopiesAndCtrlZTakesThemAwayLeavingTheShapesWhereTheyWere) {
    ASSERT_TRUE(layOut());
    original = apptest::segmentExtents(laidOut);
    ASSERT_EQ(original.size(), 3u);
    PDesign* design = laidOut->getDesign();
    auto* run = dynamic_cast<PathSeg*>(design->segment(static_cast<int>(kCopyRun)));
    ASSERT_TRUE(run && run->getStitchClientType() == 8) << "the sample's first segment is the run";
    const SegmentExtent fill = original[kCopyFill];
    const double pixel = laidOut->getZoomScale(), millimetre = 10.0 * laidOut->getUnitFactor();
    const double width = fill.hi.x - fill.lo.x, height = fill.hi.y - fill.lo.y;
    const DPoint centre = (fill.lo + fill.hi) * 0.5;

    const HWND duplicateButton = toolButton(kCopyDuplicate), reflectButton = toolButton(kCopyReflect);
    ASSERT_TRUE(duplicateButton && reflectButton) << "the Transformation bar has Duplicate and Reflect";
    const std::pair<int, int> powerRows = transformRows(design->segment(static_cast<int>(kCopyFill)), kCopyPowerCopy);
    const std::pair<int, int> offsetRows = transformRows(run, kCopyOffset);
    ASSERT_GE(powerRows.second, 0) << "the fill's Transform offers Power Copy";
    ASSERT_GE(offsetRows.second, 0) << "the run's Transform offers Offset...";
    // Where the dialogs laid out here have their controls.
    POINT yCentreAt{}, copyAt{}, reverseAt{}, reflectOkAt{};
    automation::expectDialog(ReflectDialog::kTemplate, [&](automation::ModalDialog& d) {
        yCentreAt = centreInDialog(d.hwnd(), d.item(ReflectDialog::kYCentre));
        copyAt = centreInDialog(d.hwnd(), d.item(ReflectDialog::kCopy));
        reverseAt = centreInDialog(d.hwnd(), d.item(ReflectDialog::kReverse));
        reflectOkAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    });
    {
        int mode = 0, reverse = 0, copy = 0;
        ReflectDialog dialog(laidOut);
        dialog.bindResults(&mode, &reverse, &copy);
        dialog.execute();
    }
    POINT enclosedAt{}, specifyAt{}, distanceAt{}, offsetOkAt{};
    automation::expectDialog(OffsetDialog::kTemplate, [&](automation::ModalDialog& d) {
        enclosedAt = centreInDialog(d.hwnd(), d.item(OffsetDialog::kEnclosedSegment));
        specifyAt = centreInDialog(d.hwnd(), d.item(OffsetDialog::kSpecifyDistance));
        distanceAt = centreInDialog(d.hwnd(), d.item(OffsetDialog::kDistanceEdit));
        offsetOkAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    });
    {
        int specify = 0, corner = 0, type = 0, end = 0, copy = 1, area = 0, reduce = 1, repeats = 1;
        double distance = 0;
        OffsetDialog dialog(laidOut, OffsetDialog::Units(), &specify, &distance, &corner, &type, &end, &copy, &area,
                            &reduce, &repeats);
        dialog.execute();
    }
    // The power copy's lines: the baseline along the fill's middle, the
    // copy line half as long, standing upright through the fill's centre:
    // the copy is half the size, turned a quarter.
    const DPoint baseFrom(fill.lo.x, centre.y), baseTo(fill.hi.x, centre.y);
    const DPoint copyFrom(centre.x, centre.y - width / 4), copyTo(centre.x, centre.y + width / 4);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    std::vector<uint32_t> now = settled();

    // Duplicate: the fill, the tool bar's button, two clicks, a right click.
    ASSERT_TRUE(stripClicks(laidOut, {{Strip::ToEnds, 3}}, now)) << "the fill is selected";
    const auto duplicate = screenCentreOf(duplicateButton);
    ASSERT_TRUE(duplicate);
    // A second click while the tool is at work starts nothing new: it makes
    // sure of a first click that only woke the window.
    clickOn(*duplicate);
    clickOn(*duplicate);
    (void)settled();
    const DVector firstBy(width * 0.25, 0), secondBy(0, -height * 0.25);
    for (const DVector& by : {firstBy, secondBy}) {
        const POINT at = onScreen(centre + by);
        person->moveTo(at.x - 3, at.y - 3);
        person->moveTo(at.x, at.y);
        (void)settled();
        person->click(at.x, at.y);
        (void)settled();
    }
    const POINT last = onScreen(centre + secondBy);
    person->click(last.x, last.y, 3);
    ASSERT_TRUE(saveThenUndo("duplicated")) << program->standardError();

    // Power copy: the fill, Ctrl+E, Transform > Power Copy, two drags, Esc.
    selectByStrip(3);
    ASSERT_TRUE(chooseByShortcutMenu(powerRows, "")) << "Power Copy chosen" << program->standardError();
    ASSERT_TRUE(statusSays("2:Click and drag to create baseline", 10000)) << "the tool asks for the baseline";
    drag(baseFrom, baseTo);
    drag(copyFrom, copyTo);
    EXPECT_TRUE(XClient::waitFor(
        [&] {
            for (const std::string& t : statusTexts())
                if (t.rfind("2:Power Copy: ", 0) == 0 && t.find(", 90 degrees, ") != std::string::npos) return true;
            return false;
        },
        4000))
        << "the status line shows the quarter turn";
    person->type(keysym::kEscape);
    (void)settled();
    ASSERT_TRUE(saveThenUndo("powercopied")) << program->standardError();

    // Reflect: the fill, the tool bar's button, the dialog's three choices.
    selectByStrip(3);
    const auto reflect = screenCentreOf(reflectButton);
    ASSERT_TRUE(reflect);
    uint32_t dialog = 0;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        clickOn(*reflect);
        dialog = shownWindow("Reflect Group", 5000);
    }
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog has the keyboard";
    XClient::Rect g = person->geometry(dialog);
    for (const POINT& at : {yCentreAt, copyAt, reverseAt}) {
        person->click(g.x + at.x, g.y + at.y);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
    }
    person->click(g.x + reflectOkAt.x, g.y + reflectOkAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Reflect Group"); }, 5000)) << "OK closes the dialog";
    // The tool reflects at the first event it hears: the pointer resting on
    // the canvas.
    const POINT inside = onScreen(centre);
    person->moveTo(inside.x - 2, inside.y - 2);
    person->moveTo(inside.x, inside.y);
    (void)settled();
    ASSERT_TRUE(saveThenUndo("reflected")) << program->standardError();

    // Offset: the run, Ctrl+E, Transform > Offset..., "Enclosed segment",
    // 2 mm, OK, a click clear of the shapes.
    selectByStrip(1);
    dialog = chooseByShortcutMenu(offsetRows, "Offset");
    ASSERT_TRUE(dialog) << "Offset asks how" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog has the keyboard";
    g = person->geometry(dialog);
    for (const POINT& at : {enclosedAt, specifyAt, distanceAt}) {
        person->click(g.x + at.x, g.y + at.y);
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
    }
    person->type(keysym::kEnd);
    for (int i = 0; i < 12; ++i) person->type(keysym::kBackSpace);
    person->type(keysym::kTwo);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->click(g.x + offsetOkAt.x, g.y + offsetOkAt.y);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Offset"); }, 5000)) << "OK closes the dialog";
    SegmentExtent all = original[0];
    for (const SegmentExtent& e : original) all = apptest::unionOf(all, e);
    // 10 mm left of the shapes, half way down them: on the canvas, where
    // the tool hears it (a click below the canvas reached the tool only
    // with the next click, on the menu bar).
    const POINT clear = onScreen(DPoint(all.lo.x - 10 * millimetre, (all.lo.y + all.hi.y) / 2));
    ASSERT_GT(onCanvas(DPoint(all.lo.x - 10 * millimetre, 0)).x, 0) << "room left of the shapes";
    // A click the program took only as its window's wake-up is given again.
    const std::vector<uint32_t> beforeOffset = settled();
    ASSERT_TRUE(clickUntilShownChanges(clear, beforeOffset)) << "the click shows the offset";
    (void)settled();
    ASSERT_TRUE(saveThenUndo("offset")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    // Duplicate: two copies of the fill appended, the first click's first.
    const std::vector<SegmentExtent> duplicated = extentsIn(work / "duplicated.tvx");
    ASSERT_EQ(duplicated.size(), 5u) << "two copies appended";
    EXPECT_TRUE(originalsIn(duplicated));
    const DVector bys[] = {firstBy, secondBy};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SegmentExtent& c = duplicated[3 + k];
        EXPECT_NEAR(c.lo.x - fill.lo.x, bys[k].x, 1.5 * pixel);
        EXPECT_NEAR(c.lo.y - fill.lo.y, bys[k].y, 1.5 * pixel);
        EXPECT_NEAR(c.hi.x - c.lo.x, width, 1e-6);
        EXPECT_NEAR(c.hi.y - c.lo.y, height, 1e-6);
    }
    EXPECT_TRUE(asShipped(work / "duplicated-undone.tvx"));
    EXPECT_TRUE(drawnAsSaved("duplicated", kCopyFillThread, {2, 3, 4}));

    // Power copy: one copy, half the size, turned a quarter: the baseline's
    // start lands on the copy line's start, its end on the line's end.
    const std::vector<SegmentExtent> powerCopied = extentsIn(work / "powercopied.tvx");
    ASSERT_EQ(powerCopied.size(), 4u) << "one copy";
    EXPECT_TRUE(originalsIn(powerCopied));
    SegmentExtent turned{};
    bool foundTurned = false;
    for (const SegmentExtent& s : powerCopied) {
        bool shipped = false;
        for (const SegmentExtent& o : original) shipped = shipped || sameExtent(s, o);
        if (!shipped) turned = s, foundTurned = true;
    }
    ASSERT_TRUE(foundTurned);
    // Each end of each line lies within half a pixel of where it was aimed.
    const double slack = 3 * pixel + 0.02 * (width + height);
    EXPECT_NEAR(turned.lo.x, copyFrom.x - (fill.hi.y - centre.y) / 2, slack);
    EXPECT_NEAR(turned.hi.x, copyFrom.x + (centre.y - fill.lo.y) / 2, slack);
    EXPECT_NEAR(turned.lo.y, copyFrom.y, slack);
    EXPECT_NEAR(turned.hi.y, copyFrom.y + width / 2, slack);
    EXPECT_TRUE(asShipped(work / "powercopied-undone.tvx"));
    EXPECT_TRUE(drawnAsSaved("powercopied", kCopyFillThread, {2, 3}));

    // Reflect: a copy right after the fill, over the fill's own box.
    const std::vector<SegmentExtent> reflected = extentsIn(work / "reflected.tvx");
    ASSERT_EQ(reflected.size(), 4u) << "one reflected copy";
    EXPECT_TRUE(originalsIn(reflected));
    EXPECT_TRUE(sameExtent(reflected[3], fill)) << "about the box's own centre line";
    EXPECT_TRUE(asShipped(work / "reflected-undone.tvx"));
    EXPECT_TRUE(drawnAsSaved("reflected", kCopyFillThread, {2, 3}));
    // Reflected about a level line, the copy's fill runs at 180 degrees
    // less its source's.
    {
        UnifiedWindow* read = here->app.getMainFrame()->openFileWithOwnFormat((work / "reflected.tvx").c_str(), 0, 1);
        ASSERT_NE(read, nullptr);
        const double source = copyFillAngle(read->getDesign()->segment(static_cast<int>(kCopyFill)));
        const double copy = copyFillAngle(read->getDesign()->segment(static_cast<int>(kCopyFill) + 1));
        ASSERT_FALSE(std::isnan(source) || std::isnan(copy));
        EXPECT_NEAR(std::remainder(copy - (180 - source), 360.0), 0, 1e-6) << source << " became " << copy;
    }

    // Offset: right after the run, a line on each side of it, 2 mm away.
    UnifiedWindow* saved = here->app.getMainFrame()->openFileWithOwnFormat((work / "offset.tvx").c_str(), 0, 1);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->getDesign()->numSegs(), 4) << "one offset segment";
    EXPECT_TRUE(originalsIn(apptest::segmentExtents(saved)));
    auto* source = dynamic_cast<PathSeg*>(saved->getDesign()->segment(static_cast<int>(kCopyRun)));
    auto* made = dynamic_cast<PathSeg*>(saved->getDesign()->segment(static_cast<int>(kCopyRun) + 1));
    ASSERT_TRUE(source && made) << "the offset follows the run";
    ASSERT_EQ(made->getSimplePaths().length(), 2) << "one line on each side";
    const PBezierCurve line = source->getSimplePaths()[0]->getCurve();
    for (const auto& path : made->getSimplePaths()) {
        const std::vector<DPoint> pts = path->getCurve().getPolyline(0.1);
        ASSERT_GE(pts.size(), 2u);
        for (const DPoint& p : {pts.front(), pts.back()}) {
            PBezierCurvePosition pos;
            DPoint n;
            EXPECT_NEAR(line.findNearestPoint(p, pos, n), 2 * millimetre, 0.05 * millimetre);
        }
    }
    EXPECT_TRUE(asShipped(work / "offset-undone.tvx"));
    EXPECT_TRUE(drawnAsSaved("offset", kCopyRunThread, {0, 1}));
}

}  // namespace
