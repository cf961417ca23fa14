/*
 * Answers each question with a fresh call to the platform, copying the result out of a local
 * buffer or a member structure. The memory queries share m_memory and the processor queries share
 * m_system; both are refilled just before they are read, so the queries can be called in any
 * order. Where the Windows families differ, in account, disk space and processor type, the system
 * version is read first and chooses the path.
 */
#include "shell/COXSysInfo.h"
#include "hestor/PTemporaryFileManager.h"
#include "win32/windows.h"

namespace {
// The size has to be filled in before the call, since GetVersionEx uses it to tell which layout of
// the structure it was given.
bool readVersion(OSVERSIONINFOA& v) {
    v = OSVERSIONINFOA{};
    v.dwOSVersionInfoSize = sizeof v;
    return GetVersionEx(&v) != FALSE;
}

// Gives the root with its closing backslash, as the volume functions expect it: index 2 becomes
// "C:\". The index must be 0 to 25, which the callers check beforehand.
PString rootOf(int index) {
    char root[4] = {static_cast<char>('A' + index), ':', '\\', '\0'};
    return PString(root);
}
}  // namespace

COXSysInfo::COXSysInfo() { m_memory.dwLength = sizeof m_memory; }

int COXSysInfo::queryComputerName(PString& name) {
    char buf[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // The size goes in as the room in the buffer, terminator included, and comes back as the
    // length used, so it is set anew for each call.
    DWORD size = sizeof buf;
    if (!GetComputerName(buf, &size)) return 0;
    name = buf;
    return 1;
}

int COXSysInfo::queryUserName(PString& name) {
    char buf[255] = {};
    DWORD size = sizeof buf;
    if (!GetUserName(buf, &size)) return 0;
    name = buf;
    return 1;
}

// Finds the user's security identifier in an access token and has the system translate it into an
// account and a domain name. Both outputs are set only after the last step has succeeded.
int COXSysInfo::queryAccount(PString& account, PString& domain) {
    OSVERSIONINFOA v;
    if (!readVersion(v)) return 0;
    if (v.dwPlatformId != VER_PLATFORM_WIN32_NT) {
        account = "<UNKNOWN>";
        domain = "<UNKNOWN>";
        return 1;
    }
    HANDLE token = nullptr;
    // The thread's own token comes first because a thread may be impersonating another user.
    // Having no such token is the normal case and leads on to the process token; another error
    // ends the query.
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        if (GetLastError() != ERROR_NO_TOKEN) return 0;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return 0;
    }
    // The buffer receives a TOKEN_USER followed by the identifier it points to, hence the
    // alignment for a pointer. It must stay alive until LookupAccountSid has read the identifier.
    alignas(8) char info[512];
    DWORD needed = 0;
    BOOL ok = GetTokenInformation(token, TokenUser, info, sizeof info, &needed);
    // The process token is a pseudo-handle here: nothing to close.
    if (!ok) return 0;
    char name[512] = {}, dom[512] = {};
    DWORD nameSize = sizeof name, domSize = sizeof dom;
    int use = 0;
    if (!LookupAccountSid(nullptr, reinterpret_cast<TOKEN_USER*>(info)->Sid, name, &nameSize, dom, &domSize, &use))
        return 0;
    account = name;
    domain = dom;
    return 1;
}

int COXSysInfo::queryOsVersion(DWORD& platformId, DWORD& major, DWORD& minor) {
    OSVERSIONINFOA v;
    if (!readVersion(v)) return 0;
    platformId = v.dwPlatformId;
    major = v.dwMajorVersion;
    minor = v.dwMinorVersion;
    return 1;
}

// Returns the length reported by the system rather than 1, so callers should test for nonzero. The
// system folder query below does the same.
int COXSysInfo::queryWindowsFolder(PString& folder) {
    char buf[255] = {};
    UINT n = GetWindowsDirectory(buf, sizeof buf);
    if (n) folder = buf;
    return static_cast<int>(n);
}

int COXSysInfo::querySystemFolder(PString& folder) {
    char buf[255] = {};
    UINT n = GetSystemDirectory(buf, sizeof buf);
    if (n) folder = buf;
    return static_cast<int>(n);
}

int COXSysInfo::queryTempFolder(PString& folder) {
    char buf[255] = {};
    int n = PTemporaryFileServices::_getProductTempPath(255, buf);
    if (n) folder = buf;
    return n;
}

int COXSysInfo::queryDrive(int index, PString& fileSystem, int& driveType) {
    if (index < 0 || index > 25) return 0;
    PString root = rootOf(index);
    UINT type = GetDriveType(root.c_str());
    // Letters with no drive behind them end here, before driveType is touched.
    if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR) return 0;
    driveType = static_cast<int>(type);
    char volume[255] = {}, fs[255] = {};
    DWORD serial = 0, maxLength = 0, flags = 0;
    // A drive without a medium, such as an empty disc drive, typically fails here: its type is
    // known but its file system is not.
    if (!GetVolumeInformation(root.c_str(), volume, sizeof volume, &serial, &maxLength, &flags, fs, sizeof fs))
        return 0;
    fileSystem = fs;
    return 1;
}

