#include "fosmere/LetteringSegments.h"
#include "althrom/ThreadPalette.h"
#include "core/platform.h"
#include "fosmere/EmbFonts.h"
#include "fosmere/PDesign.h"
#include "fosmere/PFilterMap.h"
#include "kestrow/GDevice.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"
#include "win32/windows.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace {

struct MissingLettersMessage {
    int enabled = 1;
};
// The generic numbers of the missing-letters message and its caption.
constexpr int kLettersMissingMessage = 115;
constexpr int kWarningCaption = 1;

// The stroke font: each letter on a grid 4 wide and 6 high (y up), its
// strokes separated by '|', each stroke a run of points written as digit
// pairs "xy". A letter advances 5 grid steps.
struct LetteringSegmentsGlyph {
    char letter;
    const char* strokes;
};
constexpr int kGlyphWidth = 4, kGlyphHeight = 6, kAdvance = 5;
constexpr LetteringSegmentsGlyph kGlyphs[] = {
    {'A', "002640|1333"},
    {'B', "00063645443303|3342413000"},
    {'C', "4536160501103041"},
    {'D', "00063645413000"},
    {'E', "46060040|0333"},
    {'F', "460600|0333"},
    {'G', "45361605011030414323"},
    {'H', "0006|4640|0343"},
    {'I', "1030|2026|1636"},
    {'J', "4641301001"},
    {'K', "0006|4602|1340"},
    {'L', "060040"},
    {'M', "0006244640"},
    {'N', "00064046"},
    {'O', "100105163645413010"},
    {'P', "00063645443303"},
    {'Q', "100105163645413010|2240"},
    {'R', "00063645443303|2340"},
    {'S', "453616050413334241301001"},
    {'T', "0646|2620"},
    {'U', "060110304146"},
    {'V', "062046"},
    {'W', "0610233046"},
    {'X', "0046|0640"},
    {'Y', "062346|2320"},
    {'Z', "06464000"},
    {'0', "100105163645413010|0145"},
    {'1', "152620|1030"},
    {'2', "05163645440040"},
    {'3', "0516364544334241301001|1333"},
    {'4', "30360242"},
    {'5', "4606033342413000"},
    {'6', "4536160501103041423303"},
    {'7', "064610"},
    {'8', "13040516364544331302011030414233"},
    {'9', "4313040516364541301001"},
    {'-', "1333"},
    {'.', "2021"},
    {' ', ""},
};

const LetteringSegmentsGlyph* findGlyph(char c) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const LetteringSegmentsGlyph& g : kGlyphs)
        if (g.letter == upper) return &g;
    return nullptr;
}

// A letter as the layout takes it: its strokes in grid steps (a capital
// kGlyphHeight steps tall), its advance and its width.
struct LaidLetter {
    const std::vector<std::vector<DPoint>>* strokes = nullptr;
    double scale = 1;  // grid steps per unit of the strokes
    double advance = kAdvance;
    double width = kGlyphWidth;
};

// The built-in font's strokes in grid steps, made once.
const std::map<char, std::vector<std::vector<DPoint>>>& ownStrokes() {
    static const auto strokes = [] {
        std::map<char, std::vector<std::vector<DPoint>>> m;
        for (const LetteringSegmentsGlyph& g : kGlyphs) {
            auto& out = m[g.letter];
            std::vector<DPoint> stroke;
            for (const char* p = g.strokes;; ++p) {
                if (*p == '|' || *p == '\0') {
                    if (stroke.size() > 1) out.push_back(stroke);
                    stroke.clear();
                    if (*p == '\0') break;
                    continue;
                }
                if (!p[1]) break;
                stroke.push_back(DPoint(p[0] - '0', p[1] - '0'));
                ++p;
            }
        }
        return m;
    }();
    return strokes;
}

// The letters of a lettering's font: those of its embroidery font file,
// the glyph outlines of a TrueType font, or the built-in font's for a font
// without either (or whose file no longer reads).
class LetterSource {
public:
    explicit LetterSource(const PString& font) : file_(getEmbFontLetters(font)) {
        if (!file_ && gGTextFontData.getFontType(font) == 0 && gGTextFontData.getChoiceNames().contains(font)) {
            file_ = getTrueTypeLetters(font);
            outlines_ = file_ != nullptr;
        }
    }
    // Whether the letters are closed outlines (a TrueType font's glyphs)
    // rather than runs.
    bool isOutlines() const { return outlines_; }
    // The letter of the character; false when the font lacks it.
    bool find(char c, LaidLetter& out) const {
        if (file_) {
            auto it = file_->find(static_cast<uint16_t>(static_cast<unsigned char>(c)));
            if (it == file_->end()) return false;
            out.strokes = &it->second.strokes;
            out.scale = kGlyphHeight;
            out.advance = it->second.advance * kGlyphHeight;
            out.width = it->second.right * kGlyphHeight;
            return true;
        }
        const LetteringSegmentsGlyph* g = findGlyph(c);
        if (!g) return false;
        out = LaidLetter();
        out.strokes = &ownStrokes().at(g->letter);
        return true;
    }
    bool has(char c) const {
        LaidLetter l;
        return find(c, l);
    }

private:
    std::shared_ptr<const EmbFontLetters> file_;
    bool outlines_ = false;
};

