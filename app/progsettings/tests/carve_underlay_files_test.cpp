// Carved tiles and underlay patterns in their files: each reads back as
// written; a short, oversized, torn or foreign file, a count beyond its
// bound, a point off its tile, a number that is not finite or a name that is
// not a file name of its own is refused with the pattern as it was; the
// loaders take the good files of a folder, name the bad ones, and keep their
// library when the folder cannot be listed.
#include "ivrane/PatternFiles.h"
#include "ivrane/ivrane.h"
#include "tamsic/PatternLibraries.h"
#include "testing/platform/TempDir.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using CarvePoint = PCarveTile::Point;

// The points lie on the tile's own edges, 0 and 50 across, 0 and 30 up, and the round trip expects
// them to be accepted, so the bounds are inclusive. The default name's seven letters and the first
// point's x of 0 matter to withFirstX, which patches the written bytes by offset.
PCarveTile carveFilesTile(const char* name = "Lattice") {
    PCarveTile t;
    t.init(PString(name), 50, 30, {{CarvePoint(0, 0), CarvePoint(50, 30)}, {CarvePoint(0, 30), CarvePoint(25, 0)}});
    return t;
}

// The default name has four letters, and the offset of the count in the bad underlay test depends
// on that.
PUnderlayPattern carveFilesUnderlay(const char* name = "Bump") {
    PUnderlayPattern u;
    u.init(PString(name), 20, {0, 2, 0, -2});
    return u;
}

// Binary mode and the stream buffer iterators keep every byte, including whitespace and zeros, so
// sizes and offsets match the file exactly.
std::string carveFilesBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// caller reads them. Opening it truncates, which lets one path serve case after case.
void carveFilesPut(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

TEST(CarveUnderlayFiles, EachReadsBackAsWritten) {
    TempDir dir;
    const PCarveTile tile = carveFilesTile();
    ASSERT_EQ(tile.write(PString((dir.path / "a.ctl").string())), 0);
    // Starts from a default tile, so equality can only come from what read() brought in.
    PCarveTile tileBack;
    ASSERT_EQ(tileBack.read(PString((dir.path / "a.ctl").string())), 0);
    EXPECT_EQ(tileBack, tile);

    const PUnderlayPattern underlay = carveFilesUnderlay();
    ASSERT_EQ(underlay.write(PString((dir.path / "a.upt").string())), 0);
    PUnderlayPattern underlayBack;
    ASSERT_EQ(underlayBack.read(PString((dir.path / "a.upt").string())), 0);
    EXPECT_EQ(underlayBack, underlay);
}

TEST(CarveUnderlayFiles, ABadTileFileIsRefusedAndTheTileKept) {
    TempDir dir;
    const fs::path good = dir.path / "good.ctl";
    ASSERT_EQ(carveFilesTile().write(PString(good.string())), 0);
    const std::string bytes = carveFilesBytes(good);
    // Each ordered comparison with a NaN is false, so a check that only asks whether x is below 0
    // or above the width would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        // A function and not a string, so a case's bytes are made when the loop reaches it; the
        // name cases write shape.ctl as they are made.
        std::function<std::string()> make;
    };
    // Tiles the writer refuses are made by hand: a sound tile with a name
    // of the same length, its name's bytes (after the magic and the
    // length) then replaced.
    auto withTile = [&](const PCarveTile& t) {
        const std::string& n = t.getName().str();
        EXPECT_EQ(carveFilesTile(std::string(n.size(), 'x').c_str()).write(PString((dir.path / "shape.ctl").string())),
                  0);
        std::string b = carveFilesBytes(dir.path / "shape.ctl");
        // 12 is the 8 bytes of magic plus the 4 of the name's length.
        std::copy(n.begin(), n.end(), b.begin() + 12);
        return b;
    };
    auto withFirstX = [&](double x) {
        std::string b = bytes;
        // magic 8, name length 4 + 7, width 8, height 8, lines 4, points 4.
        std::memcpy(b.data() + 8 + 4 + 7 + 8 + 8 + 4 + 4, &x, sizeof x);
        return b;
    };
    // Each case spoils one thing in an otherwise good file. The point cases go just past the
    // bounds: 51 on a tile 50 wide, and -1 below 0. The layout case replaces six of the eight
    // magic bytes and keeps the length, and the oversized one adds 1,048,576 zero bytes.
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"only the magic", [&] { return bytes.substr(0, 8); }},
        {"torn", [&] { return bytes.substr(0, bytes.size() - 3); }},
        {"bytes after the tile", [&] { return bytes + "x"; }},
        {"another layout", [&] { return "BRFPT1" + bytes.substr(6); }},
        {"oversized", [&] { return bytes + std::string(1u << 20, '\0'); }},
        {"a name with /", [&] { return withTile(carveFilesTile("a/b")); }},
        {"a name with \\", [&] { return withTile(carveFilesTile("a\\b")); }},
        {"a name with ..", [&] { return withTile(carveFilesTile("..b")); }},
        {"a point off its tile", [&] { return withFirstX(51); }},
        {"a point below it", [&] { return withFirstX(-1); }},
        {"a point not a number", [&] { return withFirstX(nan); }},
    };
    for (const Case& c : cases) {
        const fs::path bad = dir.path / "bad.ctl";
        carveFilesPut(bad, c.make());
        // The tile has a name that none of the files carries, so a read that fails halfway but has
        // already changed the tile shows up in the comparison.
        PCarveTile kept = carveFilesTile("Kept");
        EXPECT_EQ(kept.read(PString(bad.string())), 1) << c.what;
        EXPECT_EQ(kept, carveFilesTile("Kept")) << c.what;
    }
    // A file that isn't there gives the same result, 1, as a malformed one.
    PCarveTile missing = carveFilesTile("Kept");
    EXPECT_EQ(missing.read(PString((dir.path / "none.ctl").string())), 1);
    EXPECT_EQ(missing, carveFilesTile("Kept"));
}

