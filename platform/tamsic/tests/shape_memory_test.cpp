// The shape memory keeps one last shape per sequin kind; a kind never used
// answers the table's first shape of that kind.
#include "tamsic/Sequins.h"
#include <gtest/gtest.h>

namespace {

TEST(SequinShapeMemory, KeepsOneShapePerKindAndFallsBackToTheTablesFirstOfTheKind) {
    EXPECT_EQ(gSequinShapeData.getLastStandardShape(), "") << "no shapes at all";
    gSequinShapeManager.add(PSequinShape("Star", PGUIDWrapper(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Drop", PGUIDWrapper(), {}, 1));
    gSequinShapeManager.add(PSequinShape("Circle", PGUIDWrapper(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Leaf", PGUIDWrapper(), {}, 1));
    EXPECT_EQ(gSequinShapeData.getLastStandardShape(), "Circle");
    EXPECT_EQ(gSequinShapeData.getLastEccentricShape(), "Drop");
    gSequinShapeData.setLastStandardShape("Star");
    EXPECT_EQ(gSequinShapeData.getLastStandardShape(), "Star");
    EXPECT_EQ(gSequinShapeData.getLastEccentricShape(), "Drop") << "the other kind keeps its own";
    gSequinShapeData.setLastEccentricShape("Leaf");
    EXPECT_EQ(gSequinShapeData.getLastEccentricShape(), "Leaf");
    EXPECT_EQ(gSequinShapeData.getLastStandardShape(), "Star");
    gSequinShapeManager.clear();
}

// A stitch's shape number and the settings' identifier turn into each
// other through the table: 1 the circle, then the other shapes in order.
TEST(SequinShapeNumbers, TurnIntoIdentifiersAndBack) {
    const PGUIDWrapper star = PGUIDWrapper::fromNumber(0x5701), drop = PGUIDWrapper::fromNumber(0x5702);
    gSequinShapeManager.add(PSequinShape("Star", star, {}, 0));
    gSequinShapeManager.add(PSequinShape("Circle", PGUIDWrapper::circle(), {}, 0));
    gSequinShapeManager.add(PSequinShape("Drop", drop, {}, 1));
    const struct {
        int number;
        PGUIDWrapper id;
    } cases[] = {{1, PGUIDWrapper::circle()}, {2, drop}, {3, star}, {0, PGUIDWrapper()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_TRUE(sequinShapeOfNumber(c.number) == c.id);
        EXPECT_EQ(sequinShapeNumberOf(c.id), c.number);
    }
    EXPECT_FALSE(sequinShapeOfNumber(4).isValid()) << "one past the table";
    EXPECT_FALSE(sequinShapeOfNumber(-3).isValid());
    EXPECT_EQ(sequinShapeNumberOf(PGUIDWrapper::fromNumber(0x999)), 0) << "a shape the table lacks";
    gSequinShapeManager.clear();
}

}  // namespace
