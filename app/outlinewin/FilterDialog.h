// The segment filter dialog of an outline design window: which segments are
// hidden, by stitch type, by thread, by the values of their settings, and by
// three quick rules (hide the selected, hide the unselected, show all). It
// works through the design's filter map: nothing is deleted and no command
// is logged. The type and thread choices can be kept under a name in
// "qrdflt.ini" in the data folder and loaded or deleted again.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "kestrow/GBitmap.h"
#include "kestrow/PDialog.h"
#include "outlinewin/FilterFile.h"
#include "tamsic/tamsic.h"
#include <functional>
#include <string>
#include <vector>

class DozWin;
class GenericSegment;
class PButton;
class PCheckBox;
class PComboBox;
class PFilterMap;
class PImgListBox;
class PListBox;
class UnifiedDesign;

// One stitch-type name of the filter: its code in the filter file (-1: none)
// and the filter map's type numbers it stands for.
struct FilterTypeRow {
    int fileCode;
    int stringId;
    std::vector<int> mapTypes;
};
// Every name, in the order the Show list is filled.
const std::vector<FilterTypeRow>& filterTypeRows();

namespace filterfile {
// The named filters' file in the data folder; empty without one.
std::string path();
}  // namespace filterfile

// The settings sheet in its choosing form over the source settings (the
// extra ones beside them), titled: on confirmation the result receives
// copies of the settings the user chose (the caller frees them); a cancelled
// sheet leaves it empty. Answers 0 confirmed, 2 cancelled, 1 failed. The
// settings sheet, built above this layer, sets it for the program; unset,
// "Show..." and "Hide..." do nothing.
using SettingsFilterSheet =
    std::function<int(PWindowObject* parent, const PList<PSetting*>& source, const PList<PSetting*>& extra,
                      PList<PSetting*>& result, const PString& title)>;
SettingsFilterSheet& settingsFilterSheet();

// The thread index an entry's text names: its first blank-separated token
// whose value is above 0, less one; 0 when none.
int threadIndexOfText(const PString& text);

// The segments of the design the settings filter hides: those that match
// the hide settings, or else, when show settings are given, those that do
// not match them. A segment matches a bag when one of its settings has a
// same-label setting there and every such setting equals it.
PList<GenericSegment*> segmentsHiddenBySettings(UnifiedDesign& design, const PSetBag& hideSettings,
                                                const PSetBag& showSettings);

class FilterDialog : public PDialog {
public:
    enum Control {
        kShowTypes = 401,
        kHideTypes = 402,
        kTypesToHide = 403,
        kTypesToShow = 404,
        kFilterName = 428,
        kShowThreads = 430,
        kHideThreads = 431,
        kThreadsToHide = 433,
        kThreadsToShow = 434,
        kReset = 464,
        kSave = 465,
        kDelete = 466,
        kHideUnselected = 467,
        kHideSelected = 468,
        kShowAllHidden = 469,
        kShowSettings = 471,
        kHideSettings = 472,
    };

    // The dialog for the window's design; the flag is not used.
    FilterDialog(DozWin* window, int flag, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "FilterDialog"; }
    int setupWindow() override;
    // At OK (direction 1): applies every choice to the design's filter map.
    void transfer(int direction) override;
    int processNotificationEvent(PEvent& e) override;

    void resetTypeLists();
    void resetThreadLists();
    void moveSelectedTypes(PListBox* from, PListBox* to);
    void moveSelectedThreads(PImgListBox* from, PImgListBox* to);
    void readFilter(const std::string& file, const PString& name);
    // Writes the Hide lists under the name; 0 written, 1 refused or failed.
    int writeFilter(const std::string& file, const PString& name);
    void loadFilter(const PString& name);
    void saveFilter();
    void deleteFilter();
    void resetFilter();
    void applySettingsFilter();

    const PSetBag& getHideSettings() const { return hideSettings_; }
    const PSetBag& getShowSettings() const { return showSettings_; }

private:
    PFilterMap* filterMap() const;
    GBitmap colourSquare(int thread);
    void chooseSettings(int control);
    void stash();

    DozWin* window_;
    PListBox* showTypes_ = nullptr;
    PListBox* hideTypes_ = nullptr;
    PButton* typesToHide_ = nullptr;
    PButton* typesToShow_ = nullptr;
    PComboBox* filterName_ = nullptr;
    PImgListBox* showThreads_ = nullptr;
    PImgListBox* hideThreads_ = nullptr;
    PButton* threadsToHide_ = nullptr;
    PButton* threadsToShow_ = nullptr;
    PButton* saveButton_ = nullptr;
    PButton* resetButton_ = nullptr;
    PButton* deleteButton_ = nullptr;
    PCheckBox* hideUnselected_ = nullptr;
    PCheckBox* hideSelected_ = nullptr;
    PCheckBox* showAllHidden_ = nullptr;
    PButton* showSettingsButton_ = nullptr;
    PButton* hideSettingsButton_ = nullptr;
    PList<PString> stashedHiddenTypes_;
    PList<PString> stashedHiddenThreads_;
    int stashedHideSelected_ = 0;
    int stashedHideUnselected_ = 0;
    int stashedShowAll_ = 0;
    // The lists show a named filter's choices (not the user's own).
    bool fromNamedFilter_ = false;
    // The filter whose choices the lists show ("[None]": the user's own).
    PString shownFilter_;
    PSetBag hideSettings_;
    PSetBag showSettings_;
};
