#include "texttools/SequinToolBar.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9066, 9067, {327, 328, 329, 330, 189});
}  // namespace

SequinToolBar::SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight),
      paths_(parent) {}
