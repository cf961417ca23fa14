/*
 * Runs the save dialog's panel: the types that can be written, the machine format, the option
 * boxes and the transform settings kept for each file type. chooseFileToSave resets the answers of
 * the run, OnInitDialog fills the panel and cuts off its advanced part, and onFilterChanged refits
 * the controls to the selected type. showTransformOptions writes transform_ into the controls and
 * collectTransformOptions reads them back, with showingTransform_ and typed_ keeping the first
 * from setting off the second. After the run getChosenSaveName keeps the choices, and
 * getSelectedFileFormat turns the selected filter into a format.
 */
#include "files/CCustomSaveDialog.h"
#include "besko/PQuantity.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "corrith/corrith.h"
#include "files/CartulonHooks.h"
#include "files/CondensedFile.h"
#include "files/FileDialogPanels.h"
#include "files/SaveTransformProfile.h"
#include "firrow/StitchFile.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include <cctype>
#include <cstdio>
#include <initializer_list>

namespace {
// Who writes a type: the design window itself (its design and outline files
// and drawings), the format library's stitch writers, the main window's
// pattern writer, or the condensed export.
enum class WrittenBy { Window, StitchTable, Pattern, Condensed };
// When a type is offered: always, only for a window with a design of its
// own, or for such a window when condensed files may be saved.
enum class OfferedFor { Always, Design, CondensedDesign };
// The last two fields are separate tests in buildFilterList, and a type has to pass both to be
// listed.
struct CustomSaveDialogFileType {
    int stringId;
    const char* pattern;
    OfferedFor offered;
    WrittenBy writer;
};
// Every type the dialog knows, in the order it lists them. A type is
// offered only where a writer for it exists: a save as any other could only
// fail.
constexpr CustomSaveDialogFileType kCustomSaveDialogFileTypes[] = {
    {3394, "*.LAS", OfferedFor::Design, WrittenBy::Window},
    {3197, "*.VUV", OfferedFor::Design, WrittenBy::Window},
    {2251, "*.TVX", OfferedFor::Design, WrittenBy::Window},
    {1843, "*.TVO", OfferedFor::Design, WrittenBy::Window},
    {681, "*.CND", OfferedFor::CondensedDesign, WrittenBy::Condensed},
    {506, "*.TVS", OfferedFor::Always, WrittenBy::Window},
    {679, "*.DST", OfferedFor::Always, WrittenBy::StitchTable},
    {2598, "*.TBF", OfferedFor::Always, WrittenBy::StitchTable},
    {3169, "*.PES", OfferedFor::Always, WrittenBy::StitchTable},
    {3168, "*.PES", OfferedFor::Always, WrittenBy::StitchTable},
    {3167, "*.PES", OfferedFor::Always, WrittenBy::StitchTable},
    {3166, "*.PES", OfferedFor::Always, WrittenBy::StitchTable},
    {3165, "*.PES", OfferedFor::Always, WrittenBy::StitchTable},
    {2241, "*.DSB", OfferedFor::Always, WrittenBy::StitchTable},
    {4242, "*.DAT", OfferedFor::Always, WrittenBy::StitchTable},
    {4243, "*.U01", OfferedFor::Always, WrittenBy::StitchTable},
    {3198, "*.EMD", OfferedFor::Always, WrittenBy::StitchTable},
    {3170, "*.EMD", OfferedFor::Always, WrittenBy::StitchTable},
    {2206, "*.SEW", OfferedFor::Always, WrittenBy::StitchTable},
    {2235, "*.JEF", OfferedFor::Always, WrittenBy::StitchTable},
    {680, "*.EXP", OfferedFor::Always, WrittenBy::StitchTable},
    {2322, "*.PCM", OfferedFor::Always, WrittenBy::StitchTable},
    {2321, "*.PCS", OfferedFor::Always, WrittenBy::StitchTable},
    {2207, "*.CSD", OfferedFor::Always, WrittenBy::StitchTable},
    {2117, "*.PAT", OfferedFor::Always, WrittenBy::Pattern},
    {2118, "*.T15", OfferedFor::Always, WrittenBy::Pattern},
    {2208, "*.XXX", OfferedFor::Always, WrittenBy::StitchTable},
    {2027, "*.HUS", OfferedFor::Always, WrittenBy::StitchTable},
    {2969, "*.SHV", OfferedFor::Always, WrittenBy::StitchTable},
    {3518, "*.VIP", OfferedFor::Always, WrittenBy::StitchTable},
    {4100, "*.VP3", OfferedFor::Always, WrittenBy::StitchTable},
    {2242, "*.DSZ", OfferedFor::Always, WrittenBy::StitchTable},
    {3665, "*.Z??", OfferedFor::Always, WrittenBy::StitchTable},
    {518, "*.DXF", OfferedFor::Design, WrittenBy::Window},
};

// The generations of the one pattern "*.PES", by their descriptions.
struct PesGeneration {
    int stringId;
    int format;
};
// The numbers repeat those of the *.PES entries above, since getSelectedFileFormat tells the
// generations apart by description alone. An entry added there without a row here would be taken
// for PDFF_PES6.
constexpr PesGeneration kPesGenerations[] = {
    {3169, PDFF_PES6}, {3168, PDFF_PES5}, {3167, PDFF_PES4}, {3166, PDFF_PES2}, {3165, PDFF_PES1}};

bool hasWriter(const CustomSaveDialogFileType& t) {
    switch (t.writer) {
    case WrittenBy::Window:
    case WrittenBy::Pattern:
    case WrittenBy::Condensed: return true;
    case WrittenBy::StitchTable:
        // Adding 1 skips the star, so "*.DST" is looked up as ".DST". Only this group depends on
        // what the format library can write; the other writers count as present.
        return PStitchFile::isStitchFormat(PStitchFile::formatOfExtension(PString(t.pattern + 1))) != 0;
    }
    return false;
}
}  // namespace

