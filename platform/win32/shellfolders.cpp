/*
 * Answers the same per-user data folder for both application-data kinds, reading the environment
 * anew on each call. The caller's buffer is emptied before the other checks, so a failure leaves
 * an empty string in it.
 */
#include "win32/shellfolders.h"
#include <cstdlib>
#include <cstring>
#include <string>

HRESULT SHGetFolderPath(HWND, int folder, HANDLE, DWORD, LPSTR path) {
    constexpr HRESULT kFail = static_cast<HRESULT>(0x80004005u);
    constexpr HRESULT kInvalid = static_cast<HRESULT>(0x80070057u);
    if (!path) return kInvalid;
    path[0] = '\0';
    if (folder != CSIDL_APPDATA && folder != CSIDL_LOCAL_APPDATA) return kInvalid;
    std::string found;
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Only an absolute folder is the user's; a relative one would name the
    // working folder.
    if (data && data[0] == '/')
        found = data;
    else if (home && home[0] == '/')
        found = std::string(home) + "/.local/share";
    else
        return kFail;
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    // The caller's buffer is taken to hold 260 bytes, so 259 characters plus the terminator still
    // pass.
    if (found.size() >= 260) return kFail;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return 0;
}
