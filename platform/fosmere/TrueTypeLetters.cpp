// Lettering in a TrueType font: the glyph outlines FreeType gives for the
// family fontconfig matches, flattened into closed runs, read once per
// family and kept for the process.
#include "core/platform.h"
#include "fosmere/EmbFonts.h"
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <algorithm>
#include <map>
#include <mutex>
#include <string>

namespace {

// Letters by family text exactly as asked for, so two spellings of one family are two entries. A
// null entry records a family that could not be read.
struct TrueTypeCache {
    std::map<std::string, std::shared_ptr<const EmbFontLetters>> families;
};
auto& trueTypeCache() { return platform::processState<platform::Guarded<TrueTypeCache>>(); }

// The outline's contours as point runs, curves cut into kGlyphCurveSteps pieces.
constexpr int kGlyphCurveSteps = 8;
// State passed through FreeType's user pointer while one glyph is decomposed. The callbacks
// receive only the points ahead, so at remembers where the last piece ended, which is where the
// next one starts.
struct GlyphWalk {
    std::vector<std::vector<DPoint>> contours;
    DPoint at;
};
DPoint glyphPoint(const FT_Vector* v) { return DPoint(double(v->x), double(v->y)); }
// Opens a new contour with its start point. Like the other callbacks it returns 0, since any other
// value makes FreeType stop the decomposition.
int glyphMoveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<GlyphWalk*>(user);
    w->at = glyphPoint(to);
    w->contours.push_back({w->at});
    return 0;
}
int glyphLineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<GlyphWalk*>(user);
    w->at = glyphPoint(to);
    if (!w->contours.empty()) w->contours.back().push_back(w->at);
    return 0;
}
// Evaluates the quadratic curve at t = 1/8 to 8/8; t = 0 is skipped because the start point
// already ends the run. From (0,0) by control point (50,100) to (100,0), step 4 has weights 1/4,
// 1/2, 1/4 and adds (50,50).
int glyphConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* w = static_cast<GlyphWalk*>(user);
    const DPoint a = w->at, b = glyphPoint(c), e = glyphPoint(to);
    for (int i = 1; i <= kGlyphCurveSteps && !w->contours.empty(); ++i) {
        const double t = double(i) / kGlyphCurveSteps, u = 1 - t;
        w->contours.back().push_back(
            DPoint(u * u * a.x + 2 * u * t * b.x + t * t * e.x, u * u * a.y + 2 * u * t * b.y + t * t * e.y));
    }
    w->at = e;
    return 0;
}
// The same stepping with two control points: at step 4 the four weights are 1/8, 3/8, 3/8 and 1/8.
// The last step has weight 1 on the end point, so the run meets the next piece.
int glyphCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<GlyphWalk*>(user);
    const DPoint a = w->at, b = glyphPoint(c1), c = glyphPoint(c2), e = glyphPoint(to);
    for (int i = 1; i <= kGlyphCurveSteps && !w->contours.empty(); ++i) {
        const double t = double(i) / kGlyphCurveSteps, u = 1 - t;
        const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        w->contours.back().push_back(
            DPoint(k0 * a.x + k1 * b.x + k2 * c.x + k3 * e.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * e.y));
    }
    w->at = e;
    return 0;
}

// The file fontconfig picks for the family (empty when none).
std::string glyphFileOf(const std::string& family, int& index) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return file;
    // A style written into the family text is dropped, so it does not steer the match.
    FcPatternDel(pattern, FC_STYLE);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig answers with the nearest font it has, so an unknown family usually still yields a
    // file, of another family.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path string belongs to the match, so it is copied into file before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// Reads the printable ASCII letters of the family into a new table, first in font units, then
// scaled so that a capital is 1 high. Null when there is no file, FreeType fails or the face is
// not scalable.
std::shared_ptr<const EmbFontLetters> readGlyphFamily(const std::string& family) {
    int index = 0;
    const std::string file = glyphFileOf(family, index);
    if (file.empty()) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) return nullptr;
    FT_Face face = nullptr;
    std::shared_ptr<EmbFontLetters> letters;
    // FT_New_Face returns 0 on success, so the face's flags are looked at only once it is open.
    if (!FT_New_Face(library, file.c_str(), index, &face) && (face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        letters = std::make_shared<EmbFontLetters>();
        FT_Outline_Funcs funcs{};
        funcs.move_to = glyphMoveTo;
        funcs.line_to = glyphLineTo;
        funcs.conic_to = glyphConicTo;
        funcs.cubic_to = glyphCubicTo;
        double capital = 0;
        for (uint16_t key = ' '; key <= '~'; ++key) {
            const FT_UInt glyph = FT_Get_Char_Index(face, key);
            // Glyph index 0 means the font lacks the character; such a key gets no entry.
            // FT_LOAD_NO_SCALE keeps coordinates in font units, so no size has to be set on the
            // face.
            if (!glyph || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) continue;
            if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
            GlyphWalk walk;
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
            EmbFontLetter letter;
            // A glyph without contours, as a space normally is, skips this loop but is still
            // stored for its advance.
            for (auto& contour : walk.contours) {
                if (contour.size() < 2) continue;
                // Each contour is sewn all round.
                if (!(contour.front() == contour.back())) contour.push_back(contour.front());
                for (const DPoint& p : contour) letter.right = std::max(letter.right, p.x);
                if (key == 'H')
                    for (const DPoint& p : contour) capital = std::max(capital, p.y);
                letter.strokes.push_back(std::move(contour));
            }
            letter.advance = double(face->glyph->metrics.horiAdvance);
            (*letters)[key] = std::move(letter);
        }
        // Scaled to the capitals' height (seven tenths of the em without
        // an 'H').
        const double height = capital > 0 ? capital : 0.7 * std::max<double>(face->units_per_EM, 1);
        for (auto& [key, letter] : *letters) {
            for (auto& stroke : letter.strokes)
                for (DPoint& p : stroke) p = DPoint(p.x / height, p.y / height);
            letter.advance /= height;
            letter.right /= height;
        }
    }
    // The face goes before the library that owns it. face is still null when opening failed, and
    // the library is released on either path.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return letters;
}

}  // namespace

// The lock is dropped while the font is read, so a slow read does not hold up other families. Two
// threads may then read the same family at once; emplace keeps the first entry, and the later
// thread returns its own equal copy. Failures are kept too, so a family that gave null is not
// tried again.
std::shared_ptr<const EmbFontLetters> getTrueTypeLetters(const PString& family) {
    auto& c = trueTypeCache();
    {
        std::lock_guard<std::mutex> g(c.m);
        auto it = c.families.find(family.str());
        if (it != c.families.end()) return it->second;
    }
    std::shared_ptr<const EmbFontLetters> letters = readGlyphFamily(family.str());
    std::lock_guard<std::mutex> g(c.m);
    c.families.emplace(family.str(), letters);
    return letters;
}
