/*
 * Turns the poly records of an enhanced metafile into outlines with colours. The bytes are walked
 * record by record: pen and brush records fill an object table, select records set the current
 * colours, and each poly record becomes one or more figures carrying the colours in force at that
 * moment, so record order matters. A record that fails a check gives up the whole metafile and
 * returns null. The entry that takes a path tests the extension, loads the file, runs the same
 * walk and repacks the figures into the program's lists.
 */
#include "brevin/VeFileUtils.h"
#include "core/SafeFile.h"
#include "win32/files.h"
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <uemf.h>
#include <uemf_safe.h>

namespace {

// The signature of an enhanced metafile's header (" EMF") and where it lies.
constexpr uint32_t kSignature = 0x464D4520;
constexpr size_t kSignatureOffset = 40;
constexpr size_t kRecordHead = 8;

// Copied bytewise, so p needs no alignment; the value is taken in the host's byte order, which
// must be little-endian as in the metafile.
uint32_t u32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
int32_t i32(const uint8_t* p) { return static_cast<int32_t>(u32(p)); }
int16_t i16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The bytes lie as red, green, blue; the fourth is not used.
COLORREF colourAt(const uint8_t* p) { return COLORREF(p[0]) | COLORREF(p[1]) << 8 | COLORREF(p[2]) << 16; }

// The pens and brushes of the object table, and which ones are selected.
struct Drawing {
    struct Object {
        bool pen = false;
        bool visible = false;
        COLORREF colour = 0;
    };
    // Keyed by the handle the create record names; creating the same handle again replaces the
    // entry.
    std::map<uint32_t, Object> objects;
    bool strokes = true, fills = true;  // the default pen and brush draw
    COLORREF stroke = 0, fill = 0xFFFFFF;
    // Running total over all poly records, held against kMaxPoints.
    size_t points = 0;

