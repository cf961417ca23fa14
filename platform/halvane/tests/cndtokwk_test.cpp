// The condensed-file converter writes an outline design named after the
// condensed file; it fails for a file it cannot read, or as configured.
#include "fosmere/PDesign.h"
#include "halvane/CondensedImport.h"
#include "halvane/halvane.h"
#include "testing/platform/TempDir.h"
#include "wendle/wendle.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Folder = TempDir;
}  // namespace

TEST(Cndtokwk, ConvertsFailsOrAnswersAsConfigured) {
    Folder f;
    std::ofstream(f.file("Rose.CND"), std::ios::binary) << "condensed";
    std::ofstream(f.file("empty.cnd"), std::ios::binary) << "";
    struct Case {
        const char* what;
        std::string in;
        int configured;
        int answer;
        bool written;
    };
    const Case cases[] = {
        {"converts", f.file("Rose.CND"), 0, 0, true},
        {"missing file", f.file("none.cnd"), 0, 2, false},
        {"empty file: no record", f.file("empty.cnd"), 0, 2, false},
        {"a folder", f.file("."), 0, 2, false},
        {"empty path", "", 0, 2, false},
        {"configured failure", f.file("Rose.CND"), 5, 5, false},
    };
    int calls = 0;
    for (const Case& c : cases) {
        std::string out = f.file("out.doz");
        fs::remove(out);
        halvane::setCndtokwkAnswer(c.configured);
        EXPECT_EQ(cndtokwk(c.in.c_str(), 0, out.c_str()), c.answer) << c.what;
        EXPECT_EQ(halvane::cndtokwkCalls(), ++calls);
        EXPECT_EQ(fs::exists(out), c.written) << c.what;
        if (!c.written) continue;
        UnifiedDesign d;
        DozHeader h;
        ASSERT_EQ(d.load(PString(out), h), 0);
        EXPECT_EQ(d.getDesignName(), PString("Rose"));
    }
}

// Records the import cannot place are counted, a partial one at the end
// among them; runs of points become segments in file order.
TEST(Cndtokwk, UnknownRecordsAreCountedAndPointRunsBecomeSegments) {
    const std::vector<uint8_t> bytes{
        0x01, 0,    0,   0,  0, 0x21, 0, 60,  0, 0,                      // a run of two points, (10, 0) the second
        0x87, 0x0D, 7,   10, 0,                                          // trim
        0x87, 0x55, 0,   0,  0,                                          // unknown
        0x87, 9,    0,   0,  0, 0x21, 0, 120, 0, 0,  0x87, 10, 0, 0, 0,  // jump
        0x21, 0,    120, 0,  0, 0x61, 1, 0,   0, 60,                     // a second run: (20, 0), (-128/6, 10)
        0x87, 0x2D, 0,                                                   // cut short
    };
    UnifiedDesign design;
    const halvane::CondensedImportReport r = halvane::readCondensedRecords(bytes.data(), bytes.size(), design);
    EXPECT_EQ(r.unknownRecords, 2);
    EXPECT_EQ(r.segments, 2);
    ASSERT_EQ(design.numSegs(), 2);
    auto* second = dynamic_cast<PathSeg*>(design.segment(1));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->getSimplePaths().length(), 1);
    const std::vector<SimplePathVertexTriple>& t =
        static_cast<SimplePath*>(second->getSimplePaths()[0])->getTripleList();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].vertex.x, 20.0);
    EXPECT_DOUBLE_EQ(t[1].vertex.x, -128 / 6.0);
    EXPECT_DOUBLE_EQ(t[1].vertex.y, 10.0);
}
