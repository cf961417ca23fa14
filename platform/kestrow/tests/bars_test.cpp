// The window library's bars: command-bar layouts, button kinds and their
// notifications, image lists and bitmaps, dockable frames.
#include "core/platform.h"
#include "kestrow/GBitmap.h"
#include "kestrow/PCommandBar.h"
#include "kestrow/PDockFrame.h"
#include "kestrow/PDockable.h"
#include "kestrow/PImageList.h"
#include "kestrow/PSysColorManager.h"
#include "kestrow/PTooltip.h"
#include "win32/automation.h"
#include "win32/clock.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A bar that keeps the commands and notifications it receives.
class RecordingBar : public PCommandBar {
public:
    // The bw and bh sizes go straight to the base as the size of one button cell; the layouts
    // below count their columns and rows in these cells.
    RecordingBar(PWindowObject* parent, int bw, int bh) : PCommandBar(parent, "Bar", bw, bh) {}
    // The base handler is not called, so a command ends here. The return value of 1 reports it as
    // handled.
    int processCommandEvent(PEvent& e) override {
        commands.push_back(e.getCommandId());
        return 1;
    }
    // The data is copied, because the pointer is obtained from the event and the tests read the
    // notes long after it. The base runs afterwards, so recording does not replace the bar's own
    // handling.
    int notifyEvent(PEvent& e) override {
        if (const PNotifyData* d = getNotifyData(e)) notes.push_back(*d);
        return PCommandBar::notifyEvent(e);
    }
    std::vector<int> commands;
    std::vector<PNotifyData> notes;
};

// Gives each test a fresh 400 x 400 host window. The bar is not made in SetUp, because tests
// differ in the style and buttons they need; they call makeBar or build one themselves.
struct BarHost : ::testing::Test {
    PWindow* host = nullptr;
    RecordingBar* bar = nullptr;
    void SetUp() override {
        host = new PWindow(nullptr, "Host");
        host->setInitialRect(0, 0, 400, 400);
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // host without checking it.
        ASSERT_TRUE(host->create());
        host->show();
    }
    void TearDown() override { delete host; }
    // A bar inside the host, with n push buttons (ids 1..n) of 20 x 10.
    void makeBar(int n, bool child = true) {
        // The style is set before create, since the window is made with it. With child false the
        // bar keeps its default style and is sized by its own layout. An ASSERT that fails here
        // leaves this helper only, not the test that called it.
        bar = new RecordingBar(host, 20, 10);
        if (child) bar->setStyle(WS_CHILD);
        ASSERT_TRUE(bar->create());
        bar->show();
        // The id is the index plus one, so the button at index 1 has id 2. All the buttons start
        // at (0, 0); the positions the tests read come from the bar's layout.
        for (int i = 0; i < n; ++i) ASSERT_EQ(bar->addButton(new PCButton(i + 1, 0, 0, 20, 10)), 1);
    }
    GPoint at(int i) { return bar->getButtonAtIndex(i)->getPosition(); }
    // Packs a size as WM_SIZE does, width in the low word and height in the high one. The tests
    // hand the event to a handler directly, so the window need not really be resized first.
    PEvent sizeEvent(int w, int h) { return PEvent(bar, WM_SIZE, 0, MAKELPARAM(w, h)); }
};

