/*
 * Reads a hoop's outline from DXF text and reduces it to a bounding box, plus a radius when the
 * hoop is round. load fetches the file's bytes and hands them to read, which first gathers the
 * entities from pairs of code and value lines and then measures them. The hoop's own fields are
 * set only after every check has passed, so a failed read answers 0 and leaves the earlier hoop as
 * it was.
 */
#include "fosmere/PHoopInfo.h"
#include "core/SafeFile.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr size_t kHoopInfoMaxLine = 2048;
constexpr size_t kMaxEntities = 100000;
constexpr double kHoopInfoMaxCoordinate = 1e9;

// The next line of the text without its line end; false at the end or for
// an overlong line.
bool nextLine(const uint8_t* data, size_t size, size_t& at, std::string& line) {
    if (at >= size) return false;
    size_t end = at;
    while (end < size && data[end] != '\n') ++end;
    // The limit applies to the raw line, before blanks are trimmed.
    if (end - at > kHoopInfoMaxLine) return false;
    line.assign(reinterpret_cast<const char*>(data) + at, end - at);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    size_t lead = line.find_first_not_of(" \t");
    line.erase(0, lead == std::string::npos ? line.size() : lead);
    // After a last line without a line end this is one past the size, which the check at the top
    // takes as the end.
    at = end + 1;
    return true;
}

// The whole text must be a number, so "12x" is refused; out may be written even when the answer is
// false.
bool hoopInfoNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out) && std::fabs(out) <= kHoopInfoMaxCoordinate;
}

bool integer(const std::string& text, int& out) {
    double v;
    if (!hoopInfoNumber(text, v) || v != std::floor(v)) return false;
    // The coordinate bound keeps the value within a 32-bit int, so the cast cannot overflow.
    // "10.0" passes as 10.
    out = static_cast<int>(v);
    return true;
}

struct Entity {
    std::string type;
    std::vector<DPoint> points;  // the 10/20 and 11/21 points in order
    double radius = -1;
};
}  // namespace

// A round hoop counts as its enclosing square, in line with width times height: radius 50 gives
// 100 by 100, or 10000.
double PHoopInfo::getArea() const {
    if (circle_) return 4 * radius_ * radius_;
    DPoint d = getDimensions();
    return d.x * d.y;
}

int PHoopInfo::load(const PString& path) {
    // Only a regular file within the bound: a FIFO or a device named as a
    // hoop is refused at once, never waited on or read for ever.
    std::string bytes;
    if (platform::files::readWholeRegularFile(platform::files::hostPath(path.str()), kMaxFileSize, bytes) !=
        platform::files::ReadStatus::Ok)
        return 0;
    return read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int PHoopInfo::read(const uint8_t* data, size_t size) {
    if (!data || size > kMaxFileSize) return 0;
    std::vector<Entity> entities;
    size_t at = 0;
    std::string codeText, value;
    bool inEntities = false, sawEof = false;
    Entity* current = nullptr;
    double pendingX = 0;
    bool hasX = false;
    while (nextLine(data, size, at, codeText)) {
        int code;
        // Lines come in pairs, so a code that is no whole number or has no value line fails the
        // whole read.
        if (!integer(codeText, code) || !nextLine(data, size, at, value)) return 0;
        if (code == 0) {
            // Code 0 ends the entity before it, and a waiting x must not pair with a y of the next
            // one.
            current = nullptr;
            hasX = false;
            if (value == "EOF") {
                sawEof = true;
                break;
            }
            if (value == "ENDSEC") inEntities = false;
            if (value == "SECTION") continue;
            if (inEntities) {
                if (entities.size() >= kMaxEntities) return 0;
                entities.push_back(Entity{value, {}, -1});
                // Adding an entity may move the vector's storage, so the pointer is taken afresh
                // after each push.
                current = &entities.back();
            }
            continue;
        }
        if (code == 2 && value == "ENTITIES") inEntities = true;
        if (!current) continue;
        double v;
        if (code == 10 || code == 11) {
            if (!hoopInfoNumber(value, v)) return 0;
            pendingX = v;
            // The x waits for its y; a y with no x before it is ignored.
            hasX = true;
        } else if ((code == 20 || code == 21) && hasX) {
            if (!hoopInfoNumber(value, v)) return 0;
            if (current->points.size() >= kMaxEntities) return 0;
            current->points.push_back(DPoint(pendingX, v));
            hasX = false;
        } else if (code == 40) {
            if (!hoopInfoNumber(value, v) || v < 0) return 0;
            current->radius = v;
        }
    }
    // Text that stops before the EOF marker is refused, even if its entities were readable.
    if (!sawEof) return 0;
    // The extent of the figures; the largest circle, when one encloses all,
    // makes the hoop round.
    bool has = false;
    DPoint lo, hi;
    const Entity* biggestCircle = nullptr;
    auto widen = [&](const DPoint& a, const DPoint& b) {
        if (!has) lo = a, hi = b;
        lo = DPoint(std::min(lo.x, a.x), std::min(lo.y, a.y));
        hi = DPoint(std::max(hi.x, b.x), std::max(hi.y, b.y));
        has = true;
    };
    for (const Entity& e : entities) {
        // The first point serves as the centre. An arc widens the box by its full circle, but only
        // a CIRCLE can make the hoop round.
        const bool round = (e.type == "CIRCLE" || e.type == "ARC") && e.radius > 0 && !e.points.empty();
        if (round) {
            const DPoint c = e.points.front();
            widen(DPoint(c.x - e.radius, c.y - e.radius), DPoint(c.x + e.radius, c.y + e.radius));
            if (e.type == "CIRCLE" && (!biggestCircle || e.radius > biggestCircle->radius)) biggestCircle = &e;
        } else if (e.type == "LINE" || e.type == "LWPOLYLINE" || e.type == "POLYLINE" || e.type == "VERTEX") {
            for (const DPoint& p : e.points) widen(p, p);
        }
    }
    // A box without width or height, such as that of a single straight horizontal line, is no
    // hoop.
    if (!has || hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return 0;
    circle_ = 0;
    radius_ = 0;
    // Round means the box is exactly the circle's diameter both ways. Radius 50 about 0 gives 100
    // by 100; a line reaching x = 60 makes the width 110, and the hoop stays rectangular.
    if (biggestCircle && std::fabs(2 * biggestCircle->radius - (hi.x - lo.x)) < 1e-9 &&
        std::fabs(2 * biggestCircle->radius - (hi.y - lo.y)) < 1e-9) {
        circle_ = 1;
        radius_ = biggestCircle->radius;
    }
    min_ = lo;
    max_ = hi;
    return 1;
}
