// The main window as a person first sees it, rendered headless by the real
// program on the bundled sample design, against its reviewed picture: the
// caption, the menu bar, the tool bars with their pictures, the rulers and
// the stitches, drawn with the pinned fonts.
#include "testing/app/RealProgram.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(LookGolden, TheMainWindowOnTheSampleDesignLooksAsItsGoldenPicture) {
    apptest::RealProgram program(BRINDLEMAR_EXE);
    const fs::path design = program.folder().data() / "ring.dst";
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", design);
    const fs::path png = program.folder().data() / "main.png";
    program.setEnv("PLATFORM_SNAPSHOT", png.string());
    ASSERT_EQ(program.run({design.string()}), 0) << program.standardError();
    EXPECT_GOLDEN(png.string(), "main-window-sample-design");
}

}  // namespace
