// A person at the test X server tries each stitch-type page of the settings
// sheet in the real program: started on a design holding one segment of the
// page's stitch type, the person takes the Path Edit select tool, clicks the
// segment's outline, presses twice inside its box to open its "Segment
// Settings", presses the page's tab, types a new value into one of its
// fields (or presses one of its check boxes) and presses OK. Saved as a design file
// and read back, the segment has the new value; after Ctrl+Z, saved again,
// its old one. Where the tab, the field and OK lie is read from the same
// program laid out in this process, whose sheet the display shows. Each page
// is a case of its own: a case runs only as the first test of its process,
// and is skipped without the test server.
#include "designwin/PCanvas.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "stitchpages/tests/PagesFixture.h"
#include "testing/app/SegmentSheetWalk.h"
#include "testing/platform/Keysyms.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PageCase {
    const char* title;
    int stitchType;
    const PLabel* edited;
    int control;  // the edit typed into, or the check box pressed when typed is null
    double before, after;
    const char* typed;
    std::vector<std::pair<const PLabel*, double>> more;  // other settings the segment has
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.title; }

const PageCase kPageCases[] = {
    {"Complex Fills", SCT_ComplexFill, &gFillStitchAngle, 4678, 45, 30, "30", {{&gFillDensity, 4}}},
    {"Complex Fill Effects", SCT_ComplexFill, &gFillDensityGraduation, 5676, 10, 20, "20", {{&gFillJaggedEdge, 0}}},
    {"Satin", SCT_Tatami, &gTatamiDensity, 5155, 4, 5, "5", {{&gTatamiPatternType, 0}}},
    {"Satin Path/Column Effects", SCT_Tatami, &gTatamiDensityGraduation, 5357, 10, 20, "20", {{&gJagged, 0}}},
    {"Fur Stitch", SCT_Dogstitch, &gDogstitchDensity, 5155, 4, 5, "5", {{&gDogstitchStitchType, 0}}},
    {"Fur Stitch Effects", SCT_Dogstitch, &gDogstitchDensityGraduation, 5357, 10, 20, "20", {{&gDogstitchJagged, 0}}},
    {"Steil", SCT_Steil, &gSteilAngle, 4759, 0, 30, "30", {{&gSteilWidth, 3}}},
    {"Run", SCT_Run, &gRunRepeat, 1064, 1, 3, "3", {{&gRunStyle, 0}, {&gRunDropStitch, 0}}},
    {"Underlay", SCT_ComplexFill, &gUnderlayParallel, 1115, 0, 1, nullptr, {{&gUnderlayContour, 1}}},
    {"Pull comp.", SCT_Tatami, &gPercentagePullComp, 6001, 10, 15, "15", {{&gPullCompType, 1}}},
    {"Push Comp", SCT_Tatami, &gPushCompByNumOfLines, 6101, 2, 4, "4", {{&gPushCompType, 1}}},
    {"Custom Corner", SCT_Tatami, &gTatamiCornerAngleTolerance, 1000, 10, 20, "20", {{&gTatamiMiteredDistance, 1}}},
    {"Auto Boring", SCT_AutoBoring, &gBoringRunRepeat, 8025, 1, 2, "2", {{&gBoringDensity, 1}}},
    {"Commands", SCT_Run, &gChenilleOmitStartCommand, 4561, 0, 1, nullptr, {{&gStartCmd, 0}}},
    {"Quality Control", SCT_ComplexFill, &gFillOverlapLines, 5013, 2, 3, "3", {{&gFillQualityControlType, 0}}},
    {"Text Effects", SCT_Run, &gSpacing, 1011, 1, 2, "2", {{&gSlantLabel, 0}}},
    {"Sequin Fill", SCT_ComplexSequinFill, &gSequinLineSpacing, 5004, 4, 5, "5", {{&gSequinPatternOffset, 0}}},
    {"Rhinestone Fill", SCT_RhinestoneFill, &gRhinestoneLineSpacing, 1008, 4, 5, "5", {{&gRhinestonePatternOffset, 0}}},
    {"Programmed Fill", SCT_ComplexFill, &gProgFillPatSizeX, 5203, 10, 12, "12", {{&gProgFillPatSizeY, 10}}},
    {"Wave", SCT_ComplexFill, &gWaveNumber, 5401, 3, 4, "4", {{&gWaveStcLength, 3}}},
    {"Carved Tile pattern", SCT_ComplexFill, &gCarveWGap, 4953, 1, 2, "2", {{&gCarveHGap, 1}}},
    {"Fractal Fill", SCT_ComplexFill, &gFractalStcLength, 1001, 3, 4, "4", {{&gFractalDensity, 4}}},
    {"Applique", SCT_Applique, &gAppliqueRunOffset, 5269, 1, 2, "2", {{&gLengthOfRunStc, 2}}},
    {"Chenille", SCT_Latticechen, &gLatticeLineSpacing, 4548, 4, 5, "5", {{&gContourFillSpacing, 4}}},
    {"Chenille Effects", SCT_Latticechen, &gChainOverlap, 4502, 1, 2, "2", {{&gOffsetAdjustment, 0}}},
    {"Cross-stitch", SCT_CrossStitchFill, &gGridSpacing, 4782, 2, 3, "3", {{&gRepeats, 1}}},
    {"Cascade Fill", SCT_CascadeFill, &gCascadeFillSpacing, 2069, 2, 3, "3", {{&gCascadeFillMinStitchLength, 1}}},
    {"Stitch Segment", SCT_Manual, &gStitchSequinSize, 5451, 3, 4, "4", {{&gStitchSequinHoleSize, 1}}},
    {"Laser Control",
     SCT_LaserCutRun,
     &gLaserCutRunEffectiveAngle,
     5909,
     30,
     45,
     "45",
     {{&gLaserCutRunOvershootJump, 1}}},
    {"Connections", SCT_Run, &gConnectionMaxRunLength, 4577, 5, 6, "6", {{&gConnectionIsConnectByRun, 1}}},
};

