/*
 * Builds a plain-text report about the program, the computer, its settings files and its network
 * interfaces, and opens it for the user. writeDiagnostics collects everything in one memory
 * stream: the block writers add their text in turn, and only the last step, writeWithCrLf,
 * converts the line ends and touches the disk. showDiagnostics uses a report that already exists
 * and has one written only when there is none. A query that fails does not stop the report.
 */
#include "shell/Diagnostics.h"
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "halvane/halvane.h"
#include "hestor/PFile.h"
#include "hestor/PTime.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PWindowObject.h"
#include "shell/COXSysInfo.h"
#include "shell/Paths.h"
#include "win32/files.h"
#include "win32/ini.h"
#include "win32/launch.h"
#include "win32/process.h"
#include "win32/sync.h"
#include "win32/windows.h"
#include <array>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// A report lists the tool's answer; a runaway tool fills no disk.
constexpr size_t kMaxToolOutput = 1 << 20;

PString diagnosticsApplicationName() { return appTitle(); }

// Without a console application the result is an empty text, so callers need no check of their
// own.
PString diagnosticsDataFolder() {
    PString data;
    if (IConsoleApp* app = getConsoleApp()) app->getDataFolder(data);
    return data;
}

// The conversion to double comes before the division, so fractions survive: 1572864 bytes give
// 1.5.
double megabytes(uint64_t bytes) { return static_cast<double>(bytes) / 1024.0 / 1024.0; }

// The -1 starting values stand for "not known". If queryVolume sets nothing, the report shows
// serial #4294967295 and a free space of about 1.75922e+13 MB.
struct DriveInfo {
    PString fileSystem;
    int type = -1;
    PString volumeName;
    DWORD serial = static_cast<DWORD>(-1);
    uint64_t total = static_cast<uint64_t>(-1), free = static_cast<uint64_t>(-1);
};

// Writes the text with CR LF line ends, whatever ends its lines had, and
// safely: a report that cannot be written leaves the old one whole.
bool writeWithCrLf(const std::string& path, const std::string& text) {
    std::string out;
    // Leaves room for one added CR per 20 characters; shorter lines only cost a reallocation.
    out.reserve(text.size() + text.size() / 20);
    for (size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is dropped here and put back when the LF is reached, so a pair is
        // not doubled: "a\r\nb\n" becomes "a\r\nb\r\n". A CR without an LF after it passes through
        // unchanged.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') out += '\r';
        out += text[i];
    }
    return platform::files::writeFileSafely(path, out);
}

}  // namespace

PString diagnosticsPath() { return shellpaths::join(diagnosticsDataFolder(), "Diagnostics.txt"); }

void copyStream(std::istream& in, std::ostream& out) {
    // The result of get() is held in an int because the end mark lies outside the range of byte
    // values; in a char, the byte 0xFF could be taken for the end.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) out.put(static_cast<char>(c));
}

