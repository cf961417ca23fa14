// A design written as condensed records: the bytes of runs, manual stitches
// and commands in design order, colour changes and jumps where the pen moves
// on, fills as rails and complex fills as regions, the kinds the format does
// not hold counted, and a value outside its field refusing the file.
#include "dialogs/CExportCNDDlg.h"
#include "exchange/CondensedExport.h"
#include "files/CondensedFile.h"
#include "firrow/DozHeader.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/CompoundQueries.h"
#include "rastock/rastock.h"
#include "shell/Registrations.h"
#include "tamsic/tamsic.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A client of the type whose settings and answers the test gives.
class ScriptedClient : public StitchClientBase {
public:
    explicit ScriptedClient(int type) : type_(type) {}
    int getClientType() const override { return type_; }
    void getSettingList(PList<PSetting*>& list) override {
        for (auto& s : settings_) list.add(s.get());
    }
    int query(StitchClientQuery& q) const override {
        if (auto* start = dynamic_cast<StitchClientQuery_GetStart*>(&q); start && hasEnds_) {
            start->point = entry_;
            return 0;
        }
        if (auto* stop = dynamic_cast<StitchClientQuery_GetStop*>(&q); stop && hasEnds_) {
            stop->point = exit_;
            return 0;
        }
        if (auto* polygons = dynamic_cast<StitchClientQuery_GetPolygons*>(&q); polygons && hasEnds_) {
            polygons->fillAngle = 0;
            return 0;
        }
        return 1;
    }
    std::vector<std::unique_ptr<PSetting>> settings_;
    bool hasEnds_ = false;
    DPoint entry_, exit_;

private:
    int type_;
};

constexpr int kRun = 8, kTatami = 0, kComplex = 1, kApplique = 3, kManual = 13;
constexpr int kNoCommand = 12, kTrimCommand = 0, kColourCommand = 13;

using Bytes = std::vector<int>;

// A point record in file units, encoded here independently of the writer.
Bytes pt(int kind, int x, int y) {
    const int ax = std::abs(x), ay = std::abs(y);
    return {kind | (x < 0 ? 0x40 : 0) | (y >= 0 ? 0x20 : 0), ax / 128, ax % 128, ay / 128, ay % 128};
}
const Bytes kJumpStart{0x87, 0x09, 0, 0, 0}, kJumpEnd{0x87, 0x0A, 0, 0, 0}, kColour{0x87, 0x2D, 0, 0, 0},
    kTrim{0x87, 0x0D, 0x07, 0x0A, 0x00}, kLength30{0x87, 0x14, 0, 2, 44}, kLength121{0x87, 0x14, 0, 9, 58};

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& b : parts) out.insert(out.end(), b.begin(), b.end());
    return out;
}

// The x of every point record, in file units.
std::vector<int> pointXs(const Bytes& bytes) {
    std::vector<int> out;
    for (size_t i = 0; i + 4 < bytes.size(); i += 5)
        if (bytes[i] < 0x80) out.push_back((bytes[i] & 0x40 ? -1 : 1) * (bytes[i + 1] * 128 + bytes[i + 2]));
    return out;
}

int countRecords(const Bytes& bytes, const Bytes& record) {
    int n = 0;
    for (size_t i = 0; i + 4 < bytes.size(); i += 5) n += Bytes(bytes.begin() + i, bytes.begin() + i + 5) == record;
    return n;
}

Bytes bytesOf(const cndFile& file) {
    Bytes out;
    for (unsigned char c : file.bytes()) out.push_back(c);
    return out;
}

