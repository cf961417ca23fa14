// Stand in for the embedded objects and the drop target of the design canvas
// until outline editing builds them. The site keeps a rectangle and a
// recording object of the OLE stand-in: it is created from data or restored,
// saves into its storage, hit-tests and draws its rectangle ("stubs", "PSite::draw": id and whether
// selected).
#pragma once
#include "designwin/PSite.h"

class POleWin;

class StubSite final : public PSite {
public:
    explicit StubSite(POleWin* canvas);
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override;
    int hitTest(const DPoint& p) override;
    void setRect(const GRect* r) override;
    HRESULT create(int kind, const PSiteSource& source, IStorage* storage, uint16_t id, DWORD aspect, const GRect* rect,
                   double scale, const GPoint* ppi, int setExtent) override;
    int draw(GDevice& dc, int drawIt, int selected) override;
    int doVerb(int verb) override;
    HRESULT saveTo(IStorage* storage) override;
    HRESULT saveCompleted() override;
    void close() override;
    uint16_t getId() const override { return id_; }
    IOleObject* getOleObject() const override;
    DWORD getAspect() const override { return aspect_; }
    double getScale() const override { return scale_; }
    GPoint getPixelsPerInch() const override { return ppi_; }
    const GRect& getRect() const override { return rect_; }
    int getKind() const { return kind_; }
    // The recording object while the site is open; null when closed.
    platform::ole::FakeOleObject* getObject() const { return object_; }

private:
    ~StubSite() override;
    POleWin* canvas_;  // not owned
    ULONG refs_ = 1;
    uint16_t id_ = 0;
    int kind_ = 0;
    DWORD aspect_ = DVASPECT_CONTENT;
    double scale_ = 0;
    GPoint ppi_{96, 96};
    GRect rect_;
    IStorage* storage_ = nullptr;                     // one reference
    platform::ole::FakeOleObject* object_ = nullptr;  // one reference
};

// Sets the canvas's seams to the stand-ins above, a drop target that makes
// an object of what is dropped where it is dropped, and the real delete.
void installOleStubs();
