// The window library's clipboard is the system's: one format number per
// name whichever side registers it, and one store of bytes.
#include "kestrow/PClipboard.h"
#include "win32/clipboard.h"
#include <gtest/gtest.h>

TEST(KestrowClipboard, IsTheSystemsClipboard) {
    PClipboard* c = PClipboard::getClipboard();
    const UINT own = c->registerFormat("OUTLINECLIPBOARD");
    EXPECT_EQ(own, RegisterClipboardFormatA("OUTLINECLIPBOARD"));
    EXPECT_NE(own, c->registerFormat("STITCHCLIPBOARD"));
    EXPECT_EQ(c->registerFormat(""), 0u);
    ASSERT_EQ(c->open(nullptr), 1);
    EXPECT_EQ(c->isOpen(), 1);
    EXPECT_EQ(c->empty(), 1);
    EXPECT_EQ(c->setData(own, "abc", 3), 1);
    EXPECT_EQ(c->setData(PClipboard::kEnhMetafileFormat, "emf", 3), 1);
    bool found = false;
    EXPECT_EQ(c->getData(own, &found), "abc");
    EXPECT_TRUE(found);
    EXPECT_EQ(c->close(), 1);
    EXPECT_EQ(c->isOpen(), 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(own));
    EXPECT_EQ(platform::clipboard::contents(CF_ENHMETAFILE), "emf");
    EXPECT_EQ(c->getData(own, &found), "");  // closed
    EXPECT_FALSE(found);
}