std::string condensedexportSlurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test's writer is made before it sets the scale (a new writer puts
// it back to 1); 1/6 makes file units equal design units.
struct CondensedExportFixture : ::testing::Test {
    UnifiedDesign design;
    TempDir dir;
    CondensedExportFixture() {
        if (PathSegStitchClientTypes::getSegmentFilterStitchType(static_cast<StitchClientType>(kManual)) < 0)
            PathSegStitchClientTypes::registerClient(static_cast<StitchClientType>(kManual), kManual, "Manual", 1);
    }
    ~CondensedExportFixture() override { setExportScale(1); }
    PathSeg* add(int type, int colour, int command, std::vector<DPoint> outline, std::vector<DPoint> stitches = {}) {
        auto seg = std::make_unique<PathSeg>();
        auto path = std::make_unique<SimplePath>();
        for (const DPoint& p : outline) path->addTriple(SimplePathVertexTriple(p));
        seg->addSimplePath(design.adoptSimplePath(std::move(path)));
        auto client = std::make_unique<ScriptedClient>(type);
        client->settings_.push_back(std::make_unique<ThreadSetting>(&gSegmentColor, ThreadIdentifier{colour + 1}));
        client->settings_.push_back(std::make_unique<PListData>(&gCommand, &gCommandData, command));
        last = client.get();
        seg->addStitchClient(design.adoptStitchClient(std::move(client)));
        std::vector<PStitch> s;
        for (const DPoint& p : stitches) s.emplace_back(int16_t(p.x), int16_t(p.y));
        seg->setStitches(std::move(s));
        PathSeg* raw = seg.get();
        design.addSegment(std::move(seg));
        return raw;
    }
    PathSeg* addRun(int colour, int command, DPoint a, DPoint b) { return add(kRun, colour, command, {a, b}, {a, b}); }
    ScriptedClient* last = nullptr;
};

TEST_F(CondensedExportFixture, RunsManualAndCommandsGiveTheirRecordsInDesignOrder) {
    addRun(0, kNoCommand, {100, 100}, {110, 100});
    addRun(0, kNoCommand, {112, 100}, {130, 100});      // close: joined without a jump
    addRun(1, kColourCommand, {130, 100}, {140, 100});  // another colour: jumps though it starts where it ends
    addRun(2, kNoCommand, {150, 100}, {160, 100});
    last->settings_.push_back(std::make_unique<PListData>(&gRunStyle, &gRunStyleData, 5));  // "Needle up"
    add(kManual, 2, kTrimCommand, {{200, 100}, {210, 100}});
    add(kApplique, 2, kNoCommand, {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}});

    cndFile file;
    setExportScale(1.0 / 6);
    file.setRelative(true);
    EXPECT_EQ(writeCondensedSegments(file, design), 1);  // an applique has no condensed form
    const Bytes expected = join({
        kLength30,    pt(1, 0, 0),   pt(1, 10, 0),  // the first run fixes the origin
        pt(1, 12, 0), pt(1, 30, 0),                 // the second joins it
        kColour,      kJumpStart,    pt(1, 30, 0),  kJumpEnd,  pt(1, 30, 0),  pt(1, 40, 0), kColour,  // its command
        kColour,      kJumpStart,    pt(1, 50, 0),  kJumpEnd,                  // two colour changes in a row
        kJumpStart,   pt(1, 60, 0),  kJumpEnd,                                 // "Needle up": only a jump
        kLength121,   kJumpStart,    pt(1, 100, 0), kJumpEnd,  pt(1, 100, 0),  // manual: its nodes
        kJumpStart,   pt(1, 110, 0), kJumpEnd,      kLength30, kTrim,          // Trim: jump, then the command
    });
    EXPECT_EQ(bytesOf(file), expected);
    EXPECT_FALSE(file.hasRangeFault());
}

