// The thread remapping file: quoted fields, which lines map what, and the
// colourways a remapping changes and leaves behind.
#include "althrom/ThreadDB.h"
#include "althrom/ThreadRemapFile.h"
#include "testing/platform/ShippedCharts.h"
#include "testing/platform/TempDir.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Looks a thread up by brand name and code, loading the shipped charts first. A failed lookup is
// recorded as a test failure, but the function still returns and the test goes on.
ThreadProperty remapChart(const char* brand, const char* code) {
    useShippedThreadCharts();
    ThreadProperty t;
    EXPECT_EQ(ThreadDB::readData(ThreadDB::stringToBrand(brand), code, t), 1) << brand << code;
    return t;
}

TEST(ThreadRemap, QuotedFieldsAreReadInTurnAndAMissingOneIsAnError) {
    const std::string line = R"(x "Brindle Rayon 40" , "1002"  "")";
    int at = 0;
    PString f;
    ASSERT_EQ(readQuotedField(line, at, f), 0);
    EXPECT_EQ(f.str(), "Brindle Rayon 40");
    // The opening quote is at 2 and the 16 characters of the name fill 3 to 18, so the closing
    // quote is at 19 and reading resumes at 20.
    EXPECT_EQ(at, 20);
    ASSERT_EQ(readQuotedField(line, at, f), 0);
    EXPECT_EQ(f.str(), "1002");
    ASSERT_EQ(readQuotedField(line, at, f), 0);
    EXPECT_EQ(f.str(), "");
    // No quote is left after the third field. The marker text shows that a failed read does not
    // touch the output.
    f = "kept";
    EXPECT_EQ(readQuotedField(line, at, f), HRESULT_FROM_WIN32(13));
    EXPECT_EQ(f.str(), "kept");
    int open = 0;
    // An opening quote is found but no closing one; the position is written back only on success,
    // so it stays 0. The expected value is Win32 error 13 as an HRESULT.
    EXPECT_EQ(readQuotedField(R"("unclosed)", open, f), static_cast<HRESULT>(0x8007000D));
    EXPECT_EQ(open, 0);
}

TEST(ThreadRemap, OnlyWholeLinesOfKnownThreadsMapAndTheFirstSourceWins) {
    useShippedThreadCharts();
    struct Case {
        const char* what;
        std::string text;
        size_t mappings;
    } cases[] = {
        {"one mapping", "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5003\"\n", 1},
        {"comments and separators around the fields",
         "# note\n\"brindle rayon 40\";\"1002\";\"BRINDLE POLY 40\";\"5003\" trailing\r\n", 1},
        {"three fields", "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\"\n", 0},
        {"an unknown brand", "\"Nobody\" \"1002\" \"Brindle Poly 40\" \"5003\"\n", 0},
        {"a code the chart lacks", "\"Brindle Rayon 40\" \"9\" \"Brindle Poly 40\" \"5003\"\n", 0},
        {"empty text", "", 0},
        {"an overlong line stops the reading",
         "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5003\"\n" + std::string(3000, ' ') +
             "\n\"Brindle Rayon 40\" \"1004\" \"Brindle Poly 40\" \"5003\"\n",
         1},
    };
    // A new map for each case keeps the counts independent. In the overlong case the 3000 spaces
    // exceed the limit of 2047, so the valid line for 1004 behind them is not reached and only the
    // first mapping counts.
    for (const Case& c : cases) {
        ThreadRemapMap map;
        parseThreadRemapText(c.text, map);
        EXPECT_EQ(map.size(), c.mappings) << c.what;
    }
    ThreadRemapMap map;
    parseThreadRemapText(
        "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5003\"\n"
        "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5005\"\n",
        map);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->second, remapChart("Brindle Poly 40", "5003"));
}

TEST(ThreadRemap, AChangedColourwayLeavesItsOriginalBehindAndAnUnchangedOneLeavesNothing) {
    useShippedThreadCharts();
    ThreadRemapMap map{{remapChart("Brindle Rayon 40", "1002"), remapChart("Brindle Poly 40", "5003")}};
    ThreadPalette p;
    p.add(remapChart("Brindle Rayon 40", "1001"));
    p.add(remapChart("Brindle Rayon 40", "1002"));
    p.addPalette();  // colourway 1: no mapped thread
    // addPalette copied 1001 and 1002 into the new active colourway, so clear empties that copy
    // and colourway 0 keeps both.
    p.clear();
    p.add(remapChart("Brindle Rayon 40", "1004"));
    p.addPalette();  // colourway 2: the mapped thread twice
    p.clear();
    p.add(remapChart("Brindle Rayon 40", "1002"));
    p.add(remapChart("Brindle Rayon 40", "1002"));
    p.setActivePalette(1);
    ThreadPalette before = p;

    EXPECT_EQ(remapPaletteThreads(p, map), 2);
    // Colourway 0 leaves its copy at 3. The copy of colourway 1 is made at 4 and removed again,
    // which frees 4 for the copy of colourway 2: 3 + 2 = 5.
    EXPECT_EQ(p.getNumPalettes(), 5);  // the two changed ones left their originals
    EXPECT_EQ(p.getActivePalette(), 1);
    EXPECT_EQ(p[0], remapChart("Brindle Rayon 40", "1004"));
    p.setActivePalette(0);
    EXPECT_EQ(p[1], remapChart("Brindle Poly 40", "5003"));
    EXPECT_EQ(p[0], remapChart("Brindle Rayon 40", "1001"));
    p.setActivePalette(2);
    EXPECT_EQ(p[0], remapChart("Brindle Poly 40", "5003"));
    EXPECT_EQ(p[1], remapChart("Brindle Poly 40", "5003"));
    for (int original : {3, 4}) {
        p.setActivePalette(original);
        before.setActivePalette(original == 3 ? 0 : 2);
        ASSERT_EQ(p.length(), before.length());
        for (int i = 0; i < p.length(); ++i) EXPECT_EQ(p[i], before[i]) << original;
    }
    // A remapping that maps none of the threads changes nothing at all.
    ThreadPalette q = before;
    // With an empty map each temporary copy is removed again, so neither the threads nor the
    // active colourway end up different.
    EXPECT_EQ(remapPaletteThreads(q, ThreadRemapMap{}), 0);
    EXPECT_EQ(q, before);
}

TEST(ThreadRemap, TheFileIsReadWhenRegularAndAMissingOneMapsNothing) {
    useShippedThreadCharts();
    TempDir dir;
    std::ofstream(dir.file("ThreadRemapping.txt")) << "\"Brindle Rayon 40\" \"1002\" \"Brindle Poly 40\" \"5003\"\n";
    ThreadRemapMap map;
    EXPECT_EQ(readThreadRemapFile(PString(dir.file("ThreadRemapping.txt")), map), 0);
    EXPECT_EQ(map.size(), 1u);
    ThreadRemapMap none;
    EXPECT_EQ(readThreadRemapFile(PString(dir.file("missing.txt")), none), 0);
    // The folder itself is no regular file; the result is still 0 and the map stays empty.
    EXPECT_EQ(readThreadRemapFile(PString(dir.file(".")), none), 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace
