/*
 * Writes polylines as DXF or HP-GL text and reads DXF back into polylines. A DXF is written in a
 * fixed order: the header, which also works out the shift that centres the design, then the
 * polylines with that same shift, then the trailer that closes the section the header left open.
 * Reading runs a state machine over pairs of group code and value, where group 0 starts an entity
 * and the groups after it fill it in. The result is built in locals and moved into the object at
 * the end, from where outlines and limits are served.
 */
#include "brevin/PTGDxf.h"
#include "brevin/HpglPlot.h"
#include "core/SafeFile.h"
#include "win32/files.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
constexpr size_t kMaxLine = 4096;
// Largest magnitude toNumber accepts; it also keeps the cast in toInt within a 32-bit long.
constexpr double kMaxCoordinate = 1e9;

// A drawing-colour number and its colour. 7 is stored as black, so white, which is written as 7,
// reads back as black.
struct Basic {
    int number;
    COLORREF colour;
};
// COLORREF is 0x00BBGGRR.
constexpr Basic kBasic[] = {{1, 0x0000FF}, {2, 0x00FFFF}, {3, 0x00FF00}, {4, 0xFFFF00},
                            {5, 0xFF0000}, {6, 0xFF00FF}, {7, 0x000000}};

// Shift 0 gives red, 8 green and 16 blue: 0x0080FF at shift 8 gives 0x80.
int channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

void appendNumber(std::string& out, int code, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3d\n%.6f\n", code, value);
    out += buf;
}
void appendInt(std::string& out, int code, long value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3d\n%ld\n", code, value);
    out += buf;
}
// The text goes out as it stands, so it must hold no line break: the rest would be read as the
// next group code.
void appendText(std::string& out, int code, const char* text) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d\n", code);
    out += buf;
    out += text;
    out += '\n';
}
// The name comes first because read() needs it to know whose numbers follow.
void appendPoint(std::string& out, const char* name, double x, double y) {
    appendText(out, 9, name);
    appendNumber(out, 10, x);
    appendNumber(out, 20, y);
}

// Reads the drawing's group pairs one at a time, within the bytes.
class PairReader {
public:
    PairReader(const uint8_t* d, size_t n) : data_(d), size_(n) {}
    // false at the end or on a malformed pair (then bad() is set).
    bool next(int& code, std::string& value) {
        std::string line;
        if (!line_(line)) return false;
        int c = 0;
        auto r = std::from_chars(line.data(), line.data() + line.size(), c);
        // The whole trimmed line must be a code from 0 to 1071, so "10x" or an empty line refuses
        // the drawing.
        if (r.ec != std::errc() || r.ptr != line.data() + line.size() || c < 0 || c > 1071) return fail();
        // A code without its value line is a cut-off pair, so it counts as malformed and not as a
        // plain end.
        if (!line_(value)) return fail();
        code = c;
        return true;
    }
    bool bad() const { return bad_; }

private:
    bool fail() {
        bad_ = true;
        return false;
    }
    bool line_(std::string& line) {
        if (at_ >= size_) return false;
        size_t end = at_;
        while (end < size_ && data_[end] != '\n') ++end;
        if (end - at_ > kMaxLine) return fail();
        line.assign(reinterpret_cast<const char*>(data_) + at_, end - at_);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Codes are padded on the left, and from_chars takes no leading blanks.
        size_t lead = line.find_first_not_of(" \t");
        line.erase(0, lead == std::string::npos ? line.size() : lead);
        // After a last line without a line feed at_ becomes size_ + 1, which the >= test at the
        // top still catches.
        at_ = end + 1;
        return true;
    }
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool bad_ = false;
};

// The whole text must be a finite number within kMaxCoordinate. from_chars takes no leading plus,
// so one is stepped over: "+2.5" gives 2.5, while "2.5mm", "inf" and "2e9" are refused. out may
// have changed even when the result is false.
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) &&
           std::fabs(out) <= kMaxCoordinate;
}
// Goes through toNumber, so "7.0" reads as 7 and "7.5" is refused.
bool toInt(const std::string& text, long& out) {
    double v;
    if (!toNumber(text, v) || v != std::floor(v)) return false;
    out = static_cast<long>(v);
    return true;
}
}  // namespace

