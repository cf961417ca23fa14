/*
 * Runs the general page of a design's properties. OnInitDialog fills the controls from the design
 * and remembers the texts it showed; editing a size or the percentage changes the scale and the
 * other two boxes through coupleSize, but not the design. applyProperties, run by the Apply button
 * and on leaving the page, compares the controls with the design and puts the differences into one
 * PDesignPropertyCmd. Afterwards it reads the design back and sets the scale to 1, so that
 * applying again does not repeat the change. Lengths are kept in millimetres and turned into the
 * user's unit as text.
 */
#include "printing/stc_property_page_general.h"
#include "besko/PQuantity.h"
#include "besko/geometry.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/DesignFigures.h"
#include "fosmere/PDesign.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "printing/DesignNoteTags.h"
#include "printing/PDesignPropertyCmd.h"
#include "printing/PropertyTemplates.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace proptemplates;

namespace {
constexpr int kUnlockQuestion = 3034;
// The longest note line noteLines keeps, in bytes.
constexpr int kMaxNoteLine = 999;
constexpr double kMmPerInch = 25.4;

PString countText(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%i", n);
    return PString(buf);
}

PString windowText(const CWnd& w) {
    CString s;
    w.GetWindowText(s);
    return PString(s.GetString());
}

// The number a text begins with (blanks skipped); 0 when it holds none.
double leadingNumber(const PString& text) {
    // strtod stops at the first character that does not fit, so "4.5 mm" reads as 4.5. When it
    // reads nothing, end stays at the start and the result is 0.
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    return end != s && std::isfinite(v) ? v : 0.0;
}

// The design's settings as a bag of copies.
PSetBag designSettings(const UnifiedDesign& d) {
    PSetBag bag;
    for (const PSetting* s : d.getAppliedSettings()) bag.add(s->copy());
    return bag;
}

// A fresh bag with the two start settings at their first choices.
PSetBag startSettingsBag() {
    PSetBag bag;
    bag.add(new PListData(&gDesignStartCommand, &gDesignStartCommandData, 0));
    bag.add(new PListData(&gDesignStartCommandHeight, &gChenilleHeightData, 0));
    return bag;
}
}  // namespace

// Code 4 means inches, and any other code millimetres. The result is in millimetres either way.
double readLengthInUnits(const PString& text, int unitCode) {
    double mm = unitCode == 4 ? PMillimeter(PInch(text)).getValue() : PMillimeter(text).getValue();
    return std::isfinite(mm) ? mm : 0.0;
}

// The inverse of readLengthInUnits, but the text is rounded, so reading it back may give a
// slightly different length. That is why the page compares texts before it parses them.
PString lengthInUnits(double mm, int unitCode) {
    return unitCode == 4 ? PInch(mm / kMmPerInch).getString(0, 2) : PMillimeter(mm).getString(0, 2);
}

BEGIN_MESSAGE_MAP(stc_property_page_general, CPropertyPage)
ON_BN_CLICKED(IDC_APPLY, applyProperties)
ON_BN_CLICKED(IDC_EXPORT, OnExportButton)
ON_EN_KILLFOCUS(IDC_HEIGHT, OnKillFocusHeight)
ON_EN_KILLFOCUS(IDC_WIDTH, OnKillFocusWidth)
ON_EN_KILLFOCUS(IDC_PERCENT, OnKillFocusPercent)
END_MESSAGE_MAP()

stc_property_page_general::stc_property_page_general(PWindowObject* w)
    : CPropertyPage(kGeneralPage),
      startCommandCombo(&gDesignStartCommand, &gDesignStartCommandData, IDC_START_COMMAND_LABEL),
      chenilleHeightCombo(&gDesignStartCommandHeight, &gChenilleHeightData, IDC_CHENILLE_HEIGHT_LABEL),
      machineFormatButton(3),
      window(w) {
    registerTemplates();
    // The button answers the dialog for the combo: the dialog starts from
    // the combo's format, and its OK hands the edited one back to it.
    machineFormatButton.AttachToComboBox(&machineFormatCombo);
}

stc_property_page_general::~stc_property_page_general() { window = nullptr; }

// Null when there is no window or when it is not a design window; design() passes this on, and its
// callers check for it.
IDesignWin* stc_property_page_general::designWindow() const { return dynamic_cast<IDesignWin*>(window); }