CCustomSaveDialog::CCustomSaveDialog()
    : CCustomFileDialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, nullptr) {
    m_ofn.Flags |= OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_ENABLETEMPLATE;
    filepanels::ensureTemplates();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(filepanels::kSave);
    // The two controls get their windows in OnInitDialog. Until then the combo has no handle,
    // which onFilterChanged checks for.
    machineFormatCombo_ = std::make_unique<CMachineFormatsComboBox>();
    machineFormatEditButton_ = std::make_unique<CMachineFormatsEditButton>(3);
    machineFormatEditButton_->AttachToComboBox(machineFormatCombo_.get());
}

// The edit button goes before the combo it is attached to.
CCustomSaveDialog::~CCustomSaveDialog() { machineFormatEditButton_.reset(); }

// Each edit box has a handler of its own so that typed_ can record which one was typed into. Check
// boxes can share one, because their states are simply read anew.
BEGIN_MESSAGE_MAP(CCustomSaveDialog, CCustomFileDialog)
ON_CBN_SELCHANGE(filepanels::kSaveMachineFormatCombo, OnMachineFormatChanged)
ON_BN_CLICKED(filepanels::kSelectionOnlyBox, OnOptionClicked)
ON_BN_CLICKED(filepanels::kSaveImagesBox, OnOptionClicked)
ON_BN_CLICKED(filepanels::kSaveIconBox, OnOptionClicked)
ON_BN_CLICKED(filepanels::kAdvancedButton, OnAdvanced)
ON_BN_CLICKED(filepanels::kQuickChangeBox, OnActivateQuickChange)
ON_BN_CLICKED(filepanels::kSaveSettingsButton, OnSaveSettings)
ON_BN_CLICKED(filepanels::kMirrorXBox, OnTransformChanged)
ON_BN_CLICKED(filepanels::kMirrorYBox, OnTransformChanged)
ON_BN_CLICKED(filepanels::kTraceDesignBox, OnTransformChanged)
ON_BN_CLICKED(filepanels::kMapCommandsBox, OnTransformChanged)
ON_EN_CHANGE(filepanels::kRotateEdit, OnRotateTyped)
ON_EN_CHANGE(filepanels::kScaleXEdit, OnScaleXTyped)
ON_EN_CHANGE(filepanels::kScaleYEdit, OnScaleYTyped)
ON_EN_CHANGE(filepanels::kVerticalMoveEdit, OnVerticalMoveTyped)
END_MESSAGE_MAP()