    // The null pen and null brush are stock handles outside the table, so they are tested first.
    // For a table entry the colour and visibility are copied, so deleting the object later does
    // not change what is selected. A handle found in neither place changes nothing.
    void select(uint32_t handle) {
        if (handle == U_NULL_PEN) strokes = false;
        if (handle == U_NULL_BRUSH) fills = false;
        auto it = objects.find(handle);
        if (it == objects.end()) return;
        (it->second.pen ? strokes : fills) = it->second.visible;
        (it->second.pen ? stroke : fill) = it->second.colour;
    }
    // Slot 0 is the stroke and slot 1 the fill, which only closed figures get. An open line drawn
    // with the null pen therefore has neither and is marked kNotUsed, even with a brush selected.
    ColourInfo colours(bool filled) const {
        ColourInfo c;
        c.colour[0] = stroke;
        c.present[0] = strokes ? 1 : 0;
        c.colour[1] = fill;
        c.present[1] = filled && fills ? 1 : 0;
        if (!c.present[0] && !c.present[1]) c.kind = ColourInfo::kNotUsed;
        return c;
    }
};

// Small points are two 16-bit values, the others two 32-bit ones. y becomes a double before it is
// negated, so the lowest 32-bit value does not overflow.
DPoint pointAt(const uint8_t* p, bool small) {
    // Drawings count y downward, designs upward.
    return small ? DPoint(i16(p), -double(i16(p + 2))) : DPoint(i32(p), -double(i32(p + 4)));
}

// One figure of n points at p; false when it is not one (a Bézier run whose
// count is not one plus a multiple of three).
bool addFigure(const uint8_t* p, uint32_t n, bool small, bool closed, bool bezier, Drawing& d,
               std::vector<MFileOutline>& out) {
    const size_t step = small ? 4 : 8;
    MFileOutline o;
    if (bezier) {
        // One start point, then three points for each curve: 4 or 7 points pass, 5 do not.
        if (n == 0 || (n - 1) % 3 != 0) return false;
        DPoint first = pointAt(p, small);
        o.triples.emplace_back(first, first, first, 1);
        // Each step takes two control points and an end point. The first control goes to the
        // triple already stored, as its outgoing handle, and the second comes in at the new
        // vertex. 7 points run k = 1 and 4 and give 3 triples.
        for (uint32_t k = 1; k + 2 < n + 0u; k += 3) {
            DPoint c1 = pointAt(p + k * step, small), c2 = pointAt(p + (k + 1) * step, small),
                   v = pointAt(p + (k + 2) * step, small);
            o.triples.back().out = c1;
            o.triples.emplace_back(c2, v, v, 1);
        }
    } else {
        for (uint32_t k = 0; k < n; ++k) o.triples.emplace_back(pointAt(p + k * step, small));
        for (auto& t : o.triples) t.mode = 1;
        // The first vertex is repeated to close the figure, so a triangle has 4 triples.
        if (closed && n > 0) o.triples.push_back(o.triples.front());
    }
    o.colours = d.colours(closed);
    // A figure of no points is dropped without failing the record.
    if (!o.triples.empty()) out.push_back(std::move(o));
    return true;
}

// The figures of one poly record (checked whole by the caller): false when
// its counts do not fit its bytes.
bool readPoly(const uint8_t* r, uint32_t size, uint32_t type, Drawing& d, std::vector<MFileOutline>& out) {
    // Relies on the 16-bit poly types being numbered from U_EMR_POLYBEZIER16 upward, above the
    // 32-bit ones.
    const bool small = type >= U_EMR_POLYBEZIER16;
    const size_t step = small ? 4 : 8;
    const bool several = type == U_EMR_POLYPOLYLINE || type == U_EMR_POLYPOLYGON || type == U_EMR_POLYPOLYLINE16 ||
                         type == U_EMR_POLYPOLYGON16;
    const bool closed =
        type == U_EMR_POLYGON || type == U_EMR_POLYPOLYGON || type == U_EMR_POLYGON16 || type == U_EMR_POLYPOLYGON16;
    const bool bezier = type == U_EMR_POLYBEZIER || type == U_EMR_POLYBEZIER16;
    if (!several) {
        if (size < 28) return false;
        const uint32_t n = u32(r + 24);
        // Dividing the room by the point size avoids a product that could overflow. A 60-byte
        // record of 8-byte points has room for (60 - 28) / 8 = 4.
        if (n > (size - 28) / step || (d.points += n) > VeFileUtils::kMaxPoints) return false;
        return addFigure(r + 28, n, small, closed, bezier, d, out);
    }
    if (size < 32) return false;
    const uint32_t polys = u32(r + 24), total = u32(r + 28);
    if (polys > (size - 32) / 4) return false;
    // The points follow a table of one 4-byte count per figure. With two 16-bit figures of 3 and 4
    // points they start at 32 + 8 = 40, and the second figure at 40 + 3 * 4 = 52.
    const size_t pointsAt = 32 + size_t(polys) * 4;
    if (total > (size - pointsAt) / step || (d.points += total) > VeFileUtils::kMaxPoints) return false;
    uint64_t used = 0;
    for (uint32_t i = 0; i < polys; ++i) {
        const uint32_t n = u32(r + 32 + 4 * i);
        // used never exceeds total, so the subtraction cannot wrap, and no figure reaches past the
        // points checked above.
        if (n > total - used) return false;
        if (!addFigure(r + pointsAt + used * step, n, small, closed, false, d, out)) return false;
        used += n;
    }
    return true;
}

}  // namespace

