// The previews of design files: companion pictures made, kept and remade by
// file time, the DST header's figures and the texts that show them.
#include "corrith/corrith.h"
#include "files/DesignPreview.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "quenby/quenby.h"
#include "shell/Strings.h"
#include "testing/platform/TempDir.h"
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Stands in for the running application during a test. The workstation and user contexts are its
// own members, handed out by pointer, so a test changes the caching, generating or unit settings
// simply by setting them here, and the object must outlive its registration with setApplication.
class PreviewConsole : public PAppInterface, public IConsoleApp {
public:
    PString getApplicationName() override { return "Preview"; }
    PProfileWorkstationContext* getWorkstationContext() override { return &station; }
    PProfileUserContext* getUserContext() override { return &user; }
    PProfileWorkstationContext station;
    PProfileUserContext user;
};

// Builds a 512-byte DST header as seven lines, each ended by a carriage return, with spaces
// filling the rest. A label of up to 16 characters is padded to 16; with numbers inside their
// field widths the lines take 74 bytes.
std::string dstHeader(const char* label, int stitches, int changes, int px, int mx, int py, int my) {
    char h[512];
    std::memset(h, ' ', sizeof h);
    const int n = std::snprintf(h, sizeof h, "LA:%-16s\rST:%7d\rCO:%3d\r+X:%5d\r-X:%5d\r+Y:%5d\r-Y:%5d\r", label,
                                stitches, changes, px, mx, py, my);
    // snprintf ends its text with a zero byte; a space replaces it so that the padding runs
    // unbroken from the last line to the end of the block.
    h[n] = ' ';
    return std::string(h, sizeof h);
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, and a
// setTime that follows is not undone by a late write. Binary mode keeps carriage returns and zero
// bytes as given.
void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Sets access and modification time to the same whole second, so that the order of two files is
// fixed by the test and not by how quickly they were written.
void setTime(const std::string& path, long seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Runs each test with its own console and with drawing replaced by a stub. The stub notes every
// request in drawn as "design|caption", so the tests can count the drawings and see which path and
// caption were asked for.
class DesignPreview : public ::testing::Test {
protected:
    void SetUp() override {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
        setApplication(&console);
        // Captures the fixture, so it must be removed before the fixture is destroyed. It reads no
        // design at all: a file holding just "x" is enough for a test about companions.
        fileSeams().drawDesign = [this](const PString& design, const PString& caption, imaging::Image& picture) {
            drawn.push_back(design.str() + "|" + caption.str());
            // A 4 by 4 picture needs exactly 16 pixels. Using a single colour lets a test check
            // one pixel after the picture has been brought to another size.
            picture.width = picture.height = 4;
            picture.pixels.assign(16, 0x123456);
            return 0;
        };
    }
    // The application pointer and the drawing stub both refer to members of this fixture and would
    // dangle after it. The string source captures nothing, so it can stay set.
    void TearDown() override {
        setApplication(nullptr);
        fileSeams() = FileSeams();
    }
    PreviewConsole console;
    std::vector<std::string> drawn;
};

}  // namespace

TEST_F(DesignPreview, EachDesignHasItsCompanionPicture) {
    struct Case {
        const char* design;
        const char* companion;
    };
    // The extension is matched in any case while the rest of the path keeps its own. An extension
    // without a companion type of its own, such as ".EXP", stays and gets ".wcn" after it. The dot
    // in "/d.x/A" belongs to the folder, so that file counts as having no extension.
    const Case cases[] = {{"/d/A.DST", "/d/A.qjt"},        {"/d/a.dsb", "/d/a.qjb"},     {"/d/A.DSZ", "/d/A.qjz"},
                          {"/d/A.tbf", "/d/A.qjf"},        {"/d/A.PCH", "/d/A.wcn"},     {"/d/A.tvs", "/d/A.wcn"},
                          {"/d/A.ped", "/d/A.wcn"},        {"/d/A.EXP", "/d/A.EXP.wcn"}, {"/d.x/A", "/d.x/A.wcn"},
                          {"C:\\d\\A.dst", "C:\\d\\A.qjt"}};
    for (const Case& c : cases) EXPECT_EQ(companionPathFor(c.design).str(), c.companion) << c.design;
}

TEST_F(DesignPreview, ACompanionIsKeptWhileNewerThanItsDesignAndRemadeWhenOlder) {
    TempDir dir;
    const std::string design = dir.file("A.EXP"), companion = dir.file("A.EXP.wcn");
    writeBytes(design, "x");
    setTime(design, 1000);
    imaging::Image picture;
    // None yet: drawn with the file's name as caption, and kept.
    ASSERT_EQ(makeCompanionPicture(design, companion, picture, 8, 6), 0);
    // The stub drew 4 by 4, so 8 by 6 shows that the picture is returned at the size asked for.
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 6);
    EXPECT_EQ(picture.pixels[0], 0x123456u);
    ASSERT_EQ(drawn, (std::vector<std::string>{design + "|A"}));
    ASSERT_TRUE(std::filesystem::exists(companion));
    // Up to date: loaded, the design not read.
    setTime(companion, 2000);
    // The companion is now at 2000 against the design's 1000. Moving it back from the present time
    // also matters for the next step: otherwise a design at 3000 would still be the older file.
    ASSERT_EQ(makeCompanionPicture(design, companion, picture, 8, 6), 0);
    EXPECT_EQ(drawn.size(), 1u);
    // The design saved after its picture: remade.
    setTime(design, 3000);
    ASSERT_EQ(makeCompanionPicture(design, companion, picture, 8, 6), 0);
    EXPECT_EQ(drawn.size(), 2u);
    // A DST's companion has no caption band.
    const std::string dst = dir.file("B.DST");
    writeBytes(dst, "x");
    ASSERT_EQ(makeCompanionPicture(dst, companionPathFor(dst), picture, 8, 6), 0);
    EXPECT_EQ(drawn.back(), dst + "|");
}

