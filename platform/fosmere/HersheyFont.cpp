#include "fosmere/HersheyFont.h"
#include "fosmere/FontFile.h"
#include "fosmere/PDesign.h"
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace hershey {
namespace {

constexpr int kHersheyFontOk = 0;
constexpr int kHersheyFontInvalidData = 13;
// The grid's origin and its base line: coordinates are letters counted
// from 'R', y growing downwards, capitals standing on y = 9.
constexpr char kOrigin = 'R';
constexpr int kBaseLine = 9;
// A glyph line: five columns of number, three of pair count, then pairs.
constexpr size_t kNumberColumns = 5, kCountColumns = 3;

struct HersheyFontGlyph {
    int left = 0, right = 0;
    std::vector<std::vector<std::pair<int, int>>> strokes;
};

bool allDigitsOrSpaces(std::string_view s) {
    for (char c : s)
        if (c != ' ' && !std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Splits the source into glyph records: a record's pairs may run on over
// following lines (the source's old 72-column form). False when a record is
// inconsistent with its count.
bool readGlyphs(std::string_view source, std::vector<HersheyFontGlyph>& glyphs) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty()) continue;
        if (line.size() < kNumberColumns + kCountColumns) return false;
        const std::string_view count = line.substr(kNumberColumns, kCountColumns);
        if (!allDigitsOrSpaces(line.substr(0, kNumberColumns)) || !allDigitsOrSpaces(count)) return false;
        const int pairs = std::atoi(std::string(count).c_str());
        if (pairs < 1) return false;
        std::string data(line.substr(kNumberColumns + kCountColumns));
        const size_t want = 2 * static_cast<size_t>(pairs);
        while (data.size() < want && i + 1 < lines.size() && !lines[i + 1].empty()) data += lines[++i];
        if (data.size() != want) return false;
        for (char c : data)
            if (c < ' ' || c > '~') return false;
        if (glyphs.size() >= static_cast<size_t>(kMaxGlyphs)) return false;
        HersheyFontGlyph g;
        g.left = data[0] - kOrigin;
        g.right = data[1] - kOrigin;
        if (g.right < g.left) return false;
        std::vector<std::pair<int, int>> stroke;
        for (size_t k = 2; k < want; k += 2) {
            if (data[k] == ' ' && data[k + 1] == 'R') {
                if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
                stroke.clear();
                continue;
            }
            stroke.emplace_back(data[k] - kOrigin, data[k + 1] - kOrigin);
        }
        if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
        glyphs.push_back(std::move(g));
    }
    return !glyphs.empty();
}

// The letter's design: one open path segment per stroke of two points or
// more, and the base line from the left edge to the advance.
int letterOf(const HersheyFontGlyph& g, CLetterDesign& letter) {
    UnifiedDesign design;
    auto at = [&](const std::pair<int, int>& p) {
        return DPoint((p.first - g.left) * kDesignUnitsPerGridUnit, (kBaseLine - p.second) * kDesignUnitsPerGridUnit);
    };
    for (const auto& stroke : g.strokes) {
        if (stroke.size() < 2) continue;
        auto path = std::make_unique<SimplePath>();
        for (const auto& p : stroke) path->addTriple(SimplePathVertexTriple(at(p)));
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design.adoptSimplePath(std::move(path)));
        design.addSegment(std::move(seg));
    }
    design.setBaseLine(DPoint(0, 0), DPoint((g.right - g.left) * kDesignUnitsPerGridUnit, 0));
    std::string bytes;
    if (design.saveToBytes(bytes, PDFF_TVX)) return kHersheyFontInvalidData;
    return letter.LoadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int convertHersheyFont(std::string_view source, const PString& name, CFontFile& font) {
    font.Close();
    std::vector<HersheyFontGlyph> glyphs;
    if (source.size() > kMaxSourceSize || !readGlyphs(source, glyphs)) return kHersheyFontInvalidData;
    font.Create(name, 0, 1);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        CLetterDesign letter;
        if (letterOf(glyphs[i], letter) || font.SetLetter(static_cast<uint16_t>(kFirstKey + i), letter)) {
            font.Close();
            return kHersheyFontInvalidData;
        }
    }
    return kHersheyFontOk;
}

}  // namespace hershey