UnifiedDesign* stc_property_page_general::design() const {
    IDesignWin* w = designWindow();
    return w ? w->getUnifiedDesign() : nullptr;
}

int stc_property_page_general::lengthUnits() const {
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    // Millimetres (2) unless a user context exists and says it is not metric.
    return user && !user->getUnitPreferences()->isMetric() ? 4 : 2;
}

PString stc_property_page_general::lengthText(double mm) const { return lengthInUnits(mm, lengthUnits()); }
double stc_property_page_general::parseLength(const PString& text) const {
    return readLengthInUnits(text, lengthUnits());
}

PString stc_property_page_general::densityText(double density) const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", density);
    return PString(buf);
}

// Ties the member controls to the dialog's items. The machine format combo and its button are not
// here: OnInitDialog subclasses them itself.
void stc_property_page_general::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PALETTE_NAME, paletteNameEdit);
    DDX_Control(dx, IDC_APPLY, applyButton);
    DDX_Control(dx, IDC_CORDING, cordingCheck);
    DDX_Control(dx, IDC_CUSTOMER, customerEdit);
    DDX_Control(dx, IDC_FABRIC_THICKNESS, fabricThicknessEdit);
    DDX_Control(dx, IDC_DENSITY, densityEdit);
    DDX_Control(dx, IDC_NOTES, notesEdit);
    DDX_Control(dx, IDC_PERCENT, percentEdit);
    DDX_Control(dx, IDC_WIDTH, widthEdit);
    DDX_Control(dx, IDC_HEIGHT, heightEdit);
    DDX_Control(dx, IDC_HOOP_NAME, hoopNameEdit);
    DDX_Control(dx, IDC_START_COMMAND, startCommandCombo);
    DDX_Control(dx, IDC_CHENILLE_HEIGHT, chenilleHeightCombo);
    DDX_Control(dx, IDC_RECIPE, recipeCombo);
}

void stc_property_page_general::showCounts() {
    UnifiedDesign* d = design();
    if (!d) return;
    const PStcDesign& stitches = d->getStcDesign();
    const StitchOptions& format = d->getMachineFormat();
    // The trim count depends on how many jumps the machine format takes for a trim, so the figures
    // are counted again after an apply that may have changed the format.
    const DesignFigures f = countDesignFigures(stitches, format.getJumpsPerTrim());
    ::SetDlgItemText(m_hWnd, IDC_NUM_TRIMS, countText(f.trims).c_str());
    ::SetDlgItemText(m_hWnd, IDC_NUM_STITCHES, countText(f.realStitches).c_str());
    ::SetDlgItemText(m_hWnd, IDC_NUM_JUMPS, countText(f.jumps).c_str());
}

