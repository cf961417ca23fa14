// The conversion: a walk over the image's records that places an element for
// each, depth first, holders before what they hold. The walk keeps its own
// stack, so the depth of a tree costs heap, never the caller's stack, and it
// answers null for an image that is not a tree rather than looping or
// reading past its end.
#include "fennick/Fennick.h"
#include "juniven/PADCTree.h"
#include <bit>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr uint32_t kRecordSize = 60;
constexpr uint32_t kLinkSize = 8;
constexpr uint32_t kPointSize = 16;
constexpr int32_t kFrameKind = 1;

// The fields of an outline record the conversion uses.
struct Record {
    int32_t kind = 0;
    uint32_t firstLink = 0;
    int32_t value = 0;
    uint32_t colour = 0;
    COLORREF rgb = 0;
    int32_t pointCount = 0;
    uint32_t points = 0;
};

class Image {
public:
    Image(const uint8_t* data, uint32_t length)
        : data_(data), length_(length), seenRecord_(length), seenLink_(length) {}

    // The record at offset at, once: false when it lies outside the image,
    // was reached before (a cycle or a shared record), or is one more than
    // the image has room for.
    bool takeRecord(uint32_t at, Record& out) {
        if (!holds(at, kRecordSize) || seenRecord_[at] || ++records_ > length_ / kRecordSize) return false;
        seenRecord_[at] = true;
        out.kind = static_cast<int32_t>(u32(at));
        out.firstLink = u32(at + 4);
        out.value = static_cast<int32_t>(u32(at + 32));
        out.colour = u32(at + 48);
        out.rgb = RGB(data_[at + 50], data_[at + 49], data_[at + 48]);
        out.pointCount = static_cast<int32_t>(u32(at + 52));
        out.points = u32(at + 56);
        return true;
    }

    // The link at offset at, once, as takeRecord.
    bool takeLink(uint32_t at, uint32_t& child, uint32_t& next) {
        if (!holds(at, kLinkSize) || seenLink_[at] || ++links_ > length_ / kLinkSize) return false;
        seenLink_[at] = true;
        child = u32(at);
        next = u32(at + 4);
        return true;
    }

    // The closed outline of a record: its whole segments (a last one short
    // of its end point is left out; no point array gives none). False when
    // the points lie outside the image or exceed its room for points.
    bool outline(const Record& r, PBezierCurve& curve) {
        std::vector<PBezier> segments;
        if (r.points != 0 && r.pointCount > 0) {
            uint64_t count = static_cast<uint64_t>(r.pointCount);
            if (!holds(r.points, count * kPointSize)) return false;
            pointsRead_ += count;
            if (pointsRead_ > length_ / kPointSize) return false;
            size_t n = static_cast<size_t>((count - 1) / 3);
            segments.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                uint32_t at = r.points + static_cast<uint32_t>(3 * i) * kPointSize;
                segments.emplace_back(point(at), point(at + kPointSize), point(at + 2 * kPointSize),
                                      point(at + 3 * kPointSize));
            }
        }
        curve.setSegments(segments);
        curve.setStrictIsClosed(1);
        return true;
    }

private:
    bool holds(uint32_t at, uint64_t size) const { return at != 0 && static_cast<uint64_t>(at) + size <= length_; }
    uint32_t u32(uint32_t at) const {
        return static_cast<uint32_t>(data_[at]) | static_cast<uint32_t>(data_[at + 1]) << 8 |
               static_cast<uint32_t>(data_[at + 2]) << 16 | static_cast<uint32_t>(data_[at + 3]) << 24;
    }
    double f64(uint32_t at) const {
        return std::bit_cast<double>(static_cast<uint64_t>(u32(at)) | static_cast<uint64_t>(u32(at + 4)) << 32);
    }
    DPoint point(uint32_t at) const { return DPoint(f64(at), f64(at + 8)); }

    const uint8_t* data_;
    uint32_t length_;
    std::vector<bool> seenRecord_;
    std::vector<bool> seenLink_;
    uint64_t records_ = 0;
    uint64_t links_ = 0;
    uint64_t pointsRead_ = 0;
};

// A record placed in the tree whose child links are being walked.
struct Open {
    Record record;
    PADCTree::iterator place;
    uint32_t nextLink;
};

// Places the element of record r under the holder's place; a frame held by
// another record takes its holder's own colour. Null place on failure.
PADCTree::iterator place(PADCTree& tree, Image& image, const Record& r, const Open* holder) {
    PBezierCurve curve;
    if (!image.outline(r, curve)) return PADCTree::iterator();
    auto element = std::make_unique<PADCTRawElement>(curve);
    element->recordValue = r.value;
    element->colourValue = r.colour;
    element->setFrame(r.kind == kFrameKind);
    COLORREF colour = r.rgb;
    if (holder && r.kind == kFrameKind) {
        colour = holder->record.rgb;
        element->colourValue = holder->record.colour;
    }
    ColourInfo info;
    info.present[0] = info.present[1] = 1;
    info.colour[0] = info.colour[1] = colour;
    element->setColourInfo(info);
    return tree.insert(element.release(), holder ? holder->place : PADCTree::iterator());
}

std::unique_ptr<PADCTree> convert(const uint8_t* data, uint32_t length, uint32_t root) {
    Image image(data, length);
    auto tree = std::make_unique<PADCTree>();
    std::vector<Open> open;
    Record r;
    if (!image.takeRecord(root, r)) return nullptr;
    PADCTree::iterator at = place(*tree, image, r, nullptr);
    if (!at) return nullptr;
    open.push_back({r, at, r.firstLink});
    while (!open.empty()) {
        Open& holder = open.back();
        if (holder.nextLink == 0) {
            open.pop_back();
            continue;
        }
        uint32_t child = 0;
        if (!image.takeLink(holder.nextLink, child, holder.nextLink)) return nullptr;
        if (child == 0) continue;
        if (!image.takeRecord(child, r)) return nullptr;
        at = place(*tree, image, r, &holder);
        if (!at) return nullptr;
        open.push_back({r, at, r.firstLink});
    }
    return tree;
}

}  // namespace

extern "C" PADCTree* fennick_cnvPwCtreeToPAD(const uint8_t* image, uint32_t length, uint32_t root) {
    if (!image || root == 0) return nullptr;
    try {
        return convert(image, length, root).release();
    } catch (...) {
        // Out of memory: the tree built so far went with its owner, and
        // nothing crosses into a caller that may not be C++.
        return nullptr;
    }
}