int nearestDxfColourNumber(COLORREF colour) {
    // Greys, white and black all draw in the sheet's foreground colour.
    const int r = channel(colour, 0), g = channel(colour, 8), b = channel(colour, 16);
    // The spread between the strongest and weakest channel decides: (120, 140, 130) has 20 and
    // counts as grey.
    if (std::max({r, g, b}) - std::min({r, g, b}) <= 32) return 7;
    int best = 7;
    long bestDistance = -1;
    for (const Basic& basic : kBasic) {
        long d = 0;
        for (int shift : {0, 8, 16}) {
            long e = channel(colour, shift) - channel(basic.colour, shift);
            d += e * e;
        }
        // Strictly smaller, so the lower number wins a tie. Red 200, green 40, blue 30 lies 55² +
        // 40² + 30² = 5525 from pure red, its nearest, and gives 1.
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = basic.number;
    }
    return best;
}

COLORREF dxfColourOfNumber(int number) {
    for (const Basic& b : kBasic)
        if (b.number == number) return b.colour;
    // Covers numbers outside 1 to 7, such as 0 or 256.
    return 0x808080;
}

void writeDXFHeader(std::string& out, const DPoint& min, const DPoint& max, double unitFactor, int width, int height,
                    double& placeX, double& placeY) {
    // Millimetres per design unit: a factor of 1 gives 0.1, a factor of 2 gives 0.05, and zero or
    // less falls back to 0.1. writeDXFPolyline must work it out the same way, or the shift no
    // longer fits the vertices.
    const double toMm = unitFactor > 0 ? 1.0 / (10.0 * unitFactor) : 0.1;
    const double x0 = min.x * toMm, y0 = min.y * toMm, x1 = max.x * toMm, y1 = max.y * toMm;
    // Sheet centre minus content centre. Content from 0 to 1000 units at factor 1 spans 0 to 100
    // mm; on a 210 mm wide sheet placeX is 105 - 50 = 55, and the content lies from 55 to 155.
    placeX = width / 2.0 - (x0 + x1) / 2.0;
    placeY = height / 2.0 - (y0 + y1) / 2.0;
    appendText(out, 0, "SECTION");
    appendText(out, 2, "HEADER");
    appendText(out, 9, "$ACADVER");
    appendText(out, 1, "AC1009");
    appendText(out, 9, "$INSUNITS");
    appendInt(out, 70, 4);
    appendPoint(out, "$EXTMIN", x0 + placeX, y0 + placeY);
    appendPoint(out, "$EXTMAX", x1 + placeX, y1 + placeY);
    appendPoint(out, "$LIMMIN", 0, 0);
    // The sheet size goes out as the limits, which read() prefers to the extents.
    appendPoint(out, "$LIMMAX", width, height);
    appendText(out, 0, "ENDSEC");
    appendText(out, 0, "SECTION");
    // This section stays open for the polylines until writeDXFTrailer ends it.
    appendText(out, 2, "ENTITIES");
}

void writeHPGLPlot(std::string& out, const std::vector<DxfPolyline>& lines, const DPoint& origin, double toMm) {
    constexpr double kPlotUnitsPerMillimetre = 40.0;
    // Each coordinate is rounded from its own distance to the origin, so rounding errors do not
    // add up along a line. With toMm 0.1, 150 counted from 50 is 10 mm and gives 400.
    auto unit = [&](double v, double from) {
        return static_cast<long>(std::lround((v - from) * toMm * kPlotUnitsPerMillimetre));
    };
    out += "IN;SP1;";
    char buf[64];
    for (const DxfPolyline& line : lines) {
        // points[0] is read below, and a single point would leave the pen-down without a
        // coordinate to draw to.
        if (line.points.size() < 2) continue;
        // Travels to the first point with the pen up, then opens one pen-down command that takes
        // the other points as a comma-separated list, as in "PU0,0;PD400,0,400,400;".
        std::snprintf(buf, sizeof buf, "PU%ld,%ld;PD", unit(line.points[0].x, origin.x),
                      unit(line.points[0].y, origin.y));
        out += buf;
        auto emit = [&](const DPoint& p, bool first) {
            std::snprintf(buf, sizeof buf, "%s%ld,%ld", first ? "" : ",", unit(p.x, origin.x), unit(p.y, origin.y));
            out += buf;
        };
        for (size_t i = 1; i < line.points.size(); ++i) emit(line.points[i], i == 1);
        // The plot has no closed flag, so the way back is drawn, unless the last point already
        // lies on the first.
        if (line.closed && !(line.points.back() == line.points.front())) emit(line.points[0], false);
        out += ";\n";
    }
    out += "PU;SP0;\n";
}