namespace {
IConsoleApp* customSaveDialogConsole() { return getConsoleApp(); }

bool isOneOf(const PString& extension, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (extension == k) return true;
    return false;
}

// The transform controls, enabled and disabled together.
constexpr int kTransformControls[] = {
    filepanels::kTransformationGroup,   filepanels::kScaleLabel,       filepanels::kScaleXLabel,
    filepanels::kScaleYLabel,           filepanels::kScaleXEdit,       filepanels::kScaleYEdit,
    filepanels::kMirrorLabel,           filepanels::kMirrorXBox,       filepanels::kMirrorYBox,
    filepanels::kRotateLabel,           filepanels::kRotateEdit,       filepanels::kSaveSettingsButton,
    filepanels::kStitchParametersGroup, filepanels::kQuickChangeGroup, filepanels::kQuickChangeBox,
    filepanels::kVerticalMoveLabel,     filepanels::kVerticalMoveEdit};
}  // namespace

// UpdateData(TRUE) comes through here and copies the three boxes into their members; OnInitDialog
// and OnOptionClicked refresh them that way.
void CCustomSaveDialog::DoDataExchange(CDataExchange* dx) {
    CCustomFileDialog::DoDataExchange(dx);
    DDX_Check(dx, filepanels::kSelectionOnlyBox, selectionOnly_);
    DDX_Check(dx, filepanels::kSaveImagesBox, saveImagesCheck_);
    DDX_Check(dx, filepanels::kSaveIconBox, saveIcon_);
}

BOOL CCustomSaveDialog::OnInitDialog() {
    CCustomFileDialog::OnInitDialog();
    if (CWnd* box = GetDlgItem(filepanels::kSelectionOnlyBox)) {
        box->ShowWindow(selectionOnlyShown_ ? SW_SHOW : SW_HIDE);
        // Unticked at the start whether shown or not, in line with chooseFileToSave, which sets
        // selectionOnly_ to 0.
        CheckDlgButton(m_hWnd, filepanels::kSelectionOnlyBox, BST_UNCHECKED);
    }
    machineFormatCombo_->SubclassDlgItem(filepanels::kSaveMachineFormatCombo, this);
    // The combo must be bound to its window first, because the formats are put into that window.
    showMachineFormats(*machineFormatCombo_);
    machineFormatEditButton_->SubclassDlgItem(filepanels::kSaveMachineFormatEdit, this);
    machineFormatCombo_->EnableWindow(TRUE);
    machineFormatEditButton_->EnableWindow(TRUE);
    // The head modes and the user's default are not served by this dialog:
    // they stay disabled rather than answer nothing.
    for (int id : {filepanels::kSingleHeadButton, filepanels::kMultiHeadButton, filepanels::kExtraStopBox,
                   filepanels::kMakeDefaultButton})
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(FALSE);
    IConsoleApp* app = customSaveDialogConsole();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    // The user's choice is the box's, also for the types that show it
    // after a type without pictures.
    savedIconCheck_ = !user || user->getSaveIconsWithFiles() ? 1 : 0;
    CheckDlgButton(m_hWnd, filepanels::kSaveIconBox, savedIconCheck_ ? BST_CHECKED : BST_UNCHECKED);
    advancedShown_ = 0;
    transformTaken_ = 0;
    CheckDlgButton(m_hWnd, filepanels::kSaveImagesBox, saveImages_ ? BST_CHECKED : BST_UNCHECKED);
    if (!isCartulonAvailable())
        if (CWnd* button = GetDlgItem(filepanels::kSaveCartulonButton)) button->ShowWindow(SW_HIDE);
    // The advanced part is cut off until asked for.
    RECT r;
    GetWindowRect(&r);
    // The panel still has its full height here, so this gives pixels for each unit of the
    // template. If the panel measures 600 pixels and the collapsed height is two thirds of the
    // full one, 400 pixels remain.
    const double scale = static_cast<double>(r.bottom - r.top) / filepanels::kSavePanelHeight;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, r.right - r.left,
                   static_cast<int>(scale * filepanels::kSavePanelCollapsedHeight), SWP_NOMOVE | SWP_NOZORDER);
    // Comes last so that the members match the boxes as just set; a tick set by code sends no
    // click that would bring OnOptionClicked in.
    UpdateData(TRUE);
    return TRUE;
}

