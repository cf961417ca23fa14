// The real program opening machine stitch files a person is given: what the
// file holds that a design cannot keep as it was is said, and the design
// opens all the same.
#include "testing/app/RealProgram.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(RealProgram, AStitchFileReachingPastTheDesignsRangeOpensAndSaysSo) {
    apptest::RealProgram program(BRINDLEMAR_EXE);
    // 300 moves of +121 reach 36300 tenths of a millimetre: the last 30 lie
    // past the 16-bit range.
    const fs::path far = program.folder().data() / "far.dst";
    {
        std::string bytes = "LA:far\rST:    300\rCO:  0\r\x1a";
        bytes.resize(512, ' ');
        for (int i = 0; i < 300; ++i) bytes += std::string("\x05\x05\x07", 3);
        bytes += std::string("\x00\x00\xF3", 3);
        std::ofstream(far, std::ios::binary) << bytes;
    }
    const fs::path png = program.folder().data() / "main.png";
    program.setEnv("PLATFORM_SNAPSHOT", png.string());
    EXPECT_EQ(program.run({far.string()}), 0) << program.standardError();
    EXPECT_NE(program.standardError().find(
                  "30 stitches of the file lie beyond the range of a design and were moved to its edge. [OK]"),
              std::string::npos)
        << program.standardError();
    EXPECT_TRUE(fs::exists(png));
}

}  // namespace
