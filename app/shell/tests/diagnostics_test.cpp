// The diagnostics report as start-up writes it and the Help command shows it:
// a golden report from scripted system answers, the network block with what
// Linux's own tool lists or its absence, and the Help command that writes
// the report only when it is missing and opens it in the desktop's viewer.
#include "mainwin/MainWindow.h"
#include "shell/Diagnostics.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/launch.h"
#include "win32/sysinfo.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

platform::sysinfo::Script scriptedSystem() {
    platform::sysinfo::Script s;
    platform::sysinfo::Drive c;
    c.type = DRIVE_FIXED;
    c.readable = true;
    c.fileSystem = "NTFS";
    c.volumeName = "SYSTEM";
    c.serial = 3735928559u;
    c.totalBytes = 40000000000ull;  // larger than 4 GiB
    c.freeBytes = 12345678901ull;
    s.drives[2] = c;
    platform::sysinfo::Drive d;  // a removable drive without a medium: not listed
    d.type = DRIVE_REMOVABLE;
    s.drives[3] = d;
    s.memory = MEMORYSTATUS{32, 40, 2147483648u, 1073741824u, 4294967295u, 3000000000u, 2147352576u, 2000000000u};
    s.system.wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    s.system.wProcessorLevel = 5;
    s.system.dwNumberOfProcessors = 2;
    return s;
}

// The system's answers and a temporary folder of the test's, in place
// before the program starts.
struct ScriptedSystem {
    explicit ScriptedSystem(const platform::sysinfo::Script& answers) { platform::sysinfo::script() = answers; }
    TempDir tmp;
    ScopedEnv tmpEnv{"TMPDIR", tmp.str()};
};

// The program started on the scripted system.
struct StartedProgram {
    explicit StartedProgram(const platform::sysinfo::Script& answers)
        : scripted(answers), started("[Paths]\r\nDesign=C:\\Designs\r\n") {}
    std::string report() const { return readFile((started.folder.data() / "Diagnostics.txt").string()); }
    // The report with this run's folders and time made fixed.
    std::string stableReport() const {
        std::string r = report();
        r = r.substr(r.find("\r\n") + 2);  // "Created on ..."
        r = replaceAll(r, "Tavik-" + std::to_string(::getuid()), "Tavik-UID");
        r = replaceAll(r, started.folder.root().string(), "ROOT");
        return replaceAll(r, scripted.tmp.str(), "TMP");
    }
    ScriptedSystem scripted;
    apptest::StartedMainApp started;
};

}  // namespace

TEST(Diagnostics, StartUpWritesTheReportOfTheScriptedSystem) {
    platform::launcher::expectLaunch("ip", true,
                                     "1: lo: <LOOPBACK,UP,LOWER_UP> mtu 65536\n    inet 127.0.0.1/8 scope host lo\n");
    StartedProgram program(scriptedSystem());
    std::string golden = readFile(std::string(BRIND_SHELL_TESTS) + "/golden/Diagnostics.txt");
    EXPECT_EQ(program.stableReport(), golden);
    ASSERT_EQ(platform::launcher::launches().size(), 1u);
    EXPECT_EQ(platform::launcher::launches()[0].commandLine, "ip address");
    EXPECT_EQ(platform::launcher::launches()[0].flags & CREATE_NO_WINDOW, static_cast<DWORD>(CREATE_NO_WINDOW));
}

TEST(Diagnostics, TheNetworkBlockIsWhatIpListsOrSaysItIsMissing) {
    // Whatever the platform's version: the block is Linux's.
    for (DWORD major : {4u, 5u, 6u}) {
        platform::sysinfo::Script s = scriptedSystem();
        s.major = major;
        platform::sysinfo::script() = s;
        std::ostringstream out;
        appendLspCatalog(out);  // the tool is not scripted: it is missing
        EXPECT_EQ(out.str(), "NETWORK INTERFACESCould not find ip\n");
    }
    // The real tool, started without a shell, its output read to its end.
    platform::launcher::setScripted(false);
    std::ostringstream out;
    appendLspCatalog(out);
    if (::access("/usr/sbin/ip", X_OK) == 0 || ::access("/sbin/ip", X_OK) == 0 || ::access("/usr/bin/ip", X_OK) == 0 ||
        ::access("/bin/ip", X_OK) == 0) {
        EXPECT_NE(out.str().find(": lo: "), std::string::npos) << out.str();
    }
    platform::sysinfo::Script none = scriptedSystem();
    none.drives = {};
    platform::sysinfo::script() = none;
    std::ostringstream info;
    writeSystemInfo(info);
    EXPECT_NE(info.str().find("FILE SYSTEM\n(no drives detected)\n\nDISPLAY\n"), std::string::npos);
    EXPECT_NE(info.str().find("Total colors: 4294967296\nColor depth: 32 color"), std::string::npos);
}

TEST(Diagnostics, TheHelpCommandWritesTheReportOnlyWhenMissingAndOpensItInTheDesktopsViewer) {
    StartedProgram program(scriptedSystem());
    std::string path = (program.started.folder.data() / "Diagnostics.txt").string();
    std::ofstream(path, std::ios::binary) << "kept";
    HWND main = program.started.app.getMainWindow()->getHWND();
    // The desktop's viewer: the test's recording xdg-open, first on PATH.
    platform::launcher::setScripted(false);
    TempDir bin;
    const std::string log = bin.file("opened.txt");
    std::ofstream(bin.file("xdg-open")) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" << log << "\"\n";
    std::filesystem::permissions(bin.file("xdg-open"), std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    {
        ScopedEnv withViewer("PATH", bin.str() + ":" + (oldPath ? oldPath : ""));
        SendMessage(main, WM_COMMAND, kCmdDiagnostics, 0);
        EXPECT_EQ(readFile(path), "kept");
        // The shell creates the file before it writes the line: wait for the line.
        for (int i = 0; i < 500 && readFile(log).find('\n') == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(readFile(log), path + "\n");
    }

    // Without a viewer the person is told; a missing report is written first.
    std::filesystem::remove(path);
    ScopedEnv noViewer("PATH", bin.file("none"));
    platform::automation::expectMessageBox("Could not load a text viewer to display diagnostic file diagnostics.txt",
                                           0);
    SendMessage(main, WM_COMMAND, kCmdDiagnostics, 0);
    EXPECT_NE(readFile(path).find("\r\nSOFTWARE\r\nProduct: "), std::string::npos);
}
