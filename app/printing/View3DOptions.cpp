/*
 * Builds the paths of background pictures and turns a garment picture's companion profile into the
 * placing fields of View3DSettings. readCompanion opens the profile and passes a small reader to
 * takeCompanion, which makes each value finite before it is clamped or divided.
 */
#include "printing/View3DOptions.h"
#include "hestor/PFile.h"
#include "hestor/PProfile.h"
#include <algorithm>
#include <cmath>

namespace view3d {
namespace {
double finite(double v) { return std::isfinite(v) ? v : 0.0; }

template <class Read>
void takeCompanion(Read read, View3DSettings& s, int width, int height) {
    const char* rect = "Design Rectangle";
    const char* scale = "Design Scale";
    double v[4] = {finite(read(rect, "left")), finite(read(rect, "bottom")), finite(read(rect, "right")),
                   finite(read(rect, "top"))};
    // Even entries run across the picture and odd ones down it. std::clamp needs a low bound no
    // greater than the high one, so an unknown size skips this step.
    if (width > 0 && height > 0) {
        v[0] = std::clamp(v[0], 0.0, double(width));
        v[2] = std::clamp(v[2], 0.0, double(width));
        v[1] = std::clamp(v[1], 0.0, double(height));
        v[3] = std::clamp(v[3], 0.0, double(height));
    }
    // A float holds any picture coordinate; beyond that the value is noise.
    for (int i = 0; i < 4; ++i) s.designRect[i] = static_cast<float>(std::clamp(v[i], -1e7, 1e7));
    s.scaleCentreX = finite(read(scale, "x"));
    s.scaleCentreY = finite(read(scale, "y"));
    const double pixels = finite(read(scale, "pixels"));
    const double physical = finite(read(scale, "physical"));
    // 300 pixels over a physical length of 100 give 3; a physical length of 0 or less gives 0
    // without a division.
    const double ppu = physical > 0 ? pixels / physical : 0.0;
    s.pixelsPerUnit = std::isfinite(ppu) && ppu > 0 ? ppu : 0.0;
}
}  // namespace

PString joinFolder(const PString& folder, const PString& name) {
    std::string f = folder.str();
    // The empty test comes first because back() may not be called on an empty string.
    if (f.empty() || (f.back() != '\\' && f.back() != '/')) f += '\\';
    return PString(f + name.str());
}

PString fabricPath(const PString& folder, const PString& name) {
    return PString(joinFolder(folder, name).str() + ".BMP");
}

PString garmentPath(const PString& folder, const PString& name) {
    const PString base = joinFolder(folder, name);
    const PString jpg(base.str() + ".JPG");
    // The .JPEG path is returned unchecked, so a later load can still fail.
    return PFile::fileExists(jpg) ? jpg : PString(base.str() + ".JPEG");
}

PString companionPath(const PString& picturePath) { return PFile::fixname(picturePath, PString(".ini")); }

void readCompanion(const PString& picturePath, View3DSettings& settings, int width, int height) {
    PProfile profile(companionPath(picturePath));
    takeCompanion([&](const char* section, const char* key) { return profile.getDoubleVal(section, key, 0.0); },
                  settings, width, height);
}

}  // namespace view3d
