#include "texttools/PathSegArtworkToolBar.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9070, 9071, {339, 340, 341, 3091, 3092, 342, 343, 344, 227, 218});
}  // namespace

PathSegArtworkToolBar::PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                             int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight),
      paths_(parent) {}
