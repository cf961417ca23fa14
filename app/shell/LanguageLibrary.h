// The language resource library: the texts of the user's language. Each
// language is a resource file beside the program, "QRD5" + language code +
// ".res" (for example "QRD5DEU.res"; the name is matched without regard to
// letter case), holding a string table (id -> text) and the file version whose
// build number start-up compares with the program's. Without a usable file
// the program's own strings stay in use.
#pragma once
#include "besko/PString.h"
#include "hestor/LanguageResourceFile.h"
#include "win32/wintypes.h"
#include <functional>
#include <map>
#include <memory>
#include <string>

class IConsoleApp;
class PProfile;

class LanguageLibrary {
public:
    static constexpr const char* kPrefix = "QRD5";
    static constexpr const char* kExtension = ".res";
    static constexpr int kMaxCodeLength = 8;

    enum class LoadStatus {
        ProgramResources,  // nothing asked yet, or the program's own resources chosen
        Loaded,            // the language file is in use
        NotFound,          // no file of that name in the folder
        BadCode,           // the language code is not letters only
        Refused,           // the file exists but was refused (format, bounds, checksum)
    };

    // The owner gives the home folder and the program module; may be null.
    explicit LanguageLibrary(IConsoleApp* owner = nullptr);
    ~LanguageLibrary();
    LanguageLibrary(const LanguageLibrary&) = delete;
    LanguageLibrary& operator=(const LanguageLibrary&) = delete;

    // With an owner the resource module becomes the program module: 1;
    // without one: 0.
    int useProgramResources();
    // loadLibrary with "QRD5" and the code.
    int loadLanguage(const PString& code);
    // Loads prefix + code + ".res" from the owner's home folder (the current
    // folder without an owner). Answers 1 when a file was loaded or, with an
    // owner, when the program's resources stay in use; 0 without either.
    int loadLibrary(const PString& prefix, const PString& code);
    // The same from a given folder; answers what happened.
    LoadStatus load(const PString& folder, const PString& code);

    // The module whose resources are used: the language file's handle, the
    // program module, or null.
    HINSTANCE getResourceModule() const { return module_; }
    // The full path of the loaded file; empty while the program's own
    // resources are used.
    PString getPath() const { return path_; }
    // The loaded file's version text; empty without a file.
    PString getVersion() const;
    LoadStatus getLoadStatus() const { return status_; }
    // Deletes the library, forgets the owner, empties the path.
    void release();

    // The text of a string id from the language file in use (not the
    // program's own strings); false when there is none.
    bool getLanguageString(int id, PString& out) const;
    // The text of a string id as the program shows it: the language file's,
    // else the program's own.
    bool getString(int id, PString& out) const;

    // Makes the window library's string-resource manager take its texts from
    // this holder: the language file's text when one is in use, else the
    // program's own. The manager follows later loads and releases; after the
    // holder is gone it answers the program's own strings.
    void installStringSource() const;

    // A language code is 1 to 8 ASCII letters, so that a profile value can
    // never name another path.
    static bool isValidLanguageCode(const PString& code);
    // The module to take resources from: the held one unless it is null or
    // -1, else the program module.
    static HINSTANCE resolveResourceInstance(HINSTANCE held, HINSTANCE program);

private:
    struct Shared;
    LoadStatus loadFrom(const PString& folder, const PString& prefix, const PString& code);
    void dropLibrary();

    HINSTANCE module_ = nullptr;
    IConsoleApp* owner_ = nullptr;
    std::shared_ptr<const LanguageResourceFile> library_;
    PString path_;
    LoadStatus status_ = LoadStatus::ProgramResources;
    std::shared_ptr<Shared> shared_;  // what the installed string source reads
};

// The program's own version text, whose build number a language file must
// carry.
constexpr const char* kProgramVersion = "13.1.1.4155";

// The build number of a version text: the decimal number after its last dot
// (the whole text when it has none); -1 when that is not a number.
int versionBuildNumber(const PString& versionText);

// The outcome of start-up's language version check.
enum class LanguageVersionCheck {
    NotChecked,     // the program's own resources are in use
    NoVersionInfo,  // the file's version cannot be read: the caller closes the splash and stops with string 991
    CheckOff,       // "CheckLanguageVersion" in "SupportingDLL" is 0
    UpToDate,       // the build numbers agree
    RemindAgain,    // asked; the user wants to be reminded
    StopReminding,  // asked; the user does not: the check is off from now on
};

// Compares the loaded language file's build number with the program's. When
// they differ it calls hideSplash (when given) and asks, without a parent
// window, whether to be reminded next time (caption string 2078, text string
// 2077); No writes 0 to "CheckLanguageVersion", Yes writes 1 unless 1 is
// stored already.
LanguageVersionCheck checkLanguageVersion(const LanguageLibrary& library, PProfile& configuration,
                                          const std::function<void()>& hideSplash = {},
                                          const PString& programVersion = kProgramVersion);

// Installs both halves of the program's texts in the window library's
// string-resource manager: the holder's strings and the message table.
void installStringResources(const LanguageLibrary& library);