void writeDXFPolyline(std::string& out, const DxfPolyline& line, double unitFactor, double placeX, double placeY) {
    if (line.points.size() < 2) return;
    const double toMm = unitFactor > 0 ? 1.0 / (10.0 * unitFactor) : 0.1;
    appendText(out, 0, "POLYLINE");
    appendText(out, 8, "0");
    // A number set by the caller wins over the colour.
    appendInt(out, 62, line.number > 0 ? line.number : nearestDxfColourNumber(line.colour));
    appendInt(out, 66, 1);
    // A placeholder point: the shape comes from the vertices. read() passes over these two groups
    // after POLYLINE, so they do not become a vertex.
    appendNumber(out, 10, 0);
    appendNumber(out, 20, 0);
    appendInt(out, 70, line.closed ? 1 : 0);
    for (const DPoint& p : line.points) {
        appendText(out, 0, "VERTEX");
        appendText(out, 8, "0");
        appendNumber(out, 10, p.x * toMm + placeX);
        appendNumber(out, 20, p.y * toMm + placeY);
    }
    appendText(out, 0, "SEQEND");
    appendText(out, 8, "0");
}

void writeDXFTrailer(std::string& out) {
    appendText(out, 0, "ENDSEC");
    appendText(out, 0, "EOF");
}

