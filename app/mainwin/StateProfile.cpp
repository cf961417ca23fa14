/*
 * Reads and writes the main window's placement and recent files as entries of two profile
 * sections. Placement values are read one by one and then judged together, so one impossible value
 * discards them all. The file list is stored under numbered keys without a count of its entries,
 * and reading therefore goes on until an entry fails the checks.
 */
#include "mainwin/StateProfile.h"
#include "hestor/PProfile.h"
#include "win32/automation.h"
#include <climits>
#include <cstdint>
#include <string>

namespace mainstate {
namespace {
const char* const kPlacementSection = "Main Window";
const char* const kRecentSection = "MostRecentFileList";

PString mrfKey(int i) { return PString("MRF") + PString::fromInt(i); }
}  // namespace

MainWindowPlacement readPlacement(const PProfile& profile) {
    // A missing key takes its own default and leaves the others as stored.
    MainWindowPlacement p;
    p.x = profile.getIntVal(kPlacementSection, "x", kDefaultPlacement.x);
    p.y = profile.getIntVal(kPlacementSection, "y", kDefaultPlacement.y);
    p.width = profile.getIntVal(kPlacementSection, "width", kDefaultPlacement.width);
    p.height = profile.getIntVal(kPlacementSection, "height", kDefaultPlacement.height);
    p.visibility = profile.getIntVal(kPlacementSection, "Visibility", kDefaultPlacement.visibility);
    // Sizes first: the sums below stay within an int only for sizes in range.
    if (p.width <= 0 || p.height <= 0 || p.width > 0xFFFF || p.height > 0xFFFF || p.visibility < 1 || p.visibility > 3)
        return kDefaultPlacement;
    const auto& screen = platform::automation::screenMetrics();
    // Some part of the window must overlap the screen: a window 800 wide at x -800 ends at 0 and
    // is rejected, at x -799 it is kept.
    const bool offScreen =
        p.x >= screen.width || p.y >= screen.height || int64_t(p.x) + p.width <= 0 || int64_t(p.y) + p.height <= 0;
    return offScreen ? kDefaultPlacement : p;
}

void writePlacement(PProfile& profile, const MainWindowPlacement& placement) {
    profile.setIntVal(kPlacementSection, "x", placement.x);
    profile.setIntVal(kPlacementSection, "y", placement.y);
    profile.setIntVal(kPlacementSection, "width", placement.width);
    profile.setIntVal(kPlacementSection, "height", placement.height);
    profile.setIntVal(kPlacementSection, "Visibility", placement.visibility);
}

int readRecentFilesSize(const PProfile* profile) {
    // INT_MAX stands for a missing number and fails the upper limit below, giving the default. A
    // stored 0 is valid and keeps no files.
    const int size = profile ? profile->getIntVal(kRecentSection, "size", INT_MAX) : INT_MAX;
    return size < 0 || size > kMostRecentFiles ? kDefaultRecentFiles : size;
}

PList<PString> readRecentFiles(const PProfile& profile, int size) {
    PList<PString> files;
    for (int i = 0; i < size && i < kMostRecentFiles; ++i) {
        // The fallback has three characters, so a missing entry fails the length test and ends the
        // list.
        PString path = profile.getString(kRecentSection, mrfKey(i), "...", kLongestRecentPath);
        // A name with a line break in it is none the program kept: the
        // profile cannot hold one (it would come back with a space there).
        if (path.length() < 4 || path.str().find_first_of("\r\n") != std::string::npos) break;
        files.add(path);
    }
    return files;
}

void writeRecentFiles(PProfile& profile, const PList<PString>& files) {
    // Clearing first keeps old entries from surviving: after a list of four, writing two would
    // otherwise leave MRF2 and MRF3 to be read again.
    profile.deleteSection(kRecentSection);
    for (int i = 0; i < files.length(); ++i) profile.setString(kRecentSection, mrfKey(i), files[i]);
}

}  // namespace mainstate