void writeSystemInfo(std::ostream& out) {
    COXSysInfo info;
    // Every value is asked for before the first line is written. As a DWORD, -1 is 4294967295,
    // which megabytes() turns into a printed 4096, so "4096 out of 4096 MB" can mean that the
    // queries set nothing.
    DWORD freeRam = static_cast<DWORD>(-1), totalRam = static_cast<DWORD>(-1);
    DWORD freePage = static_cast<DWORD>(-1), totalPage = static_cast<DWORD>(-1);
    DWORD freeVirtual = static_cast<DWORD>(-1), totalVirtual = static_cast<DWORD>(-1);
    info.queryFreePhysical(freeRam);
    info.queryTotalPhysical(totalRam);
    info.queryFreePageFile(freePage);
    info.queryTotalPageFile(totalPage);
    info.queryFreeVirtual(freeVirtual);
    info.queryTotalVirtual(totalVirtual);
    PString computer, account, domain;
    info.queryComputerName(computer);
    info.queryAccount(account, domain);
    DWORD platformId = static_cast<DWORD>(-1), major = static_cast<DWORD>(-1), minor = static_cast<DWORD>(-1);
    info.queryOsVersion(platformId, major, minor);
    PString windows, system, temp;
    info.queryWindowsFolder(windows);
    info.querySystemFolder(system);
    info.queryTempFolder(temp);
    std::array<DriveInfo, 26> drives;
    std::array<bool, 26> listed{};
    for (int i = 0; i < 26; ++i) {
        DriveInfo& d = drives[static_cast<size_t>(i)];
        // Index 0 is drive A and 25 is drive Z. Volume details are asked only for drives that
        // queryDrive reports, and the output loop below skips the others by the same flags.
        listed[static_cast<size_t>(i)] = info.queryDrive(i, d.fileSystem, d.type) != 0;
        if (listed[static_cast<size_t>(i)]) info.queryVolume(i, d.volumeName, d.serial, d.total, d.free);
    }
    int width = -1, height = -1, bits = -1, processors = -1;
    uint64_t colors = static_cast<uint64_t>(-1);
    info.queryResolution(width, height);
    info.queryColors(colors, bits);
    info.queryProcessorCount(processors);
    DWORD processorType = static_cast<DWORD>(-1);
    info.queryProcessorType(processorType);

    out << "MEMORY\n";
    out << "Free RAM: " << megabytes(freeRam) << " out of " << megabytes(totalRam) << " MB\n";
    out << "Free page file: " << megabytes(freePage) << " out of " << megabytes(totalPage) << " MB\n";
    out << "Free virtual: " << megabytes(freeVirtual) << " out of " << megabytes(totalVirtual) << " MB\n\n";
    out << "IDENTIFICATION\n";
    out << "Computer name: " << computer.str() << "\n";
    out << "User name: " << account.str() << "\n";
    out << "Domain name: " << domain.str() << "\n\n";
    out << "OPERATING SYSTEM\n";
    out << "Windows platform #" << platformId << "\n";
    out << "Major OS version #" << major << "\n";
    out << "Minor OS version #" << minor << "\n";
    out << "Windows directory: " << windows.str() << "\n";
    out << "System directory: " << system.str() << "\n";
    out << "Temp directory: " << temp.str() << "\n\n";
    out << "FILE SYSTEM\n";
    bool any = false;
    for (int i = 0; i < 26; ++i) {
        if (!listed[static_cast<size_t>(i)]) continue;
        any = true;
        const DriveInfo& d = drives[static_cast<size_t>(i)];
        out << "Drive " << static_cast<char>('A' + i) << "\n";
        out << "       file system: " << d.fileSystem.str() << "\n";
        out << "       disk type #" << d.type << "\n";
        out << "       volume name: " << d.volumeName.str() << "\n";
        out << "       serial #" << d.serial << "\n";
        out << "       free space: " << megabytes(d.free) << " out of " << megabytes(d.total) << " MB\n\n";
    }
    if (!any) out << "(no drives detected)\n\n";
    out << "DISPLAY\n";
    out << "Resolution: " << width << " by " << height << "\n";
    out << "Total colors: " << colors << "\n";
    out << "Color depth: " << bits << " color bits per pixel\n\n";
    out << "PROCESSOR\n";
    out << "Number of processors: " << processors << "\n";
    out << "Processor type #" << processorType << "\n";
}

void appendProfileFiles(std::ostream& out) {
    IConsoleApp* app = getConsoleApp();
    // Both names stay empty when there is no application; the three blocks are written all the
    // same.
    PString data = diagnosticsDataFolder(), configName, statePath;
    if (app) {
        app->getConfigFileName(configName);
        app->getStateFilePath(statePath);
    }
    // The name is only the label on the BEGIN and END lines. The file actually read comes from
    // path, whose name the application supplies for the first two blocks.
    struct Block {
        const char* name;
        PString path;
    } blocks[] = {{"QRDCFG.INI", shellpaths::join(data, configName)},
                  {"QRDSTATE.INI", statePath},
                  {"QRDFLT.INI", shellpaths::join(data, "qrdflt.ini")}};
    for (const Block& b : blocks) {
        out << "BEGIN " << b.name << "\n";
        // Only a regular file, and no more of it than a profile is read.
        std::string text;
        (void)platform::files::readRegularFile(platform::files::hostPath(b.path.str()), platform::ini::kMaxFile, text);
        // The result of the read is ignored, so a profile that cannot be read still gets its BEGIN
        // and END lines.
        out << text;
        out << "\n";
        out << "END " << b.name << "\n\n";
    }
}

