// A drawing context: the device of one window (or memory) as the library's
// drawing calls see it.
#pragma once
#include "win32/windows.h"

class PWindowObject;

class GContext {
public:
    GContext(HDC dc, PWindowObject* window = nullptr) : dc_(dc), window_(window) {}
    virtual ~GContext() = default;
    HDC getHDC() const { return dc_; }
    PWindowObject* getWindow() const { return window_; }

private:
    HDC dc_;
    PWindowObject* window_;
};
