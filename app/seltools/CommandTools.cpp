/*
 * Maps tool kinds to menu command numbers and posts them on activation. The constructors look the
 * number up once; beforeActivation then asks getTarget for a window, which is the main window for
 * FileTool and the active design window for TransformationTool, and posts nothing if there is
 * none.
 */
#include "seltools/CommandTools.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"

namespace {
// The kind is the index, so the order of both tables is fixed by the kinds the tools are made
// with.
constexpr int kFileCommands[] = {294, 102, 104, 145, 146, 147, 150, 143, 144, 109, 108, 278, 277, 412};
constexpr int kTransformCommands[] = {1000, 1001, 32803, 1002, 32771, 1004, 1003, 1005, 32776, 32770, 32775};

template <size_t N>
int lookUp(const int (&table)[N], int kind) {
    // File kind 3 gives 145; kind 14 lies past the end and gives -1, which beforeActivation takes
    // as nothing to post.
    return kind >= 0 && kind < static_cast<int>(N) ? table[kind] : -1;
}

// The active design window of the running tool application, or null.
PWindowObject* activeDesignWindow() {
    IToolApp* app = getActiveToolApp();
    auto* frame = app ? dynamic_cast<PFrame*>(app->getMainWindow()) : nullptr;
    return frame ? frame->getActiveChild() : nullptr;
}
}  // namespace

int CommandButtonTool::beforeActivation() {
    PWindowObject* target = command_ >= 0 ? getTarget() : nullptr;
    if (target && target->getHWND()) target->postCommandEvent(command_);
    return 0;
}

int CommandButtonTool::processEvent(PEvent&, int& done) {
    done = 1;
    return 1;
}

FileTool::FileTool(int kind) : CommandButtonTool(kind, commandOfKind(kind)) {}

int FileTool::commandOfKind(int kind) { return lookUp(kFileCommands, kind); }

PWindowObject* FileTool::getTarget() {
    // Cut, copy and paste need a design window to work on.
    if (getKind() >= 3 && getKind() <= 5 && !activeDesignWindow()) return nullptr;
    IToolApp* app = getActiveToolApp();
    return app ? app->getMainWindow() : nullptr;
}

TransformationTool::TransformationTool(int kind) : CommandButtonTool(kind, commandOfKind(kind)) {}

int TransformationTool::commandOfKind(int kind) { return lookUp(kTransformCommands, kind); }

PWindowObject* TransformationTool::getTarget() { return activeDesignWindow(); }