void runAndCapture(const PString& command, const PString& parameters, std::ostream& out) {
    // The tool is started by its own path, never through a shell or a search.
    std::string program = command.str();
    // The first folder with an executable of that name wins: for "ip", /usr/sbin/ip is tried
    // before /bin/ip. If no folder has it, program keeps the bare name.
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string candidate = folder + command.str();
        if (::access(candidate.c_str(), X_OK) == 0) {
            program = candidate;
            break;
        }
    }
    const std::string missing = "Could not find " + command.str();
    // The bare command comes first because a program expects its own name there, for example "ip
    // address". The text is cut to 1024 characters and held in a local string because
    // CreateProcess takes a writable buffer.
    std::string line = (command + " " + parameters).str().substr(0, 1024);
    // TRUE makes the pipe handles inheritable; without it the tool could not use writeEnd as its
    // output, even though CreateProcess is told to pass handles on.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        out << missing;
        return;
    }
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    // Errors share the pipe with normal output, so the tool's own complaints land in the report
    // too.
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcess(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                 CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process);
    // This copy has to be closed before reading starts. While a write handle remains open here,
    // ReadFile would not see the end of the output and the loop would wait forever.
    CloseHandle(writeEnd);
    if (started) {
        char buffer[100];
        DWORD n = 0;
        // No more of the tool's output than a report can use.
        size_t total = 0;
        while (total < kMaxToolOutput && ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) {
            out.write(buffer, n);
            total += n;
        }
        CloseHandle(readEnd);
        WaitForSingleObject(process.hProcess, INFINITE);
        // CreateProcess returns a process handle and a thread handle, and the caller has to close
        // both.
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return;
    }
    out << missing;
    CloseHandle(readEnd);
}

// The computer's network interfaces and their addresses, as Linux's own
// tool lists them (where Windows lists its layered network providers).
void appendLspCatalog(std::ostream& out) {
    out << "NETWORK INTERFACES";
    runAndCapture("ip", "address", out);
    out << "\n";
}

// Without an application the version, build and home lines keep their headings and have empty
// values, so the layout of the report does not change.
void writeDiagnostics() {
    IConsoleApp* app = getConsoleApp();
    std::ostringstream out;
    out << "Created on " << PTime().asString().str() << "\n\n";
    out << "SOFTWARE\n";
    out << "Product: " << diagnosticsApplicationName().str() << "\n";
    PString home, prefix, version, build;
    if (app) {
        prefix = app->getVersionPrefix();
        version = app->getVersion();
        build = app->getBuildNumber();
        app->getHomeFolder(home);
    }
    out << "Version: " << prefix.str() << version.str() << "\n";
    out << "Executable build #" << build.str() << "\n";
    out << "QRD242 build #" << cndtokwkDllBuild() << "\n";
    out << "Home directory: " << home.str() << "\n";
    out << "Data directory: " << diagnosticsDataFolder().str() << "\n\n";
    writeSystemInfo(out);
    out << "\n";
    appendProfileFiles(out);
    appendLspCatalog(out);
    writeWithCrLf(platform::files::hostPath(diagnosticsPath().str()), out.str());
}

void showDiagnostics(PWindow* window) {
    // Set before the report is gathered, since that can mean running a tool and waiting for it.
    // The window may be null; the cursor is then left alone.
    if (window) SetCursor(LoadCursor(nullptr, IDC_WAIT));
    PString path = diagnosticsPath();
    // An existing report is shown as it stands, however old it is.
    if (!PFile::fileExists(path)) writeDiagnostics();
    // The desktop's text viewer shows it.
    HINSTANCE shown = ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
    // ShellExecute does not return a real handle: a value above 32 means success and a lower one
    // is an error code, hence the comparison as an integer.
    if (reinterpret_cast<intptr_t>(shown) <= 32) {
        PMessageBox box(window, 0, 1);
        box.execute(diagnosticsApplicationName(),
                    "Could not load a text viewer to display diagnostic file diagnostics.txt");
    }
}
