/*
 * Edits the settings for exchanging artwork with the hosted drawing program. OnInitDialog fills
 * three mode lists and the thickness list, sets the check boxes and then disables what the current
 * choices rule out; the click and selection handlers keep those rules up while the page is open.
 * OnOK reads the controls directly and stores everything, disabled controls included. The mode
 * lists carry their stored value as item data, while a thickness is stored both by its place in
 * the list and by its width.
 */
#include "progsettings/CVelmoraSetPage.h"
#include "corrith/corrith.h"
#include "progsettings/UserSettingsTemplates.h"
#include <cstdio>
#include <string>

using namespace usersettings;

IMPLEMENT_DYNCREATE(CVelmoraSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CVelmoraSetPage, CPropertyPage)
ON_BN_CLICKED(IDC_SELECTION_ONLY, OnSelectionOnly)
ON_BN_CLICKED(IDC_ALL_ARTWORK, OnAllArtwork)
ON_CBN_SELCHANGE(IDC_FILL_MODE, OnModeChanged)
ON_CBN_SELCHANGE(IDC_OUTLINE_MODE, OnModeChanged)
ON_CBN_SELCHANGE(IDC_THICK_MODE, OnModeChanged)
END_MESSAGE_MAP()

namespace {
// Each list's entries: string, value.
constexpr int kFillModes[][2] = {{3349, 0}, {3350, 1}, {3351, 2}, {3352, 3}, {1210, 4}};
constexpr int kOutlineModes[][2] = {{1196, 0}, {2950, 1}};
constexpr int kThickModes[][2] = {{1196, 0}, {1736, 1}, {1210, 2}};
// Widths in millimetres, by list position; position 0 is the entry that reads as disabled. OnOK
// stores the width beside the index, so changing a value here does not alter a width already
// stored until the page is confirmed again.
constexpr double kWidths[CVelmoraSetPage::kThicknesses] = {0, 0.0762, 0.176, 0.353, 0.706, 1.411, 2.822, 5.644};
constexpr int kDisabled = 3147, kMillimetres = 1011, kHairline = 3129;
}  // namespace

CVelmoraSetPage::CVelmoraSetPage() : UserSettingsPage(kVelmoraPage) {}

CVelmoraSetPage::CVelmoraSetPage(PProfileWorkstationContext* workstation, int pageMode)
    : UserSettingsPage(kVelmoraPage), workstationContext(workstation), mode(pageMode) {}

void CVelmoraSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_THICK_MODE, thickModeCombo);
    DDX_Control(dx, IDC_OUTLINE_MODE, outlineModeCombo);
    DDX_Control(dx, IDC_THICKNESS, thicknessCombo);
    DDX_Control(dx, IDC_FILL_MODE, fillModeCombo);
    DDX_Control(dx, IDC_SHOW_DIALOG, showDialogCheck);
    DDX_Control(dx, IDC_REFRESH, refreshCheck);
    DDX_Control(dx, IDC_RESYNC, resyncCheck);
    DDX_Control(dx, IDC_SELECTION_ONLY, selectionOnlyCheck);
    DDX_Control(dx, IDC_ALL_ARTWORK, allArtworkCheck);
    DDX_Control(dx, IDC_AUTO_STARTSTOP, autoStartStopCheck);
}

// Fills a list from pairs of string id and value and selects the entry whose value is stored. A
// stored -1, which selectedValue returns for a list without a selection, is shown as value 1.
void CVelmoraSetPage::fillModes(CComboBox& combo, const int (*entries)[2], int count, int stored) {
    if (stored == -1) stored = 1;
    for (int i = 0; i < count; ++i) {
        const int at = combo.AddString(text(entries[i][0]));
        // Uses the position AddString returns, not i, so the value stays with its text even if the
        // list sorts its entries.
        combo.SetItemData(at, static_cast<DWORD_PTR>(entries[i][1]));
    }
    // Starts from no selection, so a stored value that matches no entry leaves the list blank.
    combo.SetCurSel(-1);
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<int>(combo.GetItemData(i)) == stored) {
            combo.SetCurSel(i);
            break;
        }
}

// Builds the thickness list and the parallel array of texts and widths. It uses the context
// without a null check, so it may be called only where there is one, as OnInitDialog does.
void CVelmoraSetPage::fillThicknesses() {
    thicknesses.RemoveAll();
    const std::string mm = text(kMillimetres).GetString();
    for (int i = 0; i < kThicknesses; ++i) {
        CorelThick entry;
        entry.width = kWidths[i];
        char number[64];
        if (i == 0) {
            entry.text = text(kDisabled);
        } else if (i == 1) {
            // Four decimals here, because three would show 0.0762 as 0.076. The remaining widths
            // have at most three, so 0.353 is shown in full.
            std::snprintf(number, sizeof number, "%.4f ", kWidths[i]);
            entry.text = CString(std::string(number) + mm + " (" + text(kHairline).GetString() + ")");
        } else {
            std::snprintf(number, sizeof number, "%.3f ", kWidths[i]);
            entry.text = CString(std::string(number) + mm);
        }
        // Array and list grow together, since OnOK uses the list's position as an index into the
        // array.
        thicknesses.Add(entry);
        thicknessCombo.AddString(entry.text);
    }
    const int index = workstationContext->getCorelThickIndex();
    // An index outside 0 to 7 selects nothing.
    thicknessCombo.SetCurSel(index >= 0 && index < kThicknesses ? index : -1);
}

