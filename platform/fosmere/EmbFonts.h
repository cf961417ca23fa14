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

    // The entry at index of the table; an empty entry outside it.
    static MonoInfo monoinfo(int index);
    // Adds a font to the table; answers its index.
    static int addFont(const PString& name, uint8_t kind, const PString& fileName);
};

// The index of the embroidery font of that name (exact); -1 when none.
int getEmbFontIndex(const PString& name);