// Where a line of letters goes: its first letter's lower left corner, the
// direction along the line and the one up from it, and one grid step.
struct LineFrame {
    DPoint origin;
    DVector along{1, 0};
    DVector up{0, 1};
    double step = 1;
    double shear = 0;  // the tangent of the slant: a letter's top leans along the line
    double width = 1;  // the letters' width, a share of their own
    double gap = 0;    // grid steps added between letters
    DPoint at(double gx, double gy) const {
        return DPoint(origin.x + (along.x * gx + up.x * gy) * step, origin.y + (along.y * gx + up.y * gy) * step);
    }
    // A point of a letter's grid, the letter starting at x along the line.
    DPoint atLetter(double x, double gx, double gy) const { return at(x + gx * width + gy * shear, gy); }
};

// The strokes of the text laid from the frame's origin, each letter's
// strokes in order; letters the font lacks go to missing and take no room.
void layLine(const PString& text, const LetterSource& font, const LineFrame& frame,
             std::vector<std::vector<DPoint>>& out, PString& missing) {
    double x = 0;
    for (int i = 0; i < text.length(); ++i) {
        LaidLetter l;
        if (!font.find(text[i], l)) {
            missing.str().push_back(text[i]);
            continue;
        }
        for (const auto& stroke : *l.strokes) {
            std::vector<DPoint> laid;
            laid.reserve(stroke.size());
            for (const DPoint& p : stroke) laid.push_back(frame.atLetter(x, p.x * l.scale, p.y * l.scale));
            out.push_back(std::move(laid));
        }
        x += l.advance * frame.width + frame.gap;
    }
}

// The width of the laid text in grid steps (the last letter without its gap).
double letteringSegmentsLineWidth(const PString& text, const LetterSource& font, const LineFrame& frame) {
    double width = 0, last = -1;
    for (int i = 0; i < text.length(); ++i) {
        LaidLetter l;
        if (!font.find(text[i], l)) continue;
        if (last >= 0) width += frame.gap;
        width += l.advance * frame.width;
        last = (l.advance - l.width) * frame.width;
    }
    return last >= 0 ? width - last : 0;
}

// The letters of the text the font has.
int letterCount(const PString& text, const LetterSource& font) {
    int n = 0;
    for (int i = 0; i < text.length(); ++i)
        if (font.has(text[i])) ++n;
    return n;
}

// The base line's frame: from the curve's first vertex towards its second
// (along x when it has no direction).
LineFrame frameOn(const SimplePath& curve, double step) {
    LineFrame f;
    f.step = step;
    if (curve.numTriples() > 0) f.origin = curve.getTriple(0).vertex;
    if (curve.numTriples() > 1) {
        DPoint d = curve.getTriple(1).vertex - f.origin;
        double len = std::hypot(d.x, d.y);
        if (len > 1e-12) {
            f.along = DVector(d.x / len, d.y / len);
            f.up = DVector(-f.along.y, f.along.x);
        }
    }
    return f;
}

const PString* stringOf(const PSetting& s) { return std::get_if<PString>(&s.getValue()); }

double numberOf(const PSetting& s, double otherwise) {
    const double* n = std::get_if<double>(&s.getValue());
    return n && std::isfinite(*n) ? *n : otherwise;
}

// A monogram's middle letter, percent of the height of the others.
constexpr double kMiddleLetterPercent = 150.0;

// Past this a slant's letters would lie flat along the line.
constexpr double kMostSlant = 80.0;

// The frame with the lettering's effects: its letters slanted by degrees,
// their width a percentage of their own, spacing millimetres added between
// them, and all of them standing off the base line by the offset
// (millimetres, upwards).
LineFrame withEffects(LineFrame frame, const PSetting& slant, const PSetting& compress, const PSetting& spacing,
                      const PSetting& offset, double unitsPerMm) {
    const double pi = std::acos(-1.0);
    frame.shear = std::tan(std::clamp(numberOf(slant, 0.0), -kMostSlant, kMostSlant) * pi / 180.0);
    const double percent = numberOf(compress, 100.0);
    frame.width = percent > 0 ? percent / 100.0 : 1.0;
    if (frame.step > 0) frame.gap = numberOf(spacing, 0.0) * unitsPerMm / frame.step;
    const double off = numberOf(offset, 0.0) * unitsPerMm;
    frame.origin = DPoint(frame.origin.x + frame.up.x * off, frame.origin.y + frame.up.y * off);
    return frame;
}

// The choice a list setting holds; 0 (the first) for a value changed in
// place to one that is no choice.
int choiceOf(const PSetting& s) { return std::holds_alternative<int>(s.getValue()) ? s.getSelectedInd() : 0; }

// Justification: where the letters stand along the base line, by the choice
// of gGTextJustifyData. Lettering fitted to its box spreads over its line as
// full justification does: the line is as long as the box.
enum Justify { kJustifyLeft = 0, kJustifyCenter = 1, kJustifyRight = 2, kJustifyFull = 3, kJustifyBox = 4 };
// Position: the letters on the line, centred on it, or hanging under it, by
// the choice of gGTextPositionData.
enum Position { kOnTheLine = 0, kAcrossTheLine = 1, kUnderTheLine = 2 };
// The envelope the letters are drawn into, by the choice of gEnvelopeData.
enum Envelope { kNoEnvelope = 0, kArchEnvelope = 1, kWaveEnvelope = 2, kCircleEnvelope = 3 };

