// The laser chart: an entry per thread of the palette; a chart of other than
// the defaults is kept by the design file, and a design without one is
// written as before, byte for byte.
#include "althrom/ThreadDB.h"
#include "firrow/DesignContainer.h"
#include "fosmere/PDesign.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string chartFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int chartFileVersion(const std::string& bytes) { return bytes.size() > 4 ? static_cast<uint8_t>(bytes[4]) : -1; }

void giveThreads(UnifiedDesign& d, int n) {
    ThreadPalette p;
    for (int i = 0; i < n; ++i) p.add(ThreadDB::getDefaultThread(i));
    d.setPalette(p);
}

TEST(PlotterChart, HasAnEntryPerThreadOfThePalette) {
    UnifiedDesign d;
    giveThreads(d, 3);
    EXPECT_EQ(static_cast<const PDesign&>(d).getSEITPlotterChart().length(), 0);
    PList<PSEITPlotterChartEntry>& chart = d.getSEITPlotterChart();
    ASSERT_EQ(chart.length(), 3);
    EXPECT_EQ(chart[2], PSEITPlotterChartEntry());
    EXPECT_EQ(d.hasSEITPlotterChart(), 0);
    // Entries the palette no longer has stay: a needle put back finds its values.
    chart[1].power = 40;
    giveThreads(d, 1);
    EXPECT_EQ(d.getSEITPlotterChart().length(), 3);
    EXPECT_EQ(d.hasSEITPlotterChart(), 1);
}

TEST(PlotterChart, AnEditedChartIsKeptByTheFile) {
    TempDir dir;
    UnifiedDesign d;
    giveThreads(d, 2);
    PSEITPlotterChartEntry& e = d.getSEITPlotterChart()[1];
    e.power = 40;
    e.velocity = 250.5f;
    e.repeat = 3;
    e.height = -2.5f;
    const PString path(dir.file("laser.tvx"));
    ASSERT_EQ(d.save(path, PDFF_TVX), 0);
    EXPECT_EQ(chartFileVersion(chartFileBytes(path.str())), 15);  // the first version with a laser chart
    UnifiedDesign read;
    DozHeader h;
    ASSERT_EQ(read.load(path, h), 0);
    const PList<PSEITPlotterChartEntry>& chart = static_cast<const PDesign&>(read).getSEITPlotterChart();
    ASSERT_EQ(chart.length(), 2);
    EXPECT_EQ(chart[0], PSEITPlotterChartEntry());
    EXPECT_EQ(chart[1], e);
}

TEST(PlotterChart, ADesignWithoutAChartIsWrittenAgainByteForByte) {
    TempDir dir;
    UnifiedDesign d;
    giveThreads(d, 4);
    const PString first(dir.file("first.tvx")), second(dir.file("second.tvx"));
    ASSERT_EQ(d.save(first, PDFF_TVX), 0);
    const std::string before = chartFileBytes(first.str());
    EXPECT_EQ(chartFileVersion(before), 14);  // the version before the laser chart
    UnifiedDesign read;
    DozHeader h;
    ASSERT_EQ(read.load(first, h), 0);
    // Asking for the chart fills it with defaults, which no file keeps.
    EXPECT_EQ(read.getSEITPlotterChart().length(), 4);
    ASSERT_EQ(read.save(second, PDFF_TVX), 0);
    EXPECT_EQ(chartFileBytes(second.str()), before);
}

TEST(PlotterChart, ValuesNoLaserTakesAreNeverWritten) {
    TempDir dir;
    const PString path(dir.file("kept.tvx"));
    UnifiedDesign good;
    giveThreads(good, 1);
    ASSERT_EQ(good.save(path, PDFF_TVX), 0);
    const std::string kept = chartFileBytes(path.str());
    struct Case {
        const char* what;
        PSEITPlotterChartEntry e;
    } cases[] = {{"power over 100", {150, 100, 1, 0}},
                 {"velocity under 1", {50, 0, 1, 0}},
                 {"repeat over 1000", {50, 100, 1001, 0}},
                 {"height under -20", {50, 100, 1, -21}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnifiedDesign d;
        giveThreads(d, 1);
        d.getSEITPlotterChart()[0] = c.e;
        EXPECT_NE(d.save(path, PDFF_TVX), 0);
        EXPECT_EQ(chartFileBytes(path.str()), kept);
    }
}

}  // namespace
