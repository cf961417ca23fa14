/*
 * Turns a Document into SVG text and SVG text back into a Document. Writing goes from writeSvg,
 * which works out the page, down to writeShape per shape; reading goes from readSvgFile or readSvg
 * through parseNodes, which builds a bounded tree of SvgNode, to Reader, which turns that tree
 * into layers and shapes. Geometry passes through PathBuilder, which applies the accumulated
 * transform and flips y, since the drawing counts y upwards and the file downwards. What plain SVG
 * has no place for, such as shape kinds and data fields, travels in data- attributes, so writer
 * and reader must change together. A failed read leaves the caller's Document as it was.
 */
#include "corel/svg.h"
#include "besko/StringConv.h"
#include "core/SafeFile.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <libxml/xmlreader.h>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace platform::corel {

namespace {

constexpr const char* kSvgNs = "http://www.w3.org/2000/svg";
constexpr const char* kInkscapeNs = "http://www.inkscape.org/namespaces/inkscape";
// Attribute names: data items are "data-item-" and the field name, the
// field's characters outside [A-Za-z0-9-] written as "_xHHHH_".
constexpr const char* kItemPrefix = "data-item-";

// Six significant digits, so 1234567 is written as 1.23457e+06, which strtod reads back. Infinite,
// NaN and tiny values become a plain 0; this also removes the sign of the -0 that pt makes when it
// negates a y of 0.
std::string svgNumber(double v) {
    if (!std::isfinite(v) || std::fabs(v) < 1e-12) v = 0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// The results go into attribute values. There an XML parser turns a raw newline or tab into a
// space, so these are written as character references and survive a read.
std::string escapeXml(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default:
            // Control characters XML cannot carry are dropped.
            if (static_cast<unsigned char>(c) < 0x20) break;
            out += c;
        }
    }
    return out;
}

// The underscore is itself outside the plain set and becomes _x005F_, so a name that happens to
// contain "_x" cannot be mistaken for an escape when decoded. "Part No" becomes Part_x0020_No.
std::string encodeName(const std::wstring& name) {
    std::string out;
    for (wchar_t c : name) {
        if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-') {
            out += static_cast<char>(c);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "_x%04X_", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

// Reverses encodeName. An underscore that does not begin a well-formed escape is kept as an
// ordinary character, so names written by hand still read.
std::wstring decodeName(const std::string& s) {
    std::wstring out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '_' && i + 2 < s.size() && s[i + 1] == 'x') {
            size_t end = s.find('_', i + 2);
            // One to six hex digits are enough for code points up to 10FFFF; encodeName writes at
            // least four.
            if (end != std::string::npos && end - i - 2 >= 1 && end - i - 2 <= 6) {
                char* stop = nullptr;
                std::string hex = s.substr(i + 2, end - i - 2);
                unsigned long v = std::strtoul(hex.c_str(), &stop, 16);
                if (stop && *stop == 0 && v > 0 && v <= 0x10FFFF) {
                    out += static_cast<wchar_t>(v);
                    // Stops on the closing underscore, and the loop's own step then passes it. For
                    // _x0020_ at position 4, i becomes 10 and reading goes on at 11.
                    i = end;
                    continue;
                }
            }
        }
        out += static_cast<wchar_t>(static_cast<unsigned char>(s[i]));
    }
    return out;
}

// The clamp keeps each component to two hex digits, so the text is exactly seven characters and
// fits the buffer with its terminator.
std::string colour(const Rgb& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255),
                  std::clamp(c.b, 0, 255));
    return buf;
}

// Drawing (y up) to file (y down).
std::string pt(const Point2& p) { return svgNumber(p.x) + "," + svgNumber(-p.y); }

// Writes segment i as the step from node i to node i + 1. When there are fewer segments than
// steps, a default Segment stands in. Empty subpaths are left out.
std::string pathData(const Curve& curve) {
    std::string d;
    for (const SubPath& sp : curve.subPaths) {
        if (sp.nodes.empty()) continue;
        d += (d.empty() ? "M " : " M ") + pt(sp.nodes[0]);
        for (size_t i = 0; i + 1 < sp.nodes.size(); ++i) {
            const Segment seg = i < sp.segments.size() ? sp.segments[i] : Segment{};
            if (seg.curve)
                d += " C " + pt(seg.c1) + " " + pt(seg.c2) + " " + pt(sp.nodes[i + 1]);
            else
                d += " L " + pt(sp.nodes[i + 1]);
        }
        // A closed subpath read by PathBuilder already ends on its first node, so Z adds no
        // further line, and reading the text again adds no further node.
        if (sp.closed) d += " Z";
    }
    return d;
}

// Writes a shape and, for a group, its members by recursion with deeper indentation. Except for
// groups, every kind is written as a path, rectangles and ellipses included; data-kind is what
// lets the reader restore the kind.
void writeShape(std::string& out, const Shape& s, const std::string& indent) {
    if (s.kind == kGroupShape) {
        out += indent + "<g id=\"shape" + std::to_string(s.staticId) + "\" data-kind=\"7\">\n";
        for (const auto& m : s.members)
            if (m) writeShape(out, *m, indent + "  ");
        out += indent + "</g>\n";
        return;
    }
    std::string style;
    // A fountain fill writes its first colour here as an ordinary fill, so other SVG programs show
    // a uniform colour, and its second colour in data-fountain below.
    if (s.fillType == kNoFill)
        style = "fill:none";
    else
        style = "fill:" + colour(s.fillColour);
    if (s.outlineType == 0)
        style += ";stroke:none";
    else
        style += ";stroke:" + colour(s.outlineColour) + ";stroke-width:" + svgNumber(s.outlineWidth);
    out += indent + "<path id=\"shape" + std::to_string(s.staticId) + "\" style=\"" + style + "\" d=\"" +
           pathData(s.curve) + "\"";
    if (s.kind != kCurveShape) out += " data-kind=\"" + std::to_string(s.kind) + "\"";
    if (s.fillType == kFountainFill) out += " data-fountain=\"" + colour(s.fountainColour) + "\"";
    if (s.noDisplayCurve) out += " data-no-display-curve=\"1\"";
    // Fields with an empty name are left out, as they are on reading, because the attribute would
    // be the bare prefix.
    for (const auto& [field, value] : s.values)
        if (!field.empty())
            out += std::string(" ") + kItemPrefix + encodeName(field) + "=\"" + escapeXml(wideToUtf8(value)) + "\"";
    out += "/>\n";
}

