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

}  // namespace
