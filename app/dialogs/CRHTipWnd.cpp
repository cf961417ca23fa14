#include "dialogs/CRHTipWnd.h"
#include <cstdarg>
#include <cstring>

BEGIN_MESSAGE_MAP(CRHTipWnd, CWnd)
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CRHTipWnd::CRHTipWnd() {
    m_toolInfo.cbSize = sizeof(TOOLINFO);
    m_toolInfo.uFlags = TTF_TRACK;
}

CRHTipWnd::~CRHTipWnd() = default;

void CRHTipWnd::createTip(const char* sample) {
    if (m_active) return;
    if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return;
    const char* text = sample ? sample : "";
    m_toolInfo = TOOLINFO{};
    m_toolInfo.cbSize = sizeof(TOOLINFO);
    m_toolInfo.uFlags = TTF_TRACK;
    m_toolInfo.lpszText = const_cast<char*>(text);
    m_bufferLength = static_cast<int32_t>(std::strlen(text)) + 1;

    CDC* dc = GetDC();
    const CSize extent = dc ? dc->GetTextExtent(CString(text)) : CSize(0, 0);
    if (dc) ReleaseDC(dc);
    POINT at{};
    ::GetCursorPos(&at);

    SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(at.x - extent.cx, at.y - extent.cy));
    SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_toolInfo));
    // The control keeps its own copy of the text.
    m_toolInfo.lpszText = nullptr;
    m_active = 1;
}

void CRHTipWnd::setTipText(const char* format, ...) {
    if (!m_hWnd) return;
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    // The control copies the text while it handles the message.
    m_toolInfo.lpszText = const_cast<char*>(text.GetString());
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
    m_toolInfo.lpszText = nullptr;
}

void CRHTipWnd::removeTip() {
    if (m_hWnd) {
        SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&m_toolInfo));
        DestroyWindow();
    }
    m_active = 0;
}

void CRHTipWnd::OnWindowPosChanging(WINDOWPOS* pos) {
    if (m_active && pos) pos->flags |= SWP_NOSIZE;
    CWnd::OnWindowPosChanging(pos);
}
