#include "fosmere/PBackdrop.h"
#include "core/platform.h"
#include "imaging/Image.h"
#include "kestrow/GDevice.h"
#include <cmath>
#include <optional>
#include <sys/stat.h>

namespace {
struct Scripted {
    std::optional<int> load, acquire;
};
Scripted& scripted() { return platform::processState<Scripted>(); }
constexpr int kNoFile = -2, kCorrupt = -3, kNoScanner = -15;
}  // namespace

void PBackdrop::scriptLoad(int code) { scripted().load = code; }
void PBackdrop::scriptAcquire(int code) { scripted().acquire = code; }

int PBackdrop::load(const PString& path) {
    if (auto code = std::exchange(scripted().load, std::nullopt)) return *code;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kNoFile;
    imaging::Image picture;
    if (!imaging::loadImageFile(path.str(), picture) || !picture.isValid()) return kCorrupt;
    HBITMAP made = CreateBitmap(picture.width, picture.height, 1, 32, picture.pixels.data());
    GBitmap bitmap;
    if (!bitmap.adopt(made)) return kCorrupt;
    setImage(std::make_unique<GImage>(bitmap, std::vector<GColor>()));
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
    if (!hoop->info.load(path)) return 1;
    hoop->path = path;
    hoop_ = std::move(hoop);
    autoHooped_ = 0;
    return 0;
}

int PBackdrop::getMinMax(DPoint& min, DPoint& max) const {
    if (!image_) return 1;
    min = DPoint(placed_.left, placed_.bottom);
    max = DPoint(placed_.right, placed_.top);
    return 0;
}

void PBackdrop::draw(GDevice& device) const {
    if (!hoop_ || !hoop_->shown) return;
    DPoint lo, hi;
    hoop_->getVectorsExtents(lo, hi);
    const double q = hoop_->scale;
    const DPoint a(lo.x * q + hoop_->offset.x, lo.y * q + hoop_->offset.y);
    const DPoint b(hi.x * q + hoop_->offset.x, hi.y * q + hoop_->offset.y);
    const GPen kept = device.getPen();
    device.setPen(GPen(GColor(0, 0, 0), 1, 0));
    if (hoop_->info.getIsCircle()) {
        // The circle as a polygon of short chords.
        const DPoint c((a.x + b.x) / 2, (a.y + b.y) / 2);
        const double r = (b.x - a.x) / 2;
        constexpr int kChords = 96;
        device.moveTo(c.x + r, c.y);
        for (int i = 1; i <= kChords; ++i) {
            const double t = 2 * M_PI * i / kChords;
            device.lineTo(c.x + r * std::cos(t), c.y + r * std::sin(t));
        }
    } else {
        device.rectangle(a, b);
    }
    device.setPen(kept);
}
