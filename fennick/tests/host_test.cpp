// The record images of samples/contours, as an outside program reads them:
// each file is what the builder below makes (BRIND_WRITE_SAMPLES=1 writes
// them again), and fennick-host on the built library prints the tree each
// holds, or says it holds none.
#include "fennick/tests/ContourImage.h"
#include "testing/platform/TestPaths.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using fennick_test::ContourImage;
using fennick_test::Points;

// A red outline of two segments holding a frame, a skipped null link and a
// green outline of three segments that holds a frame of its own.
ContourImage shapes() {
    ContourImage image;
    Points square = {{0, 0}, {3, 0}, {7, 0}, {10, 0}, {10, 3}, {10, 7}, {10, 10}};
    Points inner = {{2, 2}, {4, 2}, {4, 4}, {2, 2}};
    Points leaf = {{20, 0}, {22, 1}, {24, 1}, {26, 0}, {25, 3}, {24, 5}, {23, 6}, {22, 5}, {21, 3}, {20, 0}};
    uint32_t root = image.record(0, 1, ContourImage::colour(200, 30, 30), square);
    uint32_t hole = image.record(1, 2, ContourImage::colour(9, 9, 9), inner);
    uint32_t green = image.record(0, 3, ContourImage::colour(20, 160, 40, 1), leaf);
    uint32_t vein = image.record(1, 4, ContourImage::colour(0, 0, 0), inner);
    image.children(root, {hole, 0, green});
    image.children(green, {vein});
    image.setRoot(root);
    return image;
}

// Two records each holding the other.
ContourImage loop() {
    ContourImage image;
    uint32_t a = image.record(0, 1, 0);
    uint32_t b = image.record(0, 2, 0);
    image.children(a, {b});
    image.children(b, {a});
    image.setRoot(a);
    return image;
}

struct Sample {
    const char* file;
    ContourImage (*make)();
    int status;
    const char* printed;
};

const Sample kSamples[] = {
    {"shapes.ctree", shapes, 0,
     "record 1 colour 0x00C81E1E rgb 200,30,30 segments 2 box (0, 0)-(10, 10)\n"
     "  record 2 colour 0x00C81E1E rgb 200,30,30 frame segments 1 box (2, 2)-(4, 4)\n"
     "  record 3 colour 0x0114A028 rgb 20,160,40 segments 3 box (20, 0)-(26, 6)\n"
     "    record 4 colour 0x0114A028 rgb 20,160,40 frame segments 1 box (2, 2)-(4, 4)\n"},
    {"loop.ctree", loop, 1, ""},
};

std::string contoursDir() { return std::string(BRIND_SAMPLES_DIR) + "/contours"; }

// The host's standard output and exit status.
std::pair<std::string, int> runHost(const std::string& args) {
    std::string command = std::string(FENNICK_HOST) + " " + FENNICK_LIBRARY + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ContourSamples, AreWhatTheBuilderMakes) {
    bool write = false;
    if (const char* w = std::getenv("BRIND_WRITE_SAMPLES"); w && std::string(w) == "1") write = true;
    for (const Sample& s : kSamples) {
        std::string path = contoursDir() + "/" + s.file;
        ContourImage image = s.make();
        const std::vector<uint8_t>& made = image.bytes();
        if (write) {
            std::filesystem::create_directories(contoursDir());
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(made.data()), made.size());
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, made) << path;
    }
}

TEST(ContourSamples, TheHostPrintsTheTreeOfEach) {
    for (const Sample& s : kSamples) {
        auto [out, status] = runHost(contoursDir() + "/" + s.file);
        EXPECT_EQ(status, s.status) << s.file;
        EXPECT_EQ(out, s.printed) << s.file;
    }
}

TEST(ContourHost, RefusesWhatItCannotReadAndTakesAGivenRoot) {
    std::string shapesFile = contoursDir() + "/shapes.ctree";
    // The green outline's offset, given as the root: its subtree alone.
    auto [sub, subStatus] = runHost(shapesFile + " 0x" + [] {
        char text[16];
        ContourImage image = shapes();
        uint32_t root = image.root();
        uint32_t firstLink = image.get32(root + 4);
        uint32_t third = image.get32(image.get32(image.get32(firstLink + 4) + 4));
        std::snprintf(text, sizeof text, "%X", third);
        return std::string(text);
    }());
    EXPECT_EQ(subStatus, 0);
    EXPECT_EQ(sub,
              "record 3 colour 0x0114A028 rgb 20,160,40 segments 3 box (20, 0)-(26, 6)\n"
              "  record 4 colour 0x0114A028 rgb 20,160,40 frame segments 1 box (2, 2)-(4, 4)\n");
    EXPECT_EQ(runHost(shapesFile + " 99999").second, 1);
    EXPECT_EQ(runHost(shapesFile + " -1").second, 2);
    EXPECT_EQ(runHost(contoursDir() + "/absent.ctree").second, 2);
    EXPECT_EQ(runHost(contoursDir()).second, 2);
    // Over 64 MiB: refused before a byte is read (the file is sparse).
    std::filesystem::path big = std::filesystem::temp_directory_path() / ("fennick-big-" + std::to_string(getpid()));
    { std::ofstream(big, std::ios::binary).put('\0'); }
    std::filesystem::resize_file(big, (64u << 20) + 1);
    EXPECT_EQ(runHost(big.string()).second, 2);
    std::filesystem::remove(big);
}

}  // namespace
