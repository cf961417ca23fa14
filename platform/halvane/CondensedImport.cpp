#include "halvane/CondensedImport.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "tamsic/tamsic.h"
#include "wendle/wendle.h"
#include "yarrick/PStitch.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace halvane {
namespace {

// The function records, named as the writer names them.
enum class CndImportRecord {
#define CND_RECORD(name, b0, id, sub, carriesValue, b3, b4) name,
#include "halvane/CondensedRecords.def"
#undef CND_RECORD
    Unknown
};

struct CndImportRow {
    CndImportRecord name;
    int b0, id, sub, carriesValue, b3, b4;
};

constexpr CndImportRow kCndImportRows[] = {
#define CND_RECORD(name, b0, id, sub, carriesValue, b3, b4) {CndImportRecord::name, b0, id, sub, carriesValue, b3, b4},
#include "halvane/CondensedRecords.def"
#undef CND_RECORD
};

// File units per design unit of unit factor 1 (a tenth of a millimetre):
// the export writes six to the tenth.
constexpr double kCndImportFileUnits = 6.0;
// Client types of the segments made here.
constexpr int kCndImportTatami = 0, kCndImportComplex = 1, kCndImportRun = 8;
// The command choice "Trim".
constexpr int kCndImportTrim = 0;

struct CndImportRec {
    uint8_t b[5];
    bool isPoint() const { return (b[0] & 0x80) == 0; }
    int kind() const { return b[0] & 0x0F; }
    DPoint point() const {
        const int x = (b[1] * 128 + b[2]) * ((b[0] & 0x40) ? -1 : 1);
        const int y = (b[3] * 128 + b[4]) * ((b[0] & 0x20) ? 1 : -1);
        return DPoint(x / kCndImportFileUnits, y / kCndImportFileUnits);
    }
    // A value split by truncating division: a negative one has a negative
    // low digit stored as its low byte.
    int value() const {
        if (b[4] >= 0x80) return static_cast<int8_t>(b[3]) * 128 + static_cast<int8_t>(b[4]);
        return b[3] * 128 + b[4];
    }
    CndImportRecord name() const {
        for (const CndImportRow& r : kCndImportRows)
            if (r.b0 == b[0] && r.id == b[1] && r.sub == b[2] && (r.carriesValue || (r.b3 == b[3] && r.b4 == b[4]))) {
                // The fill start and the fill style share their first bytes.
                if (r.name == CndImportRecord::RailFillStyle && b[3] != 2) continue;
                return r.name;
            }
        return CndImportRecord::Unknown;
    }
};

using CndImportPoints = std::vector<DPoint>;

class CndImportBuilder {
public:
    explicit CndImportBuilder(UnifiedDesign& design) : design_(design) {}

    CondensedImportReport run(const uint8_t* bytes, size_t size) {
        const size_t n = size / 5;
        if (size % 5) ++report_.unknownRecords;
        recs_.resize(n);
        for (size_t i = 0; i < n; ++i)
            for (int k = 0; k < 5; ++k) recs_[i].b[k] = bytes[i * 5 + static_cast<size_t>(k)];
        while (at_ < recs_.size()) step();
        endRun();
        return report_;
    }

private:
    const CndImportRec& rec() const { return recs_[at_]; }
    bool more() const { return at_ < recs_.size(); }
    bool nextIs(CndImportRecord name) const { return more() && !rec().isPoint() && rec().name() == name; }

    void step() {
        const CndImportRec& r = rec();
        if (r.isPoint()) {
            runPoints_.push_back(r.point());
            ++at_;
            return;
        }
        switch (r.name()) {
        case CndImportRecord::JumpStart:
            // The jump's target is the next segment's first point, which
            // that segment writes again.
            endRun();
            ++at_;
            if (more() && rec().isPoint()) ++at_;
            if (nextIs(CndImportRecord::JumpEnd)) ++at_;
            return;
        case CndImportRecord::JumpEnd: endRun(), ++at_; return;
        case CndImportRecord::Trim:
            endRun();
            if (last_) setChoice(*last_, gCommand, &gCommandData, kCndImportTrim);
            ++at_;
            return;
        case CndImportRecord::ColourChange:
            endRun();
            ++needle_;
            last_ = nullptr;
            ++at_;
            return;
        case CndImportRecord::Density: density_ = r.value(), ++at_; return;
        case CndImportRecord::StitchLength:
            // A stitch length change inside a run splits nothing: the
            // points before and after it are one run at the last length.
            length_ = r.value(), ++at_;
            return;
        case CndImportRecord::RailFillStart: endRun(), ++at_, readRungs(); return;
        case CndImportRecord::ColumnDensity: endRun(), readColumn(); return;
        case CndImportRecord::ComplexParameters: endRun(), ++at_, readComplexFill(); return;
        default: ++report_.unknownRecords, ++at_; return;
        }
    }