// How far the base line reaches along the letters' direction from its first
// vertex: the room justification has (0 for a line without length).
double lineRoom(const SimplePath& curve, const LineFrame& frame) {
    double room = 0;
    for (const auto& t : curve.getTripleList()) {
        const DPoint d = t.vertex - frame.origin;
        room = std::max(room, d.x * frame.along.x + d.y * frame.along.y);
    }
    return room;
}

// The frame moved along the line by the justification and across it by the
// position; full justification spreads the letters so that the first starts
// where the line starts and the last ends where it ends (a line shorter than
// the text leaves them at the start, closed up as they are: squeezed, they
// would sew over each other).
LineFrame letteringSegmentsPlaced(LineFrame frame, const PString& text, const LetterSource& font, double room,
                                  int justify, int position) {
    const double width = letteringSegmentsLineWidth(text, font, frame) * frame.step;  // design units
    double along = 0;
    if (justify == kJustifyCenter) along = (room - width) / 2;
    if (justify == kJustifyRight) along = room - width;
    if ((justify == kJustifyFull || justify == kJustifyBox) && frame.step > 0) {
        const int cells = letterCount(text, font);
        // One letter has no gap to spread: it stands at the start.
        if (cells > 1 && room > width) frame.gap += (room - width) / frame.step / (cells - 1);
    }
    double across = 0;
    if (position == kAcrossTheLine) across = -kGlyphHeight * frame.step / 2;
    if (position == kUnderTheLine) across = -kGlyphHeight * frame.step;
    frame.origin = DPoint(frame.origin.x + frame.along.x * along + frame.up.x * across,
                          frame.origin.y + frame.along.y * along + frame.up.y * across);
    return frame;
}

// The strokes from first on, laid in the frame, drawn into the envelope:
// an arch makes the middle letters up to half again as tall, a wave lifts
// and lowers them by a quarter of their height, a circle shrinks them
// towards both ends about their middle. The letters' first and last points
// along the line bound the envelope. Strokes are cut into pieces no longer
// than a grid step first, so a long stroke bends with it.
void intoEnvelope(std::vector<std::vector<DPoint>>& strokes, size_t first, const LineFrame& frame, int envelope) {
    if (envelope != kArchEnvelope && envelope != kWaveEnvelope && envelope != kCircleEnvelope) return;
    if (first >= strokes.size() || frame.step <= 0) return;
    auto local = [&](const DPoint& p) {
        const DPoint d = p - frame.origin;
        return DPoint(d.x * frame.along.x + d.y * frame.along.y, d.x * frame.up.x + d.y * frame.up.y);
    };
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (size_t k = first; k < strokes.size(); ++k)
        for (const DPoint& p : strokes[k]) lo = std::min(lo, local(p).x), hi = std::max(hi, local(p).x);
    if (!(hi > lo)) return;
    const double pi = std::acos(-1.0);
    const double height = kGlyphHeight * frame.step;
    for (size_t k = first; k < strokes.size(); ++k) {
        std::vector<DPoint> fine;
        for (size_t j = 0; j < strokes[k].size(); ++j) {
            if (j > 0) {
                const DPoint a = strokes[k][j - 1], b = strokes[k][j];
                const int n = std::max(1, static_cast<int>(std::ceil(a.distance(b) / frame.step - 1e-9)));
                for (int i = 1; i < n; ++i)
                    fine.push_back(DPoint(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n));
            }
            fine.push_back(strokes[k][j]);
        }
        for (DPoint& p : fine) {
            const DPoint q = local(p);
            const double t = std::clamp((q.x - lo) / (hi - lo), 0.0, 1.0);
            double v = q.y;
            if (envelope == kArchEnvelope) v = q.y * (1 + 2 * t * (1 - t));
            if (envelope == kWaveEnvelope) v = q.y + height / 4 * std::sin(2 * pi * t);
            if (envelope == kCircleEnvelope) v = height / 2 + (q.y - height / 2) * 2 * std::sqrt(t * (1 - t));
            p = DPoint(frame.origin.x + frame.along.x * q.x + frame.up.x * v,
                       frame.origin.y + frame.along.y * q.x + frame.up.y * v);
        }
        strokes[k] = std::move(fine);
    }
}

// The rows that fill closed outlines by the even-odd rule, so that a
// letter's inner outline leaves its hole open ("O", "A", "B"). Outlines whose
// boxes meet are filled together (a letter and its holes); rows run along x,
// spacing apart, each outline group sewn row by row back and forth. A row
// that is one piece after one that was one piece joins it; any other row
// starts new runs.
struct FillOutlineBox {
    DPoint lo, hi;
};

FillOutlineBox fillBoxOf(const std::vector<DPoint>& outline) {
    FillOutlineBox b{outline.front(), outline.front()};
    for (const DPoint& p : outline) {
        b.lo = DPoint(std::min(b.lo.x, p.x), std::min(b.lo.y, p.y));
        b.hi = DPoint(std::max(b.hi.x, p.x), std::max(b.hi.y, p.y));
    }
    return b;
}

bool fillBoxesMeet(const FillOutlineBox& a, const FillOutlineBox& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y;
}

// The most rows one outline group gets, however small the spacing.
constexpr int kMostFillRows = 20000;

