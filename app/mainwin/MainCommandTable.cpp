// Finding a command's row among the families' tables, and the design-window
// tests of the rows' needs.
#include "mainwin/MainCommandTable.h"
#include "designwin/DesignWin.h"
#include "designwin/WindowKind.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"

namespace {
// The order matters: the search below stops at the first row that matches, so of two families
// taking the same id the earlier one here wins. The entries are functions, so a family's rows are
// fetched only when a search reaches it.
constexpr MainCommandTable kCommandTables[] = {
    fileCommandRows,   editCommandRows, segmentCommandRows, viewCommandRows,    toolsCommandRows,   imageCommandRows,
    windowCommandRows, helpCommandRows, keyCommandRows,     machineCommandRows, contextCommandRows,
};
}  // namespace

std::span<const MainCommandTable> mainCommandTables() { return kCommandTables; }

// Both ends of a row count: the row 172 to 175 takes 172 and 175 alike.
const MainCommandRow* findMainCommandRow(int id) {
    for (MainCommandTable table : kCommandTables)
        for (const MainCommandRow& row : table())
            if (id >= row.first && id <= row.last) return &row;
    return nullptr;
}

bool commandNeedMet(MainWindow& main, CommandNeed need) {
    DesignWin* window = main.getActiveDesignWin();
    // False without a window too, so the writable needs fail before the window's kind is asked.
    const bool writable = window && !window->isReadOnly();
    switch (need) {
    case CommandNeed::Nothing: return true;
    case CommandNeed::Window: return window != nullptr;
    case CommandNeed::Writable: return writable;
    case CommandNeed::Outline: return isOutlineWindow(window) != 0;
    case CommandNeed::WritableOutline: return writable && isOutlineWindow(window);
    case CommandNeed::Stitch: return isStitchWindow(window) != 0;
    case CommandNeed::WritableStitch: return writable && isStitchWindow(window);
    case CommandNeed::Unified: return dynamic_cast<UnifiedWindow*>(window) != nullptr;
    }
    return false;
}
