// The stitch design of a design window's stitch layer: the stitch list made
// observable, so that the layer can tell its observers (PchUpdateMsg) when
// stitches change.
#pragma once
#include "fosmere/fosmere.h"
#include "yarrick/PStcDesign.h"

class VorStcDesign : public PStcDesign, public virtual PSubject {
public:
    VorStcDesign() = default;
    VorStcDesign(const VorStcDesign&) = delete;
    VorStcDesign& operator=(const VorStcDesign&) = delete;
    ~VorStcDesign() override;

    int getNumStitches() const { return getStcNumber(); }
    int isFirst(const PStcNode* node) const { return node && node == getFirst() ? 1 : 0; }
    int isLast(const PStcNode* node) const { return node && node == getLast() ? 1 : 0; }
};