void fillGroupRows(const std::vector<const std::vector<DPoint>*>& group, const FillOutlineBox& box, double spacing,
                   std::vector<std::vector<DPoint>>& out) {
    if (!(spacing > 0)) return;
    const int rows = std::min(kMostFillRows, static_cast<int>((box.hi.y - box.lo.y) / spacing));
    const double first = box.lo.y + (box.hi.y - box.lo.y - spacing * rows) / 2;
    bool lastWhole = false, forward = true;
    std::vector<double> xs;
    for (int r = 0; r <= rows; ++r) {
        const double y = first + spacing * r;
        xs.clear();
        for (const auto* outline : group)
            for (size_t k = 0; k < outline->size(); ++k) {
                const DPoint a = (*outline)[k], b = (*outline)[(k + 1) % outline->size()];
                // Half-open in y, so a row through a vertex counts it once.
                if ((a.y <= y) == (b.y <= y)) continue;
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(xs.begin(), xs.end());
        const size_t spans = xs.size() / 2;
        if (spans == 0) {
            lastWhole = false;
            continue;
        }
        for (size_t i = 0; i < spans; ++i) {
            const size_t s = forward ? i : spans - 1 - i;
            DPoint from(xs[2 * s], y), to(xs[2 * s + 1], y);
            if (!forward) std::swap(from, to);
            if (lastWhole && spans == 1)
                out.back().push_back(from);
            else
                out.push_back({from});
            out.back().push_back(to);
        }
        lastWhole = spans == 1;
        forward = !forward;
    }
}

std::vector<std::vector<DPoint>> evenOddFillRows(const std::vector<std::vector<DPoint>>& outlines, double spacing) {
    // Group the outlines whose boxes meet, directly or through others.
    std::vector<FillOutlineBox> boxes;
    std::vector<size_t> group;
    for (const auto& o : outlines) {
        boxes.push_back(o.empty() ? FillOutlineBox{} : fillBoxOf(o));
        group.push_back(group.size());
    }
    auto root = [&](size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    // Swept along the axis the outlines spread over most: lettering along
    // a line meets only its neighbours, so the sweep stays near linear in
    // the letters.
    std::vector<size_t> order;
    FillOutlineBox all{DPoint(0, 0), DPoint(0, 0)};
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (outlines[i].size() <= 2) continue;
        if (order.empty()) all = boxes[i];
        all.lo = DPoint(std::min(all.lo.x, boxes[i].lo.x), std::min(all.lo.y, boxes[i].lo.y));
        all.hi = DPoint(std::max(all.hi.x, boxes[i].hi.x), std::max(all.hi.y, boxes[i].hi.y));
        order.push_back(i);
    }
    const bool alongX = all.hi.x - all.lo.x >= all.hi.y - all.lo.y;
    auto low = [&](size_t i) { return alongX ? boxes[i].lo.x : boxes[i].lo.y; };
    auto high = [&](size_t i) { return alongX ? boxes[i].hi.x : boxes[i].hi.y; };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return low(a) < low(b); });
    for (size_t k = 0; k < order.size(); ++k)
        for (size_t m = k + 1; m < order.size() && low(order[m]) <= high(order[k]); ++m)
            if (fillBoxesMeet(boxes[order[k]], boxes[order[m]])) group[root(order[m])] = root(order[k]);
    // Each group's outlines and box, in the order the outlines came.
    std::map<size_t, std::pair<std::vector<const std::vector<DPoint>*>, FillOutlineBox>> groups;
    std::vector<size_t> roots;
    for (size_t i = 0; i < outlines.size(); ++i) {
        if (outlines[i].size() <= 2) continue;
        const size_t g = root(i);
        auto [it, added] = groups.try_emplace(g, std::vector<const std::vector<DPoint>*>(), boxes[i]);
        if (added) roots.push_back(g);
        FillOutlineBox& box = it->second.second;
        box.lo = DPoint(std::min(box.lo.x, boxes[i].lo.x), std::min(box.lo.y, boxes[i].lo.y));
        box.hi = DPoint(std::max(box.hi.x, boxes[i].hi.x), std::max(box.hi.y, boxes[i].hi.y));
        it->second.first.push_back(&outlines[i]);
    }
    std::vector<std::vector<DPoint>> rows;
    for (size_t g : roots) fillGroupRows(groups[g].first, groups[g].second, spacing, rows);
    return rows;
}

// The fill types whose lettering in a font of outlines is sewn as rows:
// the complex fill and the tatami-like fill.
constexpr int kComplexFillType = 0, kRowFillType = 5;
// The distance between fill rows, in millimetres.
constexpr double kFillRowSpacing = 0.4;

// The stitches' run length along a stroke, in millimetres.
constexpr double kRunLength = 2.0;
constexpr double kMinHeight = 1.0, kLetteringSegmentsMaxHeight = 500.0;
constexpr double kMinOffset = -100.0, kMaxOffset = 100.0;

}  // namespace

int isLettersMissingMsgBoxEnabled() { return platform::processState<MissingLettersMessage>().enabled; }

void enableLettersMissingMsgBox(int on) { platform::processState<MissingLettersMessage>().enabled = on ? 1 : 0; }

// ---- a line of text ----

