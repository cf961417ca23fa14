// The thread database's folder: set at start-up, kept through the shut-down
// at exit, and the database open again when a folder is set; the material
// types of the charts' threads.
#include "althrom/ThreadDB.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include <gtest/gtest.h>

// The folder and the shut-down state belong to the database as a whole: an object made earlier
// sees a folder set later, and a new object sees the one already set. The first check needs a
// process in which no folder was set before.
TEST(ThreadDB, FolderAndShutDown) {
    ThreadDB db;
    EXPECT_EQ(db.getDir(), PString());
    EXPECT_EQ(ThreadDB::isShutDown(), 0);
    ThreadDB::setThreadDir("/data/ThreadDB");
    EXPECT_EQ(db.getDir(), PString("/data/ThreadDB"));
    ThreadDB::shutdown();
    EXPECT_EQ(ThreadDB::isShutDown(), 1);
    EXPECT_EQ(ThreadDB().getDir(), PString("/data/ThreadDB"));
    ThreadDB::setThreadDir("/other");
    EXPECT_EQ(ThreadDB::isShutDown(), 0);
    EXPECT_EQ(db.getDir(), PString("/other"));
}

TEST(ThreadDB, DefaultThreadsReplaceThePaletteAndGoRoundTheList) {
    ThreadPalette whole;
    whole.add(ThreadProperty(RGB(1, 2, 3)));
    ThreadDB::readDefaultThreads(whole, 0);
    const int listed = whole.length();
    ASSERT_GT(listed, 1);
    EXPECT_NE(whole[0].colour, RGB(1, 2, 3));
    struct Case {
        // A count of 0 or less gives the whole list and 3 gives its start. With listed + 2, the
        // last two threads repeat entries 0 and 1, which the modulo below expects.
        int count, length;
    } cases[] = {{0, listed}, {-4, listed}, {3, 3}, {listed + 2, listed + 2}};
    for (const Case& c : cases) {
        ThreadPalette p;
        EXPECT_EQ(ThreadDB::readDefaultThreads(p, c.count), 0);
        ASSERT_EQ(p.length(), c.length) << c.count;
        for (int i = 0; i < p.length(); ++i) EXPECT_EQ(p[i], whole[i % listed]) << c.count << " " << i;
    }
    // A negative index falls back to the first default thread.
    EXPECT_EQ(ThreadDB::getDefaultThread(-1), whole[0]);
}

TEST(ThreadDB, ChartThreadsAreOfTheirChartsMaterialAndCustomThreadsKeepTheirs) {
    useShippedThreadCharts();
    TempDir folder;
    ThreadDB::setThreadDir(PString(folder.str().c_str()));
    struct Case {
        const char* brand;
        int type;
    } cases[] = {{"Brindle Rayon 40", 2}, {"Brindle Poly 40", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brand);
        const int brand = ThreadDB::stringToBrand(c.brand);
        ThreadPalette chart;
        ASSERT_EQ(ThreadDB::readData(brand, chart), 0);
        ASSERT_GT(chart.length(), 0);
        for (int i = 0; i < chart.length(); ++i) EXPECT_EQ(chart[i].getType(), c.type) << i;
        ThreadProperty one;
        // Looking up a single thread answers 1 when it is found, whereas reading a whole chart
        // answers 0 on success.
        ASSERT_EQ(ThreadDB::readData(brand, chart[0].code, one), 1);
        EXPECT_EQ(one.getType(), c.type);
    }
    ThreadProperty metallic(RGB(200, 180, 40), "Gold", "G1", 1);
    metallic.setType(1);
    // The folder is new, so the custom chart is empty and writing at index 0 adds the thread.
    ASSERT_EQ(ThreadDB::writeData(metallic, 0), 0);
    ThreadProperty back;
    ASSERT_EQ(ThreadDB::readData(1, "G1", back), 1);
    EXPECT_EQ(back.getType(), 1);
    // The type is part of the thread as kept, not of which thread it is.
    ThreadProperty plain = metallic;
    plain.setType(0);
    // isSameThread looks at colour, brand and code only; the inequality below comes from the type
    // alone.
    EXPECT_TRUE(plain.isSameThread(metallic));
    EXPECT_NE(plain, metallic);
}
