// The design window's backdrop: the picture behind the design and the hoop
// frame over it, loaded, scanned in or placed, with the view fitted around.
#include "corrith/corrith.h"
#include "designwin/DesignWin.h"
#include "designwin/PCanvas.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include <algorithm>
#include <cctype>

namespace {
struct CodeMessage {
    int code, message;
};
// The picture library's failures and their messages.
constexpr CodeMessage kLoadMessages[] = {{-1, 380},  {-2, 381},  {-3, 382},  {-7, 383}, {-8, 384},
                                         {-11, 385}, {-12, 386}, {-13, 387}, {-19, 388}};
constexpr CodeMessage kAcquireMessages[] = {{-17, 484}, {-16, 541}, {-15, 540}, {-1, 380}};
constexpr int kUnknownError = 388;
constexpr int kCancelledScan = -18;

void designWinBackdropShowMessage(PWindowObject* window, int id) {
    showAppMessageBox(window, getStringResManager()->get(id), 2);
}

template <size_t N>
int messageOf(const CodeMessage (&table)[N], int code) {
    for (const CodeMessage& c : table)
        if (c.code == code) return c.message;
    return 0;
}
}  // namespace

int DesignWin::getDesignExtent(DPoint* lo, DPoint* hi) {
    if (lo) *lo = DPoint();
    if (hi) *hi = DPoint();
    return 1;
}

int DesignWin::reportBackdropLoad(int code) {
    // Any other negative code is a failure the library has no message for:
    // counting it a success would fit the view to an image never loaded.
    int message = messageOf(kLoadMessages, code);
    if (!message && code < 0) message = kUnknownError;
    if (!message) return 0;
    designWinBackdropShowMessage(this, message);
    return 1;
}

int DesignWin::loadBackdropImage(const PString& path) {
    if (!backdrop_) return 0;
    if (reportBackdropLoad(backdrop_->load(path))) return 0;
    markBackdropChanged();
    fitBackdrop();
    repaint(1);
    return 1;
}

int DesignWin::acquireBackdropImage() {
    PWaitCursor wait(this);
    if (!backdrop_) return 0;
    const int code = backdrop_->acquire();
    if (code == 0) {
        fitBackdrop();
        repaint(1);
        return 1;
    }
    if (code == kCancelledScan) return 0;
    const int message = messageOf(kAcquireMessages, code);
    designWinBackdropShowMessage(this, message ? message : kUnknownError);
    return 0;
}

int DesignWin::loadHoopFrame(const PString& path, int autoHooped) {
    if (!backdrop_) return 0;
    std::string name = path.str();
    const size_t dot = name.find_last_of("./\\");
    if (dot == std::string::npos || name[dot] != '.') return 0;
    std::string ext = name.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".dxf") return 0;
    if (backdrop_->loadFrame(path) != 0) return 0;
    PHoop* hoop = backdrop_->getHoop();
    DPoint min, max;
    hoop->getVectorsExtents(min, max);
    const double q = 1.0 / getStitchFactor();
    backdrop_->setHoopScale(q);
    DPoint offset(-min.x * q, -min.y * q);
    double margin = getZoomScale() * 10;
    DPoint x0, x1;
    if (backdrop_->isLoaded() && backdrop_->getMinMax(x0, x1) == 0) {
        offset.x += ((x1.x - x0.x) - (max.x - min.x) * q) / 2;
        offset.y += ((x1.y - x0.y) - (max.y - min.y) * q) / 2;
    } else {
        DPoint lo, hi;
        getDesignExtent(&lo, &hi);
        offset.x += ((lo.x + hi.x) - (max.x - min.x) * q) * 0.5;
        offset.y += ((lo.y + hi.y) - (max.y - min.y) * q) * 0.5;
        margin = 0;
    }
    backdrop_->setHoopOffset(offset);
    backdrop_->setAutoHooped(autoHooped);
    backdrop_->showHoop();
    markBackdropChanged();
    const DPoint a(min.x * q + offset.x, min.y * q + offset.y), b(max.x * q + offset.x, max.y * q + offset.y);
    for (int pass = 0; pass < 3; ++pass) zoomToRect(GRect(a.x - margin, a.y - margin, b.x + margin, b.y + margin));
    return 1;
}

void DesignWin::markBackdropChanged() {
    // The design file keeps its backdrop: a new picture or hoop is a change
    // to save.
    if (canvas_) canvas_->setModified(1);
}

void DesignWin::fitBackdrop() {
    if (!backdrop_) return;
    const GRect placed = backdrop_->getScaledMinMax();
    double left = placed.left, right = placed.right;
    double low = std::min(placed.top, placed.bottom), high = std::max(placed.top, placed.bottom);
    // Each pass widens the previous pass's rectangle by ten pixels at the
    // scale that pass left.
    for (int pass = 0; pass < 3; ++pass) {
        const double m = 10 * getZoomScale();
        left -= m, right += m, low -= m, high += m;
        zoomToRect(GRect(left, low, right, high));
    }
}
