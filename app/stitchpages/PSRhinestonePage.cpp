#include "stitchpages/PSRhinestonePage.h"

namespace {
enum : int { kPlaceStop = 7482, kPlaceStopInclude = 7481 };
// In the order the page joins them to its controls.
const PageRow kRhinestoneRows[] = {
    {&gRhinestoneSize, 7451, 7450, RowBind::Edit},
    {&gRhinestoneSpacing, 7453, 7452, RowBind::Edit},
    {&gRhinestonePlaceStop, kPlaceStop, 7483, RowBind::CheckBox, kPlaceStopInclude},
    {&gRhinestoneFitToLineType, 7457, 7456, RowBind::ImageCombo},
    {&gRhinestoneNumber, 7474, 7473, RowBind::Edit},
    {&gRhinestoneWeldTime, 7479, 7480, RowBind::Edit},
    {&gRhinestoneEndsType, 7485, 7484, RowBind::ImageCombo},
    {&gRhinestoneNozzlePressure, 7487, 7486, RowBind::Edit},
};
}  // namespace

int PSRhinestonePage::bindSettings(const PList<PSetting*>& list) {
    int found = 0;
    for (const PLabel* l :
         LabelList{&gRhinestoneSize, &gRhinestoneSpacing, &gRhinestoneFitToLineType, &gRhinestonePlaceStop,
                   &gRhinestoneNumber, &gRhinestoneWeldTime, &gRhinestoneEndsType, &gRhinestoneNozzlePressure})
        found += bindLabel(list, *l) ? 1 : 0;
    return found ? 0 : 1;
}

void PSRhinestonePage::loadSettings(const PList<PSetting*>& list) {
    for (const PageRow& r : kRhinestoneRows) {
        // The pictures of fitting and ends are found by their texts.
        if (r.bind == RowBind::ImageCombo)
            loadControlText(list, setting(*r.label), r.label);
        else
            loadRow(list, r);
    }
}

int PSRhinestonePage::setupWindow() {
    int r = PSRhinestoneBase::setupWindow();
    for (const PageRow& row : kRhinestoneRows) bindControl(row);
    hideUnitsOfMissingRows();
    return r;
}

// The unit beside the weld time and the nozzle pressure is a caption no one
// addresses, the window after its edit: it goes with a row the list lacks.
void PSRhinestonePage::hideUnitsOfMissingRows() {
    for (const PageRow& row : kRhinestoneRows) {
        if (row.label != &gRhinestoneWeldTime && row.label != &gRhinestoneNozzlePressure) continue;
        if (setting(*row.label)) continue;
        PControl* edit = ctl(row.control);
        HWND unit = edit && edit->getHWND() ? GetWindow(edit->getHWND(), GW_HWNDNEXT) : nullptr;
        const int id = unit ? GetDlgCtrlID(unit) : 0;
        if (unit && (id == -1 || id == 0xFFFF)) ShowWindow(unit, SW_HIDE);
    }
}

int PSRhinestonePage::processNotificationEvent(PEvent& e) {
    int answer = PSRhinestoneBase::processNotificationEvent(e);
    if (e.getMessage() == WM_COMMAND && e.getLParam() && e.getNotifyCode() == BN_CLICKED &&
        e.getCommandId() == kPlaceStopInclude)
        followInclude(kPlaceStop, kPlaceStopInclude);
    return answer;
}
