#include "kestrow/PTooltip.h"
#include <vector>

namespace {
// A tool is known by its object, which outlives the windows it may not have
// yet when it is attached.
TOOLINFO toolInfo(PWindowObject* tool, const PString* text) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_SUBCLASS;
    // The tool's window (once it has one) is where the tip watches the
    // pointer; the tool's area is all of it.
    ti.hwnd = tool ? tool->getHWND() : nullptr;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = text ? const_cast<LPSTR>(text->c_str()) : nullptr;
    return ti;
}
}  // namespace

PTooltip::PTooltip(PWindowObject* owner) : PControl(owner, 0, PString(), 0, 0, 0, 0, TOOLTIPS_CLASS, 0) {
    setStyle(WS_CHILD);
}

void PTooltip::addTool(PWindowObject* tool, const PString& text) {
    if (!tool) return;
    TOOLINFO ti = toolInfo(tool, &text);
    send(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void PTooltip::updateTipText(PWindowObject* tool, const PString& text) {
    TOOLINFO ti = toolInfo(tool, &text);
    send(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

PString PTooltip::getTipText(PWindowObject* tool) const {
    std::vector<char> buf(1024, 0);
    TOOLINFO ti = toolInfo(tool, nullptr);
    ti.lpszText = buf.data();
    send(TTM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(&ti));
    return PString(buf.data());
}

int PTooltip::getToolCount() const { return static_cast<int>(send(TTM_GETTOOLCOUNT)); }

void PTooltip::shutdown() {
    if (getHWND()) destroy();
}
