// The application's folders, profile files and arguments.
#include "shell/Paths.h"
#include "testing/app/StartedApp.h"
#include <fstream>
#include <gtest/gtest.h>

using namespace apptest;

namespace {

// Checks how the application derives its home, data and shared folders, its two profile file paths
// and its argument list, and what the console interface reports of them. The fixture gives the
// application a program path in a temporary folder with a space in its name; the home folder
// follows from that path, and Config.ini written beside it redirects the data folder. Tests change
// the path, the file or a setting and then ask again, relying on the answer being worked out anew.
class AppFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist before writeConfig, since an ofstream creates a file but no
        // folders. The program file itself is not created: its path is enough.
        std::filesystem::create_directories(tmp.file("inst dir"));
        app.setProgramFilePath(PString(tmp.file("inst dir/Brindlemar.exe")));
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next request; an earlier Config.ini is replaced.
    void writeConfig(const std::string& content) { std::ofstream(tmp.file("inst dir/Config.ini")) << content; }
    // Declared before the application, so the folder outlives it.
    TempDir tmp;
    StartedBaseApp app;
};

TEST_F(AppFolders, TheHomeFolderIsTheProgramsFolder) {
    PString home;
    app.getHomeFolder(home);
    EXPECT_EQ(home, PString(tmp.file("inst dir/")));
    EXPECT_EQ(app.getHomeFolder(), home);
}

TEST_F(AppFolders, WithoutAnInstalledPathTheRunningProgramsFolder) {
    // This application gets no program path, unlike the fixture's.
    StartedBaseApp plain;
    PString home = plain.getHomeFolder();
    ASSERT_FALSE(home.isEmpty());
    EXPECT_TRUE(home.endsWith("/"));
    // On Linux this link names the running executable. Appending its file name to the home folder
    // must give an existing file, which also relies on the folder's closing slash.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_TRUE(std::filesystem::exists(home.str() + self)) << home.str();
}

TEST_F(AppFolders, ProgramPathsSplitIntoDriveAndFolder) {
    struct Case {
        const char* program;
        const char* home;
    };
    // The cut comes after the last separator of either kind, which stays in the result; without
    // one it comes after the drive's colon, and a bare file name leaves an empty folder.
    const Case cases[] = {
        {"C:\\Program Files\\Vanth\\Brindlemar.exe", "C:\\Program Files\\Vanth\\"},
        {"/opt/vanth/bin/brindlemar", "/opt/vanth/bin/"},
        {"C:\\mixed/dir\\prog.exe", "C:\\mixed/dir\\"},
        {"C:prog.exe", "C:"},
        {"prog.exe", ""},
    };
    for (const auto& c : cases) {
        app.setProgramFilePath(c.program);
        EXPECT_EQ(app.getHomeFolder(), PString(c.home)) << c.program;
    }
}

TEST_F(AppFolders, TheDataFolderComesFromConfigIni) {
    const std::string home = tmp.file("inst dir/");
    struct Case {
        const char* config;
        std::string data;
        std::string statePath;
        std::string configPath;
    };
    // The data folder comes back without an added separator; one is inserted only when a file name
    // is joined to it. So "C:\Vanth\Data" stays as it is while its state file becomes
    // "C:\Vanth\Data\qrdstate.ini". Section and key names match in any case, and ".." is kept, not
    // resolved.
    const Case cases[] = {
        // No "Config.ini": the home folder.
        {nullptr, home, home + "qrdstate.ini", home + "qrdcfg.ini"},
        // No "Data" key, or no "Paths" section: the home folder.
        {"[Paths]\nOther=x\n", home, home + "qrdstate.ini", home + "qrdcfg.ini"},
        {"[Elsewhere]\nData=C:\\x\n", home, home + "qrdstate.ini", home + "qrdcfg.ini"},
        // A folder ending in a backslash gets no second one.
        {"[Paths]\nData=C:\\Vanth\\Data\\\n", "C:\\Vanth\\Data\\", "C:\\Vanth\\Data\\qrdstate.ini",
         "C:\\Vanth\\Data\\qrdcfg.ini"},
        // Without one the folder's own separator is inserted.
        {"[Paths]\nData=C:\\Vanth\\Data\n", "C:\\Vanth\\Data", "C:\\Vanth\\Data\\qrdstate.ini",
         "C:\\Vanth\\Data\\qrdcfg.ini"},
        {"[paths]\ndata=/srv/vanth/data\n", "/srv/vanth/data", "/srv/vanth/data/qrdstate.ini",
         "/srv/vanth/data/qrdcfg.ini"},
        {"[Paths]\nData=/srv/vanth/data/\n", "/srv/vanth/data/", "/srv/vanth/data/qrdstate.ini",
         "/srv/vanth/data/qrdcfg.ini"},
        // Never the folder the program was started from: empty is the home
        // folder, a relative folder lies under it.
        {"[Paths]\nData=\n", home, home + "qrdstate.ini", home + "qrdcfg.ini"},
        {"[Paths]\nData=\"\"\n", home, home + "qrdstate.ini", home + "qrdcfg.ini"},
        {"[Paths]\nData=data\n", home + "data", home + "data/qrdstate.ini", home + "data/qrdcfg.ini"},
        {"[Paths]\nData=..\\Shared\\\n", home + "..\\Shared\\", home + "..\\Shared\\qrdstate.ini",
         home + "..\\Shared\\qrdcfg.ini"},
    };
    for (const auto& c : cases) {
        // Clears the previous case's file, so the case with no config really has none; removing an
        // absent file is no error.
        std::filesystem::remove(tmp.file("inst dir/Config.ini"));
        if (c.config) writeConfig(c.config);
        PString data, state;
        app.getDataFolder(data);
        app.getStateFilePath(state);
        EXPECT_EQ(data.str(), c.data) << (c.config ? c.config : "(none)");
        EXPECT_EQ(state.str(), c.statePath);
        EXPECT_EQ(app.getConfigFilePath().str(), c.configPath);
    }
    // The bare names carry no folder, even with the last case's data folder still configured.
    PString name;
    app.getStateFileName(name);
    EXPECT_EQ(name, PString("qrdstate.ini"));
    app.getConfigFileName(name);
    EXPECT_EQ(name, PString("qrdcfg.ini"));
}