BOOL stc_property_page_general::OnInitDialog() {
    // The base runs DoDataExchange, so the member controls can be used only after this call.
    CPropertyPage::OnInitDialog();
    UnifiedDesign* d = design();
    if (!d) return TRUE;
    auto* dwin = dynamic_cast<DesignWin*>(designWindow());
    // A design that may not be edited can still be read here: its boxes are disabled or read-only,
    // and applyProperties returns at once.
    viewOnly = dwin && dwin->isNotEditable() ? 1 : 0;
    if (viewOnly) {
        applyButton.EnableWindow(FALSE);
        cordingCheck.EnableWindow(FALSE);
        for (CEdit* e :
             {&customerEdit, &fabricThicknessEdit, &densityEdit, &notesEdit, &percentEdit, &widthEdit, &heightEdit})
            e->SetReadOnly(TRUE);
        recipeCombo.EnableWindow(FALSE);
    }

    const PStcDesign& stitches = d->getStcDesign();
    stitches.getExtent(extentMin, extentMax);
    const DesignFigures f = countDesignFigures(stitches, d->getMachineFormat().getJumpsPerTrim());
    colorChangeCount = f.colorChanges;
    sequinStopCount = f.sequins;
    // Without real stitches the jump, stop and colour counts keep their initial values.
    if (f.realStitches) {
        jumpCount = f.jumps;
        stopCount = f.stops;
        colorCount = static_cast<int>(f.blocks.size());
    }
    trimCount = f.trims;
    ::SetDlgItemText(m_hWnd, IDC_NUM_COLORS, countText(colorCount).c_str());
    ::SetDlgItemText(m_hWnd, IDC_NUM_TRIMS, countText(trimCount).c_str());
    ::SetDlgItemText(m_hWnd, IDC_NUM_STITCHES, countText(f.realStitches).c_str());
    ::SetDlgItemText(m_hWnd, IDC_NUM_JUMPS, countText(jumpCount).c_str());
    ::SetDlgItemText(m_hWnd, IDC_NUM_SEQUINS, countText(f.sequins).c_str());

    percentText = PPercent(100).getString(3, 1);
    percentEdit.SetWindowText(percentText.c_str());
    DPoint lo, hi;
    // 0 means the extent was found. The size leaves artwork out.
    if (d->getNonArtworkMinMax(lo, hi) == 0) {
        const double unit = d->getUnitsToMillimetres();
        widthMm = (hi.x - lo.x) * unit;
        heightMm = (hi.y - lo.y) * unit;
        // Written as a negated test so that a value that is not a number fails it too. Such a
        // size, or one above 10000 mm, becomes 0 by 0, which disables the size boxes further down.
        if (!(widthMm <= 10000 && heightMm <= 10000)) widthMm = heightMm = 0;
    }
    // The texts are kept beside the numbers: coupleSize takes a box as edited when its text
    // differs from the one kept here.
    heightText = lengthText(heightMm);
    widthText = lengthText(widthMm);
    heightEdit.SetWindowText(heightText.c_str());
    widthEdit.SetWindowText(widthText.c_str());

    densityShown = densityText(d->getMasterDensity());
    densityEdit.SetWindowText(densityShown.c_str());

    std::string text;
    for (const PString& line : d->getDesignNotes()) {
        PString key, value;
        // Tag lines stay out of the notes box. Customer and cording go to their own controls; the
        // others are not shown, and newNotes carries them over from the design.
        if (notetags::isTagLine(line)) {
            if (notetags::splitTagLine(line, key, value)) {
                if (key.str() == notetags::kCustomerName)
                    customerEdit.SetWindowText(value.c_str());
                else if (key.str() == notetags::kCordingInfo)
                    cordingCheck.SetCheck(value.str() == "Y" ? BST_CHECKED : BST_UNCHECKED);
            }
            continue;
        }
        if (!text.empty()) text += "\r\n";
        text += line.str();
    }
    notesEdit.SetWindowText(text.c_str());

    machineFormatCombo.SubclassDlgItem(IDC_MACHINE_FORMAT, this);
    machineFormatButton.SubclassDlgItem(IDC_MACHINE_FORMAT_EDIT, this);
    if (d->getMachineFormatName().length()) {
        // A copy, because the combo is given a pointer to options that can be changed.
        StitchOptions options = d->getMachineFormat();
        machineFormatCombo.SetDesignFormat(CString(d->getMachineFormatName().c_str()), &options);
    }
    machineFormatCombo.Initialize();
    if (viewOnly) {
        machineFormatCombo.EnableWindow(FALSE);
        machineFormatButton.EnableWindow(FALSE);
    }

    // A length of 0 cannot serve as the base of a ratio. A design with a width but no height, such
    // as a straight line, can still be scaled by its width or the percentage; with neither, all
    // three boxes are shut.
    if (IS_ZERO(widthMm, 1e-9) && IS_ZERO(heightMm, 1e-9)) {
        widthEdit.EnableWindow(FALSE);
        heightEdit.EnableWindow(FALSE);
        percentEdit.EnableWindow(FALSE);
    } else if (IS_ZERO(widthMm, 1e-9)) {
        widthEdit.EnableWindow(FALSE);
    } else if (IS_ZERO(heightMm, 1e-9)) {
        heightEdit.EnableWindow(FALSE);
    }

    thicknessShown = lengthText(d->getStcFabricThickness());
    fabricThicknessEdit.SetWindowText(thicknessShown.c_str());
    paletteNameEdit.SetWindowText(d->getPalette().getPaletteName().c_str());

    PSetBag bag = designSettings(*d);
    startCommandCombo.fillFromBag(bag);
    chenilleHeightCombo.fillFromBag(bag);

    recipeCombo.ResetContent();
    if (d->getUserStyleId().length()) {
        recipeCombo.AddString(d->getUserStyleId().c_str());
        recipeCombo.SetCurSel(0);
    }
    return TRUE;
}

