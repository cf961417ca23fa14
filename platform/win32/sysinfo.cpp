/*
 * Answers Win32 questions about the version, names, folders, drives, memory, processor and user
 * from Linux calls, or from a script when one is set. The script is one process-wide optional
 * value, and the queries that consult it prefer it to the host. Drive queries turn the root into
 * an index, fetch a Drive through sysinfoDrive and pick out their fields. Most texts go through
 * copyOut, which writes the whole text or nothing; FormatMessage cuts its text to fit instead. The
 * handles given out here are fixed values with nothing behind them to free.
 */
#include "win32/sysinfo.h"
#include "core/platform.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform::sysinfo {
// Callers get the stored value itself, so assigning through the reference changes what later
// queries answer; an empty one means the host is asked.
std::optional<Script>& script() { return platform::processState<std::optional<Script>>(); }
}  // namespace platform::sysinfo

namespace {
using platform::sysinfo::script;

// size counts the terminator: "abc" needs 4. On false the buffer is untouched.
bool copyOut(const std::string& text, LPSTR buffer, DWORD size) {
    if (!buffer || text.size() + 1 > size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Values over 32 bits stick at the maximum instead of wrapping; 5 GiB would otherwise come out as
// 1 GiB.
DWORD clamp32(uint64_t v) { return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(v); }

// "C:\" and friends: the drive's index, -1 for anything else.
int driveIndex(LPCSTR root) {
    // Only the first two characters count, in either case: "d:\tmp" gives 3, and so does "D:".
    if (!root || !root[0] || root[1] != ':') return -1;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// On this system drive C is the root of the file tree; there are no others.
platform::sysinfo::Drive realDrive(int index) {
    platform::sysinfo::Drive d;
    // Index 2 is C, counting from A as 0. Other letters get a Drive with its default fields.
    if (index != 2) return d;
    d.type = DRIVE_FIXED;
    struct statvfs v;
    struct statfs f;
    // If either call fails, the drive is still reported as fixed, with the remaining fields at
    // their defaults.
    if (::statvfs("/", &v) != 0 || ::statfs("/", &f) != 0) return d;
    d.readable = true;
    // The kernel's magic number picks the name. ext2 and ext3 share ext4's number, so they are
    // reported as ext4 too.
    switch (static_cast<unsigned long>(f.f_type)) {
    case 0xEF53: d.fileSystem = "ext4"; break;
    case 0x58465342: d.fileSystem = "xfs"; break;
    case 0x9123683E: d.fileSystem = "btrfs"; break;
    case 0x01021994: d.fileSystem = "tmpfs"; break;
    case 0x794C7630: d.fileSystem = "overlay"; break;
    default: d.fileSystem = "unknown"; break;
    }
    d.serial = static_cast<DWORD>(v.f_fsid & 0xFFFFFFFFu);
    // statvfs counts blocks in units of f_frsize, not f_bsize.
    d.totalBytes = static_cast<uint64_t>(v.f_blocks) * v.f_frsize;
    // f_bavail leaves out blocks reserved for the superuser, so used and free space need not add
    // up to the total.
    d.freeBytes = static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
    return d;
}

platform::sysinfo::Drive sysinfoDrive(int index) {
    // The index must be 0 to 25. Callers turn away driveIndex's -1 first, since the cast would
    // make it a huge index.
    if (script()) return script()->drives[static_cast<size_t>(index)];
    return realDrive(index);
}

// The process's token: a pseudo-handle, like the current process's, that
// needs no closing.
HANDLE processToken() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)); }
}  // namespace

