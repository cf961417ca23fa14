// The print preview over the main window: its button bar, paging and
// zooming, the main window's menu, bars and windows hidden while it is open
// and back after, and laying the worksheet out again only when the options
// that shape it changed.
#include "kestrow/PControl.h"
#include "outlinewin/UnifiedWindow.h"
#include "printing/PPrintDialog.h"
#include "printing/Preview.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using apptest::StartedApp;

namespace {

// The directory precedes the window because the window's path lies in it, and the application
// precedes the dialog that takes its address. Members are destroyed in reverse, so both outlive
// their users.
struct PreviewFixture {
    StartedApp app;
    TempDir dir;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString((dir.path / "rose_01.tvx").string().c_str()));
    std::unique_ptr<PrintDialogWithSettings> dialog = std::make_unique<PrintDialogWithSettings>(nullptr, &app);

    // A design of three blocks with 'stops' stop commands after each.
    explicit PreviewFixture(int stops = 0) {
        ThreadPalette p;
        // One thread per block, with the red and green parts stepped by 40 so the three colours
        // differ.
        for (int i = 0; i < 3; ++i)
            p.add(ThreadProperty(RGB(40 * i, 200 - 40 * i, 90), "thread", std::to_string(i).c_str(), 2));
        w->getDesign()->setPalette(p);
        std::vector<PStitch> s;
        for (int c = 0; c < 3; ++c) {
            // The first block needs no colour change, so three blocks give two of them.
            if (c > 0) s.push_back(PStitch(0, 0, PSF_ColorChange, static_cast<uint8_t>(c)));
            // Each block zigzags between x 0 and 400 while y climbs from 0 to 190; the shift of 30
            // per block keeps the blocks from covering each other exactly.
            for (int i = 0; i < 20; ++i)
                s.emplace_back(static_cast<int16_t>((i % 2) * 400 + c * 30), static_cast<int16_t>(i * 10), PSF_Normal,
                               static_cast<uint8_t>(c));
            // The stops are what fill the command table: 30 per block make 90, and with the two
            // colour changes 92 commands.
            for (int k = 0; k < stops; ++k) s.push_back(PStitch(0, 0, PSF_Stop, static_cast<uint8_t>(c)));
        }
        w->getDesign()->addSegment(std::make_unique<PStitchSeg>(s));
        w->getUnifiedDesign()->updateStitchDesign();
        w->setFileName(PString((dir.path / "rose_01.tvx").string().c_str()));
        // The colour sequence is switched off so that it adds no pages to the counts the tests
        // rely on.
        app.workstation.setPrntColSequence(0);
        app.workstation.setPrintFont("Arial/24");
    }
    // A test may leave a handler here that points into this fixture's workstation. It is cleared
    // while the members still exist, so the next test starts without one.
    ~PreviewFixture() { printingSeams().showPrintSettingsSheet = nullptr; }
    Preview* open() {
        // The sheet is A4 upright in millimetres, 210 by 297; the page shape check below uses the
        // same two numbers.
        auto* preview = new Preview(app.frame(), w, dialog.get(), DPoint(210, 297), DPoint(0, 0));
        EXPECT_NE(app.makeWindow(preview), nullptr);
        return preview;
    }
    // A button that does not exist counts as disabled, so a 0 alone does not prove that the button
    // is there.
    static int enabled(Preview* p, int id) {
        PButton* b = p->getButton(id);
        return b && IsWindowEnabled(b->getHWND()) ? 1 : 0;
    }
};

