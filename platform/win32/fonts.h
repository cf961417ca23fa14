// Font families of the system, as fontconfig knows them.
#pragma once
#include "win32/gdi.h"

enum : int { LF_FACESIZE = 32 };
enum : UINT { SPI_SETNONCLIENTMETRICS = 0x002A };  // WM_SETTINGCHANGE's first parameter

// Outline fonts count as TrueType; a family is listed for ANSI_CHARSET when
// it covers the Latin letters, for SYMBOL_CHARSET when it does not (one call
// per family, sorted by name). A face name in the LOGFONT lists that family
// only. Printer contexts have no device fonts here.
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };
enum : DWORD { RASTER_FONTTYPE = 1, DEVICE_FONTTYPE = 2, TRUETYPE_FONTTYPE = 4 };
struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    BYTE elfFullName[64];
    BYTE elfStyle[32];
    BYTE elfScript[32];
};
struct NEWTEXTMETRICEX {
    TEXTMETRIC ntmTm;
    DWORD ntmFlags;
};
// Answers nonzero to go on.
using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD fontType, LPARAM data);
// The last callback's answer (nonzero when every call went on), 1 when none ran.
int EnumFontFamiliesEx(HDC dc, LOGFONT* filter, FONTENUMPROC proc, LPARAM data, DWORD flags);
