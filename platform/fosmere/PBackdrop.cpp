/*
 * Loads, saves and draws the picture behind a design, together with an optional hoop frame. A
 * picture enters through load() or setPicture(), which turn it into a bitmap-backed image and
 * place it in design units. Saving and drawing both read the bitmap back through pixelsOf(), and
 * drawing changes only that copy, so the light and reduced views never reach the saved file. The
 * hoop is kept apart from the image and can be drawn without one.
 */
#include "fosmere/PBackdrop.h"
#include "core/platform.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {
struct Scripted {
    std::optional<int> load, acquire;
};
Scripted& scripted() { return platform::processState<Scripted>(); }
constexpr int kNoMemory = -1, kNoFile = -2, kReadError = -11, kCorrupt = -3, kUnsupported = -7, kNotLoaded = -13,
              kNoScanner = -15, kNotWritten = -20;
}  // namespace

void PBackdrop::scriptLoad(int code) { scripted().load = code; }
void PBackdrop::scriptAcquire(int code) { scripted().acquire = code; }

int PBackdrop::load(const PString& path) {
    // The exchange empties the code as it reads it, so a scripted answer serves one call and
    // leaves the backdrop untouched.
    if (auto code = std::exchange(scripted().load, std::nullopt)) return *code;
    imaging::Image picture;
    platform::files::ReadStatus read = platform::files::ReadStatus::Ok;
    if (imaging::loadImageFile(path.str(), picture, &read)) return setPicture(picture, path);
    switch (read) {
    // The file itself was read, so the failure lies in its contents.
    case platform::files::ReadStatus::Ok: return kCorrupt;
    // A FIFO, a device or a folder is no picture file by that name.
    case platform::files::ReadStatus::Missing:
    case platform::files::ReadStatus::NotRegular: return kNoFile;
    case platform::files::ReadStatus::Unreadable: return kReadError;
    case platform::files::ReadStatus::TooLarge: return kNoMemory;
    }
    return kCorrupt;
}

int PBackdrop::setPicture(const imaging::Image& picture, const PString& path) {
    // Both refusals come before any member is written, which is what keeps the old image in place
    // on failure.
    if (!picture.isValid()) return kCorrupt;
    HBITMAP made = CreateBitmap(picture.width, picture.height, 1, 32, picture.pixels.data());
    GBitmap bitmap;
    if (!bitmap.adopt(made)) return kCorrupt;
    // A picture as its file holds it: nothing to save.
    setImage(std::make_unique<GImage>(bitmap, std::vector<GColor>()));
    // Must follow setImage(), which marks the backdrop as modified.
    modified_ = 0;
    inDesignOnly_ = 0;
    filename_ = path;
    // One pixel a design unit, the picture's bottom-left corner at the origin.
    placed_ = GRect(0, picture.height, picture.width, 0);
    return 0;
}

int PBackdrop::acquire() {
    if (auto code = std::exchange(scripted().acquire, std::nullopt)) return *code;
    return kNoScanner;
}

int PBackdrop::loadFrame(const PString& path) {
    auto hoop = std::make_unique<PHoop>();
    // The file is read into a new hoop, so a failed load leaves the present one alone. A
    // successful one starts hidden, at scale 1 and with no offset.
    if (!hoop->info.load(path)) return 1;
    hoop->path = path;
    hoop_ = std::move(hoop);
    autoHooped_ = 0;
    return 0;
}

int PBackdrop::getMinMax(DPoint& min, DPoint& max) const {
    if (!image_) return 1;
    // The bottom edge is the smaller y here: a 640 x 480 picture just loaded gives (0, 0) and
    // (640, 480).
    min = DPoint(placed_.left, placed_.bottom);
    max = DPoint(placed_.right, placed_.top);
    return 0;
}

namespace {
// The bitmap's pixels (0x00RRGGBB), rows top to bottom; empty when they
// cannot be read.
std::vector<uint32_t> pixelsOf(const GBitmap& bitmap) {
    const int w = bitmap.getWidth(), h = bitmap.getHeight();
    if (!bitmap.isValid() || w <= 0 || h <= 0) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A positive height asks for the rows bottom first, hence the flip below: with h = 3, row 0 is
    // copied from row 2. At 32 bits a pixel the rows need no padding, so w * h entries are enough.
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h));
    // GetDIBits answers the number of rows copied; a short count is treated as a failure.
    if (GetDIBits(nullptr, bitmap.getHandle(), 0, static_cast<UINT>(h), bottomUp.data(), &info, DIB_RGB_COLORS) != h)
        return {};
    std::vector<uint32_t> rows(bottomUp.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w, w, rows.begin() + ptrdiff_t(y) * w);
    return rows;
}

