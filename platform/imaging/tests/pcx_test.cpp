// The PCX pictures of the picture caches: what is written reads back the
// same, here and through an independent reader, and what is not a sound PCX
// is refused.
#include "core/SafeFile.h"
#include "imaging/Image.h"
#include "testing/platform/TempDir.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

// Builds a w by h picture whose top byte stays 0, so pixels can be compared whole with what the
// readers give back. Columns left of w / 2 hold one colour; the others keep green 0xC1 and blue
// 0xC2 while red changes. At x = 30, y = 2 red is (1110 + 22) & 0xFF = 0x6C, so the pixel is
// 0x6CC1C2. With w = 1 there is no left half.
imaging::Image sample(int w, int h) {
    imaging::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // Runs of one colour and single pixels, values above 0xC0 too.
            img.pixels.push_back(x < w / 2 ? 0xFF00FFu : (uint32_t(x * 37 + y * 11) & 0xFF) << 16 | 0xC1C2u);
    return img;
}

// A file that can't be opened gives an empty vector, so callers check the size before they look at
// the bytes.
std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(Pcx, WhatIsWrittenReadsBackTheSame) {
    // The sizes pick edge cases: 45 and 1 are odd widths, where a PCX line needs a padding byte to
    // have an even length, and 200 gives a run of 100 equal pixels, more than the 63 one PCX run
    // can count.
    for (auto [w, h] : {std::pair{45, 30}, std::pair{1, 1}, std::pair{30, 30}, std::pair{200, 3}}) {
        imaging::Image img = sample(w, h), back;
        auto bytes = imaging::writePcx(img);
        ASSERT_TRUE(imaging::readPcx(bytes.data(), bytes.size(), back)) << w;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.pixels, img.pixels);
    }
}

TEST(Pcx, AnIndependentReaderReadsOurFiles) {
    TempDir dir;
    imaging::Image img = sample(45, 30);
    ASSERT_TRUE(imaging::savePcxFile(dir.file("cache.PCX"), img));
    std::string cmd = "pcxtoppm " + dir.file("cache.PCX") + " > " + dir.file("cache.ppm") + " 2>/dev/null";
    // A machine without the tool fails here instead of skipping, since the shell's exit status is
    // then not 0.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "pcxtoppm (netpbm) is needed";
    auto ppm = readAll(dir.file("cache.ppm"));
    std::string head = "P6\n45 30\n255\n";
    // The header is 13 bytes and the pixels 45 * 30 * 3 = 4050, so at least 4063 bytes must be
    // there before the loop below may index them.
    ASSERT_GE(ppm.size(), head.size() + 45 * 30 * 3);
    ASSERT_EQ(std::string(ppm.begin(), ppm.begin() + long(head.size())), head);
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        // Pixel i starts at byte 13 + 3 * i, as red, green, blue; putting the three together gives
        // the 0x00RRGGBB form of sample().
        const uint8_t* p = ppm.data() + head.size() + 3 * i;
        ASSERT_EQ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2], img.pixels[i]) << i;
    }
}

TEST(Pcx, FilesThatAreNoSoundPcxAreRefused) {
    imaging::Image img = sample(20, 10), out;
    // Each broken file but the empty one and the one of 0x42 bytes is made from this sound one, so
    // a refusal comes from the one thing changed. A PCX header has 128 bytes, so 100 bytes end
    // inside it.
    auto good = imaging::writePcx(img);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"truncated data", std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"not a PCX", std::vector<uint8_t>(200, 0x42)},
    };
    auto bad = good;
    bad[65] = 2;  // two planes: no such kind
    auto huge = good;
    // These bytes are the right and bottom edges, two little-endian words. With both at 0xFFFF and
    // the left and top at 0, each side is 0xFFFF + 1 = 65536.
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;  // 65536 x 65536 pixels
    for (auto& c : cases) EXPECT_FALSE(imaging::readPcx(c.bytes.data(), c.bytes.size(), out)) << c.what;
    EXPECT_FALSE(imaging::readPcx(bad.data(), bad.size(), out));
    EXPECT_FALSE(imaging::readPcx(huge.data(), huge.size(), out));
    // All the calls above share out, so a picture left in it by any of them would show here.
    EXPECT_FALSE(out.isValid());  // nothing was taken from a refused file
}

