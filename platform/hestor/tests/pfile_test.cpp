/*
 * Runs one table of names through PFile::fixname and compares whole strings; the rows pin down
 * which dot starts an extension: the last one after the last slash or backslash, unless it is the
 * first character of that component.
 */
#include "hestor/PFile.h"
#include <gtest/gtest.h>

TEST(PFile, FixnameReplacesOnlyTheLastComponentsExtension) {
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"design.10o", ".00o", "design.00o"},
        {"C:\\work\\a.b\\design.10o", ".00o", "C:\\work\\a.b\\design.00o"},
        {"/work/a.b/design", ".00o", "/work/a.b/design.00o"},  // a dotted folder keeps its name
        {"/work/.hidden", ".00o", "/work/.hidden.00o"},        // a leading dot is part of the name
        {"design.tar.gz", ".x", "design.tar.x"},
        {"design", ".pat", "design.pat"},
        {"", ".00o", ".00o"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PFile::fixname(PString(c.name), PString(c.extension)).str(), c.expected) << c.name;
}
