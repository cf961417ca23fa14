// Designs: the base design, the design as its path segments see it, and the
// unified design of a design window. A design is the subject its windows
// observe.
#pragma once
#include "PList.h"
#include "PString.h"
#include "fosmere.h"

class PathSeg;

class PDesign : public PSubject {
public:
    PDesign() = default;
    ~PDesign() override;
    PDesign(const PDesign&) = delete;
    PDesign& operator=(const PDesign&) = delete;

    int isSEITPlotterOn() const { return seitPlotterOn_; }
    void setSEITPlotterOn(int on) { seitPlotterOn_ = on ? 1 : 0; }
    // Lines per millimetre.
    double getMasterDensity() const { return masterDensity_; }
    void setMasterDensity(double d) { masterDensity_ = d; }

private:
    int seitPlotterOn_ = 0;
    double masterDensity_ = 4.0;
};

// What a path segment needs of its design.
class PathSegDesign {
public:
    virtual ~PathSegDesign();
    // Told whenever the simple paths of one of its segments changed or were
    // put back: that segment needs new stitches.
    virtual void pathSegChanged(PathSeg* seg);
    // How many such changes the design was told of.
    int getPathChangeCount() const { return pathChanges_; }

private:
    int pathChanges_ = 0;
};

class UnifiedDesign : public PDesign, public PathSegDesign {
public:
    UnifiedDesign() = default;
    ~UnifiedDesign() override;

    // The names of the effects assigned to the design, in assignment order.
    PList<PString> getAssignedEffects() const { return assignedEffects_; }
    void setAssignedEffects(const PList<PString>& effects) { assignedEffects_ = effects; }

private:
    PList<PString> assignedEffects_;
};
