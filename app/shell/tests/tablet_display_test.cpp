// A person at the test X server works the real program with a digitizing
// tablet: the workstation says a digitizer is installed and the tablet's
// packets come through a named pipe the test writes to, as another program
// would. Started on the bundled "shapes.tvx", the program asks for the
// reference points; three pen presses enter them (the dialog's preview marks
// each) and Return takes them. Then, with the select tool, the pen pressed
// where the reference points put the run selects it; Ctrl+X cuts it,
// and the design saved by File > Save As holds the other two segments only.
// Where the select button and the run lie is read from the same program
// laid out in this process. Skipped without the test server, and when
// another test ran before it in its process.
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kRefsCaption = "Enter Digitizer Reference Points";
constexpr int kTabletSelectTool = 156;
// The reference points, in thousandths of an inch on the tablet: the
// artwork's lower-left corner, a point along its bottom edge, one on its top
// edge.
constexpr LONG kArtworkWide = 4000, kArtworkHigh = 2000;
// A reference point the preview marks is a filled circle of 21 pixels in
// this blue.
constexpr uint32_t kMarkBlue = 0x0000FF;
constexpr int kMarkPixels = 21;

struct SegmentBox {
    DPoint lo, hi;
};
std::vector<SegmentBox> tabletDisplayBoxes(UnifiedWindow* w) {
    std::vector<SegmentBox> out;
    for (int i = 0; w && i < w->getDesign()->numSegs(); ++i) {
        SegmentBox b;
        w->getDesign()->segment(i)->getMinMax(b.lo, b.hi);
        out.push_back(b);
    }
    return out;
}

class TabletOnDisplay : public apptest::LaidOutWalk {
protected:
    TabletOnDisplay() { config = "[Workstation Context]\r\ndigitizerInstalled=1\r\n"; }
    void SetUp() override {
        apptest::LaidOutWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pipe = (program->folder().root() / "pen").string();
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << std::strerror(errno);
        program->setEnv("PLATFORM_TABLET", pipe);
    }
    void TearDown() override {
        if (pen >= 0) ::close(pen);
    }
    // The pen's packet: its buttons and where it is.
    ::testing::AssertionResult write(DWORD buttons, LONG x, LONG y) {
        if (pen < 0) {
            // The program holds the pipe open from its start: this does not wait.
            pen = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (pen < 0) return ::testing::AssertionFailure() << "the program does not read the pipe";
        }
        unsigned char bytes[12];
        const uint32_t values[] = {static_cast<uint32_t>(buttons), static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < 4; ++i) bytes[v * 4 + i] = static_cast<unsigned char>(values[v] >> (8 * i));
        if (::write(pen, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes))
            return ::testing::AssertionFailure() << "the packet was not written";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult tap(LONG x, LONG y) {
        if (auto r = write(1, x, y); !r) return r;
        return write(0, x, y);
    }
    int bluePixels(uint32_t window) {
        int w = 0, h = 0, n = 0;
        for (uint32_t p : person->screenshot(window, w, h))
            if ((p & 0xFFFFFF) == kMarkBlue) ++n;
        return n;
    }

    std::string pipe;
    int pen = -1;
};

TEST_F(TabletOnDisplay, ReferencePointsThenThePenSelectsTheRunThatIsCut) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const std::vector<SegmentBox> before = tabletDisplayBoxes(laidOut);
    ASSERT_EQ(before.size(), 3u);
    auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(run && !run->getSimplePaths().isEmpty() && run->getSimplePaths()[0]);
    const DPoint onRun = run->getSimplePaths()[0]->getTripleList().front().vertex;
    const HWND selectTool = toolButton(kTabletSelectTool);
    ASSERT_NE(selectTool, nullptr);
    measureCanvas(laidOut->getCanvas());
    // Where the pen goes for the run: the reference points make the artwork
    // as high as the size field's first value (5 cm, or 2 in), its lower-left
    // corner the design's (0, height), its top edge the design's y = 0.
    PProfileUserContext* user = getConsoleApp()->getUserContext();
    ASSERT_NE(user, nullptr);
    const double heightMm = user->getUnitPreferences()->isMetric() ? 50.0 : 50.8;
    const double height = heightMm / laidOut->getStitchFactor();
    const LONG penX = std::lround(onRun.x / height * kArtworkHigh);
    const LONG penY = std::lround((height - onRun.y) / height * kArtworkHigh);

    // The program opens the design and asks for the reference points.
    ASSERT_TRUE(program->start({(work / "shapes.tvx").string()}));
    const uint32_t refs = shownWindow(kRefsCaption, 20000);
    ASSERT_NE(refs, 0u) << "the reference points are asked for\n" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(refs, 10000)) << program->standardError();
    ASSERT_EQ(bluePixels(refs), 0);
    ASSERT_TRUE(tap(0, 0));
    ASSERT_TRUE(tap(kArtworkWide, 0));
    ASSERT_TRUE(tap(0, kArtworkHigh));
    ASSERT_TRUE(XClient::waitFor([&] { return bluePixels(refs) == 3 * kMarkPixels; }, 10000))
        << "the preview marks the three points: " << bluePixels(refs) << " blue pixels\n"
        << program->standardError();
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kRefsCaption, 0); }, 10000))
        << "Ok took the points" << program->standardError();
    main = shownWindow(kMainTitle, 10000);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    const std::vector<uint32_t> original = settled();

    // The select tool; the pen pressed on the run selects it.
    const auto select = screenCentreOf(selectTool);
    ASSERT_TRUE(select);
    person->click(select->x, select->y);
    ASSERT_TRUE(person->caughtUp(main, 10000));
    ASSERT_TRUE(tap(penX, penY));
    ASSERT_TRUE(changesFrom(original)) << "the pen shows on the canvas" << program->standardError();
    (void)settled();
    // Only a selected run is cut.
    person->type(keysym::kX, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "without.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    // Saved without the run; the fill and the satin column where they were.
    UnifiedWindow* saved = frame->openFileWithOwnFormat((work / "without.tvx").c_str(), 0, 1);
    ASSERT_NE(saved, nullptr);
    const std::vector<SegmentBox> after = tabletDisplayBoxes(saved);
    ASSERT_EQ(after.size(), 2u) << "the run the pen selected is gone";
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after[i].lo.x, before[i + 1].lo.x, 1e-6);
        EXPECT_NEAR(after[i].lo.y, before[i + 1].lo.y, 1e-6);
        EXPECT_NEAR(after[i].hi.x, before[i + 1].hi.x, 1e-6);
        EXPECT_NEAR(after[i].hi.y, before[i + 1].hi.y, 1e-6);
    }
}

}  // namespace
