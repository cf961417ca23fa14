// The Help menu's commands the application carries out for the main
// window: the help documents open in the desktop's viewer, the support
// pages in its browser, and the About box.
#include "corrith/corrith.h"
#include "kestrow/PStringResManager.h"
#include "shell/AboutDialog.h"
#include "shell/HelpLaunchers.h"
#include "shell/MainApp.h"
#include "win32/process.h"

namespace {
constexpr int kContents = 278, kEnglishContents = 279, kLessons = 280, kFills = 282, kFonts = 283;
constexpr int kMakerSupport = 284, kMachineSupport = 458, kHelpMenuAbout = 288;
constexpr int kAboutCaption = 692;
// The support sites of the maker and of the machine maker.
constexpr const char* kMakerSupportAddress = "https://support.tavikon.com/";
constexpr const char* kMachineSupportAddress = "https://support.varrowe.com/";
}  // namespace

int MainApp::helpCommand(int id, PWindow* window) {
    switch (id) {
    // Lessons open the same document as the contents.
    case kContents:
    case kLessons: openMainHelp(window, 1); return 1;
    case kEnglishContents: openMainHelp(window, 0); return 1;
    case kFills: openFillHelp(window); return 1;
    case kFonts: openFontHelp(window); return 1;
    case kMakerSupport:
    case kMachineSupport:
        ShellExecute(window ? window->getHWND() : nullptr, "open",
                     id == kMakerSupport ? kMakerSupportAddress : kMachineSupportAddress, nullptr, nullptr,
                     SW_SHOWNORMAL);
        return 1;
    case kHelpMenuAbout: {
        AboutDialog about(window, this);
        PStringResManager* strings = getStringResManager();
        about.setCaption((strings ? strings->get(kAboutCaption) : PString("About ")) + getApplicationName());
        about.execute();
        return 1;
    }
    default: return 0;
    }
}
