// A drawing context: the device of one window (or a device context handed
// over) as the library's drawing calls see it.
#pragma once
#include "kestrow/GDevice.h"

class PWindowObject;

class GContext : public GDevice {
public:
    // A context on a device context the caller owns.
    GContext(HDC dc, PWindowObject* window = nullptr) : GDevice(dc), window_(window) {}
    // A context on the window's client area, released with the context; the
    // screen when the window has none.
    explicit GContext(PWindowObject* window);
    ~GContext() override;
    PWindowObject* getWindow() const { return window_; }

private:
    PWindowObject* window_;
    HWND owned_ = nullptr;
    bool ownsDC_ = false;
};
