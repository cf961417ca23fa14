/*
 * Turns a title and an edition word into a running registration form, with settings from the
 * Config.ini beside the program. A path set beforehand takes precedence over the one the system
 * reports for the running process.
 */
#include "register/RegisterApp.h"
#include "core/platform.h"
#include "register/RegisterDialog.h"
#include <strings.h>
#include <unistd.h>

CRegisterApp::CRegisterApp(std::vector<std::string> args) : CWinApp("register"), m_args(std::move(args)) {}

bool CRegisterApp::isEdition(const std::string& word) { return ::strcasecmp(word.c_str(), "Vanth") == 0; }

BOOL CRegisterApp::InitInstance() {
    if (m_args.size() < 2) return FALSE;
    platform::record("mfc", "AfxEnableControlContainer");
    std::string program = m_programFile;
    if (program.empty()) {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) program.assign(buf, static_cast<size_t>(n));
    }
    size_t slash = program.find_last_of("\\/");
    // The slash stays on the folder. Without one, Config.ini is looked up in the current
    // directory.
    std::string folder = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    CRegisterDialog form(m_args[0].c_str(), isEdition(m_args[1]), RegisterSettings::read(folder + "Config.ini"));
    form.DoModal();
    return FALSE;
}
