// Resources of a module: data tables compiled into the program and found by
// type and name (or number), as the system's resource functions find them in
// a module's resource section. The program fills the table when it starts
// (static initialisers or a registration function); the module handle is not
// looked at, since only the program module carries resources here (language
// resources are files of their own).
#pragma once
#include "win32/windows.h"
#include <cstdint>
#include <vector>

struct HRSRC__;
typedef HRSRC__* HRSRC;
typedef HANDLE HGLOBAL;

#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

// The handle of a loaded module: with a null name the running program's own
// module, whose resources the program's code finds; null for any other name
// (no other module is loaded by name here).
HMODULE GetModuleHandle(LPCSTR name);
inline HMODULE GetModuleHandleA(LPCSTR name) { return GetModuleHandle(name); }

// Finds the resource of that name (or MAKEINTRESOURCE number) and type; null
// when the module has none.
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
// The resource's data handle; null for a handle FindResource did not give.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The first byte of the resource's data, valid as long as the program runs.
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);
// A new bitmap made from the bitmap resource (RT_BITMAP) of that name; null
// when there is none. A resource that describes its picture by size only
// gives a generated picture: light grey (the transparent colour of button
// images) with one plain figure per cell, so every cell can be told apart.
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);

// A tool-bar resource (RT_TOOLBAR): version 1, the image size, then the
// command of each button (0 a separator); the bitmap of the same id holds one
// image per button, side by side. False when there is none, when it is not of
// version 1 or when its items run past its data.
struct ToolBarData {
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<uint16_t> items;
};
bool LoadToolBarData(HMODULE module, int id, ToolBarData& out);

// A new icon made from the icon resource (RT_GROUP_ICON, data as a bitmap
// resource's) of that name; null when there is none. An icon is a picture
// of this window system under the icon handle type: GetObject answers its
// size, and DestroyIcon frees it.
// Without a module, an IDI_ name gives the system's icon of that kind.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK
// A bitmap (IMAGE_BITMAP) or icon (IMAGE_ICON) resource as a new picture of
// cx x cy pixels, smoothed when its own size differs (0 keeps its own size);
// LR_LOADMAP3DCOLORS gives its light grey, grey and pale grey the system's
// 3-D face, shadow and light colours. Null when there is none.
enum : UINT { LR_DEFAULTCOLOR = 0, LR_LOADMAP3DCOLORS = 0x1000 };
HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
BOOL DestroyIcon(HICON icon);

// The data of a bitmap resource. Pixels are 0x00RRGGBB, rows top to bottom;
// without pixels the picture is generated, one figure per cellWidth pixels.
struct ResourceBitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t cellWidth = 0;
    const uint32_t* pixels = nullptr;  // not owned; static data of the program
};

namespace platform::resources {

// Adds a resource of the program module; the bytes are copied. A resource of
// the same type and name is replaced. Module resources outlive test resets.
void addModuleResource(LPCSTR type, LPCSTR name, const void* data, DWORD size);
// Adds a resource for the current test only: it hides a module resource of
// the same type and name, and the next reset removes it.
void addTestResource(LPCSTR type, LPCSTR name, const void* data, DWORD size);

}  // namespace platform::resources