PGTextSeg::PGTextSeg(GenericSegDesign* design, const PString& text, const SimplePath& baseLine, int index, int flags)
    : text_(&gTextLabel, text),
      font_(&gGTextFont, kDefaultFont, &gGTextFontData),
      bottom_(&gBottomTextLabel, PString()),
      height_(&gHeightLabel, kDefaultHeight, kMinHeight, kLetteringSegmentsMaxHeight),
      slant_(&gSlantLabel, 0.0),
      spacing_(&gSpacing, 0.0),
      compress_(&gTextCompress, 100.0),
      offset_(&gOffsetDistance, 0.0, kMinOffset, kMaxOffset),
      position_(&gGTextPosition, &gGTextPositionData, 0),
      curveType_(&gGTextBaseCurveType, &gGTextBaseCurveTypeData, 0),
      sewOrder2Col_(&gSewOrder2Col, &gSewOrder2ColData, 0),
      outlineSequence_(&gTextOutlineSequence, &gTextOutlineSequenceData, 0),
      letterSequence_(&gTextLetterSequence, &gTextLetterSequenceData, 0),
      envelope_(&gEnvelope, &gEnvelopeData, 0),
      justify_(&gGTextJustify, &gGTextJustifyData, 0),
      trimType_(&gTrimType, &gTrimTypeData, 0),
      locks_(&gLocks, &gLocksData, 0),
      fillType_(&gFillType, &gFillTypeData, 0) {
    (void)flags;
    setGenericSegDesign(design);
    if (index >= 0) setIndex(index);
    setBaseCurve(baseLine);
    setOutOfDate(1);
}

PGTextSeg::PGTextSeg(GenericSegDesign* design, const PString& text, PHashablePointer<SimplePath> baseCurve, int index,
                     int vertical)
    : PGTextSeg(design, text, baseCurve ? *baseCurve : SimplePath(), index, 0) {
    setVerticalText(vertical);
}

const PString& PGTextSeg::textOf(const PSetting& s) {
    static const PString kNone;
    const PString* text = stringOf(s);
    return text ? *text : kNone;
}

void PGTextSeg::setTextString(const PString& text) {
    text_.setValue(PSetting(&gTextLabel, text));
    setOutOfDate(1);
}

double PGTextSeg::unitsPerMillimetre() const {
    const GenericSegDesign* d = getGenericSegDesign();
    return 10.0 * (d ? d->getUnitFactor() : 1.0);
}

double PGTextSeg::getTextHeight() const {
    const double* mm = std::get_if<double>(&height_.getValue());
    return mm ? *mm : kDefaultHeight;
}

int PGTextSeg::getChangeBaseCurveType() const {
    // Changed in place, the setting may hold anything: what is no kind asks
    // for none.
    const int kind = std::holds_alternative<int>(curveType_.getValue()) ? curveType_.getSelectedInd() : -1;
    return kind >= 0 && kind <= 2 ? kind : getTextType();
}

std::vector<PSetting*> PGTextSeg::heldSettings() {
    return {&text_,           &font_,     &bottom_,   &height_,    &slant_,        &spacing_,
            &compress_,       &offset_,   &position_, &curveType_, &sewOrder2Col_, &outlineSequence_,
            &letterSequence_, &envelope_, &justify_,  &trimType_,  &locks_,        &fillType_};
}

std::vector<const PSetting*> PGTextSeg::heldSettings() const {
    const std::vector<PSetting*> held = const_cast<PGTextSeg*>(this)->heldSettings();
    return std::vector<const PSetting*>(held.begin(), held.end());
}

void PGTextSeg::getAllSettingList(PList<PSetting*>& list) {
    for (PSetting* s : heldSettings()) list.add(s);
}

void PGTextSeg::getSettingCopies(PList<PSetting*>& list) const {
    for (const PSetting* s : heldSettings()) list.add(s->copy());
}

void PGTextSeg::getTextSettings(PList<PSetting*>& list) const {
    list.add(new PSetting(&gTextLabel, getText()));
    list.add(new PSetting(&gBottomTextLabel, getBottomText()));
}

int PGTextSeg::takeSetting(const PSetting& s) {
    const PLabel* label = s.getLabel();
    if (!label) return 0;
    PSetting* held = nullptr;
    for (PSetting* h : heldSettings())
        if (*h->getLabel() == *label) held = h;
    if (!held) return 0;
    if (auto* choice = dynamic_cast<PListData*>(held)) {
        // A choice the list has (setSelectedInd refuses any other).
        if (!std::holds_alternative<int>(s.getValue())) return 0;
        return choice->setSelectedInd(s.getSelectedInd()) == 0 ? 1 : 0;
    }
    if (held == &font_) {
        // Only a font the lettering font data know: any other name would
        // leave the lettering with a font nobody can list or pick again.
        const PString* name = stringOf(s);
        if (!name || *name == font_.getString()) return 0;
        return font_.setString(*name) == 0 ? 1 : 0;
    }
    if (std::holds_alternative<PString>(held->getValue())) {
        const PString* text = stringOf(s);
        if (!text) return 0;
        held->setValue(PSetting(label, *text));
        return 1;
    }
    const double* number = std::get_if<double>(&s.getValue());
    if (!number || !std::isfinite(*number)) return 0;
    // A height the font cannot sew keeps the one the segment has; so does
    // an offset beyond the lettering's reach.
    if (held == &height_ && (*number < kMinHeight || *number > kLetteringSegmentsMaxHeight)) return 0;
    if (held == &offset_ && (*number < kMinOffset || *number > kMaxOffset)) return 0;
    held->setValue(PSetting(label, *number));
    return 1;
}

