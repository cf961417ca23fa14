// What the system says about itself: names, account, version, folders,
// drives and volumes, memory and processors. Answers come from uname,
// sysinfo, statvfs and the password database, or, when a test has scripted
// them, from the script.
#pragma once
#include "win32/wintypes.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum : DWORD { VER_PLATFORM_WIN32s = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2 };
enum : UINT {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6
};
enum : WORD {
    PROCESSOR_ARCHITECTURE_INTEL = 0,
    PROCESSOR_ARCHITECTURE_MIPS = 1,
    PROCESSOR_ARCHITECTURE_ALPHA = 2,
    PROCESSOR_ARCHITECTURE_PPC = 3,
    PROCESSOR_ARCHITECTURE_AMD64 = 9
};
enum : DWORD { ERROR_NO_TOKEN = 1008, ERROR_NOT_READY = 21, ERROR_INSUFFICIENT_BUFFER = 122 };
enum : DWORD { TOKEN_QUERY = 0x0008 };
#define MAX_COMPUTERNAME_LENGTH 15

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOA) == 148);
struct OSVERSIONINFOEXA : OSVERSIONINFOA {
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
typedef OSVERSIONINFOA OSVERSIONINFO;
typedef OSVERSIONINFOEXA OSVERSIONINFOEX;

// Memory counts are 32-bit, as the 32-bit system gave them (larger values
// are reported as 0xFFFFFFFF).
struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
static_assert(sizeof(MEMORYSTATUS) == 32);

struct SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    DWORD dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};

struct SID {
    DWORD uid;
};
struct TOKEN_USER {
    SID* Sid;
    DWORD Attributes;
};
enum TOKEN_INFORMATION_CLASS { TokenUser = 1 };

// The size field says which record is filled (the plain one or the one with
// the service pack).
BOOL GetVersionEx(OSVERSIONINFOA* info);
BOOL GetComputerName(LPSTR buffer, DWORD* size);
BOOL GetUserName(LPSTR buffer, DWORD* size);
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
UINT GetDriveType(LPCSTR root);
BOOL GetVolumeInformation(LPCSTR root, LPSTR volumeName, DWORD volumeNameSize, DWORD* serial, DWORD* maxComponentLength,
                          DWORD* flags, LPSTR fileSystemName, DWORD fileSystemNameSize);
BOOL GetDiskFreeSpace(LPCSTR root, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                      DWORD* totalClusters);
BOOL GetDiskFreeSpaceEx(LPCSTR root, uint64_t* freeToCaller, uint64_t* total, uint64_t* totalFree);
void GlobalMemoryStatus(MEMORYSTATUS* status);
void GetSystemInfo(SYSTEM_INFO* info);
HANDLE GetCurrentThread();
HANDLE GetCurrentProcess();
BOOL OpenThreadToken(HANDLE thread, DWORD access, BOOL openAsSelf, HANDLE* token);
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* buffer, DWORD size, DWORD* needed);
BOOL LookupAccountSid(LPCSTR system, SID* sid, LPSTR name, DWORD* nameSize, LPSTR domain, DWORD* domainSize, int* use);
// An information context of the display: its capabilities are the screen's.
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
#define GetVersionExA GetVersionEx
#define GetComputerNameA GetComputerName
#define GetUserNameA GetUserName
#define GetWindowsDirectoryA GetWindowsDirectory
#define GetSystemDirectoryA GetSystemDirectory
#define GetDriveTypeA GetDriveType
#define GetVolumeInformationA GetVolumeInformation
#define GetDiskFreeSpaceA GetDiskFreeSpace
#define GetDiskFreeSpaceExA GetDiskFreeSpaceEx
#define LookupAccountSidA LookupAccountSid
#define CreateICA CreateIC

// The system's text for an error code (FORMAT_MESSAGE_FROM_SYSTEM), ended
// with "\r\n" and cut to the buffer: its length, 0 (last error 317) for a
// code without a text.
enum : DWORD { FORMAT_MESSAGE_IGNORE_INSERTS = 0x200, FORMAT_MESSAGE_FROM_SYSTEM = 0x1000 };
DWORD FormatMessage(DWORD flags, const void* source, DWORD code, DWORD language, LPSTR buffer, DWORD size,
                    void* arguments);

namespace platform::sysinfo {
struct Drive {
    UINT type = DRIVE_NO_ROOT_DIR;
    bool readable = false;  // volume information answers (a medium is in)
    std::string fileSystem, volumeName;
    DWORD serial = 0;
    uint64_t totalBytes = 0, freeBytes = 0;
};
// Every answer of the queries above, for tests that need known values.
struct Script {
    std::string computerName = "TESTPC", userName = "tester", domainName = "TESTPC";
    DWORD platformId = VER_PLATFORM_WIN32_NT, major = 5, minor = 1, build = 2600;
    WORD servicePackMajor = 2;
    bool versionFails = false;
    std::string windowsFolder = "C:\\WINDOWS", systemFolder = "C:\\WINDOWS\\system32";
    std::array<Drive, 26> drives{};  // index 0 = A
    MEMORYSTATUS memory{32, 0, 0, 0, 0, 0, 0, 0};
    SYSTEM_INFO system{};
};
// Answers from the script until the test reset; nullopt: the real system.
std::optional<Script>& script();
}  // namespace platform::sysinfo
