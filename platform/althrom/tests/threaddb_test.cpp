// The thread database's folder: set at start-up, kept through the shut-down
// at exit, and the database open again when a folder is set.
#include "althrom/ThreadDB.h"
#include <gtest/gtest.h>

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
        int count, length;
    } cases[] = {{0, listed}, {-4, listed}, {3, 3}, {listed + 2, listed + 2}};
    for (const Case& c : cases) {
        ThreadPalette p;
        EXPECT_EQ(ThreadDB::readDefaultThreads(p, c.count), 0);
        ASSERT_EQ(p.length(), c.length) << c.count;
        for (int i = 0; i < p.length(); ++i) EXPECT_EQ(p[i], whole[i % listed]) << c.count << " " << i;
    }
    EXPECT_EQ(ThreadDB::getDefaultThread(-1), whole[0]);
}
