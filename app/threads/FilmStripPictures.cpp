/*
 * Paints the strip's pictures in memory and stores them in image lists. A picture starts as a
 * Canvas filled with the clear grey, is drawn on with simple shapes, may be recoloured pixel by
 * pixel into a pale or greyed twin, and is then added to its list by addTo. The first call of
 * pictures() does all this; later calls return the same lists. A picture's index is the order in
 * which it was added, so the loops there must follow the numbering of the settings whose chosen
 * index picks the picture.
 */
#include "threads/FilmStripPictures.h"
#include "core/platform.h"
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace filmstrip {
namespace {

// Its three bytes are equal, so it reads the same as 0x00RRGGBB here and as the COLORREF that
// addTo passes for the mask. Anything painted in exactly this grey disappears.
constexpr uint32_t kFilmStripPicturesClear = 0xC0C0C0;  // left out when drawn

// A canvas of 0x00RRGGBB pixels, clear at first.
struct Canvas {
    int w, h;
    // Rows run from the top without padding, four bytes a pixel, which lets addTo hand the buffer
    // to CreateBitmap as it is.
    std::vector<uint32_t> px;
    Canvas(int width, int height)
        : w(width), h(height), px(static_cast<size_t>(width) * height, kFilmStripPicturesClear) {}
    // Points off the canvas are dropped, so shapes may run over the edge: the open padlock's bar,
    // drawn along row 0 with a wide brush, also reaches for row -1.
    void set(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
    }
    // The right and bottom bounds are left out, as in a CRect: fill(8, 11, 10, 14) paints 2 by 3
    // pixels.
    void fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int x = x0; x < x1; ++x) set(x, y0, c), set(x, y1 - 1, c);
        for (int y = y0; y < y1; ++y) set(x0, y, c), set(x1 - 1, y, c);
    }
    void line(double x0, double y0, double x1, double y1, uint32_t c, double width = 1.0) {
        // Two steps for a pixel of the longer side leave no gaps, and the added 1 keeps the
        // division below from meeting zero when both ends coincide. From (3, 3) to (15, 15) this
        // gives 25 steps.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
            // The brush is a square of 2r + 1 pixels: width 1 gives r = 0 and one pixel, while
            // widths 2 and 3 both give r = 1 and three pixels.
            const int r = static_cast<int>(width / 2);
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) set(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c);
        }
    }
    // Tests the middle of the pixel, hence the 0.5. The pupil, disc(9, 9, 1.5), covers the four
    // pixels at 8 and 9 both ways; pixel (7, 8) is out, since 2.25 + 0.25 exceeds 2.25.
    void disc(double cx, double cy, double r, uint32_t c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) set(x, y, c);
    }
    void ring(double cx, double cy, double r, double width, uint32_t c) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy));
                // The band lies half inside and half outside the radius: r = 6 with width 2 keeps
                // distances from 5 to 7.
                if (std::fabs(d - r) <= width / 2) set(x, y, c);
            }
    }
};

// Greys every painted pixel, lighter, for a disabled look.
uint32_t greyed(uint32_t c) {
    // Clear pixels must stay exactly clear, or the mask in addTo would no longer find them.
    if (c == kFilmStripPicturesClear) return c;
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    // Squeezes the weighted brightness into 128 to 213: black gives 128, white 128 + 85. A new
    // colour of brightness 192 to 194 would come out as 192, the clear grey; kMetal, at 187, gives
    // 190.
    const int v = 128 + (r * 30 + g * 59 + b * 11) / 100 / 3;
    return static_cast<uint32_t>(v << 16 | v << 8 | v);
}

uint32_t pale(uint32_t c) {
    if (c == kFilmStripPicturesClear) return c;
    // One part of the colour to two parts of 235, so 0 becomes 156 and 255 becomes 241.
    auto mix = [](int v) { return (v + 2 * 235) / 3; };
    return static_cast<uint32_t>(mix((c >> 16) & 255) << 16 | mix((c >> 8) & 255) << 8 | mix(c & 255));
}

