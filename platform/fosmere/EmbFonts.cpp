#include "fosmere/EmbFonts.h"
#include "core/platform.h"
#include "tamsic/tamsic.h"
#include <mutex>
#include <vector>

namespace {
struct Table {
    std::vector<MonoInfo> fonts;
};
auto& table() { return platform::processState<platform::Guarded<Table>>(); }

// The embroidery fonts the design library sews itself: its stroke font
// (LetteringSegments.cpp), of kind 1 (its letters take lock stitches) and
// without outlines. It has no picture file.
struct OwnFont {
    const char* name;
    uint8_t kind;
    uint8_t outlineType;
};
constexpr OwnFont kOwnFonts[] = {{"Block", 1, 0}};
}  // namespace

void initEmbFontData() {
    for (const OwnFont& f : kOwnFonts) {
        if (getEmbFontIndex(f.name) < 0) MonoInfo::addFont(f.name, f.kind, PString(), f.outlineType);
        if (!gGTextFontData.getChoiceNames().contains(f.name)) gGTextFontData.addFont(f.name, 1);
    }
}

MonoInfo MonoInfo::monoinfo(int index) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    return index >= 0 && index < static_cast<int>(t.fonts.size()) ? t.fonts[size_t(index)] : MonoInfo();
}

int MonoInfo::addFont(const PString& name, uint8_t kind, const PString& fileName, uint8_t outlineType) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    t.fonts.push_back(MonoInfo{name, kind, fileName, outlineType});
    return static_cast<int>(t.fonts.size()) - 1;
}

int getEmbFontIndex(const PString& name) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.m);
    for (size_t i = 0; i < t.fonts.size(); ++i)
        if (t.fonts[i].name == name) return static_cast<int>(i);
    return -1;
}

int getEmbFontType(const PString& name) {
    int i = getEmbFontIndex(name);
    return i < 0 ? 0 : MonoInfo::monoinfo(i).kind;
}

int getEmbFontOutlineType(const PString& name) {
    int i = getEmbFontIndex(name);
    return i < 0 ? 0 : MonoInfo::monoinfo(i).outlineType;
}
