#include "designwin/DesignWinRibbon.h"
#include "designwin/DesignWin.h"

RibbonCheck::RibbonCheck(int id, std::function<void(int on)> handler)
    : PCCheck(id, 0, 0, DesignWinRibbon::kButtonWidth, DesignWinRibbon::kButtonWidth - 1),
      handler_(std::move(handler)) {}

void RibbonCheck::activation() {
    PCCheck::activation();
    toggled(isSelected());
}

void RibbonCheck::toggled(int on) {
    if (handler_) handler_(on);
}

namespace {
constexpr int16_t kMargin = 2, kGap = 2;
}  // namespace

DesignWinRibbon::DesignWinRibbon(DesignWin* window)
    : PRibbon(window, DesignWinRibbon::kHeight, kMargin, kGap), window_(window) {
    setStyle(WS_CHILD | WS_VISIBLE);
    setSingleRow(1);
}

int DesignWinRibbon::setupWindow() {
    int ok = PRibbon::setupWindow();
    buildControls();
    organize();
    return ok;
}

void DesignWinRibbon::organize() { layOutFrom(getMargin()); }

void DesignWinRibbon::layOutFrom(int x) {
    for (int i = 0; i < length(); ++i) {
        PWindow* view = getView(i);
        if (!view) continue;
        view->move(x, getMargin());
        x += view->getClientSize().x + getGap();
    }
}

void DesignWinRibbon::buildControls() {
    DesignWin* w = window_;
    showTrims_ =
        addControl(new RibbonCheck(kShowTrimsId, settingHandler(w, &DesignWin::isTrimOn, &DesignWin::setTrimOn)));
    showGrid_ =
        addControl(new RibbonCheck(kShowGridId, settingHandler(w, &DesignWin::isGridOn, &DesignWin::setGridOn)));
    show3DStitches_ = addControl(
        new RibbonCheck(kShow3DStitchesId, settingHandler(w, &DesignWin::is3DViewOn, &DesignWin::set3DViewOn)));
    showDrawRibbon_ = addControl(new RibbonCheck(kShowDrawRibbonId, [w](int on) {
        if (!w) return;
        if (on)
            w->showDrawRibbon();
        else
            w->hideDrawRibbon();
    }));
}
