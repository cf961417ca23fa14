// The picture combos: the worker's order and what it puts on the list, the
// stop protocol (a stopped worker sends nothing, the owner never blocks the
// worker's messages), and the 3-D background pictures made at once.
#include "core/platform.h"
#include "corvane/PSymbolCombo.h"
#include "corvane/PView3DBgCombo.h"
#include "imaging/Image.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace automation = platform::automation;

namespace {

void writePcx(const std::string& path, int w, int h, uint32_t colour) {
    imaging::Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(size_t(w) * size_t(h), colour);
    ASSERT_TRUE(imaging::savePcxFile(path, img));
}

// Pumps this thread's messages until the combo's worker is gone.
bool pumpUntilLoaded(PPictureCombo* combo) {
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
    std::vector<int> r;
    for (auto& c : platform::callLog())
        if (c.library == "corvane" && c.op == "loadPicture") r.push_back(std::stoi(c.args));
    return r;
}

// A symbol combo whose pictures wait for the test (or for the stop event).
class GatedSymbols : public PSymbolCombo {
public:
    using PSymbolCombo::PSymbolCombo;
    ~GatedSymbols() override {
        if (isLoading()) KillWorkerThread();
    }
    void onLoadComplete() override {
        ++completions;
        PSymbolCombo::onLoadComplete();
    }
    std::atomic<bool> open{false};
    std::atomic<int> entered{0};
    int completions = 0;

protected:
    HBITMAP loadPicture(const PString& name) override {
        ++entered;
        while (!open && !stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return PSymbolCombo::loadPicture(name);
    }
};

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
    TempDir dir;
    FakeToolApp app;
    FakeMainFrame* frame = nullptr;
};

TEST_F(PictureCombos, TheWorkerStartsThreeAboveTheSelectionAndWraps) {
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
    EXPECT_EQ(combo->entered, 1);
    EXPECT_EQ(platform::countCalls("win32", "SetThreadPriority", "1"), 1);
    automation::pumpMessages();
    EXPECT_EQ(combo->completions, 0);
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
    EXPECT_TRUE(combo->isLoading());
    ASSERT_TRUE(pumpUntilLoaded(combo));
    EXPECT_EQ(combo->completions, 2);
}

// 3-D backgrounds: each picture scaled into image 0 and centred on white.
class Backgrounds : public PictureCombos {
protected:
    void SetUp() override {
        PictureCombos::SetUp();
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
    EXPECT_EQ(pixel(b, 0, 14), RGB(0x20, 0x40, 0xC0));
    EXPECT_EQ(pixel(b, 37, 22), RGB(0x20, 0x40, 0xC0));
    EXPECT_EQ(pixel(b, 0, 23), RGB(255, 255, 255));
    DeleteObject(b);
    EXPECT_EQ(combo->addString("denim"), 0);
    EXPECT_EQ(combo->addString("missing"), -1);
    EXPECT_EQ(combo->getCount(), 1);
}

TEST_F(Backgrounds, ExtensionsAreTriedInOrderAndAMissingFolderFallsBack) {
    writePcx(dir.file("fabrics/silk.JPG"), 10, 10, 0x010101);
    writePcx(dir.file("fabrics/silk.JPEG"), 10, 10, 0x020202);
    auto* combo = makeBackground();
    EXPECT_EQ(combo->addString("silk"), -1);  // no extension: nothing is added
    combo->AddBitmapExtension(".JPG");
    combo->AddBitmapExtension(".JPEG");
    HBITMAP b = combo->GetView3DBgBitmap("silk");
    EXPECT_EQ(pixel(b, 19, 19), RGB(1, 1, 1));  // a small picture is enlarged to fit
    DeleteObject(b);
    app.workstation().setFabricPath(dir.file("gone").c_str());
    app.setDataFolder(dir.str().c_str());
    EXPECT_EQ(combo->GetView3DBgFileName("silk", ".JPG"), PString(dir.str() + "\\silk.JPG"));
}

}  // namespace
