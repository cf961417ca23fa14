// The registration form program: register <product title> <edition word>.
#include "register/RegisterApp.h"
#include "startup/ProgramStart.h"

int main(int argc, char** argv) {
    // The form shows on the display, or headless its questions are answered
    // by their defaults and said on standard error.
    platform::startup::ProgramStart start;
    if (!start.ok()) return 3;
    CRegisterApp app(std::vector<std::string>(argv + 1, argv + argc));
    app.InitInstance();
    return app.ExitInstance();
}