// ---- reading ----

// An element as the bounded reader keeps it.
struct SvgNode {
    std::string name;                          // local name, in the SVG namespace (others are kept with a prefix "?")
    std::map<std::string, std::string> attrs;  // by local name; Inkscape's own as "inkscape:..."
    std::vector<std::unique_ptr<SvgNode>> children;
};

// 2-D affine transform (a c e / b d f).
struct Affine {
    // The defaults are the identity, which is what an element without a transform gets.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // Order matters: translate by 10 and then scale by 2 takes x = 1 to 22, while the other order
    // gives 12.
    Affine then(const Affine& o) const {  // this, then o
        return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    Point2 apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    // The square root of the area factor gives one number for an uneven scaling: factors of 2 and
    // 8 give 4. Stroke widths use it, as an outline has a single width.
    double scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// A comma counts as blank, so "1,2" and "1 2" scan alike; the trimming of colours and style values
// strips commas too.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Numbers from a list ("1,2 3e2-4").
class NumberScanner {
public:
    // Keeps a reference, not a copy, so the scanned string must outlive the scanner.
    explicit NumberScanner(const std::string& s) : s_(s) {}
    void skip() {
        while (i_ < s_.size() && isSpace(s_[i_])) ++i_;
    }
    bool atEnd() {
        skip();
        return i_ >= s_.size();
    }
    // Gives 0 at the end of the text and does not consume the character; advance does that.
    char peek() {
        skip();
        return i_ < s_.size() ? s_[i_] : 0;
    }
    void advance() { ++i_; }
    // A number ends where strtod stops, so "1,2 3e2-4" gives 1, 2, 300 and -4. On unreadable text
    // the position stays in front of it, and further calls fail as well, so callers may read
    // several values and test them together at the end.
    std::optional<double> next() {
        skip();
        if (i_ >= s_.size()) return std::nullopt;
        const char* begin = s_.c_str() + i_;
        char* end = nullptr;
        double v = std::strtod(begin, &end);
        // strtod also accepts words such as "inf" and overflows to infinity; neither may reach the
        // geometry.
        if (end == begin || !std::isfinite(v)) return std::nullopt;
        i_ += static_cast<size_t>(end - begin);
        return v;
    }
    // An arc flag: a single 0 or 1, which may stand without a separator.
    std::optional<double> flag() {
        skip();
        // In "0110 10" the flags are 0 and 1 and the next number is 10; reading the flags with
        // next would take 0110 as the single number 110.
        if (i_ < s_.size() && (s_[i_] == '0' || s_[i_] == '1')) return double(s_[i_++] - '0');
        return std::nullopt;
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

// Reads a list such as "translate(10,0) scale(2)" into one matrix. A name that is not known or
// lacks the numbers it needs counts as the identity, and a missing parenthesis ends the reading
// with what was gathered so far.
Affine parseTransform(const std::string& text) {
    Affine total;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (isSpace(text[i]))) ++i;
        size_t open = text.find('(', i);
        if (open == std::string::npos) break;
        size_t close = text.find(')', open);
        if (close == std::string::npos) break;
        std::string name = text.substr(i, open - i);
        while (!name.empty() && isSpace(name.back())) name.pop_back();
        std::string args = text.substr(open + 1, close - open - 1);
        NumberScanner sc(args);
        std::vector<double> v;
        while (auto n = sc.next()) v.push_back(*n);
        Affine t;
        if (name == "matrix" && v.size() == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (name == "translate" && !v.empty()) {
            t.e = v[0];
            t.f = v.size() > 1 ? v[1] : 0;
        } else if (name == "scale" && !v.empty()) {
            t.a = v[0];
            t.d = v.size() > 1 ? v[1] : v[0];
        } else if (name == "rotate" && !v.empty()) {
            // A centre counts only when there are exactly three numbers; otherwise the turn is
            // about the origin.
            double r = v[0] * M_PI / 180, cx = v.size() == 3 ? v[1] : 0, cy = v.size() == 3 ? v[2] : 0;
            Affine rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            // Moves the centre to the origin, turns, and moves it back. With rotate(90,10,0) the
            // point (20,0) goes to (10,0), then (0,10), then (10,10).
            t = Affine{1, 0, 0, 1, -cx, -cy}.then(rot).then(Affine{1, 0, 0, 1, cx, cy});
        } else if (name == "skewX" && !v.empty()) {
            t.c = std::tan(v[0] * M_PI / 180);
        } else if (name == "skewY" && !v.empty()) {
            t.b = std::tan(v[0] * M_PI / 180);
        }
        // The list applies right to left: the last is nearest the points.
        total = t.then(total);
        i = close + 1;
    }
    return total;
}

// Builds subpaths in file coordinates, then maps them to the drawing.
class PathBuilder {
public:
    // The matrix must lead from the element's own coordinates to millimetres with y still down;
    // map does the flip.
    explicit PathBuilder(const Affine& toDrawing) : m_(toDrawing) {}
    void moveTo(double x, double y) {
        // Puts away the subpath before it, which stays open unless close was called.
        finish();
        cur_ = {x, y};
        start_ = cur_;
        sp_.nodes.push_back(map(cur_));
        open_ = true;
    }
    void lineTo(double x, double y) {
        ensure();
        cur_ = {x, y};
        sp_.segments.push_back(Segment{});
        sp_.nodes.push_back(map(cur_));
    }
    void cubicTo(double x1, double y1, double x2, double y2, double x, double y) {
        ensure();
        Segment s;
        s.curve = true;
        // Mapping the control points is enough to transform the whole cubic, since an affine map
        // of a Bezier curve is the curve of the mapped points.
        s.c1 = map({x1, y1});
        s.c2 = map({x2, y2});
        cur_ = {x, y};
        sp_.segments.push_back(s);
        sp_.nodes.push_back(map(cur_));
    }
    // Makes the closing side explicit: a square drawn with four nodes and three segments ends with
    // five nodes and four segments, the last node equal to the first.
    void close() {
        if (!open_) return;
        const Point2 first = sp_.nodes.front();
        if (sp_.nodes.size() > 1 && !(sp_.nodes.back() == first)) {
            sp_.segments.push_back(Segment{});
            sp_.nodes.push_back(first);
        }
        sp_.closed = true;
        // Drawing after a close goes on from the start of the closed subpath, and relative
        // commands count from there.
        cur_ = start_;
        finish();
    }
    // Given in the element's own coordinates, before the transform, because relative commands and
    // arcs are worked out there.
    Point2 current() const { return cur_; }
    // Call it last: it puts away the subpath in progress and moves the curve out of the builder.
    Curve take() {
        finish();
        return std::move(curve_);
    }

private:
    void ensure() {
        // Lets a line or curve follow a close without a move: in "M0 0 L10 0 L10 10 Z L5 5" the
        // last line starts a new subpath at (0,0).
        if (!open_) {
            sp_.nodes.push_back(map(cur_));
            start_ = cur_;
            open_ = true;
        }
    }
    void finish() {
        // A subpath with a single node has nothing to draw and is dropped, so a lone move leaves
        // no trace in the curve.
        if (open_ && sp_.nodes.size() > 1) curve_.subPaths.push_back(std::move(sp_));
        sp_ = SubPath{};
        open_ = false;
    }
    Point2 map(const Point2& p) const {
        Point2 q = m_.apply(p.x, p.y);
        return {q.x, -q.y};
    }
    // Nodes in sp_ and curve_ are already in drawing coordinates, while cur_ and start_ are not;
    // do not mix the two. While a subpath is open it has one node more than it has segments.
    Affine m_;
    Curve curve_;
    SubPath sp_;
    Point2 cur_, start_;
    bool open_ = false;
};

// An elliptical arc as cubics (endpoint form).
void arcTo(PathBuilder& pb, double rx, double ry, double phiDeg, bool large, bool sweep, double x, double y) {
    const Point2 p0 = pb.current();
    // Equal end points leave the ellipse undetermined, and SVG draws nothing then. A full circle
    // therefore needs two arcs, as readShape makes them.
    if ((p0.x == x && p0.y == y)) return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // With a radius of zero SVG asks for a straight line; it also keeps the divisions below from
    // dividing by zero.
    if (rx < 1e-12 || ry < 1e-12) {
        pb.lineTo(x, y);
        return;
    }
    const double phi = phiDeg * M_PI / 180, cp = std::cos(phi), spn = std::sin(phi);
    const double dx = (p0.x - x) / 2, dy = (p0.y - y) / 2;
    // Half the vector between the end points, turned into the axes of the ellipse, where the
    // remaining steps can ignore the rotation.
    const double x1 = cp * dx + spn * dy, y1 = -spn * dx + cp * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the radii are too short to span the end points, and both grow by the same factor
    // until they just do. Radii of 5 over a distance of 20 give lambda 4 and become 10.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After the radii have grown the numerator is zero up to rounding and may fall just below; the
    // maximum keeps the root real.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses pass through both points; the flags choose between their centres through this
    // sign.
    if (large == sweep) coef = -coef;
    const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
    const double cx = cp * cx1 - spn * cy1 + (p0.x + x) / 2, cy = spn * cx1 + cp * cy1 + (p0.y + y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double t1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dt = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives the short way round, between minus and plus half a turn. A full turn is added or
    // taken away when that runs against the sweep flag.
    if (!sweep && dt > 0) dt -= 2 * M_PI;
    if (sweep && dt < 0) dt += 2 * M_PI;
    // At most a quarter turn per cubic keeps the error small, so a half circle takes two pieces.
    // The small subtraction keeps rounding from cutting an exact quarter into two.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(dt) / (M_PI / 2) - 1e-9)));
    // The handle length as a share of the derivative, about 0.5523 for a quarter turn. It takes
    // the sign of step, so arcs in either direction use the same formula.
    const double step = dt / n, k = 4.0 / 3.0 * std::tan(step / 4);
    auto onEllipse = [&](double t) {
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return Point2{cp * ex - spn * ey + cx, spn * ex + cp * ey + cy};
    };
    auto deriv = [&](double t) {
        double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return Point2{cp * ex - spn * ey, spn * ex + cp * ey};
    };
    double t = t1;
    for (int i = 0; i < n; ++i) {
        Point2 a = onEllipse(t), da = deriv(t), b = onEllipse(t + step), db = deriv(t + step);
        // The last piece ends on the exact point asked for, not the computed one; otherwise
        // rounding would leave a sliver for close to bridge.
        Point2 end = i + 1 == n ? Point2{x, y} : b;
        pb.cubicTo(a.x + k * da.x, a.y + k * da.y, b.x - k * db.x, b.y - k * db.y, end.x, end.y);
        t += step;
    }
}

// Reads path data command by command into a PathBuilder. A letter sets the command, and numbers
// without a letter repeat the last one. Positions are worked out in the path's own coordinates; m
// is applied inside the builder.
Curve parsePath(const std::string& d, const Affine& m) {
    PathBuilder pb(m);
    NumberScanner sc(d);
    char cmd = 0;
    // The last control point, meaningful only when lastCmd is a curve of the matching family; S
    // and T test for that before using it.
    Point2 lastCtrl;
    char lastCmd = 0;
    while (!sc.atEnd()) {
        char c = sc.peek();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c;
            sc.advance();
            if (cmd == 'Z' || cmd == 'z') {
                pb.close();
                lastCmd = 'Z';
                continue;
            }
        } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
            break;  // numbers without a command: the rest is not read
        }
        const bool rel = std::islower(static_cast<unsigned char>(cmd));
        const Point2 cur = pb.current();
        // Relative commands count from the current point, absolute ones from zero, so the cases
        // below simply add the offset.
        const double ox = rel ? cur.x : 0, oy = rel ? cur.y : 0;
        auto get = [&](size_t n, std::array<double, 7>& out) {
            for (size_t i = 0; i < n; ++i) {
                auto v = sc.next();
                if (!v) return false;
                out[i] = *v;
            }
            return true;
        };
        std::array<double, 7> v{};
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        bool ok = true;
        switch (up) {
        case 'M':
            if ((ok = get(2, v))) {
                pb.moveTo(ox + v[0], oy + v[1]);
                // Further pairs after a move are lines: "M 0 0 10 0" draws a line to (10,0).
                cmd = rel ? 'l' : 'L';
            }
            break;
        case 'L':
            if ((ok = get(2, v))) pb.lineTo(ox + v[0], oy + v[1]);
            break;
        case 'H':
            if ((ok = get(1, v))) pb.lineTo(ox + v[0], cur.y);
            break;
        case 'V':
            if ((ok = get(1, v))) pb.lineTo(cur.x, oy + v[0]);
            break;
        case 'C':
            if ((ok = get(6, v))) {
                pb.cubicTo(ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]);
                lastCtrl = {ox + v[2], oy + v[3]};
            }
            break;
        case 'S':
            if ((ok = get(4, v))) {
                // A smooth curve mirrors the previous control point in the current point: from
                // (10,0) with the control at (8,3) the new one is (12,-3). After any other command
                // it is the current point itself.
                Point2 c1 =
                    (lastCmd == 'C' || lastCmd == 'S') ? Point2{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y} : cur;
                pb.cubicTo(c1.x, c1.y, ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
                lastCtrl = {ox + v[0], oy + v[1]};
            }
            break;
        case 'Q':
        case 'T':
            if ((ok = get(up == 'Q' ? 4 : 2, v))) {
                Point2 q, e;
                if (up == 'Q') {
                    q = {ox + v[0], oy + v[1]};
                    e = {ox + v[2], oy + v[3]};
                } else {
                    q = (lastCmd == 'Q' || lastCmd == 'T') ? Point2{2 * cur.x - lastCtrl.x, 2 * cur.y - lastCtrl.y}
                                                           : cur;
                    e = {ox + v[0], oy + v[1]};
                }
                // Raises the quadratic curve to a cubic by placing each handle two thirds of the
                // way to the single control point. From (0,0) over (3,3) to (6,0) the handles are
                // (2,2) and (4,2).
                pb.cubicTo(cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y),
                           e.x + 2.0 / 3 * (q.x - e.x), e.y + 2.0 / 3 * (q.y - e.y), e.x, e.y);
                // Keeps the quadratic control point, not the cubic handles, as a following T
                // mirrors that one.
                lastCtrl = q;
            }
            break;
        case 'A': {
            // Separate initialisers run from left to right, so the values are taken in path order.
            // As arguments of one call their order would not be fixed.
            auto rx = sc.next(), ry = sc.next(), rot = sc.next();
            auto large = sc.flag(), sweep = sc.flag();
            auto x = sc.next(), y = sc.next();
            ok = rx && ry && rot && large && sweep && x && y;
            if (ok) arcTo(pb, *rx, *ry, *rot, *large != 0, *sweep != 0, ox + *x, oy + *y);
            break;
        }
        default: ok = false;
        }
        if (!ok) break;  // a path in error is drawn up to the error
        lastCmd = up;
    }
    return pb.take();
}

// Understands #rrggbb, #rgb and the few names below, spelled in lower case; for anything else the
// caller decides what an unknown paint means.
std::optional<Rgb> parseColour(std::string s) {
    while (!s.empty() && isSpace(s.front())) s.erase(s.begin());
    while (!s.empty() && isSpace(s.back())) s.pop_back();
    if (s.size() == 7 && s[0] == '#') {
        unsigned r, g, b;
        if (std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) return Rgb{int(r), int(g), int(b)};
    }
    if (s.size() == 4 && s[0] == '#') {
        unsigned r, g, b;
        // One digit stands for two equal ones, hence the factor 17: #f80 gives 255, 136, 0.
        if (std::sscanf(s.c_str() + 1, "%1x%1x%1x", &r, &g, &b) == 3) return Rgb{int(r * 17), int(g * 17), int(b * 17)};
    }
    static const std::map<std::string, Rgb> named{
        {"black", {0, 0, 0}},  {"white", {255, 255, 255}}, {"red", {255, 0, 0}},      {"green", {0, 128, 0}},
        {"blue", {0, 0, 255}}, {"yellow", {255, 255, 0}},  {"gray", {128, 128, 128}}, {"grey", {128, 128, 128}}};
    auto it = named.find(s);
    if (it != named.end()) return it->second;
    return std::nullopt;
}

// The presentation properties a shape inherits and sets.
struct Paint {
    // The initial values SVG gives these properties. They stay text until readShape, because
    // "none" and url(...) are not colours but still have to be inherited.
    std::string fill = "black", stroke = "none", strokeWidth = "1";
};

// p arrives by value as the parent's paint and is overlaid, first with the attributes and then
// with the style. The order lets the style win: fill="red" with style="fill:blue" is blue.
Paint paintOf(const SvgNode& n, Paint p) {
    auto set = [&](const std::string& key, const std::string& value) {
        if (key == "fill") p.fill = value;
        if (key == "stroke") p.stroke = value;
        if (key == "stroke-width") p.strokeWidth = value;
    };
    for (const char* k : {"fill", "stroke", "stroke-width"}) {
        auto it = n.attrs.find(k);
        if (it != n.attrs.end()) set(k, it->second);
    }
    auto st = n.attrs.find("style");
    if (st != n.attrs.end()) {
        const std::string& s = st->second;
        size_t i = 0;
        while (i < s.size()) {
            size_t semi = s.find(';', i);
            if (semi == std::string::npos) semi = s.size();
            std::string decl = s.substr(i, semi - i);
            size_t colon = decl.find(':');
            // A declaration without a colon is passed over, and the ones after it are still read.
            if (colon != std::string::npos) {
                std::string key = decl.substr(0, colon), value = decl.substr(colon + 1);
                auto trim = [](std::string& t) {
                    while (!t.empty() && isSpace(t.front())) t.erase(t.begin());
                    while (!t.empty() && isSpace(t.back())) t.pop_back();
                };
                trim(key);
                trim(value);
                set(key, value);
            }
            i = semi + 1;
        }
    }
    return p;
}

// The fallback serves both a missing attribute and an unreadable one. Text after the number is not
// looked at, so "10px" gives 10.
double attrNumber(const SvgNode& n, const char* name, double fallback = 0) {
    auto it = n.attrs.find(name);
    if (it == n.attrs.end()) return fallback;
    NumberScanner sc(it->second);
    auto v = sc.next();
    return v ? *v : fallback;
}

// A length with its unit, in millimetres; user units are CSS pixels.
std::optional<double> lengthMm(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // Zero and negative lengths count as absent, because readRoot makes a scale of the result and
    // a zero would flatten the drawing.
    if (end == begin || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string unit(end);
    if (unit == "mm") return v;
    if (unit == "cm") return v * 10;
    if (unit == "in") return v * 25.4;
    if (unit == "pt") return v * 25.4 / 72;
    if (unit == "pc") return v * 25.4 / 6;
    // 96 pixels make an inch, so "96" and "96px" both give 25.4.
    if (unit.empty() || unit == "px") return v * 25.4 / 96;
    return std::nullopt;
}

// Fills a fresh Document from the node tree. Set currentName_ first, then call readRoot once and
// finish once: finish relies on readRoot having made at least one layer and having seen the ids in
// use.
class Reader {
public:
    Reader(Document& doc) : doc_(doc) {}

    void readRoot(const SvgNode& svg) {
        // Map user units to millimetres: the viewBox over the width and
        // height, or CSS pixels without them.
        Affine base{25.4 / 96, 0, 0, 25.4 / 96, 0, 0};
        auto vb = svg.attrs.find("viewBox");
        auto w = svg.attrs.find("width");
        auto h = svg.attrs.find("height");
        if (vb != svg.attrs.end()) {
            NumberScanner sc(vb->second);
            auto x = sc.next(), y = sc.next(), vw = sc.next(), vh = sc.next();
            if (x && y && vw && vh && *vw > 0 && *vh > 0) {
                std::optional<double> wm = w != svg.attrs.end() ? lengthMm(w->second) : std::nullopt;
                std::optional<double> hm = h != svg.attrs.end() ? lengthMm(h->second) : std::nullopt;
                // Width over viewBox width gives millimetres per unit: 210mm over 420 units is
                // 0.5. Without a usable width the height decides both axes, and without either a
                // unit is a pixel. Files from writeSvg give both sizes alike and so come out at 1.
                double sx = wm ? *wm / *vw : hm ? *hm / *vh : 25.4 / 96;
                double sy = hm ? *hm / *vh : sx;
                // User coordinates keep their origin: the page's place is no move.
                base = {sx, 0, 0, sy, 0, 0};
            }
        }
        auto fields = svg.attrs.find("data-fields");
        if (fields != svg.attrs.end()) {
            doc_.dataFields.clear();
            std::string word;
            // The added blank flushes the last word. Splitting at blanks is possible because
            // encodeName writes a blank inside a name as _x0020_. Repeated names are taken once.
            for (char c : fields->second + " ") {
                if (c == ' ') {
                    if (!word.empty() && !doc_.hasField(decodeName(word))) doc_.dataFields.push_back(decodeName(word));
                    word.clear();
                } else {
                    word += c;
                }
            }
            if (doc_.dataFields.empty()) doc_.dataFields.push_back(L"Name");
        }
        Paint paint = paintOf(svg, Paint{});
        LayerPtr loose;  // shapes outside any layer
        for (const auto& child : svg.children) {
            const SvgNode& n = *child;
            // Only groups directly under the root become layers; a layer group nested deeper is
            // read as an ordinary group shape.
            if (n.name == "g" && isLayer(n)) {
                auto layer = std::make_shared<Layer>();
                auto label = n.attrs.find("inkscape:label");
                layer->name = label != n.attrs.end() ? utf8ToWide(label->second) : L"Layer";
                Affine m = transformOf(n).then(base);
                Paint lp = paintOf(n, paint);
                for (const auto& c : n.children) readShape(*c, m, lp, layer->shapes);
                layers_.push_back(layer);
            } else if (!isShapeElement(n)) {
                // Passed over before the loose layer is made, so that definitions or metadata
                // alone do not add a layer.
                continue;
            } else {
                // Loose shapes share one layer, which takes its place in the order where the first
                // of them stands.
                if (!loose) {
                    loose = std::make_shared<Layer>();
                    loose->name = L"Layer 1";
                    layers_.push_back(loose);
                }
                readShape(n, base, paint, loose->shapes);
            }
        }
        // finish takes the front layer, so there has to be one even for an empty drawing.
        if (layers_.empty()) {
            auto layer = std::make_shared<Layer>();
            layer->name = L"Layer 1";
            layers_.push_back(layer);
        }
    }

    void finish() {
        // Shapes whose ids carry no usable identifier get the next ones.
        int32_t next = 1;
        // Starts above the highest identifier in the file: with 3 and 7 in use the first new one
        // is 8. identify keeps identifiers below INT32_MAX, so adding one does not overflow.
        for (int32_t id : used_) next = std::max(next, id + 1);
        for (Shape* s : unnamed_) s->staticId = next++;
        doc_.layers = layers_;
        doc_.current = layers_.front();
        // When no layer has the name the first one stays current; when several do, the last of
        // them wins.
        for (const auto& l : layers_)
            if (l->name == currentName_) doc_.current = l;
        doc_.selection.clear();
        doc_.nextStaticId = next;
    }

    std::wstring currentName_;

private:
    static bool isShapeElement(const SvgNode& n) {
        // These are the elements readShape has a branch for. A new one must be added in both
        // places, or it would be read inside layers but ignored directly under the root.
        static const std::set<std::string> names{"g",       "a",    "switch",   "path",    "rect", "circle",
                                                 "ellipse", "line", "polyline", "polygon", "image"};
        return names.count(n.name) > 0;
    }
    static bool isLayer(const SvgNode& n) {
        auto it = n.attrs.find("inkscape:groupmode");
        return it != n.attrs.end() && it->second == "layer";
    }
    static Affine transformOf(const SvgNode& n) {
        auto it = n.attrs.find("transform");
        return it == n.attrs.end() ? Affine{} : parseTransform(it->second);
    }

    void identify(const SvgNode& n, Shape& s) {
        auto id = n.attrs.find("id");
        // The length limit leaves at most nine digits after "shape", which fit a 32-bit long.
        if (id != n.attrs.end() && id->second.rfind("shape", 0) == 0 && id->second.size() > 5 &&
            id->second.size() <= 14) {
            char* end = nullptr;
            long v = std::strtol(id->second.c_str() + 5, &end, 10);
            // The first shape with a number keeps it; a repeated one, or an id such as shape12-3,
            // is numbered anew in finish, once the identifiers in use are known.
            if (end && *end == 0 && v > 0 && v < INT32_MAX && !used_.count(int32_t(v))) {
                s.staticId = int32_t(v);
                used_.insert(s.staticId);
                return;
            }
        }
        unnamed_.push_back(&s);
    }

    // Reads one element, and for groups its children, and appends the shape to into. An element
    // that yields nothing to draw returns early and leaves no shape. The recursion is as deep as
    // the tree, which parseNodes limits.
    void readShape(const SvgNode& n, const Affine& parent, const Paint& inherited, std::vector<ShapePtr>& into) {
        if (n.name == "defs" || n.name == "metadata" || n.name == "title" || n.name == "desc" ||
            n.name == "sodipodi:namedview")
            return;
        auto shape = std::make_shared<Shape>();
        // The element's own transform lies nearest its points, the parent's comes after.
        const Affine m = transformOf(n).then(parent);
        const Paint p = paintOf(n, inherited);
        if (n.name == "g" || n.name == "a" || n.name == "switch") {
            shape->kind = kGroupShape;
            for (const auto& c : n.children) readShape(*c, m, p, shape->members);
            if (shape->members.empty()) return;
        } else if (n.name == "image") {
            shape->kind = kBitmapShape;
            shape->noDisplayCurve = true;
        } else if (n.name == "path") {
            auto d = n.attrs.find("d");
            if (d == n.attrs.end()) return;
            shape->curve = parsePath(d->second, m);
        } else if (n.name == "rect") {
            double x = attrNumber(n, "x"), y = attrNumber(n, "y"), w = attrNumber(n, "width"),
                   h = attrNumber(n, "height");
            if (w <= 0 || h <= 0) return;
            shape->kind = kRectangleShape;
            PathBuilder pb(m);
            pb.moveTo(x, y);
            pb.lineTo(x + w, y);
            pb.lineTo(x + w, y + h);
            pb.lineTo(x, y + h);
            pb.close();
            shape->curve = pb.take();
        } else if (n.name == "circle" || n.name == "ellipse") {
            double cx = attrNumber(n, "cx"), cy = attrNumber(n, "cy");
            double rx = n.name == "circle" ? attrNumber(n, "r") : attrNumber(n, "rx");
            double ry = n.name == "circle" ? rx : attrNumber(n, "ry");
            if (rx <= 0 || ry <= 0) return;
            shape->kind = kEllipseShape;
            PathBuilder pb(m);
            // Two half arcs, since an arc that ends where it starts draws nothing.
            pb.moveTo(cx + rx, cy);
            arcTo(pb, rx, ry, 0, false, true, cx - rx, cy);
            arcTo(pb, rx, ry, 0, false, true, cx + rx, cy);
            pb.close();
            shape->curve = pb.take();
        } else if (n.name == "line") {
            PathBuilder pb(m);
            pb.moveTo(attrNumber(n, "x1"), attrNumber(n, "y1"));
            pb.lineTo(attrNumber(n, "x2"), attrNumber(n, "y2"));
            shape->curve = pb.take();
        } else if (n.name == "polyline" || n.name == "polygon") {
            auto pts = n.attrs.find("points");
            if (pts == n.attrs.end()) return;
            NumberScanner sc(pts->second);
            PathBuilder pb(m);
            bool first = true;
            while (true) {
                auto x = sc.next(), y = sc.next();
                // A last x without its y is dropped, and the points before it are kept.
                if (!x || !y) break;
                if (first)
                    pb.moveTo(*x, *y);
                else
                    pb.lineTo(*x, *y);
                first = false;
            }
            if (n.name == "polygon") pb.close();
            shape->curve = pb.take();
        } else {
            return;  // text and what else the drawing has no shape for
        }
        auto kind = n.attrs.find("data-kind");
        if (kind != n.attrs.end() && n.name != "g") {
            // atoi gives 0 for text that is no number, and the kind found from the element then
            // stands.
            int k = std::atoi(kind->second.c_str());
            if (k > 0 && k != kGroupShape) shape->kind = k;
        }
        if (shape->kind != kGroupShape) {
            // The kind from data-kind must already be set here: a bitmap is written as a path with
            // empty data, and only its kind saves it from being dropped.
            if (shape->kind != kBitmapShape && shape->curve.subPaths.empty()) return;
            auto fill = parseColour(p.fill);
            // A url(...) paint, such as a gradient, has no colour to take over, but the shape
            // still counts as filled and keeps its default colour.
            if (p.fill != "none" && (fill || p.fill.rfind("url(", 0) == 0)) {
                shape->fillType = kUniformFill;
                if (fill) shape->fillColour = *fill;
            }
            auto fountain = n.attrs.find("data-fountain");
            // The first colour came with the ordinary fill, so data-fountain has no effect on a
            // shape whose fill is none.
            if (fountain != n.attrs.end() && shape->fillType != kNoFill) {
                shape->fillType = kFountainFill;
                if (auto c = parseColour(fountain->second)) shape->fountainColour = *c;
            }
            auto stroke = parseColour(p.stroke);
            if (p.stroke == "none" || (!stroke && p.stroke.rfind("url(", 0) != 0)) {
                shape->outlineType = 0;
            } else {
                shape->outlineType = 1;
                if (stroke) shape->outlineColour = *stroke;
                // A width in user units, scaled as the shape is.
                NumberScanner sc(p.strokeWidth);
                double width = sc.next().value_or(1);
                // With pixel units a stroke-width of 2 becomes 2 * 25.4 / 96, about 0.53 mm.
                shape->outlineWidth = std::max(0.0, width * m.scale());
            }
            // The presence of the attribute decides, whatever its value.
            if (n.attrs.count("data-no-display-curve")) shape->noDisplayCurve = true;
        }
        for (const auto& [key, value] : n.attrs)
            if (key.rfind(kItemPrefix, 0) == 0) {
                std::wstring field = decodeName(key.substr(std::strlen(kItemPrefix)));
                if (field.empty()) continue;  // no field has an empty name
                shape->values[field] = utf8ToWide(value);
                // A field found on a shape but absent from data-fields is added, so drawings by
                // other hands show their items too.
                if (!doc_.hasField(field)) doc_.dataFields.push_back(field);
            }
        // Comes after the early returns, so an element that is dropped does not use up its
        // identifier.
        identify(n, *shape);
        into.push_back(shape);
    }

    Document& doc_;
    std::vector<LayerPtr> layers_;
    std::set<int32_t> used_;
    std::vector<Shape*> unnamed_;
};

// The bounded parse into nodes.
bool parseNodes(const std::string& text, SvgNode& root, std::string& error) {
    if (text.size() > kMaxSvgBytes) {
        error = "the drawing is larger than 64 MiB";
        return false;
    }
    // Entities could make a small file expand without end; a drawing needs none.
    if (text.find("<!ENTITY") != std::string::npos) {
        error = "the drawing declares entities";
        return false;
    }
    std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
        xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeTextReader);
    if (!reader) {
        error = "the drawing cannot be read";
        return false;
    }
    std::vector<SvgNode*> stack;
    size_t nodes = 0;
    bool sawRoot = false;
    int r;
    // The reader answers 1 for a node, 0 at the end and a negative value on an error, which is
    // told apart after the loop.
    while ((r = xmlTextReaderRead(reader.get())) == 1) {
        // Text, comments and end tags count as well as elements, and attributes are added to the
        // same counter below.
        if (++nodes > kMaxSvgNodes) {
            error = "the drawing has more than a million nodes";
            return false;
        }
        const int type = xmlTextReaderNodeType(reader.get());
        // Entity replacement is not switched on, so references to entities other than the
        // predefined ones show up here as nodes and are refused.
        if (type == XML_READER_TYPE_ENTITY_REFERENCE || type == XML_READER_TYPE_ENTITY) {
            error = "the drawing uses entities";
            return false;
        }
        if (type == XML_READER_TYPE_END_ELEMENT) {
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        if (type != XML_READER_TYPE_ELEMENT) continue;
        const int depth = xmlTextReaderDepth(reader.get());
        if (depth >= kMaxSvgDepth) {
            error = "the drawing is nested more than 64 levels deep";
            return false;
        }
        const xmlChar* local = xmlTextReaderConstLocalName(reader.get());
        const xmlChar* ns = xmlTextReaderConstNamespaceUri(reader.get());
        std::string name = local ? reinterpret_cast<const char*>(local) : "";
        const std::string nsText = ns ? reinterpret_cast<const char*>(ns) : "";
        // Foreign elements get a prefix so that a rect of another namespace does not match an SVG
        // name. An element without a namespace keeps its plain name, so a file that leaves out the
        // xmlns is still read.
        if (nsText.find("sodipodi") != std::string::npos)
            name = "sodipodi:" + name;
        else if (!nsText.empty() && nsText != kSvgNs)
            name = "?" + name;
        SvgNode* node;
        if (!sawRoot) {
            if (name != "svg") {
                error = "the file is no SVG drawing";
                return false;
            }
            sawRoot = true;
            node = &root;
        } else {
            if (stack.empty()) continue;
            stack.back()->children.push_back(std::make_unique<SvgNode>());
            // The child is held by a unique_ptr, so this pointer stays good on the stack when the
            // vector of children grows.
            node = stack.back()->children.back().get();
        }
        node->name = name;
        // Has to be asked before moving to the attributes, as the question is about the element
        // the reader stands on.
        const bool empty = xmlTextReaderIsEmptyElement(reader.get()) == 1;
        while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1) {
            if (++nodes > kMaxSvgNodes) {
                error = "the drawing has more than a million nodes";
                return false;
            }
            const xmlChar* an = xmlTextReaderConstLocalName(reader.get());
            const xmlChar* ans = xmlTextReaderConstNamespaceUri(reader.get());
            const xmlChar* av = xmlTextReaderConstValue(reader.get());
            if (!an) continue;
            std::string key = reinterpret_cast<const char*>(an);
            std::string ansText = ans ? reinterpret_cast<const char*>(ans) : "";
            // The prefix keeps inkscape:label and inkscape:groupmode apart from plain attributes
            // of the same local name.
            if (ansText == kInkscapeNs)
                key = "inkscape:" + key;
            else if (!ansText.empty())
                continue;  // xlink, sodipodi and the like
            node->attrs[key] = av ? reinterpret_cast<const char*>(av) : "";
        }
        xmlTextReaderMoveToElement(reader.get());
        // An empty element such as <path/> brings no end node, so pushing it would put the stack
        // out of step with the pops above.
        if (!empty) stack.push_back(node);
    }
    if (r != 0 || !sawRoot) {
        error = sawRoot ? "the drawing is not well-formed XML" : "the file is no SVG drawing";
        return false;
    }
    return true;
}

}  // namespace

