// The failure agent: started after a failed run, it reads no arguments.
#include "mordrel/ReportApp.h"
#include "startup/ProgramStart.h"

int main() {
    // The form shows on the display, or headless its questions are answered
    // by their defaults and said on standard error.
    platform::startup::ProgramStart start;
    if (!start.ok()) return 3;
    CReportApp app;
    app.InitInstance();
    return app.ExitCode();
}
