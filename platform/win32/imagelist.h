// Image lists: pictures of one size kept together and drawn by index, as the
// list view shows a picture before each item's text. A picture keeps its own
// copy of the pixels it was cut from; pixels of the mask colour it was added
// with, or where its mask bitmap is not black, are left out when it is drawn
// (a mask blit: the background stays there).
#pragma once
#include "win32/windows.h"

struct ImageListObject;
using HIMAGELIST = ImageListObject*;

enum : UINT { ILC_MASK = 0x0001, ILC_COLOR32 = 0x0020 };
enum : UINT { ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001 };

// An empty list of cx x cy pictures; null for a size of no pixels.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into pictures of the list's size, left to right (a
// narrower rest is dropped); answers the index of the first, -1 when none
// was added.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP strip, COLORREF mask);
// Cuts the bitmap into pictures as ImageList_AddMasked does; without a mask
// bitmap every pixel is shown, with one only where the mask is black (white
// marks what is left out).
int ImageList_Add(HIMAGELIST list, HBITMAP strip, HBITMAP mask);
// Puts the first picture cut from the bitmap (through its mask, as
// ImageList_Add) in place of picture 'index';
// FALSE for an index outside the list or a bitmap smaller than a picture
// (the list then unchanged).
BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP picture, HBITMAP mask);
// Removes picture 'index' (-1: all of them); FALSE for an index outside.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Draws picture 'index' with its top-left corner at (x, y) of the device
// context; FALSE for an index outside the list.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