TEST_F(CondensedExportFixture, ComplexFillIsRegionsInTheNewFormatAndLeftOutInTheCompatibleOne) {
    PathSeg* fill = add(kComplex, 0, kNoCommand, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    (void)fill;
    last->hasEnds_ = true;
    last->entry_ = DPoint(0, 0);
    last->exit_ = DPoint(40, 40);
    for (bool newFormat : {true, false}) {
        cndFile file;
        setExportScale(1.0 / 6);
        file.setRelative(true);
        file.saveComplexFill = newFormat;
        const int leftOut = writeCondensedSegments(file, design);
        const Bytes bytes = bytesOf(file);
        int regions = 0, markers = 0, ends = 0;
        for (size_t i = 0; i + 4 < bytes.size(); i += 5) {
            regions += bytes[i] == 0x87 && bytes[i + 1] == 0x80 && bytes[i + 2] == 1;
            markers += bytes[i] == 0x87 && bytes[i + 1] == 0x83;
            ends += bytes[i] == 0x87 && bytes[i + 1] == 0x84;
        }
        EXPECT_EQ(leftOut, newFormat ? 0 : 1) << newFormat;
        EXPECT_EQ(regions, newFormat ? 1 : 0) << newFormat;
        EXPECT_EQ(markers, newFormat ? 3 : 0) << newFormat;
        EXPECT_EQ(ends, newFormat ? 1 : 0) << newFormat;
        if (newFormat) {
            // Entry, exit and a 100-unit line along the fill angle close the block.
            const Bytes tail =
                join({Bytes{0x87, 0x83, 0, 0, 0x7B}, pt(1, 0, 0), pt(1, 100, 0), Bytes{0x87, 0x84, 0, 0, 0}});
            ASSERT_GE(bytes.size(), tail.size());
            EXPECT_EQ(Bytes(bytes.end() - tail.size(), bytes.end()), tail);
        }
    }
}

TEST_F(CondensedExportFixture, ARunsStitchesLandWhereItsOutlineIsWhateverTheStitchFactor) {
    ASSERT_EQ(design.setStitchFactor(2), 0);
    add(kManual, 0, kNoCommand, {{0, 0}, {20, 0}});
    addRun(0, kNoCommand, {0, 0}, {0, 0});
    std::vector<PStitch> s{{10, 0}, {15, 0}};  // stitch units: 20 and 30 design units
    design.segment(1)->setStitches(std::move(s));
    cndFile file;
    setExportScale(1.0 / 6);
    file.setRelative(true);
    writeCondensedSegments(file, design);
    const Bytes bytes = bytesOf(file);
    const Bytes run = join({pt(1, 20, 0), pt(1, 30, 0)});
    ASSERT_GE(bytes.size(), run.size());
    EXPECT_EQ(Bytes(bytes.end() - run.size(), bytes.end()), run);
}

TEST_F(CondensedExportFixture, ASegmentJumpsToItsStartAfterACommandAJumpOrAFarMove) {
    const struct {
        bool commandPending, jumpPending;
        double distance;  // file units from the pen
        bool jumps;
    } cases[] = {{false, false, 300, false},
                 {false, false, 301, true},
                 {true, false, 0, true},
                 {false, true, 0, true},
                 {false, false, 0, false}};
    for (const auto& c : cases) {
        cndFile file;
        setExportScale(1.0 / 6);
        file.setRelative(true);
        file.addPoint(1, 0, 0);  // fixes the origin
        file.position = DPoint(0, 0);
        file.commandPending = c.commandPending;
        file.jumpPending = c.jumpPending;
        // Distances are weighed in file units: design units x 6 x scale.
        setExportScale(1);
        moveToSegmentStart(file, DPoint(c.distance, 0));
        const Bytes bytes = bytesOf(file);
        EXPECT_EQ(bytes.size() > 5, c.jumps) << c.distance << c.commandPending << c.jumpPending;
        if (c.jumps) {
            EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 10), kJumpStart);
        }
        EXPECT_FALSE(file.commandPending);
        EXPECT_FALSE(file.jumpPending);
    }
}

