// The libraries shipped in the data folder are what the program's writers
// make of the ones below: the "Normal" style, the "Basics" preset and a few
// patterns of each kind (BRIND_WRITE_SAMPLES=1 writes them again); each
// reads back, and the loaders take every one of them.
#include "ivrane/PatternFiles.h"
#include "ivrane/ivrane.h"
#include "rastock/ResetStyle.h"
#include "tamsic/PFEffectSet.h"
#include "tamsic/PFStyle.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/SequinPatternFile.h"
#include "tamsic/Sequins.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Turns plain points into path vertices. With closed at 1 the first point need not be repeated at
// the end; the open hook passes 0.
SimplePath shippedPath(const std::vector<DPoint>& points, int closed) {
    std::vector<SimplePathVertexTriple> triples;
    for (const DPoint& p : points) triples.emplace_back(p);
    return SimplePath(triples, closed);
}

PDirectionPattern shippedDirection(double reference, const std::vector<PDirectionPattern::Step>& steps) {
    PDirectionPattern d;
    d.setReferenceAndDirections(PDirectionPattern::Vector(reference, 0), steps);
    return d;
}

// Each shipped file: its place under the data folder and how the program
// writes it.
struct ShippedFile {
    // Serves twice, below the temporary folder and below the data folder, so it must be relative.
    // Its folder has to match the one the load test hands to the loader of that kind.
    const char* path;
    // Gets the full path of the file, whose folder exists by then. An answer of false ends the
    // test.
    std::function<bool(const std::string& target)> write;
};

