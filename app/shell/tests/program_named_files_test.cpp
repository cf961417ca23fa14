// The real program opening designs that name, as their backdrop picture,
// what is no picture file: a FIFO (which would wait for a writer for ever),
// /dev/zero (which never ends), a /proc file (which says it is empty and
// then fails the read) and a folder. Each opens with the picture's message
// on standard error, and the program goes on to show itself and end
// normally. On the test X server the folder's message is a box on the
// display, which the person answers with Return; the design window then has
// the keyboard.
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "imaging/Image.h"
#include "testing/app/RealProgram.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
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

size_t programNamedFilesCount(const std::string& text, const std::string& what) {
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
    // test fails rather than hangs. Five designs and a drawn window take a
    // sanitized program on a loaded machine well past 20 s.
    std::vector<std::string> designs;
    for (const char* name : {"fifo.tvx", "fifo-inside.tvx", "zero.tvx", "pagemap.tvx", "folder.tvx"})
        designs.push_back((data / name).string());
    EXPECT_EQ(program.run(designs, 90000), 0) << program.standardError();
    const std::string said = program.standardError();
    EXPECT_EQ(programNamedFilesCount(said, "File not found.\nPlease check the drive and filename. ["), 3u) << said;
    EXPECT_EQ(programNamedFilesCount(said, "Disk read error ["), 1u) << said;
    EXPECT_TRUE(fs::exists(png)) << "the program went on to show itself";
}

// What the program's message boxes on the display said, as "caption: text",
// from the calls it logs (pid, library, op, arguments, tab-separated).
std::vector<std::string> boxesShown(const fs::path& calls) {
    std::vector<std::string> out;
    std::ifstream in(calls);
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
        if (c != std::string::npos && line.compare(a + 1, c - a - 1, "win32\tmessageBoxShown") == 0)
            out.push_back(line.substr(c + 1));
    }
    return out;
}

// How many of the program's message boxes on the display were answered.
size_t programNamedFilesAnswered(const fs::path& calls) {
    std::ifstream in(calls);
    size_t n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("\twin32\tmessageBoxOnDisplay\t") != std::string::npos) ++n;
    return n;
}

TEST(RealProgramOnDisplay, ADesignWhosePictureIsAFolderTellsThePersonInABox) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    apptest::RealProgram program(BRINDLEMAR_EXE);
    program.setEnv("DISPLAY", XClient::testDisplay());
    const fs::path calls = program.folder().root() / "calls.log";
    program.setEnv("PLATFORM_CALL_LOG", calls.string());
    const fs::path data = program.folder().data();
    const fs::path folder = data / "pictures.png";
    ASSERT_TRUE(fs::create_directory(folder));
    writeDesignNaming(data / "folder.tvx", folder.string());
    ASSERT_TRUE(program.start({(data / "folder.tvx").string()}));

    const std::string message = "File not found. Please check the drive and filename.";
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            for (const std::string& box : boxesShown(calls))
                if (box.find(message) != std::string::npos) return true;
            return false;
        },
        20000))
        << "no box named the picture's failure: " << program.standardError();
    // The box has the keyboard; Return answers it, and the keyboard goes
    // back to the main window.
    ASSERT_TRUE(XClient::waitFor([&] { return person.focusedWindow() != 0; }, 10000));
    ASSERT_TRUE(person.type(0xff0d));
    ASSERT_TRUE(XClient::waitFor([&] { return programNamedFilesAnswered(calls) == 1; }, 10000))
        << "the box is answered" << program.standardError();
    const uint32_t main = person.findWindowOf(program.pid(), "Tavik Brindlemar", 20000);
    ASSERT_NE(main, 0u) << program.standardError();
    ASSERT_TRUE(person.waitForFocus(main, 10000)) << program.standardError();
    EXPECT_EQ(programNamedFilesCount(program.standardError(), "File not found."), 0u)
        << "said on the display, not on standard error";
    EXPECT_EQ(boxesShown(calls).size(), 1u);
    person.close(main);
    EXPECT_EQ(program.wait(20000), 0) << program.standardError();
}

}  // namespace