TEST_F(DesignPreview, WithoutCachingNothingIsWrittenAndWithoutGeneratingNothingIsDrawn) {
    TempDir dir;
    const std::string design = dir.file("A.EXP"), companion = dir.file("A.EXP.wcn");
    writeBytes(design, "x");
    imaging::Image picture;
    console.station.setCacheIcons(0);
    ASSERT_EQ(makeCompanionPicture(design, companion, picture, 8, 6), 0);
    EXPECT_FALSE(std::filesystem::exists(companion));
    console.station.setGenerateIcons(0);
    EXPECT_EQ(makeCompanionPicture(design, companion, picture, 8, 6), -1);
    // The one drawing is from the first call. That call kept no companion, so the second had
    // nothing to load and, with generating off, nothing to draw.
    EXPECT_EQ(drawn.size(), 1u);
    // A folder, a FIFO or a missing design has no picture, and is never
    // waited on.
    console.station.setGenerateIcons(1);
    // Opening a FIFO for reading normally blocks until something opens it for writing, so code
    // that simply opened it would hang here instead of failing.
    const std::string fifo = dir.file("F.EXP");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& odd : {dir.str(), fifo, dir.file("none.EXP")})
        EXPECT_EQ(makeCompanionPicture(odd, odd + ".wcn", picture, 8, 6), -1) << odd;
    // A companion that is no picture gives none.
    writeBytes(dir.file("C.EXP"), "x");
    // Makes the design older than the companion written next. The stub would have drawn this
    // design successfully, so the -1 below shows that an unreadable companion is not replaced by a
    // new drawing.
    setTime(dir.file("C.EXP"), 1000);
    writeBytes(dir.file("C.EXP.wcn"), "not a picture");
    EXPECT_EQ(makeCompanionPicture(dir.file("C.EXP"), dir.file("C.EXP.wcn"), picture, 8, 6), -1);
}

TEST_F(DesignPreview, TheDstHeaderGivesTheFiguresAndTheTextsShowThemInTheUsersUnits) {
    TempDir dir;
    const std::string path = dir.file("logo.DST");
    writeBytes(path, dstHeader("Rose", 4321, 5, 700, 534, 300, 200));
    DesignInfo info;
    ASSERT_TRUE(readDstHeaderInfo(path, info));
    EXPECT_EQ(info.label, PString("Rose            "));
    EXPECT_EQ(info.stitches, 4321);
    // Five colour changes separate six colours. The width and height are the sums of the opposite
    // extents: 700 + 534 = 1234 and 300 + 200 = 500, in tenths of a millimetre.
    EXPECT_EQ(info.colours, 6);
    EXPECT_EQ(info.width, 1234);
    EXPECT_EQ(info.height, 500);

    console.user.getUnitPreferences()->setMetric();
    // The label keeps its padding in the text. Metric sizes have one decimal here and two in the
    // browser text.
    EXPECT_EQ(openDialogInfoText(path, &info).str(),
              "DESIGN:   logo.DST  \r\n\r\nInternal Name:   Rose            \r\n\r\nStitches:   4321\r\n\r\n"
              "Dimensions:\n123.4 x 50.0 mm\r\n\r\nColors:   6");
    EXPECT_EQ(browserInfoText("logo", &info).str(),
              "DESIGN: logo  Stitches: 4321  Dimensions: 123.40x50.00mm  Colors: 6");
    console.user.getUnitPreferences()->setImperial();
    // Without a label the whole "Internal Name" paragraph is left out, and a colour count of 0
    // leaves the figure blank. In inches, 1234 / 254 gives 4.86 and 500 / 254 gives 1.97.
    DesignInfo plain = info;
    plain.label = PString();
    plain.colours = 0;
    EXPECT_EQ(openDialogInfoText(path, &plain).str(),
              "DESIGN:   logo.DST  \r\n\r\nStitches:   4321\r\n\r\nDimensions:\n4.86 x 1.97 in\r\n\r\nColors:   ");
    // The browser text shows a negative count as 0, where the dialog text above leaves a count of
    // 0 blank.
    plain.colours = -3;
    EXPECT_EQ(browserInfoText("logo", &plain).str(),
              "DESIGN: logo  Stitches: 4321  Dimensions: 4.86x1.97in  Colors: 0");
    EXPECT_EQ(openDialogInfoText(path, nullptr).str(), "DESIGN:   logo.DST  \r\n\r\nNo information available");
    EXPECT_EQ(browserInfoText("logo", nullptr).str(), "DESIGN:  logo  No information available");
    EXPECT_EQ(selectedCountText(3).str(), "3 Designs Selected");
}

