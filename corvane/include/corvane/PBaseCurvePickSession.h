// The drag of one vertex of a lettering's base curve; a drag that reached
// three tolerances becomes one base-curve command.
#pragma once
#include "besko/PHandle.h"
#include "corvane/Seg2PickSession.h"
#include "wendle/wendle.h"
#include "wexlin/PBoxForm.h"
#include <memory>

class PGTextBase;

class CORVANE_API PBaseCurvePickSession : public Seg2PickSession {
public:
    // The lettering and its curve are not owned; form maps design points to
    // base-curve points (shared).
    PBaseCurvePickSession(PGTextBase* lettering, PHandle<PBoxForm> form, SimplePath* curve, int vertex,
                          double tolerance, const DPoint& point, int vertical);
    ~PBaseCurvePickSession() override;
    // Shift snaps, Ctrl makes a cusp.
    void pickerMoved(const Input& input) override;
    // The dragged vertex and its handles.
    void xorDraw(GDevice& device) override;
    // A base-curve command, or null outside outline editing or when the
    // drag stayed within three tolerances.
    PCommand* createCommand(IDesignWin& window, int regenerate) override;
    // "pbasecurvepicksession_id".
    const char* getId() const override { return "pbasecurvepicksession_id"; }

    const PHandle<PBoxForm>& getForm() const { return form_; }

private:
    PGTextBase* lettering_;
    double threshold_;
    DPoint start_;
    PHandle<PBoxForm> form_;
    int vertical_;
    int moved_ = 0;
    SimplePath* curve_;
    std::unique_ptr<SimplePathVertexPickContext> context_;
};
