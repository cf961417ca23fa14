// The pictures some settings pages show beside the setting they illustrate
// (slant, letter spacing, width compression, offset, minimum stitch length,
// chord gap), as icon resources of the program.
#pragma once

// Adds the icons to the program's resources (drawn once per process).
void addLayoutIcons();