// Works out the page from the shapes' nodes, then writes the root with the document's own data,
// and then the layers in order. Null layers and shapes are passed over.
std::string writeSvg(const Document& doc) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    // Gathers the bounds in file coordinates, with y already downwards. Only nodes count, not
    // control points, so a curve may bulge beyond them into the margin.
    std::function<void(const Shape&)> extent = [&](const Shape& s) {
        for (const auto& m : s.members)
            if (m) extent(*m);
        for (const auto& sp : s.curve.subPaths)
            for (const auto& exact : sp.nodes) {
                // The page is figured from the numbers as written, so that
                // the file read back writes the same page.
                const Point2 p{std::strtod(svgNumber(exact.x).c_str(), nullptr),
                               -std::strtod(svgNumber(-exact.y).c_str(), nullptr)};
                if (!any) {
                    minX = maxX = p.x;
                    minY = maxY = -p.y;
                    any = true;
                }
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, -p.y);
                maxY = std::max(maxY, -p.y);
            }
    };
    for (const auto& s : doc.allShapes())
        if (s) extent(*s);
    // A page around the shapes, 10 mm margin, at least 100 mm square.
    double w = std::max(100.0, maxX - minX + 20), h = std::max(100.0, maxY - minY + 20);
    // Extents beyond what a number holds would write a page of no size,
    // which reads back at another scale.
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(minX + maxX) || !std::isfinite(minY + maxY)) {
        w = h = 100;
        any = false;
    }
    // Centres the page on the shapes: x from 0 to 50 gives a width of 100 and a left edge of -25.
    // Without shapes the page is centred on the origin.
    double x0 = any ? (minX + maxX) / 2 - w / 2 : -w / 2, y0 = any ? (minY + maxY) / 2 - h / 2 : -h / 2;
    std::string fields;
    for (const auto& f : doc.dataFields)
        if (!f.empty()) fields += (fields.empty() ? "" : " ") + encodeName(f);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    // Width and height in millimetres repeat the viewBox size, so one user unit is one millimetre
    // and coordinates are written without conversion.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"" + std::string(kInkscapeNs) + "\" width=\"" +
           svgNumber(w) + "mm\" height=\"" + svgNumber(h) + "mm\" viewBox=\"" + svgNumber(x0) + " " + svgNumber(y0) +
           " " + svgNumber(w) + " " + svgNumber(h) + "\" data-fields=\"" + escapeXml(fields) + "\"";
    if (doc.current) out += " data-current-layer=\"" + escapeXml(wideToUtf8(doc.current->name)) + "\"";
    out += ">\n";
    int n = 0;
    for (const auto& layer : doc.layers) {
        if (!layer) continue;
        // The running id is there for other programs; on reading, a layer is known by its label,
        // and data-current-layer refers to that as well.
        out += "  <g inkscape:groupmode=\"layer\" id=\"layer" + std::to_string(++n) + "\" inkscape:label=\"" +
               escapeXml(wideToUtf8(layer->name)) + "\">\n";
        for (const auto& s : layer->shapes)
            if (s) writeShape(out, *s, "    ");
        out += "  </g>\n";
    }
    out += "</svg>\n";
    return out;
}