TEST_F(AppFolders, FoldersAreReadAfreshAtEveryRequest) {
    writeConfig("[Paths]\nData=/first\n");
    EXPECT_EQ(app.getDataFolder(), PString("/first"));
    // A value remembered from the first request would still give "/first" below.
    writeConfig("[Paths]\nData=/second\n");
    EXPECT_EQ(app.getDataFolder(), PString("/second"));
}

TEST_F(AppFolders, AnOverlongDataFolderIsCut) {
    // The value is 401 characters with its slash, so it is really cut only while kMaxPath is below
    // 402.
    writeConfig("[Paths]\nData=/" + std::string(400, 'd') + "\n");
    EXPECT_EQ(app.getDataFolder().length(), PApplication::kMaxPath - 1);
}

TEST_F(AppFolders, TheSharedFolderIsUnderTheCommonFilesFolder) {
    struct Case {
        const char* common;
        std::string shared;
    };
    // With no common folder the result is the home folder, closing separator included. Otherwise
    // the fixed subfolder is appended with the separator style of the common folder, doubled in no
    // case, and the result ends without one.
    const Case cases[] = {
        {nullptr, tmp.file("inst dir/")},
        {"C:\\Program Files\\Common Files", "C:\\Program Files\\Common Files\\Varrowe\\Vanth By Tavik"},
        {"C:\\Program Files\\Common Files\\", "C:\\Program Files\\Common Files\\Varrowe\\Vanth By Tavik"},
        {"/opt/common", "/opt/common/Varrowe/Vanth By Tavik"},
    };
    for (const auto& c : cases) {
        shellpaths::setCommonFilesFolder(c.common ? c.common : "");
        PString shared;
        app.getSharedFolder(shared);
        EXPECT_EQ(shared.str(), c.shared) << (c.common ? c.common : "(none)");
    }
}

TEST_F(AppFolders, ArgumentsComeFromTheCommandLineText) {
    // The quotes protect the spaces inside an argument and stay part of it, and the two spaces
    // after a.tvx produce no empty argument.
    app.setCommandLineText("\"C:\\Program Files\\Vanth\\Brindlemar.exe\" a.tvx  \"my design.tvx\"");
    PList<PString> args;
    app.getArguments(args);
    ASSERT_EQ(args.length(), 3);
    EXPECT_EQ(args[0], PString("\"C:\\Program Files\\Vanth\\Brindlemar.exe\""));
    EXPECT_EQ(args[1], PString("a.tvx"));
    EXPECT_EQ(args[2], PString("\"my design.tvx\""));

    // Without a text of its own the application takes the system's.
    app.setCommandLineText("");
    PList<PString> system;
    app.getArguments(system);
    ASSERT_GE(system.length(), 1);
    // find gives -1 when the text is absent, so this check depends on the test program's path
    // containing "shell_tests".
    EXPECT_NE(system[0].find("shell_tests"), -1);
}

TEST_F(AppFolders, TheConsoleInterfaceAnswersTheApplicationsValues) {
    IConsoleApp* console = getConsoleApp();
    ASSERT_EQ(console, static_cast<IConsoleApp*>(&app));
    EXPECT_EQ(console->isVarroweApp(), 1);
    EXPECT_EQ(console->getHomeFolder(), PString(tmp.file("inst dir/")));
    // An arbitrary recognisable value: the checks only compare it, once through the console
    // interface and once through getApplication(), to show that both reach this same object.
    app.setInstance(reinterpret_cast<HINSTANCE>(0x400000));
    EXPECT_EQ(console->getInstance(), reinterpret_cast<HINSTANCE>(0x400000));
    EXPECT_EQ(getApplication()->getInstance(), reinterpret_cast<HINSTANCE>(0x400000));
    // The contexts belong to the program's own level: none here.
    EXPECT_EQ(console->getWorkstationContext(), nullptr);
    EXPECT_EQ(console->getUserContext(), nullptr);
}
}  // namespace
