// The registration form program: register <product title> <edition word>.
#include "register/RegisterApp.h"

int main(int argc, char** argv) {
    CRegisterApp app(std::vector<std::string>(argv + 1, argv + argc));
    app.InitInstance();
    return app.ExitInstance();
}