    PathSeg* addSegment(int type, const std::vector<CndImportPoints>& curves, bool closed) {
        auto seg = std::make_unique<PathSeg>();
        for (const CndImportPoints& c : curves) {
            auto path = std::make_unique<SimplePath>();
            for (const DPoint& p : c) path->addTriple(SimplePathVertexTriple(p));
            path->setClosed(closed ? 1 : 0);
            seg->addSimplePath(design_.adoptSimplePath(std::move(path)));
        }
        std::unique_ptr<StitchClientBase> made(
            PathSegGlobals::createStitchClient(static_cast<StitchClientType>(type), *seg->getStitchClientPath()));
        // Without the client type (nothing registered it) the outline is
        // still kept.
        if (made) seg->addStitchClient(design_.adoptStitchClient(std::move(made)));
        ThreadSetting thread(&gSegmentColor, ThreadIdentifier{needle_});
        setSettings(*seg, {&thread});
        PathSeg* raw = seg.get();
        design_.addSegment(std::move(seg));
        ++report_.segments;
        last_ = raw;
        return raw;
    }

    static void setSettings(PathSeg& seg, std::initializer_list<PSetting*> settings) {
        if (seg.getNumClients() == 0) return;
        PList<PSetting*> list;
        for (PSetting* s : settings) list.add(s);
        seg.getClient(0)->setSettingList(list);
    }
    static void setNumber(PathSeg& seg, const PLabel& label, double value) {
        PSetting s(&label, value);
        setSettings(seg, {&s});
    }
    static void setChoice(PathSeg& seg, const PLabel& label, const PSettingChoices* choices, int index) {
        PListData s(&label, choices, index);
        setSettings(seg, {&s});
    }

    void endRun() {
        if (runPoints_.empty()) return;
        CndImportPoints points;
        points.swap(runPoints_);
        // A lone point is where the needle went, not a run.
        if (points.size() < 2) return;
        PathSeg* seg = addSegment(kCndImportRun, {points}, false);
        std::vector<PStitch> stitches;
        for (const DPoint& p : points) {
            const double sx = std::round(design_.designToStitchUnits(p.x)),
                         sy = std::round(design_.designToStitchUnits(p.y));
            stitches.emplace_back(static_cast<int16_t>(std::clamp(sx, -32768.0, 32767.0)),
                                  static_cast<int16_t>(std::clamp(sy, -32768.0, 32767.0)));
        }
        seg->setStitches(std::move(stitches));
        if (length_) setNumber(*seg, gStitchLength, *length_ / 100.0);
    }

    void setFillSettings(PathSeg& seg) {
        if (density_) setNumber(seg, gTatamiDensity, *density_ / 10.0);
        if (length_) setNumber(seg, gStitchLength, *length_ / 100.0);
    }

    // After the fill start: its density, length and style, then its rungs,
    // the first from a point of kind 1, the others of kinds 2 and 3.
    void readRungs() {
        while (more() && !rec().isPoint()) {
            const CndImportRecord name = rec().name();
            if (name == CndImportRecord::Density)
                density_ = rec().value();
            else if (name == CndImportRecord::StitchLength)
                length_ = rec().value();
            else if (name != CndImportRecord::RailFillStyle)
                break;
            ++at_;
        }
        CndImportPoints rail1, rail2;
        while (more() && rec().isPoint()) {
            // A point of kind 1 after the first rung starts what follows.
            if (rec().kind() == 1 && !rail1.empty() && rail1.size() == rail2.size()) break;
            (rail1.size() == rail2.size() ? rail1 : rail2).push_back(rec().point());
            ++at_;
        }
        if (rail1.size() != rail2.size()) rail1.pop_back();
        if (rail1.size() < 2) {
            ++report_.unknownRecords;
            return;
        }
        setFillSettings(*addSegment(kCndImportTatami, {rail1, rail2}, false));
    }

