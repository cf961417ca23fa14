// The user's special folders as the shell names them. The application-data
// folder is the user's private data folder of this desktop
// ($XDG_DATA_HOME, else ~/.local/share).
#pragma once
#include "win32/wintypes.h"

enum : int { CSIDL_APPDATA = 0x001A, CSIDL_LOCAL_APPDATA = 0x001C };
enum : DWORD { SHGFP_TYPE_CURRENT = 0 };

// The folder of the kind in path (at least 260 bytes), without a trailing
// separator; 0 (S_OK), or a failure code when the kind is unknown, there is
// no such folder or it does not fit.
HRESULT SHGetFolderPath(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);
#define SHGetFolderPathA SHGetFolderPath
