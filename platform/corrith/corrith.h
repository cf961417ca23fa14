// The outside application library: the console application interface and the
// profile contexts (contexts.h), whose values come from one table
// (contexts.def).
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "corrith/contexts.h"
#include "win32/windows.h"

class PSEITContext;

// The application as the outside libraries see it.
class IConsoleApp {
public:
    virtual ~IConsoleApp() = default;

    // ---- instance, arguments, folders and profiles ----
    virtual HINSTANCE getInstance() { return nullptr; }
    // The module from which string and dialog resources are taken.
    virtual HINSTANCE getResourceInstance() { return getInstance(); }
    // The command line split into arguments, the program path first.
    virtual void getArguments(PList<PString>& args) { (void)args; }
    virtual int isVarroweApp() { return 0; }
    virtual void getHomeFolder(PString& folder) { folder.empty(); }
    virtual void getDataFolder(PString& folder) { folder.empty(); }
    virtual PProfile* getStateProfile() { return nullptr; }
    virtual void getStateFileName(PString& name) { name.empty(); }
    virtual void getStateFilePath(PString& path) { path.empty(); }
    virtual PProfile* getConfigProfile() { return nullptr; }
    virtual void getConfigFileName(PString& name) { name.empty(); }
    virtual void getSharedFolder(PString& folder) { folder.empty(); }
    // The same folders as values.
    PString getHomeFolder() {
        PString s;
        getHomeFolder(s);
        return s;
    }
    PString getDataFolder() {
        PString s;
        getDataFolder(s);
        return s;
    }

    // ---- profile contexts (null before start-up has made them) ----
    virtual PProfileMachineContext* getMachineContext() { return nullptr; }
    virtual PProfileDesignContext* getDesignContext() { return nullptr; }
    virtual PProfileWorkstationContext* getWorkstationContext() { return nullptr; }
    virtual PProfileUserContext* getUserContext() { return nullptr; }
    virtual PProfileIndependentContext* getIndependentContext() { return nullptr; }
    virtual PSEITContext* getSEITContext() { return nullptr; }

    // ---- the product ----
    // The caption of the program's message boxes.
    virtual PString getApplicationName() = 0;
    virtual PString getProductVersionText() { return PString(); }
    virtual PString getVersionPrefix() { return PString(); }
    virtual PString getVersion() { return PString(); }
    virtual PString getSecondaryVersion() { return PString(); }
    virtual PString getBuildNumber() { return PString(); }
    // The answer of the stop-warning button of the given question (-1: none).
    virtual int getYesToAllAnswer(int question) {
        (void)question;
        return -1;
    }
    // The string id for an outside library's message number (-1: none).
    virtual int getMessageStringId(int message) {
        (void)message;
        return -1;
    }
};

// A locale's conventions for texts shown to the user.
class PLocale {
public:
    explicit PLocale(const PString& name) : name_(name) {}
    virtual ~PLocale() = default;
    const PString& getName() const { return name_; }
    // The amount (a decimal number in the C locale, "12.50") as this locale
    // writes money ("12,50 €"); the text unchanged when it is no number.
    PString formatCurrency(const PString& amount) const;

private:
    PString name_;
};

// The user's locale (platform::locale::userLocale).
class PUserLocale : public PLocale {
public:
    PUserLocale();
};

// Languages as the outside libraries name their files.
class PLanguage {
public:
    // The suffix of a language's files: "" for English (0) and unknown
    // numbers, else its three-letter code ("DEU").
    static PString getExtension(int language);
};

// The application's console interface, or null.
IConsoleApp* getConsoleApp();
