/*
 * Keeps the scroll bars and the design view in step, in both directions. updateRange turns the
 * view extent into pixels for the bars, and scrollWindow turns scrolled pixels back into a new
 * view origin. The updating flag joins the two: while it is set, scrollWindow does nothing.
 */
#include "designwin/PDesignScroller.h"
#include "besko/geometry.h"
#include "designwin/DesignWin.h"
#include "kestrow/PWindowObject.h"

namespace {
constexpr double kDesignScrollerZeroTolerance = 1e-9;

DesignWin* designWindowOf(PWindow* canvas) { return canvas ? dynamic_cast<DesignWin*>(canvas->getParent()) : nullptr; }
}  // namespace

PDesignScroller::PDesignScroller(PWindow* canvas, double minX, double minY, double maxX, double maxY)
    : PScroller(canvas, 1, 1, static_cast<long>(maxX - minX), static_cast<long>(maxY - minY)),
      canvas_(canvas),
      minX_(minX),
      minY_(minY),
      maxX_(maxX),
      maxY_(maxY) {
    updateRange();
}

PDesignScroller::~PDesignScroller() = default;

int PDesignScroller::updateRange() {
    updating_ = 1;
    DesignWin* win = designWindowOf(canvas_);
    if (!canvas_ || !canvas_->isValidWindow() || !win || !win->isValidWindow()) return 0;
    const float* e = win->getViewExtent();
    double vw = e[2] - e[0], vh = e[1] - e[3];
    if (IS_ZERO(vw * vh, kDesignScrollerZeroTolerance)) return 0;
    GPoint client = canvas_->getClientSize();
    double w = client.x, h = client.y;
    setLines(w * 0.125, h * 0.125);
    // The whole range at the current scale: 800 pixels showing 200 units of a 1000 unit range give
    // 4000 pixels, and a view starting 250 units in sits at 1000.
    setRange(static_cast<float>(w * (maxX_ - minX_) / vw), static_cast<float>(h * (maxY_ - minY_) / vh));
    setPageSize();
    scrollTo(w * (e[0] - minX_) / vw, h * (e[3] - minY_) / vh);
    updating_ = 0;
    return 0;
}

void PDesignScroller::scrollWindow(const GPoint& amount) {
    if (updating_) return;
    DesignWin* win = designWindowOf(canvas_);
    if (!win) return;
    GPoint client = canvas_->getClientSize();
    if (IS_ZERO(static_cast<double>(client.x) * client.y, kDesignScrollerZeroTolerance)) return;
    const float* e = win->getViewExtent();
    double vw = e[2] - e[0], vh = e[1] - e[3];
    // Pixels back to units: 80 of 800 pixels over a 200 unit view are 20 units.
    double dx = amount.x * vw / client.x, dy = amount.y * vh / client.y;
    win->setZoom(win->getZoomScale(), e[0] - dx, e[3] - dy);
    win->repaint(1);
}
