// Hands the needle bar the palette dialogs: "Set Palette Name" for adding
// and renaming a palette, and the palette editor over the bar's palette and
// the design's used needles.
#pragma once

// Fills those seams (the application at start-up, tests that need them).
void installPaletteDialogs();
// Empties them again.
void removePaletteDialogs();