int PTGDxf::load(const PString& path) {
    std::string data;
    if (platform::files::readWholeRegularFile(platform::files::hostPath(path.str()), kMaxFileBytes, data) !=
        platform::files::ReadStatus::Ok)
        return 1;
    return read(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

int PTGDxf::read(const uint8_t* data, size_t size) {
    // Emptied first, so a refused drawing leaves nothing of an earlier read behind.
    lines_.clear();
    limit_[0] = limit_[1] = 0;
    PairReader reader(data, size);
    std::vector<DxfPolyline> lines;
    double limMax[2] = {0, 0}, extMax[2] = {0, 0};
    bool haveLim = false, haveExt = false, sawSection = false, sawEof = false;
    size_t vertices = 0;
    // What the pairs now describe.
    enum { kNone, kHeaderVar, kLwPolyline, kPolyline, kVertex, kLine, kOther } state = kNone;
    std::string variable;
    DxfPolyline current;
    bool inPolyline = false;  // between POLYLINE and SEQEND
    double pending[2] = {0, 0};
    int pendingHave = 0;
    DPoint lineEnd[2];
    // Stores an LWPOLYLINE or a LINE, which have no end marker of their own and last until the
    // next group 0. A LINE becomes a polyline of its two ends.
    auto finish = [&]() {
        if (state == kLwPolyline || state == kLine) {
            if (state == kLine) current.points = {lineEnd[0], lineEnd[1]};
            lines.push_back(std::move(current));
        } else if (state == kVertex && pendingHave == 3) {
            current.points.push_back(DPoint(pending[0], pending[1]));
        }
        if (state != kVertex && state != kPolyline) current = DxfPolyline();
        pendingHave = 0;
    };
    int code;
    std::string value;
    while (reader.next(code, value)) {
        if (code == 0) {
            // Catches a vertex whose y came before its x; in the usual order it was already stored
            // at group 20.
            if (state == kVertex && pendingHave == 3) current.points.push_back(DPoint(pending[0], pending[1]));
            // Has to run before state changes below, since finish() goes by the entity just read.
            if (state == kLwPolyline || state == kLine) finish();
            pendingHave = 0;
            if (value == "SECTION") sawSection = true;
            if (value == "EOF") {
                sawEof = true;
                break;
            }
            if (value == "LWPOLYLINE") {
                current = DxfPolyline();
                state = kLwPolyline;
            } else if (value == "LINE") {
                current = DxfPolyline();
                lineEnd[0] = lineEnd[1] = DPoint();
                state = kLine;
            } else if (value == "POLYLINE") {
                // A POLYLINE that begins before the last one's SEQEND does not discard it: the
                // earlier one is kept with the vertices it has.
                if (inPolyline) lines.push_back(std::move(current));
                current = DxfPolyline();
                inPolyline = true;
                state = kPolyline;
            } else if (value == "VERTEX" && inPolyline) {
                state = kVertex;
            } else if (value == "SEQEND" && inPolyline) {
                lines.push_back(std::move(current));
                current = DxfPolyline();
                inPolyline = false;
                state = kOther;
            } else {
                state = kOther;
            }
            continue;
        }
        if (code == 9) {
            variable = value;
            state = kHeaderVar;
            continue;
        }
        double v;
        long n;
        switch (state) {
        case kHeaderVar:
            // A header number that does not parse is passed over, while a bad vertex coordinate
            // refuses the whole drawing.
            if ((code == 10 || code == 20) && toNumber(value, v)) {
                const int axis = code == 10 ? 0 : 1;
                if (variable == "$LIMMAX") limMax[axis] = v, haveLim = true;
                if (variable == "$EXTMAX") extMax[axis] = v, haveExt = true;
            }
            break;
        case kLwPolyline:
        case kPolyline:
        case kLine:
            // A negative number counts by its magnitude, so -5 is blue like 5. Group 420 holds red
            // in its high byte and is swapped into COLORREF order: 0xFF8000 becomes 0x0080FF. If
            // both groups occur, the later one wins.
            if (code == 62 && toInt(value, n))
                current.colour = dxfColourOfNumber(static_cast<int>(n < 0 ? -n : n));
            else if (code == 420 && toInt(value, n) && n >= 0 && n <= 0xFFFFFF)
                current.colour = static_cast<COLORREF>(((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF));
            else if (code == 70 && toInt(value, n))
                current.closed = (n & 1) ? 1 : 0;
            else if (state == kLwPolyline && (code == 10 || code == 20)) {
                if (!toNumber(value, v)) return 1;
                // Each x starts a vertex with y 0 and the next y completes it; a y before the
                // first x is dropped.
                if (code == 10) {
                    if (++vertices > kMaxVertices) return 1;
                    current.points.push_back(DPoint(v, 0));
                } else if (!current.points.empty()) {
                    current.points.back().y = v;
                }
            } else if (state == kLine && (code == 10 || code == 20 || code == 11 || code == 21)) {
                if (!toNumber(value, v)) return 1;
                // The last digit picks the end and the tens the axis, so 21 is the y of the second
                // end. Values not given stay 0.
                DPoint& p = lineEnd[code % 10 == 0 ? 0 : 1];
                (code < 20 ? p.x : p.y) = v;
            }
            break;
        case kVertex:
            if (code == 10 || code == 20) {
                if (!toNumber(value, v)) return 1;
                pending[code == 10 ? 0 : 1] = v;
                // Bit 1 marks x and bit 2 marks y, so 3 means both have come. A vertex lacking one
                // of them is not stored.
                pendingHave |= code == 10 ? 1 : 2;
                if (pendingHave == 3 && code == 20) {
                    if (++vertices > kMaxVertices) return 1;
                    current.points.push_back(DPoint(pending[0], pending[1]));
                    pendingHave = 0;
                }
            }
            break;
        default: break;
        }
    }
    // Well-formed pairs without any SECTION are not taken for a drawing, and neither is empty
    // data.
    if (reader.bad() || !sawSection) return 1;
    (void)sawEof;
    // A polyline without its SEQEND is kept with the vertices read so far.
    if (inPolyline) lines.push_back(std::move(current));
    lines_ = std::move(lines);
    if (haveLim)
        limit_[0] = limMax[0], limit_[1] = limMax[1];
    else if (haveExt)
        limit_[0] = extMax[0], limit_[1] = extMax[1];
    return 0;
}

void PTGDxf::getLimits(double& first, double& second) const {
    first = limit_[0];
    second = limit_[1];
}

// Each outline adds one entry to colours, and skipped lines add to neither list, so the new
// entries match the outlines in order. Only colour slot 0 is marked present. A closed outline ends
// with its first vertex again, unless it already did.
PList<PList<SimplePathLocationTriple>> PTGDxf::getOutlinesPaths(PList<ColourInfo>& colours) const {
    PList<PList<SimplePathLocationTriple>> out;
    for (const DxfPolyline& line : lines_) {
        if (line.points.size() < 2) continue;
        PList<SimplePathLocationTriple> triples;
        for (const DPoint& p : line.points) triples.add(SimplePathLocationTriple(p));
        if (line.closed && line.points.front() != line.points.back())
            triples.add(SimplePathLocationTriple(line.points.front()));
        out.add(triples);
        ColourInfo c;
        c.colour[0] = line.colour;
        c.present[0] = 1;
        colours.add(c);
    }
    return out;
}
