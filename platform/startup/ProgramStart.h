// What every program of the suite does before anything else, so that each
// starts as a person expects: the clock on real time; a question nobody
// scripted never ends the program (a person answers it on the display, or
// it takes its default answer and says so on standard error); the display
// when DISPLAY names one (unless PLATFORM_SNAPSHOT asks only for a
// picture); the fatal-signal handler; the private runtime folder; the
// launcher starting real programs; and the desktop's mail client as the
// system's mail library.
#pragma once
#include <memory>
#include <string>

class ExceptionHandler;

namespace platform::startup {

class ProgramStart {
public:
    // Sets the process up; ok() says whether it can go on.
    ProgramStart();
    // Closes the display; the fatal-signal handler goes with the object.
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // False when DISPLAY named a server that cannot be reached: the reason
    // has gone to standard error, and the program ends with its error code.
    bool ok() const { return ok_; }
    // Whether the program's windows show on a display.
    bool onDisplay() const { return onDisplay_; }

private:
    std::unique_ptr<ExceptionHandler> handler_;
    bool ok_ = true;
    bool onDisplay_ = false;
};

}  // namespace platform::startup