TEST(Pcx, OtherPicturesAreReadThroughTheImageReader) {
    TempDir dir;
    // A 2 x 1 BMP, 24 bits: a red and a green pixel (blue, green, red order).
    std::vector<uint8_t> bmp;
    // Appends the low byte first, as BMP wants; u32 builds on it with the low half first, so
    // u32(62) gives 3E 00 00 00.
    auto u16 = [&](int v) { bmp.push_back(uint8_t(v)), bmp.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](int v) { u16(v & 0xFFFF), u16(v >> 16); };
    bmp.push_back('B'), bmp.push_back('M');
    // The pixels start after 14 + 40 = 54 bytes of headers, and 54 + 8 bytes of pixels make the
    // file size of 62.
    u32(62), u32(0), u32(54);                  // file size, reserved, pixel offset
    u32(40), u32(2), u32(1), u16(1), u16(24);  // header size, 2 x 1, one plane, 24 bits
    u32(0), u32(8), u32(0), u32(0), u32(0), u32(0);
    // Two pixels take 6 bytes, and a BMP row is filled up to a multiple of four.
    for (int b : {0, 0, 255, 0, 255, 0, 0, 0}) bmp.push_back(uint8_t(b));  // row padded to 8 bytes
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before it is loaded.
    std::ofstream(dir.file("fabric.BMP"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
    imaging::Image img;
    ASSERT_TRUE(imaging::loadImageFile(dir.file("FABRIC.bmp"), img));  // names found ignoring case
    ASSERT_EQ(img.width, 2);
    EXPECT_EQ(img.pixels[0], 0xFF0000u);
    EXPECT_EQ(img.pixels[1], 0x00FF00u);
    EXPECT_FALSE(imaging::loadImageFile(dir.file("missing.png"), img));
}

TEST(ImageFiles, APictureIsWrittenInTheKindItsNameAsksFor) {
    TempDir dir;
    const imaging::Image img = sample(9, 5);
    // An empty magic makes the check of the first bytes pass for any content, as TGA has no
    // signature at its start. exact is false for JPEG, which loses detail, so only its size is
    // compared.
    struct Case {
        const char* name;
        const char* magic;  // the file's first bytes
        bool exact;
    } cases[] = {{"a.png", "\x89PNG", true}, {"a.BMP", "BM", true},         {"a.tga", "", true},
                 {"a.pcx", "\x0A", true},    {"a.jpeg", "\xFF\xD8", false}, {"no-extension", "\x89PNG", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(imaging::saveImageFile(dir.file(c.name), img), imaging::SaveImageResult::Saved);
        const std::vector<uint8_t> bytes = readAll(dir.file(c.name));
        ASSERT_GE(bytes.size(), std::strlen(c.magic));
        // The cast matters for bytes such as 0x89, which are negative where char is signed and
        // would never equal a uint8_t.
        EXPECT_TRUE(std::equal(c.magic, c.magic + std::strlen(c.magic), bytes.begin(),
                               [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; }));
        imaging::Image back;
        // Only the bytes are passed, not the name, so the kind has to be found from the content.
        ASSERT_TRUE(imaging::decodeImage(bytes.data(), bytes.size(), back));
        EXPECT_EQ(back.width, 9);
        EXPECT_EQ(back.height, 5);
        if (c.exact) {
            EXPECT_EQ(back.pixels, img.pixels);
        }
    }
    // A kind not written here writes nothing; a failed write keeps the old
    // file whole.
    EXPECT_EQ(imaging::saveImageFile(dir.file("a.tif"), img), imaging::SaveImageResult::UnwritableKind);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.tif")));
    const std::vector<uint8_t> before = readAll(dir.file("a.png"));
    // The failure is set up for the next write, so no other write may come between this line and
    // the save it is meant for.
    platform::files::failNextWriteAt(platform::files::WriteStep::Rename);
    // The 3 x 3 picture differs from the 9 x 5 one on disk, so a replaced file could not pass the
    // comparison below.
    EXPECT_EQ(imaging::saveImageFile(dir.file("a.png"), sample(3, 3)), imaging::SaveImageResult::WriteFailed);
    EXPECT_EQ(readAll(dir.file("a.png")), before);
}

}  // namespace

TEST(ImageFiles, OnlyARegularPictureFileIsReadAndWhatIsNoneSaysWhy) {
    // Pictures a design or a profile names (a backdrop, a fabric, a
    // garment): each of these is refused at once, never waited on or read
    // without end.
    TempDir dir;
    const std::string fifo = dir.file("fifo.png"), folder = dir.file("folder.png");
    // Opening a FIFO to read normally waits for a writer, and none comes here: a loader that
    // simply opened it would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(folder);
    imaging::Image small;
    small.width = 1, small.height = 1, small.pixels = {0x123456};
    ASSERT_TRUE(imaging::savePcxFile(dir.file("ok.pcx"), small));
    struct Case {
        std::string path;
        bool loaded;
        platform::files::ReadStatus status;
    } cases[] = {
        {dir.file("ok.pcx"), true, platform::files::ReadStatus::Ok},
        {dir.file("missing.png"), false, platform::files::ReadStatus::Missing},
        {fifo, false, platform::files::ReadStatus::NotRegular},
        {folder, false, platform::files::ReadStatus::NotRegular},
        {"/dev/zero", false, platform::files::ReadStatus::NotRegular},
        {"/proc/self/pagemap", false, platform::files::ReadStatus::Unreadable},
        {"/proc/self/status", false, platform::files::ReadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        // Both loaders must give the same result and the same status for each path.
        for (bool pcxOnly : {false, true}) {
            imaging::Image out;
            // No case expects TooLarge, so a loader that forgets to set the status fails the
            // check.
            auto status = platform::files::ReadStatus::TooLarge;
            const bool loaded =
                pcxOnly ? imaging::loadPcxFile(c.path, out, &status) : imaging::loadImageFile(c.path, out, &status);
            EXPECT_EQ(loaded, c.loaded) << c.path;
            EXPECT_EQ(status, c.status) << c.path;
        }
    }
}
