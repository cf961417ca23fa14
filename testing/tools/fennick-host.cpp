// An outside program of the contour-tree conversion library, as a tracing
// step would be: it loads the built library by path, hands it the records of
// an image file and prints the contour tree it gets, one element a line, two
// spaces deeper per level:
//   record <value> colour 0x<value> rgb <r>,<g>,<b>[ frame] segments <n>[ box (x, y)-(x, y)]
//
//   fennick-host <library> <image file> [root offset]
// The root offset defaults to the 32-bit little-endian number at the start of
// the image (offset 0 never holds a record). Exit status: 0 a tree printed,
// 1 the library gave no tree, 2 a bad call, file or library.
#include "core/SafeFile.h"
#include "fennick/Fennick.h"
#include "juniven/PADCTree.h"
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

// Images larger than this are refused unread.
constexpr size_t kMaxImage = 64u << 20;

int usage() {
    std::fprintf(stderr, "usage: fennick-host <library> <image file> [root offset]\n");
    return 2;
}

bool readOffset(const char* text, uint32_t& out) {
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || v > UINT32_MAX) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

void printElement(const PADCTElement& e, int depth) {
    std::printf("%*s", depth * 2, "");
    COLORREF c = e.getColourInfo().colour[0];
    std::printf("record %" PRId32 " colour 0x%08" PRIX32 " rgb %u,%u,%u%s", e.recordValue, e.colourValue, GetRValue(c),
                GetGValue(c), GetBValue(c), e.isFrame() ? " frame" : "");
    const auto* raw = dynamic_cast<const PADCTRawElement*>(&e);
    int n = raw ? raw->getOutline().numSegments() : 0;
    std::printf(" segments %d", n);
    DPoint lo, hi;
    if (n > 0 && raw->getOutline().getMinMax(lo, hi)) std::printf(" box (%g, %g)-(%g, %g)", lo.x, lo.y, hi.x, hi.y);
    std::printf("\n");
}

// Depth first, each element before what it holds, without recursion.
void printTree(const PADCTree& tree) {
    int depth = 0;
    for (PADCTree::iterator it = tree.firstRoot(); it;) {
        printElement(*it, depth);
        if (it.firstChild()) {
            it = it.firstChild();
            ++depth;
            continue;
        }
        while (!it.nextSibling() && it.parent()) {
            it = it.parent();
            --depth;
        }
        it = it.nextSibling();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return usage();
    uint32_t root = 0;
    if (argc == 4 && !readOffset(argv[3], root)) {
        std::fprintf(stderr, "fennick-host: %s is no offset\n", argv[3]);
        return 2;
    }
    std::string image;
    auto status = platform::files::readWholeRegularFile(argv[2], kMaxImage, image);
    if (status != platform::files::ReadStatus::Ok) {
        std::fprintf(stderr, "fennick-host: %s %s%s\n", argv[2], platform::files::describe(status),
                     status == platform::files::ReadStatus::TooLarge ? " (at most 64 MiB)" : "");
        return 2;
    }
    if (argc == 3) {
        if (image.size() < 4) {
            std::fprintf(stderr, "fennick-host: %s is too short to name its root\n", argv[2]);
            return 2;
        }
        const auto* b = reinterpret_cast<const uint8_t*>(image.data());
        root = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
               static_cast<uint32_t>(b[3]) << 24;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "fennick-host: %s\n", dlerror());
        return 2;
    }
    auto convert = reinterpret_cast<decltype(&fennick_cnvPwCtreeToPAD)>(dlsym(library, "fennick_cnvPwCtreeToPAD"));
    if (!convert) {
        std::fprintf(stderr, "fennick-host: %s has no fennick_cnvPwCtreeToPAD\n", argv[1]);
        dlclose(library);
        return 2;
    }
    PADCTree* tree = convert(reinterpret_cast<const uint8_t*>(image.data()), static_cast<uint32_t>(image.size()), root);
    int result = 0;
    if (tree) {
        printTree(*tree);
        delete tree;
    } else {
        std::fprintf(stderr, "fennick-host: %s holds no tree of outline records at offset %" PRIu32 "\n", argv[2],
                     root);
        result = 1;
    }
    dlclose(library);
    return result;
}
