// The shape-entry objects: plug-ins that a path-segment entry tool hosts to
// let the user drag out a whole outline (an ellipse, a rectangle, a regular
// polygon, a spiral, the auto-boring shapes) in one gesture. An object takes
// the host's events, rubber-bands its shape in XOR, says when the shape is
// complete, and then hands the host the commands that create its paths, the
// conversion option that picks the stitch type and the settings to copy into
// the new segment. Factories make the objects, one factory per button.
#pragma once
#include "besko/PHashTable.h"
#include "fosmere/SegConvert.h"
#include "kestrow/GColor.h"
#include "tamsic/tamsic.h"
#include <list>
#include <map>

class CreateSimplePathCommand;
class GDevice;
class PEvent;
class PWindowObject;
class PathUserConsole;
class PathUserWorkspace;

// One group of entered paths becomes one segment.
using SimplePathCommandGroup = std::list<PHashablePointer<CreateSimplePathCommand>>;
using SimplePathCommandGroups = std::list<SimplePathCommandGroup>;

class SimplePathEntryToolBase {
public:
    virtual ~SimplePathEntryToolBase() = default;
    // Handles one event: 1 when it was used; done becomes 1 when the shape
    // is complete.
    virtual int processEvent(PEvent& event, int& done) = 0;
    // Draws the shape being dragged again (XOR); 1.
    virtual int paint(GDevice& device) = 0;
    // Appends the groups of path commands of the finished shape; the caller
    // owns the commands.
    virtual void createCommands(SimplePathCommandGroups& groups, PWindowObject* window) = 0;
    // The option that picks the new segment's stitch type: artwork.
    virtual PConversionOption getConversionOption() { return gSegConvert.getOption(kConvArtwork); }
    // A colour for each created path; 1 when there is any (none here).
    virtual int getPathColours(std::map<PHashablePointer<CreateSimplePathCommand>, GColor>& colours) {
        (void)colours;
        return 0;
    }
    // One colour for every new segment; 1 when there is one (none here).
    virtual int getColour(GColor& colour) {
        (void)colour;
        return 0;
    }
    // The host becomes active: 1 to agree.
    virtual int beforeActivation() { return 1; }
    // The host is left.
    virtual void afterActivation() {}
    // The host resets; a drag under way is not cleared.
    virtual void reset() {}
    virtual void setRightClickMode(int mode) { (void)mode; }
    // Appends the settings shown in the ribbon and copied into new segments
    // (not owned by the caller).
    virtual void getSettingList(PList<PSetting*>& list) { (void)list; }
    // Appends every setting of the object.
    virtual void getAllSettingList(PList<PSetting*>& list) { (void)list; }
};

// Makes the shape-entry object of one button.
class SimplePathEntryFactoryBase {
public:
    virtual ~SimplePathEntryFactoryBase() = default;
    // A new object, owned by the caller; null when it cannot be made. The
    // option is for factories that need one; the shape factories ignore it.
    virtual SimplePathEntryToolBase* create(PathUserConsole* console, PathUserWorkspace* workspace, int option) = 0;
};
