// The stitch layer's menu commands: machine commands for the current stitch
// or the stitch selection, stitches inserted with a command, thread changes,
// and the selection's delete and clipboard commands.
#pragma once

class PchWin;

namespace stitchedit {
// Carries out the command of the stitch layer: 1 when the command id is one
// it handles and it acted, else 0 (the group commands without a selection
// do nothing and answer 0).
int runStitchLayerCommand(PchWin* window, int id, long param);
// Whether runStitchLayerCommand carries out the id.
int handlesStitchLayerCommand(int id);
// Fills the stitch seams with the above.
void installStitchLayerCommands();
}  // namespace stitchedit
