/*
 * Binds the auto boring settings to their edits and combos and fills those controls from a list.
 * One table joins labels to controls: setupWindow binds all its rows, while loadSettings uses it
 * for the edits and names the combos itself. The pattern type has no row there; it is bound to
 * decide which shape's line pattern gets loaded.
 */
#include "stitchpages/PSAutoBoringPage.h"

namespace {
// In the order the page binds its controls.
const PageRow kBoringRows[] = {
    {&gBoringColumnWidth, 8002, 8001, RowBind::Edit},
    {&gBoringDensity, 8004, 8003, RowBind::Edit},
    {&gBoringRunLength, 8006, 8005, RowBind::Edit},
    {&gBoringRunInset, 8008, 8007, RowBind::Edit},
    {&gBoringRunRepeat, 8025, 8024, RowBind::Edit},
    {&gBoringCutLength, 8010, 8009, RowBind::Edit},
    {&gBoringLineEndSpace, 8012, 8011, RowBind::Edit},
    {&gBoringCutType, 8014, 8013, RowBind::ImageCombo},
    {&gBoringEllipseCutLinePattern, 8026, 8027, RowBind::ImageCombo},
    {&gBoringTriangleCutLinePattern, 8028, 8029, RowBind::ImageCombo},
    {&gBoringSquareCutLinePattern, 8030, 8031, RowBind::ImageCombo},
    {&gBoringNumberOfRollups, 8018, 8017, RowBind::ListCombo},
    {&gBoringRollupOffset, 8023, 8022, RowBind::Edit},
};
}  // namespace

int PSAutoBoringPage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l : LabelList{&gBoringColumnWidth, &gBoringDensity, &gBoringRunLength, &gBoringRunRepeat,
                                     &gBoringRunInset, &gBoringCutLength, &gBoringLineEndSpace, &gBoringCutType})
        found += bindLabel(list, *l) ? 1 : 0;
    // Its result stays out of the count, since a pattern type alone would fill none of the
    // controls in kBoringRows.
    bindLabel(list, gBoringPatternType);
    for (const PLabel* l : LabelList{&gBoringSquareCutLinePattern, &gBoringTriangleCutLinePattern,
                                     &gBoringEllipseCutLinePattern, &gBoringNumberOfRollups, &gBoringRollupOffset})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

void PSAutoBoringPage::loadSettings(const PList<PSetting*>& list) {
    // The combos are skipped here because some of them, the shape patterns, depend on the mode and
    // the pattern type.
    for (const PageRow& r : kBoringRows)
        if (r.bind == RowBind::Edit) loadEditText(list, setting(*r.label), r.label);
    loadControlText(list, setting(gBoringCutType), &gBoringCutType);
    loadControlText(list, setting(gBoringNumberOfRollups), &gBoringNumberOfRollups);
    const PLabel* shapes[] = {&gBoringSquareCutLinePattern, &gBoringTriangleCutLinePattern,
                              &gBoringEllipseCutLinePattern};
    if (styleMode() || !setting(gBoringPatternType)) {
        for (const PLabel* l : shapes) loadControlText(list, setting(*l), l);
        return;
    }
    const int type = choiceOf(gBoringPatternType);
    // Picks by position in shapes, so the two orders must agree: type 2 gives the square, type 1
    // the triangle, and any other value the ellipse. The other two are not reloaded.
    const PLabel* shape = type == 2 ? shapes[0] : type == 1 ? shapes[1] : shapes[2];
    loadControlText(list, setting(*shape), shape);
}

int PSAutoBoringPage::setupWindow() {
    int r = PSAutoBoringBase::setupWindow();
    for (const PageRow& row : kBoringRows) bindControl(row);
    return r;
}
