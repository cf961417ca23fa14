// Designs: the base design, the design as its path segments see it, and the
// unified design of a design window. A design is the subject its windows
// observe.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "firrow/DozHeader.h"
#include "firrow/StitchOptions.h"
#include "fosmere/fosmere.h"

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

    // ---- the design file (our own versioned container) ----
    const PString& getDesignName() const { return designName_; }
    void setDesignName(const PString& name) { designName_ = name; }
    const DozHeader& getHeader() const { return header_; }
    void setHeader(const DozHeader& header) { header_ = header; }
    // The machine format the design is written for: its name and options
    // (an empty name: none chosen).
    const PString& getMachineFormatName() const { return machineFormatName_; }
    const StitchOptions& getMachineFormat() const { return machineFormat_; }
    void setMachineFormat(const PString& name, const StitchOptions& options) {
        machineFormatName_ = name;
        machineFormat_ = options;
    }
    // Loads the file; header receives the file's header. Answers 0, 2 when
    // the file cannot be opened, 13 when it is not a valid design file; on
    // failure the design is left as it was.
    int load(const PString& path, DozHeader& header);
    // Loads the file as the disk file format; with applyMachineFormat the
    // design then takes the given machine format. Answers as above.
    int load(const PString& path, int diskFileFormat, const PString& format, const StitchOptions& options,
             bool applyMachineFormat);
    // Writes the design as the disk file format. 0, or 29 when the file
    // cannot be written.
    int save(const PString& path, int diskFileFormat) const;

private:
    PList<PString> assignedEffects_;
    PString designName_;
    DozHeader header_;
    PString machineFormatName_;
    StitchOptions machineFormat_;
};
