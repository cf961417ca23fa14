/*
 * Opens help documents from a folder found through the window's application. Each launcher checks
 * that the file exists before passing it to the shell, and otherwise shows a message box that
 * names the missing file. A null window is accepted throughout: the configuration is then skipped
 * and the message box has no owner.
 */
#include "shell/HelpLaunchers.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "win32/files.h"
#include "win32/windows.h"
#include <filesystem>

namespace {
constexpr int kNotFoundString = 381;

// Null when there is no window, no application, or an application that is not an IConsoleApp; the
// callers test for this.
IConsoleApp* helpLaunchersConsoleOf(PWindowObject* window) {
    PAppInterface* app = window ? window->getApp() : nullptr;
    return dynamic_cast<IConsoleApp*>(app);
}

// Tests only that attributes can be read, so a folder of that name counts as well.
bool exists(const PString& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The system's default action on the file, in the help folder, shown normally.
void open(PWindowObject* window, const PString& folder, const PString& file) {
    ShellExecute(window ? window->getHWND() : nullptr, nullptr, file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}

void notFound(PWindowObject* window, const PString& folder, const PString& file) {
    PString caption = appTitle();
    // The document is named as this system writes its path, not with the
    // separators the help folder was put together with.
    const std::filesystem::path named =
        std::filesystem::path(platform::files::hostPath((folder + "\\" + file).str())).lexically_normal();
    PString text = PString(named.string()) + " " + getStringResManager()->get(kNotFoundString);
    MessageBox(window ? window->getHWND() : nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void openNamed(PWindowObject* window, const PString& file) {
    PString folder = getHelpPath(window);
    if (exists(folder + "\\" + file))
        open(window, folder, file);
    else
        notFound(window, folder, file);
}
}  // namespace

PString getHelpPath(PWindowObject* window) {
    IConsoleApp* console = helpLaunchersConsoleOf(window);
    PProfile* config = console ? console->getConfigProfile() : nullptr;
    PString path = config ? config->getString("Workstation Context", "helpPath", "...", 256) : PString("...");
    // Both a missing profile and an unset entry arrive here as "...", so one test covers the two
    // cases. Without a console application the home part is empty and the result is "\help".
    if (path == PString("...")) return (console ? console->getHomeFolder() : PString()) + "\\help";
    return path;
}

void openMainHelp(PWindowObject* window, int userLanguage) {
    PString folder = getHelpPath(window);
    IConsoleApp* console = helpLaunchersConsoleOf(window);
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    // Language 0 stands in when there is no user context.
    int language = user ? user->getLanguageSettings()->getLanguage() : 0;
    PString localised = PString("Brindlemar") + PLanguage::getExtension(language) + ".chm";
    const PString english = "Brindlemar.chm";
    // A zero userLanguage skips the localised file even if it exists.
    if (userLanguage && exists(folder + "\\" + localised)) {
        open(window, folder, localised);
        return;
    }
    if (exists(folder + "\\" + english)) {
        open(window, folder, english);
        return;
    }
    // With userLanguage set, the message names the localised file, although the English one was
    // not found either.
    notFound(window, folder, userLanguage ? localised : english);
}

void openFillHelp(PWindowObject* window) { openNamed(window, "Fill Help.chm"); }
void openFontHelp(PWindowObject* window) { openNamed(window, "Font Help.chm"); }
