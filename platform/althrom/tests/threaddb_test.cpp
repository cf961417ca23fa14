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
