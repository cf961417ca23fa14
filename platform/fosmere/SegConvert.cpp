// The conversion table and what each kind of segment becomes. Conversions
// make new segments beside the old one and never change it; the paths and
// clients they make are kept by the design that receives the segments.
#include "fosmere/SegConvert.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include <vector>

namespace {

constexpr int kReachNone = PConversionOption::kReachNone;
constexpr int kReachPath = PConversionOption::kReachPath;
constexpr int kReachStitch = PConversionOption::kReachStitch;
constexpr int kReachText = PConversionOption::kReachText;
const PConversionOption kConversionRows[] = {
#define CONVERSION(id, name, clientType, reach) PConversionOption(id, name, clientType, reach),
#include "fosmere/conversions.def"
#undef CONVERSION
};
constexpr int kConversionRowCount = static_cast<int>(sizeof(kConversionRows) / sizeof(kConversionRows[0]));

// The design that keeps what a conversion of a segment of d makes; null
// outside a unified design.
UnifiedDesign* keeperOf(GenericSegDesign* d) { return dynamic_cast<UnifiedDesign*>(d); }

void appendOption(PList<PConversionOption*>& list, int id) {
    list.add(new PConversionOption(gSegConvert.getOption(id)));
}

// The targets of a reach, in table order, leaving out the present option.
void appendTargets(PList<PConversionOption*>& list, int reach, const PConversionOption* except) {
    for (int i = 0; i < kConversionRowCount; ++i) {
        const PConversionOption& o = kConversionRows[i];
        if ((o.getReach() & reach) && (!except || o != *except)) list.add(new PConversionOption(o));
    }
}

// Runs of stitches between colour changes and trims: [first, last] pairs,
// each holding at least one stitch.
std::vector<std::pair<int, int>> colourRuns(std::span<const PStitch> stitches) {
    std::vector<std::pair<int, int>> runs;
    int first = -1;
    for (int i = 0; i < static_cast<int>(stitches.size()); ++i) {
        int f = stitches[size_t(i)].getFlags();
        if (f == PSF_ColorChange || f == PSF_Trim) {
            if (first >= 0) runs.emplace_back(first, i - 1);
            first = -1;
            continue;
        }
        if (first < 0) first = i;
    }
    if (first >= 0) runs.emplace_back(first, static_cast<int>(stitches.size()) - 1);
    return runs;
}

// A path segment over the stitches first..last as one open path, with a
// new client of the type; null when the keeper has no factory for it.
PathSeg* pathOverStitches(UnifiedDesign& keeper, std::span<const PStitch> stitches, int first, int last,
                          int clientType) {
    std::vector<SimplePathVertexTriple> triples;
    for (int i = first; i <= last; ++i) {
        const PStitch& s = stitches[size_t(i)];
        triples.emplace_back(keeper.toDesignPoint(PCoord<short>(s.x, s.y)));
    }
    SimplePath* path = keeper.adoptSimplePath(std::make_unique<SimplePath>(triples, 0));
    StitchClientPath clientPath(std::vector<const SimplePath*>{path});
    StitchClientBase* client =
        PathSegGlobals::createStitchClient(static_cast<StitchClientType>(clientType), clientPath);
    if (!client) return nullptr;
    auto* seg = new PathSeg;
    seg->addSimplePath(path);
    seg->addStitchClient(keeper.adoptStitchClient(std::unique_ptr<StitchClientBase>(client)));
    seg->setVirtualNeedle(stitches[size_t(first)].getColor() + 1);
    return seg;
}

// Stitch segments of the runs (split) or of all the stitches.
PList<GenericSegment*> stitchSegments(std::span<const PStitch> stitches, bool split) {
    PList<GenericSegment*> made;
    if (stitches.empty()) return made;
    if (!split) {
        made.add(new PStitchSeg(std::vector<PStitch>(stitches.begin(), stitches.end())));
        return made;
    }
    for (const auto& [first, last] : colourRuns(stitches)) {
        auto* s = new PStitchSeg(std::vector<PStitch>(stitches.begin() + first, stitches.begin() + last + 1));
        s->setVirtualNeedle(stitches[size_t(first)].getColor() + 1);
        made.add(s);
    }
    return made;
}

// The pieces made of a named segment carry its name, numbered when there are
// several.
void nameAfter(const GenericSegment& old, PList<GenericSegment*>& made) {
    if (old.getName().length() == 0) return;
    for (int k = 0; k < made.length(); ++k)
        made[k]->setName(made.length() == 1 ? old.getName() : old.getName() + PString(".") + PString::fromInt(k + 1));
}

}  // namespace

const PConvertTable gSegConvert;

PConversionOption PConvertTable::getOption(int id) const {
    for (int i = 0; i < kConversionRowCount; ++i)
        if (kConversionRows[i].getId() == id) return kConversionRows[i];
    return PConversionOption();
}

int PConvertTable::numOptions() const { return kConversionRowCount; }

PConversionOption PConvertTable::getOptionAt(int i) const {
    return i >= 0 && i < kConversionRowCount ? kConversionRows[i] : PConversionOption();
}

PConversionOption PConvertTable::optionOfClientType(int clientType) const {
    for (int i = 0; i < kConversionRowCount; ++i)
        if (clientType >= 0 && kConversionRows[i].getClientType() == clientType &&
            (kConversionRows[i].getReach() & PConversionOption::kReachPath))
            return kConversionRows[i];
    return PConversionOption();
}

