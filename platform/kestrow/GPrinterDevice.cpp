/*
 * Runs a print job in the order start, newPage between pages, then end or abort, turning a
 * positive result of the system call into 0, anything else into -1.
 */
#include "kestrow/GPrinterDevice.h"
#include "win32/printer.h"

int GPrinterDevice::start(const PString& name) {
    DOCINFO di;
    const std::string title = name.c_str();
    di.lpszDocName = title.c_str();
    if (StartDoc(getHDC(), &di) <= 0) return -1;
    return StartPage(getHDC()) > 0 ? 0 : -1;
}

int GPrinterDevice::newPage() {
    if (EndPage(getHDC()) <= 0) return -1;
    return StartPage(getHDC()) > 0 ? 0 : -1;
}

int GPrinterDevice::end() { return EndDoc(getHDC()) > 0 ? 0 : -1; }

int GPrinterDevice::abort() { return AbortDoc(getHDC()) > 0 ? 0 : -1; }
