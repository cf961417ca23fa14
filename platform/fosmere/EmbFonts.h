// The design library's table of embroidery fonts: each with its kind and the
// file it is stored in. The table is process state: the program (or a test)
// adds the fonts it knows.
#pragma once
#include "besko/PString.h"
#include <cstdint>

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

// Start-up: the design library's own embroidery fonts join the font table
// and the lettering font data (as embroidery fonts), each once however often
// this runs.
void initEmbFontData();
