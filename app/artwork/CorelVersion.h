// The installations of the drawing program: each version serves drawings
// under its own class and keeps its setup, settings and folders in its own
// places. A version object answers those facts, says whether the version is
// usable, installs the system's macros and workspace into it and makes that
// workspace its last used one.
#pragma once
#include "besko/PString.h"
#include "ole/activation.h"
#include <memory>

class CorelVersion {
public:
    virtual ~CorelVersion() = default;
    // Copies the system's macros and workspace for this version into the
    // installation and makes the workspace the last used; always 1.
    virtual int installWorkspace();
    // 1 when the version's class is registered and its program exists.
    virtual int isInstalled();
    // 1 when the value was written under the user settings key; 0 when the
    // key cannot be opened.
    virtual int setLastWorkspaceUsed(const PString& value);
    // 1 with the value (empty when missing or unreadable); 0, out unchanged,
    // when the key cannot be opened.
    virtual int getLastWorkspaceUsed(PString& out);
    // The class under which the version serves drawings.
    virtual GUID getClassId() = 0;
    // 1 with the installation folder (empty when unreadable); 0 without setup key.
    virtual int getInstallFolder(PString& out) = 0;
    // 1 with the version's user workspace folder (ending in a separator); 0
    // when the user's application-data folder is unknown.
    virtual int getUserWorkspaceFolder(PString& out) = 0;
    // 1 with the installation's macro folder; 0 without installation folder.
    virtual int getGmsFolder(PString& out) = 0;
    // Always 1: the key of the version's user settings.
    virtual int getUserSettingsKey(PString& out) = 0;
    // Always 1: the path joined with the version's folder name.
    virtual int appendVersionFolder(PString& path) = 0;
};

// The per-version facts; the subclasses differ only in them.
class CorelVersionFacts : public CorelVersion {
public:
    GUID getClassId() override;
    int getInstallFolder(PString& out) override;
    int getUserWorkspaceFolder(PString& out) override;
    int getGmsFolder(PString& out) override;
    int getUserSettingsKey(PString& out) override;
    int appendVersionFolder(PString& path) override;

protected:
    struct Facts {
        GUID classId;
        const char* setupKey;
        const char* userWorkspaceFolder;
        const char* userSettingsKey;
        const char* versionFolder;
    };
    explicit CorelVersionFacts(const Facts& facts) : facts_(facts) {}

private:
    Facts facts_;
};

class CorelVersion12 : public CorelVersionFacts {
public:
    CorelVersion12();
};
class CorelVersion13 : public CorelVersionFacts {
public:
    CorelVersion13();
};
class CorelVersion14 : public CorelVersionFacts {
public:
    CorelVersion14();
};

// The newest installed version the workstation allows (14 without a
// workstation context), owned by the caller; null when none.
CorelVersion* chooseCorelVersion();

// Copies the folder tree file by file, a file only when the copy is missing
// or older (whole seconds). An empty or relative source copies nothing, and
// linked folders are never entered.
void copyFolderTree(const PString& from, const PString& to);

// The class identifier as text without braces.
PString guidToString(const GUID& guid);

// The folder joined with the part by one separator; empty when the result
// would not fit a 260-character path.
PString joinCorelPath(const PString& folder, const PString& part);
