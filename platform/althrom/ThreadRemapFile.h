// The shop's thread remapping file: lines of four quoted fields (source
// brand, source code, target brand, target code) that replace threads of one
// chart by threads of another in every palette of a loaded design.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PString.h"
#include "win32/wintypes.h"
#include <map>
#include <string_view>

using ThreadRemapMap = std::map<ThreadProperty, ThreadProperty>;

// The longest line the file may hold, its terminator not counted.
constexpr int kThreadRemapMaxLine = 2047;

// Reads the next quoted field of the line from position: 0 with the field
// in out and position just behind its closing quote, or the invalid-data
// error as an HRESULT (out unchanged) when the line ends first.
HRESULT readQuotedField(std::string_view line, int& position, PString& out);
// Adds the mappings of the text's lines to the map: a line without four
// quoted fields, with a brand no chart has or a code its chart lacks is
// skipped; a source already mapped keeps its first target. Reading stops at
// a line longer than the longest allowed.
void parseThreadRemapText(std::string_view text, ThreadRemapMap& map);
// The mappings of the file (a regular file, read bounded); always 0, and a
// file that cannot be read maps nothing.
int readThreadRemapFile(const PString& path, ThreadRemapMap& map);
// Replaces the mapped threads of every colourway. A colourway that had a
// thread replaced leaves a copy of itself as it was behind, at the end; the
// colourway active before stays active. Answers how many colourways changed.
int remapPaletteThreads(ThreadPalette& palette, const ThreadRemapMap& map);
