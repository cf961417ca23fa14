// The catalog viewer reads its own files from the program's folder: the
// build installs them there beside the program, as they are shipped.
#include "testing/platform/FileText.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(ViewerFiles, TheBuildInstallsTheViewersFilesBesideTheProgram) {
    const fs::path program = fs::path(BRINDLEMAR_EXE).parent_path();
    const fs::path shipped = fs::path(BRIND_SAMPLES_DIR) / "catalog";
    for (const char* name : {"license.txt", "no_image.bmp", "lmheader.bmp", "QRBack.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::is_regular_file(program / name));
        EXPECT_EQ(readFile(program / name), readFile(shipped / name));
    }
}
