/*
 * Forwards completed clicks to the parent thread bar and supplies the plus button's picture, which
 * is drawn in code and registered as a bitmap resource on first use.
 */
#include "threads/PThreadBarButtons.h"
#include "threads/PThreadBar.h"
#include "win32/resource.h"
#include <array>

namespace {

constexpr int kPlusSize = 12;

// A black plus sign, 8 pixels wide and high with strokes 2 thick, centred on
// the transparent cyan.
const char* plusBitmap() {
    // The static initialiser registers the resource once, however many plus buttons are made.
    static const bool added = [] {
        // Static because the resource record holds a pointer to these pixels, which must outlive
        // the lambda.
        static std::array<uint32_t, kPlusSize * kPlusSize> pixels{};
        for (int y = 0; y < kPlusSize; ++y)
            for (int x = 0; x < kPlusSize; ++x) {
                // Columns 2 to 9 leave a margin of 2 on either side of the 12 pixel cell; rows 5
                // and 6 are its middle.
                const bool across = y >= 5 && y <= 6 && x >= 2 && x <= 9;
                const bool down = x >= 5 && x <= 6 && y >= 2 && y <= 9;
                pixels[static_cast<size_t>(y * kPlusSize + x)] = across || down ? 0x000000u : 0x00FFFFu;
            }
        ResourceBitmap b;
        b.width = b.height = b.cellWidth = kPlusSize;
        b.pixels = pixels.data();
        platform::resources::addModuleResource(RT_BITMAP, "PLUSSIGNBUTTON", &b, sizeof b);
        return true;
    }();
    (void)added;
    return "PLUSSIGNBUTTON";
}

// Gives null when the parent is not a thread bar; the click handlers then do nothing but still
// answer 1.
PThreadBar* barOf(PWindowObject* button) { return dynamic_cast<PThreadBar*>(button->getParent()); }

}  // namespace

PLeftScrollButton::PLeftScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app)
    : PTScrollButton(parent, x, y, width, height, app, "LEFTSCROLLBUTTON") {}

int PLeftScrollButton::handleValidClick() {
    if (PThreadBar* bar = barOf(this)) bar->scrollLeft();
    return 1;
}

PRightScrollButton::PRightScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app)
    : PTScrollButton(parent, x, y, width, height, app, "RIGHTSCROLLBUTTON") {}

int PRightScrollButton::handleValidClick() {
    if (PThreadBar* bar = barOf(this)) bar->scrollRight();
    return 1;
}

// The argument is evaluated before the base constructor runs, so the picture is registered by the
// time its name is passed on.
PPlusButton::PPlusButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app)
    : PTScrollButton(parent, x, y, width, height, app, plusBitmap()) {}

int PPlusButton::handleValidClick() {
    if (PThreadBar* bar = barOf(this)) bar->chooseChart();
    return 1;
}
