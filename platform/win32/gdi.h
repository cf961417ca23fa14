// GDI over cairo. Device contexts draw into cairo image surfaces: a window's
// DC into the backing surface of its top-level window, a memory DC into the
// bitmap selected into it.
#pragma once
#include "win32/wintypes.h"

enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Binary raster operations: code - 1 is a truth table over (pen, destination),
// bit (P << 1 | D) giving the result for those bits.
enum : int {
    R2_BLACK = 1,
    R2_NOTMERGEPEN = 2,
    R2_MASKNOTPEN = 3,
    R2_NOTCOPYPEN = 4,
    R2_MASKPENNOT = 5,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTMASKPEN = 8,
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13,
    R2_MERGEPENNOT = 14,
    R2_MERGEPEN = 15,
    R2_WHITE = 16
};
enum : DWORD {
    SRCCOPY = 0x00CC0020u,
    SRCPAINT = 0x00EE0086u,
    SRCAND = 0x008800C6u,
    SRCINVERT = 0x00660046u,
    DSTINVERT = 0x00550009u,
    BLACKNESS = 0x00000042u,
    WHITENESS = 0x00FF0062u,
    PATCOPY = 0x00F00021u,
    PATINVERT = 0x005A0049u,
    NOTSRCCOPY = 0x00330008u,
    SRCERASE = 0x00440328u,
    MERGEPAINT = 0x00BB0226u
};
enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    DEFAULT_GUI_FONT = 17
};
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : UINT {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_END_ELLIPSIS = 0x8000
};
enum : UINT {
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
    EDGE_RAISED = 0x5,
    EDGE_SUNKEN = 0xA,
    EDGE_ETCHED = 0x6,
    BF_TOP = 0x2,
    BF_RECT = 0xF
};
// Frame controls: the kind and the state of the part drawn.
enum : UINT { DFC_SCROLL = 3, DFC_BUTTON = 4 };
enum : UINT {
    DFCS_SCROLLUP = 0x0,
    DFCS_SCROLLDOWN = 0x1,
    DFCS_SCROLLLEFT = 0x2,
    DFCS_SCROLLRIGHT = 0x3,
    DFCS_BUTTONPUSH = 0x10,
    DFCS_INACTIVE = 0x100,
    DFCS_PUSHED = 0x200,
    DFCS_CHECKED = 0x400
};
enum : int { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, LOGPIXELSX = 88, LOGPIXELSY = 90 };

struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[32];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirect(const LOGFONT* lf);
HGDIOBJ GetStockObject(int which);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
int GetObject(HGDIOBJ obj, int size, LPVOID out);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bitsPerPixel, const void* bits);

COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF SetBkColor(HDC dc, COLORREF c);
int SetBkMode(HDC dc, int mode);
int SetROP2(HDC dc, int rop);
int GetROP2(HDC dc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);

BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* pts, int n);
// Draws polylines of counts[i] points each, one after another, as Polyline
// would but with each last point left out as LineTo leaves it out (a
// polyline of two points is exactly a MoveToEx and LineTo); the current
// position does not change. One pass for many lines: the stitches of a
// colour are drawn in one.
BOOL PolyPolyline(HDC dc, const POINT* pts, const DWORD* counts, DWORD polylines);
// The inside of the polygon in the brush, under the fill mode, and its
// outline in the pen.
BOOL Polygon(HDC dc, const POINT* pts, int n);
// Polygons of counts[i] points each, filled as one figure under the fill
// mode (polygons that overlap leave holes under ALTERNATE, not under
// WINDING) and outlined in the pen. Many dots of one colour in one pass.
BOOL PolyPolygon(HDC dc, const POINT* pts, const int* counts, int polygons);
enum : int { ALTERNATE = 1, WINDING = 2 };
// The rule Polygon and PolyPolygon fill by (ALTERNATE until set); answers
// the one before, 0 for an unknown mode.
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
BOOL PolyBezier(HDC dc, const POINT* pts, DWORD n);
BOOL Rectangle(HDC dc, int l, int t, int r, int b);
BOOL Ellipse(HDC dc, int l, int t, int r, int b);
int FillRect(HDC dc, const RECT* r, HBRUSH brush);
int FrameRect(HDC dc, const RECT* r, HBRUSH brush);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int n);
int DrawText(HDC dc, LPCSTR text, int n, RECT* r, UINT format);
BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int n, SIZE* out);
BOOL DrawEdge(HDC dc, RECT* r, UINT edge, UINT flags);
// A part of a system control in the rectangle: a button face, raised or
// pushed, with a scroll arrow (DFC_SCROLL) drawn dark, or grey and embossed
// when inactive. Recorded ("win32", "DrawFrameControl": kind and state).
BOOL DrawFrameControl(HDC dc, RECT* r, UINT kind, UINT state);
// The dotted focus frame in XOR, so drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* r);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC dc, int x, int y);
// Between a colour and a monochrome bitmap (CreateBitmap with 1 bit per
// pixel) BitBlt converts as the system does: to monochrome, the source's
// background colour becomes white and the rest black; from monochrome, white
// becomes the target's background colour and black its text colour.
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);
int GetDeviceCaps(HDC dc, int index);

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    BYTE tmCharSet;
};
// The metrics of the selected font; the average width is that of the 52
// letters, as the system's dialog units count it.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
// Saves pens, brush, font, colours, modes, origins and clipping; answers the
// new level. RestoreDC takes a level, or -1 for the last one saved.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);
// The clipping box in logical coordinates.
int GetClipBox(HDC dc, RECT* r);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);
enum : UINT { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_FONT = 6, OBJ_BITMAP = 7 };
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// The kind of a GDI object (OBJ_PEN ...), 0 for no object.
DWORD GetObjectType(HGDIOBJ h);

