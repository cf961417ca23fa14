#include "files/SaveTransformProfile.h"
#include "besko/PQuantity.h"
#include "hestor/PProfile.h"
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// A key the section does not hold reads as this, which counts as missing.
constexpr int kMissing = INT_MAX;
// The largest vertical move, in tenths of a millimetre.
constexpr double kMaxVerticalMove = 20000;
}  // namespace

void readTransformOptions(const PProfile& state, const PString& extension, AdvancedSaveInfo& o) {
    auto get = [&](const char* key) { return state.getIntVal(extension, key, kMissing); };
    if (get("Remember") != 1) return;
    const int angle = get("RotAngle");
    if (angle != kMissing && std::abs(angle) < 360) {
        o.rotationAngle = angle;
        o.rotationOn = 1;
    } else {
        o.rotationOn = 0;
    }
    const int scaleX = get("ScaleX"), scaleY = get("ScaleY");
    if (scaleX >= 1 && scaleX <= 10000) {
        o.scaleXPercent = scaleX;
        o.scaleXOn = 1;
    } else {
        o.scaleXOn = 0;
    }
    if (scaleY >= 1 && scaleY <= 10000) {
        o.scaleYPercent = scaleY;
        o.scaleYOn = 1;
    } else {
        o.scaleYOn = 0;
    }
    o.mirrorX = get("MirrorX") == 1;
    o.mirrorY = get("MirrorY") == 1;
    const int move = get("QuickChangeVerticalMove");
    if (move != kMissing && std::abs(move) < kMaxVerticalMove) o.quickChangeVerticalMove = move;
    o.quickChange = get("QuickChange") == 1;
    o.traceDesign = get("TraceDesign") == 1;
    o.mapCommands = get("MapCommands") == 1;
}

void writeTransformOptions(PProfile& state, const PString& extension, const AdvancedSaveInfo& o) {
    // Only finite values within their fields reach here (see the typed
    // values below); a whole number is what the section holds.
    auto whole = [](double v) { return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(std::trunc(v)) : 0; };
    state.setIntVal(extension, "Remember", 1);
    state.setIntVal(extension, "RotAngle", whole(o.rotationAngle));
    state.setIntVal(extension, "ScaleX", o.scaleXPercent);
    state.setIntVal(extension, "ScaleY", o.scaleYPercent);
    state.setIntVal(extension, "MirrorX", o.mirrorX);
    state.setIntVal(extension, "MirrorY", o.mirrorY);
    state.setIntVal(extension, "QuickChange", o.quickChange);
    state.setIntVal(extension, "QuickChangeVerticalMove", whole(o.quickChangeVerticalMove));
    state.setIntVal(extension, "TraceDesign", o.traceDesign);
    state.setIntVal(extension, "MapCommands", o.mapCommands);
}

void takeTypedRotation(const PString& text, AdvancedSaveInfo& o) {
    const double angle = std::strtod(text.c_str(), nullptr);
    // A value that is not a number or beyond a full turn is not kept.
    if (!std::isfinite(angle) || std::fabs(angle) > 360) return;
    o.rotationAngle = angle;
    o.rotationOn = 1;
}

void takeTypedScale(const PString& text, int32_t& percent, int32_t& applies) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < INT_MIN || value > INT_MAX) return;
    percent = static_cast<int>(value);
    if (value >= 1 && value <= 10000) applies = 1;
}

void takeTypedVerticalMove(const PString& text, AdvancedSaveInfo& o) {
    // A text without a number, or one too large for a number, is no move.
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(typed)) return;
    const double tenths = PMillimeter(text).getValue() * 10;
    if (!std::isfinite(tenths) || std::fabs(tenths) >= kMaxVerticalMove) return;
    o.quickChangeVerticalMove = tenths;
}
