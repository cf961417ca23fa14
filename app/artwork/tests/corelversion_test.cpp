// Which drawing-program version is used, and how the system's macros and
// workspace reach it: installations are registry keys and folders the tests
// make, and copies replace only older files.
#include "artwork/CorelVersion.h"
#include "corel/server.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/registry.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <utime.h>

namespace {

namespace fs = std::filesystem;

// Makes missing parent folders first, since a stream does not create them. An existing file is
// overwritten, and it is closed before the function returns.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A missing file reads as an empty text, so a comparison with expected content fails rather than
// throws.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets access and modification time alike, in whole seconds, so that tests can make files of equal
// or different age.
void setTime(const fs::path& p, time_t t) {
    struct utimbuf times {
        t, t
    };
    utime(p.c_str(), &times);
}

// Any number other than 12 or 13 gives the key of 14.
const char* setupKey(int version) {
    switch (version) {
    case 12: return "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 12";
    case 13: return "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 13";
    default: return "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 14";
    }
}

const GUID& classOf(int version) {
    return version == 12   ? platform::corel::CLSID_Drawing12
           : version == 13 ? platform::corel::CLSID_Drawing13
                           : platform::corel::CLSID_Drawing14;
}

// Installs the version as its setup does: class key, setup key with its
// folder, and the program in it.
void corelversionInstall(const TempDir& dir, int version, bool withDestination = true) {
    // Each version gets a folder of its own, so several can be installed under one TempDir.
    std::string folder = dir.file("corel" + std::to_string(version));
    platform::registry::setString(HKEY_CLASSES_ROOT, "CLSID\\{" + guidToString(classOf(version)).str() + "}", "",
                                  "drawing");
    if (withDestination)
        platform::registry::setString(HKEY_LOCAL_MACHINE, setupKey(version), "Destination", folder);
    else
        platform::registry::setString(HKEY_LOCAL_MACHINE, setupKey(version), "Other", "x");
    // The program is written even when the Destination value is left out, so in that case the
    // missing value is the sole reason to pass the version over.
    writeText(fs::path(folder) / "Programs" / "CorelDRW.EXE", "program");
}

// Removes the class and setup keys of all three versions, so that one case does not find the
// installations of another.
void uninstallAll() {
    for (int v : {12, 13, 14}) {
        platform::registry::removeKey(HKEY_CLASSES_ROOT, "CLSID\\{" + guidToString(classOf(v)).str() + "}");
        platform::registry::removeKey(HKEY_LOCAL_MACHINE, setupKey(v));
    }
}

// Takes ownership of the chosen version and gives its number, or 0 for none. The number is read
// from the start of the version folder's text, where atoi stops at the first character that is no
// digit.
int chosen() {
    std::unique_ptr<CorelVersion> v(chooseCorelVersion());
    if (!v) return 0;
    PString folder;
    v->appendVersionFolder(folder);
    return std::atoi(folder.c_str());
}

// The user's data folder for the test's length.
class DataHome {
public:
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    explicit DataHome(const std::string& folder) {
        const char* old = std::getenv("XDG_DATA_HOME");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    // Puts the old value back, or removes the variable if there was none.
    ~DataHome() {
        if (had_)
            setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    // Tells a variable that was not set from one that was set to an empty text.
    bool had_ = false;
    std::string old_;
};

// The limit is an upper bound, not a wish: 20 with 12 and 13 installed gives 13, and 12 with just
// 14 installed gives none. Version 12 is chosen even at a limit of 0.
TEST(CorelVersions, TheNewestInstalledVersionTheWorkstationAllowsIsChosen) {
    struct Case {
        int max;
        std::vector<int> installed;
        int expected;
    } cases[] = {
        {13, {12, 13, 14}, 13}, {14, {12, 13, 14}, 14}, {20, {12, 13}, 13}, {0, {12, 13, 14}, 12},
        {0, {13, 14}, 0},       {12, {14}, 0},          {14, {}, 0},
    };
    for (const Case& c : cases) {
        // Comes first in each case, because the keys set by the case before are not removed with
        // its TempDir.
        uninstallAll();
        FakeToolApp app;
        TempDir dir;
        app.workstation().setMaxCorelVersion(c.max);
        for (int v : c.installed) corelversionInstall(dir, v);
        EXPECT_EQ(chosen(), c.expected) << "max " << c.max;
    }
    // Without a workstation context 14 is allowed.
    uninstallAll();
    FakeToolApp app;
    app.removeWorkstationContext();
    TempDir dir;
    corelversionInstall(dir, 14);
    EXPECT_EQ(chosen(), 14);
}

// The search goes on downwards past unusable versions: 14 has no folder value, 13 has lost its
// program, so 12 is taken.
TEST(CorelVersions, AVersionWithoutItsFolderOrProgramIsNotChosen) {
    FakeToolApp app;
    TempDir dir;
    corelversionInstall(dir, 14, false);
    corelversionInstall(dir, 13);
    fs::remove(dir.file("corel13/Programs/CorelDRW.EXE"));
    corelversionInstall(dir, 12);
    EXPECT_EQ(chosen(), 12);
    // An empty folder names no program, even one in the working folder.
    platform::registry::setString(HKEY_LOCAL_MACHINE, setupKey(12), "Destination", "");
    // From this working folder the relative path Programs/CorelDRW.EXE does exist, so an empty
    // Destination joined to it would wrongly find a program.
    WorkingFolder here(dir.file("corel12"));
    EXPECT_EQ(chosen(), 0);
}

TEST(CorelVersions, CopiesReplaceOnlyOlderFilesAndNeverFollowLinkedFolders) {
    TempDir dir;
    fs::path from = dir.path / "from", to = dir.path / "to";
    writeText(from / "same.txt", "new");
    writeText(from / "older.txt", "new");
    writeText(from / "missing.txt", "new");
    writeText(from / "sub" / "deep" / "file.txt", "deep");
    writeText(to / "same.txt", "old");
    writeText(to / "older.txt", "old");
    // A fixed time keeps the comparison independent of the clock and of how fast the files were
    // written.
    const time_t t = 1700000000;
    // Equal times must leave the target alone, while a target one second older must be replaced.
    setTime(from / "same.txt", t);
    setTime(to / "same.txt", t);
    setTime(from / "older.txt", t);
    setTime(to / "older.txt", t - 1);
    // This link leads back to its own ancestor; a copy that followed it would go round without
    // end.
    fs::create_directory_symlink(from, from / "sub" / "loop");
    // Following this one would start copying the whole file system.
    fs::create_directory_symlink("/", from / "root");

    copyFolderTree(from.string(), to.string());
    EXPECT_EQ(readText(to / "same.txt"), "old");
    EXPECT_EQ(readText(to / "older.txt"), "new");
    EXPECT_EQ(readText(to / "missing.txt"), "new");
    EXPECT_EQ(readText(to / "sub" / "deep" / "file.txt"), "deep");
    EXPECT_FALSE(fs::exists(to / "sub" / "loop"));
    EXPECT_FALSE(fs::exists(to / "root"));

    // An empty or relative source copies nothing, wherever the work is.
    fs::path other = dir.path / "other";
    // Here "sub" exists as a relative path, so the copies below do nothing because of the rule and
    // not for want of a source.
    WorkingFolder here(from);
    copyFolderTree("", other.string());
    copyFolderTree("sub", other.string());
    EXPECT_FALSE(fs::exists(other));
}

// Checks the reading and setting of the last workspace without its key, then with the key, and at
// last through installWorkspace.
TEST(CorelVersions, InstallingTheWorkspaceMakesItTheLastUsed) {
    FakeToolApp app;
    TempDir dir;
    // Declared after the TempDir, so the variable is restored before the folder it points to goes
    // away.
    DataHome home(dir.file("data"));
    corelversionInstall(dir, 13);
    app.workstation().setCorelWorkspacePath(dir.file("ours").c_str());
    // The system's files lie below the version number, with macros in GMS and the workspace in
    // Workspace.
    writeText(dir.path / "ours" / "13" / "GMS" / "macros.gms", "gms");
    writeText(dir.path / "ours" / "13" / "Workspace" / "Tavik Workspace.CW_", "workspace");
    const char* key = "Software\\Corel\\CorelDRAW\\13.0\\CorelDRAW";
    // The installation made its folders; a copy makes only the last level.
    fs::create_directories(dir.path / "corel13" / "Draw");
    fs::create_directories(dir.path / "data" / "Corel" / "Graphics13" / "User Workspace");

    CorelVersion13 v;
    PString out = "kept";
    // Without the registry key the call fails and leaves the passed text as it was.
    EXPECT_EQ(v.getLastWorkspaceUsed(out), 0);
    EXPECT_EQ(out, PString("kept"));
    // Setting does not create the key; it fails as long as the program has not made it.
    EXPECT_EQ(v.setLastWorkspaceUsed("x"), 0);
    // Any value brings the key into being. Reading then succeeds, but with an empty text, as no
    // workspace is recorded yet.
    platform::registry::setString(HKEY_CURRENT_USER, key, "Other", "");
    EXPECT_EQ(v.getLastWorkspaceUsed(out), 1);
    EXPECT_TRUE(out.isEmpty());

    EXPECT_EQ(v.installWorkspace(), 1);
    std::string workspace = dir.file("data") + "/Corel/Graphics13/User Workspace/CorelDRAW/";
    ASSERT_EQ(v.getLastWorkspaceUsed(out), 1);
    // The recorded path is that of the copy in the user's data folder, not of the source.
    EXPECT_EQ(out.str(), workspace + "Tavik Workspace.CW_");
    EXPECT_EQ(readText(workspace + "Tavik Workspace.CW_"), "workspace");
    EXPECT_EQ(readText(dir.file("corel13/Draw/GMS/macros.gms")), "gms");
}

}  // namespace
