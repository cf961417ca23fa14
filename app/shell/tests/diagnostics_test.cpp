// The diagnostics report as start-up writes it and the Help command shows it:
// a golden report from scripted system answers, the network provider block
// behind its version gate with netsh's output or its absence, and the Help
// command that writes the report only when it is missing.
#include "mainwin/MainWindow.h"
#include "shell/Diagnostics.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/launch.h"
#include "win32/sysinfo.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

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
    platform::launcher::expectLaunch("netsh", true, "\r\nWinsock Catalog Provider Entry\r\n------\r\n");
    StartedProgram program(scriptedSystem());
    std::string golden = readFile(std::string(BRIND_SHELL_TESTS) + "/golden/Diagnostics.txt");
    EXPECT_EQ(program.stableReport(), golden);
    ASSERT_EQ(platform::launcher::launches().size(), 1u);
    EXPECT_EQ(platform::launcher::launches()[0].commandLine, "netsh winsock show catalog");
    EXPECT_EQ(platform::launcher::launches()[0].flags & CREATE_NO_WINDOW, static_cast<DWORD>(CREATE_NO_WINDOW));
}

TEST(Diagnostics, TheProviderBlockNeedsVersionFiveOneServicePackTwoAndShowsAMissingNetsh) {
    struct Case {
        DWORD major, minor;
        WORD servicePack;
        bool block;
    } cases[] = {{5, 1, 2, true},  {5, 2, 3, true},  {5, 0, 2, false},
                 {5, 1, 1, false}, {6, 0, 2, false}, {4, 1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " SP" + std::to_string(c.servicePack));
        platform::sysinfo::Script s = scriptedSystem();
        s.major = c.major;
        s.minor = c.minor;
        s.servicePackMajor = c.servicePack;
        platform::sysinfo::script() = s;
        std::ostringstream out;
        appendLspCatalog(out);  // netsh is not scripted: it is missing
        EXPECT_EQ(out.str(), c.block ? "WINSOCK LAYERED SERVICE PROVIDERS (LSPs)Could not find netsh.exe\n" : "");
    }
    platform::sysinfo::Script none = scriptedSystem();
    none.drives = {};
    platform::sysinfo::script() = none;
    std::ostringstream out;
    writeSystemInfo(out);
    EXPECT_NE(out.str().find("FILE SYSTEM\n(no drives detected)\n\nDISPLAY\n"), std::string::npos);
    EXPECT_NE(out.str().find("Total colors: 4294967296\nColor depth: 32 color"), std::string::npos);
}

TEST(Diagnostics, TheHelpCommandWritesTheReportOnlyWhenMissingAndOpensNotepad) {
    StartedProgram program(scriptedSystem());
    std::string path = (program.started.folder.data() / "Diagnostics.txt").string();
    std::ofstream(path, std::ios::binary) << "kept";
    HWND main = program.started.app.getMainWindow()->getHWND();
    platform::launcher::expectLaunch("notepad", true);
    SendMessage(main, WM_COMMAND, kCmdDiagnostics, 0);
    EXPECT_EQ(readFile(path), "kept");
    ASSERT_FALSE(platform::launcher::launches().empty());
    EXPECT_EQ(platform::launcher::launches().back().commandLine, "notepad \"" + path + "\"");
    EXPECT_EQ(platform::launcher::launches().back().show, SW_SHOWMAXIMIZED);

    std::filesystem::remove(path);
    platform::automation::expectMessageBox("Could not load Notepad to display diagnostic file diagnostics.txt", 0);
    SendMessage(main, WM_COMMAND, kCmdDiagnostics, 0);
    EXPECT_NE(readFile(path).find("\r\nSOFTWARE\r\nProduct: "), std::string::npos);
}
