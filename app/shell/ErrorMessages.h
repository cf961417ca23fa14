// The program's error messages: the string numbers of its start-up failures
// and questions, the kinds of start-up error the window library records, and
// the manager through which the outside application library shows its error
// reports to the user.
#pragma once
#include "corrith/PErrorMessage.h"

class PError;

namespace shellerr {

// String resources of start-up's failures and questions.
enum StringId : int {
    kOutOfMemory = 13,                 // "Out of memory. Please contact technical support."
    kNoVersionInfo = 991,              // "Cannot get version info from the resource DLL."
    kLanguageOutOfDateText = 2077,     // "Your language DLL could be out of date. ..."
    kLanguageOutOfDateCaption = 2078,  // "Language DLL"
    kBadPattern = 2681,                // "Pattern '%1' found with %2-length stitches, removed.\n"
};

// Start-up failures recorded with PError::reportError; each makes run stop.
enum StartupErrorKind : int {
    kNoMainWindow = 0,     // the main window could not be registered or created
    kAnotherInstance = 4,  // another instance's main window exists
};

// Message-box icon of an error report's type: 0 stop, 1 exclamation, 2
// information; 0 (no icon) for any other type.
unsigned iconForMessageType(int type);

// Reports the text of a string resource as a fatal error of the application
// (the window library ends the program), or as a warning. Nothing without an
// application.
void fatalStringError(PError* app, int stringId);
void warningStringError(PError* app, int stringId);

}  // namespace shellerr

// Shows the outside application library's error reports in a modal message
// box without an owner: the application's name as caption ("Error" without a
// console application), the report's text, an icon by its type, OK only.
// Constructing it registers it; it is a member of the application object and
// lives as long as the process.
class ErrorMessageManager : public IErrorMessageManager {
public:
    ErrorMessageManager();
    ~ErrorMessageManager() override;
    void showErrorMessage(const IErrorMessage* message) override;
};
