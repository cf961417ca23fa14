// The real program opening designs that name, as their backdrop picture,
// what is no picture file: a FIFO (which would wait for a writer for ever),
// /dev/zero (which never ends), a /proc file (which says it is empty and
// then fails the read) and a folder. Each opens with the picture's message
// on standard error, and the program goes on to show itself and end
// normally.
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "imaging/Image.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes a design whose backdrop names the picture, kept by name only or
// inside the design file too.
void writeDesignNaming(const fs::path& design, const std::string& pictureName, int keptInside = 0) {
    imaging::Image picture;
    picture.width = 2, picture.height = 1, picture.pixels = {0xFF0000, 0x0000FF};
    PBackdrop backdrop;
    ASSERT_EQ(backdrop.setPicture(picture, PString(pictureName)), 0);
    UnifiedDesign d;
    d.setBackdrop(&backdrop);
    d.setSaveImagesInTvx(keptInside);
    ASSERT_EQ(d.save(PString(design.string()), OutlineInfo(), PDFF_TVX), 0);
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(RealProgram, DesignsWhosePictureIsAFifoADeviceASystemFileOrAFolderOpenWithAMessage) {
    apptest::RealProgram program(BRINDLEMAR_EXE);
    const fs::path data = program.folder().data();
    const fs::path fifo = data / "backdrop.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    writeDesignNaming(data / "fifo.tvx", fifo.string());
    // Kept inside, the picture is compared with what its own file holds.
    writeDesignNaming(data / "fifo-inside.tvx", fifo.string(), 1);
    writeDesignNaming(data / "zero.tvx", "/dev/zero");
    writeDesignNaming(data / "pagemap.tvx", "/proc/self/pagemap");
    const fs::path folder = data / "pictures.png";
    ASSERT_TRUE(fs::create_directory(folder));
    writeDesignNaming(data / "folder.tvx", folder.string());
    const fs::path png = data / "main.png";
    program.setEnv("PLATFORM_SNAPSHOT", png.string());
    // Waited on with a bound: a program stuck on the FIFO is killed and the
    // test fails rather than hangs.
    std::vector<std::string> designs;
    for (const char* name : {"fifo.tvx", "fifo-inside.tvx", "zero.tvx", "pagemap.tvx", "folder.tvx"})
        designs.push_back((data / name).string());
    EXPECT_EQ(program.run(designs, 20000), 0) << program.standardError();
    const std::string said = program.standardError();
    EXPECT_EQ(count(said, "File not found.\nPlease check the drive and filename. ["), 3u) << said;
    EXPECT_EQ(count(said, "Disk read error ["), 1u) << said;
    EXPECT_TRUE(fs::exists(png)) << "the program went on to show itself";
}

}  // namespace
