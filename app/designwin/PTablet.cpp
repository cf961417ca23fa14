/*
 * Runs a digitizing tablet through the Wintab library: opens a context on a window, reads the
 * packets its messages announce and turns tablet points into design points. The library's
 * functions are looked up by name when needed, so a workstation without it gets error codes or
 * empty results. PTablet keeps a library handle and the context; readTabletPacket works apart from
 * it, taking the context from the message and comparing buttons across windows. TabletMapping
 * stands alone and needs set before map.
 */
#include "designwin/PTablet.h"
#include "besko/angles.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "kestrow/PEvent.h"
#include "kestrow/PWindowObject.h"
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace {
const HMODULE kBadLibrary = reinterpret_cast<HMODULE>(static_cast<intptr_t>(-1));

// Answers null for a missing library as well as for a missing function, so callers need a single
// check.
template <class F>
F tabletEntry(HMODULE library, const char* name) {
    if (!library || library == kBadLibrary) return nullptr;
    return reinterpret_cast<F>(GetProcAddress(library, name));
}

// The buttons of the last packet read, for every window: the first packet a
// window gets is compared with the last one read anywhere.
struct LastPacket {
    std::recursive_mutex reading;
    DWORD buttons = 0;
};
LastPacket& lastPacket() {
    static LastPacket last;
    return last;
}
}  // namespace

HMODULE loadTabletLibrary() {
    IConsoleApp* console = getConsoleApp();
    PProfile* config = console ? console->getConfigProfile() : nullptr;
    if (!config || !config->getIntVal("Workstation Context", "digitizerInstalled", 0)) return nullptr;
    return LoadLibraryA("wintab32");
}

void freeTabletLibrary(HMODULE library) {
    if (library && library != kBadLibrary) FreeLibrary(library);
}

PTablet::PTablet(PWindowObject* window) : window_(window), library_(loadTabletLibrary()) {}

// WTClose lives in the library, so the context is closed before the library is freed.
PTablet::~PTablet() {
    close();
    freeTabletLibrary(library_);
    library_ = nullptr;
}

int PTablet::open() {
    if (!window_ || !window_->isValidWindow()) return 1;
    auto info = tabletEntry<WTINFOA>(library_, "WTInfoA");
    if (!info) return 2;
    const UINT size = info(WTI_DEFCONTEXT, 0, nullptr);
    if (size == 0) return 2;
    if (size < sizeof(LOGCONTEXTA)) return 3;
    LOGCONTEXTA context;
    {
        // The library may report a record longer than LOGCONTEXTA, so it is read whole into a
        // buffer of that size and only its front is copied; reading straight into the struct could
        // overrun it.
        std::vector<char> buffer(size, 0);
        if (info(WTI_DEFCONTEXT, 0, buffer.data()) == 0) return 2;
        std::memcpy(&context, buffer.data(), sizeof context);
    }
    std::memset(context.lcName, 0, sizeof context.lcName);
    std::strncpy(context.lcName, "Digitizing Tablet [1]", sizeof context.lcName - 1);
    context.lcOptions |= CXO_MESSAGES;
    // The library writes packets with just these fields, so TabletPacket must match this
    // selection.
    context.lcPktData = PK_BUTTONS | PK_X | PK_Y;
    context.lcPktMode = 0;
    context.lcMoveMask = PK_BUTTONS | PK_X | PK_Y;
    // Releases are reported for the same buttons as presses; getButtonChange needs both.
    context.lcBtnUpMask = context.lcBtnDnMask;
    extentX_ = context.lcInExtX;
    extentY_ = context.lcInExtY;
    auto openA = tabletEntry<WTOPENA>(library_, "WTOpenA");
    if (!openA) return 2;
    HCTX opened = openA(window_->getHWND(), &context, TRUE);
    if (!opened) return 2;
    context_ = opened;
    enable();
    return 0;
}

void PTablet::enable() {
    if (!context_ || enabled_) return;
    auto on = tabletEntry<WTENABLE>(library_, "WTEnable");
    if (!on) return;
    on(context_, TRUE);
    auto overlap = tabletEntry<WTOVERLAP>(library_, "WTOverlap");
    if (!overlap) return;
    overlap(context_, TRUE);
    enabled_ = 1;
}