// The size field, set by the caller, tells which of the two structures was passed; any other size
// is refused before anything is written.
BOOL GetVersionEx(OSVERSIONINFOA* info) {
    if (!info ||
        (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA)))
        return FALSE;
    DWORD platformId = VER_PLATFORM_WIN32_NT, major = 0, minor = 0, build = 0;
    WORD sp = 0;
    if (script()) {
        if (script()->versionFails) return FALSE;
        platformId = script()->platformId;
        major = script()->major;
        minor = script()->minor;
        build = script()->build;
        sp = script()->servicePackMajor;
    } else {
        utsname u;
        if (::uname(&u) != 0) return FALSE;
        unsigned a = 0, b = 0, c = 0;
        // Reads the leading numbers of the kernel release: "6.8.0-45-generic" gives 6, 8 and 0.
        // Parts that are missing stay 0.
        std::sscanf(u.release, "%u.%u.%u", &a, &b, &c);
        major = a;
        minor = b;
        build = c;
    }
    info->dwMajorVersion = major;
    info->dwMinorVersion = minor;
    info->dwBuildNumber = build;
    info->dwPlatformId = platformId;
    std::snprintf(info->szCSDVersion, sizeof info->szCSDVersion, "%s",
                  sp ? ("Service Pack " + std::to_string(sp)).c_str() : "");
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
        // The downcast relies on the size checked above: only a caller that passed the larger
        // structure has room for these fields.
        auto* ex = static_cast<OSVERSIONINFOEXA*>(info);
        ex->wServicePackMajor = sp;
        ex->wServicePackMinor = 0;
        ex->wSuiteMask = 0;
        ex->wProductType = 1;
        ex->wReserved = 0;
    }
    return TRUE;
}

