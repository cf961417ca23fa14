/*
 * Fills a combo box with machine format names and turns the selected text back into a name and
 * options. The default format carries one suffix, and an optional design format, held in
 * designEntry_ and designOptions_, carries another. Initialize lists all formats, while the filter
 * methods list those that suit a file format or lock the box when there is no choice to make.
 * SetDesignFormat only records its data, so call it before the fill that should show it. Lookups
 * compare whole entry texts, so entries and the text to select must be built with the same
 * suffixes.
 */
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormats.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "broskel/Resources.h"
#include "firrow/MachineFormats.h"
#include "firrow/StitchFile.h"

IMPLEMENT_DYNAMIC(CMachineFormatsComboBox, CComboBox)

CMachineFormatsComboBox::CMachineFormatsComboBox()
    : defaultSuffix_(broskelString(IDS_DEFAULT_SUFFIX).c_str()),
      designSuffix_(broskelString(IDS_DESIGN_SUFFIX).c_str()) {}

// The button is only referred to, never deleted here.
CMachineFormatsComboBox::~CMachineFormatsComboBox() { editButton_ = nullptr; }

void CMachineFormatsComboBox::enableEditButton(BOOL enable) {
    // The button is optional, and one without a window is skipped.
    if (editButton_ && editButton_->GetSafeHwnd()) editButton_->EnableWindow(enable);
}

void CMachineFormatsComboBox::disableBoth() {
    EnableWindow(FALSE);
    enableEditButton(FALSE);
}

int CMachineFormatsComboBox::selectText(const CString& text) {
    int at = FindStringExact(-1, text);
    // Text that is not in the list selects the first entry.
    return SetCurSel(at >= 0 ? at : 0);
}

CString CMachineFormatsComboBox::selectedText() {
    CString text;
    int sel = GetCurSel();
    if (sel >= 0) GetLBText(sel, text);
    return text;
}

int CMachineFormatsComboBox::Initialize() {
    if (!GetSafeHwnd()) return 6;
    ResetContent();
    filterActive_ = 0;
    openFlag_ = 0;
    filterFormat_ = PDFF_TVX;
    enableEditButton(TRUE);
    CStringList names;
    CString def;
    int result = CMachineFormats::GetMachineFormats(names, def);
    CString toSelect = def;
    bool addDesign = false;
    if (!designEntry_.IsEmpty()) {
        toSelect = designEntry_;
        CString base = CMachineFormats::filterString(designEntry_);
        StitchOptions stored;
        result = CMachineFormats::GetMachineFormatOptions(base, stored);
        // The design gets its own entry only when its options differ from the stored format of
        // that name, or when none could be loaded.
        if (result != 0 || stored != designOptions_) {
            addDesign = true;
        } else {
            toSelect = base;
            // The default is listed with its suffix, so the exact search in selectText would miss
            // the bare name.
            if (!def.IsEmpty() && base == def) toSelect += defaultSuffix_;
        }
    }
    for (POSITION p = names.GetHeadPosition(); p;) {
        CString name = names.GetNext(p);
        if (name.IsEmpty()) continue;
        if (name == def) {
            CString entry = name;
            entry += defaultSuffix_;
            AddString(entry);
            // With no design format, the default is selected under the same suffixed text that was
            // just added.
            if (designEntry_.IsEmpty()) toSelect = entry;
        } else {
            AddString(name);
        }
    }
    if (addDesign) AddString(designEntry_);
    selectText(toSelect);
    return result;
}

int CMachineFormatsComboBox::SetDesignFormat(const CString& name, StitchOptions* options) {
    CString base = CMachineFormats::filterString(name);
    // Name and options go together: both missing clears the design format, and one without the
    // other returns 87 and changes nothing.
    if (base.IsEmpty()) {
        if (options) return 87;
        designEntry_.Empty();
        designOptions_ = StitchOptions();
        return 0;
    }
    if (!options) return 87;
    designEntry_ = base;
    designEntry_ += designSuffix_;
    designOptions_ = *options;
    return 0;
}