int PGTextSeg::setAllSettings(const PList<PSetting*>& settings) {
    int taken = 0, refused = 0;
    for (int i = 0; i < settings.length(); ++i) {
        if (!settings[i]) continue;
        if (takeSetting(*settings[i]))
            ++taken;
        else if (settings[i]->getLabel() && *settings[i]->getLabel() == gHeightLabel &&
                 !(settings[i]->getValue() == height_.getValue()))
            refused = 1;
    }
    if (taken) setOutOfDate(1);
    return refused;
}

void removeHiddenTextSettings(PList<PSetting*>& list) {
    for (int i = list.length() - 1; i >= 0; --i) {
        const PSetting* s = list[i];
        bool hidden = !s || !s->getLabel() || *s->getLabel() == gSegmentColor;
        for (int j = 0; !hidden && j < i; ++j)
            hidden = list[j] && list[j]->getLabel() && *list[j]->getLabel() == *s->getLabel();
        if (hidden) list.remove(i);
    }
}

std::vector<std::vector<DPoint>> PGTextSeg::layoutStrokes(PString& missing) const {
    std::vector<std::vector<DPoint>> strokes;
    const double step = getTextHeight() * unitsPerMillimetre() / kGlyphHeight;
    LineFrame frame =
        withEffects(frameOn(getBaseCurveRef(), step), slant_, compress_, spacing_, offset_, unitsPerMillimetre());
    const PString& bottom = getBottomText();
    const LetterSource font(getFontName());
    const LineFrame top = letteringSegmentsPlaced(frame, getText(), font, lineRoom(getBaseCurveRef(), frame),
                                                  choiceOf(justify_), choiceOf(position_));
    layLine(getText(), font, top, strokes, missing);
    intoEnvelope(strokes, 0, top, choiceOf(envelope_));
    if (isArcOrCircle() && !bottom.isEmpty()) {
        // Under the line, turned about: read from the other side.
        LineFrame under = frame;
        under.along = DVector(-frame.along.x, -frame.along.y);
        under.up = DVector(-frame.up.x, -frame.up.y);
        under.origin = frame.at(letteringSegmentsLineWidth(bottom, font, frame), -kGlyphHeight / 2.0);
        layLine(bottom, font, under, strokes, missing);
    }
    return strokes;
}

int PGTextSeg::getMinMax(DPoint& min, DPoint& max) const {
    int has = PGTextBase::getMinMax(min, max);
    PString missing;
    for (const auto& stroke : layoutStrokes(missing))
        for (const DPoint& p : stroke) widenMinMax(min, max, p, p, has);
    return has;
}

int PGTextSeg::getFillType() const {
    return std::holds_alternative<int>(fillType_.getValue()) ? fillType_.getSelectedInd() : kComplexFillType;
}

int PGTextSeg::generateTextStitches() {
    PString missing;
    std::vector<std::vector<DPoint>> strokes = layoutStrokes(missing);
    const int fill = getFillType();
    if ((fill == kComplexFillType || fill == kRowFillType) && LetterSource(getFontName()).isOutlines())
        strokes = evenOddFillRows(strokes, kFillRowSpacing * unitsPerMillimetre());
    const double run = kRunLength * unitsPerMillimetre();
    const double factor = stitchFactor();
    // A stitch's colour is its thread's palette entry, one below the needle
    // number, so the letters sew and show in the thread the outline shows.
    const auto needle = static_cast<uint8_t>(std::clamp(PFilterMap::getThread(this), 0, 255));
    std::vector<PStitch> stitches;
    auto put = [&](const DPoint& p, uint8_t flag) {
        int clamped = 0;
        stitches.emplace_back(clampStitchCoordinate(p.x / factor, clamped),
                              clampStitchCoordinate(p.y / factor, clamped), flag, needle);
    };
    for (const auto& stroke : strokes) {
        // Each stroke starts with a move of the needle up, but the first.
        put(stroke.front(), stitches.empty() ? PSF_Normal : PSF_Jump);
        for (size_t k = 1; k < stroke.size(); ++k) {
            const DPoint a = stroke[k - 1], b = stroke[k];
            const int n = std::max(1, static_cast<int>(std::ceil(a.distance(b) / run - 1e-9)));
            for (int j = 1; j <= n; ++j) put(DPoint(a.x + (b.x - a.x) * j / n, a.y + (b.y - a.y) * j / n), PSF_Normal);
        }
    }
    if (!stitches.empty()) stitches.front().setMark(PSM_Begin, 1);
    setStitches(stitches);
    markStitchesModified(0);
    setOutOfDate(0);
    if (!missing.isEmpty() && isLettersMissingMsgBoxEnabled()) {
        // The program's own wording of the message, by its generic number.
        const PStringResManager* strings = getStringResManager();
        MessageBox(nullptr, strings->getGeneric(kLettersMissingMessage).c_str(),
                   strings->getGeneric(kWarningCaption).c_str(), MB_OK | MB_ICONWARNING);
    }
    return 0;
}

// ---- arc, circle and multi-line text ----