std::vector<ShippedFile> shippedFiles() {
    using V = PDirectionPattern::Vector;
    return {
        {"Styles/Normal.style",
         [](const std::string& target) {
             // The reset values: a design styled "Normal" sews as the
             // program does before any style is applied.
             PFStyle normal(PString("Normal"), PString("Normal"));
             // Fills the style with the reset settings; a result of 0 or less counts as failure,
             // and no file is written then.
             if (createResetStyle(normal) <= 0) return false;
             normal.setDescription(
                 PString("The program's standard settings: a new design takes every setting as "
                         "the program starts with it."));
             // The stream is a temporary that closes at the end of the statement, so the text is
             // written out before the test compares it. Binary mode keeps line ends as toText()
             // made them.
             std::ofstream(target, std::ios::binary) << PFStyle::toText(normal);
             return true;
         }},
        {"Presets/Basics.preset",
         [](const std::string& target) {
             std::ofstream(target, std::ios::binary) << PFEffectSet::toText(PFEffectSet(PString("Basics")));
             return true;
         }},
        {"SequinShapes/Square.pss",
         [](const std::string& target) {
             PSequinShape square;
             // Two outlines around the same centre, a square of side 30 and one of side 8 inside
             // it.
             square.init(PString("Square"),
                         {shippedPath({{-15, -15}, {15, -15}, {15, 15}, {-15, 15}}, 1),
                          shippedPath({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, 1)},
                         0, 1);
             // write() answers 0 for success, hence the comparison; the entries below do the same
             // with their own writers.
             return square.write(PString(target)) == 0;
         }},
        {"SequinShapes/Drop.pss",
         [](const std::string& target) {
             PSequinShape drop;
             drop.init(PString("Drop"), {shippedPath({{0, -20}, {14, 6}, {0, 16}, {-14, 6}}, 1)}, 1, 1);
             return drop.write(PString(target)) == 0;
         }},
        {"ConnectionEnds/Hook.connectionEnd",
         [](const std::string& target) {
             PCustomConnectionEnd hook;
             hook.init(PString("Hook"), shippedPath({{0, 0}, {10, 0}, {14, 6}, {10, 10}}, 0), 0);
             return hook.write(PString(target)) == 0;
         }},
        {"SequinPatterns/Alternate.tvq",
         [](const std::string& target) {
             PSequinPattern alternate;
             alternate.init(PString("Alternate"), 2, {{{PSequinPattern::Sequin1, 1}, {PSequinPattern::Sequin2, 1}}});
             // A fixed number gives the file the same id in each run, which the byte comparison
             // needs.
             alternate.setID(PGUIDWrapper::fromNumber(0x7A1E0001));
             return writeSequinPattern(alternate, PString(target)) == 0;
         }},
        {"SequinPatterns/Pairs.tvq",
         [](const std::string& target) {
             PSequinPattern pairs;
             pairs.init(PString("Pairs"), 1, {{{PSequinPattern::Sequin12, 2}}, {{PSequinPattern::Sequin21, 2}}});
             pairs.setID(PGUIDWrapper::fromNumber(0x7A1E0002));
             return writeSequinPattern(pairs, PString(target)) == 0;
         }},
        {"FillPatterns/Brick.fpt",
         [](const std::string& target) {
             return writeFillPatternFile(PFillPattern(PString("Brick"), 3.5), PString(target)) == 0;
         }},
        {"FillPatterns/Fine.fpt",
         [](const std::string& target) {
             return writeFillPatternFile(PFillPattern(PString("Fine"), 2.0), PString(target)) == 0;
         }},
        {"Programmed/Wave.pfl",
         [](const std::string& target) {
             PProgrammedPattern wave;
             wave.rename(PString("Wave"));
             // The four steps add up to (40, 0), which agrees with the reference of 40: four times
             // 10 along x, while +5 and -5 cancel out.
             wave.setPatternDescription(
                 {{PString("0"),
                   shippedDirection(40, {{V(10, 5), 0}, {V(10, -5), 0}, {V(10, 5), 0}, {V(10, -5), 0}})}});
             return wave.write(PString(target)) == 0;
         }},
        {"LockStitches/Triangle.lck",
         [](const std::string& target) {
             PProgrammedPattern triangle;
             triangle.rename(PString("Triangle"));
             // The steps (4, 3), (-8, 0) and (4, -3) add up to (0, 0), so the stitches end where
             // they began, in keeping with the reference of 0.
             triangle.setPatternDescription(
                 {{PString("0"), shippedDirection(0, {{V(4, 3), 0}, {V(-8, 0), 0}, {V(4, -3), 0}})}});
             return triangle.write(PString(target)) == 0;
         }},
        {"CarveTiles/Diamond.ctl",
         [](const std::string& target) {
             PCarveTile diamond;
             // The first line runs through the middle of each side of the 60 x 40 tile and repeats
             // its first point to close; the second is the diagonal. The load test expects these 2
             // lines.
             diamond.init(PString("Diamond"), 60, 40,
                          {{V(30, 0), V(60, 20), V(30, 40), V(0, 20), V(30, 0)}, {V(0, 0), V(60, 40)}});
             return diamond.write(PString(target)) == 0;
         }},
        {"UnderlayPatterns/Ripple.upt",
         [](const std::string& target) {
             PUnderlayPattern ripple;
             // Eight offsets, which the load test counts; those above and below zero cancel out.
             ripple.init(PString("Ripple"), 40, {0, 3, 5, 3, 0, -3, -5, -3});
             return ripple.write(PString(target)) == 0;
         }},
    };
}

// A file that cannot be opened gives an empty string, so a shipped file that is absent shows up as
// a difference from the one just written.
std::string shippedBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedLibraries, TheDataFoldersLibrariesAreTheWritersOutput) {
    const fs::path data = fs::path(BRIND_SAMPLES_DIR) / "data";
    const char* w = std::getenv("BRIND_WRITE_SAMPLES");
    // Only the exact text "1" asks for rewriting. The null test has to come first, as a
    // std::string cannot be made from a null pointer.
    const bool rewrite = w && std::string(w) == "1";
    TempDir made;
    for (const ShippedFile& f : shippedFiles()) {
        const fs::path target = made.path / f.path;
        // An ofstream does not create folders, so they have to be there before the writer runs.
        fs::create_directories(target.parent_path());
        ASSERT_TRUE(f.write(target.string())) << f.path;
        // Done before the comparison, so a run that rewrites the files then compares the fresh
        // copies.
        if (rewrite) {
            fs::create_directories((data / f.path).parent_path());
            fs::copy_file(target, data / f.path, fs::copy_options::overwrite_existing);
        }
        EXPECT_EQ(shippedBytes(data / f.path), shippedBytes(target)) << f.path;
    }
}