// Takes the canvas by value, so the recolouring works on its own copy.
Canvas filmStripPicturesMap(Canvas c, uint32_t (*f)(uint32_t)) {
    for (uint32_t& p : c.px) p = f(p);
    return c;
}

void addTo(CImageList& list, int cell, const Canvas& canvas) {
    // The first picture creates the list; later ones find its handle and are appended.
    if (!list.GetSafeHandle()) list.Create(cell, cell, ILC_COLOR32 | ILC_MASK, 0, 20);
    CBitmap bitmap;
    bitmap.CreateBitmap(canvas.w, canvas.h, 1, 32, canvas.px.data());
    // An image list splits a bitmap by its cell width, so the canvas must be exactly one cell wide
    // to count as one picture.
    list.Add(&bitmap, RGB(0xC0, 0xC0, 0xC0));
}

// Tango's colours: dark grey outlines, butter, chameleon, sky blue, scarlet.
constexpr uint32_t kOutline = 0x2E3436, kMetal = 0xBABDB6, kGold = 0xC4A000, kFilmStripPicturesRed = 0xCC0000,
                   kFilmStripPicturesBlue = 0x3465A4, kFilmStripPicturesGreen = 0x4E9A06, kOrange = 0xCE5C00,
                   kPlum = 0x75507B, kWhite = 0xFFFFFF;

Canvas padlock(bool open) {
    Canvas c(18, 18);
    c.fill(3, 8, 15, 17, kGold);
    c.frame(3, 8, 15, 17, kOutline);
    c.fill(8, 11, 10, 14, kOutline);
    // The shackle: closed over the body, or swung up and to the side.
    const int lift = open ? 3 : 0;
    // Closed, both legs run from row 8 to row 4 under a bar on row 3. Open, all of it rises by 3
    // and the right leg shrinks to rows 2 to 1, which leaves the gap above the body.
    c.line(5, 8 - lift, 5, 4 - lift, kOutline, 2);
    c.line(13, open ? 5 - lift : 8, 13, 4 - lift, kOutline, 2);
    c.line(5, 3 - lift, 13, 3 - lift, kOutline, 2);
    return c;
}

Canvas eye() {
    Canvas c(18, 18);
    for (int x = 1; x < 17; ++x) {
        // Half the eye's opening at this column: 0 at both corners and nearly 5.5 in the middle,
        // so at x = 8 the lids fall on rows 3 and 14.
        const double half = 5.5 * std::sin(3.14159 * (x - 1) / 15.0);
        c.set(x, static_cast<int>(9 - half), kOutline);
        c.set(x, static_cast<int>(9 + half), kOutline);
        for (int y = static_cast<int>(9 - half) + 1; y < static_cast<int>(9 + half); ++y) c.set(x, y, kWhite);
    }
    // The iris and then the pupil come after the white, which would otherwise cover them.
    c.disc(9, 9, 3.5, kFilmStripPicturesBlue);
    c.disc(9, 9, 1.5, kOutline);
    return c;
}

Canvas redCross() {
    Canvas c(18, 18);
    c.line(3, 3, 15, 15, kFilmStripPicturesRed, 3);
    c.line(15, 3, 3, 15, kFilmStripPicturesRed, 3);
    return c;
}

Canvas arrow(uint32_t colour) {
    Canvas c(20, 20);
    // Rows of 10, 8, 6, 4 and 2 pixels make a triangle pointing down.
    for (int row = 0; row < 5; ++row) c.fill(5 + row, 8 + row, 15 - row, 9 + row, colour);
    return c;
}

Canvas filmStripPicturesBox(bool expanded) {
    Canvas c(13, 13);
    c.fill(0, 0, 13, 13, kWhite);
    c.frame(0, 0, 13, 13, 0x888A85);
    c.fill(3, 6, 10, 7, kOutline);
    // The upright bar turns the minus of an expanded row into the plus of a collapsed one.
    if (!expanded) c.fill(6, 3, 7, 10, kOutline);
    return c;
}

