/*
 * Supplies the design canvas with a drop target, an embedded-object site and the delete command
 * through the OLE seams. A drop is turned into a design point and handed back to the canvas. A
 * site is created or restored first, then saved, drawn and hit-tested until close gives up its
 * object and storage. Both classes count references from one, so whoever receives a new one owns
 * that first reference.
 */
#include "testing/stubs/OleStubs.h"
#include "core/platform.h"
#include "designwin/DesignWin.h"
#include "designwin/POleWin.h"
#include "editcmds/DeleteCmds.h"
#include "kestrow/GDevice.h"
#include <algorithm>
#include <string>

namespace {
// Accepts the bounds in either order and includes both ends: 7 lies within 10 and 4, because min
// and max turn them into 4 and 10.
bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Drops make an object at the point (screen coordinates).
class StubDropTarget final : public IDropTarget {
public:
    explicit StubDropTarget(POleWin* canvas) : canvas_(canvas) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
            *out = static_cast<IDropTarget*>(this);
            // The caller receives a counted reference of its own and must release it.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The count is copied first because refs_ no longer exists once the object has deleted
        // itself.
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }
    HRESULT DragEnter(IDataObject*, DWORD, POINT, DWORD*) override { return S_OK; }
    HRESULT DragOver(DWORD, POINT, DWORD*) override { return S_OK; }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject* data, DWORD, POINT pt, DWORD*) override {
        // Drop delivers screen coordinates, while deviceToDesign is given window ones; the
        // conversion changes pt in place, so it has to come first.
        ScreenToClient(canvas_->getHWND(), &pt);
        DPoint at = canvas_->getDesignWin()->deviceToDesign(pt.x, pt.y);
        return canvas_->dropData(data, at, DVASPECT_CONTENT);
    }

private:
    // Private, so the object cannot be put on the stack or deleted from outside; Release is the
    // way to end it.
    ~StubDropTarget() = default;
    POleWin* canvas_;
    ULONG refs_ = 1;
};
}  // namespace

StubSite::StubSite(POleWin* canvas) : canvas_(canvas) {}

StubSite::~StubSite() { close(); }

ULONG StubSite::Release() {
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
}

int StubSite::hitTest(const DPoint& p) {
    // Points on the border count as hits, and a rectangle with top and bottom swapped works too.
    return within(p.x, rect_.left, rect_.right) && within(p.y, rect_.top, rect_.bottom) ? 1 : 0;
}

void StubSite::setRect(const GRect* r) {
    // Null resets to a default rectangle. Either way the scale returns to 0, so a scale given to
    // create does not survive a new rectangle.
    rect_ = r ? *r : GRect();
    scale_ = 0;
}

HRESULT StubSite::create(int kind, const PSiteSource& source, IStorage* storage, uint16_t id, DWORD aspect,
                         const GRect* rect, double scale, const GPoint* ppi, int) {
    if (kind != kRestore && kind != kFromData && kind != kStatic) return E_FAIL;
    // A restore needs a record and the other two kinds need data; the check comes before the
    // fields are set, so a refused call leaves the site as it was.
    if (kind == kRestore ? !source.record : !source.data) return E_FAIL;
    kind_ = kind;
    id_ = id;
    aspect_ = aspect;
    if (rect) rect_ = *rect;
    scale_ = scale;
    if (ppi) ppi_ = *ppi;
    // The site keeps its own reference, which close or a later saveTo to another storage gives
    // back.
    if (storage) storage->AddRef();
    storage_ = storage;
    object_ = platform::ole::FakeOleObject::create();
    if (kind == kRestore) return S_OK;
    // A new object is written to its storage at once, while a restored one is not. Null means the
    // site's own storage, so without one create returns E_FAIL here.
    return saveTo(nullptr);
}

int StubSite::draw(GDevice& dc, int drawIt, int selected) {
    if (!object_ || !drawIt) return 0;
    platform::record("stubs", "PSite::draw", [&] { return std::to_string(id_) + " " + std::to_string(selected); });
    dc.rectangle(DPoint(rect_.left, rect_.top), DPoint(rect_.right, rect_.bottom));
    return 1;
}

int StubSite::doVerb(int verb) {
    // A static object takes no verbs, so it answers 0 without reaching the recording object.
    if (!object_ || kind_ == kStatic) return 0;
    return SUCCEEDED(object_->DoVerb(verb)) ? 1 : 0;
}

HRESULT StubSite::saveTo(IStorage* storage) {
    IStorage* target = storage ? storage : storage_;
    if (!target || !object_) return E_FAIL;
    // The last argument is OleSave's same-as-load flag: TRUE when saving back to the site's own
    // storage, FALSE when the caller names one.
    HRESULT hr = OleSave(object_, target, storage ? FALSE : TRUE);
    // A different target becomes the site's storage, so saveCompleted then passes that one to the
    // object. The old reference is released and a new one taken to keep exactly one held.
    if (target != storage_) {
        if (storage_) storage_->Release();
        target->AddRef();
        storage_ = target;
    }
    return hr;
}

HRESULT StubSite::saveCompleted() { return object_ ? object_->SaveCompleted(storage_) : E_FAIL; }

// Clearing both pointers makes a second call harmless, which matters because the destructor calls
// close again after an explicit one.
void StubSite::close() {
    if (object_) object_->Release();
    object_ = nullptr;
    if (storage_) storage_->Release();
    storage_ = nullptr;
}

IOleObject* StubSite::getOleObject() const { return object_; }

void installOleStubs() {
    OleSeams& s = oleSeams();
    s.makeSite = [](POleWin* canvas) -> PSite* { return new StubSite(canvas); };
    s.makeDropTarget = [](POleWin* canvas) -> IDropTarget* { return new StubDropTarget(canvas); };
    s.deleteObject = [](DesignWin* window) -> PCommand* { return new PDeleteOleObjectCmd(window); };
}