// The first segment's value of the label in the design saved at path, as a
// number whether held as one or as a choice's index; -1 when there is none.
double savedValue(const fs::path& path, const PLabel& label) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(PString(path.string()), header) != 0 || design.numSegs() < 1) return -1;
    auto* seg = dynamic_cast<PathSeg*>(design.segment(0));
    const StitchClientBase* client = seg && seg->getNumClients() > 0 ? seg->getClient(0).get() : nullptr;
    const PSetting* value = client ? client->getSetting(label) : nullptr;
    if (!value) return -1;
    if (std::holds_alternative<double>(value->getValue())) return std::get<double>(value->getValue());
    if (std::holds_alternative<int>(value->getValue())) return std::get<int>(value->getValue());
    return -1;
}

// Saves a design of one segment of the case's stitch type, with its
// settings, at path: a square for a fill, a line otherwise.
bool saveSegment(const PageCase& c, const fs::path& path) {
    registerStitchTypes();
    UnifiedDesign d;
    ThreadPalette palette;
    palette.add(ThreadProperty(RGB(20, 40, 160)));
    d.setPalette(palette);
    const bool area = c.stitchType == SCT_ComplexFill || c.stitchType == SCT_Tatami || c.stitchType == SCT_Dogstitch ||
                      c.stitchType == SCT_AutoBoring || c.stitchType == SCT_ComplexSequinFill ||
                      c.stitchType == SCT_RhinestoneFill || c.stitchType == SCT_Latticechen ||
                      c.stitchType == SCT_CrossStitchFill || c.stitchType == SCT_CascadeFill ||
                      c.stitchType == SCT_Applique;
    std::vector<SimplePathVertexTriple> triples;
    const std::vector<DPoint> square{DPoint(-200, 200), DPoint(200, 200), DPoint(200, -200), DPoint(-200, -200)};
    const std::vector<DPoint> line{DPoint(-300, 0), DPoint(0, 40), DPoint(300, 0)};
    for (const DPoint& p : area ? square : line) triples.emplace_back(p);
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(d.adoptSimplePath(std::make_unique<SimplePath>(triples, area ? 1 : 0)));
    PSetBag bag;
    bag.add(pagestest::make(*c.edited, c.before));
    for (const auto& [label, value] : c.more) bag.add(pagestest::make(*label, value));
    auto client = std::make_unique<GenericStitchClient>(c.stitchType);
    client->setSettingList(bag.getSettings());
    seg->addStitchClient(d.adoptStitchClient(std::move(client)));
    seg->setVirtualNeedle(1);
    d.addSegment(std::move(seg));
    d.generateStitches();
    return d.save(PString(path.string()), OutlineInfo(), PDFF_TVX) == 0;
}