// Normal and Vertical take the columns from the width and ignore the height: 45 / 20 gives 2
// columns, so five buttons need 3 rows. Horizontal takes the rows from the height: 25 / 10 gives 2
// rows and so 3 columns. The count is held between 1 and the number of buttons: a width of 5 still
// gives one column, and a width of 500 gives 5, not 25.
TEST_F(BarHost, ResizeLayouts) {
    enum Kind { Normal, Vertical, Horizontal };
    struct Case {
        Kind kind;
        int w, h;
        // Columns by rows, not pixels.
        GPoint logical;
        // The client size in pixels once the bar has shrunk or grown to whole cells: (2, 3) cells
        // of 20 x 10 are 40 x 30.
        GPoint snapped;
    };
    // Five 20 x 10 buttons.
    const Case cases[] = {
        {Normal, 45, 99, GPoint(2, 3), GPoint(40, 30)},     {Vertical, 45, 5, GPoint(2, 3), GPoint(40, 30)},
        {Vertical, 500, 5, GPoint(5, 1), GPoint(100, 10)},  {Vertical, 5, 500, GPoint(1, 5), GPoint(20, 50)},
        {Horizontal, 5, 25, GPoint(3, 2), GPoint(60, 20)},  {Horizontal, 99, 30, GPoint(2, 3), GPoint(40, 30)},
        {Horizontal, 5, 999, GPoint(1, 5), GPoint(20, 50)}, {Horizontal, 999, 3, GPoint(5, 1), GPoint(100, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.w << "x" << c.h);
        // A new bar for each case, so that no layout carries over from the case before.
        makeBar(5);
        PEvent e = sizeEvent(c.w, c.h);
        if (c.kind == Normal)
            bar->resizeEvent(e);
        else if (c.kind == Vertical)
            bar->verticalResizeEvent(e);
        else
            bar->horizontalResizeEvent(e);
        // The last button shows the wrapping as well: with 3 columns, index 4 falls in column 1 of
        // row 1, at (20, 10).
        EXPECT_EQ(bar->getLogicalSize(), c.logical);
        EXPECT_EQ(bar->getClientSize(), c.snapped);
        // Row by row.
        EXPECT_EQ(at(4), GPoint((4 % c.logical.x) * 20, (4 / c.logical.x) * 10));
        delete bar;
    }
}

TEST_F(BarHost, AZeroSizeChangesNothing) {
    makeBar(3);
    // Sets a layout that a zero size would visibly disturb: a height of 0 rounded up to one row
    // would turn (1, 3) into (3, 1). Windows sends such a size when a window is minimised.
    bar->setRows(3);
    PEvent e = sizeEvent(0, 0);
    bar->resizeEvent(e);
    bar->horizontalResizeEvent(e);
    EXPECT_EQ(bar->getLogicalSize(), GPoint(1, 3));
}

TEST_F(BarHost, RowsColumnsAndLogicalSize) {
    makeBar(5);
    EXPECT_EQ(at(4), GPoint(80, 0));  // nothing set: one row
    // Setting one count derives the other, rounded up: five buttons in 2 rows need 3 columns, so
    // index 3 opens the second row.
    bar->setRows(2);
    EXPECT_EQ(bar->getColumns(), 3);
    EXPECT_EQ(at(3), GPoint(0, 10));
    // The latest call wins over the earlier setRows. Five buttons in 4 columns take 2 rows, and
    // index 4 is the one that wraps.
    bar->setColumns(4);
    EXPECT_EQ(bar->getRows(), 2);
    EXPECT_EQ(at(4), GPoint(0, 10));
    bar->setLogicalSize(GPoint(5, 1));
    EXPECT_EQ(at(4), GPoint(80, 0));
    // The layout size is computed from the cells, 5 x 20 by 1 x 10, whatever size the window has.
    EXPECT_EQ(bar->getLayoutSize(), GPoint(100, 10));
    // A child bar keeps its own size; the layout does not resize it.
    EXPECT_EQ(bar->getClientSize(), GPoint(0, 0));
}

TEST_F(BarHost, ABarOfItsOwnFitsItsButtons) {
    // Without WS_CHILD the window follows the layout: three cells in a row are 60 x 10, and one
    // column makes it 20 x 30.
    makeBar(3, false);
    EXPECT_EQ(bar->getClientSize(), GPoint(60, 10));
    bar->setColumns(1);
    EXPECT_EQ(bar->getClientSize(), GPoint(20, 30));
}

TEST_F(BarHost, AddingAndFindingButtons) {
    makeBar(2);
    auto* front = new PCButton(9, 0, 0, 20, 10);
    // Index 0 inserts in front and moves the others up, so the ids now run 9, 1, 2.
    EXPECT_EQ(bar->addButton(front, 0), 1);
    EXPECT_EQ(bar->getButtonAtIndex(0), front);
    // findButton gives an index, or -1 for an unknown id, while getButtonById gives the button
    // itself. The id 2 is found at index 2 only because of the insertion in front.
    EXPECT_EQ(bar->findButton(2), 2);
    EXPECT_EQ(bar->findButton(5), -1);
    EXPECT_EQ(bar->getButtonById(9), front);
    // With three buttons, index 3 is the first one past the end. Indexes out of range give null on
    // both sides.
    EXPECT_EQ(bar->getButtonAtIndex(3), nullptr);
    EXPECT_EQ(bar->getButtonAtIndex(-1), nullptr);
    EXPECT_NE(front->getHWND(), nullptr);  // the bar exists, so the button's window does
    // Refused: null, twice, an index below -1.
    EXPECT_EQ(bar->addButton(nullptr), 0);
    EXPECT_EQ(bar->addButton(front), 0);
    // This button can live on the stack because the bar refuses it and so never lists it.
    PCButton loose(10, 0, 0, 20, 10);
    EXPECT_EQ(bar->addButton(&loose, -2), 0);
    EXPECT_EQ(bar->numButtons(), 3);
    // A button deleted on its own leaves the list.
    delete front;
    // The bar must drop the pointer when the button is destroyed, or the lookup below would read
    // freed memory.
    EXPECT_EQ(bar->numButtons(), 2);
    EXPECT_EQ(bar->findButton(9), -1);
}

TEST_F(BarHost, ButtonKindsSelectAndNotify) {
    // Built by hand, since makeBar adds push buttons only.
    bar = new RecordingBar(host, 20, 10);
    bar->setStyle(WS_CHILD);
    ASSERT_TRUE(bar->create());
    // Two radio groups, a check and a push button.
    PCButton* b[] = {new PCRadio(1, 0, 0, 20, 10, nullptr, 1),
                     new PCRadio(2, 0, 0, 20, 10),
                     new PCRadio(3, 0, 0, 20, 10, nullptr, 1),
                     new PCRadio(4, 0, 0, 20, 10),
                     new PCCheck(5, 0, 0, 20, 10),
                     new PCButton(6, 0, 0, 20, 10)};
    // The order matters: a radio with a last argument of 1 opens a group, and the radios after it
    // belong to that group until the next one opens. The groups here are 1 with 2 and 3 with 4.
    for (PCButton* x : b) bar->addButton(x);
    auto selected = [&] {
        std::string s;
        for (PCButton* x : b) s += x->isSelected() ? '1' : '0';
        return s;
    };
    struct Step {
        int press;
        const char* after;
    };
    // One digit for each button, in the order of b. Pressing 3 leaves 1 selected, as it is in the
    // other group; pressing 2 then clears 1, and 4 clears 3. The check turns on and off again, and
    // the push button never stays selected.
    const Step steps[] = {{1, "100000"}, {3, "101000"}, {2, "011000"}, {4, "010100"},
                          {5, "010110"}, {5, "010100"}, {6, "010100"}};
    std::vector<int> expected;
    for (const Step& s : steps) {
        // SendMessage returns after the button has handled the press, so the selection can be read
        // without pumping messages.
        SendMessage(b[s.press - 1]->getHWND(), PCButton::kSelectMessage, 0, 0);
        EXPECT_EQ(selected(), s.after) << "after pressing " << s.press;
        expected.push_back(s.press);
    }
    // Every press gives one command with the button's id, including the one that switches the
    // check off.
    EXPECT_EQ(bar->commands, expected);
    for (auto& n : bar->notes) EXPECT_EQ(n.messageId, 0);
}

TEST_F(BarHost, MousePressesReleasesAndGreyedButtons) {
    makeBar(3);
    // Index 1 has id 2 and starts one cell in, which makes the shift to bar coordinates visible
    // below.
    PCButton* b = bar->getButtonAtIndex(1);
    PostMessage(b->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessage(b->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    PostMessage(b->getHWND(), WM_RBUTTONUP, 0, MAKELPARAM(7, 8));
    platform::automation::pumpMessages();
    // Three messages but two notes: the left press and release count as one action, and the right
    // release is one by itself.
    ASSERT_EQ(bar->notes.size(), 2u);
    EXPECT_EQ(bar->notes[0].messageId, 0);
    EXPECT_EQ(bar->notes[0].commandId, 2);
    // 517 is WM_RBUTTONUP; a left click is reported with 0 instead.
    EXPECT_EQ(bar->notes[1].messageId, 517);
    // The point in the bar's coordinates: the button sits at x 20.
    EXPECT_EQ(bar->notes[1].location, GPoint(27, 8));
    // The right click is notified but gives no command.
    EXPECT_EQ(bar->commands, (std::vector<int>{2}));

    b->setGreyed(1);
    PostMessage(b->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessage(b->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    PostMessage(b->getHWND(), WM_RBUTTONUP, 0, MAKELPARAM(7, 8));
    // The select message goes past the mouse handling, so a greyed button has to refuse it as
    // well.
    PostMessage(b->getHWND(), PCButton::kSelectMessage, 0, 0);
    platform::automation::pumpMessages();
    // The total is still that of the first half, so nothing was added while the button was greyed.
    EXPECT_EQ(bar->notes.size(), 2u);
}

TEST_F(BarHost, ToolTipsAreRecordedAndAButtonsTipShowsWhileThePointerRestsOnIt) {
    makeBar(2);
    bar->getButtonAtIndex(0)->setTipText("Select");
    bar->setupToolTips();
    // Both buttons are recorded, the one without a text too, hence one match for this text and two
    // calls in all.
    EXPECT_EQ(platform::countCalls("kestrow", "toolTip", "1=Select"), 1);
    EXPECT_EQ(platform::countCalls("kestrow", "toolTip"), 2);
    // Only the button with a text is a tool of the bar's tip.
    ASSERT_NE(bar->getTooltip(), nullptr);
    EXPECT_EQ(bar->getTooltip()->getToolCount(), 1);
    EXPECT_EQ(bar->getTooltip()->getTipText(bar->getButtonAtIndex(0)), PString("Select"));
    // The tip is looked up by its window text, so this finds it only while it shows "Select".
    auto tipShown = [] {
        HWND h = FindWindow(nullptr, "Select");
        return h && IsWindowVisible(h);
    };
    // The button without a text comes first; after the other one, a tip still on screen could be
    // mistaken for its own.
    for (int button : {1, 0}) {
        PostMessage(bar->getButtonAtIndex(button)->getHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        // The move has to be delivered before the clock advances, because the tip's delay starts
        // with it. The default delay is the double-click time, and the second pump delivers the
        // timer that has come due.
        platform::automation::pumpMessages();
        platform::clock::advance(GetDoubleClickTime());
        platform::automation::pumpMessages();
        EXPECT_EQ(tipShown(), button == 0) << "button " << button;
    }
    // A text set later is the one the tip shows.
    bar->getButtonAtIndex(0)->setTipText("Pick");
    EXPECT_EQ(bar->getTooltip()->getTipText(bar->getButtonAtIndex(0)), PString("Pick"));
}

TEST(GBitmapAndImageList, BitmapsShareTheirPictureAndAMissingResourceIsEmpty) {
    GBitmap a(4, 3, RGB(1, 2, 3));
    GBitmap copy = a;
    EXPECT_TRUE(copy == a);
    // Equality means the same shared picture, not the same content: equal size and colour are not
    // enough.
    EXPECT_FALSE(GBitmap(4, 3, RGB(1, 2, 3)) == a);
    EXPECT_EQ(a.getPixel(3, 2), RGB(1, 2, 3));
    // Copies share their pixels with no copy on write, so drawing through one shows in the other.
    copy.setPixel(0, 0, RGB(9, 9, 9));
    EXPECT_EQ(a.getPixel(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(a.getPixel(4, 0), static_cast<COLORREF>(-1));
    // A part read at once, over two edges: what lies outside is -1.
    a.setPixel(1, 2, RGB(7, 7, 7));
    const COLORREF none = static_cast<COLORREF>(-1), fill = RGB(1, 2, 3);
    // Columns -1 to 1 and rows 0 to 3, listed row by row. The first column lies left of the
    // picture and the last row lies below its height of 3, so both are -1. The pixel set at (1, 2)
    // closes the third row.
    EXPECT_EQ(a.getPixels(-1, 0, 3, 4), (std::vector<COLORREF>{none, RGB(9, 9, 9), fill, none, fill, fill, none, fill,
                                                               RGB(7, 7, 7), none, none, none}));
    EXPECT_EQ(a.getPixels(4, 0, 1, 1), std::vector<COLORREF>{none});

    // Starts out sharing a's picture. The failed load must empty this object alone and leave the
    // shared picture to a.
    GBitmap missing = a;
    EXPECT_EQ(missing.load(nullptr, "UGROUP"), 0);
    EXPECT_FALSE(missing.isValid());
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_TRUE(a.isValid());
    EXPECT_EQ(platform::countCalls("kestrow", "GBitmap::load"), 1);
}

TEST(GBitmapAndImageList, ImageListCutsStripsAndLeavesTheTransparentColourOut) {
    const COLORREF grey = RGB(192, 192, 192);
    GBitmap strip(12, 4, grey);
    // Each 4 x 4 image keeps its top row grey and has its own red below: 50, 100 and 150.
    for (int i = 0; i < 3; ++i)
        for (int y = 1; y < 4; ++y)
            for (int x = 0; x < 4; ++x) strip.setPixel(4 * i + x, y, RGB(50 * (i + 1), 0, 0));
    PImageList list(4, 4);
    // Returns the number of images cut from the strip, 12 / 4 = 3. An empty bitmap gives 0 and
    // leaves the list as it was.
    EXPECT_EQ(list.add(strip, grey), 3);
    EXPECT_EQ(list.add(GBitmap(), grey), 0);
    EXPECT_EQ(list.getCount(), 3);

    GBitmap canvas(4, 4, RGB(255, 255, 255));
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, canvas.getHandle());
    list.draw(mem, 1, 0, 0);
    list.draw(mem, 7, 0, 0);  // no such image: nothing
    // The DC goes before the pixels are read, which frees the bitmap from it; GDI allows a bitmap
    // in only one DC at a time.
    DeleteDC(mem);
    EXPECT_EQ(canvas.getPixel(0, 0), RGB(255, 255, 255));  // transparent row
    // Image 1 is the second one, so its red is 50 x 2 = 100.
    EXPECT_EQ(canvas.getPixel(2, 2), RGB(100, 0, 0));
}

TEST_F(BarHost, AGreyedPictureButtonShowsItsPictureInGreysWholeAndTheTransparentPartClear) {
    // A 6 x 6 picture: a red square with a clear one-pixel rim.
    const COLORREF clear = RGB(192, 192, 192), red = RGB(204, 0, 0);
    GBitmap strip(6, 6, clear);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 5; ++x) strip.setPixel(x, y, red);
    PImageList list(6, 6);
    ASSERT_EQ(list.add(strip, clear), 1);
    // The button is 10 x 10 and the picture 6 x 6, which leaves (10 - 6) / 2 = 2 pixels on each
    // side.
    auto* b = new PCButton(host, 1, 0, 0, 10, 10, new PCLookImageList(&list, 0));
    ASSERT_TRUE(b->create());
    b->show();
    HWND h = b->getHWND();
    ASSERT_NE(h, nullptr);
    // A COLORREF holds red in its lowest byte, while pixelAt gives red in the highest of three.
    // The face colour is reordered so that the two can be compared.
    const uint32_t face = [] {
        const COLORREF f = PSysColorManager::getFace3D();
        return uint32_t(GetRValue(f)) << 16 | uint32_t(GetGValue(f)) << 8 | GetBValue(f);
    }();
    ASSERT_TRUE(platform::automation::renderWindowToPng(h, ::testing::TempDir() + "greyed-button-on.png"));
    // Window pixel (4, 4) is picture pixel (2, 2), inside the square; 204 is 0xCC. This shows that
    // the picture was red before greying.
    EXPECT_EQ(platform::automation::pixelAt(h, 4, 4), 0xCC0000u);

    b->setGreyed(1);
    ASSERT_TRUE(platform::automation::renderWindowToPng(h, ::testing::TempDir() + "greyed-button-off.png"));
    // The picture sits centred at (2, 2); its rim is clear, on the face.
    EXPECT_EQ(platform::automation::pixelAt(h, 2, 2), face);
    // Window pixels 3 to 6 are picture pixels 1 to 4, exactly the square without its rim.
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) {
            const uint32_t p = platform::automation::pixelAt(h, x, y);
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), bl = int(p & 0xFF);
            // Every pixel of the picture is drawn (no holes of face colour), grey: no
            // channel stands out as the red did.
            EXPECT_NE(p, face) << x << "," << y;
            // A spread below 16 allows slightly tinted greys; the original red has a spread of
            // 204.
            EXPECT_LT(std::max({r, g, bl}) - std::min({r, g, bl}), 16) << x << "," << y;
        }
}

TEST(Dockables, FloatingFrameFitsAroundTheDockableAndHandsUserSizesOn) {
    PWindow host(nullptr, "Host");
    host.setInitialRect(0, 0, 500, 500);
    ASSERT_TRUE(host.create());
    auto* d = new PDockable(&host, "Dock", GPoint(10, 20), GPoint(50, 40));
    ASSERT_TRUE(d->create());
    PDFloatingFrame* f = d->getFloatingFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // 96 dpi: frame 4, caption 19.
    EXPECT_EQ(f->getClientSize(), GPoint(58, 67));
    // The frame draws its border and caption inside its own client area. Around 50 x 40 that makes
    // 50 + 4 + 4 = 58 wide and 40 + 4 + 19 + 4 = 67 high, with the dockable at (4, 4 + 19).
    EXPECT_EQ(d->getPosition(), GPoint(4, 23));
    EXPECT_EQ(f->getPosition(), GPoint(10, 20));
    // The same margins are taken off the other way: 100 - 8 = 92 and 100 - 27 = 73.
    f->size(100, 100);
    EXPECT_EQ(d->getClientSize(), GPoint(92, 73));
    // Closing the frame only hides it.
    SendMessage(f->getHWND(), WM_CLOSE, 0, 0);
    // The default answer to WM_CLOSE destroys the window. This one must survive, since the
    // dockable goes back into the same frame at the end.
    EXPECT_TRUE(f->isValidWindow());
    EXPECT_FALSE(f->isVisible());
    d->dockWindow(3, GPoint(0, 480));
    EXPECT_EQ(d->getDockState(), PDockState::dockedOn(3));
    // Docking moves the window to a new parent, so the position is now in the host's coordinates.
    EXPECT_EQ(GetParent(d->getHWND()), host.getHWND());
    EXPECT_EQ(d->getPosition(), GPoint(0, 480));
    d->dropDockable(PDockState::floating(), GPoint(200, 210));
    EXPECT_EQ(d->isDocked(), 0);
    // Floating again reuses the first frame and shows it, although closing had hidden it.
    EXPECT_EQ(GetParent(d->getHWND()), f->getHWND());
    EXPECT_TRUE(f->isVisible());
}

// The sides are 0 left, 1 top, 2 right and 3 bottom. The top and bottom ports take the full width
// first, and the left and right ones share the height left between them.
TEST(DockFrames, EachPortLaysItsDockablesOutAlongItsSideAndTheWorkspaceKeepsClear) {
    PDockFrame frame(nullptr, "Frame");
    frame.setInitialRect(0, 0, 400, 300);
    ASSERT_TRUE(frame.create());
    frame.show();
    frame.setTopMargin(10);                        // a caption strip of the frame's own
    frame.getDockPort(3).setJustification(8, 20);  // the status line's room
    // The order becomes the dockable's starting position, which places it among the others on its
    // side. The docked state is set before create.
    auto dock = [&](int side, int order, int w, int h) {
        auto* d = new PDockable(&frame, "Dock", GPoint(order, order), GPoint(w, h));
        d->setDockState(PDockState::dockedOn(side));
        // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(d->create());
        d->size(w, h);
        d->show();
        frame.addDockable(d);
        return d;
    };
    PDockable* a = dock(1, 0, 150, 20);
    PDockable* b = dock(1, 1, 200, 20);
    PDockable* c = dock(1, 2, 100, 25);  // no room left on the first row
    PDockable* d = dock(3, 0, 120, 15);
    PDockable* e = dock(0, 0, 30, 50);
    PDockable* f = dock(2, 0, 40, 60);
    // The rows on top: 150 + 200 fit in 400, but another 100 would not, so c opens a second row at
    // 10 + 20 = 30. That row is 25 high, so the port ends at 55. At the bottom, 300 - 20 - 15 =
    // 265.
    frame.layoutDockPorts();
    EXPECT_EQ(a->getPosition(), GPoint(0, 10));
    EXPECT_EQ(b->getPosition(), GPoint(150, 10));
    EXPECT_EQ(c->getPosition(), GPoint(0, 30));
    EXPECT_EQ(d->getPosition(), GPoint(0, 265));  // above the kept room
    EXPECT_EQ(e->getPosition(), GPoint(0, 55));   // between the top and bottom ports
    EXPECT_EQ(f->getPosition(), GPoint(360, 55));
    // What the four ports leave over: 30 from the left, 400 - 40 = 360 on the right, and 55 to 265
    // in height.
    const RECT work = frame.getWorkspaceArea();
    EXPECT_EQ(work.left, 30);
    EXPECT_EQ(work.top, 55);
    EXPECT_EQ(work.right, 360);
    EXPECT_EQ(work.bottom, 265);

    // A bar that floats off gives its room back.
    c->dropDockable(PDockState::floating(), GPoint(200, 200));
    EXPECT_EQ(frame.getWorkspaceArea().top, 30);
    EXPECT_EQ(e->getPosition(), GPoint(0, 30));
}

TEST(DockFrames, AFrameNotYetShownLaysOutTheBarsItWillShowAndLeavesHiddenOnesOut) {
    PDockFrame frame(nullptr, "Frame");
    frame.setInitialRect(0, 0, 400, 300);
    ASSERT_TRUE(frame.create());
    auto dock = [&](int order, bool shown) {
        // The starting y of 30000 is far outside the frame, so it is plain afterwards whether the
        // layout has moved a bar.
        auto* d = new PDockable(&frame, "Dock", GPoint(order, 30000), GPoint(150, 20));
        d->setDockState(PDockState::dockedOn(1));
        EXPECT_TRUE(d->create());
        d->size(150, 20);
        if (shown)
            d->show();
        else
            d->hide();
        frame.addDockable(d);
        return d;
    };
    PDockable* shownBar = dock(0, true);
    PDockable* hiddenBar = dock(1, false);
    // The frame itself is still hidden, and IsWindowVisible is false for every child of a hidden
    // window. The choice must therefore rest on each bar's own shown state.
    frame.layoutDockPorts();
    EXPECT_EQ(shownBar->getPosition(), GPoint(0, 0));
    // The untouched position is the telling check: both bars would fit on one row, 150 + 150 in
    // 400, so the top of 20 would be the same with the hidden bar counted.
    EXPECT_EQ(hiddenBar->getPosition(), GPoint(1, 30000));
    EXPECT_EQ(frame.getWorkspaceArea().top, 20);
}

}  // namespace

namespace {

// A button that counts its presses and the ends of its held presses.
class CountingButton : public PCButton {
public:
    explicit CountingButton(PWindowObject* parent) : PCButton(parent, 7, 0, 0, 20, 10) {}
    // The overrides only count and do not call the base, so a press has no other effect.
    void activation() override { ++left; }
    void rClick(const GPoint&) override { ++right; }
    void release() override { ++released; }
    int left = 0, right = 0, released = 0;
};

// kHeldRepeats comes to 1 + 1 + 2 = 4 presses, at 0, 400, 500 and 600 ms. The slow clicks let go
// at 350 ms, before the pause is over, and so act once. Only the continuous modes end with a
// release; a plain button acts once however long it is held.
TEST_F(BarHost, AHeldContinuousButtonActsAtOnceRepeatsWhileHeldAndEndsWithRelease) {
    // Held 650 ms: at once, after the 400 ms pause, then at 500 and 600 ms.
    constexpr int kHeldRepeats = 1 + 1 + (650 - 400) / 100;
    struct Case {
        const char* name;
        bool leftMode, rightMode;
        UINT down, up;
        int heldMs;
        // presses seen once held so long, and the releases after letting go
        int left, right, released;
    } cases[] = {
        {"left continuous", true, false, WM_LBUTTONDOWN, WM_LBUTTONUP, 650, kHeldRepeats, 0, 1},
        {"right continuous", false, true, WM_RBUTTONDOWN, WM_RBUTTONUP, 650, 0, kHeldRepeats, 1},
        // A slow click (the program busy between press and release) acts once.
        {"left continuous, a slow click", true, false, WM_LBUTTONDOWN, WM_LBUTTONUP, 350, 1, 0, 1},
        {"right continuous, a slow click", false, true, WM_RBUTTONDOWN, WM_RBUTTONUP, 350, 0, 1, 1},
        {"left plain", false, false, WM_LBUTTONDOWN, WM_LBUTTONUP, 650, 1, 0, 0},
        {"right plain", false, false, WM_RBUTTONDOWN, WM_RBUTTONUP, 650, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = new CountingButton(host);
        // Creates the window only if the constructor has not already done so.
        if (!b->getHWND()) {
            ASSERT_TRUE(b->create());
        }
        b->setContinuousMode(c.leftMode);
        b->setRightContinuousMode(c.rightMode);
        // Sent rather than posted, so the press is handled before the clock moves and the hold
        // starts at 0.
        SendMessage(b->getHWND(), c.down, 0, MAKELPARAM(5, 5));
        // Small steps with a pump after each, because Windows does not queue one timer message for
        // each missed tick; a single jump of 650 ms could merge several repeats into one.
        for (int held = 0; held < c.heldMs; held += 50) {
            platform::clock::advance(50);
            platform::automation::pumpMessages();
        }
        SendMessage(b->getHWND(), c.up, 0, MAKELPARAM(5, 5));
        // Once let go, nothing repeats.
        platform::clock::advance(500);
        // 500 ms is longer than the first pause and several repeats, so a timer left running would
        // raise the counts checked below.
        platform::automation::pumpMessages();
        EXPECT_EQ(b->left, c.left);
        EXPECT_EQ(b->right, c.right);
        EXPECT_EQ(b->released, c.released);
        // Zero means that no mouse button is held.
        EXPECT_EQ(b->getHeldButton(), 0);
        b->destroy();
    }
}

}  // namespace
