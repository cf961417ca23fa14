#include "broskel/Templates.h"
#include "win32/resource.h"
#include "win32/resourcepictures.h"
#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace {

// A hoop holding its fabric with a satin column and a running stitch on it,
// centred at (cx, cy) with the hoop's outer radius r: the emblem of the
// wizard's pictures.
void drawHoop(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r / 50, r / 50);
    cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0xc1 / 255.0, 0x7d / 255.0, 0x11 / 255.0);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 44, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0xee / 255.0, 0xee / 255.0, 0xec / 255.0);
    cairo_fill(cr);
    // The satin column: short slanted stitches along a curve.
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgb(cr, 0xcc / 255.0, 0, 0);
    for (int i = 0; i <= 24; ++i) {
        const double t = -1 + i / 12.0, x = t * 30, y = -8 + 14 * t * t;
        cairo_move_to(cr, x - 2, y - 7);
        cairo_line_to(cr, x + 2, y + 7);
    }
    cairo_stroke(cr);
    // The running stitch: dashes along a wave.
    const double dash[] = {5, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0x4e / 255.0, 0x9a / 255.0, 0x06 / 255.0);
    cairo_move_to(cr, -32, 22);
    cairo_curve_to(cr, -14, 8, 14, 36, 32, 22);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The needle, its eye up.
    cairo_set_line_width(cr, 2.4);
    cairo_set_source_rgb(cr, 0x55 / 255.0, 0x57 / 255.0, 0x53 / 255.0);
    cairo_move_to(cr, 12, 2);
    cairo_line_to(cr, 40, -34);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints a picture with cairo into the resource's 0x00RRGGBB pixels.
template <class Draw>
void paintWith(uint32_t* pixels, int width, int height, Draw draw) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_RGB24, width, height, width * 4);
    cairo_t* cr = cairo_create(s);
    draw(cr, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

// The welcome and last pages' picture: a deep blue panel with the hoop on
// the left, where the page leaves room, and white beside it.
void paintWatermark(uint32_t* pixels, int width, int height, int, const void*) {
    paintWith(pixels, width, height, [](cairo_t* cr, int w, int h) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const double panel = w * 0.34;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0x20 / 255.0, 0x4a / 255.0, 0x87 / 255.0);
        cairo_pattern_add_color_stop_rgb(g, 1, 0x72 / 255.0, 0x9f / 255.0, 0xcf / 255.0);
        cairo_rectangle(cr, 0, 0, panel, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        drawHoop(cr, panel / 2, h * 0.42, std::min(panel, double(h)) * 0.36);
    });
}

// The other pages' band: white where the titles stand, fading to light blue
// on the right under a small hoop.
void paintHeader(uint32_t* pixels, int width, int height, int, const void*) {
    paintWith(pixels, width, height, [](cairo_t* cr, int w, int h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgb(g, 0.55, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0xdb / 255.0, 0xe5 / 255.0, 0xf1 / 255.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        drawHoop(cr, w - h * 0.6, h / 2.0, h * 0.42);
    });
}

// The progress window's pictures, 32 pixels square on the window's face:
// an arrow going into a hoop while sending, a green tick when done, a red
// stop sign when stopped.
enum class ProgressPicture { Sending, Done, Stopped };
const ProgressPicture kTemplatesSending = ProgressPicture::Sending, kDone = ProgressPicture::Done,
                      kStopped = ProgressPicture::Stopped;

void paintProgressPicture(uint32_t* pixels, int width, int height, int, const void* context) {
    const auto kind = *static_cast<const ProgressPicture*>(context);
    paintWith(pixels, width, height, [kind](cairo_t* cr, int w, int h) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        cairo_set_source_rgb(cr, GetRValue(face) / 255.0, GetGValue(face) / 255.0, GetBValue(face) / 255.0);
        cairo_paint(cr);
        cairo_scale(cr, w / 32.0, h / 32.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (kind == ProgressPicture::Sending) {
            drawHoop(cr, 20, 20, 11);
            cairo_move_to(cr, 2, 6);
            cairo_line_to(cr, 12, 6);
            cairo_line_to(cr, 12, 2);
            cairo_line_to(cr, 19, 9);
            cairo_line_to(cr, 12, 16);
            cairo_line_to(cr, 12, 12);
            cairo_line_to(cr, 2, 12);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0x72 / 255.0, 0x9f / 255.0, 0xcf / 255.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0x20 / 255.0, 0x4a / 255.0, 0x87 / 255.0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        } else if (kind == ProgressPicture::Done) {
            cairo_arc(cr, 16, 16, 14, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0x73 / 255.0, 0xd2 / 255.0, 0x16 / 255.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0x4e / 255.0, 0x9a / 255.0, 0x06 / 255.0);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_move_to(cr, 9, 16);
            cairo_line_to(cr, 14, 22);
            cairo_line_to(cr, 23, 10);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        } else {
            for (int i = 0; i < 8; ++i) {
                const double a = M_PI / 8 + i * M_PI / 4;
                cairo_line_to(cr, 16 + 14 * std::cos(a), 16 + 14 * std::sin(a));
            }
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0xcc / 255.0, 0, 0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0xa4 / 255.0, 0, 0);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_rectangle(cr, 8, 13.5, 16, 5);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
    });
}

}  // namespace

void registerLibraryPictures() {
    // The pictures are painted when a window shows them.
    if (!FindResource(nullptr, MAKEINTRESOURCE(14004), RT_BITMAP))
        platform::resources::addPaintedBitmap(MAKEINTRESOURCE(14004), 512, 312, 0, paintWatermark, nullptr);
    if (!FindResource(nullptr, MAKEINTRESOURCE(14005), RT_BITMAP))
        platform::resources::addPaintedBitmap(MAKEINTRESOURCE(14005), 499, 59, 0, paintHeader, nullptr);
    const struct {
        int id;
        const ProgressPicture* kind;
    } kProgress[] = {{14011, &kTemplatesSending}, {14013, &kDone}, {14014, &kStopped}};
    for (const auto& p : kProgress)
        if (!FindResource(nullptr, MAKEINTRESOURCE(p.id), RT_BITMAP))
            platform::resources::addPaintedBitmap(MAKEINTRESOURCE(p.id), 32, 32, 0, paintProgressPicture, p.kind);
}
