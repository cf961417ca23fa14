// The design library's table of embroidery fonts: each with its kind and the
// file it is stored in. The table is process state: the library's own font
// and the font files of the font folder (Monogram::initmono), to which a
// test may add fonts of its own.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct MonoInfo {
    PString name;
    uint8_t kind = 0;
    PString fileName;
    // Whether the letters carry outlines: 1 or 2 they do, any other value not.
    uint8_t outlineType = 0;

    // The entry at index of the table; an empty entry outside it.
    static MonoInfo monoinfo(int index);
    // Adds a font to the table; answers its index.
    static int addFont(const PString& name, uint8_t kind, const PString& fileName, uint8_t outlineType = 0);
};

// The index of the embroidery font of that name (exact); -1 when none.
int getEmbFontIndex(const PString& name);
// The embroidery font type (the entry's kind) of the font of that name; 0
// when no such font is known.
int getEmbFontType(const PString& name);
// The outline type of the font of that name (1 or 2: it has outlines); 0 when
// no such font is known.
int getEmbFontOutlineType(const PString& name);

// The file name of the embroidery font of that name ("" for a font without
// a file, or none of that name).
PString getEmbFontFileName(const PString& name);

// Start-up: the embroidery fonts of the font table (the design library's
// own and those read from the font folder) join the lettering font data
// (as embroidery fonts), each once however often this runs.
void initEmbFontData();

class Monogram {
public:
    // The largest font folder listing read.
    static constexpr int kMaxFontFiles = 4096;
    // Reads the font files ("*.fon") of the folder into the font table in
    // place of those read before, in file-name order: a file that is no
    // font (short, oversized, with a bad header or letter) is left out and
    // the rest load, as is a second font of a name already known. The
    // lettering font data learn the new names (initEmbFontData). reload is
    // kept for the callers (pass true).
    static void initmono(const PString& folder, bool reload);
    // The folder the font files were last read from.
    static PString getFontFolder();
};

// One letter of an embroidery font file, for lettering: its strokes (each
// a run of points) and its advance, in capital heights from the letter's
// origin on the base line, y up.
struct EmbFontLetter {
    std::vector<std::vector<DPoint>> strokes;
    double advance = 0;
    // The rightmost point of its strokes (0 for a letter without any).
    double right = 0;
};
using EmbFontLetters = std::map<uint16_t, EmbFontLetter>;
// The letters of the embroidery font of that name as its file holds them,
// read once and kept until the font folder is read again; null for a font
// without a file or whose file no longer reads.
std::shared_ptr<const EmbFontLetters> getEmbFontLetters(const PString& name);

// The letters of the TrueType family (the printable ones from the space to
// '~'), their glyph outlines as closed runs in capital heights, as for an
// embroidery font file; read once per family. Null when no scalable font
// of the system serves it.
std::shared_ptr<const EmbFontLetters> getTrueTypeLetters(const PString& family);