enum : UINT { SPI_GETNONCLIENTMETRICS = 0x0029, SPI_GETWORKAREA = 0x0030 };
struct NONCLIENTMETRICS {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONT lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONT lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
};
// SPI_GETNONCLIENTMETRICS: the system's fonts ("MS Sans Serif", 11 pixels).
// SPI_GETWORKAREA: the RECT of the screen that windows may take, the screen
// less a task bar of 30 pixels along its bottom (as SM_CYFULLSCREEN has it).
BOOL SystemParametersInfo(UINT action, UINT param, LPVOID out, UINT winIni);

// Map modes. MM_TEXT: a logical unit is a device pixel. MM_ANISOTROPIC: the
// window extent maps onto the viewport extent on each axis. MM_ISOTROPIC: as
// anisotropic with one scale for both axes, the smaller. Lines, shapes, text
// and StretchBlt follow the map mode; pixel operations (BitBlt, PatBlt,
// SetPixel, GetPixel) take logical units as pixels.
enum : int { MM_TEXT = 1, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* old);
BOOL SetViewportExtEx(HDC dc, int x, int y, SIZE* old);
// Device points to logical ones and back, through origins and map mode.
BOOL DPtoLP(HDC dc, POINT* pts, int n);
BOOL LPtoDP(HDC dc, POINT* pts, int n);
// Narrows the clipping area to the logical rectangle.
int IntersectClipRect(HDC dc, int l, int t, int r, int b);

enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
int SetStretchBltMode(HDC dc, int mode);
// Copies the source rectangle scaled onto the target rectangle (SRCCOPY;
// another operation only unscaled). A monochrome source draws its black in
// the target's text colour and its white in its background colour. HALFTONE
// smooths; the other modes pick the nearest pixel.
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop);

// Printing on a printer context (from the print dialog): the document is a
// PDF file, one PDF page per StartPage ... EndPage. Each answers a positive
// number on success and SP_ERROR on failure.
enum : int { SP_ERROR = -1 };
struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCSTR lpszDocName = nullptr;  // the document's title
    LPCSTR lpszOutput = nullptr;   // a file in place of the printer's own
    LPCSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
int StartDoc(HDC dc, const DOCINFO* di);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Ends the document unfinished: nothing of it is kept.
int AbortDoc(HDC dc);
// ---- device-independent bitmaps and palettes ----
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
enum : DWORD { BI_RGB = 0 };
enum : UINT { DIB_RGB_COLORS = 0 };
// Rows start..start+lines of the bitmap into 'bits' as 24- or 32-bit rows,
// bottom-up, each padded to 4 bytes (the header says which); null bits
// fill in the header only. The number of rows, 0 for another bit count or a
// bitmap selected into no matching DC.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
// Stretches the source rectangle of 24- or 32-bit rows onto the DC's
// rectangle (nearest pixel), clipped; the rows copied, 0 on failure.
int StretchDIBits(HDC dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);

// Logical palettes. The screen is a true-colour one: realising a palette
// changes no system entries (0), and selecting one is recorded.
struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
typedef HGDIOBJ HPALETTE;
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC dc);
// The palette's entries first..first+count, copied out: how many.
UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* out);