// The icon of machine command k (the entries of the command choices, in
// their order): a figure per kind of command, so that trims, stops, speeds,
// sequins, lasers and tensions read apart at 20 pixels.
Canvas filmStripPicturesCommand(int k) {
    Canvas c(20, 20);
    switch (k) {
    case 0:  // trim: scissors
    case 1:  // trim and jumps
        c.ring(5, 14, 3, 1.5, kOutline);
        c.ring(15, 14, 3, 1.5, kOutline);
        c.line(7, 12, 14, 2, kMetal, 2);
        c.line(13, 12, 6, 2, kMetal, 2);
        if (k == 1) c.line(2, 18, 18, 18, kFilmStripPicturesBlue, 1);
        break;
    case 2:  // borer on
    case 3:  // borer off
        c.line(10, 2, 10, 14, kOutline, 2);
        c.line(7, 14, 10, 18, kOutline, 1);
        c.line(13, 14, 10, 18, kOutline, 1);
        if (k == 3) c.line(3, 3, 17, 17, kFilmStripPicturesRed, 2);
        break;
    case 4:   // two stops
    case 7:   // stop
    case 24:  // three stops
    {
        const int n = k == 4 ? 2 : k == 24 ? 3 : 1;
        // Centres lie 4 pixels apart around column 10: 8 and 12 for two stops, 6, 10 and 14 for
        // three. A single stop gets the larger radius instead.
        for (int i = 0; i < n; ++i) c.disc(10 + (i - (n - 1) / 2.0) * 4, 10, n == 1 ? 7 : 4, kFilmStripPicturesRed);
        c.fill(5, 9, 15, 11, kWhite);
        break;
    }
    case 5:  // fast
    case 6:  // slow
        for (int i = 0; i < (k == 5 ? 2 : 1); ++i) {
            const int x = k == 5 ? 3 + i * 7 : 6;
            // Rows grow from 1 to 7 pixels towards the middle from above and below, giving a
            // triangle that points right; the fast icon has two, at columns 3 and 10.
            for (int row = 0; row < 7; ++row)
                c.fill(x, 3 + row, x + row + 1, 4 + row, kFilmStripPicturesGreen),
                    c.fill(x, 16 - row, x + row + 1, 17 - row, kFilmStripPicturesGreen);
        }
        break;
    case 8:  // end
        c.fill(4, 4, 16, 16, kOutline);
        break;
    case 9:  // start
        for (int row = 0; row < 7; ++row)
            c.fill(5, 3 + row, 5 + 2 * row, 4 + row, kFilmStripPicturesGreen),
                c.fill(5, 16 - row, 5 + 2 * row, 17 - row, kFilmStripPicturesGreen);
        break;
    case 10:  // jump
        c.line(3, 16, 10, 4, kFilmStripPicturesBlue, 2);
        c.line(10, 4, 17, 16, kFilmStripPicturesBlue, 2);
        break;
    case 11:  // blank
        c.frame(4, 4, 16, 16, 0x888A85);
        break;
    case 12:  // no command
        c.ring(10, 10, 6, 2, kOutline);
        c.line(5, 15, 15, 5, kOutline, 2);
        break;
    case 13:  // colour change
        c.fill(3, 3, 10, 17, kFilmStripPicturesRed);
        c.fill(10, 3, 17, 17, kFilmStripPicturesBlue);
        break;
    case 14:  // changeover
    case 15:  // changeover movement
        c.line(3, 7, 17, 7, kPlum, 2);
        c.line(17, 13, 3, 13, kPlum, 2);
        if (k == 15) c.disc(10, 10, 2, kOrange);
        break;
    case 16:  // sequin start
    case 17:  // sequin end
    case 18:  // sequin end with trim
    case 19:  // drop sequin
        c.ring(10, 10, 6, 3, kGold);
        if (k == 16) c.fill(9, 9, 11, 11, kFilmStripPicturesGreen);
        if (k == 17 || k == 18) c.fill(8, 8, 12, 12, kFilmStripPicturesRed);
        if (k == 18) c.line(2, 18, 18, 18, kOutline, 1);
        if (k == 19) c.line(10, 1, 10, 6, kFilmStripPicturesBlue, 2);
        break;
    case 20:  // frame out
        c.frame(2, 2, 18, 18, kOutline);
        c.line(10, 10, 17, 3, kOrange, 2);
        break;
    case 21:  // tensions 0, 1, 2
    case 22:
    case 23:
        c.line(2, 10, 18, 10, kOutline, 1);
        // k = 21 draws one bar, 22 two and 23 three, at columns 4, 9 and 14.
        for (int i = 0; i <= k - 21; ++i) c.fill(4 + i * 5, 5, 7 + i * 5, 15, kFilmStripPicturesBlue);
        break;
    case 25:  // laser on
    case 26:  // laser off
        c.disc(10, 10, 3, kFilmStripPicturesRed);
        for (int a = 0; a < 8; ++a) {
            const double t = a * 3.14159 / 4;
            c.line(10 + 5 * std::cos(t), 10 + 5 * std::sin(t), 10 + 8 * std::cos(t), 10 + 8 * std::sin(t), kOrange);
        }
        if (k == 26) c.line(3, 17, 17, 3, kOutline, 2);
        break;
    case 28:  // auto frame
        c.frame(3, 3, 17, 17, kFilmStripPicturesBlue);
        c.frame(6, 6, 14, 14, kFilmStripPicturesBlue);
        break;
    // 27 lands here too, which keeps the icons after it at their own index.
    default:  // the choice without a name: an empty square
        c.frame(5, 5, 15, 15, 0x888A85);
        break;
    }
    return c;
}

