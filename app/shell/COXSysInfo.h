// Answers about the computer for the diagnostics report: names, account,
// system version, folders, drives and volumes, display, memory, processor.
// Each query fills its outputs and answers nonzero, or answers 0 and leaves
// them untouched.
#pragma once
#include "besko/PString.h"
#include "win32/sysinfo.h"
#include <cstdint>

class COXSysInfo {
public:
    COXSysInfo();
    virtual ~COXSysInfo() = default;

    int queryComputerName(PString& name);
    int queryUserName(PString& name);
    // "<UNKNOWN>" twice outside the NT family.
    int queryAccount(PString& account, PString& domain);
    int queryOsVersion(DWORD& platformId, DWORD& major, DWORD& minor);
    int queryWindowsFolder(PString& folder);
    int querySystemFolder(PString& folder);
    int queryTempFolder(PString& folder);
    // index 0..25 = A..Z; 0 for an unknown drive or one without readable
    // volume information (the type is stored already then).
    int queryDrive(int index, PString& fileSystem, int& driveType);
    int queryVolume(int index, PString& volumeName, DWORD& serial, uint64_t& total, uint64_t& free);
    int queryResolution(int& width, int& height);
    int queryColors(uint64_t& colors, int& bitsPerPixel);
    int queryTotalPhysical(DWORD& bytes);
    int queryFreePhysical(DWORD& bytes);
    int queryTotalPageFile(DWORD& bytes);
    int queryFreePageFile(DWORD& bytes);
    int queryTotalVirtual(DWORD& bytes);
    int queryFreeVirtual(DWORD& bytes);
    int queryProcessorCount(int& count);
    // -1 for a processor this table does not know.
    int queryProcessorType(DWORD& type);

private:
    void refreshMemory();
    void refreshSystem();
    static int displayCaps(int index);

    MEMORYSTATUS m_memory{};
    SYSTEM_INFO m_system{};
};
