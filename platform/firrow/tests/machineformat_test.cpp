// Machine formats: the options value, its format file and the code tables.
#include "core/platform.h"
#include "firrow/MachineFormats.h"
#include "firrow/StitchOptionsProfile.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Binary mode keeps each \r\n as given, and the unnamed stream closes at the end of the statement,
// so the bytes are in the file before a test loads it.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every field away from its default, so the golden file shows each one.
StitchOptions sampleOptions() {
    StitchOptions o;
    o.setFormatType("Tajima DST");
    o.setFileFormat(PDFF_DST);
    o.setCanDelete(0);
    o.setHardLength(121);
    o.setMaxLength(120);
    o.setCleanLength(4);
    o.setSplitJumpLength(60);
    o.setCleanShort(0);
    o.setPreserveBlanks(StitchOptions::PreserveAfterCommands);
    o.setHasNeedleCode(0);
    o.setStopsAsNeedles(1);
    o.setMaxNeedles(12);
    o.setForceFirstColourChange(1);
    o.setReturnToFirstNeedleAtEnd(1);
    o.setHasTrimCode(0);
    o.setTrimsAsJumps(1);
    o.setJumpsPerTrim(3);
    o.setMelcoDiscardEnd(1);
    o.setStripBeginEnd(1);
    o.setJumpBeforeEnd(1);
    o.setStopBeforeJumps(1);
    o.setVarrowePadStop(1);
    o.setBlankAfterDrops(1);
    o.setHasChenilleSupport(1);
    o.setMaxRealLength(80);
    // Negative here and in BorerOffset, so the round trip also shows that a sign survives the text
    // form.
    o.setMinRealLength(-5);
    o.setShortcutAngle(150);
    o.setBorerOffset(-300);
    o.setHasBorerNeedle(1);
    o.setBorerNeedle(7);
    o.setReadChangeoverType(StitchOptions::ChangeoverLaserBorer);
    o.setPenetrationStyle(StitchOptions::PenetrateAtEnd);
    return o;
}

TEST(MachineFormatFile, WritesTheGoldenFileAndReadsItBackEqual) {
    TempDir dir;
    std::string path = dir.file("Tajima.INI");
    ASSERT_EQ(StitchOptionsProfile(path).saveOptions(sampleOptions()), 0);
    EXPECT_EQ(readFile(path), readFile(std::string(FIRROW_GOLDEN_DIR) + "/format.ini"));
    StitchOptions back;
    ASSERT_EQ(StitchOptionsProfile(path).loadOptions(back), 0);
    EXPECT_EQ(back, sampleOptions());
    // Without this, a load that left the defaults in place could pass unseen if the comparison
    // were too lenient.
    EXPECT_NE(back, StitchOptions());
    // Saving again over the file keeps the fixed order and leaves nothing
    // beside it; every key goes in one write of the file.
    const int writes = platform::countCalls("ini", "write");
    ASSERT_EQ(StitchOptionsProfile(path).saveOptions(sampleOptions()), 0);
    // The count is taken as a difference because the first save wrote too. The save's own check,
    // loading the new file back before the rename, must add no write.
    EXPECT_EQ(platform::countCalls("ini", "write") - writes, 1);
    EXPECT_EQ(readFile(path), readFile(std::string(FIRROW_GOLDEN_DIR) + "/format.ini"));
    // Counts the directory's entries: a leftover Tajima.INI.new would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST(MachineFormatFile, BadFilesAreRefusedAndLeaveTheOptionsAlone) {
    TempDir dir;
    // A folder passes stat, so it is the regular-file check that answers 13 here, not the 2 of a
    // missing path.
    std::filesystem::create_directory(dir.file("folder.INI"));
    writeBytes(dir.file("nosection.INI"), "[Other]\r\nMaxLength=5\r\n");
    // The heading is valid, so only the size can refuse this file: 18 bytes of heading plus 65536
    // of filler is 65554, over the limit of 65536.
    writeBytes(dir.file("huge.INI"), "[Machine Format]\r\n" + std::string(StitchOptionsProfile::kMaxFileBytes, ';'));
    struct Case {
        const char* file;
        int result;
    } cases[] = {{"missing.INI", 2}, {"folder.INI", 13}, {"nosection.INI", 13}, {"huge.INI", 13}};
    for (const Case& c : cases) {
        // Starts from the sample, not the defaults, so a loader that reset the options before
        // failing would be caught.
        StitchOptions o = sampleOptions();
        EXPECT_EQ(StitchOptionsProfile(dir.file(c.file)).loadOptions(o), c.result) << c.file;
        EXPECT_EQ(o, sampleOptions()) << c.file;
    }
}

