#include "ivrane/ivrane.h"
#include "core/platform.h"
#include "hestor/MemoryStream.h"
#include <cmath>

namespace {
struct PatternTables {
    GPatTable fill;
    GVecPatTable tiles;
    GProgrammedPatTable programmed;
    GProgrammedPatTable lockStitches;
    void resetState() {
        fill.clear();
        for (PDesignBoundTable* t :
             {static_cast<PDesignBoundTable*>(&fill), static_cast<PDesignBoundTable*>(&tiles),
              static_cast<PDesignBoundTable*>(&programmed), static_cast<PDesignBoundTable*>(&lockStitches)})
            t->setDesign(nullptr);
    }
};
PatternTables& tables() { return platform::processState<PatternTables>(); }
}  // namespace

GPatTable& gFillManager = tables().fill;
GVecPatTable& gTileVecPatManager = tables().tiles;
GProgrammedPatTable& gProgrammedPatManager = tables().programmed;
GProgrammedPatTable& gLockstitchManager = tables().lockStitches;

namespace {
constexpr int32_t kMaxPatternName = 260;
}  // namespace

void PFillPattern::write(MemoryStream& out) const {
    out.writeLong(static_cast<int32_t>(id_.length()));
    out.write(id_.c_str(), static_cast<size_t>(id_.length()));
    out.writeDouble(stitchLength_);
}

int PFillPattern::read(MemoryStream& in) {
    int32_t n = 0;
    if (in.readCount(n, kMaxPatternName, 1) || n == 0) return 1;
    std::string name(static_cast<size_t>(n), '\0');
    double length = 0;
    if (in.read(name.data(), name.size()) || in.readDouble(length) || !std::isfinite(length) || length <= 0) return 1;
    id_ = PString(std::move(name));
    stitchLength_ = length;
    return 0;
}

int GPatTable::addPattern(PDesign* design, const PFillPattern& pattern) {
    if (lookup(pattern.getId(), design)) return 0;
    add(new PFillPattern(pattern));
    return 1;
}

int GPatTable::removePattern(const PString& name) {
    for (int i = 0; i < patterns_.length(); ++i)
        if (patterns_[i]->getId() == name) {
            remove(i);
            return 1;
        }
    return 0;
}
