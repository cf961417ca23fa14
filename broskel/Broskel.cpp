/*
 * Starts and ends the library: picks the language file for the profile's language, checks its
 * version, publishes it for text lookups and then creates the component manager. InitBroskel falls
 * back to the English file when the chosen one can't be used, and gives up with a message when
 * English fails too. It returns 1 on success and 0 on failure, and on failure no language library
 * stays published. TermBroskel releases both the library and the manager.
 */
#include "broskel/Broskel.h"
#include "broskel/BroskelProfile.h"
#include "broskel/Broskin.h"
#include "broskel/ComponentManager.h"
#include "core/platform.h"
#include "firrow/MachineFormats.h"
#include "win32/windows.h"
#include <cstdio>

namespace {

constexpr const char* kErrorCaption = "Error Loading Dll";

// The language library of that file name, by its absolute path in the
// program folder (never through a search order); null when it is missing or
// fails the version test.
std::unique_ptr<BroskinLibrary> loadChecked(const PString& name) {
    // Without a program folder there is no absolute path to build, so this counts as a missing
    // file (error 2) instead of trying a relative name.
    PString folder = getProgramFolder();
    if (folder.isEmpty()) {
        SetLastError(2);
        return nullptr;
    }
    std::unique_ptr<BroskinLibrary> lib = broskin::load(PString(folder.str() + "/" + name.str()));
    if (lib && !broskin::passesVersionTest(lib.get())) {
        SetLastError(1150);  // the library's version is not the one required
        return nullptr;
    }
    return lib;
}

// Fills a message pattern. With withVersion the four version numbers come between the name and the
// code, so the pattern must have its conversions in that order. A pattern that stops before the
// code, as the English-only warning does, leaves that last argument unused. Text beyond 1023
// characters is cut.
std::string broskelFormat(const char* pattern, const PString& name, unsigned long code, bool withVersion) {
    char text[1024];
    if (withVersion)
        std::snprintf(text, sizeof text, pattern, name.c_str(), 1, 1, 1, 3, static_cast<int>(code));
    else
        std::snprintf(text, sizeof text, pattern, name.c_str(), static_cast<int>(code));
    return text;
}

}  // namespace

extern "C" int InitBroskel() {
    platform::record("broskel", "InitBroskel");
    PString code = BroskelProfile::getSharedProfile().getLanguageCode();
    if (code.isEmpty()) code = "ENG";
    PString name = broskin::fileName(code);
    std::unique_ptr<BroskinLibrary> lib = loadChecked(name);
    if (!lib) {
        PString english = broskin::fileName("ENG");
        // Cleared so that a code shown below comes from the English attempt and not from the first
        // load.
        SetLastError(0);
        PString folder = getProgramFolder();
        // Loaded without loadChecked, so that a missing file and a wrong version can be told apart
        // and each gets its own message.
        std::unique_ptr<BroskinLibrary> fallback =
            folder.isEmpty() ? nullptr : broskin::load(PString(folder.str() + "/" + english.str()));
        if (!fallback) {
            std::string text = broskelFormat("Unable to locate %s.\nError Code:  %i\nBroskel.DLL will now exit.", name,
                                             GetLastError(), false);
            MessageBox(nullptr, text.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
            return 0;
        }
        if (!broskin::passesVersionTest(fallback.get())) {
            std::string text =
                broskelFormat("Unable to locate %s version %i,%i,%i,%i.\nError Code:  %i\nBroskel.DLL will now exit.",
                              name, GetLastError(), true);
            MessageBox(nullptr, text.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
            return 0;
        }
        std::string text = broskelFormat(
            "Unable to locate %s version %i,%i,%i,%i.\nSome functionality will be available in english only.", name, 0,
            true);
        MessageBox(nullptr, text.c_str(), kErrorCaption, MB_OK | MB_ICONWARNING);
        lib = std::move(fallback);
    }
    // Published before the manager is created, and withdrawn again if that creation fails.
    broskin::setLoaded(std::move(lib));
    if (!createComponentManager()) {
        broskin::setLoaded(nullptr);
        return 0;
    }
    return 1;
}

extern "C" int TermBroskel() {
    platform::record("broskel", "TermBroskel");
    broskin::setLoaded(nullptr);
    destroyComponentManager();
    return 1;
}