    // A column: its density and length records, its constant, four corners,
    // then the first rail forward between two points of kind 2 and the
    // second backward from kind 2 to kind 3.
    void readColumn() {
        ++at_;
        if (nextIs(CndImportRecord::ColumnStitchLength)) ++at_;
        if (nextIs(CndImportRecord::ColumnParameter)) ++at_;
        for (int corner = 0; corner < 4 && more() && rec().isPoint() && rec().kind() == 1; ++corner) ++at_;
        CndImportPoints rails[2];
        for (int side = 0; side < 2; ++side) {
            if (!more() || !rec().isPoint() || rec().kind() != 2) break;
            ++at_;
            while (more() && rec().isPoint() && rec().kind() == 1) rails[side].push_back(rec().point()), ++at_;
            if (more() && rec().isPoint() && rec().kind() == (side == 0 ? 2 : 3)) ++at_;
        }
        if (rails[0].size() < 2 || rails[1].size() < 2) {
            ++report_.unknownRecords;
            return;
        }
        CndImportPoints second(rails[1].rbegin(), rails[1].rend());
        setFillSettings(*addSegment(kCndImportTatami, {rails[0], second}, false));
    }

    // A complex fill: its parameter block, then its boundaries, the marked
    // entry and exit points, and its end.
    void readComplexFill() {
        std::optional<int> fillDensity, fillLength, underlayDensity, underlayLength;
        int underlay = 0;
        bool afterUnderlay = false;
        std::vector<CndImportPoints> boundaries;
        bool ended = false;
        while (more() && !ended) {
            const CndImportRec& r = rec();
            ++at_;
            if (r.isPoint()) {
                if (!boundaries.empty()) boundaries.back().push_back(r.point());
                continue;
            }
            switch (r.name()) {
            case CndImportRecord::ComplexDensity: fillDensity = r.value(); break;
            case CndImportRecord::ComplexStitchLength:  // the underlay's comes after its switch
                (afterUnderlay ? underlayLength : fillLength) = r.value();
                break;
            case CndImportRecord::ComplexUnderlay:
                underlay = r.value();
                afterUnderlay = true;
                break;
            case CndImportRecord::ComplexUnderlayDensity: underlayDensity = r.value(); break;
            case CndImportRecord::ComplexBoundary: boundaries.emplace_back(); break;
            case CndImportRecord::ComplexMarker:
                // The marked points (entry, exit, direction) belong to no
                // boundary: the fill works them out again.
                while (more() && rec().isPoint()) ++at_;
                break;
            case CndImportRecord::ComplexEnd: ended = true; break;
            case CndImportRecord::ComplexConstant1:
            case CndImportRecord::ComplexConstant2:
            case CndImportRecord::ComplexConstant3:
            case CndImportRecord::ComplexConstant4:
            case CndImportRecord::ComplexConstant5:
            case CndImportRecord::ComplexBlockEnd: break;
            default: ++report_.unknownRecords; break;
            }
        }
        std::vector<CndImportPoints> kept;
        for (CndImportPoints& b : boundaries)
            if (b.size() > 1) kept.push_back(std::move(b));
        if (kept.empty()) {
            ++report_.unknownRecords;
            return;
        }
        PathSeg& seg = *addSegment(kCndImportComplex, kept, true);
        if (fillDensity) setNumber(seg, gFillDensity, *fillDensity / 10.0);
        if (fillLength) setNumber(seg, gOverriddenStitchLength, *fillLength / 100.0);
        setChoice(seg, gUnderlayPerpendicular, &gNoYesData, underlay ? 1 : 0);
        if (underlay && underlayDensity) setNumber(seg, gUnderlayDensity, *underlayDensity / 10.0);
        if (underlay && underlayLength) setNumber(seg, gUnderlayStitchLength, *underlayLength / 100.0);
    }

    UnifiedDesign& design_;
    std::vector<CndImportRec> recs_;
    size_t at_ = 0;
    CndImportPoints runPoints_;
    PathSeg* last_ = nullptr;
    int needle_ = 1;
    std::optional<int> density_, length_;
    CondensedImportReport report_;
};

}  // namespace

CondensedImportReport readCondensedRecords(const uint8_t* bytes, size_t size, UnifiedDesign& design) {
    return CndImportBuilder(design).run(bytes, size);
}

}  // namespace halvane
