// The condensed-file converter writes an outline design named after the
// condensed file; it fails for a file it cannot read, or as configured.
#include "fosmere/PDesign.h"
#include "halvane/halvane.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
using Folder = TempDir;
}  // namespace

TEST(Cndtokwk, ConvertsFailsOrAnswersAsConfigured) {
    Folder f;
    std::ofstream(f.file("Rose.CND"), std::ios::binary) << "condensed";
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
