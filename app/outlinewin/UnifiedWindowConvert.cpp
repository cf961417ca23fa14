// The window's conversions of its selection, built through the seam that the
// editing commands fill.
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"

namespace {
constexpr int kPresetCodeHighByte = 0xBB;
}  // namespace

int UnifiedWindow::convertSelection(uint16_t code, int logNow, PMetaCmd* composite) {
    if ((code >> 8) == kPresetCodeHighByte) return 0;
    const auto& make = outlineSeams().makeConvertCmd;
    PCommand* command = make ? make(this, code) : nullptr;
    if (!command) return 1;
    if (logNow) {
        outlinewin::handOverCommand(*this, command);
    } else if (composite) {
        composite->addCommand(PHandle<PCommand>(command));
    } else {
        delete command;
    }
    return 1;
}
