// Error messages of the outside application library: an error report is an
// IErrorMessage; the application registers the IErrorMessageManager that shows
// such reports to the user.
#pragma once
#include "besko/PString.h"

class IErrorMessage {
public:
    virtual ~IErrorMessage() = default;
    virtual PString getErrorMessage() const = 0;
    // 0 error, 1 warning, 2 information.
    virtual int getErrorMessageType() const = 0;
};

class IErrorMessageManager {
public:
    virtual ~IErrorMessageManager() = default;
    virtual void showErrorMessage(const IErrorMessage* message) = 0;
};

// The registered manager (null when none); registration replaces any earlier.
void setErrorMessageManager(IErrorMessageManager* manager);
IErrorMessageManager* getErrorMessageManager();