int CMachineFormatsComboBox::GetDesignFormat(CString& name, StitchOptions& options) {
    if (designEntry_.IsEmpty()) {
        name.Empty();
        options = StitchOptions();
    } else {
        name = designEntry_;
        options = designOptions_;
    }
    return 0;
}

int CMachineFormatsComboBox::GetSelectedFormat(CString& name, StitchOptions& options) {
    // No selection is not an error: the caller gets an empty name, fresh options and 0.
    if (GetCurSel() < 0) {
        name.Empty();
        options = StitchOptions();
        return 0;
    }
    CString text = selectedText();
    CString base = CMachineFormats::filterString(text);
    // The full text decides, so a design format and a stored format with the same base name each
    // give their own options.
    if (!designEntry_.IsEmpty() && text == designEntry_) {
        name = base;
        options = designOptions_;
        return 0;
    }
    StitchOptions stored;
    int r = CMachineFormats::GetMachineFormatOptions(base, stored);
    // On failure, name and options are left untouched.
    if (r != 0) return r;
    name = base;
    options = stored;
    return 0;
}

int CMachineFormatsComboBox::IsDesignFormatSelected() {
    if (GetCurSel() < 0) return 0;
    return !designEntry_.IsEmpty() && selectedText() == designEntry_ ? 1 : 0;
}

int CMachineFormatsComboBox::FilterCompatibleFormats(PDiskFileFormat format, int openFlag, int keepDisabled) {
    // These formats have rules of their own in FilterVorFormats. For two of them it calls back
    // here with PDFF_BAR3, which is not among these cases, so the calls do not loop.
    switch (format) {
    case PDFF_Saurer:
    case PDFF_StitchContainer:
    case PDFF_TVX:
    case PDFF_TVO:
    case PDFF_TVO92:
    case PDFF_OutlineC: return FilterVorFormats(format, openFlag);
    default: break;
    }
    // Recorded before the window test, so GetFormatFilterSettings reports the request even when 6
    // is returned.
    filterActive_ = 1;
    openFlag_ = openFlag;
    filterFormat_ = format;
    if (!GetSafeHwnd()) return 6;
    ResetContent();
    PList<PString> names;
    PString preferredText;
    if (GetCompatibleMachineFormats(format, names, preferredText) != 0) preferredText = PString();
    CString preferred = preferredText.c_str();
    CString def;
    StitchOptions defOptions;
    // A default that cannot be loaded or does not suit the format is treated as absent: no entry
    // is marked with the suffix, and the preferred name from the compatible list stands.
    if (CMachineFormats::GetDefaultMachineFormat(def, defOptions) != 0 || !defOptions.isCompatible(format)) {
        def.Empty();
    } else {
        preferred = def;
    }
    bool addDesign = false;
    // A compatible design format takes precedence over both the default and the listed preference.
    // If its options equal the stored ones, the stored entry is selected instead of adding a
    // second.
    if (!designEntry_.IsEmpty() && designOptions_.isCompatible(format)) {
        preferred = CMachineFormats::filterString(designEntry_);
        StitchOptions stored;
        if (CMachineFormats::GetMachineFormatOptions(preferred, stored) != 0 || stored != designOptions_)
            addDesign = true;
    }
    for (const PString& n : names) {
        if (n.isEmpty()) continue;
        CString entry = n.c_str();
        if (!def.IsEmpty() && entry == def) entry += defaultSuffix_;
        AddString(entry);
    }
    if (addDesign) AddString(designEntry_);
    CString toSelect;
    if (addDesign) {
        toSelect = designEntry_;
    } else if (!preferred.IsEmpty()) {
        toSelect = preferred;
        if (!def.IsEmpty() && preferred == def) toSelect += defaultSuffix_;
    }
    if (!toSelect.IsEmpty()) {
        selectText(toSelect);
    } else {
        // Nothing is preferred, so the best match is tried. If the list lacks it, it becomes the
        // design entry, replacing the recorded one, so that GetSelectedFormat returns bestOptions
        // for it.
        PString best;
        StitchOptions bestOptions;
        GetBestCompatibleMachineFormat(format, best, bestOptions);
        CString bestName = best.isEmpty() ? CString(broskelString(IDS_UNKNOWN_FORMAT).c_str()) : CString(best.c_str());
        int at = FindStringExact(-1, bestName);
        if (at >= 0) {
            SetCurSel(at);
        } else {
            designEntry_ = bestName;
            designEntry_ += designSuffix_;
            designOptions_ = bestOptions;
            // AddString returns where the entry landed, which need not be the end if the box
            // sorts.
            SetCurSel(AddString(designEntry_));
        }
    }
    // Callers that have locked the controls pass 1 so that this fill does not unlock them.
    if (!keepDisabled) {
        EnableWindow(TRUE);
        enableEditButton(TRUE);
    }
    return 0;
}

