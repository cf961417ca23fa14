#include "win32/scrollbar.h"
#include "core/platform.h"
#include "win32/windows.h"
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace {
struct Bars {
    std::mutex m;
    std::map<std::pair<HWND, int>, SCROLLINFO> bars;
    void resetState() { bars.clear(); }
};
Bars& bars() { return platform::processState<Bars>(); }

int lastPosition(const SCROLLINFO& s) {
    int page = static_cast<int>(s.nPage);
    return std::max(s.nMin, s.nMax - std::max(page, 1) + 1);
}
}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL) {
    if (!info || !IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    Bars& b = bars();
    std::lock_guard<std::mutex> g(b.m);
    SCROLLINFO& s = b.bars[{hwnd, bar}];
    s.cbSize = sizeof(SCROLLINFO);
    if (info->fMask & SIF_RANGE) {
        s.nMin = info->nMin;
        s.nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) s.nPage = info->nPage;
    s.nPage = std::min<UINT>(s.nPage, static_cast<UINT>(s.nMax - s.nMin + 1));
    if (info->fMask & SIF_POS) s.nPos = info->nPos;
    s.nPos = std::clamp(s.nPos, s.nMin, lastPosition(s));
    s.nTrackPos = s.nPos;
    return s.nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (!info || !IsWindow(hwnd)) return FALSE;
    Bars& b = bars();
    std::lock_guard<std::mutex> g(b.m);
    auto it = b.bars.find({hwnd, bar});
    if (it == b.bars.end()) return FALSE;
    UINT mask = info->fMask;
    const SCROLLINFO& s = it->second;
    if (mask & SIF_RANGE) {
        info->nMin = s.nMin;
        info->nMax = s.nMax;
    }
    if (mask & SIF_PAGE) info->nPage = s.nPage;
    if (mask & SIF_POS) info->nPos = s.nPos;
    if (mask & SIF_TRACKPOS) info->nTrackPos = s.nTrackPos;
    return TRUE;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO s{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &s) ? s.nPos : 0;
}