TEST_F(CondensedExportFixture, TheUnderlayDensityLeavesOutTheBaseDensityTheFillDensityTakes) {
    add(kComplex, 0, kNoCommand, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    last->hasEnds_ = true;
    last->settings_.push_back(std::make_unique<PSetting>(&gFillDensity, 2.0));
    last->settings_.push_back(std::make_unique<PSetting>(&gUnderlayDensity, 2.0));
    last->settings_.push_back(std::make_unique<PListData>(&gUnderlayPerpendicular, &gNoYesData, 1));
    cndFile file;
    setExportScale(1.0 / 6);
    file.setRelative(true);
    file.setBaseDensity(1.5);
    writeCondensedSegments(file, design);
    const Bytes bytes = bytesOf(file);
    auto valueOf = [&](int b0, int id, int sub) {
        for (size_t i = 0; i + 4 < bytes.size(); i += 5)
            if (bytes[i] == b0 && bytes[i + 1] == id && bytes[i + 2] == sub) return bytes[i + 3] * 128 + bytes[i + 4];
        return -1;
    };
    EXPECT_EQ(valueOf(0x86, 0x07, 0x03), 35);  // (2 + 1.5) x 10
    EXPECT_EQ(valueOf(0x86, 0x07, 0x02), 20);  // 2 x 10
    EXPECT_EQ(valueOf(0x87, 0x81, 0x00), 1);   // underlay on
    EXPECT_EQ(valueOf(0x87, 0x13, 0x00), -1);  // no density change record for a complex fill
}

TEST_F(CondensedExportFixture, TheBaseDensityIsTheOneTheDesignsHeaderKeeps) {
    add(kComplex, 0, kNoCommand, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    last->hasEnds_ = true;
    last->settings_.push_back(std::make_unique<PSetting>(&gFillDensity, 2.0));
    const std::string path = dir.file("base.cnd");
    // The new format, where the complex fill's density is written.
    const int kept = getSaveComplexFill();
    setSaveComplexFill(1);
    auto fillDensity = [&] {
        const std::string text = condensedexportSlurp(path);
        Bytes bytes;
        for (unsigned char c : text) bytes.push_back(c);
        for (size_t i = 0; i + 4 < bytes.size(); i += 5)
            if (bytes[i] == 0x86 && bytes[i + 1] == 0x07 && bytes[i + 2] == 0x03)
                return bytes[i + 3] * 128 + bytes[i + 4];
        return -1;
    };
    // A header that keeps none (an older file) adds nothing; one keeping
    // 1.5 (15 tenths) adds it to the fill's density.
    ASSERT_EQ(runCondensedExport(design, PString(path.c_str()), 1).result, 0);
    EXPECT_EQ(fillDensity(), 20);
    DozHeader header = design.getHeader();
    header.density = 15;
    design.setHeader(header);
    ASSERT_EQ(runCondensedExport(design, PString(path.c_str()), 1).result, 0);
    EXPECT_EQ(fillDensity(), 35);
    setSaveComplexFill(kept);
}

TEST_F(CondensedExportFixture, TatamiBetweenTwoRailsIsAFillOfRungs) {
    auto seg = std::make_unique<PathSeg>();
    for (double y : {0.0, 30.0}) {
        auto path = std::make_unique<SimplePath>();
        path->addTriple(SimplePathVertexTriple(DPoint(0, y)));
        path->addTriple(SimplePathVertexTriple(DPoint(60, y)));
        seg->addSimplePath(design.adoptSimplePath(std::move(path)));
    }
    seg->addStitchClient(design.adoptStitchClient(std::make_unique<ScriptedClient>(kTatami)));
    design.addSegment(std::move(seg));
    cndFile file;
    setExportScale(1.0 / 6);
    file.setRelative(true);
    EXPECT_EQ(writeCondensedSegments(file, design), 0);
    const Bytes bytes = bytesOf(file);
    ASSERT_GE(bytes.size(), 25u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{0x87, 0x1A, 0x00, 0x07, 0x00}));
    // Rungs follow the settings: the first opens with kind 1, the rest are kind 2 or 3.
    size_t firstPoint = 0;
    while (firstPoint < bytes.size() && bytes[firstPoint] >= 0x80) firstPoint += 5;
    ASSERT_LT(firstPoint + 10, bytes.size());
    EXPECT_EQ(bytes[firstPoint] & 0x0F, 1);
    EXPECT_EQ(bytes[firstPoint + 5] & 0x0F, 2);
    EXPECT_GT((bytes.size() - firstPoint) / 10, 2u);  // several rungs
}

TEST_F(CondensedExportFixture, AValueOutsideItsFieldRefusesTheFileAndKeepsTheOldOne) {
    const std::string path = dir.file("design.cnd");
    { std::ofstream(path, std::ios::binary) << "old"; }
    addRun(0, kNoCommand, {0, 0}, {10, 0});
    // Design units of a millimetre: 1000 mm are 60000 file units, beyond a
    // signed 16-bit field.
    addRun(0, kNoCommand, {1000, 0}, {1010, 0});
    const CondensedExportResult refused = runCondensedExport(design, PString(path.c_str()), 1);
    EXPECT_EQ(refused.result, -1);
    EXPECT_EQ(condensedexportSlurp(path), "old");

    design.removeSegment(1);
    const CondensedExportResult written = runCondensedExport(design, PString(path.c_str()), 1);
    EXPECT_EQ(written.result, 0);
    EXPECT_EQ(condensedexportSlurp(path).size(), 15u);  // stitch length and two points
}

TEST_F(CondensedExportFixture, ASteilIsWrittenAsTheFillBetweenTheRailsOfItsColumnWithItsCommand) {
    registerStitchTypes();
    auto seg = std::make_unique<PathSeg>();
    seg->addSimplePath(design.adoptSimplePath(std::make_unique<SimplePath>(std::vector<SimplePathVertexTriple>{
        SimplePathVertexTriple(DPoint(0, 0)), SimplePathVertexTriple(DPoint(60, 0))})));
    auto* client = static_cast<GenericStitchClient*>(design.adoptStitchClient(std::unique_ptr<StitchClientBase>(
        PathSegGlobals::createStitchClient(StitchClientType(2), *seg->getStitchClientPath()))));
    client->updateEntryExit(*seg->getStitchClientPath());
    PSetting width(&gSteilWidth, PSetting::Value(PString("2")));
    PListData command(&gCommand, &gCommandData, kTrimCommand);
    PList<PSetting*> settings;
    settings.add(&width);
    settings.add(&command);
    client->setSettingList(settings);
    seg->addStitchClient(client);
    design.addSegment(std::move(seg));

    cndFile file;
    setExportScale(1.0 / 6);  // file units are design units
    file.setRelative(true);
    EXPECT_EQ(writeCondensedSegments(file, design), 0);
    const Bytes bytes = bytesOf(file);
    // One fill between the rails: of rungs, or of two sides when its angle
    // lines are parallel.
    EXPECT_EQ(countRecords(bytes, Bytes{0x87, 0x1A, 0x00, 0x07, 0x00}) +
                  countRecords(bytes, Bytes{0x87, 0x07, 0x15, 0x07, 0x04}),
              1);
    EXPECT_EQ(countRecords(bytes, kTrim), 1);  // the steil's own command, once
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), kTrim);
    const std::vector<int> xs = pointXs(bytes);
    ASSERT_FALSE(xs.empty());
    // The rungs span the column from its start to its end.
    EXPECT_LE(*std::min_element(xs.begin(), xs.end()), 1);
    EXPECT_GE(*std::max_element(xs.begin(), xs.end()), 59);
}