std::unique_ptr<std::vector<MFileOutline>> VeFileUtils::CreateOutlinesFromMFile(const void* data, size_t size) {
    // The lower bound lets the signature be read without a further check.
    if (!data || size < kSignatureOffset + 4 || size > VeFileUtils::kMaxBytes) return nullptr;
    // The records are read where they lie: aligned as the library expects.
    std::vector<uint32_t> words((size + 3) / 4);
    std::memcpy(words.data(), data, size);
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    if (u32(bytes) != U_EMR_HEADER || u32(bytes + kSignatureOffset) != kSignature) return nullptr;
    auto out = std::make_unique<std::vector<MFileOutline>>();
    Drawing d;
    size_t at = 0, records = 0;
    bool ended = false;
    while (at < size && !ended) {
        // Each record lies within the bytes and is whole by the library's
        // checks before any field of it is read.
        if (size - at < kRecordHead || ++records > kMaxRecords) return nullptr;
        const uint8_t* r = bytes + at;
        const uint32_t type = u32(r), rsize = u32(r + 4);
        // At least 8 bytes means the walk moves on each time, a multiple of 4 keeps the next
        // record aligned, and the last test keeps this one within the data.
        if (rsize < kRecordHead || rsize % 4 != 0 || rsize > size - at) return nullptr;
        if (!U_emf_record_safe(reinterpret_cast<const char*>(r))) return nullptr;
        switch (type) {
        case U_EMR_POLYBEZIER:
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE:
        case U_EMR_POLYPOLYLINE:
        case U_EMR_POLYPOLYGON:
        case U_EMR_POLYBEZIER16:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINE16:
        case U_EMR_POLYPOLYLINE16:
        case U_EMR_POLYPOLYGON16:
            if (!readPoly(r, rsize, type, d, *out)) return nullptr;
            break;
        case U_EMR_CREATEPEN:
            if (rsize < 28) return nullptr;
            // Style at 12 and colour at 24, after the pen's width. A null style is stored as not
            // visible, so selecting it turns strokes off.
            d.objects[u32(r + 8)] = {true, u32(r + 12) != U_PS_NULL, colourAt(r + 24)};
            break;
        case U_EMR_CREATEBRUSHINDIRECT:
            if (rsize < 24) return nullptr;
            d.objects[u32(r + 8)] = {false, u32(r + 12) != U_BS_NULL, colourAt(r + 16)};
            break;
        case U_EMR_SELECTOBJECT:
            if (rsize < 12) return nullptr;
            d.select(u32(r + 8));
            break;
        case U_EMR_DELETEOBJECT:
            if (rsize < 12) return nullptr;
            d.objects.erase(u32(r + 8));
            break;
        case U_EMR_EOF: ended = true; break;
        // Other records are stepped over, those that set a mapping included, so points keep the
        // numbers the records hold.
        default: break;
        }
        at += rsize;
    }
    // A metafile ends with its end record.
    if (!ended || out->empty()) return nullptr;
    return out;
}

// Goes by the last four characters in any case, so "A.EMF" gives 1; the content is not looked at.
// The unsigned cast is needed because tolower is undefined for negative characters.
int VeFileUtils::IsVectorFile(const PString& path) {
    const std::string p = path.str();
    if (p.size() < 4) return 0;
    std::string tail = p.substr(p.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".emf" ? 1 : 0;
}

// A wrong extension, a failed read and a metafile without usable figures all give the same empty
// handle. Otherwise each figure becomes a pair of its triples and colours, in drawing order.
PHandle<VeFileUtils::OutlineList> VeFileUtils::CreateOutlinesFromVector(const PString& path) {
    if (!IsVectorFile(path)) return PHandle<OutlineList>();
    std::string bytes;
    if (platform::files::readWholeRegularFile(platform::files::hostPath(path.str()), kMaxBytes, bytes) !=
        platform::files::ReadStatus::Ok)
        return PHandle<OutlineList>();
    auto figures = CreateOutlinesFromMFile(bytes.data(), bytes.size());
    if (!figures || figures->empty()) return PHandle<OutlineList>();
    PHandle<OutlineList> outlines(new OutlineList);
    for (const MFileOutline& figure : *figures) {
        PList<SimplePathLocationTriple> triples;
        for (const SimplePathLocationTriple& t : figure.triples) triples.add(t);
        outlines->add(std::make_pair(triples, figure.colours));
    }
    return outlines;
}