void CCustomSaveDialog::onFilterChanged() {
    if (!machineFormatCombo_->GetSafeHwnd()) return;
    const PString pattern = getSelectedFilterPattern();
    if (pattern.isEmpty()) {
        machineFormatCombo_->Initialize();
        return;
    }
    machineFormatCombo_->FilterCompatibleFormats(
        static_cast<PDiskFileFormat>(PFileFormat::convertFilterToFileFormat(pattern)), 0, 0);
    // Only the design files keep images.
    std::string extension = pattern.subString(1).str();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The star and the capitals are gone by now, so "*.TVX" is compared as ".tvx".
    const bool keepsImages = extension == ".tvx" || extension == ".las";
    if (CWnd* box = GetDlgItem(filepanels::kSaveImagesBox)) {
        // The tick appears only for a type that keeps images. saveImages_, the choice of the last
        // confirmed save, is left alone, so going from .tvx to .dst and back shows it again.
        CheckDlgButton(m_hWnd, filepanels::kSaveImagesBox, keepsImages && saveImages_ ? BST_CHECKED : BST_UNCHECKED);
        box->EnableWindow(keepsImages ? TRUE : FALSE);
    }
    const PString selected = getSelectedFilterExtension();
    updateSaveIconBox(selected);
    IConsoleApp* app = customSaveDialogConsole();
    // The options are stored by extension. They are loaded before the controls are updated, so
    // that showTransformOptions has those of the new type to show.
    if (PProfile* state = app ? app->getStateProfile() : nullptr) readTransformOptions(*state, selected, transform_);
    updateTransformControls(selected);
    // Read after updateSaveIconBox, which may have changed the box by code and so without a click
    // message.
    saveIcon_ = IsDlgButtonChecked(m_hWnd, filepanels::kSaveIconBox) == BST_CHECKED ? 1 : 0;
}

void CCustomSaveDialog::updateSaveIconBox(const PString& extension) {
    CWnd* box = GetDlgItem(filepanels::kSaveIconBox);
    if (!box) return;
    if (isOneOf(extension, {".tbf", ".dst", ".dsb", ".dsz"})) {
        CheckDlgButton(m_hWnd, filepanels::kSaveIconBox, savedIconCheck_ ? BST_CHECKED : BST_UNCHECKED);
        box->EnableWindow(TRUE);
        return;
    }
    // The person's choice is kept while a type without pictures is shown.
    if (IsDlgButtonChecked(m_hWnd, filepanels::kSaveIconBox) == BST_CHECKED) {
        CheckDlgButton(m_hWnd, filepanels::kSaveIconBox, BST_UNCHECKED);
        savedIconCheck_ = 1;
    } else if (box->IsWindowEnabled()) {
        // An empty box counts as the person's choice only while it is enabled; a disabled one was
        // emptied here. From .dst with a tick to .pes, the branch above keeps 1 and the box is
        // emptied and disabled. Going on to .exp matches neither branch, so the 1 is still there
        // when .dst comes back.
        savedIconCheck_ = 0;
    }
    box->EnableWindow(FALSE);
}

