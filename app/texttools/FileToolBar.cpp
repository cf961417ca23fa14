#include "texttools/FileToolBar.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9140, 9141, {294, 102, 104, 118, 103, 412, 228, 109, 108, 277, 278});
}  // namespace

FileToolBar::FileToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight) {}
