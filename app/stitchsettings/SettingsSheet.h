// The stitch settings sheet: the modal dialog in which the user gives the
// selected segments, or a style, their stitch settings page by page. The
// builder offers the dialog every settings page in a fixed order, keeps the
// pages that show at least one setting of the list, links companion pages,
// runs the dialog and hands the settings to apply back through the output
// list (whose copies the caller owns); the caller changes the segments.
#pragma once
#include "corvane/PCommand.h"
#include "tamsic/tamsic.h"
#include <array>
#include <memory>

class PHotTable;
class PSPage;
class PStylePropertyDialog;
class PWindowObject;

// What the laser control page works on in a sheet opened for a design
// window: the window, whose design holds the split laser patterns, and the
// command with which accepting the page writes a pattern into that design.
// The sheet leaves the command here for the caller, which logs it in one
// step with the settings it applies, so that undoing that step also puts the
// earlier pattern back or takes the new one away.
struct LaserControlTarget {
    PWindowObject* designWindow = nullptr;  // not owned
    std::unique_ptr<PCommand> patternChange;
};

// What a page may be constructed with.
struct SettingsPageArgs {
    int runPattern = 0;                         // the programmed page edits a run pattern
    int seitPlotterOn = 0;                      // the laser bitmap page's plotter mode
    LaserControlTarget* controlPage = nullptr;  // the laser control page's design window; none
};
using SettingsPageFactory = PSPage* (*)(PWindowObject* parent, const SettingsPageArgs& args);
// Gives the page its companion page (null when the companion was dropped).
using SettingsPageLink = void (*)(PSPage* page, PSPage* companion);

// The pages of the sheet, in tab order.
enum class SettingsPage : int {
    Text,
    TextEffects,
    ComplexFills,
    ComplexFillEffects,
    Steil,
    Satin,
    SatinEffects,
    FurStitch,
    FurStitchEffects,
    Run,
    Sequin,
    SequinFill,
    Rhinestone,
    RhinestoneFill,
    AutoBoring,
    PullComp,
    PushComp,
    Underlay,
    CustomCorner,
    Programmed,
    Wave,
    CarvedTile,
    FractalFill,
    Applique,
    EStitch,
    Chenille,
    SpiroChenille,
    ChenilleEffects,
    Moss,
    Chain,
    QualityControl,
    CrossStitch,
    CascadeFill,
    Commands,
    StitchSegment,
    LaserCut,
    LaserBitmap,
    Raster,
    Connections,
    LaserControl,
    Count
};
inline constexpr int kSettingsPageCount = static_cast<int>(SettingsPage::Count);

// One row of the page table: the title (string id and text; the programmed
// page's second title for a run pattern) and how the page is made.
struct SettingsPageRow {
    const char* pageClass;
    int titleId;
    const char* title;
    int runTitleId;
    const char* runTitle;
};
const std::array<SettingsPageRow, kSettingsPageCount>& settingsPageRows();

// How each page is made and linked: empty until its page class exists.
// Process state, so that tests can put small pages of their own in place.
struct SettingsPageMaker {
    SettingsPageFactory factory = nullptr;
    SettingsPageLink link = nullptr;
};
std::array<SettingsPageMaker, kSettingsPageCount>& settingsPageMakers();
// How the sheet's dialog is made (null when it cannot be): a
// PStylePropertyDialog unless a test puts its own in place.
using SettingsDialogFactory = PStylePropertyDialog* (*)(PWindowObject* parent, const PString& caption);
SettingsDialogFactory& settingsDialogMaker();

// Builds and runs the sheet: 0 when it ran, 2 when there is no parent or it
// was cancelled, 1 when the dialog or a page could not be made or the dialog
// could not run (the output list then stays as it was).
int buildSettingsSheet(PWindowObject* parent, LaserControlTarget* controlPage, const PList<PSetting*>& settings,
                       PList<PSetting*>& output, int styleMode, const PList<PSetting*>* styleSettings, int readOnly,
                       const PString& caption, double masterDensity, int seitPlotterOn);
// The sheet of the selected segments, "Segment Settings".
int showSegmentSettingsSheet(PWindowObject* parent, const PList<PSetting*>& settings, PList<PSetting*>& output,
                             double masterDensity, int readOnly, int seitPlotterOn);
// The same from the settings ribbon, with the design window for the laser
// control page (and the pattern change it leaves).
int showRibbonSettingsSheet(PWindowObject* parent, LaserControlTarget* controlPage, const PList<PSetting*>& settings,
                            PList<PSetting*>& output, double masterDensity, int readOnly, int seitPlotterOn);
// The sheet of a style: its own settings in the style list.
int showStyleSettingsSheet(PWindowObject* parent, const PList<PSetting*>& settings,
                           const PList<PSetting*>& styleSettings, PList<PSetting*>& output, const PString& caption,
                           double masterDensity);
// The sheet in its choosing form over the source settings (the extra ones
// beside them), titled: the pages show include boxes, and on confirmation
// the result receives copies of the settings chosen (the caller frees them);
// a cancelled sheet leaves it empty. 0 confirmed, 2 cancelled, 1 failed.
int showSettingsFilterSheet(PWindowObject* parent, const PList<PSetting*>& source, const PList<PSetting*>& extra,
                            PList<PSetting*>& result, const PString& title);
// Gives the outline layer the sheets it opens through its seams (the filter
// sheet); the program does it once at start-up.
void installSettingsSheetSeams();
// Runs the style dialog, "Styles", over every setting of the program and the
// application's hot-key table; answers 0.
int showStyleDialog(PWindowObject* parent, const PSetBag& settings, PHotTable* hotKeys);
// While a sheet is open, every kept page binds the sheet's list again (after
// a style was applied to the selection); answers 0.
int refreshOpenSettingsPages();
