// The shop's thread remapping applied to a design window's design when a
// file is loaded into it.
#pragma once

class DozWin;

// Replaces the threads that "ThreadRemapping.txt" in the data folder maps,
// in every colourway of the window's design; 0 (also without the file or a
// data folder).
int remapThreadsFromFile(DozWin* window);
