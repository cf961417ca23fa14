// Device-independent bitmap sections: bitmaps whose pixel memory the
// caller reads and writes directly (GetDIBits reads a 32-bit one too).
#pragma once
#include "win32/gdi.h"

// A DIB section's description: the bitmap (bmBits its pixel memory) and
// the header it was made with.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};
// A bitmap whose pixels lie in memory the caller reads and writes: 1 bit
// (set: palette entry 1) or 32 bits (B, G, R, x) a pixel, rows padded to 4
// bytes, bottom-up for a positive height and top-down for a negative one;
// *bits receives the memory, all zero. A 32-bit top-down section can also
// be selected into a memory DC and drawn on, sharing that memory; the other
// sections are reached through their memory and GetDIBits only. Null (and
// *bits null) for other depths, a section handle, an empty or oversized
// picture (a side over 32768, over 1 GiB) or memory that cannot be had.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Ends pending drawing, so that the memory of DIB sections shows it: TRUE.
BOOL GdiFlush();
