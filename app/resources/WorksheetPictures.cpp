#include "resources/WorksheetPictures.h"
#include "win32/resource.h"
#include <cmath>
#include <cstdint>
#include <vector>

namespace worksheetpictures {
namespace {
constexpr uint32_t kWorksheetPicturesWhite = 0xFFFFFF, kRed = 0xC81414, kBlue = 0x2E5C9A, kThread = 0xC0392B,
                   kGrey = 0x707070;
constexpr double kPi = 3.14159265358979;

struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), kWorksheetPicturesWhite) {}
    // Every pixel whose centre the figure holds takes the colour.
    template <class Figure>
    void paint(uint32_t colour, Figure inFigure) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inFigure(x + 0.5, y + 0.5)) pixels[static_cast<size_t>(y * width + x)] = colour;
    }
};

// A regular octagon with flat top and bottom, round (cx, cy): its edges lie
// r from the centre.
bool inOctagon(double x, double y, double cx, double cy, double r) {
    const double dx = std::abs(x - cx), dy = std::abs(y - cy);
    return dx <= r && dy <= r && (dx + dy) <= r * std::sqrt(2.0);
}

// A stop sign: the red octagon with a white bar across its middle.
void stopSign(Canvas& c, double cx, double cy, double r) {
    c.paint(kRed, [&](double x, double y) { return inOctagon(x, y, cx, cy, r); });
    c.paint(kWorksheetPicturesWhite,
            [&](double x, double y) { return std::abs(x - cx) <= r * 0.62 && std::abs(y - cy) <= r * 0.16; });
}

Canvas drawStopSign() {
    Canvas c(64, 64);
    stopSign(c, 32, 32, 30);
    return c;
}

Canvas drawThreeStop() {
    // Three signs, one over two.
    Canvas c(64, 64);
    stopSign(c, 32, 16, 15);
    stopSign(c, 16, 47, 15);
    stopSign(c, 48, 47, 15);
    return c;
}

Canvas drawLogo() {
    // A hoop (a ring and its screw) with a wave of thread sewn through it.
    Canvas c(120, 80);
    const double cx = 60, cy = 40, rx = 54, ry = 34;
    auto ring = [&](double x, double y) {
        const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
        return d >= 0.86 && d <= 1.0;
    };
    c.paint(kBlue, ring);
    c.paint(kGrey, [&](double x, double y) { return std::abs(x - cx) <= 5 && y >= 0 && y <= 8; });
    // The wave: slanted dashes along a sine, as a satin stitch lies.
    c.paint(kThread, [&](double x, double y) {
        if (x < cx - 44 || x > cx + 44) return false;
        const double mid = cy + 12 * std::sin((x - cx) / 9.0);
        return std::abs(y - mid) <= 6 && std::fmod(x + (y - mid) * 0.5 + 100, 4.0) < 2.2;
    });
    return c;
}

void worksheetPicturesAdd(const char* name, const Canvas& c) {
    ResourceBitmap b;
    b.width = b.cellWidth = c.width;
    b.height = c.height;
    b.pixels = c.pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}
}  // namespace
}  // namespace worksheetpictures

void addWorksheetPictures() {
    static const bool added = [] {
        // The resource keeps a pointer to the pixels: they live as long as
        // the program.
        using namespace worksheetpictures;
        static const Canvas logo = drawLogo(), stop = drawStopSign(), three = drawThreeStop();
        worksheetPicturesAdd(kLogo, logo);
        worksheetPicturesAdd(kStopSign, stop);
        worksheetPicturesAdd(kThreeStop, three);
        return true;
    }();
    (void)added;
}
