// The main window's command families as tables: each row names the ids it
// takes, the design window its handler needs, the handler and how its answer
// leaves the dispatcher. The dispatcher runs the rows; the tests read the
// same rows, so a menu id without a row is found by a test, not by a user.
#pragma once
#include <span>

class MainWindow;
class PEvent;

// The active design window a row's handler needs before it runs.
enum class CommandNeed : unsigned char {
    Nothing,          // runs with or without a window
    Window,           // any active design window
    Writable,         // an active design window that is not read-only
    Outline,          // an outline or unified window
    WritableOutline,  // the same, not read-only
    Stitch,           // a stitch or unified window
    WritableStitch,   // the same, not read-only
    Unified,          // a unified design window
};

// How a row's answer leaves the dispatcher.
enum class CommandExit : unsigned char {
    // The handler's 1 clears status sections 0 to 2 and answers 1; its 0
    // clears the whole line and answers 0 (the design window is offered the
    // command). A need not met counts as handled.
    Cleared,
    // The handler's answer as it stands, the status line kept; a need not
    // met answers 1.
    Direct,
    // As Cleared, but a need not met clears section 0 only and answers 0, so
    // that the command still reaches the design window.
    Section0,
};

struct MainCommandRow {
    int first;  // the row takes the ids first..last
    int last;
    CommandNeed need;
    int (*run)(MainWindow&, PEvent&);  // 1: handled; 0: not
    CommandExit exit;
};

// One table per menu family, each kept beside its commands.
std::span<const MainCommandRow> fileCommandRows();
std::span<const MainCommandRow> editCommandRows();
std::span<const MainCommandRow> segmentCommandRows();
std::span<const MainCommandRow> viewCommandRows();
std::span<const MainCommandRow> toolsCommandRows();
std::span<const MainCommandRow> imageCommandRows();
std::span<const MainCommandRow> windowCommandRows();
std::span<const MainCommandRow> helpCommandRows();
std::span<const MainCommandRow> keyCommandRows();
std::span<const MainCommandRow> machineCommandRows();
std::span<const MainCommandRow> contextCommandRows();

// Every family's table, in the order the dispatcher searches them.
using MainCommandTable = std::span<const MainCommandRow> (*)();
std::span<const MainCommandTable> mainCommandTables();
// The first row that takes the id; null when none does.
const MainCommandRow* findMainCommandRow(int id);
// Whether the main window's active design window is what the need asks.
bool commandNeedMet(MainWindow& main, CommandNeed need);
