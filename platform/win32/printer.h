// What a printer context tells and asks besides drawing: the printable
// area's size and place on the sheet, and the abort procedure a program
// gives it while a document prints.
#pragma once
#include "win32/gdi.h"

// GetDeviceCaps of a printer context.
enum : int {
    HORZSIZE = 4,  // millimetres of the printable area
    VERTSIZE = 6,
    PHYSICALWIDTH = 110,  // pixels of the whole sheet
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,  // the printable area's corner on the sheet, pixels
    PHYSICALOFFSETY = 113
};

// A document on a printer context is written beside its PDF file and put
// in its place only by EndDoc, so that an aborted or failed document leaves
// an older file whole; for a system printer the finished document is sent
// as its job, and a refused job fails EndDoc. Device pixels start at the
// printable area's corner. EndPage answers SP_APPABORT (and the document is
// aborted) when the abort procedure said stop.
enum : int { SP_APPABORT = -2 };
// Asked after every page and every band of a picture while a document
// prints: nonzero to go on. It may pump the application's messages.
typedef BOOL (*ABORTPROC)(HDC, int);
int SetAbortProc(HDC dc, ABORTPROC proc);