TEST(PrintPreview, EightButtonsSideBySideFromTheLeft) {
    PreviewFixture f;
    Preview* p = f.open();
    const int order[] = {Preview::kPrevious, Preview::kNext,  Preview::kZoomIn,   Preview::kZoomOut,
                         Preview::kPrint,    Preview::kSetup, Preview::kSettings, Preview::kClose};
    // Each button starts 5 to the right of the one before it: if the first, at 5, were 60 wide,
    // the second would have to be at 70. Widths are read back because they are not fixed here.
    int x = 5;
    for (int id : order) {
        PButton* b = p->getButton(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->getPosition().x, x) << id;
        EXPECT_EQ(b->getPosition().y, 5) << id;
        EXPECT_EQ(b->getWindowSize().y, 25) << id;
        EXPECT_GT(b->getWindowSize().x, 0) << id;
        x += b->getWindowSize().x + 5;
    }
    // An id without a button yields null.
    EXPECT_EQ(p->getButton(Preview::kMargins), nullptr);
    EXPECT_EQ(p->getButton(Preview::kHelp), nullptr);
    EXPECT_EQ(p->getButton(Preview::kSettings)->getText(), PString("Settings..."));
}

TEST(PrintPreview, OnePageAndZoomingInAndOutToTheirLimits) {
    PreviewFixture f;
    Preview* p = f.open();
    // With a single page there is nowhere to turn to, so both paging buttons must be disabled from
    // the start.
    ASSERT_EQ(p->getPageCount(), 1);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kPrevious), 0);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kNext), 0);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kZoomIn), 1);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kZoomOut), 0);
    // The page is drawn below the bar, as tall as the sheet's shape allows.
    p->repaint(0);
    const DPoint a = p->getPageTopLeft(), b = p->getPageBottomRight();
    EXPECT_GE(a.y, Preview::kBarHeight + 5);
    // Height over width must match the sheet, 297 / 210 or about 1.414; the tolerance leaves room
    // for rounding to whole pixels.
    EXPECT_NEAR((b.y - a.y) / (b.x - a.x), 297.0 / 210.0, 0.02);
    for (int i = 0; i < 4; ++i) p->getButton(Preview::kZoomIn)->click();
    // Four steps of 1.5 multiply to 5.0625. Powers of 1.5 this small are exact in a double, so
    // plain equality works here and for the way back to 1.0.
    EXPECT_EQ(p->getZoom(), 5.0625);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kZoomIn), 0);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kZoomOut), 1);
    for (int i = 0; i < 4; ++i) p->getButton(Preview::kZoomOut)->click();
    EXPECT_EQ(p->getZoom(), 1.0);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kZoomOut), 0);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kZoomIn), 1);
}

TEST(PrintPreview, PagingEnablesPreviousAndStopsOnTheLastPage) {
    PreviewFixture f(30);
    f.app.workstation.setPrntCommands(1);
    Preview* p = f.open();
    // More than two pages are needed, so that the first click on Next lands on a page that still
    // has one after it.
    ASSERT_GT(p->getPageCount(), 2);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kNext), 1);
    p->getButton(Preview::kNext)->click();
    EXPECT_EQ(p->getCurrentPage(), 1);
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kPrevious), 1);
    while (PreviewFixture::enabled(p, Preview::kNext)) p->getButton(Preview::kNext)->click();
    // Pages are counted from 0, so the last one is the count less one.
    EXPECT_EQ(p->getCurrentPage(), p->getPageCount() - 1);
    p->getButton(Preview::kPrevious)->click();
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kNext), 1);
}

