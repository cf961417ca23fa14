// A tip that follows the pointer while a value is dragged (a slider's value
// as it changes). The sample text given at creation fixes the tip's size;
// later texts show in that size, so the tip never jumps about as they
// change length.
#pragma once
#include "mfc/CWnd.h"
#include "win32/controls.h"

class CRHTipWnd : public CWnd {
public:
    CRHTipWnd();
    ~CRHTipWnd() override;

    // Shows a tip sized for the sample text just above and left of the
    // pointer; nothing while a tip shows.
    void createTip(const char* sample);
    // Shows the text the printf-style format makes of the arguments.
    void setTipText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Takes the tip away; a new one can be created after.
    void removeTip();

    bool isActive() const { return m_active != 0; }

protected:
    // While the tip shows it keeps the size the sample gave it.
    void OnWindowPosChanging(WINDOWPOS* pos);
    DECLARE_MESSAGE_MAP()

private:
    int32_t m_bufferLength = 0;
    TOOLINFO m_toolInfo{};
    uint8_t m_active = 0;
};
