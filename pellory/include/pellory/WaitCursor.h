// The hourglass while the viewer reads the catalog or loads pictures; the
// cursor shown before comes back when the guard goes.
#pragma once
#include "win32/windows.h"

class WaitCursor {
public:
    WaitCursor() : m_hPrevious(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hPrevious); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_hPrevious;
};
