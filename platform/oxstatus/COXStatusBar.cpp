#include "oxstatus/COXStatusBar.h"
#include "core/platform.h"

BOOL COXStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent) return FALSE;
    RECT r;
    ::GetClientRect(parent->GetSafeHwnd(), &r);
    r.top = r.bottom > 20 ? r.bottom - 20 : 0;
    return CWnd::Create(AfxRegisterWndClass(0), "", style | WS_CHILD, r, parent, id);
}

BOOL COXStatusBar::SetIndicators(const UINT* ids, int count, const std::vector<std::string>& texts) {
    if (!ids || count <= 0) return FALSE;
    panes_.clear();
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        if (static_cast<size_t>(i) < texts.size()) p.text = texts[static_cast<size_t>(i)];
        panes_.push_back(p);
    }
    return TRUE;
}

int COXStatusBar::CommandToIndex(UINT id) const {
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

void COXStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return;
    panes_[static_cast<size_t>(index)].id = id;
    panes_[static_cast<size_t>(index)].style = style;
    panes_[static_cast<size_t>(index)].width = width;
}

BOOL COXStatusBar::SetPaneText(int index, LPCTSTR text, COLORREF color, BOOL update) {
    (void)update;
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return FALSE;
    panes_[static_cast<size_t>(index)].text = text ? text : "";
    panes_[static_cast<size_t>(index)].textColor = color;
    platform::record("oxstatus", "SetPaneText", [&] { return std::to_string(index) + ":" + (text ? text : ""); });
    return TRUE;
}

void COXStatusBar::SetPaneStyle(int index, UINT style) {
    if (index >= 0 && static_cast<size_t>(index) < panes_.size()) panes_[static_cast<size_t>(index)].style = style;
}

BOOL COXStatusBar::SetUpBar(int index, BOOL percent) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return FALSE;
    panes_[static_cast<size_t>(index)].hasBar = true;
    panes_[static_cast<size_t>(index)].barPercent = percent != FALSE;
    return TRUE;
}

BOOL COXStatusBar::SetBarProgress(int index, int max, int pos) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size() || !panes_[static_cast<size_t>(index)].hasBar)
        return FALSE;
    panes_[static_cast<size_t>(index)].barMax = max;
    panes_[static_cast<size_t>(index)].barPos = pos;
    platform::record("oxstatus", "SetBarProgress",
                     [&] { return std::to_string(index) + ":" + std::to_string(pos) + "/" + std::to_string(max); });
    return TRUE;
}

BOOL COXStatusBar::SetPaneIcon(int index, HICON icon) {
    if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return FALSE;
    panes_[static_cast<size_t>(index)].icon = icon;
    return TRUE;
}
