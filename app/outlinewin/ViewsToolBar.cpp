#include "outlinewin/ViewsToolBar.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9010, 9011, {190, 191, 192, 193, 194, 195, 210});
const int kReadOnlyButtons[] = {190, 1, 191, 1, 192, 1, 193, 1, 194, 1, 195, 0, 210, 1, -1};
}  // namespace

ViewsToolBar::ViewsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight) {}

void ViewsToolBar::updateForWindow(IDesignWin* window) { updateButtonsForWindow(window, kReadOnlyButtons); }