void CCustomSaveDialog::updateTransformControls(const PString& extension) {
    auto enable = [&](int id, bool on) {
        if (CWnd* c = GetDlgItem(id)) c->EnableWindow(on ? TRUE : FALSE);
    };
    if (isOneOf(extension, {".tvx", ".tvo", ".las", ".dxf"})) {
        enable(filepanels::kAdvancedButton, false);
        if (advancedShown_) {
            collectTransformOptions();
            for (int id : kTransformControls) enable(id, false);
            enable(filepanels::kTraceDesignBox, false);
            enable(filepanels::kMapCommandsBox, false);
        }
        return;
    }
    // While the advanced part is cut off, only its button needs attention; OnAdvanced comes back
    // here to fill and enable the rest.
    if (!advancedShown_) {
        enable(filepanels::kAdvancedButton, true);
        return;
    }
    showTransformOptions();
    for (int id : kTransformControls) enable(id, true);
    // These two boxes depend on the type and so stand outside kTransformControls: tracing is
    // offered for the extensions listed, command mapping for .dsz alone.
    enable(filepanels::kTraceDesignBox,
           isOneOf(extension, {".tvs", ".dst", ".tbf", ".dsb", ".dsz", ".ksm", ".tap", ".exp"}));
    enable(filepanels::kMapCommandsBox, extension == ".dsz");
}

