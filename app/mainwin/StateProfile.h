// What the main window keeps of itself in the state profile: its placement
// ("Main Window": the normal window's position and size and how it shows)
// and the recent files ("MostRecentFileList": "size" and MRF0, MRF1, ...).
// The profile is outside input: every value read is checked, and what it
// cannot mean gives the default.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

class PProfile;

// The main window's place: position and size of the normal window and how
// it shows (1 normal, 2 minimised, 3 maximised).
struct MainWindowPlacement {
    int x = 0, y = 0, width = 800, height = 600;
    int visibility = 3;
    bool operator==(const MainWindowPlacement&) const = default;
};

namespace mainstate {

// The placement the window starts with when the profile gives none.
constexpr MainWindowPlacement kDefaultPlacement{0, 0, 800, 600, 3};
// The most recent files the list keeps, and its length without a setting.
constexpr int kMostRecentFiles = 10, kDefaultRecentFiles = 4;
// The longest recent file name read.
constexpr int kLongestRecentPath = 2048;

// The placement the profile keeps; the defaults where it keeps a place
// nobody could see or reach (off the screen, no size, larger than 65535),
// or a show command the window does not know.
MainWindowPlacement readPlacement(const PProfile& profile);
void writePlacement(PProfile& profile, const MainWindowPlacement& placement);

// How many recent files are kept: 0 to kMostRecentFiles, the default when
// the profile says none or an impossible number (or there is no profile).
int readRecentFilesSize(const PProfile* profile);
// The recent files, in order, at most size of them: the list ends at the
// first entry missing, shorter than 4 characters or holding a line break;
// a name is read up to kLongestRecentPath characters.
PList<PString> readRecentFiles(const PProfile& profile, int size);
// Replaces the profile's list with the files.
void writeRecentFiles(PProfile& profile, const PList<PString>& files);

}  // namespace mainstate
