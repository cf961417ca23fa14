// Arbitrary bytes as a single-stroke face in the Hershey text form: the
// converter must never crash, hang or read out of bounds. It makes a font
// or refuses with an empty one; a font it makes has one letter per glyph
// line from the space on, each a design the font reader takes, and what it
// writes reads back as the same font.
#include "fosmere/FontFile.h"
#include "fosmere/HersheyFont.h"
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFontFile font;
    const int r =
        hershey::convertHersheyFont(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz", font);
    if (r != 0 && r != 13) __builtin_trap();
    if (r != 0) {
        if (font.GetNumLetters() != 0 || !font.GetFontName().isEmpty()) __builtin_trap();
        return 0;
    }
    if (font.GetNumLetters() < 1 || font.GetNumLetters() > hershey::kMaxGlyphs) __builtin_trap();
    for (int i = 0; i < font.GetNumLetters(); ++i)
        if (font.GetLetter(i)->GetKeyCode() != hershey::kFirstKey + i) __builtin_trap();
    const std::string written = font.GetBytes();
    CFontFile again;
    if (again.LoadBytes(reinterpret_cast<const uint8_t*>(written.data()), written.size(), 1) != 0 ||
        again.GetBytes() != written)
        __builtin_trap();
    return 0;
}