PList<PString> stc_property_page_general::noteLines() {
    PList<PString> lines;
    const std::string text = windowText(notesEdit).str();
    if (text.empty()) return lines;
    size_t at = 0;
    // The test includes the end of the text, so a final line break yields one more, empty line:
    // "a\r\n" gives "a" and "". An empty box gives no lines at all.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxNoteLine) line.resize(kMaxNoteLine);
        lines.add(PString(line));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// Puts the design's notes together again: the typed lines, the customer, the tags this page does
// not own, then cording. An empty customer box or a cleared cording box simply adds no line, which
// removes the old tag.
PList<PString> stc_property_page_general::newNotes() {
    PList<PString> notes = noteLines();
    const PString customer = windowText(customerEdit);
    if (customer.length()) notes.add(PString(std::string(notetags::kCustomerName) + "=" + customer.str()));
    if (UnifiedDesign* d = design())
        for (const PString& line : d->getDesignNotes()) {
            // The page owns two tags; every other tag line (needle comments,
            // tags of later versions) stays as it was.
            PString key, value;
            if (!notetags::isTagLine(line)) continue;
            if (notetags::splitTagLine(line, key, value) &&
                (key.str() == notetags::kCustomerName || key.str() == notetags::kCordingInfo))
                continue;
            notes.add(line);
        }
    if (cordingCheck.GetCheck() == BST_CHECKED) notes.add(PString(std::string(notetags::kCordingInfo) + "=Y"));
    return notes;
}

// FALSE keeps the user on this page. That happens when the exchange fails or when the question
// about unlocking is not answered with Yes.
BOOL stc_property_page_general::OnKillActive() {
    if (!UpdateData(TRUE)) return FALSE;
    return applyProperties();
}

BOOL stc_property_page_general::applyProperties() {
    IDesignWin* w = designWindow();
    UnifiedDesign* d = design();
    if (!w || !d || viewOnly) return TRUE;

    double newDensity = d->getMasterDensity();
    const PString densityNow = windowText(densityEdit);
    // The box shows two decimals, so an untouched text must not be read back: a density of 4.256
    // shown as "4.26" would otherwise change on each apply.
    if (densityNow != densityShown) {
        const double typed = leadingNumber(densityNow);
        // A retyped value that rounds to the present one is no change either: 4.26 against 4.256
        // differs by 0.004 and is dropped, while 4.30 is taken. Text without a number, 0 or less
        // keeps the density.
        if (typed > 0 && std::fabs(typed - newDensity) >= 0.005) newDensity = typed;
    }
    PList<PString> notes = newNotes();
    double thickness = d->getStcFabricThickness();
    const PString thicknessNow = windowText(fabricThicknessEdit);
    if (thicknessNow != thicknessShown) thickness = parseLength(thicknessNow);

    CString formatName;
    StitchOptions options;
    if (machineFormatCombo.GetSelectedFormat(formatName, options) == 0 && formatName.IsEmpty())
        options = StitchOptions();
    const PString name(formatName.GetString());

    // Begins with both settings at their first choice, then lets the two combos store theirs.
    PSetBag start = startSettingsBag();
    startCommandCombo.storeToBag(start);
    chenilleHeightCombo.storeToBag(start);
    PSetBag present = designSettings(*d);
    bool settingsChanged = false;
    for (const PSetting* s : start.getSettings())
        for (const PSetting* m : present.getSettingsMatching(s->getLabel()))
            if (!m->isEqual(*s)) settingsChanged = true;

    // Changes that alter the stitches are kept apart from notes and fabric thickness, because
    // locked segments stand in the way of the first kind only.
    const bool regenerates = settingsChanged || newDensity != d->getMasterDensity() || !IS_EQUAL(scale, 1.0, 1e-9) ||
                             name != d->getMachineFormatName() || options != d->getMachineFormat();
    const bool changes = regenerates || notes != d->getDesignNotes() || thickness != d->getStcFabricThickness();
    // Without a change no command is made, and the canvas is not marked as modified.
    if (!changes) return TRUE;

    // Asked before anything is altered, so any answer but Yes leaves the design and the user's
    // entries as they are.
    if (d->isSegmentLocked() && regenerates) {
        PString caption = appTitle();
        PString text;
        text = getStringResManager()->get(kUnlockQuestion);
        if (PMBYesNo(w, 4, 1).execute(caption, text) != PMessageBox::Yes) return FALSE;
        d->unlockSegments();
    }

    PList<PSetting*> settings = start.getSettings();
    auto* cmd = new PDesignPropertyCmd(w, scale, newDensity, notes, thickness, name, options, &settings);
    auto* dw = dynamic_cast<DesignWin*>(w);
    IToolApp* tools = getToolApp();
    // With a canvas the command goes to the tool application and is not touched here again.
    // Without one it is run and deleted on the spot.
    if (tools && dw && dw->getCanvas()) {
        tools->logCommand(dw->getCanvas(), cmd);
    } else {
        cmd->execute();
        delete cmd;
    }

    // The controls are filled from the design, not from what was typed. The remembered texts then
    // match the boxes, and the next apply finds nothing edited.
    densityShown = densityText(d->getMasterDensity());
    densityEdit.SetWindowText(densityShown.c_str());
    thicknessShown = lengthText(d->getStcFabricThickness());
    fabricThicknessEdit.SetWindowText(thicknessShown.c_str());
    StitchOptions applied = d->getMachineFormat();
    machineFormatCombo.SetDesignFormat(CString(d->getMachineFormatName().c_str()), &applied);
    machineFormatCombo.Initialize();
    showCounts();
    if (dw) {
        dw->updateDesignInfo();
        if (PCanvas* canvas = dw->getCanvas()) canvas->setModified(1);
    }

    // The new size becomes the base of later edits: 50 mm applied at 1.2 becomes 60 mm at 100
    // percent. Multiplying must come before the scale is set to 1, and leaving the scale would
    // enlarge the design again on the next apply.
    heightMm *= scale;
    widthMm *= scale;
    percentBase = 100;
    percentText = PPercent(PString("100")).getString(3, 1);
    percentEdit.SetWindowText(percentText.c_str());
    heightText = lengthText(heightMm);
    widthText = lengthText(widthMm);
    heightEdit.SetWindowText(heightText.c_str());
    widthEdit.SetWindowText(widthText.c_str());
    scale = 1;
    return TRUE;
}

// Turns one edited box into a scale and brings the other two in line. The ratio is taken against
// the size last applied, not the last edit. With 100 by 50 mm, a height of 60 gives 1.2, a width
// of 120 and 120 percent; a percentage of 110 typed next gives 110 by 55, not 132 by 66.
void stc_property_page_general::coupleSize(CEdit& edited, double base, PString& acceptedText, bool percent) {
    if (IS_ZERO(base, 1e-9)) return;
    const PString text = windowText(edited);
    if (text == acceptedText) return;
    const double value = percent ? PPercent(text).getValue() : parseLength(text);
    const double r = value / base;
    // Zero, negative and infinite values would make no usable scale, so the last accepted text
    // returns to the box and the scale stays.
    if (!std::isfinite(r) || IS_ZERO(value, 1e-9) || IS_ZERO(r, 1e-9) || r < 0) {
        edited.SetWindowText(acceptedText.c_str());
        return;
    }
    // The entry is written back in the page's own format. If that equals the accepted text, only
    // the way of typing differed, and the scale must not pick up a rounding difference.
    const PString again = percent ? PPercent(value).getString(3, 1) : lengthText(value);
    edited.SetWindowText(again.c_str());
    if (again == acceptedText) return;
    // acceptedText refers to one of these three members, so the comparisons with it have to come
    // before this point.
    heightText = lengthText(heightMm * r);
    widthText = lengthText(widthMm * r);
    percentText = PPercent(percentBase * r).getString(3, 1);
    if (&edited != &heightEdit) heightEdit.SetWindowText(heightText.c_str());
    if (&edited != &widthEdit) widthEdit.SetWindowText(widthText.c_str());
    if (&edited != &percentEdit) percentEdit.SetWindowText(percentText.c_str());
    // The edited box keeps the text the user sees. The value computed from the ratio could round
    // differently, and the next loss of focus would then look like an edit.
    if (&edited == &heightEdit) heightText = again;
    if (&edited == &widthEdit) widthText = again;
    if (&edited == &percentEdit) percentText = again;
    // Only recorded here; the design is scaled when applyProperties passes this to the command.
    scale = r;
}

void stc_property_page_general::OnKillFocusHeight() { coupleSize(heightEdit, heightMm, heightText, false); }
void stc_property_page_general::OnKillFocusWidth() { coupleSize(widthEdit, widthMm, widthText, false); }
void stc_property_page_general::OnKillFocusPercent() { coupleSize(percentEdit, percentBase, percentText, true); }