TEST(CarveUnderlayFiles, TheWritersRefuseWhatTheReadersWould) {
    TempDir dir;
    const double inf = std::numeric_limits<double>::infinity();
    PCarveTile tile;
    // One tile is set up again for each case and emplace_back copies it as it stands, so the list
    // relies on a later init() leaving the earlier copies alone. The lambda is called on the spot
    // so that the finished list can be const.
    const std::vector<std::pair<const char*, PCarveTile>> tiles = [&] {
        std::vector<std::pair<const char*, PCarveTile>> list;
        tile.init(PString("a/b"), 10, 10, {{CarvePoint(0, 0), CarvePoint(1, 1)}});
        list.emplace_back("a name with /", tile);
        tile.init(PString(""), 10, 10, {{CarvePoint(0, 0), CarvePoint(1, 1)}});
        list.emplace_back("no name", tile);
        tile.init(PString("t"), 0, 10, {});
        list.emplace_back("no width", tile);
        tile.init(PString("t"), 10, 10, {{CarvePoint(0, 0)}});
        list.emplace_back("a line of one point", tile);
        tile.init(PString("t"), 10, 10, {{CarvePoint(0, 0), CarvePoint(inf, 1)}});
        list.emplace_back("an endless point", tile);
        return list;
    }();
    for (const auto& [what, t] : tiles) {
        const fs::path p = dir.path / "t.ctl";
        // A refused write returns -1, while a refused read returns 1.
        EXPECT_EQ(t.write(PString(p.string())), -1) << what;
        // The refusal must come before the file is created. All cases share this path, so a file
        // left by one would fail the later ones as well.
        EXPECT_FALSE(fs::exists(p)) << what;
    }
    PUnderlayPattern u;
    u.init(PString(".."), 10, {1});
    EXPECT_EQ(u.write(PString((dir.path / "u.upt").string())), -1);
    u.init(PString("u"), 10, {});
    EXPECT_EQ(u.write(PString((dir.path / "u.upt").string())), -1);
    u.init(PString("u"), 10, {inf});
    EXPECT_EQ(u.write(PString((dir.path / "u.upt").string())), -1);
    // One check covers the three refusals above, as they all aim at the same path.
    EXPECT_FALSE(fs::exists(dir.path / "u.upt"));
}

