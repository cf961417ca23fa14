// Arbitrary bytes under each extension the open dialog offers, taken the way
// the main window's open road takes a file: the type by content, then the
// design or stitch reader of that type, into a design with a backdrop and
// every client reader the program registers. Every file either loads or is
// refused with "cannot open" or "not valid", and a refused file leaves the
// design empty; nothing may crash, hang or read out of bounds. The first
// byte picks the extension.
//
// A design's backdrop names files: its picture, its hoop and the folder the
// hoop was chosen from, relative names taken from the design's own folder.
// That folder holds a picture, hoops, and in their place a FIFO, a link to
// /dev/zero, a link to a /proc file and a folder, which the seeds name: each
// is read as the program reads it (the picture on open, the hoop and the
// hoop folder's files as Auto Hoop + and - read them), and none may block.
#include "FuzzFolder.h"
#include "firrow/StitchFile.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "imaging/Image.h"
#include "rastock/rastock.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

void writeText(const fs::path& path, const std::string& text) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (!text.empty() && fwrite(text.data(), 1, text.size(), f) != text.size()) abort();
    fclose(f);
}

std::string circleDxf(int radius) {
    return "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0.0\n20\n0.0\n40\n" + std::to_string(radius) +
           "\n0\nENDSEC\n0\nEOF\n";
}

// The files the seeds' backdrops name, beside the design file.
const int prepared = [] {
    rastock::registerAllClientCoders();
    const fs::path dir = fuzzFolder();
    imaging::Image picture;
    picture.width = 3, picture.height = 2, picture.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x808080};
    if (!imaging::savePcxFile((dir / "picture.pcx").string(), picture)) abort();
    writeText(dir / "hoop.dxf", circleDxf(500));
    fs::create_directories(dir / "hoops" / "deeper");
    writeText(dir / "hoops" / "round.dxf", circleDxf(300));
    writeText(dir / "hoops" / "deeper" / "large.dxf", circleDxf(900));
    writeText(dir / "hoops" / "broken.dxf", "0\nSECTION\n");
    if (mkfifo((dir / "fifo.png").c_str(), 0600) != 0) abort();
    fs::create_symlink(dir / "fifo.png", dir / "hoops" / "fifo.dxf");
    fs::create_symlink("/dev/zero", dir / "zero.png");
    fs::create_symlink("/dev/zero", dir / "hoops" / "zero.dxf");
    fs::create_symlink("/proc/self/pagemap", dir / "pagemap.png");
    fs::create_symlink("/proc/self/status", dir / "hoops" / "status.dxf");
    fs::create_directories(dir / "folder.png");
    return 0;
}();

// What Auto Hoop + and - read: the current hoop's file, then every hoop file
// of the folder it was chosen from. Only a folder inside the fuzz folder is
// walked (a name may lead anywhere on the machine); its own depth bound is
// the program's.
void readHoops(const PBackdrop& backdrop) {
    if (const PHoop* hoop = backdrop.getHoop()) {
        PHoopInfo current;
        current.load(hoop->getHoopName());
    }
    const std::string folder = backdrop.getAutoHoopFolder().str();
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    const std::string base = fs::path(fuzzFolder()).string();
    if (folder.empty() || ec || canonical.string().compare(0, base.size(), base) != 0) return;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(canonical, ec);
         !ec && it != fs::recursive_directory_iterator() && files < 32; it.increment(ec)) {
        if (it.depth() > 4) it.disable_recursion_pending();
        const fs::path& p = it->path();
        if (p.extension() != ".dxf") continue;
        ++files;
        PHoopInfo hoop;
        hoop.load(PString(p.string()));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)prepared;
    static const char* const kExtensions[] = {".dst", ".exp", ".tvx", ".tvo", ".tvs", ".DST", ".xyz", ""};
    constexpr size_t kCount = sizeof kExtensions / sizeof kExtensions[0];
    if (size == 0) return 0;
    const std::string path = fuzzFolder() + "/design" + kExtensions[data[0] % kCount];
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) abort();
        if (size > 1 && fwrite(data + 1, 1, size - 1, f) != size - 1) abort();
        fclose(f);
    }
    const PString name(path);
    const int code = PFileFormat::getFileFormatFromFile(name, 1);
    PBackdrop backdrop;
    UnifiedDesign design;
    design.setBackdrop(&backdrop);
    int result = 0;
    if (code == PDFF_None) return 0;
    if (code == PDFF_TVX || code == PDFF_TVO || code == PDFF_OutlineA || code == PDFF_OutlineB ||
        code == PDFF_OutlineC) {
        double scale = 1.0;
        OutlineInfo info;
        result = design.mostGeneralLoad(name, scale, info);
    } else {
        result = design.load(name, code, PString(), StitchOptions(), true);
    }
    if (result != 0 && result != 2 && result != 13) abort();
    if (result != 0 && (design.numSegs() != 0 || design.getStcDesign().getStcNumber() != 0)) abort();
    if (result == 0) readHoops(backdrop);
    return 0;
}