void PTablet::disable() {
    if (!context_ || !enabled_) return;
    auto on = tabletEntry<WTENABLE>(library_, "WTEnable");
    if (!on) return;
    on(context_, FALSE);
    auto overlap = tabletEntry<WTOVERLAP>(library_, "WTOverlap");
    if (!overlap) return;
    overlap(context_, FALSE);
    enabled_ = 0;
}

int PTablet::close() {
    extentX_ = extentY_ = -1;
    if (!context_) return 2;
    disable();
    auto closeContext = tabletEntry<WTCLOSE>(library_, "WTClose");
    if (!closeContext) return 2;
    closeContext(context_);
    context_ = nullptr;
    return 0;
}

// A press wins when one packet holds both kinds of change: from buttons 1 to 2, bit 1 is new, so
// the answer is 2. From 3 to 1 nothing is new and the answer is 1.
int PTEData::getButtonChange() const {
    if (packet_.pkButtons == previous_) return 0;
    return packet_.pkButtons & ~previous_ ? 2 : 1;
}

int PTEData::getChangedButton() const {
    DWORD changed = packet_.pkButtons ^ previous_;
    // The loop below would never end on zero. From buttons 0 to 4 the difference is 4, and two
    // shifts give button 2.
    if (!changed) return -1;
    int bit = 0;
    while (!(changed & 1u)) {
        changed >>= 1;
        ++bit;
    }
    return bit;
}

PHandle<PTabletEventInfo> readTabletPacket(const PEvent& e) {
    LastPacket& last = lastPacket();
    // Held from reading the previous buttons to storing the new ones, so that two packets are not
    // compared with the same predecessor.
    std::lock_guard<std::recursive_mutex> reading(last.reading);
    auto* record = new PTEData;
    record->setPreviousButtons(last.buttons);
    HMODULE library = loadTabletLibrary();
    auto packet = tabletEntry<WTPACKET>(library, "WTPacket");
    if (!packet) {
        freeTabletLibrary(library);
        delete record;
        return {};
    }
    // The context and the serial number come from the message; the library
    // answers FALSE for a context it did not open or a serial it no longer
    // holds.
    BOOL got = packet(reinterpret_cast<HCTX>(e.getLParam()), static_cast<UINT>(e.getWParam()), &record->packet());
    freeTabletLibrary(library);
    if (!got) {
        delete record;
        return {};
    }
    // Stored only after a successful read; a failed one leaves the earlier buttons for the next
    // comparison.
    last.buttons = record->getButtons();
    return PHandle<PTabletEventInfo>(record);
}

void resetTabletButtons() {
    LastPacket& last = lastPacket();
    std::lock_guard<std::recursive_mutex> reading(last.reading);
    last.buttons = 0;
}

void TabletMapping::set(double width, double height, const DPoint& first, const DPoint& second, const DPoint& third) {
    width_ = width;
    height_ = height;
    origin_ = first;
    second_ = second;
    xAxis_ = second - first;
    const double length = std::hypot(xAxis_.x, xAxis_.y);
    // Keeps the division by the axis length below from dividing by zero when the first two points
    // coincide.
    if (std::fabs(length) < 1e-9) xAxis_ = DVector(1, 0);
    // Square to the x axis, turned counter-clockwise, as long as the third
    // point lies from the line through the first two.
    const double scale = distanceToVector(third, origin_, second_) / std::hypot(xAxis_.x, xAxis_.y);
    // For the points (0, 0), (10, 0) and (3, 5) the scale is 5 / 10 and the y axis becomes (0, 5).
    yAxis_ = DVector(-xAxis_.y * scale, xAxis_.x * scale);
}

// Measures the point along each axis as a fraction of that axis. With the axes (10, 0) and (0, 5)
// from (0, 0) and a 200 by 100 design, (5, 5) gives u = 0.5 and v = 1, so (100, 0). The fractions
// are not clamped: a point outside the area maps outside the design.
DPoint TabletMapping::map(const DPoint& tablet) const {
    const DVector d = tablet - origin_;
    const double xx = xAxis_.x * xAxis_.x + xAxis_.y * xAxis_.y;
    const double yy = yAxis_.x * yAxis_.x + yAxis_.y * yAxis_.y;
    // A mapping never set, or one whose third point lay on the first line,
    // has no axis to measure along: such points stay on the bottom edge.
    const double u = xx > 0 ? (d.x * xAxis_.x + d.y * xAxis_.y) / xx : 0;
    const double v = yy > 0 ? (d.x * yAxis_.x + d.y * yAxis_.y) / yy : 0;
    return DPoint(u * width_, height_ - v * height_);
}
