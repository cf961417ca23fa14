/*
 * Offers stitch segments or outlines in a combo box, with a third, plain entry when merging, and
 * keeps that choice, a StoOptions object and the options button in step. Initialize fills the list
 * and looks up the entries' indexes, so it has to run before the others use them. RefreshOptions
 * then carries the options into the selection, and OnSelChanged carries the user's selection back.
 * Apart from that, the Filter methods decide by file format whether the list can be used at all.
 */
#include "corvane/CStoTypeList.h"
#include "firrow/StitchFile.h"
#include "kestrow/PStringResManager.h"
#include "zenmor/StoOptions.h"

namespace {
// The entries, in the order they are added.
constexpr int kOpenAsSegments = 3071;
constexpr int kOpenAsOutlines = 3072;
constexpr int kMergeAsSegments = 3073;
constexpr int kMergePlain = 3074;
constexpr int kMergeAsOutlines = 3075;
// Formats that cannot be recognised.
constexpr int kFirstRefused = 32;
constexpr int kLastRefused = 34;
}  // namespace

BEGIN_MESSAGE_MAP(CStoTypeList, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChanged)
END_MESSAGE_MAP()

CStoTypeList::CStoTypeList(StoOptions* options, CButton* optionsButton, int opening)
    : opening_(opening), options_(options), button_(optionsButton) {}

CStoTypeList::~CStoTypeList() { options_ = nullptr; }

void CStoTypeList::enableButton(BOOL on) {
    if (button_) button_->EnableWindow(on);
}

void CStoTypeList::Initialize() {
    // Emptying the list first lets Initialize run again without doubling the entries.
    ResetContent();
    auto* strings = getStringResManager();
    const int opening[] = {kOpenAsSegments, kOpenAsOutlines};
    const int merging[] = {kMergeAsSegments, kMergePlain, kMergeAsOutlines};
    if (opening_)
        for (int id : opening) AddString(strings->get(id).c_str());
    else
        for (int id : merging) AddString(strings->get(id).c_str());
    // Each entry's index is found by its text, so a sorted list is right too.
    auto indexOf = [&](int id) { return FindStringExact(-1, strings->get(id).c_str()); };
    stitchSegments_ = indexOf(opening_ ? kOpenAsSegments : kMergeAsSegments);
    outlines_ = indexOf(opening_ ? kOpenAsOutlines : kMergeAsOutlines);
    // There is no plain entry when opening. The -1 is also what GetCurSel returns when nothing is
    // selected.
    plainMerge_ = opening_ ? -1 : indexOf(kMergePlain);
    RefreshOptions();
}

// SetCurSel sends no CBN_SELCHANGE, so setting the selection here does not call OnSelChanged and
// write the options back.
void CStoTypeList::RefreshOptions() {
    if (!options_) return;
    switch (options_->getStoType()) {
    case StoOptions::kNone:
        enableButton(FALSE);
        SetCurSel(opening_ ? stitchSegments_ : plainMerge_);
        break;
    case StoOptions::kStitchSegments:
        SetCurSel(stitchSegments_);
        enableButton(TRUE);
        break;
    case StoOptions::kOutlines:
        enableButton(TRUE);
        SetCurSel(outlines_);
        break;
    default:
        // An unknown type is shown as stitch segments, but the stored value is left as it is.
        enableButton(TRUE);
        SetCurSel(stitchSegments_);
        break;
    }
}

void CStoTypeList::OnSelChanged() {
    if (!options_) return;
    int s = GetCurSel();
    // In an opening list this matches only when nothing is selected, as both sides are then -1.
    if (s == plainMerge_) {
        enableButton(FALSE);
        options_->setStoType(StoOptions::kNone);
    } else if (s == outlines_ && s != stitchSegments_) {
        enableButton(TRUE);
        options_->setStoType(StoOptions::kOutlines);
    } else {
        enableButton(TRUE);
        options_->setStoType(StoOptions::kStitchSegments);
    }
}

int CStoTypeList::FilterFormat(PDiskFileFormat format, int apply) {
    int f = static_cast<int>(format);
    // Both ends are refused: 31 gives 1, 32 to 34 give 0, and 35 gives 1 again.
    int allowed = f < kFirstRefused || f > kLastRefused ? 1 : 0;
    // With apply 0 the method only answers and leaves the windows alone, which FilterFormats
    // relies on.
    if (apply) {
        EnableWindow(allowed);
        // An allowed format does not switch the button on while the stored type is kNone, since
        // that choice has it disabled.
        enableButton(allowed && (!options_ || options_->getStoType() != StoOptions::kNone));
    }
    return allowed;
}

int CStoTypeList::FilterExt(const PString& extension, int apply) {
    return FilterFormat(static_cast<PDiskFileFormat>(PFileFormat::convertExtToFileFormat(extension)), apply);
}

// One usable format is enough; an empty list allows nothing.
int CStoTypeList::FilterFormats(const PList<PDiskFileFormat>& formats, int apply) {
    int allowed = 0;
    for (PDiskFileFormat f : formats)
        if (FilterFormat(f, 0)) {
            allowed = 1;
            break;
        }
    if (apply) {
        EnableWindow(allowed);
        enableButton(allowed);
    }
    return allowed;
}
