// One embedded object of the design canvas: the object's interfaces, its
// sub-storage in the canvas's object storage, its rectangle over the design
// (the site is its own sizing tracker) and its display state. It answers the
// object's server through two companions that share its reference count: the
// advise sink (view and close notifications) and the client site.
#pragma once
#include "besko/geometry.h"
#include "designwin/RRect.h"
#include "ole/ole.h"
#include <cstdint>
#include <functional>
#include <memory>

class DesignWin;
class GDevice;
class PAdviseSink;
class PCommand;
class POleClientSite;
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
// (kind 4, restore from the sub-storage).
struct PSiteSource {
    IDataObject* data = nullptr;
    const PSiteRecord* record = nullptr;
};

class PSite : public RRect, public IUnknown {
public:
    enum : int { kRestore = 4, kFromData = 5, kStatic = 6 };
    enum : int { kNotCreated = 0, kLoaded = 1, kOpen = 2 };
    static constexpr double kHandleSize = 6;

    // A site of the canvas with one reference, its sink and client site made.
    explicit PSite(POleWin* canvas);
    PSite(const PSite&) = delete;
    PSite& operator=(const PSite&) = delete;

    // The site for IUnknown, its advise sink and client site for theirs
    // (each counted on the site); else E_NOINTERFACE and null.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    // At no reference left the site deletes itself.
    ULONG Release() override;
    // 1 when the logical point lies in the rectangle, edges included.
    virtual int hitTest(const DPoint& p);
    using RRect::hitTest;

    // Takes the rectangle (null: none), to be measured again at the next paint.
    void setRect(const GRect* r);
    // Makes the object of the kind from the source in the sub-storage: S_OK,
    // or the failure (the site closed again from the object's checks on).
    HRESULT create(int kind, const PSiteSource& source, IStorage* storage, uint16_t id, DWORD aspect, const GRect* rect,
                   double scale, const GPoint* ppi, int setExtent);
    // Draws the object (with drawIt), marks it while open in its server and
    // frames it when selected: 1, or 0 when nothing is drawn.
    int draw(GDevice& dc, int drawIt, int selected);
    // Runs the verb (the object is opened when its server fails the verb):
    // 1 when it ran; a static picture runs none.
    int doVerb(int verb);
    // Saves into the storage, or the site's own (null); a storage given
    // becomes the site's own.
    HRESULT saveTo(IStorage* storage);
    HRESULT saveCompleted();
    // Lets the object, its view, its persistence and its storage go.
    void close();
    // Tells the object's server the rectangle's size, starting the server
    // when it is not running; S_OK when the object does not recompose.
    HRESULT updateServerExtent();

    uint16_t getId() const { return id_; }
    // The object as its server offers it; null when closed.
    IOleObject* getOleObject() const { return object_; }
    DWORD getAspect() const { return format_.dwAspect; }
    double getScale() const { return scale_; }
    GPoint getPixelsPerInch() const { return ppi_; }
    const GRect& getRect() const { return *this; }
    int getKind() const { return kind_; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }
    DWORD getMiscStatus() const { return miscStatus_; }
    int getExtentRefresh() const { return extentRefresh_; }
    void setExtentRefresh(int on) { extentRefresh_ = on; }
    POleWin* getCanvas() const { return canvas_; }
    PAdviseSink* getAdviseSink() const { return adviseSink_.get(); }
    POleClientSite* getClientSite() const { return clientSite_.get(); }

protected:
    virtual ~PSite();

private:
    // Reads the object's extent into the rectangle's size when due.
    void updateExtent(GDevice& dc);
    HRESULT finishCreate();

    POleWin* canvas_;  // not owned
    int hatched_ = 0;
    uint16_t id_ = 0;
    IOleObject* object_ = nullptr;  // one reference
    int state_ = kNotCreated;
    int kind_ = 0;
    DWORD miscStatus_ = 0;
    int extentRefresh_ = 0;
    int setExtent_ = 0;
    ULONG refs_ = 1;
    IViewObject* view_ = nullptr;         // one reference
    IPersistStorage* persist_ = nullptr;  // one reference
    IStorage* storage_ = nullptr;         // one reference
    DWORD adviseConnection_ = 0;
    std::unique_ptr<PAdviseSink> adviseSink_;
    std::unique_ptr<POleClientSite> clientSite_;
    FORMATETC format_;
    double scale_ = 0;
    GPoint ppi_{0, 0};
};

// What the canvas asks of upper layers; unset, the step that needs it does
// nothing.
struct OleSeams {
    // The command that deletes the selected object; the caller's.
    std::function<PCommand*(DesignWin*)> deleteObject;
    // Whether the main window hosts an artwork document now.
    std::function<bool()> hostsArtwork;
};

// The process's seams.
OleSeams& oleSeams();