TEST_F(DesignPreview, AHeaderThatEndsEarlyOrIsNoFileGivesNoInformation) {
    TempDir dir;
    const std::string whole = dstHeader("Rose", 10, 0, 1, 1, 1, 1);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cut keeps three whole lines and "+X: " without its digits. In the last case every line
    // after the label is well formed, so the label alone causes the refusal.
    const Case cases[] = {
        {"empty", ""},
        {"cut in its fourth line", whole.substr(0, whole.find("+X") + 4)},
        {"a label longer than its line", "LA:" + std::string(40, 'x') + "\rST:1\rCO:1\r+X:1\r-X:1\r+Y:1\r-Y:1\r"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("x.DST");
        writeBytes(path, c.bytes);
        DesignInfo info;
        EXPECT_FALSE(readDstHeaderInfo(path, info)) << c.what;
    }
    DesignInfo info;
    EXPECT_FALSE(readDstHeaderInfo(dir.str(), info));
    EXPECT_FALSE(readDstHeaderInfo(dir.file("none.DST"), info));
    const std::string fifo = dir.file("f.DST");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readDstHeaderInfo(fifo, info));
    // A last line ended by the file is read.
    const std::string path = dir.file("y.DST");
    // The final line has no carriage return and the file is far shorter than 512 bytes; the seven
    // lines are enough. The height is 1 + 1.
    writeBytes(path, "LA:a\rST:3\rCO:0\r+X:1\r-X:1\r+Y:1\r-Y:1");
    ASSERT_TRUE(readDstHeaderInfo(path, info));
    EXPECT_EQ(info.height, 2);
}

TEST_F(DesignPreview, ProelAndSaurerDesignsAreDrawnFromTheStitchesTheyConvertInto) {
    TempDir dir;
    // A Proel design: the 512-byte header (no needles) and two stitches.
    std::string pum(512, '\0');
    pum[51] = static_cast<char>(0xFF);
    // Two records of three bytes each. The explicit length is needed because the text holds zero
    // bytes, and without it the string would end after its first byte.
    pum += std::string("\x0A\x00\x01\x14\x00\x01", 6);
    writeBytes(dir.file("P.PUM"), pum);
    // One byte short of a whole header: nothing converts, nothing is drawn.
    writeBytes(dir.file("Short.pum"), std::string(511, '\0'));
    writeBytes(dir.file("Bad.PAT"), "no pattern");
    imaging::Image picture;
    ASSERT_EQ(makeCompanionPicture(dir.file("P.PUM"), dir.file("P.PUM.wcn"), picture, 8, 6), 0);
    ASSERT_EQ(drawn.size(), 1u);
    // The stitch container drawn, captioned with the design's own name.
    EXPECT_NE(drawn[0].find(".tvs|P"), std::string::npos) << drawn[0];
    EXPECT_TRUE(std::filesystem::exists(dir.file("P.PUM.wcn")));
    // The converted file is gone once the picture is made.
    EXPECT_FALSE(std::filesystem::exists(drawn[0].substr(0, drawn[0].find('|'))));
    for (const char* name : {"Short.pum", "Bad.PAT"})
        EXPECT_EQ(makeCompanionPicture(dir.file(name), dir.file(name) + ".wcn", picture, 8, 6), -1) << name;
    // Still one, so both failed conversions stopped before any drawing was asked for.
    EXPECT_EQ(drawn.size(), 1u);
    // A Saurer pattern: nothing the conversion wrote stays behind.
    PXArray<PStitch> pattern;
    pattern.add(PStitch(0, 0));
    pattern.add(PStitch(30, 10));
    ASSERT_NE(CSaurerFile::Save(PString(dir.file("S.PAT")), pattern), 0);
    ASSERT_EQ(makeCompanionPicture(dir.file("S.PAT"), dir.file("S.PAT.wcn"), picture, 8, 6), 0);
    ASSERT_EQ(drawn.size(), 2u);
    // The noted entry is "path|caption"; the part before the bar is the container the conversion
    // wrote.
    const std::string converted = drawn[1].substr(0, drawn[1].find('|'));
    EXPECT_FALSE(std::filesystem::exists(converted));
    // saurerDataPath derives a second file name from the container's path, so both names have to
    // be checked.
    EXPECT_FALSE(std::filesystem::exists(saurerDataPath(PString(converted)).str()));
}