// Builds the new drawing apart from doc and moves it over at the end, so that on false doc is
// unchanged and error says why. On success doc gets new layers and shapes; pointers taken from it
// before refer to the old ones.
bool readSvg(const std::string& text, Document& doc, std::string& error) {
    SvgNode root;
    if (!parseNodes(text, root, error)) return false;
    Document made;
    Reader reader(made);
    auto current = root.attrs.find("data-current-layer");
    // Has to be set before finish, which chooses the current layer by it.
    if (current != root.attrs.end()) reader.currentName_ = utf8ToWide(current->second);
    reader.readRoot(root);
    reader.finish();
    // What the drawing keeps beyond its shapes stays.
    made.property13 = doc.property13;
    made.view = doc.view;
    made.viewResets = doc.viewResets;
    made.groupsEnded = doc.groupsEnded;
    made.openGroups = doc.openGroups;
    // The larger of the two counters is kept, so reading a file with low identifiers does not set
    // the numbering back.
    made.nextStaticId = std::max(made.nextStaticId, doc.nextStaticId);
    doc = std::move(made);
    return true;
}

// The size limit is given to the file reading too, so an oversized file is refused there and not
// after it has been parsed. As with readSvg, doc changes only on success.
bool readSvgFile(const std::string& path, Document& doc, std::string& error) {
    std::string data;
    const auto status = files::readWholeRegularFile(path, kMaxSvgBytes, data);
    if (status == files::ReadStatus::TooLarge) {
        error = "the drawing is larger than 64 MiB";
        return false;
    }
    if (status != files::ReadStatus::Ok) {
        error = std::string("the drawing ") + files::describe(status);
        return false;
    }
    return readSvg(data, doc, error);
}

}  // namespace platform::corel
