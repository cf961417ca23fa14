// The pattern libraries read from their folders: one file per pattern, each
// kind in its own format; a short, oversized or malformed file is skipped and
// told to the reporter while the others load; a folder that is not there
// leaves its table as it was. Effect sets (presets) are one file each too.
#include "core/platform.h"
#include "tamsic/PFEffectSet.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Opens in binary so that "\n" and the byte counts reach the disk unchanged. An existing file of
// that name is replaced, which lets a loop reuse one path, and the temporary stream closes at the
// end of the statement, so the text is complete before the next line reads it.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives the same rows and identifier at every call, only the name differs, so a test can compare a
// pattern read back against a fresh one instead of keeping the original. The second row fills one
// slot and leaves the other at {0, 0}.
PSequinPattern twoRowPattern(const std::string& name) {
    PSequinPattern p;
    p.init(PString(name), 2,
           {{{PSequinPattern::Sequin1, 2}, {PSequinPattern::Sequin21, 1}}, {{PSequinPattern::Sequin2, 3}, {0, 0}}});
    p.setID(PGUIDWrapper::fromNumber(0xABCDEF0123ull));
    return p;
}

// Collects the file names, without their folders, that the loaders report as bad, in the order
// they are told. The reporter is set for the whole program and its lambda holds this object's
// address, so declare the object before the loaders run and keep it in place until they are done.
struct ToldBad {
    std::vector<std::string> files;
    ToldBad() {
        setBadPatternReporter(
            [this](const PString& path, const PString&) { files.push_back(fs::path(path.str()).filename().string()); });
    }
    // Without this the program would keep a reporter that writes into a destroyed vector, and the
    // next bad file of a later test would reach it.
    ~ToldBad() { setBadPatternReporter(nullptr); }
};

TEST(PatternFolders, ASequinPatternFileComesBackAsWrittenAndABrokenOneIsRefused) {
    TempDir dir;
    const PSequinPattern p = twoRowPattern("Zig 1-2");
    ASSERT_EQ(writeSequinPattern(p, PString(dir.file("zig.tvq"))), 0);
    PSequinPattern back;
    ASSERT_EQ(readSequinPattern(back, PString(dir.file("zig.tvq"))), 0);
    EXPECT_EQ(back.getName().str(), "Zig 1-2");
    EXPECT_EQ(back.getID(), p.getID());
    EXPECT_EQ(back.getRows(), p.getRows());

    // The bytes in memory are the starting point for the damaged versions, so each case differs
    // from a readable file in one respect.
    const std::string good = sequinPatternBytes(p);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The layout case swaps the first line for the one the shape files begin with and keeps the
    // rest. The oversized case adds the full limit in spaces to a file that already has bytes, so
    // it must exceed the limit.
    const std::vector<Case> broken = {
        {"empty", ""},
        {"short", good.substr(0, good.size() / 2)},
        {"another layout", "BRPSS 1\n" + good.substr(good.find('\n') + 1)},
        {"an unknown sequin type",
         [&] {
             std::string b = good;
             // The text searched for has to occur in what the writer produces: were it missing,
             // find would give npos and replace would throw. A change to the written format
             // therefore has to be followed here and in the two cases below.
             b.replace(b.find("row 2 0 2"), 9, "row 2 7 2");
             return b;
         }()},
        {"more rows than it holds",
         [&] {
             std::string b = good;
             // The count now promises three rows while the file still holds two, so the reader
             // runs out of rows.
             b.replace(b.find("rows 2"), 6, "rows 3");
             return b;
         }()},
        {"rows beyond the bound",
         [&] {
             std::string b = good;
             // A count this large must be refused as a number, before it is used for reading or
             // for making room.
             b.replace(b.find("rows 2"), 6, "rows 99999999");
             return b;
         }()},
        {"trailing words", good + "row 1 0 1\n"},
        {"oversized", good + std::string(kMaxSequinPatternFileBytes, ' ')},
    };
    for (const Case& c : broken) {
        // A fresh target for each case shows that a failed read changes nothing: both name and
        // rows must still be those from before the call.
        PSequinPattern kept = twoRowPattern("Kept");
        EXPECT_NE(readSequinPatternBytes(kept, c.bytes), 0) << c.what;
        EXPECT_EQ(kept.getName().str(), "Kept") << c.what;
        EXPECT_EQ(kept.getRows(), twoRowPattern("Kept").getRows()) << c.what;
    }
}

