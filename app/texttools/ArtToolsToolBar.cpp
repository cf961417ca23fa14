#include "texttools/ArtToolsToolBar.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9180, 9181, {1021, 1022, 32796, 427, 428, 429, 430, 32806, 32800});
}  // namespace

ArtToolsToolBar::ArtToolsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight) {}
