// The picture combos: the worker's order and what it puts on the list, the
// stop protocol (a stopped worker sends nothing, the owner never blocks the
// worker's messages), the 3-D background pictures made at once, and the
// fill-pattern, sequin-shape and connection-end pictures with their caches.
#include "core/platform.h"
#include "corvane/PCustomConnectionEndCombo.h"
#include "corvane/PFillPatCombo.h"
#include "corvane/PSequinShapeCombo.h"
#include "corvane/PSymbolCombo.h"
#include "corvane/PView3DBgCombo.h"
#include "fosmere/CFillGenerator.h"
#include "imaging/Image.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace automation = platform::automation;

namespace {

// Writes a picture of one colour, given as 0xRRGGBB. ASSERT_TRUE needs a void function and leaves
// just this helper when saving fails, so the calling test runs on.
void writePcx(const std::string& path, int w, int h, uint32_t colour) {
    imaging::Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w) * size_t(h), colour);
    ASSERT_TRUE(imaging::savePcxFile(path, img));
}

// Pumps this thread's messages until the combo's worker is gone.
bool pumpUntilLoaded(PPictureCombo* combo) {
    // Ten seconds bound the wait, so a worker that hangs fails the test instead of blocking it.
    // Sleeping without pumping would not do: the worker reaches the control through messages
    // handled on this thread.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (combo->isLoading()) {
        automation::pumpMessages();
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The names the worker loaded, in its order.
std::vector<int> loadOrder() {
    // The logged argument is a position in the list, not a text, so {0, 1} stands for the first
    // two rows. std::stoi throws if it is not a number.
    std::vector<int> r;
    for (auto& c : platform::callLog())
        if (c.library == "corvane" && c.op == "loadPicture") r.push_back(std::stoi(c.args));
    return r;
}

// A picture combo whose pictures wait for the test (or for the stop event).
template <class Combo>
class Gated : public Combo {
public:
    using Combo::Combo;
    // The worker calls the loadPicture override below and reads open and entered, so it has to be
    // stopped while this part of the object still exists; the base destructor would be too late.
    ~Gated() override {
        if (this->isLoading()) this->KillWorkerThread();
    }
    void onLoadComplete() override {
        ++completions;
        Combo::onLoadComplete();
    }
    // Written by the test and read by the worker, hence atomic. While it is false the worker stays
    // in loadPicture until a stop is requested.
    std::atomic<bool> open{false};
    std::atomic<int> entered{0};
    // Plain int, unlike the two above: it is changed on the control's thread, which is also the
    // test's, and not by the worker.
    int completions = 0;

protected:
    HBITMAP loadPicture(const PString& name) override {
        // Counted before the wait, so that a test seeing entered go up knows the worker is held in
        // this call. The stop request also ends the wait; otherwise stopping a worker behind a
        // closed gate would not finish.
        ++entered;
        while (!open && !this->stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Combo::loadPicture(name);
    }
};
using GatedSymbols = Gated<PSymbolCombo>;

class PictureCombos : public ::testing::Test {
protected:
    void SetUp() override {
        app.workstation().setSymbolPath(dir.str().c_str());
        frame = app.frame();
    }
    template <class C>
    C* makeCombo() {
        auto* c = new C(frame, PControl::getUniqueControlId(), 5, 5, 200, 24, 0, 3, 1);
        c->create();
        return c;
    }
    // Declared before app, so it is destroyed after it and the folder outlasts the application
    // that was given its path.
    TempDir dir;
    FakeToolApp app;
    FakeMainFrame* frame = nullptr;
};

TEST_F(PictureCombos, TheWorkerStartsThreeAboveTheSelectionAndWraps) {
    // Loading begins at the selected row less three, but not below 0, and wraps at the end: row 7
    // gives 4 to 9 and then 0 to 3, row 2 would give -1 and starts at 0, as does no selection.
    struct Case {
        int selected;
        std::vector<int> order;
    } cases[] = {
        {7, {4, 5, 6, 7, 8, 9, 0, 1, 2, 3}},
        {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (auto& c : cases) {
        auto* combo = makeCombo<PSymbolCombo>();
        for (int i = 0; i < 10; ++i) combo->addString(PString("sym") + std::to_string(i));
        combo->setSelIndex(c.selected);
        platform::callLog().clear();
        combo->LoadSymbolterns();
        ASSERT_TRUE(pumpUntilLoaded(combo));
        EXPECT_EQ(loadOrder(), c.order) << c.selected;
        combo->destroy();
    }
}

TEST_F(PictureCombos, EntriesGetTheirPicturesOrKeepTheDefault) {
    writePcx(dir.file("round.pcx"), 25, 25, 0x112233);
    writePcx(dir.file("square.pcx"), 25, 25, 0x445566);
    writePcx(dir.file("large.pcx"), 40, 40, 0x778899);  // not the list's size
    auto* combo = makeCombo<PSymbolCombo>();
    PList<PString> names;
    for (const char* n : {"round", "missing", "square", "large"}) names.add(n);
    combo->addStrings(names);
    ASSERT_TRUE(pumpUntilLoaded(combo));
    EXPECT_EQ(combo->GetImageSize(), GPoint(25, 25));
    EXPECT_GE(combo->GetItemImage(0), 1);
    EXPECT_EQ(combo->GetItemImage(1), 0);  // no file: the default picture
    EXPECT_GE(combo->GetItemImage(2), 1);
    EXPECT_EQ(combo->GetItemImage(3), -1);  // refused by the image list
    // The default, round and square. The entry missing shares image 0 and large was refused, so
    // neither adds to the count.
    EXPECT_EQ(combo->GetImageCount(), 3);
    EXPECT_EQ(combo->GetSymbolFileName("round"), PString(dir.str() + "\\round.pcx"));
    // Every row of the symbol combo is at least 28 pixels high.
    EXPECT_EQ(combo->getItemHeight(0), 28);
    // An empty list loads nothing and still completes.
    auto* empty = makeCombo<PSymbolCombo>();
    empty->addStrings(PList<PString>());
    EXPECT_TRUE(pumpUntilLoaded(empty));
}

TEST_F(PictureCombos, DestroyingTheControlStopsTheWorkerWhichSendsNothing) {
    auto* combo = makeCombo<GatedSymbols>();
    PList<PString> names;
    for (int i = 0; i < 6; ++i) names.add(PString("s") + std::to_string(i));
    combo->addStrings(names);
    // The worker reaches the control through messages: pump while waiting.
    while (combo->entered == 0) {
        automation::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A second request while the worker runs adds the texts but no worker.
    combo->addStrings(names);
    EXPECT_EQ(combo->getCount(), 12);
    EXPECT_EQ(platform::threads::runningThreads(), 1);
    combo->destroy();  // stops the worker, pumping until it is done
    EXPECT_FALSE(combo->isLoading());
    EXPECT_EQ(combo->completions, 0);
    // The worker was held in its first picture. The stop let that call return, and no second one
    // was begun.
    EXPECT_EQ(combo->entered, 1);
    EXPECT_EQ(platform::countCalls("win32", "SetThreadPriority", "1"), 1);
    // A completion posted just before the stop would still be in the queue; pumping once more
    // would deliver it and raise the count.
    automation::pumpMessages();
    EXPECT_EQ(combo->completions, 0);
    // isLoading() can turn false before the thread itself has ended, so its end is awaited
    // separately, for at most five seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::threads::runningThreads() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(platform::threads::runningThreads(), 0);
}

TEST_F(PictureCombos, AWorkerThatRunsToItsEndCompletesOnTheControlsThread) {
    auto* combo = makeCombo<GatedSymbols>();
    PList<PString> names;
    names.add("a");
    names.add("b");
    combo->addStrings(names);
    combo->open = true;
    ASSERT_TRUE(pumpUntilLoaded(combo));
    EXPECT_EQ(combo->completions, 1);
    // A new load may start after the last one completed.
    combo->LoadSymbolterns();
    // Holds however fast the worker is, though the gate is still open: completion runs on this
    // thread and needs the pumping that follows.
    EXPECT_TRUE(combo->isLoading());
    ASSERT_TRUE(pumpUntilLoaded(combo));
    EXPECT_EQ(combo->completions, 2);
}

// 3-D backgrounds: each picture scaled into image 0 and centred on white.
class Backgrounds : public PictureCombos {
protected:
    void SetUp() override {
        PictureCombos::SetUp();
        // The folder has to exist, or folderOrDataFolder would pass over it and use the data
        // folder.
        std::filesystem::create_directories(dir.file("fabrics"));
        app.workstation().setFabricPath(dir.file("fabrics").c_str());
    }
    PView3DBgCombo* makeBackground() {
        auto* c =
            new PView3DBgCombo(frame, PControl::getUniqueControlId(), 5, 40, 200, 24, 0, 3, 1, PView3DBgCombo::kFabric);
        c->create();
        return c;
    }
};

// Reads one pixel as a COLORREF, which has red in the low byte, so 0x2040C0 in a file compares
// equal to RGB(0x20, 0x40, 0xC0). The old object is selected back because the caller deletes the
// bitmap afterwards.
COLORREF pixel(HBITMAP b, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST_F(Backgrounds, APictureIsScaledToFitAndCentredOnWhite) {
    writePcx(dir.file("fabrics/denim.PCX"), 400, 100, 0x2040C0);
    auto* combo = makeBackground();
    combo->AddBitmapExtension(".PCX");
    EXPECT_EQ(combo->GetImageSize(), GPoint(38, 38));  // 100 tenths at 96 dpi
    HBITMAP b = combo->GetView3DBgBitmap("denim");
    ASSERT_TRUE(b);
    // 400 x 100 by 0.095 is 38 x 9, at (0, 14).
    EXPECT_EQ(pixel(b, 0, 13), RGB(255, 255, 255));
    // The nine picture rows are 14 to 22. Row 13 is the last white one above them and row 23 the
    // first below.
    EXPECT_EQ(pixel(b, 0, 14), RGB(0x20, 0x40, 0xC0));
    EXPECT_EQ(pixel(b, 37, 22), RGB(0x20, 0x40, 0xC0));
    EXPECT_EQ(pixel(b, 0, 23), RGB(255, 255, 255));
    DeleteObject(b);
    EXPECT_EQ(combo->addString("denim"), 0);
    EXPECT_EQ(combo->addString("missing"), -1);
    EXPECT_EQ(combo->getCount(), 1);
}

TEST_F(Backgrounds, ExtensionsAreTriedInOrderAndAMissingFolderFallsBack) {
    // The two colours tell the files apart. Both hold PCX data, whatever their extensions say.
    writePcx(dir.file("fabrics/silk.JPG"), 10, 10, 0x010101);
    writePcx(dir.file("fabrics/silk.JPEG"), 10, 10, 0x020202);
    auto* combo = makeBackground();
    EXPECT_EQ(combo->addString("silk"), -1);  // no extension: nothing is added
    combo->AddBitmapExtension(".JPG");
    combo->AddBitmapExtension(".JPEG");
    HBITMAP b = combo->GetView3DBgBitmap("silk");
    // The factor is 38 / 10 = 3.8, which fills the image; 1 instead of 2 shows that .JPG,
    // registered first, was taken.
    EXPECT_EQ(pixel(b, 19, 19), RGB(1, 1, 1));  // a small picture is enlarged to fit
    DeleteObject(b);
    // This folder is not created, so the name is built on the data folder instead.
    app.workstation().setFabricPath(dir.file("gone").c_str());
    app.setDataFolder(dir.str().c_str());
    EXPECT_EQ(combo->GetView3DBgFileName("silk", ".JPG"), PString(dir.str() + "\\silk.JPG"));
}

// ---- Fill patterns, sequin shapes and connection ends ----

// The combo with the names listed and their pictures loaded.
template <class C>
C* loaded(C* combo, std::initializer_list<const char*> names) {
    PList<PString> list;
    for (const char* n : names) list.add(n);
    combo->addStrings(list);
    // EXPECT is used since ASSERT cannot stand in a function that returns a value; on a timeout
    // the combo is still returned.
    EXPECT_TRUE(pumpUntilLoaded(combo));
    return combo;
}

// A closed rectangle from (x0, y0) to (x1, y1).
SimplePath rectangle(double x0, double y0, double x1, double y1) {
    SimplePath p({SimplePathVertexTriple(DPoint(x0, y0)), SimplePathVertexTriple(DPoint(x1, y0)),
                  SimplePathVertexTriple(DPoint(x1, y1)), SimplePathVertexTriple(DPoint(x0, y1))},
                 1);
    return p;
}

// The box of the pixels that are not the background colour; empty (left >
// right) when there are none.
RECT inkBox(HBITMAP b, COLORREF background = RGB(255, 0, 255)) {
    BITMAP info{};
    GetObject(b, sizeof info, &info);
    // Starts inside out, with the size as the least and -1 as the greatest, so a bitmap without
    // ink keeps left > right. Right and bottom are the last inked pixels, not one past them.
    RECT r{info.bmWidth, info.bmHeight, -1, -1};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            if (GetPixel(dc, x, y) != background) {
                r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x), r.bottom = std::max<LONG>(r.bottom, y);
            }
    SelectObject(dc, old);
    DeleteDC(dc);
    return r;
}

// Arguments of the logged trevasse calls of this name, in call order. Calls from before count too,
// so a test clears the log first.
std::vector<std::string> recorded(const char* op) {
    std::vector<std::string> r;
    for (auto& c : platform::callLog())
        if (c.library == "trevasse" && c.op == op) r.push_back(c.args);
    return r;
}

class OutlineCombos : public PictureCombos {
protected:
    void SetUp() override {
        PictureCombos::SetUp();
        app.workstation().setSequinShapePath(dir.str().c_str());
        app.workstation().setCustomConnectionEndPath(dir.str().c_str());
        gSequinShapeManager.add(PSequinShape("Circle", PGUIDWrapper::circle(), {}));
        gSequinShapeManager.add(PSequinShape("Star", PGUIDWrapper::fromNumber(7), {rectangle(0, 0, 20, 10)}));
        // The last argument is the kind that FilterShapes(1) lists. Circle and Star leave it out
        // and come under FilterShapes(0).
        gSequinShapeManager.add(PSequinShape("Drop", PGUIDWrapper::fromNumber(8), {rectangle(0, 0, 10, 20)}, 1));
        gSequinShapeManager.add(PSequinShape("Moon", PGUIDWrapper::fromNumber(9), {rectangle(0, 0, 10, 10)}, 1));
        gCustomConnectionEndManager.add(PCustomConnectionEnd("Round", PGUIDWrapper::roundEnd(), SimplePath()));
        gCustomConnectionEndManager.add(
            PCustomConnectionEnd("Hook", PGUIDWrapper::fromNumber(3), rectangle(0, 0, 10, 10)));
    }
    template <class C>
    C* filled(std::initializer_list<const char*> names) {
        return loaded(makeCombo<C>(), names);
    }
    static std::vector<std::string> entries(PComboBox* c) {
        std::vector<std::string> r;
        for (int i = 0; i < c->getCount(); ++i) r.push_back(c->getString(i).str());
        return r;
    }
};

TEST_F(OutlineCombos, OutlinesFillThePictureLessTwoPixelsAndAreCentred) {
    auto* combo = makeCombo<PSequinShapeCombo>();
    EXPECT_EQ(combo->GetImageSize(), GPoint(30, 30));  // 80 tenths at 96 dpi
    // The longer side is fitted into 30 - 2 = 28 pixels. For wide the scale is 28 / 20 = 1.4,
    // giving 28 x 14 about (15, 15), which is 1 to 29 across and 8 to 22 down. The square case
    // shows that the outline's own offset of 5 drops out.
    struct Case {
        const char* name;
        SimplePath outline;
        RECT ink;
    } cases[] = {
        {"wide", rectangle(0, 0, 20, 10), {1, 8, 29, 22}},    // by the width, centred down
        {"tall", rectangle(0, 0, 10, 20), {8, 1, 22, 29}},    // by the height
        {"square", rectangle(5, 5, 15, 15), {1, 1, 29, 29}},  // by the width
        {"point",
         SimplePath({SimplePathVertexTriple(DPoint(3, 4)), SimplePathVertexTriple(DPoint(3, 4))}),
         {15, 15, 15, 15}},  // scale 1, centred on the point
    };
    for (auto& c : cases) {
        gSequinShapeManager.add(PSequinShape(c.name, PGUIDWrapper::fromNumber(42), {c.outline}));
        HBITMAP b = combo->CreateSequinShapeBitmap(c.name);
        ASSERT_TRUE(b) << c.name;
        RECT ink = inkBox(b);
        EXPECT_EQ(std::vector<LONG>({ink.left, ink.top, ink.right, ink.bottom}),
                  std::vector<LONG>({c.ink.left, c.ink.top, c.ink.right, c.ink.bottom}))
            << c.name;
        DeleteObject(b);
    }
    // Three outlines are three closed polygons; none gives background only.
    platform::callLog().clear();
    gSequinShapeManager.add(PSequinShape("three", PGUIDWrapper::fromNumber(43),
                                         {rectangle(0, 0, 4, 4), rectangle(10, 0, 14, 4), rectangle(20, 0, 24, 4)}));
    gSequinShapeManager.add(PSequinShape("none", PGUIDWrapper::fromNumber(44), {}));
    HBITMAP three = combo->CreateSequinShapeBitmap("three");
    // One call with three polygons of five points: the four corners and the first again to close
    // them.
    EXPECT_EQ(recorded("strokePolygon"), std::vector<std::string>({"5,5,5"}));
    HBITMAP none = combo->CreateSequinShapeBitmap("none");
    // A known shape without outlines still gives a bitmap, with no ink on it, while an unknown
    // name gives null.
    EXPECT_GT(inkBox(none).left, inkBox(none).right);
    EXPECT_FALSE(combo->CreateSequinShapeBitmap("unknown"));
    DeleteObject(three);
    DeleteObject(none);
}

TEST_F(OutlineCombos, TheCircleSequinAndTheRoundEndHaveTheirOwnPictures) {
    auto* shapes = makeCombo<PSequinShapeCombo>();
    auto* ends = makeCombo<PCustomConnectionEndCombo>();
    // These have rectangles for outlines but a default id, and are still drawn as circle and half
    // circle: the id decides, not the outline.
    gSequinShapeManager.add(PSequinShape("NoId", PGUIDWrapper(), {rectangle(0, 0, 20, 10)}));
    gCustomConnectionEndManager.add(PCustomConnectionEnd("NoId", PGUIDWrapper(), rectangle(0, 0, 20, 10)));
    for (const char* name : {"Circle", "NoId"}) {
        platform::callLog().clear();
        HBITMAP b = shapes->CreateSequinShapeBitmap(name);
        ASSERT_TRUE(b);
        // Rim of radius 15 - 1 and a hole of radius 15 / 8 about (15, 15).
        EXPECT_EQ(recorded("drawCircle"), std::vector<std::string>({"15,15 14", "15,15 1.875"})) << name;
        EXPECT_EQ(pixel(b, 15, 1), RGB(0, 0, 0));
        EXPECT_EQ(pixel(b, 0, 0), RGB(255, 0, 255));
        DeleteObject(b);
        platform::callLog().clear();
        HBITMAP end = ends->CreateCustomConnectionEndBitmap(name == std::string("Circle") ? "Round" : name);
        ASSERT_TRUE(end);
        EXPECT_EQ(recorded("drawHalfCircle"), std::vector<std::string>({"15,15 14"}));
        DeleteObject(end);
    }
    // A real end is an open line.
    platform::callLog().clear();
    HBITMAP hook = ends->CreateCustomConnectionEndBitmap("Hook");
    EXPECT_EQ(recorded("strokePolyline").size(), 1u);
    DeleteObject(hook);
}

TEST_F(OutlineCombos, PicturesAreCachedAndAnUntrustedCacheIsDrawnAgain) {
    // A good cache is used as it is: its colour shows it was not redrawn.
    writePcx(dir.file("Star.pcx"), 30, 30, 0x00FF00);
    // Not a PCX, truncated, or of another size: drawn again and saved.
    std::ofstream(dir.file("Drop.pcx")) << "a JPEG, say";
    writePcx(dir.file("Moon.pcx"), 30, 30, 0x123456);
    // Cuts the file behind its 128-byte PCX header, so it starts like a good file but cannot be
    // read to the end.
    std::filesystem::resize_file(dir.file("Moon.pcx"), 200);
    writePcx(dir.file("Hook.pcx"), 40, 40, 0x00FF00);
    auto* shapes = filled<PSequinShapeCombo>({"Star", "Drop", "Moon", "Unknown"});
    auto* ends = filled<PCustomConnectionEndCombo>({"Hook", "Round"});
    for (const char* name : {"Star", "Drop", "Moon", "Hook", "Round"}) {
        imaging::Image img;
        ASSERT_TRUE(imaging::loadPcxFile(dir.file(std::string(name) + ".pcx"), img)) << name;
        EXPECT_EQ(img.width, 30) << name;
        // Pixel 0 is the top left corner, which the drawings leave as background. Green there
        // means the file was kept, magenta that it was drawn and saved; Round had no file before.
        EXPECT_EQ(img.pixels[0], name == std::string("Star") ? 0x00FF00u : 0xFF00FFu) << name;
    }
    for (int i = 0; i < 3; ++i) EXPECT_GE(shapes->GetItemImage(i), 1) << i;
    EXPECT_EQ(shapes->GetItemImage(3), 0);  // nothing to draw: the default picture
    EXPECT_FALSE(std::filesystem::exists(dir.file("Unknown.pcx")));
    EXPECT_GE(ends->GetItemImage(0), 1);
    EXPECT_EQ(shapes->GetSequinShapeFileName("Star"), PString(dir.str() + "\\Star.pcx"));
}

TEST_F(OutlineCombos, FiltersListTheKeptShapesOfTheirKind) {
    auto* shapes = filled<PSequinShapeCombo>({"Star", "Drop", "Unknown", "Moon", "Circle"});
    shapes->FilterShapes(1);
    // The result is sorted, not in the order given, and Unknown is dropped because the manager has
    // no such shape.
    EXPECT_EQ(entries(shapes), std::vector<std::string>({"Drop", "Moon"}));
    ASSERT_TRUE(pumpUntilLoaded(shapes));
    shapes->FilterShapes(0);
    // Circle and Star were off the list under the first filter and come back, so the combo keeps
    // the names it was given apart from the rows on show.
    EXPECT_EQ(entries(shapes), std::vector<std::string>({"Circle", "Star"}));
    ASSERT_TRUE(pumpUntilLoaded(shapes));
    EXPECT_GE(shapes->GetItemImage(1), 1);
    auto* ends = filled<PCustomConnectionEndCombo>({"Round", "Nope", "Hook"});
    ends->FilterConnectionEnds(4);
    EXPECT_EQ(entries(ends), std::vector<std::string>({"Hook", "Round"}));
    ASSERT_TRUE(pumpUntilLoaded(ends));
}

using GatedShapes = Gated<PSequinShapeCombo>;

TEST_F(OutlineCombos, RefilteringWhileLoadingStopsTheWorkerAndLoadsTheNewList) {
    auto* combo = makeCombo<GatedShapes>();
    PList<PString> names;
    for (const char* n : {"Star", "Drop", "Moon", "Circle"}) names.add(n);
    combo->addStrings(names);
    while (combo->entered == 0) {
        automation::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    combo->setSelString("Moon");
    // The worker is held in its first picture, so what the log holds from here on comes from the
    // refilter.
    platform::callLog().clear();
    combo->FilterShapes(1);  // the old worker stops first: it puts nothing on the new list
    EXPECT_EQ(entries(combo), std::vector<std::string>({"Drop", "Moon"}));
    EXPECT_EQ(combo->getSelString(), PString("Moon"));  // the shown value stays
    EXPECT_EQ(combo->completions, 0);
    combo->open = true;
    ASSERT_TRUE(pumpUntilLoaded(combo));
    EXPECT_EQ(combo->completions, 1);
    // Rows of the filtered list. Numbers 2 and 3 would mean that the old list of four was still
    // being loaded.
    EXPECT_EQ(loadOrder(), std::vector<int>({0, 1}));
    EXPECT_GE(combo->GetItemImage(0), 1);
    EXPECT_GE(combo->GetItemImage(1), 1);
    // Destroying it while a fresh load waits ends without a completion.
    combo->open = false;
    // The gate is shut beforehand; left open, this load could finish before the destroy below.
    combo->FilterShapes(0);
    // One call from the stopped worker, two from the filtered list and one from this load make
    // four, so the new worker is now held at the gate.
    while (combo->entered < 4) {
        automation::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    combo->destroy();
    EXPECT_EQ(combo->completions, 1);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::threads::runningThreads() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(platform::threads::runningThreads(), 0);
}

class FillPatterns : public PictureCombos {
protected:
    PFillPatCombo* makeFill(int type) {
        auto* c = new PFillPatCombo(frame, PControl::getUniqueControlId(), 5, 5, 200, 24, 0, 3, 1, type);
        c->create();
        return c;
    }
    PFillPatCombo* filledFill(int type, std::initializer_list<const char*> names) {
        return loaded(makeFill(type), names);
    }
};

TEST_F(FillPatterns, EachTypeHasItsFolderAndPrefixAndFallsBackToTheDataFolder) {
    app.setDataFolder(dir.str().c_str());
    std::filesystem::create_directories(dir.file("std"));
    // Exists, so type 0 uses it. The folder of type 1 is missing and type 2 is given none, and
    // both fall back to the data folder.
    app.workstation().setFillPatternPath(dir.file("std").c_str());
    app.workstation().setCarveTilePatternPath(dir.file("missing").c_str());
    struct Case {
        int type;
        std::string path;
    } cases[] = {
        {0, dir.str() + "/std\\StdFillPat Wave.PCX"},
        {1, dir.str() + "\\CarveFillPat Wave.PCX"},
        {2, dir.str() + "\\ProgFillPat Wave.PCX"},
    };
    for (auto& c : cases) {
        auto* combo = makeFill(c.type);
        EXPECT_EQ(combo->GetFillPatternFileName("Wave").str(), c.path) << c.type;
    }
}

// With no pattern folder and no data folder the picture is still made, but
// no cache file lands in the folder the program was started in or at the
// root of the file system.
TEST_F(FillPatterns, WithNoFolderAtAllThePictureIsMadeAndKeptNowhere) {
    const auto started = std::filesystem::current_path();
    // The program is moved into an empty folder, where a cache saved under a bare name would show
    // up. The old folder is set again before the checks, so a failing one cannot leave it changed.
    std::filesystem::current_path(dir.str());
    auto* combo = filledFill(0, {"Nowhere Wave"});
    std::filesystem::current_path(started);
    // No separator in the name, which is how inAFolder tells that there is no folder to save in.
    EXPECT_EQ(combo->GetFillPatternFileName("Nowhere Wave").str(), "StdFillPat Nowhere Wave.PCX");
    EXPECT_GE(combo->GetItemImage(0), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.str()));
    EXPECT_FALSE(std::filesystem::exists("/StdFillPat Nowhere Wave.PCX"));
}

TEST_F(FillPatterns, ACacheMadeAtAnotherResolutionIsMadeAgain) {
    app.workstation().setFillPatternPath(dir.str().c_str());
    std::string cache = dir.file("StdFillPat Wave.PCX");
    auto* combo = filledFill(0, {"Wave"});
    EXPECT_EQ(combo->GetImageSize(), GPoint(45, 30));  // 120 x 80 tenths at 96 dpi
    EXPECT_GE(combo->GetItemImage(0), 1);
    imaging::Image img;
    ASSERT_TRUE(imaging::loadPcxFile(cache, img));
    EXPECT_EQ(GPoint(img.width, img.height), GPoint(45, 30));
    EXPECT_NE(std::count(img.pixels.begin(), img.pixels.end(), 0x00CC00u), 0);  // the thread's colour
    // At 120 dpi the size is 120 * 120 / 254 + 0.5, cut to 57 across, and 80 * 120 / 254 + 0.5,
    // cut to 38 down. The cache has the same name, so the 45 x 30 file is found, refused for its
    // size and written over.
    automation::screenMetrics().dpiX = automation::screenMetrics().dpiY = 120;
    auto* again = filledFill(0, {"Wave"});
    EXPECT_EQ(again->GetImageSize(), GPoint(57, 38));
    EXPECT_GE(again->GetItemImage(0), 1);
    ASSERT_TRUE(imaging::loadPcxFile(cache, img));
    EXPECT_EQ(GPoint(img.width, img.height), GPoint(57, 38));
    // A pattern the generator cannot stitch keeps the default picture.
    CFillGenerator::refusePattern("Broken");
    auto* broken = filledFill(0, {"Broken"});
    EXPECT_EQ(broken->GetItemImage(0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("StdFillPat Broken.PCX")));
}

}  // namespace
