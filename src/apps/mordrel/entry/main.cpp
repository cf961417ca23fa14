// The failure agent: started after a failed run, it reads no arguments.
#include "mordrel/ReportApp.h"

int main() {
    CReportApp app;
    app.InitInstance();
    return app.ExitCode();
}