int COXSysInfo::queryVolume(int index, PString& volumeName, DWORD& serial, uint64_t& total, uint64_t& free) {
    if (index < 0 || index > 25) return 0;
    PString root = rootOf(index);
    char volume[255] = {}, fs[255] = {};
    DWORD maxLength = 0, flags = 0, ser = 0;
    if (!GetVolumeInformation(root.c_str(), volume, sizeof volume, &ser, &maxLength, &flags, fs, sizeof fs)) return 0;
    volumeName = volume;
    serial = ser;
    OSVERSIONINFOA v;
    if (!readVersion(v)) return 0;
    // On the 9x family the high word of the build number repeats the major and minor version, so
    // only the low word is compared.
    if (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && (v.dwBuildNumber & 0xFFFF) > 1000) {
        // Later 9x systems have the extended free-space query.
        uint64_t avail = 0, t = 0, f = 0;
        if (GetDiskFreeSpaceEx(root.c_str(), &avail, &t, &f)) {
            total = t;
            free = f;
        }
        return 1;
    }
    DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
    if (!GetDiskFreeSpace(root.c_str(), &sectors, &bytes, &freeClusters, &clusters)) return 0;
    // The cast comes first so that the whole product is computed in 64 bits: 8 sectors of 512
    // bytes times 2621440 clusters is 10737418240, too large for a DWORD.
    total = static_cast<uint64_t>(sectors) * bytes * clusters;
    free = static_cast<uint64_t>(sectors) * bytes * freeClusters;
    return 1;
}

// An information context is enough to ask for capabilities and cannot be drawn on. It is released
// here on each call; -1 means that none could be made.
int COXSysInfo::displayCaps(int index) {
    HDC dc = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    int value = dc ? GetDeviceCaps(dc, index) : -1;
    if (dc) DeleteDC(dc);
    return value;
}

int COXSysInfo::queryResolution(int& width, int& height) {
    int w = displayCaps(HORZRES), h = displayCaps(VERTRES);
    // Both values are checked before either is stored, so a failure leaves width and height as
    // they were.
    if (w == -1 || h == -1) return 0;
    width = w;
    height = h;
    return 1;
}

int COXSysInfo::queryColors(uint64_t& colors, int& bitsPerPixel) {
    bitsPerPixel = displayCaps(BITSPIXEL);
    double count = 1.0;
    // Doubles once per bit: 24 bits per pixel give 16777216 colours. A double holds these powers
    // of two exactly.
    for (int i = 0; i < bitsPerPixel; ++i) count *= 2.0;
    colors = static_cast<uint64_t>(count);
    return 1;
}

// GlobalMemoryStatus reports no failure, which is why the six memory queries below always answer
// 1.
void COXSysInfo::refreshMemory() {
    m_memory.dwLength = sizeof m_memory;
    GlobalMemoryStatus(&m_memory);
}

void COXSysInfo::refreshSystem() { GetSystemInfo(&m_system); }

int COXSysInfo::queryTotalPhysical(DWORD& bytes) {
    refreshMemory();
    bytes = m_memory.dwTotalPhys;
    return 1;
}
int COXSysInfo::queryFreePhysical(DWORD& bytes) {
    refreshMemory();
    bytes = m_memory.dwAvailPhys;
    return 1;
}
int COXSysInfo::queryTotalPageFile(DWORD& bytes) {
    refreshMemory();
    bytes = m_memory.dwTotalPageFile;
    return 1;
}
int COXSysInfo::queryFreePageFile(DWORD& bytes) {
    refreshMemory();
    bytes = m_memory.dwAvailPageFile;
    return 1;
}
// The virtual figures describe the address space of the calling process, not the memory of the
// machine.
int COXSysInfo::queryTotalVirtual(DWORD& bytes) {
    refreshMemory();
    bytes = m_memory.dwTotalVirtual;
    return 1;
}
int COXSysInfo::queryFreeVirtual(DWORD& bytes) {
    refreshMemory();
    bytes = m_memory.dwAvailVirtual;
    return 1;
}

int COXSysInfo::queryProcessorCount(int& count) {
    refreshSystem();
    count = static_cast<int>(m_system.dwNumberOfProcessors);
    return 1;
}

// Gives the processor as a model number. Outside the NT family the system supplies that number
// directly; on NT it is worked out from the architecture and the level.
int COXSysInfo::queryProcessorType(DWORD& type) {
    OSVERSIONINFOA v;
    if (!readVersion(v)) return 0;
    refreshSystem();
    // Set beforehand, so that an architecture or level without a case below is reported as -1,
    // still with a return of 1.
    type = static_cast<DWORD>(-1);
    if (v.dwPlatformId != VER_PLATFORM_WIN32_NT) {
        type = m_system.dwProcessorType;
        return 1;
    }
    int level = m_system.wProcessorLevel;
    switch (m_system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL:
        // Level 4 gives 486 and level 5 gives 586; a higher level keeps -1.
        if (level >= 3 && level <= 5) type = static_cast<DWORD>(level * 100 + 86);
        break;
    case PROCESSOR_ARCHITECTURE_MIPS: type = 4000; break;
    // For Alpha the level is already the model number.
    case PROCESSOR_ARCHITECTURE_ALPHA: type = static_cast<DWORD>(level); break;
    case PROCESSOR_ARCHITECTURE_PPC:
        switch (level) {
        case 1: type = 601; break;
        case 3: type = 603; break;
        case 4: type = 604; break;
        case 6: type = 606; break;
        case 9: type = 609; break;
        case 20: type = 620; break;
        }
        break;
    }
    return 1;
}
