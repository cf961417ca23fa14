// What the main window asks of its application besides the tool and console
// interfaces: the tool registry's wiring once the bars exist, the
// single-instance hand-over block, hot keys and accelerators, and whether
// time-sliced tasks wait. The program's application implements it.
#pragma once

class PEvent;
class PString;
class PWindow;

class IMainApp {
public:
    virtual ~IMainApp() = default;
    // Gives the creation tools their sequences, return tools and next tools.
    virtual void linkToolSequences() = 0;
    // The text of the shared hand-over block; unchanged when there is none.
    virtual void readCommandLineMapping(PString& text) = 0;
    // Takes the text as the program's command line (its arguments follow).
    virtual void setCommandLine(const char* text) = 0;
    // A system hot-key message: nonzero when a bound key was delivered.
    virtual int processHotKey(PEvent& event) = 0;
    // A key message: nonzero when an accelerator of the program took it.
    virtual int translateAccelerator(PEvent& event) = 0;
    // How many time-sliced tasks wait for idle time.
    virtual int pendingCount() const = 0;
    // The Help menu's diagnostics command: shows the diagnostics report.
    virtual void showDiagnostics(PWindow* window) = 0;
    // The Help menu's other commands: the help documents (278 contents,
    // 279 English contents, 280 lessons, 282 fills, 283 fonts), the two
    // support pages (284, 458) and the About box (288), for the window; 1
    // when the id is one of them, else 0 and nothing happens.
    virtual int helpCommand(int id, PWindow* window) = 0;
};
