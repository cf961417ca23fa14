#include "outlinewin/StartStopMarkers.h"
#include "fosmere/PDesign.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GDevice.h"
#include "outlinewin/DozWin.h"
#include "win32/resource.h"
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
constexpr int kSide = 19;
using Picture = std::array<uint32_t, kSide * kSide>;

// A ring in the colour on white: white ANDed into the canvas leaves it as
// it was, so only the ring shows.
Picture ring(uint32_t colour, int square) {
    Picture p;
    p.fill(0xFFFFFF);
    const int c = kSide / 2;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - c, dy = y - c;
            const bool edge =
                square ? (std::max(std::abs(dx), std::abs(dy)) >= 6 && std::max(std::abs(dx), std::abs(dy)) <= 8)
                       : (dx * dx + dy * dy >= 36 && dx * dx + dy * dy <= 72);
            if (edge) p[static_cast<size_t>(y * kSide + x)] = colour;
        }
    return p;
}

void addPicture(LPCSTR name, const Picture& pixels) {
    ResourceBitmap b;
    b.width = b.height = b.cellWidth = kSide;
    b.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}

// Only insert mode places the insert point inside the design; otherwise new
// segments go after the last.
bool insertingInside(DozWin& window) { return window.getInsertMode() && window.isInsertingInside(); }

const bool kPictures = [] {
    static const Picture start = ring(0x00A000, 0), stop = ring(0xE00000, 1);
    addPicture("SCDRAWSTARTSTOP_START", start);
    addPicture("SCDRAWSTARTSTOP_STOP", stop);
    return true;
}();
}  // namespace

StartStopMarkers::StartStopMarkers(DozWin& window, GDevice& device) : device_(device) {
    (void)kPictures;
    PAppInterface* app = window.getApp();
    HINSTANCE module = app ? app->getInstance() : nullptr;
    start_.load(module, "SCDRAWSTARTSTOP_START");
    stop_.load(module, "SCDRAWSTARTSTOP_STOP");
}

void StartStopMarkers::drawCentred(const GBitmap& picture, const DPoint& at) {
    // Both hot spots are half the start picture's size.
    GPoint p = device_.logicalToDevice(at);
    device_.draw(picture, GPoint(p.x - start_.getWidth() / 2, p.y - start_.getHeight() / 2), SRCAND);
}

void StartStopMarkers::drawStartMarker(const DPoint& at) { drawCentred(start_, at); }
void StartStopMarkers::drawStopMarker(const DPoint& at) { drawCentred(stop_, at); }

int findMarkerPoint(DozWin& window, const GenericSegment* segment, int stop, int fromLast, DPoint& point) {
    if (!segment || !segment->isPathSeg()) return 1;
    if (PSelection* selection = window.getSelection(0); selection && selection->isSegmentIn(segment)) return 1;
    const auto& clients = static_cast<const PathSeg*>(segment)->getStitchClients();
    const int n = clients.length();
    for (int k = 0; k < n; ++k) {
        const StitchClientBase* client = clients[fromLast ? n - 1 - k : k].get();
        DPoint p;
        int answer = 1;
        if (stop) {
            StitchClientQuery_GetStop q(p);
            answer = client->query(q);
        } else {
            StitchClientQuery_GetStart q(p);
            answer = client->query(q);
        }
        if (answer == 0) {
            point = p;
            return 0;
        }
    }
    return 1;
}

void drawInsertStopMarker(DozWin& window, GDevice& device) {
    PDesign* design = window.designAsPDesign();
    if (!design) return;
    const int index = insertingInside(window) ? window.getInsertIndex() - 1 : design->numSegs() - 1;
    DPoint p;
    if (index < 0 || findMarkerPoint(window, design->segment(index), 1, 1, p)) return;
    StartStopMarkers(window, device).drawStopMarker(p);
}

void drawInsertStartMarker(DozWin& window, GDevice& device) {
    PDesign* design = window.designAsPDesign();
    if (!design || !insertingInside(window)) return;
    DPoint p;
    if (findMarkerPoint(window, design->segment(window.getInsertIndex()), 0, 1, p)) return;
    StartStopMarkers(window, device).drawStartMarker(p);
}