TEST(ShippedLibraries, EveryShippedLibraryLoadsWithoutABadFile) {
    const fs::path data = fs::path(BRIND_SAMPLES_DIR) / "data";
    std::vector<std::string> bad;
    // Collects the path of each file a loader rejects. The lambda refers to the local list, so it
    // has to be taken out again before the test ends.
    setBadPatternReporter([&](const PString& path, const PString&) { bad.push_back(path.str()); });
    // Loaders and folders have to be set before the loop that loads.
    registerIvranePatternLoaders();
    gSequinShapePath = (data / "SequinShapes").string();
    gCustomConnectionEndPath = (data / "ConnectionEnds").string();
    gSequinPatternPath = (data / "SequinPatterns").string();
    gFillPatternPath = (data / "FillPatterns").string();
    gProgrammedPatternPath = (data / "Programmed").string();
    gLockstitchPath = (data / "LockStitches").string();
    gCarveTilePatternPath = (data / "CarveTiles").string();
    gUnderlayPatternPath = (data / "UnderlayPatterns").string();
    for (auto load : {initSequinShape, initCustomConnectionEnd, initSequinPattern, initFillPattern,
                      initProgrammedPattern, initLockStitch, initCarvePattern, initUnderlayPattern})
        EXPECT_EQ(load(nullptr, 0), 0);
    setBadPatternReporter(nullptr);
    EXPECT_TRUE(bad.empty());
    EXPECT_NE(gSequinShapeManager.lookup(PString("Drop")), nullptr);
    EXPECT_NE(gSequinShapeManager.lookup(PString("Square")), nullptr);
    EXPECT_NE(gCustomConnectionEndManager.lookup(PString("Hook")), nullptr);
    EXPECT_NE(gSequinPatternManager.lookup(PString("Pairs")), nullptr);
    // An exact count, so it also fails if a pattern from elsewhere is in the manager.
    ASSERT_EQ(gFillManager.length(), 2);
    EXPECT_EQ(gFillManager.get(0)->getId().str(), "Brick");
    EXPECT_NE(lookupProgrammedPattern(gProgrammedPatManager, PString("Wave")), nullptr);
    EXPECT_NE(lookupProgrammedPattern(gLockstitchManager, PString("Triangle")), nullptr);
    ASSERT_NE(gTileVecPatManager.lookup(PString("Diamond")), nullptr);
    EXPECT_EQ(gTileVecPatManager.lookup(PString("Diamond"))->getLines().size(), 2u);
    ASSERT_NE(gUnderlayPatManager.lookup(PString("Ripple")), nullptr);
    EXPECT_EQ(gUnderlayPatManager.lookup(PString("Ripple"))->getOffsets().size(), 8u);

    PFStyle::setFolder((data / "Styles").string());
    PFStyle normal;
    EXPECT_EQ(PFStyle::loadStyle(PString("NORMAL"), normal), 0);  // the user's default recipe finds it
    EXPECT_EQ(normal.getName().str(), "Normal");
    PFStyle reset;
    ASSERT_GT(createResetStyle(reset), 0);
    // Only the number of settings is compared here; the values are covered by the byte comparison
    // of the other test, which builds the style from the same reset.
    EXPECT_EQ(normal.getSettings().length(), reset.getSettings().length()) << "Normal holds the reset values";
    PFEffectSet::setFolder((data / "Presets").string());
    PFEffectSet basics;
    EXPECT_EQ(PFEffectSet::loadEffectSet(PString("Basics"), basics), 0);
}

}  // namespace