TEST(PatternFolders, TheLoadersReadEveryGoodFileOfTheirFoldersAndTellTheBadOnes) {
    TempDir dir;
    ToldBad told;
    // Each kind gets its own folder because each loader is pointed at one folder through its own
    // global path.
    const fs::path shapes = dir.path / "Shapes", ends = dir.path / "Ends", patterns = dir.path / "Patterns";
    fs::create_directories(shapes);
    fs::create_directories(ends);
    fs::create_directories(patterns);
    PSequinShape square(PString("Square"), PGUIDWrapper::fromNumber(7), {});
    ASSERT_EQ(square.write(PString((shapes / "square.pss").string())), 0);
    // The name is announced as 40 characters but only five follow. The upper-case ending matters
    // too: the file is expected among the reported ones, so the loader has to match endings
    // without regard to case.
    writeText(shapes / "broken.PSS", "BRPSS 1\nname 40\nshort");
    writeText(shapes / "notes.txt", "not a shape");  // another kind's file: not read
    PCustomConnectionEnd hook(PString("Hook"), PGUIDWrapper::fromNumber(9), SimplePath());
    ASSERT_EQ(hook.write(PString((ends / "hook.connectionEnd").string())), 0);
    ASSERT_EQ(writeSequinPattern(twoRowPattern("Zig"), PString((patterns / "zig.tvq").string())), 0);
    ASSERT_EQ(writeSequinPattern(twoRowPattern("Zag"), PString((patterns / "zag.tvq").string())), 0);
    writeText(patterns / "empty.tvq", "");
    // One byte over the limit, the smallest size that must be refused for its length.
    writeText(patterns / "huge.tvq", std::string(kMaxSequinPatternFileBytes + 1, 'x'));

    // The loaders take no folder argument; they read these globals, which must be set before the
    // calls below.
    gSequinShapePath = shapes.string();
    gCustomConnectionEndPath = ends.string();
    gSequinPatternPath = patterns.string();
    // A bad file does not make a loader fail: the result is still 0, and the reporter is the way
    // to learn of it.
    EXPECT_EQ(initSequinShape(nullptr, 0), 0);
    EXPECT_EQ(initCustomConnectionEnd(nullptr, 0), 0);
    EXPECT_EQ(initSequinPattern(nullptr, 0), 0);

    EXPECT_NE(gSequinShapeManager.lookup(PString("Square")), nullptr);
    // One name means that neither the broken shape nor the text file left an entry behind.
    EXPECT_EQ(gSequinShapeManager.getNames().size(), 1u);
    EXPECT_NE(gCustomConnectionEndManager.lookup(PString("Hook")), nullptr);
    ASSERT_NE(gSequinPatternManager.lookup(PString("Zag")), nullptr);
    EXPECT_NE(gSequinPatternManager.lookup(PString("Zig")), nullptr);
    EXPECT_EQ(gSequinPatternManager.lookup(PString("Zig"))->getRows(), twoRowPattern("Zig").getRows());
    // The order is part of the check: the shape loader ran before the pattern loader, and within
    // the pattern folder "empty" comes before "huge".
    EXPECT_EQ(told.files, (std::vector<std::string>{"broken.PSS", "empty.tvq", "huge.tvq"}));
}

