// The catalogue-service hooks of the file dialogs answer their fixed values
// and leave what they are given as it was.
#include "files/CartulonHooks.h"
#include <gtest/gtest.h>

namespace {

TEST(CartulonHooks, FixedAnswersChangeNothing) {
    PString name("rose"), second, path;
    int number = 0;
    EXPECT_EQ(chooseCartulonDesign(&name, &second, &number, &path), 0x20090001);
    EXPECT_GT(chooseCartulonDesign(&name, &second, &number, &path), 0);
    EXPECT_EQ(name, PString("rose"));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(number, 0);
    EXPECT_EQ(saveToCartulon(nullptr), 0x20090001);
    EXPECT_EQ(isCartulonAvailable(), 0);
    EXPECT_EQ(isHeadModeHidden(), 0);
}

}  // namespace
