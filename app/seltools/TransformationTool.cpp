/*
 * Turns a kind into a command number by table and names the active design window as the command's
 * target.
 */
#include "seltools/TransformationTool.h"

namespace {
// Indexed by kind, so the order matters: kind 2 gives 32803.
constexpr int kTransformCommands[] = {1000, 1001, 32803, 1002, 32771, 1004, 1003, 1005, 32776, 32770, 32775};
}  // namespace

TransformationTool::TransformationTool(int kind) : CommandButtonTool(kind, commandOfKind(kind)) {}

int TransformationTool::commandOfKind(int kind) { return lookUpCommand(kTransformCommands, kind); }

PWindowObject* TransformationTool::getTarget() { return activeDesignWindow(); }