// Halfway to white, so that the design stands out over the picture.
uint32_t lightened(uint32_t pixel) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (pixel >> shift) & 0xFF;
        // Channel values 0, 100 and 255 become 127, 177 and 255.
        out |= (c + (255 - c) / 2) << shift;
    }
    return out;
}

// Each channel to the middle of its quarter: four levels a channel.
uint32_t backdropReducedColour(uint32_t pixel) {
    uint32_t out = pixel & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (pixel >> shift) & 0xFF;
        // The top two bits pick the quarter and 0x20 sets its middle, so the results are 32, 96,
        // 160 and 224; 200 becomes 224.
        out |= ((c & 0xC0u) | 0x20u) << shift;
    }
    return out;
}
}  // namespace

imaging::Image PBackdrop::picture() const {
    imaging::Image out;
    if (!image_) return out;
    out.pixels = pixelsOf(image_->bitmap());
    // The size is set only once pixels were read, so a failed read answers an empty picture.
    if (out.pixels.empty()) return out;
    out.width = image_->bitmap().getWidth();
    out.height = image_->bitmap().getHeight();
    return out;
}

int PBackdrop::saveImage() {
    // A missing image keeps its name but has no pixels, so it is refused here too.
    if (!image_ || filename_.isEmpty()) return kNotLoaded;
    switch (imaging::saveImageFile(filename_.str(), picture())) {
    case imaging::SaveImageResult::Saved:
        modified_ = 0;
        inDesignOnly_ = 0;
        return 0;
    case imaging::SaveImageResult::UnwritableKind: return kUnsupported;
    default: return kNotWritten;
    }
}

void PBackdrop::drawImage(GDevice& device) const {
    if (!image_ || !visible_) return;
    std::vector<uint32_t> pixels = pixelsOf(image_->bitmap());
    if (pixels.empty()) return;
    // Reducing comes before lightening: the other way round, channels would start at 127 or more
    // and only three of the four levels could appear.
    if (optimized_) std::transform(pixels.begin(), pixels.end(), pixels.begin(), backdropReducedColour);
    if (light_) std::transform(pixels.begin(), pixels.end(), pixels.begin(), lightened);
    const GPoint a = device.logicalToDevice(DPoint(placed_.left, placed_.top));
    const GPoint b = device.logicalToDevice(DPoint(placed_.right, placed_.bottom));
    // The device's y axis may run against the design's, so the corners are sorted before the empty
    // check.
    const RECT to{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (to.right <= to.left || to.bottom <= to.top) return;
    device.stretchImage(pixels.data(), image_->bitmap().getWidth(), image_->bitmap().getHeight(), to);
}

void PBackdrop::draw(GDevice& device) const {
    drawImage(device);
    drawHoop(device);
}

void PBackdrop::drawHoop(GDevice& device) const {
    if (!hoop_ || !hoop_->shown) return;
    DPoint lo, hi;
    hoop_->getVectorsExtents(lo, hi);
    const double q = hoop_->scale;
    // With scale 2 and offset 10, a hoop edge at -50 lands at -90.
    const DPoint a(lo.x * q + hoop_->offset.x, lo.y * q + hoop_->offset.y);
    const DPoint b(hi.x * q + hoop_->offset.x, hi.y * q + hoop_->offset.y);
    const GPen kept = device.getPen();
    device.setPen(GPen(GColor(0, 0, 0), 1, 0));
    if (hoop_->info.getIsCircle()) {
        // The circle as a polygon of short chords.
        const DPoint c((a.x + b.x) / 2, (a.y + b.y) / 2);
        // The radius comes from the width alone.
        const double r = (b.x - a.x) / 2;
        constexpr int kChords = 96;
        device.moveTo(c.x + r, c.y);
        for (int i = 1; i <= kChords; ++i) {
            // The last chord reaches a full turn, closing the outline at its starting point.
            const double t = 2 * M_PI * i / kChords;
            device.lineTo(c.x + r * std::cos(t), c.y + r * std::sin(t));
        }
    } else {
        device.rectangle(a, b);
    }
    // Gives the caller back the pen the device had before.
    device.setPen(kept);
}
