// The drags of one bead placed on a stitch client's path: a sequin, a
// rhinestone or a rhinestone corner. Shift keeps the bead on its contour;
// Ctrl is not read. The action moves that one bead by its index.
#pragma once
#include "corvane/StitchClientBasePickSession.h"
#include "rastock/ClientActions.h"

// How a sequin is drawn while dragged (design units, degrees).
struct CORVANE_API SequinLook {
    double halfSizeA = 0;
    double halfSizeB = 0;
    int option = 0;
    double halfSizeC = 0;
    PGUIDWrapper shape;
    double angle = 90;
};

class CORVANE_API StitchClientSequinPickSession : public StitchClientBasePickSession {
public:
    StitchClientSequinPickSession(const StitchClientEvent& event, const StitchClientPath& path,
                                  const StitchClientPathPosition& pos, const DPoint& point, double tolerance,
                                  int sequinIndex, const SequinLook& look);
    // Mode 0 with Shift, else 1; the sequin follows.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The sequin at its look.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // The sequin's new place with its index; null when it did not move.
    StitchClientBaseAction* createAction() const override;
    // 0.
    SCStringId getDisplayId() const override { return SCStringId(0); }

    const SequinPickContext& getContext() const { return context_; }
    const SequinLook& getLook() const { return look_; }
    int getIndex() const { return index_; }

private:
    SequinPickContext context_;
    int index_;
    SequinLook look_;
};

class CORVANE_API StitchClientRhinestonePickSession : public StitchClientBasePickSession {
public:
    StitchClientRhinestonePickSession(const StitchClientEvent& event, const StitchClientPath& path,
                                      const StitchClientPathPosition& pos, const DPoint& point, double tolerance,
                                      int rhinestoneIndex, double size);
    // Mode 0 with Shift, else 1; the rhinestone follows.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The rhinestone at its size.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // Its new place with its index; null when it did not move.
    StitchClientBaseAction* createAction() const override;
    // 0.
    SCStringId getDisplayId() const override { return SCStringId(0); }

    const RhinestonePickContext& getContext() const { return context_; }
    int getIndex() const { return index_; }
    double getSize() const { return size_; }

private:
    RhinestonePickContext context_;
    int index_;
    double size_;
};

class CORVANE_API StitchClientRhinestoneCornerPickSession : public StitchClientBasePickSession {
public:
    StitchClientRhinestoneCornerPickSession(const StitchClientEvent& event, const StitchClientPath& path,
                                            const StitchClientPathPosition& pos, const DPoint& point,
                                            const PString& label, double tolerance, int cornerIndex,
                                            const SCStringId& id);
    // Mode 0 with Shift, else 1; the bead follows.
    void handleEvent(const StitchClientEvent& event, const StitchClientPath& path) override;
    // The corner bead.
    void xorDraw(const StitchClientPath& path, StitchClientDrawer& drawer) override;
    // Its new place and point with its index; null when it did not move.
    StitchClientBaseAction* createAction() const override;
    // The id given at construction.
    SCStringId getDisplayId() const override { return context_.getDisplayId(); }

    const RhinestoneCornerPickContext& getContext() const { return context_; }
    int getIndex() const { return index_; }

private:
    RhinestoneCornerPickContext context_;
    int index_;
};
