#include "texttools/AutoBoringToolBar.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9168, 9169, {423, 424, 425});
}  // namespace

AutoBoringToolBar::AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                     int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight),
      paths_(parent) {}