class StitchPagesOnDisplay : public apptest::SegmentSheetWalk, public ::testing::WithParamInterface<PageCase> {};

TEST_P(StitchPagesOnDisplay, APageChangesItsSegmentOnOkAndUndoPutsTheOldValueBack) {
    const PageCase& c = GetParam();
    const fs::path file = work / "segment.tvx";
    ASSERT_TRUE(saveSegment(c, file));
    ASSERT_DOUBLE_EQ(savedValue(file, *c.edited), c.before);

    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    measureCanvasClient(laidOut->getCanvas());
    auto* seg = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
    ASSERT_TRUE(seg && !seg->getSimplePaths().isEmpty() && seg->getSimplePaths()[0]);
    const DPoint onOutline = seg->getSimplePaths()[0]->getTripleList().front().vertex;
    DPoint lo, hi;
    ASSERT_TRUE(seg->getMinMax(lo, hi));

    // The same sheet laid out here: where the page's tab, its field and OK
    // lie. Cancelled, it changes nothing here.
    std::optional<POINT> tabAt;
    POINT fieldAt{}, okAt{};
    bool fieldEnabled = false;
    ASSERT_TRUE(runSheetHere(laidOut, seg, [&](platform::automation::ModalDialog& d) {
        const bool first = pageTitleOf(d.hwnd()) == c.title;
        tabAt = first ? std::optional<POINT>() : tabInSheet(d.hwnd(), c.title);
        if ((first || tabAt) && pagestest::goTo<PSPage>(d, c.title) && d.item(c.control)) {
            fieldAt = centreInDialog(d.hwnd(), d.item(c.control));
            fieldEnabled = IsWindowEnabled(d.item(c.control)) && IsWindowVisible(d.item(c.control));
        }
        if (first) tabAt = POINT{-1, -1};
        okAt = centreInDialog(d.hwnd(), d.item(IDOK));
        d.click(IDCANCEL);
    }));
    ASSERT_TRUE(tabAt) << "the sheet has the page's tab";
    ASSERT_TRUE(fieldEnabled) << "the page's field is there to be changed";

    ASSERT_TRUE(startOn(file));
    const std::vector<uint32_t> opened = settled();
    uint32_t sheet = 0;
    XClient::Rect g;
    ASSERT_TRUE(openSheetOnDisplay(laidOut, onOutline, lo, hi, &opened, sheet, g));

    // The page's tab (unless the sheet opens on it), the field: a value typed
    // over its text, or the check box pressed; OK.
    if (tabAt->x >= 0) {
        person->click(g.x + tabAt->x, g.y + tabAt->y);
        ASSERT_TRUE(person->caughtUp(sheet, 10000));
    }
    person->click(g.x + fieldAt.x, g.y + fieldAt.y);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    if (c.typed) {
        person->type(keysym::kA, {keysym::kControl});
        ASSERT_TRUE(person->typeText(c.typed));
        ASSERT_TRUE(person->caughtUp(sheet, 10000));
    }
    person->click(g.x + okAt.x, g.y + okAt.y);
    ASSERT_TRUE(acceptedThenUndone("OK closes the sheet", work / "changed.tvx", work / "undone.tvx"));

    EXPECT_DOUBLE_EQ(savedValue(work / "changed.tvx", *c.edited), c.after);
    EXPECT_DOUBLE_EQ(savedValue(work / "undone.tvx", *c.edited), c.before);
}

std::string stitchPagesDisplayCaseName(const ::testing::TestParamInfo<PageCase>& info) {
    std::string name;
    for (const char* p = info.param.title; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pages, StitchPagesOnDisplay, ::testing::ValuesIn(kPageCases), stitchPagesDisplayCaseName);

}  // namespace
