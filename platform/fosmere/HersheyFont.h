// Single-stroke fonts in the Hershey text form ("jhf") turned into
// embroidery font files: each glyph becomes a letter whose design holds one
// open path per pen stroke, standing on the base line from its left edge to
// its advance. The text is outside input: it is bounded and checked, and a
// source with any glyph line that does not hold what its count says gives
// no font at all.
#pragma once
#include "besko/PString.h"
#include <cstddef>
#include <string_view>

class CFontFile;

namespace hershey {

// The largest source read (the richest faces are a few tens of KiB).
constexpr size_t kMaxSourceSize = 1u << 20;
// Glyphs stand for the key codes from 32 (the space) on, one per line.
constexpr int kFirstKey = 32;
constexpr int kMaxGlyphs = 96;
// Design units per unit of the source's grid: a capital (21 grid units
// tall) then stands 21 mm high at 0.1 mm per design unit.
constexpr double kDesignUnitsPerGridUnit = 10.0;

// Converts the source into font (created anew with the name, font type 0:
// its letters are sewn along their strokes). 0, or 13 when the source is
// no font (beyond its bound, empty, a glyph short or long against its
// count, a coordinate outside the printable range, more than kMaxGlyphs
// glyphs); the font is then empty.
int convertHersheyFont(std::string_view source, const PString& name, CFontFile& font);

}  // namespace hershey
