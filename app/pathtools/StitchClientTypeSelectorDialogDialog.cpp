/*
 * Lets the person pick one stitch type from a list and reports it through two references of the
 * caller. The constructor clears the chosen flag, setupWindow adds one row for each entry, and
 * okEvent turns the selected row back into an entry by its index. That index is the only link
 * between row and type, so the entries and the rows must keep the same order.
 */
#include "pathtools/StitchClientTypeSelectorDialogDialog.h"
#include "kestrow/PListBox.h"
#include "win32/dialog.h"
#include "win32/resource.h"

namespace {
// The list box must stay without LBS_SORT: sorted rows would no longer match the positions in
// entries_.
const DialogItem kStitchClientTypeSelectorDialogDialogItems[] = {
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 108, 6, 45, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 108, 26, 45, 14},
    {WC_LISTBOX, StitchClientTypeSelectorDialogDialog::kList, "",
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 9, 6, 90, 74},
};
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "Choose Stitch Type",
                               "MS Sans Serif",
                               8,
                               112,
                               95,
                               161,
                               83,
                               kStitchClientTypeSelectorDialogDialogItems,
                               static_cast<int>(sizeof kStitchClientTypeSelectorDialogDialogItems /
                                                sizeof kStitchClientTypeSelectorDialogDialogItems[0])};

// Registers the template by name during static initialization; the value itself carries no
// information.
const bool kStitchClientTypeSelectorDialogDialogResources = [] {
    platform::resources::addDialogTemplate(StitchClientTypeSelectorDialogDialog::kTemplate, kTemplate);
    return true;
}();
}  // namespace

// Clearing the flag already here means that a cancelled run reads as no choice.
StitchClientTypeSelectorDialogDialog::StitchClientTypeSelectorDialogDialog(PWindowObject* parent, Entries entries,
                                                                           int& chosen, StitchClientType& type)
    : PDialog(parent, kTemplate), entries_(std::move(entries)), chosen_(&chosen), type_(&type) {
    (void)kStitchClientTypeSelectorDialogDialogResources;
    *chosen_ = 0;
}

// The list box object belongs to the dialog window's children.
StitchClientTypeSelectorDialogDialog::~StitchClientTypeSelectorDialogDialog() { list_ = nullptr; }

int StitchClientTypeSelectorDialogDialog::setupWindow() {
    list_ = new PListBox(this, kList);
    for (const auto& entry : entries_) list_->addString(entry.second);
    return 1;
}

void StitchClientTypeSelectorDialogDialog::okEvent() {
    *chosen_ = 0;
    const int row = list_ ? list_->getSelIndex() : -1;
    // With three entries, row 2 yields entries_[2], while -1 for no selection leaves the type as
    // it was.
    if (row >= 0 && row < static_cast<int>(entries_.size())) {
        *chosen_ = 1;
        *type_ = entries_[static_cast<size_t>(row)].first;
    }
    // Closes even when no row was selected, so the caller has to look at the flag before using the
    // type.
    PDialog::okEvent();
}
