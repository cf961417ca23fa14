#include "texttools/AutoBoringToolBar.h"
#include "designwin/VorPathUserConsole.h"
#include "pathtools/DesignWinPathWorkspace.h"
#include "resources/ToolBarResource.h"

namespace {
const ToolBarResource kResource(9168, 9169, {423, 424, 425});
}  // namespace

AutoBoringToolBar::AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                     int buttonHeight)
    : BasicToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight),
      console_(std::make_unique<VorPathUserConsole>(parent)),
      workspace_(std::make_unique<DesignWinPathWorkspace>(parent)) {}

AutoBoringToolBar::~AutoBoringToolBar() = default;