BOOL GetComputerName(LPSTR buffer, DWORD* size) {
    std::string name;
    if (script()) {
        name = script()->computerName;
    } else {
        char host[256] = {};
        // The zeroed array and the length less one keep the name terminated even when it is cut.
        if (::gethostname(host, sizeof host - 1) != 0) return FALSE;
        name = host;
    }
    // A longer host name is shortened rather than refused; only a buffer too small for the
    // shortened name fails.
    name = name.substr(0, MAX_COMPUTERNAME_LENGTH);
    if (!size || !copyOut(name, buffer, *size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

// The size handed back includes the terminator, unlike GetComputerName's: "user" gives 5 here and
// 4 there. A buffer that is too small sets no error code.
BOOL GetUserName(LPSTR buffer, DWORD* size) {
    std::string name;
    if (script()) {
        name = script()->userName;
    } else if (passwd* pw = ::getpwuid(::geteuid())) {
        name = pw->pw_name;
    } else {
        return FALSE;
    }
    if (!size || !copyOut(name, buffer, *size)) return FALSE;
    *size = static_cast<DWORD>(name.size() + 1);
    return TRUE;
}

// Answers the length without the terminator, or 0 when the text does not fit; the needed size is
// not reported. "/" answers 1 and needs 2 bytes.
UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    std::string f = script() ? script()->windowsFolder : std::string("/");
    return copyOut(f, buffer, size) ? static_cast<UINT>(f.size()) : 0;
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    std::string f = script() ? script()->systemFolder : std::string("/usr/lib");
    return copyOut(f, buffer, size) ? static_cast<UINT>(f.size()) : 0;
}

UINT GetDriveType(LPCSTR root) {
    int i = driveIndex(root);
    // A null or malformed root is answered like a missing drive, without looking at any drive.
    return i < 0 ? static_cast<UINT>(DRIVE_NO_ROOT_DIR) : sysinfoDrive(i).type;
}

BOOL GetVolumeInformation(LPCSTR root, LPSTR volumeName, DWORD volumeNameSize, DWORD* serial, DWORD* maxComponentLength,
                          DWORD* flags, LPSTR fileSystemName, DWORD fileSystemNameSize) {
    int i = driveIndex(root);
    if (i < 0) return FALSE;
    platform::sysinfo::Drive d = sysinfoDrive(i);
    if (!d.readable) {
        SetLastError(ERROR_NOT_READY);
        return FALSE;
    }
    // Each output is optional. The texts are copied first, so when the file system's name does not
    // fit, the volume name may already be written while the numbers are not.
    if (volumeName && !copyOut(d.volumeName, volumeName, volumeNameSize)) return FALSE;
    if (fileSystemName && !copyOut(d.fileSystem, fileSystemName, fileSystemNameSize)) return FALSE;
    if (serial) *serial = d.serial;
    if (maxComponentLength) *maxComponentLength = 255;
    if (flags) *flags = 0;
    return TRUE;
}

BOOL GetDiskFreeSpace(LPCSTR root, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                      DWORD* totalClusters) {
    int i = driveIndex(root);
    if (i < 0) return FALSE;
    platform::sysinfo::Drive d = sysinfoDrive(i);
    if (!d.readable) return FALSE;
    // Clusters of 4 KiB in sectors of 512 bytes.
    if (sectorsPerCluster) *sectorsPerCluster = 8;
    if (bytesPerSector) *bytesPerSector = 512;
    // Clusters are 8 * 512 = 4096 bytes, so 1 GiB free gives 262144. Counts stick at the 32-bit
    // maximum, just under 16 TiB; GetDiskFreeSpaceEx reports larger sizes in full.
    if (freeClusters) *freeClusters = clamp32(d.freeBytes / 4096);
    if (totalClusters) *totalClusters = clamp32(d.totalBytes / 4096);
    return TRUE;
}

BOOL GetDiskFreeSpaceEx(LPCSTR root, uint64_t* freeToCaller, uint64_t* total, uint64_t* totalFree) {
    int i = driveIndex(root);
    if (i < 0) return FALSE;
    platform::sysinfo::Drive d = sysinfoDrive(i);
    if (!d.readable) return FALSE;
    // Both free figures are the same number, the space open to ordinary users; no per-user quota
    // is worked out.
    if (freeToCaller) *freeToCaller = d.freeBytes;
    if (total) *total = d.totalBytes;
    if (totalFree) *totalFree = d.freeBytes;
    return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (!status) return;
    if (script()) {
        *status = script()->memory;
        // Set after the copy, which has just overwritten the length with the script's own.
        status->dwLength = sizeof(MEMORYSTATUS);
        return;
    }
    *status = MEMORYSTATUS{sizeof(MEMORYSTATUS), 0, 0, 0, 0, 0, 0, 0};
    struct sysinfo s;
    if (::sysinfo(&s) == 0) {
        // The kernel gives memory in units of mem_unit bytes; a unit of 0 is taken as plain bytes.
        uint64_t unit = s.mem_unit ? s.mem_unit : 1;
        status->dwTotalPhys = clamp32(s.totalram * unit);
        status->dwAvailPhys = clamp32((s.freeram + s.bufferram) * unit);
        status->dwTotalPageFile = clamp32(s.totalswap * unit);
        status->dwAvailPageFile = clamp32(s.freeswap * unit);
        // Only wholly free memory lowers the load: 8000 total with 2000 free gives 100 - 25 = 75.
        // Buffers count as available in dwAvailPhys but not here. The test avoids dividing by
        // zero.
        if (s.totalram) status->dwMemoryLoad = static_cast<DWORD>(100 - 100 * s.freeram / s.totalram);
    }
    // The address space of a 32-bit process, less what this one uses.
    const uint64_t space = 0x7FFE0000ull;
    uint64_t used = 0;
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    // The first number in statm is the process's whole virtual size in pages. If it cannot be
    // read, used stays 0 and the full space is shown as available.
    if (statm >> pages) used = pages * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    status->dwTotalVirtual = static_cast<DWORD>(space);
    // A 64-bit process can use more than this space; the answer is then 0 instead of a wrapped
    // difference.
    status->dwAvailVirtual = static_cast<DWORD>(used < space ? space - used : 0);
}

void GetSystemInfo(SYSTEM_INFO* info) {
    if (!info) return;
    // The script's structure is handed over whole, with no field taken from the host.
    if (script()) {
        *info = script()->system;
        return;
    }
    *info = SYSTEM_INFO{};
#if defined(__x86_64__)
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    info->dwProcessorType = 8664;
#else
    info->wProcessorArchitecture = 0xFFFF;
#endif
    info->wProcessorLevel = 6;
    info->dwPageSize = static_cast<DWORD>(::sysconf(_SC_PAGESIZE));
    info->dwAllocationGranularity = 65536;
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf answers -1 on failure; callers still get at least one processor.
    info->dwNumberOfProcessors = n > 0 ? static_cast<DWORD>(n) : 1;
}

// The same value comes back whichever thread asks, so it cannot tell threads apart.
HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

BOOL OpenThreadToken(HANDLE thread, DWORD access, BOOL openAsSelf, HANDLE* token) {
    (void)thread;
    (void)access;
    (void)openAsSelf;
    (void)token;
    // Threads do not impersonate here: the process's token applies.
    SetLastError(ERROR_NO_TOKEN);
    // The answer is always failure with ERROR_NO_TOKEN and the output is not written; a caller
    // goes on to OpenProcessToken.
    return FALSE;
}

BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token) {
    (void)process;
    (void)access;
    // The process handle is not examined: whatever is passed, the token is this process's own.
    if (!token) return FALSE;
    *token = processToken();
    return TRUE;
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* buffer, DWORD size, DWORD* needed) {
    DWORD want = sizeof(TOKEN_USER) + sizeof(SID);
    // The needed size is given even when the call fails, so a caller can ask with a null buffer
    // first and then allocate.
    if (needed) *needed = want;
    if (token != processToken() || kind != TokenUser || !buffer || size < want) return FALSE;
    auto* user = static_cast<TOKEN_USER*>(buffer);
    // The SID lies in the caller's buffer right behind TOKEN_USER, and user->Sid points at it. The
    // buffer must outlive that pointer, and a copy of it would still point into the original.
    auto* sid = reinterpret_cast<SID*>(static_cast<char*>(buffer) + sizeof(TOKEN_USER));
    sid->uid = static_cast<DWORD>(::geteuid());
    user->Sid = sid;
    user->Attributes = 0;
    return TRUE;
}

BOOL LookupAccountSid(LPCSTR system, SID* sid, LPSTR name, DWORD* nameSize, LPSTR domain, DWORD* domainSize, int* use) {
    (void)system;
    if (!sid || !nameSize || !domainSize) return FALSE;
    std::string account, dom;
    // With a script, the SID must be present but its uid is not looked at.
    if (script()) {
        account = script()->userName;
        dom = script()->domainName;
    } else {
        passwd* pw = ::getpwuid(static_cast<uid_t>(sid->uid));
        if (!pw) return FALSE;
        account = pw->pw_name;
        // The host name stands in for the domain; if it cannot be read, the zeroed array gives an
        // empty domain.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        dom = host;
    }
    // The sizes come in counting the terminator and go out without it. On failure they stay
    // unchanged, though the account name may already have been copied.
    if (!copyOut(account, name, *nameSize) || !copyOut(dom, domain, *domainSize)) return FALSE;
    *nameSize = static_cast<DWORD>(account.size());
    *domainSize = static_cast<DWORD>(dom.size());
    if (use) *use = 1;
    return TRUE;
}

HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
    (void)device;
    (void)output;
    (void)init;
    // Only the screen is served, through a memory device context; other drivers, or none, get
    // null.
    if (!driver || std::strcmp(driver, "DISPLAY") != 0) return nullptr;
    return CreateCompatibleDC(nullptr);
}

