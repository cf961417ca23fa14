/*
 * Decides whether a rendered PNG matches its golden and leaves pictures to look at when it does
 * not. Both files pass through readPng, which brings them to one pixel layout, so that they can be
 * compared as plain integers. A missing golden or another size ends the comparison early with only
 * the actual picture kept. Otherwise one pass over the pixels counts the differences and paints
 * the diff picture, which is written to disk only on failure.
 */
#include "testing/platform/Golden.h"
#include "testing/platform/TestPaths.h"
#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace golden {

namespace {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The picture as 24-bit RGB on a white ground (a PNG with alpha is flattened
// over white, as a person would see it), or null when it cannot be read.
Surface readPng(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return nullptr;
    Surface png(cairo_image_surface_create_from_png(path.c_str()));
    // Cairo answers a failed load with a surface in an error state, not with null, so the status
    // has to be asked.
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    const int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
    Surface rgb(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    cairo_t* cr = cairo_create(rgb.get());
    // White goes down first, since the picture is then painted over it with its alpha: a fully
    // transparent pixel ends up white.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, png.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(rgb.get());
    return rgb;
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // The stride counts bytes, so the row is found before the cast to 32-bit pixels. RGB24 leaves
    // the top byte unused, and the mask keeps it out of comparisons.
    return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFF;
}

void setPixel(cairo_surface_t* s, int x, int y, uint32_t c) {
    unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    reinterpret_cast<uint32_t*>(row)[x] = c;
}

// The largest difference of the three channels, not their sum: 0x102030 against 0x132010 gives 3,
// 0 and 32, so 32.
int channelDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

std::string keepActual(const std::string& actualPng, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(outputFolder(), ec);
    const std::string kept = (fs::path(outputFolder()) / (name + ".actual.png")).string();
    fs::copy_file(actualPng, kept, fs::copy_options::overwrite_existing, ec);
    // copy_file sets ec anew, so a folder that could not be made shows up here as a failed copy.
    // The caller then names the original picture instead.
    return ec ? actualPng : kept;
}

}  // namespace

std::string goldenPath(const std::string& name) {
    return std::string(brind_test_paths::goldenDir) + "/" + name + ".png";
}

std::string outputFolder() { return brind_test_paths::goldenOut; }

::testing::AssertionResult matchesGolden(const std::string& actualPng, const std::string& name, Tolerance tolerance) {
    Surface actual = readPng(actualPng);
    if (!actual) return ::testing::AssertionFailure() << "the rendered picture " << actualPng << " cannot be read";
    const std::string expectedPath = goldenPath(name);
    Surface expected = readPng(expectedPath);
    if (!expected) {
        const std::string kept = keepActual(actualPng, name);
        return ::testing::AssertionFailure()
               << "no golden picture " << expectedPath << "; review " << kept << " and, if it is right, copy it there";
    }
    const int w = cairo_image_surface_get_width(actual.get()), h = cairo_image_surface_get_height(actual.get());
    const int ew = cairo_image_surface_get_width(expected.get()), eh = cairo_image_surface_get_height(expected.get());
    // The loop below uses one width and height for both pictures, so they must agree before any
    // pixel is read.
    if (w != ew || h != eh) {
        const std::string kept = keepActual(actualPng, name);
        return ::testing::AssertionFailure() << name << ": the picture is " << w << "x" << h << ", its golden " << ew
                                             << "x" << eh << "; review " << kept << " against " << expectedPath;
    }
    Surface diff(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    cairo_surface_flush(diff.get());
    int differing = 0, worst = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = pixel(actual.get(), x, y), e = pixel(expected.get(), x, y);
            const int d = channelDistance(a, e);
            worst = std::max(worst, d);
            uint32_t shown;
            if (d > tolerance.channel) {
                shown = 0xFF0000;
                // Rows are walked from the top, so this keeps the topmost differing pixel, the
                // leftmost in its row.
                if (differing++ == 0) firstX = x, firstY = y;
            } else {
                // The golden faded towards white, so the red stands out.
                shown = 0;
                // Each channel lands in 192 to 255 (0 gives 192, 255 gives 192 + 63), so it never
                // spills into its neighbour when shifted.
                for (int shift : {0, 8, 16}) shown |= uint32_t(192 + ((e >> shift) & 0xFF) / 4) << shift;
            }
            setPixel(diff.get(), x, y, shown);
        }
    // The count may be above zero here, up to the tolerance, and still pass.
    if (differing <= tolerance.pixels) {
        // Pictures of an earlier failure would only mislead now.
        std::error_code ec;
        for (const char* kind : {".actual.png", ".diff.png"})
            std::filesystem::remove(std::filesystem::path(outputFolder()) / (name + kind), ec);
        return ::testing::AssertionSuccess();
    }
    // setPixel wrote straight to the surface's memory, so cairo must be told before it reads the
    // surface again to write the PNG.
    cairo_surface_mark_dirty(diff.get());
    const std::string kept = keepActual(actualPng, name);
    const std::string diffPath = (std::filesystem::path(outputFolder()) / (name + ".diff.png")).string();
    cairo_surface_write_to_png(diff.get(), diffPath.c_str());
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ from the golden by more than "
                                         << tolerance.channel << " (the most " << worst << "; the first at " << firstX
                                         << "," << firstY << "); the picture is " << kept << ", the differences in red "
                                         << diffPath << "; if the change is right, copy the picture over "
                                         << expectedPath;
}

}  // namespace golden
