#include "pathtools/PunchTool.h"
#include "corvane/PToolWin.h"

PTool* PunchTool::getNextSequenceTool(IToolApp* app) {
    // Back to where the user came from when that was one of the return heads.
    if (app) {
        PTool* head = app->getPreviousSequenceHead();
        if (head && returnTools_.find(head) >= 0) return head;
    }
    return PTool::getNextSequenceTool(app);
}
