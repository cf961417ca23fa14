// Arbitrary bytes as an embroidery font file: its header alone and the whole
// font with its letters. Reading must never crash, hang or read out of
// bounds, whatever the counts and sizes in it claim; a font that loads keeps
// its bounds (a name of 255 bytes at most, 65536 letters at most, each
// found again by its key) and what it writes reads back as the same font.
#include "fosmere/FontFile.h"
#include "rastock/rastock.h"
#include <cstdint>
#include <string>

namespace {
// Every client reader, so that letters whose designs hold stitch clients
// are read as the program reads them.
const int registered = [] {
    rastock::registerAllClientCoders();
    return 0;
}();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)registered;
    CFontFile head;
    const int h = head.LoadBytes(data, size, 0);
    if (h != 0 && h != 13) __builtin_trap();
    CFontFile font;
    const int r = font.LoadBytes(data, size, 1);
    if (r != 0 && r != 13) __builtin_trap();
    if (r == 0) {
        if (h != 0 || font.GetFontName().length() > static_cast<int>(CFontFile::kMaxName) ||
            font.GetNumLetters() > CFontFile::kMaxLetters)
            __builtin_trap();
        for (int i = 0; i < font.GetNumLetters(); ++i)
            if (font.FindKeyCode(font.GetLetter(i)->GetKeyCode()) != i) __builtin_trap();
        const std::string written = font.GetBytes();
        CFontFile again;
        if (again.LoadBytes(reinterpret_cast<const uint8_t*>(written.data()), written.size(), 1) != 0 ||
            again.GetBytes() != written || again.GetNumLetters() != font.GetNumLetters())
            __builtin_trap();
    } else if (font.GetNumLetters() != 0) {
        __builtin_trap();
    }
    return 0;
}