TEST(CarveUnderlayFiles, ABadUnderlayFileIsRefusedAndThePatternKept) {
    TempDir dir;
    const fs::path good = dir.path / "good.upt";
    ASSERT_EQ(carveFilesUnderlay().write(PString(good.string())), 0);
    const std::string bytes = carveFilesBytes(good);
    std::string hugeCount = bytes;
    // 1 << 30 is 1,073,741,824, still positive in 32 bits, so it has to be refused for its size
    // and not its sign.
    const int32_t count = 1 << 30;
    // magic 8, name length 4 + 4, repeat 8: the count.
    std::memcpy(hugeCount.data() + 8 + 4 + 4 + 8, &count, sizeof count);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"torn", bytes.substr(0, bytes.size() - 1)},
        {"bytes after it", bytes + "\n"},
        {"a count beyond its bound", hugeCount},
        {"oversized", bytes + std::string(64u << 10, ' ')},
    };
    for (const auto& [what, content] : cases) {
        const fs::path bad = dir.path / "bad.upt";
        carveFilesPut(bad, content);
        PUnderlayPattern kept = carveFilesUnderlay("Kept");
        EXPECT_EQ(kept.read(PString(bad.string())), 1) << what;
        EXPECT_EQ(kept, carveFilesUnderlay("Kept")) << what;
    }
}

TEST(CarveUnderlayFiles, TheLoadersTakeTheGoodFilesNameTheBadAndKeepTheirLibraryWhenTheFolderIsGone) {
    TempDir dir;
    const fs::path tiles = dir.path / "tiles", underlays = dir.path / "underlays";
    fs::create_directories(tiles);
    fs::create_directories(underlays);
    ASSERT_EQ(carveFilesTile("Lattice").write(PString((tiles / "Lattice.ctl").string())), 0);
    // The capital extension is deliberate: the loader is expected to find Grid.CTL as well, which
    // gives the count of 2 below.
    ASSERT_EQ(carveFilesTile("Grid").write(PString((tiles / "Grid.CTL").string())), 0);
    // The magic and a single byte of the four-byte name length, so the file ends inside its
    // header.
    carveFilesPut(tiles / "Broken.ctl", "BRCTL001\x03");
    ASSERT_EQ(carveFilesUnderlay("Bump").write(PString((underlays / "Bump.upt").string())), 0);
    carveFilesPut(underlays / "Broken.upt", "BRUPT001");
    std::vector<std::string> bad;
    // The reporter holds a reference to the local list, so it must be removed before the list goes
    // out of scope.
    setBadPatternReporter([&](const PString& path, const PString&) { bad.push_back(path.str()); });
    registerIvranePatternLoaders();
    gCarveTilePatternPath = tiles.string();
    gUnderlayPatternPath = underlays.string();
    // A bad file in the folder doesn't fail the load; the result is still 0 and the file is only
    // reported.
    EXPECT_EQ(initCarvePattern(nullptr, 0), 0);
    EXPECT_EQ(initUnderlayPattern(nullptr, 0), 0);
    // The counts are exact and the managers are global, so these hold only if nothing else has
    // filled the libraries.
    EXPECT_EQ(gTileVecPatManager.length(), 2);
    EXPECT_NE(gTileVecPatManager.lookup(PString("Grid")), nullptr);
    EXPECT_NE(gTileVecPatManager.lookup(PString("Lattice")), nullptr);
    EXPECT_EQ(gUnderlayPatManager.length(), 1);
    // An ASSERT, since the next lines index the list. Tiles are loaded before underlays, hence
    // Broken.ctl comes first.
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(fs::path(bad[0]).filename(), "Broken.ctl");
    EXPECT_EQ(fs::path(bad[1]).filename(), "Broken.upt");

    // A reload after the folder went away keeps what was loaded.
    fs::remove_all(tiles);
    // -1 marks a folder that can't be listed, as against 0 for one with some bad files. The two
    // tiles must survive, so the old library may not be emptied before the listing succeeds.
    EXPECT_EQ(initCarvePattern(nullptr, 1), -1);
    EXPECT_EQ(gTileVecPatManager.length(), 2);
    setBadPatternReporter(nullptr);
}

}  // namespace
