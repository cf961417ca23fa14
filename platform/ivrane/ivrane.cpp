#include "ivrane/ivrane.h"
#include "core/platform.h"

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