int CMachineFormatsComboBox::FilterCompatibleFormats(const CString& fileName, int openFlag) {
    if (fileName.IsEmpty()) return 87;
    int code = PFileFormat::getFileFormatFromFile(fileName.GetString(), 1);
    int keepDisabled = 0;
    if (code == PDFF_StitchContainer) {
        // For a stitch container, the filter uses the format found by the second lookup. The
        // controls are disabled first, and keepDisabled asks the filter to leave them so.
        code = PFileFormat::getFileFormatFromTVSFile(fileName.GetString());
        disableBoth();
        keepDisabled = 1;
    }
    return FilterCompatibleFormats(static_cast<PDiskFileFormat>(code), openFlag, keepDisabled);
}

int CMachineFormatsComboBox::FilterVorFormats(PDiskFileFormat format, int openFlag) {
    auto notSupported = [&] {
        int at = AddString(broskelString(IDS_NOT_SUPPORTED).c_str());
        if (at >= 0) SetCurSel(at);
        disableBoth();
        return 0;
    };
    switch (format) {
    case PDFF_Saurer:
    case PDFF_StitchContainer: {
        if (format == PDFF_Saurer && !openFlag) return notSupported();
        // The list is filled as for PDFF_BAR3, so a selection is shown that the user cannot
        // change.
        int r = FilterCompatibleFormats(PDFF_BAR3, openFlag, 1);
        disableBoth();
        return r;
    }
    case PDFF_TVX:
    case PDFF_TVO92:
        if (!openFlag) return notSupported();
        // Emptied before Initialize, so only stored formats are listed and the default is
        // selected.
        designEntry_.Empty();
        EnableWindow(TRUE);
        return Initialize();
    case PDFF_TVO:
    case PDFF_OutlineC: {
        // disableBoth has to follow, because Initialize enables the edit button.
        int r = Initialize();
        disableBoth();
        return r;
    }
    default: return 0;
    }
}

int CMachineFormatsComboBox::FilterMultipleFormats(int flag) {
    // Comes before the checks, so the button goes off even when 87 or 6 is returned.
    enableEditButton(FALSE);
    if (!flag) return 87;
    if (!GetSafeHwnd()) return 6;
    ResetContent();
    // The placeholder takes the place of any recorded design format. IsDesignFormatSelected then
    // returns 1, and GetSelectedFormat gives fresh options without a lookup.
    designEntry_ = broskelString(IDS_UNKNOWN_FORMAT).c_str();
    designEntry_ += designSuffix_;
    designOptions_ = StitchOptions();
    SetCurSel(AddString(designEntry_));
    EnableWindow(FALSE);
    return 0;
}

int CMachineFormatsComboBox::AssignEditButton(CMachineFormatsEditButton* button) {
    // Keeps the bare pointer, so the button must outlive its use here; passing null detaches it.
    editButton_ = button;
    return 0;
}

int CMachineFormatsComboBox::GetFormatFilterSettings(int& filterActive, PDiskFileFormat& format, int& openFlag) {
    // After Initialize these are 0, PDFF_TVX and 0. FilterMultipleFormats leaves them as they
    // were.
    filterActive = filterActive_;
    format = filterFormat_;
    openFlag = openFlag_;
    return 0;
}