void CCustomSaveDialog::showTransformOptions() {
    // Setting an edit box's text sends EN_CHANGE before the call returns. The flag makes typedInto
    // ignore those messages, or each text set here would count as typed. It has to be cleared at
    // the end, or real typing would be ignored as well.
    showingTransform_ = 1;
    typed_ = 0;
    char text[64];
    // The angle is shown without decimals, so 22.4 appears as 22. This is one reason why a text
    // nobody touched is not read back: 22 would replace 22.4.
    std::snprintf(text, sizeof text, "%4.0f", transform_.rotationAngle);
    ::SetDlgItemText(m_hWnd, filepanels::kRotateEdit, text);
    std::snprintf(text, sizeof text, "%d", transform_.scaleXPercent);
    ::SetDlgItemText(m_hWnd, filepanels::kScaleXEdit, text);
    std::snprintf(text, sizeof text, "%d", transform_.scaleYPercent);
    ::SetDlgItemText(m_hWnd, filepanels::kScaleYEdit, text);
    CheckDlgButton(m_hWnd, filepanels::kMirrorXBox, transform_.mirrorX ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, filepanels::kMirrorYBox, transform_.mirrorY ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, filepanels::kQuickChangeBox, transform_.quickChange ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemText(m_hWnd, filepanels::kVerticalMoveEdit,
                     PMillimeter(transform_.quickChangeVerticalMove / 10).getString(0, 2).c_str());
    if (CWnd* edit = GetDlgItem(filepanels::kVerticalMoveEdit))
        edit->EnableWindow(transform_.quickChange ? TRUE : FALSE);
    CheckDlgButton(m_hWnd, filepanels::kTraceDesignBox, transform_.traceDesign ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, filepanels::kMapCommandsBox, transform_.mapCommands ? BST_CHECKED : BST_UNCHECKED);
    showingTransform_ = 0;
}

// Expects controls that showTransformOptions has filled, since the check boxes are read on each
// call, touched or not. The edit texts are read only when their bit in typed_ is set.
void CCustomSaveDialog::collectTransformOptions() {
    auto text = [&](int id) {
        char buffer[128] = {};
        ::GetDlgItemText(m_hWnd, id, buffer, sizeof buffer);
        return PString(buffer);
    };
    // Only what the person typed since the text was shown is taken.
    if (typed_ & kTypedRotate) takeTypedRotation(text(filepanels::kRotateEdit), transform_);
    if (typed_ & kTypedScaleX)
        takeTypedScale(text(filepanels::kScaleXEdit), transform_.scaleXPercent, transform_.scaleXOn);
    if (typed_ & kTypedScaleY)
        takeTypedScale(text(filepanels::kScaleYEdit), transform_.scaleYPercent, transform_.scaleYOn);
    if (typed_ & kTypedMove) takeTypedVerticalMove(text(filepanels::kVerticalMoveEdit), transform_);
    auto checked = [&](int id) { return IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0; };
    transform_.mirrorX = checked(filepanels::kMirrorXBox);
    transform_.mirrorY = checked(filepanels::kMirrorYBox);
    transform_.quickChange = checked(filepanels::kQuickChangeBox);
    transform_.traceDesign = checked(filepanels::kTraceDesignBox);
    transform_.mapCommands = checked(filepanels::kMapCommandsBox);
}

void CCustomSaveDialog::typedInto(int which) {
    if (showingTransform_) return;
    // The bits add up: after typing an angle and then an X scale both are set, and
    // collectTransformOptions reads both texts on each call until showTransformOptions sets typed_
    // back to 0.
    typed_ |= which;
    OnTransformChanged();
}

void CCustomSaveDialog::OnRotateTyped() { typedInto(kTypedRotate); }
void CCustomSaveDialog::OnScaleXTyped() { typedInto(kTypedScaleX); }
void CCustomSaveDialog::OnScaleYTyped() { typedInto(kTypedScaleY); }
void CCustomSaveDialog::OnVerticalMoveTyped() { typedInto(kTypedMove); }

void CCustomSaveDialog::OnTransformChanged() {
    // Before the advanced part is opened the controls do not show transform_ yet, and while they
    // are being filled they show only part of it. Reading them then would overwrite options with
    // states nobody chose.
    if (!showingTransform_ && advancedShown_) collectTransformOptions();
}

void CCustomSaveDialog::OnActivateQuickChange() {
    if (CWnd* edit = GetDlgItem(filepanels::kVerticalMoveEdit))
        edit->EnableWindow(IsDlgButtonChecked(m_hWnd, filepanels::kQuickChangeBox) == BST_CHECKED ? TRUE : FALSE);
    // The tick is itself one of the transform options, so it is collected like the others.
    OnTransformChanged();
}

void CCustomSaveDialog::OnSaveSettings() {
    // Collecting first makes the stored options match what the controls show. They go under the
    // selected type's extension, the same key by which onFilterChanged reads them.
    collectTransformOptions();
    IConsoleApp* app = customSaveDialogConsole();
    if (PProfile* state = app ? app->getStateProfile() : nullptr)
        writeTransformOptions(*state, getSelectedFilterExtension(), transform_);
}

void CCustomSaveDialog::OnAdvanced() {
    // Set before updateTransformControls is called below, which fills and enables the controls
    // only when this is set.
    advancedShown_ = 1;
    RECT panel, common;
    GetWindowRect(&panel);
    HWND parent = ::GetParent(m_hWnd);
    ::GetWindowRect(parent, &common);
    // The counterpart of the sum in OnInitDialog: the panel is collapsed now, so its height is
    // divided by the collapsed one. If it measures 200 pixels and the full height comes to 350,
    // grow is 150; the common dialog becomes 150 pixels taller too, and moves up by 10.
    const double scale = static_cast<double>(panel.bottom - panel.top) / filepanels::kSavePanelCollapsedHeight;
    const int full = static_cast<int>(scale * filepanels::kSavePanelHeight);
    const int grow = full - (panel.bottom - panel.top);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, panel.right - panel.left, full, SWP_NOMOVE | SWP_NOZORDER);
    ::SetWindowPos(parent, nullptr, common.left, common.top - 10, common.right - common.left,
                   common.bottom - common.top + grow, SWP_NOZORDER);
    const PString extension = getSelectedFilterExtension();
    IConsoleApp* app = customSaveDialogConsole();
    if (PProfile* state = app ? app->getStateProfile() : nullptr) readTransformOptions(*state, extension, transform_);
    updateTransformControls(extension);
    // The panel opens once in a run. With advancedShown_ set, no path through
    // updateTransformControls enables the button again; OnInitDialog resets the flag for the next
    // run.
    if (CWnd* button = GetDlgItem(filepanels::kAdvancedButton)) button->EnableWindow(FALSE);
}

void CCustomSaveDialog::OnMachineFormatChanged() { takeMachineFormat(*machineFormatCombo_); }

