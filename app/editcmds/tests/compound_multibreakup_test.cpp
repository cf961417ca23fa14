// Breaking up every selected compound at once: a segment that cannot be
// broken up stays, the others go; undo brings all back, redo the same
// pieces.
#include "CompoundFixture.h"
#include "EditFixture.h"
#include "editcmds/CompoundPathMultiBreakupCmd.h"
#include <gtest/gtest.h>

namespace {

using namespace compoundtest;

TEST(CompoundMultiBreakup, OfThreeSelectedTheSingleColumnStays) {
    edittest::EditFixture f(0);
    addCompound(f.design(), "runA", pathsOf(polyline({{0, 0}, {10, 0}}), polyline({{0, 5}, {10, 5}})), {8});
    addCompound(f.design(), "column", pathsOf(polyline({{0, 10}, {10, 10}}), polyline({{0, 14}, {10, 14}})), {0});
    addCompound(f.design(), "runB", pathsOf(polyline({{0, 20}, {10, 20}}), polyline({{0, 25}, {10, 25}})), {8});
    f.select({0, 1, 2});
    auto* cmd = new CompoundPathMultiBreakupCmd(f.w, &f.design(), 0, 0.0, 2);
    f.run(cmd);
    ASSERT_EQ(f.design().numSegs(), 5);
    EXPECT_EQ(f.seg(2)->getName().str(), "column");
    std::vector<GenericSegment*> after;
    for (int i = 0; i < 5; ++i) after.push_back(f.seg(i));
    f.log().undo();
    EXPECT_EQ(f.order(), "runA column runB");
    f.log().execute();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.seg(i), after[size_t(i)]);
}

TEST(CompoundMultiBreakup, NothingSelectedDoesNothing) {
    edittest::EditFixture f(1);
    CompoundPathMultiBreakupCmd cmd(f.w, &f.design(), 0, 0.0, 2);
    EXPECT_EQ(cmd.execute(), 0);
    EXPECT_EQ(cmd.undo(), 0);
}

}  // namespace
