// Writes the English language resources of the library (Broskin.DLL): its
// string table and its version, as a language resource file.
#include "broskel/Broskin.h"
#include "hestor/LanguageResourceFile.h"
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: broskin_gen <output file>\n");
        return 2;
    }
    LanguageResourceFile f;
    f.fileVersion = kBroskinVersion;
#define X(name, id, text) f.strings[id] = text;
#include "broskel/Strings.def"
#undef X
    if (!f.write(argv[1])) {
        std::fprintf(stderr, "broskin_gen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