namespace {
// The system's texts by error code.
struct SystemText {
    DWORD code;
    const char* text;
};
// Searched from the start by code, so the order does not matter. The texts carry no line end, as
// FormatMessage adds it.
constexpr SystemText kSystemTexts[] = {
    {0, "The operation completed successfully."},
    {2, "The system cannot find the file specified."},
    {3, "The system cannot find the path specified."},
    {5, "Access is denied."},
    {6, "The handle is invalid."},
    {8, "Not enough storage is available to process this command."},
    {32, "The process cannot access the file because it is being used by another process."},
    {80, "The file exists."},
    {87, "The parameter is incorrect."},
    {112, "There is not enough space on the disk."},
    {123, "The filename, directory name, or volume label syntax is incorrect."},
    {183, "Cannot create a file when that file already exists."},
    {13, "The data is invalid."},
    {29, "The system cannot write to the specified device."},
    {55, "The specified network resource or device is no longer available."},
    {170, "The requested resource is in use."},
    {1117, "The request could not be performed because of an I/O device error."},
    {1167, "The device is not connected."},
    {1168, "Element not found."},
    {1460, "This operation returned because the timeout period expired."},
    {10060, "A connection attempt failed because the connected party did not properly respond after a period of time."},
    {10061, "No connection could be made because the target machine actively refused it."},
};
}  // namespace

DWORD FormatMessage(DWORD flags, const void*, DWORD code, DWORD, LPSTR buffer, DWORD size, void*) {
    // Only system texts are served; the language, source and insert arguments are ignored.
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer || size == 0) return 0;
    for (const SystemText& t : kSystemTexts)
        if (t.code == code) {
            int n = std::snprintf(buffer, size, "%s\r\n", t.text);
            // snprintf answers the length the full text would need, so it is capped at what was
            // written. "Access is denied." with its line end is 19 characters; a buffer of 10
            // holds 9 and the answer is 9.
            return static_cast<DWORD>(std::min<int>(n, static_cast<int>(size) - 1));
        }
    // An unknown code leaves an empty string and answers 0, so the caller can tell it from a found
    // text.
    buffer[0] = 0;
    SetLastError(317);
    return 0;
}