namespace {

// A circle's quarter as a cubic: the handles' share of the radius.
constexpr double kQuarterHandle = 0.5522847498307936;

// The triple of a point on the circle about c, its handles along the
// tangent (turning clockwise: the way text on a circle's top runs).
SimplePathVertexTriple onCircle(const DPoint& c, const DPoint& p, double handle) {
    const DVector r = p - c;
    const DVector t(r.y * handle, -r.x * handle);
    return SimplePathVertexTriple(p - t, p, p + t, 0);
}

}  // namespace

PGTextASeg::PGTextASeg(GenericSegDesign* design, const PString& text, const DPoint& centre, const DPoint& first,
                       const DPoint& last, const DPoint& middle, int index)
    : PGTextSeg(design, text, SimplePath(), index, 0), centre_(centre) {
    SimplePath arc;
    for (const DPoint& p : {first, middle, last}) arc.addTriple(SimplePathVertexTriple(p));
    setBaseCurve(arc);
    setArcOrCircle(1);
    curveType_.setSelectedInd(1);
}

void PGTextASeg::getBaselinePoints(DPoint& first, DPoint& last, DPoint& middle) const {
    const SimplePath& c = getBaseCurveRef();
    if (c.numTriples() < 3) return;
    first = c.getTriple(0).vertex;
    middle = c.getTriple(1).vertex;
    last = c.getTriple(2).vertex;
}

PGTextCSeg::PGTextCSeg(GenericSegDesign* design, const PString& top, const PString& bottom, const DPoint& centre,
                       const DPoint& reference, int index)
    : PGTextSeg(design, top, SimplePath(), index, 0), centre_(centre), reference_(reference) {
    bottom_.setValue(PSetting(&gBottomTextLabel, bottom));
    curveType_.setSelectedInd(2);
    // A closed circle through the reference point, a quarter per vertex.
    SimplePath circle;
    DVector r = reference - centre;
    for (int k = 0; k < 4; ++k) {
        circle.addTriple(onCircle(centre, centre + r, kQuarterHandle));
        r = DVector(r.y, -r.x);
    }
    circle.setClosed(1);
    setBaseCurve(circle);
    setArcOrCircle(1);
}

void PGTextCSeg::getCentreAndRefPoints(DPoint& topCentre, DPoint& topReference, DPoint& bottomCentre,
                                       DPoint& bottomReference) const {
    topCentre = bottomCentre = centre_;
    topReference = bottomReference = reference_;
}

int PGTextCSeg::getBottomBCMinMax(DPoint& min, DPoint& max) const {
    // The lower half: the vertices from the one opposite the reference
    // point's neighbours (vertices 1 to 3).
    const SimplePath& c = getBaseCurveRef();
    int has = 0;
    for (int i = 1; i < c.numTriples(); ++i) widenMinMax(min, max, c.getTriple(i).vertex, c.getTriple(i).vertex, has);
    return has;
}

void PGTextCSeg::setCharacterEditData(const CharacterEditData& top, const CharacterEditData& bottom, int vertical,
                                      int flag, int fontType, const PString& fontSpec) {
    PGTextBase::setCharacterEditData(top, vertical, flag, fontType, fontSpec);
    bottomData_ = bottom;
}

void PGTextCSeg::updateBottomBoxRefVectors(const PList<DVector>& refVectors, const std::vector<DVector>& tangents) {
    bottomData_.refVectors = refVectors;
    bottomTangents_ = tangents;
}

PGTextMSeg::PGTextMSeg(GenericSegDesign* design, const std::vector<Line>& lines, int index)
    : PGTextSeg(design, lines.empty() ? PString() : lines.front().text,
                lines.empty() ? SimplePath() : lines.front().curve, index, 0),
      lines_(lines) {
    if (!lines.empty()) PGTextBase::setCharacterEditData(lines.front().data, 0, 0, 0, PString());
    for (size_t i = 1; i < lines.size(); ++i) lineTexts_.emplace_back(&gTextLabel, lines[i].text);
}

const PString& PGTextMSeg::lineText(size_t i) const { return i == 0 ? getText() : textOf(lineTexts_.at(i - 1)); }

PGTextMSeg::Line PGTextMSeg::getLine(int i) const {
    Line line = lines_.at(static_cast<size_t>(i));
    line.text = lineText(static_cast<size_t>(i));
    return line;
}

void PGTextMSeg::getTextSettings(PList<PSetting*>& list) const {
    for (size_t i = 0; i < lines_.size(); ++i) list.add(new PSetting(&gTextLabel, lineText(i)));
}

void PGTextMSeg::getAllSettingList(PList<PSetting*>& list) {
    PGTextSeg::getAllSettingList(list);
    for (PSetting& text : lineTexts_) list.add(&text);
}

int PGTextMSeg::getBCMinMax(int line, DPoint& min, DPoint& max) const {
    if (line < 0 || line >= numLines()) return 0;
    const SimplePath& c = lines_[size_t(line)].curve;
    int has = 0;
    for (const auto& t : c.getTripleList()) widenMinMax(min, max, t.vertex, t.vertex, has);
    return has;
}

