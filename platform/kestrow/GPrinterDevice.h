// A drawing device over a printer's device context: a document of pages.
// The context belongs to whoever made it (the print dialog's record);
// destroying the device leaves it open.
#pragma once
#include "besko/PString.h"
#include "kestrow/GDevice.h"

class GPrinterDevice : public GDevice {
public:
    explicit GPrinterDevice(HDC dc = nullptr) : GDevice(dc) {}
    GPrinterDevice(GPrinterDevice&& o) noexcept : GDevice(o.getHDC()) {}

    // Opens a document named 'name' and its first page; 0 on success, -1
    // when the printer refused it.
    int start(const PString& name);
    // Ends the page and opens the next; 0, or -1 when the printer failed
    // or the job was stopped.
    int newPage();
    // Ends the page and the document; 0, or -1 when it could not be
    // finished (nothing of it is kept then).
    int end();
    // Ends the document unfinished: nothing of it is kept.
    int abort();
};