// The compatible form: each complex fill's stitches come back as the runs
// recognised in one scratch window, made hidden on the first fill and
// closed when the export ends, and no complex-fill record is written.
TEST_F(CondensedExportFixture, CompatibleComplexFillsAreTheirRecognisedRunsFromOneScratchWindow) {
    registerStitchTypes();
    apptest::StartedApp app;
    struct ResetSeams {
        ~ResetSeams() { condensedSeams() = CondensedSeams(); }
    } resetSeams;
    std::vector<std::string> names;
    int discarded = 0;
    condensedSeams().newHiddenDesignWindow = [&](const PString& name) -> DozWin* {
        names.push_back(name.str());
        auto* w = new UnifiedWindow(app.frame(), name);
        app.makeWindow(w);
        return w;
    };
    condensedSeams().discardWindow = [&](DozWin* w) {
        ++discarded;
        w->destroy();
        delete w;
    };
    add(kComplex, 0, kNoCommand, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}, {{0, 0}, {10, 0}, {20, 0}});
    add(kComplex, 0, kNoCommand, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}, {{100, 0}, {110, 0}, {120, 0}});
    cndFile file;
    setExportScale(1.0 / 6);
    file.setRelative(true);
    file.saveComplexFill = false;
    EXPECT_EQ(writeCondensedSegments(file, design), 0);
    EXPECT_EQ(names, std::vector<std::string>{"*cnd*"});
    ASSERT_NE(file.scratchWindow, nullptr);
    const Bytes bytes = bytesOf(file);
    for (int id : {0x80, 0x83, 0x84}) {
        int found = 0;
        for (size_t i = 0; i + 4 < bytes.size(); i += 5) found += bytes[i] == 0x87 && bytes[i + 1] == id;
        EXPECT_EQ(found, 0) << id;
    }
    // The second fill wrote its own stitches only, after the first's.
    std::vector<int> xs = pointXs(bytes);
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<int>{0, 10, 20, 100, 110, 120}));
    closeCondensedScratchWindow(file);
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(file.scratchWindow, nullptr);
}

}  // namespace
