// What the design canvas needs of an embedded object: a reference-counted
// site that is created from dropped data or restored from a storage, draws
// and hit-tests itself in its rectangle, runs its verbs, saves into a
// storage and closes. The outline editing subsystem builds the real one and
// makes it through the canvas's seams.
#pragma once
#include "besko/geometry.h"
#include "kestrow/GRect.h"
#include "ole/ole.h"
#include <cstdint>
#include <functional>

class DesignWin;
class GDevice;
class PCommand;
class POleWin;

// An object taken out for undo: what brings it back as it was.
struct PSiteRecord {
    uint16_t id = 0;
    DWORD aspect = DVASPECT_CONTENT;
    double scale = 0;
    GPoint ppi{0, 0};
    GRect rect;
};

// Where a new object comes from: dropped data (kinds 5 and 6) or a record
// (kind 4, restore).
struct PSiteSource {
    IDataObject* data = nullptr;
    const PSiteRecord* record = nullptr;
};

class PSite {
public:
    enum : int { kRestore = 4, kFromData = 5, kStatic = 6 };
    virtual ULONG AddRef() = 0;
    // At no reference left the site deletes itself.
    virtual ULONG Release() = 0;
    // 1 when the logical point lies in the rectangle, edges included.
    virtual int hitTest(const DPoint& p) = 0;
    // Takes the rectangle (null: none) to be measured again.
    virtual void setRect(const GRect* r) = 0;
    // Makes the object of the kind from the source in the sub-storage: 0, or
    // the failure.
    virtual HRESULT create(int kind, const PSiteSource& source, IStorage* storage, uint16_t id, DWORD aspect,
                           const GRect* rect, double scale, const GPoint* ppi, int setExtent) = 0;
    // Draws the object, with its selection frame when selected: 1 when drawn.
    virtual int draw(GDevice& dc, int drawIt, int selected) = 0;
    // 1 when the verb ran.
    virtual int doVerb(int verb) = 0;
    // Saves into the storage (null: the site's own).
    virtual HRESULT saveTo(IStorage* storage) = 0;
    virtual HRESULT saveCompleted() = 0;
    // Lets the object and its storage go.
    virtual void close() = 0;
    virtual uint16_t getId() const = 0;
    // The object as its server offers it; null when closed.
    virtual IOleObject* getOleObject() const = 0;
    virtual DWORD getAspect() const = 0;
    virtual double getScale() const = 0;
    virtual GPoint getPixelsPerInch() const = 0;
    virtual const GRect& getRect() const = 0;

protected:
    virtual ~PSite() = default;
};

// What the canvas makes through other subsystems; without one the step that
// needs it does nothing (no site: E_OUTOFMEMORY).
struct OleSeams {
    // A new site for the canvas, with one reference.
    std::function<PSite*(POleWin*)> makeSite;
    // The canvas's drop target, with one reference.
    std::function<IDropTarget*(POleWin*)> makeDropTarget;
    // The command that deletes the selected object; the caller's.
    std::function<PCommand*(DesignWin*)> deleteObject;
    // Whether the main window hosts an artwork document now.
    std::function<bool()> hostsArtwork;
};

// The process's seams.
OleSeams& oleSeams();