std::vector<std::vector<DPoint>> PGTextMSeg::layoutStrokes(PString& missing) const {
    std::vector<std::vector<DPoint>> strokes;
    const double step = getTextHeight() * unitsPerMillimetre() / kGlyphHeight;
    const LetterSource font(getFontName());
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        const PString& text = lineText(i);
        const LineFrame frame =
            withEffects(frameOn(line.curve, step), slant_, compress_, spacing_, offset_, unitsPerMillimetre());
        const LineFrame laid = letteringSegmentsPlaced(frame, text, font, lineRoom(line.curve, frame),
                                                       choiceOf(justify_), choiceOf(position_));
        const size_t first = strokes.size();
        layLine(text, font, laid, strokes, missing);
        intoEnvelope(strokes, first, laid, choiceOf(envelope_));
    }
    return strokes;
}

// ---- a monogram ----

PGText3Seg::PGText3Seg(GenericSegDesign* design, const PString& text, const PString& decorations, const DPoint& a,
                       const DPoint& b, int index)
    : PGTextSeg(design, text, SimplePath(), index, 0),
      decorations_(&g3LetterDecorationsLabel, decorations),
      middleHeight_(&g3LetterCompress, kMiddleLetterPercent) {
    SimplePath line;
    line.addTriple(SimplePathVertexTriple(a, a, a));
    line.addTriple(SimplePathVertexTriple(b, b, b));
    setBaseCurve(line);
}

std::vector<PSetting*> PGText3Seg::heldSettings() {
    return {&text_,     &font_,    &decorations_,  &height_,       &slant_,           &spacing_,
            &compress_, &offset_,  &middleHeight_, &sewOrder2Col_, &outlineSequence_, &letterSequence_,
            &envelope_, &justify_, &trimType_,     &locks_,        &fillType_};
}

std::vector<std::vector<DPoint>> PGText3Seg::layoutStrokes(PString& missing) const {
    std::vector<std::vector<DPoint>> strokes;
    const double step = getTextHeight() * unitsPerMillimetre() / kGlyphHeight;
    LineFrame frame = frameOn(getBaseCurveRef(), step);
    // Three letters, the middle one as tall as its height setting says (at
    // first 1.5 times the others), all on the line.
    const double percent = numberOf(middleHeight_, kMiddleLetterPercent);
    const double middle = (percent > 0 ? percent : kMiddleLetterPercent) / 100.0;
    const PString letters = getText().left(3);
    const LetterSource font(getFontName());
    // Each letter's advance and width (a letter the font lacks keeps the
    // room of one of the built-in font's).
    std::vector<LaidLetter> laid(static_cast<size_t>(letters.length()));
    for (int i = 0; i < letters.length(); ++i) font.find(letters[i], laid[size_t(i)]);
    double natural = 0;  // the letters' width in grid steps
    for (int i = 0; i < letters.length(); ++i) natural += laid[size_t(i)].advance * (i == 1 ? middle : 1.0);
    if (!letters.isEmpty()) natural -= laid.back().advance - laid.back().width;
    // Justified on the line from a to b as a line of text is: at its start,
    // middle or end, or the three letters spread from its start to its end.
    const double room = step > 0 ? lineRoom(getBaseCurveRef(), frame) / step : 0;
    const int justify = choiceOf(justify_);
    double gap = 0;
    if (justify == kJustifyCenter) frame.origin = frame.at((room - natural) / 2, 0);
    if (justify == kJustifyRight) frame.origin = frame.at(room - natural, 0);
    if ((justify == kJustifyFull || justify == kJustifyBox) && letters.length() > 1 && room > natural)
        gap = (room - natural) / (letters.length() - 1);
    double x = 0;
    for (int i = 0; i < letters.length(); ++i) {
        const double scale = i == 1 ? middle : 1.0;
        LineFrame one = frame;
        one.origin = frame.at(x, 0);
        one.step = step * scale;
        layLine(PString(letters[i]), font, one, strokes, missing);
        x += laid[size_t(i)].advance * scale + gap;
    }
    // The envelope bends the letters; the decorations stay straight.
    intoEnvelope(strokes, 0, frame, choiceOf(envelope_));
    const PString& decorations = getDecorations();
    if (!decorations.isEmpty()) {
        // Half height, centred under the letters.
        const double width = letteringSegmentsLineWidth(decorations, font, frame) * 0.5;
        const double lettersWidth = letters.isEmpty() ? 0 : x - gap - (laid.back().advance - laid.back().width);
        LineFrame under = frame;
        under.step = step * 0.5;
        under.origin = frame.at((lettersWidth - width) / 2, -kGlyphHeight * 0.75);
        layLine(decorations, font, under, strokes, missing);
    }
    return strokes;
}

// ---- drawing any segment's stitches ----

void GenericSegment::drawBitmapWithStitches(GDevice& device, const ThreadPalette& palette, int flags) const {
    (void)flags;
    const double factor = stitchFactor();
    const GPen old = device.getPen();
    int colour = -1;
    const StitchRun own = getStitches();
    for (size_t i = 1; i < own.size(); ++i) {
        const PStitch& a = own[i - 1];
        const PStitch& b = own[i];
        if (b.isNeedleUp()) continue;
        const int thread = b.getDisplayColor();
        if (thread != colour) {
            colour = thread;
            COLORREF c = thread < palette.length() ? palette[thread].colour : RGB(0, 0, 0);
            device.setPen(GPen(GColor(c)));
        }
        device.moveTo(a.x * factor, a.y * factor);
        device.lineTo(b.x * factor, b.y * factor);
    }
    device.setPen(old);
}