Canvas placeStop(int k) {
    Canvas c(20, 20);
    // 0 and 1 are the choices of the place-stop setting, whose chosen index the laser row uses as
    // picture index.
    if (k == 0) {  // a crossed circle: no stop
        c.ring(10, 10, 7, 2, kOutline);
        c.line(5, 15, 15, 5, kOutline, 2);
    } else {  // a stop sign
        c.disc(10, 10, 8, kFilmStripPicturesRed);
        c.fill(5, 9, 15, 11, kWhite);
    }
    return c;
}

}  // namespace

Pictures& pictures() {
    struct Held {
        std::unique_ptr<Pictures> p;
    };
    Held& held = platform::processState<Held>();
    // The pointer is set once painting has begun, and from then on callers share the same lists.
    if (held.p) return *held.p;
    held.p = std::make_unique<Pictures>();
    Pictures& p = *held.p;
    addTo(p.lockClosed, 18, padlock(false));
    addTo(p.lockOpen, 18, padlock(true));
    addTo(p.lockPale, 18, filmStripPicturesMap(padlock(true), pale));
    addTo(p.eye, 18, eye());
    addTo(p.cross, 18, redCross());
    addTo(p.eyePale, 18, filmStripPicturesMap(eye(), pale));
    addTo(p.arrow, 20, arrow(kOutline));
    addTo(p.arrowGrey, 20, arrow(0x888A85));
    addTo(p.collapsed, 13, filmStripPicturesBox(false));
    addTo(p.expanded, 13, filmStripPicturesBox(true));
    // Both lists are filled in step, so a locked row can change to the grey list and keep its
    // index.
    for (int k = 0; k < kCommandIcons; ++k) {
        addTo(p.commands, 20, filmStripPicturesCommand(k));
        addTo(p.commandsGrey, 20, filmStripPicturesMap(filmStripPicturesCommand(k), greyed));
    }
    for (int k = 0; k < 2; ++k) {
        addTo(p.placeStop, 20, placeStop(k));
        addTo(p.placeStopGrey, 20, filmStripPicturesMap(placeStop(k), greyed));
    }
    return p;
}

}  // namespace filmstrip
