// The drag of several selected sequins along their path as one group; the
// release makes one action giving every sequin its new place, by the
// indices in the order the caller listed them.
#pragma once
#include "corvane/StitchClientBasePickSession.h"
#include <vector>

class CORVANE_API StitchClientSequinMultiPickSession : public StitchClientBasePickSession {
public:
    // tolerance is a design length; kinds: 0 or 1 per sequin, in the order
    // of the positions; the half sizes are in design units.
    StitchClientSequinMultiPickSession(const StitchClientEvent& event, const StitchClientPath& path,
                                       const std::vector<StitchClientPathPosition>& positions, const DPoint& point,
                                       double tolerance, const std::vector<int>& indices, const std::vector<int>& kinds,
                                       double halfSizeA, double halfSizeB, int option, double halfSizeC,
                                       const PGUIDWrapper& shape, double angle, double secondHalfSize,
                                       double secondHalfSizeC, const PGUIDWrapper& secondShape);
    StitchClientSequinMultiPickSession(const StitchClientSequinMultiPickSession&) = default;
    ~StitchClientSequinMultiPickSession() override;
    // The group follows the pointer; the keys change nothing.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // Every sequin by its kind's look.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // The multiple-sequin action; null when the group did not move.
    StitchClientBaseAction* createAction() const override;
    // 0.
    SCStringId getDisplayId() const override { return SCStringId(0); }

private:
    SequinMultiPickContext context_;
    std::vector<int> sequinIndices_;
    double halfSizeA_;
    double halfSizeB_;
    int option_;
    double halfSizeC_;
    double angle_;
    PGUIDWrapper shape_;
    double secondHalfSize_;
    double secondHalfSizeC_;
    PGUIDWrapper secondShape_;
};
