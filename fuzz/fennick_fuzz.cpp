// Arbitrary bytes as the image of an outside program's outline records,
// handed to the contour-tree conversion with the root its first four bytes
// name, as fennick-host does. The conversion reads only inside the image and
// answers a tree or null, never hanging on a loop of records or links. A
// tree holds no more elements than the image has room for records, each
// outline strictly closed and of no more segments than the image has room
// for points; it is walked whole and freed.
#include "fennick/Fennick.h"
#include "juniven/PADCTree.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > UINT32_MAX) return 0;
    // A copy of its own size, so that a read past the end is caught.
    std::vector<uint8_t> image(data, data + size);
    uint32_t root = static_cast<uint32_t>(image[0]) | static_cast<uint32_t>(image[1]) << 8 |
                    static_cast<uint32_t>(image[2]) << 16 | static_cast<uint32_t>(image[3]) << 24;
    PADCTree* tree = fennick_cnvPwCtreeToPAD(image.data(), static_cast<uint32_t>(size), root);
    if (!tree) return 0;
    size_t elements = 0;
    size_t segments = 0;
    for (PADCTree::iterator it = tree->firstRoot(); it;) {
        ++elements;
        const auto& outline = dynamic_cast<const PADCTRawElement&>(*it).getOutline();
        if (!outline.strictIsClosed()) abort();
        segments += static_cast<size_t>(outline.numSegments());
        if (it.firstChild()) {
            it = it.firstChild();
            continue;
        }
        while (!it.nextSibling() && it.parent()) it = it.parent();
        it = it.nextSibling();
    }
    if (elements != tree->size() || elements == 0 || elements > size / 60 || segments > size / 16) abort();
    delete tree;
    return 0;
}
