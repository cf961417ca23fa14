/*
 * Draws two arrow bitmaps in memory, registers them as module bitmap resources during static
 * initialisation and builds the scroll buttons on them. A button's constructor loads its bitmap by
 * name into an image list held in process state. A click casts the button's parent to a needle bar
 * and asks it to scroll; with any other parent the click changes nothing, yet still answers 1.
 */
#include "outlinewin/PTScrollButtons.h"
#include "core/platform.h"
#include "kestrow/GColor.h"
#include "kestrow/PControl.h"
#include "kestrow/PImageList.h"
#include "outlinewin/PTNeedleBar.h"
#include "win32/resource.h"
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kImageSize = 12;
const COLORREF kTransparent = RGB(0, 255, 255);  // cyan: not drawn
const COLORREF kArrow = RGB(0, 0, 0);

using Picture = std::array<uint32_t, kImageSize * kImageSize>;

// A solid triangle pointing left (or right) on the transparent colour.
Picture arrowPicture(bool left) {
    Picture p{};
    // COLORREF keeps red in its low byte while the picture wants it in bits 16 to 23, so cyan
    // 0x00FFFF00 becomes 0x0000FFFF.
    auto pixel = [](COLORREF c) {
        return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
    };
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // Both arrows fill x 3 to 8: the left one has its tip at x = 3, the right one at x =
            // 8.
            const int column = left ? x - 3 : 8 - x;  // 0 at the tip
            // Rows 5 and 6 give 0, rows 0 and 11 give 5. The tip is therefore two pixels high and
            // column 5 fills all twelve rows.
            const int half = std::abs(y * 2 + 1 - kImageSize) / 2;
            const bool inside = column >= 0 && column <= 5 && half <= column;
            p[static_cast<size_t>(y * kImageSize + x)] = pixel(inside ? kArrow : kTransparent);
        }
    return p;
}

void pTScrollButtonsAddPicture(LPCSTR name, const Picture& pixels) {
    ResourceBitmap b;
    b.width = b.height = b.cellWidth = kImageSize;
    b.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}

const bool kPTScrollButtonsResources = [] {
    // Static, because the registered record carries a pointer to these pixels and not the pixels
    // themselves.
    static const Picture left = arrowPicture(true), right = arrowPicture(false);
    pTScrollButtonsAddPicture("LEFTSCROLLBUTTON", left);
    pTScrollButtonsAddPicture("RIGHTSCROLLBUTTON", right);
    return true;
}();

// One image list per class of button, shared by all its buttons.
struct ScrollImages {
    std::map<std::string, std::unique_ptr<PImageList>> lists;
};

// The map entry owns the list and callers only borrow it. If the bitmap does not load, no picture
// is added but the list is still returned.
PImageList* imagesOf(const char* bitmapName) {
    (void)kPTScrollButtonsResources;
    std::unique_ptr<PImageList>& list = platform::processState<ScrollImages>().lists[bitmapName];
    if (!list) list = std::make_unique<PImageList>(kImageSize, kImageSize);
    // Made afresh at each construction, as the library's lists are.
    list->reset(kImageSize, kImageSize);
    GBitmap strip;
    if (strip.load(nullptr, PString(bitmapName))) list->add(strip, kTransparent);
    return list.get();
}

PTNeedleBar* barOf(PWindowObject* button) { return dynamic_cast<PTNeedleBar*>(button->getParent()); }

}  // namespace

PTScrollButton::PTScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app,
                               const char* bitmapName)
    : PCButton(parent, PControl::getUniqueControlId(), x, y, width, height,
               new PCLookImageList(imagesOf(bitmapName), 0, GPoint(2, 2))) {
    if (app) setApp(app);
}

PTLeftScrollButton::PTLeftScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app)
    : PTScrollButton(parent, x, y, width, height, app, "LEFTSCROLLBUTTON") {}

int PTLeftScrollButton::handleValidClick() {
    if (PTNeedleBar* bar = barOf(this)) bar->scrollLeft();
    return 1;
}

PTRightScrollButton::PTRightScrollButton(PWindowObject* parent, int x, int y, int width, int height, PAppInterface* app)
    : PTScrollButton(parent, x, y, width, height, app, "RIGHTSCROLLBUTTON") {}

int PTRightScrollButton::handleValidClick() {
    if (PTNeedleBar* bar = barOf(this)) bar->scrollRight();
    return 1;
}
