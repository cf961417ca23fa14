// What the stitch player says and how fast it plays: the stop text of a
// machine function, the colour text of the thread being stitched, the
// drawing rate of a speed level and the colour bar's bands.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"
#include "yarrick/PStitch.h"
#include <span>
#include <vector>

class ThreadPalette;

// "Stop at" and the text of the stitch's kind ("Stop at Needle 3" for a
// colour change to thread index 2).
PString playerStopText(const PStitch& stitch);
// "Color n", followed by ": code brand (name)" when the stitch's thread is
// in the palette.
PString playerColourText(int number, const PStitch& stitch, const ThreadPalette& palette);
// Stitches per minute at the speed level (0 to 10): bottom + (top - bottom)
// x level.
double drawingRatePerMinute(int level, int top, int bottom);
// The colour bar: one band per run of stitches of one display colour, with
// its stitch count and its thread's colour (black outside the palette).
void playerColourBands(std::span<const PStitch> stitches, const ThreadPalette& palette, std::vector<int>& counts,
                       std::vector<COLORREF>& colours);
// The same of stitches held elsewhere (the drawing task's, in play order).
void playerColourBands(const std::vector<const PStitch*>& stitches, const ThreadPalette& palette,
                       std::vector<int>& counts, std::vector<COLORREF>& colours);