void CCustomSaveDialog::OnOptionClicked() { UpdateData(TRUE); }

int CCustomSaveDialog::buildFilterList(PList<PString>& list, int noOutlineFormats, int noCondensed) {
    list.clear();
    PStringResManager* res = getStringResManager();
    for (const CustomSaveDialogFileType& t : kCustomSaveDialogFileTypes) {
        // This flag drops everything not marked Always, the condensed type included. The next test
        // drops only the condensed type, when the caller or isCondensedSaveAsAllowed rules it out.
        if (t.offered != OfferedFor::Always && noOutlineFormats) continue;
        if (t.offered == OfferedFor::CondensedDesign && (noCondensed || !isCondensedSaveAsAllowed())) continue;
        if (!hasWriter(t)) continue;
        // Description and pattern go in as a pair, in this order; getSelectedFileFormat counts on
        // that when it works out the place of a description.
        list.add(res->get(t.stringId));
        list.add(PString(t.pattern));
    }
    return 0;
}

void CCustomSaveDialog::setFileName(const PString& name) {
    std::string s = name.str();
    const size_t slash = s.find_last_of("\\/");
    const size_t dot = s.rfind('.');
    // "D:\a.b\rose.dst" becomes "D:\a.b\rose", which itself would stay as it is, because its last
    // dot comes before the last separator. Only the last extension goes: "rose.v2.dst" leaves
    // "rose.v2".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.erase(dot);
    CCustomFileDialog::setFileName(PString(s));
}

void CCustomSaveDialog::getChosenSaveName(PString& name) {
    // With any answer but 0 the method ends here, and neither the icon setting nor the image
    // choice of this run is kept.
    if (applySelectedExtension(name) != 0) return;
    if (IConsoleApp* app = customSaveDialogConsole())
        if (PProfileUserContext* user = app->getUserContext()) user->setSaveIconsWithFiles(saveIcon_);
    // Kept for the next run, where OnInitDialog sets the box from it.
    saveImages_ = saveImagesCheck_;
    // The window being saved takes the options it is written with.
    transformTaken_ = window_ ? 1 : 0;
}

int CCustomSaveDialog::chooseFileToSave(PString& path, const CString& title, const PList<PString>& filters) {
    // The same dialog object can be run again. Without these resets a cancelled run would leave
    // the selection choice and the transform mark of the run before in place.
    selectionOnly_ = 0;
    transformTaken_ = 0;
    return CCustomFileDialog::chooseFileToSave(path, title, filters);
}

int CCustomSaveDialog::getSelectedFileFormat(int& format) const {
    format = PDFF_None;
    const PString extension = getSelectedFilterExtension();
    if (!extension.isEmpty()) format = PFileFormat::convertExtToFileFormat(extension);
    if (format == PDFF_PES6) {
        // One pattern, five generations: the description tells which.
        const int n = static_cast<int>(m_ofn.nFilterIndex ? m_ofn.nFilterIndex : 1);
        // nFilterIndex counts from 1, and each filter takes two strings, so filter n has its
        // description at 2n - 2. If TVS, DST, TBF and two PES entries lead the list, the fifth
        // filter gives index 8, the description numbered 3168, and so PDFF_PES5. An index past the
        // list gives an empty description.
        const PString description = 2 * n - 2 < filterList_.length() ? filterList_[2 * n - 2] : PString();
        PStringResManager* res = getStringResManager();
        // The texts are compared, not the numbers, so the list must have been built from the same
        // string resources. If no row matches, the format stays PDFF_PES6.
        for (const PesGeneration& g : kPesGenerations)
            if (description == res->get(g.stringId)) format = g.format;
    }
    return format == PDFF_None ? kNoSelectedFormat : 0;
}

int CCustomSaveDialog::getChosenFilterFormat() const {
    int format = PDFF_None;
    // The answer can be dropped here, because format is set to PDFF_None at the start and keeps
    // that value when no format is found.
    getSelectedFileFormat(format);
    return format;
}
