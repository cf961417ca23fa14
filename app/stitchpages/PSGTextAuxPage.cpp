/*
 * Drives the page from one table for binding, loading and window setup, while a second table
 * steers the pictures. Two rows carry only a label, because their settings are shown by pairs of
 * radio buttons that setup attaches by hand. The pictures are updated last, after loading and
 * after setup, since they copy the state their edits have by then.
 */
#include "stitchpages/PSGTextAuxPage.h"

namespace {
const PageRow kAuxRows[] = {
    {&gSlantLabel, 1010, 1027, RowBind::Edit},
    {&gSpacing, 1011, 1029, RowBind::Edit},
    {&gTextCompress, 1012, 1031, RowBind::Edit},
    {&gOffsetDistance, 1072, 1071, RowBind::Edit},
    {&g3LetterCompress, 1040, 1039, RowBind::Edit},
    {&gGTextPosition, 1052, 1053, RowBind::ImageCombo},
    {&gGTextBaseCurveType, 1055, 1054, RowBind::ImageCombo},
    {&gSewOrder2Col},
    {&gTextOutlineSequence, 1065, 1064, RowBind::ListCombo},
    {&gTextLetterSequence},
};
// The illustrated edits and their pictures.
struct Illustration {
    const PLabel* label;
    int edit;
    int picture;
};
const Illustration kPictures[] = {
    {&gSlantLabel, 1010, 1033},
    {&gSpacing, 1011, 1034},
    {&gTextCompress, 1012, 1035},
    {&gOffsetDistance, 1072, 1036},
};
}  // namespace

int PSGTextAuxPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PageRow& r : kAuxRows) found += bindLabel(list, *r.label) ? 1 : 0;
    return found ? 0 : 1;
}

void PSGTextAuxPage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kAuxRows) loadRow(list, r);
    updatePictures();
}

int PSGTextAuxPage::setupWindow() {
    int r = PSGTextAuxBase::setupWindow();
    for (const PageRow& row : kAuxRows) {
        if (row.label == &gSewOrder2Col)
            bindRadios(gSewOrder2Col, {1080, 1081});
        else if (row.label == &gTextLetterSequence)
            bindRadios(gTextLetterSequence, {1061, 1062});
        else
            bindControl(row);
    }
    updatePictures();
    return r;
}

void PSGTextAuxPage::updatePictures() {
    // Without a window there is no control to read or change; setupWindow calls this again once
    // the rows are bound.
    if (!getHWND()) return;
    for (const Illustration& p : kPictures) {
        // Enabling copies the edit, but showing depends on the setting alone: a bound slant whose
        // edit 1010 is disabled keeps picture 1033 visible.
        enable({p.picture}, isEnabled(p.edit));
        show({p.picture}, setting(*p.label) != nullptr);
    }
    if (!setting(gSewOrder2Col)) {
        disable({1079});
        hide({1079});
    }
    if (!setting(gTextOutlineSequence)) {
        disable({1063});
        hide({1063});
    }
}