// ---- any segment: lettering is text, the rest has no option ----

int GenericSegment::getConversionList(PList<PConversionOption*>& list) const {
    if (!isTextSeg()) return 1;
    appendOption(list, kConvLettering);
    appendTargets(list, PConversionOption::kReachText, nullptr);
    return 0;
}

int GenericSegment::isConvertToSame(const PConversionOption& option) const {
    return isTextSeg() && option.getId() == kConvLettering ? 1 : 0;
}

PList<GenericSegment*> GenericSegment::doConversion(const PConversionOption& option, const ConversionData& data) const {
    (void)data;
    if (!isTextSeg()) return {};
    // Lettering becomes its stitches: one stitch segment per thread run, or
    // all of them as one.
    PList<GenericSegment*> made;
    if (option.getId() == kConvTextToSegments) made = stitchSegments(getStitches(), true);
    if (option.getId() == kConvStitchSegments) made = stitchSegments(getStitches(), false);
    nameAfter(*this, made);
    return made;
}

// ---- path segments ----

int PathSeg::getConversionList(PList<PConversionOption*>& list) const {
    appendOption(list, kConvOutline);
    PConversionOption present = gSegConvert.optionOfClientType(getStitchClientType());
    appendTargets(list, PConversionOption::kReachPath, present.isValid() ? &present : nullptr);
    return 0;
}

int PathSeg::isConvertToSame(const PConversionOption& option) const {
    if (option.getId() == kConvOutline) return 1;
    return option.getClientType() >= 0 && option.getClientType() == getStitchClientType() &&
                   (option.getReach() & PConversionOption::kReachPath)
               ? 1
               : 0;
}

PList<GenericSegment*> PathSeg::doConversion(const PConversionOption& option, const ConversionData& data) const {
    // The new client places its own entry; the stop point before is not
    // needed for that here.
    (void)data;
    if (option.getId() == kConvStitchSegments) {
        PList<GenericSegment*> made = stitchSegments(getStitches(), false);
        nameAfter(*this, made);
        return made;
    }
    if (!(option.getReach() & PConversionOption::kReachPath) || option.getClientType() < 0) return {};
    UnifiedDesign* keeper = keeperOf(getGenericSegDesign());
    auto clientPath = getStitchClientPath();
    if (!keeper || !clientPath) return {};
    StitchClientBase* client =
        PathSegGlobals::createStitchClient(static_cast<StitchClientType>(option.getClientType()), *clientPath);
    if (!client) return {};
    auto made = std::unique_ptr<PathSeg>(static_cast<PathSeg*>(copy().release()));
    while (!made->getStitchClients().isEmpty()) made->removeStitchClient(made->getStitchClients()[0].get());
    made->addStitchClient(keeper->adoptStitchClient(std::unique_ptr<StitchClientBase>(client)));
    // What the new type shares with the old one (its thread, its commands)
    // stays as the segment had it; the rest is the new type's.
    PList<PSetting*> kept;
    for (const auto& old : getStitchClients()) old->getSettingList(kept);
    made->setAllSettings(kept);
    made->setFreshArtwork(0);
    made->setStitches(std::vector<PStitch>());
    made->setOutOfDate(1);
    PList<GenericSegment*> out;
    out.add(made.release());
    return out;
}

PList<GenericSegment*> PathSeg::convertSequinToArtwork() const {
    if (!isSequinSeg() && !isComplexSequinSeg()) return {};
    UnifiedDesign* keeper = keeperOf(getGenericSegDesign());
    if (!keeper) return {};
    PList<GenericSegment*> out;
    for (const auto& path : getSimplePaths()) {
        StitchClientPath clientPath(std::vector<const SimplePath*>{path.get()});
        StitchClientBase* client = PathSegGlobals::createStitchClient(static_cast<StitchClientType>(9), clientPath);
        if (!client) continue;
        auto* seg = new PathSeg;
        seg->addSimplePath(path.get());
        seg->addStitchClient(keeper->adoptStitchClient(std::unique_ptr<StitchClientBase>(client)));
        seg->setVirtualNeedle(getVirtualNeedle());
        out.add(seg);
    }
    nameAfter(*this, out);
    return out;
}

// ---- stitch segments ----

int PStitchSeg::getConversionList(PList<PConversionOption*>& list) const {
    appendOption(list, kConvStitches);
    appendTargets(list, PConversionOption::kReachStitch, nullptr);
    return 0;
}

int PStitchSeg::isConvertToSame(const PConversionOption& option) const {
    return option.getId() == kConvStitches ? 1 : 0;
}

PList<GenericSegment*> PStitchSeg::doConversion(const PConversionOption& option, const ConversionData& data) const {
    (void)data;
    if (!(option.getReach() & PConversionOption::kReachStitch) || option.getClientType() < 0) return {};
    UnifiedDesign* keeper = keeperOf(convDesign_ ? convDesign_ : getGenericSegDesign());
    const StitchRun stitches = getStitches();
    if (!keeper || stitches.empty()) return {};
    std::vector<std::pair<int, int>> runs;
    if (option.getId() == kConvArtwork)
        runs.emplace_back(0, static_cast<int>(stitches.size()) - 1);
    else
        runs = colourRuns(stitches);
    PList<GenericSegment*> out;
    for (const auto& [first, last] : runs)
        if (PathSeg* seg = pathOverStitches(*keeper, stitches, first, last, option.getClientType())) out.add(seg);
    nameAfter(*this, out);
    return out;
}