// The value attached to the selected entry, or -1 when nothing is selected. The result is a value
// from the mode tables and not a list position.
int CVelmoraSetPage::selectedValue(const CComboBox& combo) {
    const int at = combo.GetCurSel();
    return at >= 0 && at < combo.GetCount() ? static_cast<int>(combo.GetItemData(at)) : -1;
}

BOOL CVelmoraSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        fillModes(fillModeCombo, kFillModes, 5, ws->getCorelFillMode());
        fillModes(outlineModeCombo, kOutlineModes, 2, ws->getCorelOutlineMode());
        fillModes(thickModeCombo, kThickModes, 3, ws->getCorelThickOutlineMode());
        fillThicknesses();
        if (ws->getCorelArtworkToArtwork()) setChecked(IDC_ALL_ARTWORK, 1);
        // With all artwork chosen, the modes and the start/stop option are locked but keep their
        // contents.
        if (isChecked(IDC_ALL_ARTWORK))
            for (int id : {IDC_FILL_MODE, IDC_OUTLINE_MODE, IDC_THICK_MODE, IDC_AUTO_STARTSTOP}) enableItem(id, false);
        setChecked(IDC_SELECTION_ONLY, ws->getcorelSelectionOnly());
        setChecked(IDC_RESYNC, ws->getcorelReplaceVanth());
        setChecked(IDC_REFRESH, ws->getcorelRefreshCorel());
        setChecked(IDC_SHOW_DIALOG, ws->getcorelShowDialog());
        setChecked(IDC_AUTO_STARTSTOP, ws->getcorelAutoStartStop());
        // Must come after the resync box has been set from the context, or the stored value would
        // bring back the check mark cleared here.
        if (isChecked(IDC_SELECTION_ONLY)) {
            enableItem(IDC_RESYNC, false);
            setChecked(IDC_RESYNC, 0);
        }
        // Tests the stored modes, not the lists: a stored -1 is not 0 and so leaves the option
        // enabled.
        if (ws->getCorelFillMode() == 0 && ws->getCorelOutlineMode() == 0 && ws->getCorelThickOutlineMode() == 0)
            enableItem(IDC_AUTO_STARTSTOP, false);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CVelmoraSetPage::OnOK() {
    UpdateData(TRUE);
    if (PProfileWorkstationContext* ws = workstationContext) {
        ws->setCorelArtworkToArtwork(isChecked(IDC_ALL_ARTWORK));
        ws->setCorelFillMode(selectedValue(fillModeCombo));
        ws->setCorelOutlineMode(selectedValue(outlineModeCombo));
        ws->setCorelThickOutlineMode(selectedValue(thickModeCombo));
        const int index = thicknessCombo.GetCurSel();
        // No thickness chosen is stored as index 0 and width 0, the same pair as the first entry.
        // Otherwise index 3, for example, stores the width 0.353.
        if (index < 0 || index >= thicknesses.GetSize()) {
            ws->setCorelThickIndex(0);
            ws->setCorelThickWidth(0);
        } else {
            ws->setCorelThickIndex(index);
            ws->setCorelThickWidth(thicknesses[index].width);
        }
        ws->setcorelSelectionOnly(isChecked(IDC_SELECTION_ONLY));
        ws->setcorelReplaceVanth(isChecked(IDC_RESYNC));
        ws->setcorelRefreshCorel(isChecked(IDC_REFRESH));
        ws->setcorelShowDialog(isChecked(IDC_SHOW_DIALOG));
        ws->setcorelAutoStartStop(isChecked(IDC_AUTO_STARTSTOP));
    }
    CPropertyPage::OnOK();
}

// Selection only and resync exclude each other. Checking the first clears and locks the second;
// unchecking it unlocks resync but does not bring back its earlier check mark.
void CVelmoraSetPage::OnSelectionOnly() {
    if (isChecked(IDC_SELECTION_ONLY)) {
        enableItem(IDC_RESYNC, false);
        setChecked(IDC_RESYNC, 0);
    } else {
        enableItem(IDC_RESYNC, true);
    }
}

// Locks or unlocks the same four controls as OnInitDialog, by the state the box has now.
void CVelmoraSetPage::OnAllArtwork() {
    const bool on = !isChecked(IDC_ALL_ARTWORK);
    for (int id : {IDC_FILL_MODE, IDC_OUTLINE_MODE, IDC_THICK_MODE, IDC_AUTO_STARTSTOP}) enableItem(id, on);
}

void CVelmoraSetPage::OnModeChanged() {
    // Compares list positions: 0 is the first entry, whose value is 0 in each mode table. A list
    // without a selection gives -1 and so also counts as a mode other than the first.
    const bool any =
        fillModeCombo.GetCurSel() != 0 || outlineModeCombo.GetCurSel() != 0 || thickModeCombo.GetCurSel() != 0;
    // The start/stop option is locked only while all three lists stand on their first entry.
    enableItem(IDC_AUTO_STARTSTOP, any);
}
