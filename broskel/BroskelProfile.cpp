/*
 * Reads and writes the library's settings through the console application's profile and contexts.
 * Each method asks for the application afresh, and when it or the needed context is absent, a
 * getter returns an empty text or 0 and a setter does nothing. The object keeps no settings of its
 * own; one shared instance per process state serves the callers. Only the auto-close switch is
 * guarded by the lock.
 */
#include "broskel/BroskelProfile.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "nessaly/PCriticalSection.h"

namespace {

// The language codes by the profile's language setting.
constexpr const char* kLanguageCodes[18] = {"ENG", "DEU", "FRA", "ITA", "ESP", "PTB", "CHI", "JPN", "KOR",
                                            "TRK", "ARA", "THA", "GRE", "CHT", "CSY", "RUS", "HEB", "FAR"};
constexpr const char* kLanguageSection = "User Context::Language Code";
constexpr const char* kBroskelSection = "Broskel DLL";

// The library's critical section: progress windows of several threads read
// and store the auto-close switch, one at a time.
struct LibraryLock {
    PCriticalSection section;
    void resetState() {}
};
PCriticalSection& getLibraryLock() { return platform::processState<LibraryLock>().section; }

PProfile* configProfile() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getConfigProfile() : nullptr;
}

}  // namespace

// Turns the stored number into a code: 1 gives "DEU", 17 gives "FAR". An absent setting reads as
// -1 and, like 18 or more, gives an empty text, which InitBroskel takes as "ENG".
PString BroskelProfile::getLanguageCode() const {
    PProfile* p = configProfile();
    if (!p) return PString();
    int setting = p->getIntVal(kLanguageSection, "languageCode", -1);
    // The entries at 8, 10 and 11 (KOR, ARA and THA) are not handed out; these settings give
    // "ENG". They must stay in the table all the same, since the later codes are found by
    // position.
    if (setting == 8 || setting == 10 || setting == 11) setting = 0;
    return setting >= 0 && setting < 18 ? PString(kLanguageCodes[setting]) : PString();
}

void BroskelProfile::setDefaultFormatName(const PString& name) const {
    IConsoleApp* app = getConsoleApp();
    if (PProfileMachineContext* machine = app ? app->getMachineContext() : nullptr)
        machine->setDefaultMachineFormat(name);
}

PString BroskelProfile::getFormatsPath() const {
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr;
    return ws ? ws->getMachineFormatsPath() : PString();
}

int BroskelProfile::getAutoClose() const {
    // Taken before the profile is looked up and held until the value is read, so a read can't
    // overlap a store by setAutoClose.
    PGuard g(getLibraryLock());
    PProfile* p = configProfile();
    return p ? p->getIntVal(kBroskelSection, "OutputProgressAutoClose", 0) : 0;
}

void BroskelProfile::setAutoClose(int on) const {
    PGuard g(getLibraryLock());
    if (PProfile* p = configProfile()) p->setIntVal(kBroskelSection, "OutputProgressAutoClose", on);
}

BroskelProfile& BroskelProfile::getSharedProfile() { return platform::processState<BroskelProfile>(); }
