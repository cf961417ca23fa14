#include "resources/MarkerPictures.h"
#include "win32/resource.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
constexpr uint32_t kMarkerPicturesWhite = 0xFFFFFF;

// A square picture of the side, white but where the figure says.
template <class Figure>
std::vector<uint32_t> markerPicturesPicture(int side, uint32_t colour, Figure inFigure) {
    std::vector<uint32_t> p(static_cast<size_t>(side * side), kMarkerPicturesWhite);
    const int c = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (inFigure(x - c, y - c)) p[static_cast<size_t>(y * side + x)] = colour;
    return p;
}

void markerPicturesAdd(const char* name, int side, const std::vector<uint32_t>& pixels) {
    ResourceBitmap b;
    b.width = b.height = b.cellWidth = side;
    b.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}
}  // namespace

void addMarkerPictures() {
    static const bool added = [] {
        // Start: a green ring; stop: a red square frame.
        static const std::vector<uint32_t> start = markerPicturesPicture(
            19, 0x00A000, [](int dx, int dy) { return dx * dx + dy * dy >= 36 && dx * dx + dy * dy <= 72; });
        static const std::vector<uint32_t> stop = markerPicturesPicture(19, 0xE00000, [](int dx, int dy) {
            const int d = std::max(std::abs(dx), std::abs(dy));
            return d >= 6 && d <= 8;
        });
        // The last punched point: a blue cross of diagonals in a ring.
        static const std::vector<uint32_t> last = markerPicturesPicture(13, 0x0000C0, [](int dx, int dy) {
            const int r = dx * dx + dy * dy;
            return std::abs(dx) == std::abs(dy) || (r >= 25 && r <= 40);
        });
        markerPicturesAdd("SCDRAWSTARTSTOP_START", 19, start);
        markerPicturesAdd("SCDRAWSTARTSTOP_STOP", 19, stop);
        markerPicturesAdd("LAST_PUNCH_POINT", 13, last);
        // An entered point: a black square frame, drawn by XNOR so that
        // white leaves the canvas alone and black inverts it.
        static const std::vector<uint32_t> entered = markerPicturesPicture(
            6, 0x000000, [](int dx, int dy) { return dx == -3 || dx == 2 || dy == -3 || dy == 2; });
        markerPicturesAdd("SPENTRYT_CURVE_POINT_BITMAP", 6, entered);
        return true;
    }();
    (void)added;
}