TEST(PrintPreview, TheMainWindowsFurnitureIsHiddenAndComesBack) {
    PreviewFixture f;
    PFrame* frame = f.app.frame();
    auto* bar = new PWindow(frame, PString("bar"));
    bar->setStyle(WS_CHILD | WS_VISIBLE);
    // A window hidden beforehand is the counterpart to the visible bar: closing the preview must
    // show only what the preview itself hid.
    auto* hidden = new PWindow(frame, PString("hidden"));
    hidden->setStyle(WS_CHILD);
    ASSERT_NE(f.app.makeWindow(bar), nullptr);
    ASSERT_NE(f.app.makeWindow(hidden), nullptr);
    bar->show();
    hidden->hide();
    HMENU menu = CreateMenu();
    SetMenu(frame->getHWND(), menu);
    // Read before the preview opens, as the checks compare with this value instead of a fixed one.
    const int topOffset = frame->getTOffset();

    Preview* p = f.open();
    EXPECT_EQ(GetMenu(frame->getHWND()), nullptr);
    EXPECT_EQ(bar->isVisible(), 0);
    EXPECT_EQ(f.w->isVisible(), 0);  // the design windows' area too
    EXPECT_EQ(frame->getTOffset(), topOffset + 30);
    EXPECT_EQ(p->isVisible(), 1);

    p->getButton(Preview::kClose)->click();
    EXPECT_EQ(p->isValidWindow(), 0);
    EXPECT_EQ(GetMenu(frame->getHWND()), menu);
    EXPECT_EQ(bar->isVisible(), 1);
    EXPECT_EQ(f.w->isVisible(), 1);
    // Showing every child again on closing would fail here.
    EXPECT_EQ(hidden->isVisible(), 0);
    EXPECT_EQ(frame->getTOffset(), topOffset);
    // The menu is detached first because a window destroys the menu it still holds, and this one
    // is destroyed by hand on the next line.
    SetMenu(frame->getHWND(), nullptr);
    DestroyMenu(menu);
}

// What the settings sheet changes decides whether the worksheet is laid out
// again, from its first page.
TEST(PrintPreview, OnlyAChangeThatShapesTheWorksheetLaysItOutAgain) {
    struct Case {
        const char* what;
        void (*change)(PProfileWorkstationContext&);
        int exactSize;
        // Expected number of new layouts, 0 or 1. The same scale change appears twice, since it
        // matters only when the design is not printed at true size.
        int laidOut;
    } cases[] = {
        {"nothing", [](PProfileWorkstationContext&) {}, 0, 0},
        {"bar-code font", [](PProfileWorkstationContext& ws) { ws.setPrintBarcodeFont("Courier/18"); }, 0, 1},
        {"print images", [](PProfileWorkstationContext& ws) { ws.setPrintImages(!ws.isPrintImages()); }, 0, 1},
        {"scale under true size", [](PProfileWorkstationContext& ws) { ws.setDefaultPrintScale(50); }, 1, 0},
        {"scale when scaled", [](PProfileWorkstationContext& ws) { ws.setDefaultPrintScale(50); }, 0, 1},
    };
    for (const Case& c : cases) {
        PreviewFixture f(30);
        f.app.workstation.setPrntCommands(1);
        f.app.workstation.setExactSize(c.exactSize);
        f.app.workstation.setPrintScaled(1);
        // Starts at 100 so that the cases setting 50 make a real change.
        f.app.workstation.setDefaultPrintScale(100);
        auto change = c.change;
        PProfileWorkstationContext* ws = &f.app.workstation;
        // Stands in for the settings sheet and applies the case's change at once. It is set before
        // the preview opens, because without a handler the settings button is disabled.
        printingSeams().showPrintSettingsSheet = [change, ws](PWindow*) { change(*ws); };
        Preview* p = f.open();
        // Leaves the first page, so that a new layout, which returns to page 0, can be told from
        // none, which stays on page 1.
        p->getButton(Preview::kNext)->click();
        // The preview may have laid out pages already, so only the difference from here on counts.
        const int layouts = p->getLayoutCount();
        p->getButton(Preview::kSettings)->click();
        EXPECT_EQ(p->getLayoutCount() - layouts, c.laidOut) << c.what;
        EXPECT_EQ(p->getCurrentPage(), c.laidOut ? 0 : 1) << c.what;
    }
}

TEST(PrintPreview, WithoutTheSettingsSheetTheSettingsButtonIsDisabled) {
    PreviewFixture f;
    Preview* p = f.open();
    EXPECT_EQ(PreviewFixture::enabled(p, Preview::kSettings), 0);
    const int layouts = p->getLayoutCount();
    // Calls the command directly, as a disabled button cannot be clicked; without a handler it
    // must not cause a new layout either.
    p->runPrintCommand(2);
    EXPECT_EQ(p->getLayoutCount(), layouts);
}

}  // namespace