TEST(PatternFolders, LoadedShapesAndEndsHaveAnIdentifierTheSameAtEveryStart) {
    TempDir dir;
    const fs::path shapes = dir.path / "Shapes", ends = dir.path / "Ends";
    fs::create_directories(shapes);
    fs::create_directories(ends);
    // One written with an identifier of its own, one made from a selection
    // (its identifier from its name), and files older than the identifier.
    ASSERT_EQ(PSequinShape(PString("Square"), PGUIDWrapper::fromNumber(7), {}).write(PString(dir.file("Shapes/a.pss"))),
              0);
    // No identifier is passed to init, yet a valid one is expected at once, and the file must
    // carry it along with the eccentric flag of 1.
    PSequinShape drop;
    drop.init(PString("Drop"), {}, 1, 0);
    ASSERT_TRUE(drop.getID().isValid());
    ASSERT_EQ(drop.write(PString(dir.file("Shapes/b.pss"))), 0);
    // These two files have no id line and are still whole. Their identifiers must come from the
    // name, so Leaf and Star, alike in everything else, have to end up with different ones.
    writeText(shapes / "c.pss", "BRPSS 1\nname 4\nLeaf\neccentric 0\nhole 0\npaths 0\n");
    writeText(shapes / "d.pss", "BRPSS 1\nname 4\nStar\neccentric 0\nhole 0\npaths 0\n");
    PCustomConnectionEnd hook;
    hook.init(PString("Hook"), SimplePath(), 1);
    ASSERT_EQ(hook.write(PString(dir.file("Ends/hook.connectionEnd"))), 0);
    writeText(ends / "old.connectionEnd", "BRCEND 1\nname 3\nOld\nreference 0\npath 0 0\n");

    gSequinShapePath = shapes.string();
    gCustomConnectionEndPath = ends.string();
    // Clearing both tables stands for a new start of the program. The second pass must give the
    // same identifiers from the same files, since saved stitches refer to shapes through them.
    for (int start = 0; start < 2; ++start) {
        gSequinShapeManager.clear();
        gCustomConnectionEndManager.clear();
        ASSERT_EQ(initSequinShape(nullptr, 0), 0);
        ASSERT_EQ(initCustomConnectionEnd(nullptr, 0), 0);
        ASSERT_EQ(gSequinShapeManager.getNames().size(), 4u);
        EXPECT_EQ(gSequinShapeManager.lookup(PString("Square"))->getID(), PGUIDWrapper::fromNumber(7));
        EXPECT_EQ(gSequinShapeManager.lookup(PString("Drop"))->getID(), drop.getID());
        EXPECT_EQ(gSequinShapeManager.lookup(PString("Drop"))->getIsEccentricFlag(), 1);
        const PGUIDWrapper leaf = gSequinShapeManager.lookup(PString("Leaf"))->getID();
        EXPECT_EQ(leaf, sequinShapeIdOfName(PString("Leaf")));
        EXPECT_TRUE(leaf.isValid());
        EXPECT_NE(leaf, gSequinShapeManager.lookup(PString("Star"))->getID());
        // A stitch names the shape by number: each loaded shape has its own.
        for (const char* name : {"Square", "Drop", "Leaf", "Star"})
            EXPECT_GT(sequinShapeNumberOf(gSequinShapeManager.lookup(PString(name))->getID()), 1) << name;
        EXPECT_EQ(gCustomConnectionEndManager.lookup(PString("Hook"))->getID(), hook.getID());
        EXPECT_EQ(gCustomConnectionEndManager.lookup(PString("Hook"))->getReferencePoint(), 1);
        EXPECT_EQ(gCustomConnectionEndManager.lookup(PString("Old"))->getID(), connectionEndIdOfName(PString("Old")));
        EXPECT_TRUE(connectionEndIdOfName(PString("Old")).isValid());
    }

    // An identifier that is not one, or the circle's, is refused.
    std::ifstream in(dir.file("Shapes/b.pss"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // find gives the position of the line break before "id", and adding 4 passes that break, the
    // two letters and the space. The index is then the first of the identifier's 32 digits, and
    // the replacements below are cut to keep that length: 2 for 2, 32 for 32, and 24 + 8.
    const size_t id = good.find("\nid ") + 4;
    for (const std::string& bad : {good.substr(0, id) + "zz" + good.substr(id + 2),
                                   good.substr(0, id) + std::string(32, '0') + good.substr(id + 32),
                                   good.substr(0, id) + std::string(24, '0') + "000c1c1e" + good.substr(id + 32),
                                   good.substr(0, id - 4) + good.substr(id + 33)}) {
        // An identifier of its own, 3, shows that a refused file does not overwrite the one
        // already held.
        PSequinShape kept(PString("Kept"), PGUIDWrapper::fromNumber(3), {});
        EXPECT_NE(kept.readBytes(bad), 0) << bad;
        EXPECT_EQ(kept.getID(), PGUIDWrapper::fromNumber(3));
    }
}

TEST(PatternFolders, AFolderThatIsNotThereLeavesItsTableAsItWas) {
    ToldBad told;
    gSequinPatternManager.add(twoRowPattern("In use"));
    // The two cases differ in their result: a folder that is named but missing gives -1, while an
    // empty path means no folder is set and gives 0. Both are asked with the reload argument at 1,
    // and even then the entry added above must survive.
    for (const std::string folder : {"/nonexistent/brind/patterns", ""}) {
        gSequinPatternPath = folder;
        EXPECT_EQ(initSequinPattern(nullptr, 1), folder.empty() ? 0 : -1) << folder;
        EXPECT_NE(gSequinPatternManager.lookup(PString("In use")), nullptr) << folder;
    }
    // A missing folder is told by the return value alone; the reporter is for single files.
    EXPECT_TRUE(told.files.empty());
}

TEST(PatternFolders, ALoaderOfAKindAboveTheLibraryIsCalledAndRecorded) {
    // Static, so the lambda can use it without a capture. It is set back to 0 on the next line
    // because a static keeps its value when the test runs again in the same process.
    static int calls = 0;
    calls = 0;
    setPatternLoader("initFillPattern", [](PDesign*, int reload) {
        // The weights tell the cases apart: one call with reload gives 10, one without gives 1,
        // and two with reload would give 20. The 10 expected at the end thus proves one call, with
        // the flag passed on.
        calls += reload ? 10 : 1;
        return 0;
    });
    EXPECT_EQ(initFillPattern(nullptr, 1), 0);
    setPatternLoader("initFillPattern", nullptr);
    EXPECT_EQ(initFillPattern(nullptr, 1), 0);  // none registered: reads nothing
    EXPECT_EQ(calls, 10);
    // Both calls are recorded, also the second, which had no loader to run.
    EXPECT_EQ(platform::countCalls("tamsic", "initFillPattern", "none 1"), 2);
}

class PresetFilesTest : public ::testing::Test {
protected:
    // The member dir is already built when the constructor body runs, although it is declared
    // below. The preset folder is static state, so each test points it at its own temporary
    // directory.
    PresetFilesTest() { PFEffectSet::setFolder(dir.file("Presets")); }
    TempDir dir;
};

TEST_F(PresetFilesTest, AnEffectSetComesBackAsSavedAndTheSetsAreListedByName) {
    PFEffectSet basics(PString("Basics"));
    PList<PString> effects;
    effects.add("Outline 100%");
    // The tab inside the name has to survive saving, so the reader may not split an effect's text
    // at white space.
    effects.add("Shadow\tsoft");
    basics.setEffects(effects);
    ASSERT_EQ(PFEffectSet::saveEffectSet(basics), 0);
    ASSERT_EQ(PFEffectSet::saveEffectSet(PFEffectSet(PString("Airy"))), 0);
    // A set's name becomes a file name, so an empty name, either kind of slash and two dots in a
    // row are refused, even in the middle of a word.
    for (const char* refused : {"", "a/b", "a\\b", "..", "up..down"})
        EXPECT_EQ(PFEffectSet::saveEffectSet(PFEffectSet(PString(refused))), -1) << refused;

    // Saved as Basics then Airy but listed the other way round, so the order comes from the names.
    // The length of 2 also shows that the refused names left no set.
    PList<PString> names;
    PFEffectSet::getEffectSets(names);
    ASSERT_EQ(names.length(), 2);
    EXPECT_EQ(names[0].str(), "Airy");
    EXPECT_EQ(names[1].str(), "Basics");

    PFEffectSet back;
    ASSERT_EQ(PFEffectSet::loadEffectSet(PString("basics"), back), 0);  // letter case ignored
    EXPECT_EQ(back.getName().str(), "Basics");
    ASSERT_EQ(back.getEffects().length(), 2);
    EXPECT_EQ(back.getEffects()[1].str(), "Shadow\tsoft");
    EXPECT_EQ(PFEffectSet::loadEffectSet(PString("../Basics"), back), -1);
    EXPECT_EQ(PFEffectSet::loadEffectSet(PString("Missing"), back), -1);
}

TEST_F(PresetFilesTest, APresetFileThatIsNotWholeIsNotLoaded) {
    const std::string good = PFEffectSet::toText(PFEffectSet(PString("Whole")));
    // In order: nothing at all, the last byte missing, another format number, no name, an unknown
    // key, and text after the end line.
    for (const std::string& text : {std::string(), good.substr(0, good.size() - 1),
                                    std::string("BRINDPRESET 9\nname X\nend\n"), std::string("BRINDPRESET 1\nend\n"),
                                    std::string("BRINDPRESET 1\nname X\ncolour red\nend\n"), good + "effect late\n"}) {
        writeText(dir.path / "Presets" / "Broken.preset", text);
        PFEffectSet kept(PString("Kept"));
        EXPECT_EQ(PFEffectSet::loadEffectSet(PString("Broken"), kept), -1) << text;
        EXPECT_EQ(kept.getName().str(), "Kept") << text;
    }
}

TEST_F(PresetFilesTest, AnEffectIsAFileBesideTheSetsAndComesBackWithItsTypesAndSettings) {
    PFEffect soft;
    soft.setName(PString("Soft"));
    PList<int> types;
    types.add(3);
    types.add(12);
    soft.setStitchTypes(types);
    // The two values are of different types, a double and an int. Reading them back with std::get
    // further down throws if the file returned the other type.
    soft.add(new PSetting(&gStitchLength, 2.5));
    soft.add(new PSetting(&gRunStyle, 1));
    ASSERT_EQ(PFEffectSet::saveEffect(soft), 0);
    PFEffect::storeEffect(PFEffect());  // no name: refused, nothing written
    for (const char* refused : {"a/b", "..", "up..down"}) {
        PFEffect bad;
        bad.setName(PString(refused));
        EXPECT_EQ(PFEffectSet::saveEffect(bad), -1) << refused;
    }
    EXPECT_TRUE(fs::is_regular_file(dir.path / "Presets" / "Soft.effect"));
    // A default-made directory_iterator is the end, so the distance is the number of entries. Only
    // Soft.effect may be there: the nameless and the refused effects wrote nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "Presets"), fs::directory_iterator()), 1);

    // What is kept in memory goes; the file stays and is read again.
    PFEffect::clearEffects();
    PFEffect back;
    ASSERT_EQ(back.loadEffect(PString("soft")), 0);  // letter case ignored
    EXPECT_EQ(back.getName().str(), "Soft");
    EXPECT_EQ(back.getStitchTypes(), types);
    ASSERT_EQ(back.getSettings().length(), 2);
    EXPECT_EQ(std::get<double>(back.findFirst(&gStitchLength)->getValue()), 2.5);
    EXPECT_EQ(std::get<int>(back.findFirst(&gRunStyle)->getValue()), 1);
    // This path would lead back to the existing Soft.effect, so the failure has to come from
    // refusing the name and not from a missing file.
    EXPECT_LT(back.loadEffect(PString("../Presets/Soft")), 0);
    EXPECT_LT(back.loadEffect(PString("Missing")), 0);

    // A file that is not a whole effect is not loaded; the effect stays.
    const std::string good = PFEffectSet::effectToText(soft);
    // The last three cases rebuild the head of the file and keep the settings from "BRINDSTYLE"
    // on: a type that is no number, a negative type, and no types line.
    for (const std::string& text :
         {std::string(), good.substr(0, good.size() - 1), "BRINDEFFECT 9" + good.substr(good.find('\n')),
          "BRINDEFFECT 1\ntypes 3 x\n" + good.substr(good.find("BRINDSTYLE")),
          "BRINDEFFECT 1\ntypes -1\n" + good.substr(good.find("BRINDSTYLE")),
          "BRINDEFFECT 1\n" + good.substr(good.find("BRINDSTYLE"))}) {
        writeText(dir.path / "Presets" / "Torn.effect", text);
        PFEffect kept;
        kept.setName(PString("Kept"));
        EXPECT_LT(kept.loadEffect(PString("Torn")), 0) << text;
        EXPECT_EQ(kept.getName().str(), "Kept") << text;
    }
}

}  // namespace
