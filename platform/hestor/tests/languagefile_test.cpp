// The texts of a language file where the program fills them in: a text
// whose conversions differ from the built-in text's is never used as a format.
#include "hestor/LanguageResourceFile.h"
#include <gtest/gtest.h>

TEST(LanguageTexts, ConversionsAreReadAsPrintfReadsThem) {
    struct Case {
        const char* text;
        std::vector<std::string> conversions;
    } cases[] = {
        {"(%.1f %s of %.1f %s copied.)", {"f", "s", "f", "s"}},
        {"%i%% Completed", {"i"}},
        {"100%% plain", {}},
        {"%-08.3lld|%*d|%.*s|%2$s", {"lld", "*d", ".*s", "%2$s"}},
        {"%M min %S sec", {"M", "S"}},
        {"ends in %", {std::string(1, '\0')}},
        {"no conversions", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageResourceFile::conversionsOf(c.text), c.conversions) << c.text;

    LanguageResourceFile f;
    f.strings = {{1, "%s%s%s"}, {2, "Fortschritt %i%%"}, {3, "%s"}, {4, "Keine"}, {5, "%d"}, {6, "%i %s"}};
    std::map<int, PString> builtIn = {{1, "Size %i"}, {2, "%i%% Completed"}, {4, "None"}, {5, "Plain"}, {6, "%s %i"}};
    EXPECT_EQ(f.keepConversionsOf(builtIn), (std::vector<int>{1, 3, 5, 6}));
    EXPECT_EQ(f.strings, (std::map<int, PString>{
                             {1, "Size %i"}, {2, "Fortschritt %i%%"}, {4, "Keine"}, {5, "Plain"}, {6, "%s %i"}}))
        << "same conversions in the same order are kept, texts without any too; the rest is built-in or gone";
}
