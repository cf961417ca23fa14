// The drag of a lettering's base point, text-box handle or (arc and circle
// lettering) edit point. Nothing is queried before the pointer went three
// tolerances; a click without a drag sets up the text box (mode -1).
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "corvane/Seg2PickSession.h"
#include "wexlin/PBoxForm.h"
#include <utility>
#include <vector>

class GenericSegment;
class PGTextBase;
class SimplePath;

class CORVANE_API PBasePointPickSession : public Seg2PickSession {
public:
    // mode: 0, 1 with Shift, 2 with Ctrl; tolerance: three pick tolerances.
    PBasePointPickSession(PGTextBase* lettering, SimplePath* curve, int index, double tolerance, const DPoint& point,
                          int vertical, int mode);
    // Deletes the preview copies.
    ~PBasePointPickSession() override;
    PBasePointPickSession(const PBasePointPickSession&) = delete;
    PBasePointPickSession& operator=(const PBasePointPickSession&) = delete;
    // Past the threshold: the hit query once, then the moving query.
    void pickerMoved(const Input& input) override;
    // The previews in XOR.
    void xorDraw(GDevice& device) override;
    // An edit-point or base-point command; null outside outline editing.
    PCommand* createCommand(IDesignWin& window, int regenerate) override;
    // "pbasepointpicksession".
    const char* getId() const override { return "pbasepointpicksession"; }

    int getMode() const { return mode_; }
    int isMoved() const { return moved_; }
    int queryCount() const { return queries_; }

private:
    void clearLists();
    std::vector<PList<GenericSegment*>> lists_;
    PGTextBase* lettering_;
    SimplePath* curve_;
    double threshold_;
    DPoint start_;
    std::vector<DVector> first_, second_;
    std::vector<std::pair<int, double>> positions_;
    int index_;
    int vertical_;
    int mode_;
    DVector pointer_;
    int boxPoint_ = 0;
    DVector boxVector_;
    std::pair<double, double> boxScale_{1.0, 1.0};
    PList<DPoint> boxPoints_;
    DPoint boxPointAt_;
    double boxValue_ = 0.0;
    int moved_ = 0;
    int queries_ = 0;
    int arcEdit_ = 0;
    PList<DPoint> movedEditPoints_;
    PHandle<PBoxForm> editForm_;
    DPoint last_;
    PList<DPoint> editPoints_;
    std::vector<std::vector<DPoint>> editCurves_;
};
