// The laser work-area context: the laser machines, their work areas and the
// laser bridges, kept in one file of the data folder.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include <string>

struct SEITMachine {
    PString name;
    double width = 0;  // millimetres
    double height = 0;
    bool operator==(const SEITMachine& o) const { return name == o.name; }
};

// A work area of the laser plotter: the design window lays it out in design
// units, its top-left corner on the origin.
struct SEITWorkArea {
    int id = 0;
    PString name;
    double width = 0;
    double height = 0;
    // The pen width, in pixels, the 3-D view draws this area's laser cuts
    // with (0: the thinnest line).
    float displayWidth = 0;
    bool operator==(const SEITWorkArea& o) const { return id == o.id; }
};

struct LaserBridge {
    double width = 0;  // millimetres
    double spacing = 0;
    bool operator==(const LaserBridge& o) const { return width == o.width && spacing == o.spacing; }
};

class PSEITContext {
public:
    // Reads the context from the file (a missing file gives an empty context
    // with the default work area); 'flags' is kept for the file's owner.
    int initSEITContext(const PString& path, int flags);
    // Writes the context back to its file; 0 on failure.
    int saveSEITContext();
    // Adds the machines and work areas of a machine description file (lines
    // "machine;name;width;height" and "area;id;name;width;height", the area
    // line optionally ending ";displayWidth"); answers
    // how many entries were added, -1 when the file cannot be read.
    int importSMDFile(const PString& path);

    const PList<LaserBridge>& getLaserBridges() const { return bridges_; }
    void addLaserBridge(const LaserBridge& b) { bridges_.add(b); }
    int removeLaserBridge(int index);

    const PList<SEITMachine>& getSEITMachinesTable() const { return machines_; }
    int addMachine(const SEITMachine& m);
    int removeMachine(const PString& name);

    const PList<SEITWorkArea>& getSEITWorkAreasTable() const { return areas_; }
    // Adds the work area: 1, or 0 when one of its id is there already.
    int addWorkArea(const SEITWorkArea& a);
    // The ids of the work areas, in table order.
    PList<int> getWorkareasID() const;
    // The index of the default work area, -1 when there is none.
    int getWorkareaDefaultIdx() const { return areas_.isEmpty() ? -1 : defaultArea_; }
    void setWorkareaDefaultIdx(int i) {
        if (i >= 0 && i < areas_.length()) defaultArea_ = i;
    }

    const PString& getPath() const { return path_; }
    int getFlags() const { return flags_; }

private:
    int parseLine(const PString& line);
    PString path_;
    int flags_ = 0;
    PList<LaserBridge> bridges_;
    PList<SEITMachine> machines_;
    PList<SEITWorkArea> areas_;
    int defaultArea_ = 0;
    // Why the file is never written over: it was there but could not be
    // read ("" when it may be written).
    std::string kept_;
};