TEST(MachineFormatFile, FieldsMissingOrOutOfRangeKeepTheirDefaults) {
    TempDir dir;
    // The lower-case heading must still be found. 99999 does not fit a short and abc is no number,
    // so both fields keep their defaults, while JumpsPerTrim after them is still read as 4.
    writeBytes(dir.file("f.ini"), "[machine format]\r\nMaxLength=99999\r\nCleanLength=abc\r\nJumpsPerTrim=4\r\n");
    StitchOptions o;
    ASSERT_EQ(StitchOptionsProfile(dir.file("f.ini")).loadOptions(o), 0);
    StitchOptions expected;
    expected.setJumpsPerTrim(4);
    EXPECT_EQ(o, expected);
}

TEST(MachineFormatFile, AFailedSaveKeepsTheOldFileWhole) {
    TempDir dir;
    std::string path = dir.file("Keep.INI");
    ASSERT_EQ(StitchOptionsProfile(path).saveOptions(sampleOptions()), 0);
    std::string before = readFile(path);
    // A folder at the temporary path survives the unlink and makes fopen fail, so the save stops
    // before the rename.
    std::filesystem::create_directory(path + ".new");  // the new file cannot be made
    // Saves the defaults, which differ from the sample, so any change to the old file would show
    // in its text.
    EXPECT_NE(StitchOptionsProfile(path).saveOptions(StitchOptions()), 0);
    EXPECT_EQ(readFile(path), before);
}

// The check is not symmetric: a DST machine format fits a design of PDFF_None, since that returns
// early, but a machine format of PDFF_None does not fit a DST design, since their families differ.
// TVX accepts an EXP machine format because it holds one inside.
TEST(MachineFormatCodes, CompatibilityFollowsTheFamiliesAndTheContainers) {
    struct Case {
        int own;
        int design;
        int compatible;
    } cases[] = {
        {PDFF_DST, PDFF_DST, 1},  {PDFF_DST, PDFF_EXP, 0},       {PDFF_VRW, PDFF_VRW3, 1},
        {PDFF_BAR3, PDFF_BAR, 1}, {PDFF_ZSK2, PDFF_BAR2, 0},     {PDFF_EXP, PDFF_StitchContainer, 1},
        {PDFF_EXP, PDFF_TVX, 1},  {PDFF_DST, PDFF_OutlineC, 1},  {PDFF_DST, PDFF_None, 1},
        {PDFF_None, PDFF_DST, 0}, {PDFF_Saurer, PDFF_Saurer, 1}, {PDFF_Saurer, PDFF_Proel, 0},
    };
    for (const Case& c : cases) {
        StitchOptions o;
        o.setFileFormat(c.own);
        EXPECT_EQ(o.isCompatible(c.design), c.compatible) << c.own << " in " << c.design;
    }
}

TEST(MachineFormatCodes, MachineExtensionsByCode) {
    struct Case {
        int code;
        // Null marks a code that has no machine file extension. Several codes may share one, as 1,
        // 16 and 21 do with .BAR.
        const char* ext;
    } cases[] = {{0, ".VRW"}, {6, ".VRW"},  {15, ".VRW"}, {1, ".BAR"},  {16, ".BAR"},  {21, ".BAR"},  {2, ".EXP"},
                 {3, ".ZSK"}, {17, ".ZSK"}, {20, ".DST"}, {31, ".TVS"}, {32, nullptr}, {19, nullptr}, {60, nullptr}};
    for (const Case& c : cases) {
        const char* e = machineFileExtension(c.code);
        // Text is compared by content, since equal literals may sit at different addresses; null
        // is compared as a pointer.
        if (c.ext)
            EXPECT_STREQ(e, c.ext) << c.code;
        else
            EXPECT_EQ(e, nullptr) << c.code;
    }
}

// A double dot is refused anywhere, even inside x..y, as are both slashes, the colon, the star and
// a tab. Spaces and parentheses pass, and the length limit lies between 200 and 201 characters.
TEST(MachineFormatNames, OnlyNamesThatStayInTheFolderAreValid) {
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {{"Tajima", true},
                 {"My format 2 (old)", true},
                 {"", false},
                 {"..", false},
                 {"..\\x", false},
                 {"a/b", false},
                 {"a\\b", false},
                 {"C:x", false},
                 {"x..y", false},
                 {"tab\there", false},
                 {"*", false},
                 {std::string(200, 'a'), true},
                 {std::string(201, 'a'), false}};
    for (const Case& c : cases) EXPECT_EQ(isValidMachineFormatName(c.name), c.valid) << c.name;
}

}  // namespace
