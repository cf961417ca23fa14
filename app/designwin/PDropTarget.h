// The design canvas's drop target: it accepts any dragged data from which an
// embedded or static object can be made, shows the move or copy effect,
// scrolls the view while the drag rests near an edge, and on a drop has the
// canvas make the object where it was let go (undoably). Dragged data comes
// from other programs: its object descriptor is read only when whole.
#pragma once
#include "besko/geometry.h"
#include "ole/ole.h"
#include <cstdint>
#include <memory>

class GContext;
class POleWin;

class PDropTarget final : public IDropTarget {
public:
    enum : int { kIdle = 0, kWaiting = 1, kScrolling = 2 };
    enum : int { kScrollLeft = 1, kScrollRight = 2, kScrollTop = 4, kScrollBottom = 8 };
    static constexpr double kScrollInset = 10.0;   // device pixels
    static constexpr uint32_t kScrollDelay = 110;  // milliseconds

    // A target of the canvas with no reference yet.
    explicit PDropTarget(POleWin* canvas);
    PDropTarget(const PDropTarget&) = delete;
    PDropTarget& operator=(const PDropTarget&) = delete;

    // IUnknown and IDropTarget give the target, counted; else E_NOINTERFACE.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    // At no reference left the target deletes itself.
    ULONG Release() override;
    // Starts a drag of the data: whether it can make an object, its aspect
    // and grab point; then as DragOver.
    HRESULT DragEnter(IDataObject* data, DWORD keyState, POINT pt, DWORD* effect) override;
    // The effect at the screen point, scrolling near an edge once the drag
    // has rested there long enough.
    HRESULT DragOver(DWORD keyState, POINT pt, DWORD* effect) override;
    // Forgets the drag.
    HRESULT DragLeave() override;
    // Makes the object at the screen point; the effect says whether one came.
    HRESULT Drop(IDataObject* data, DWORD keyState, POINT pt, DWORD* effect) override;

    int canDrop() const { return canDrop_; }
    DWORD getAspect() const { return aspect_; }
    DPoint getGrabOffset() const { return grabOffset_; }
    int getScrollState() const { return scrollState_; }
    int getScrollDirections() const { return directions_; }
    CLIPFORMAT getDescriptorFormat() const { return descriptorFormat_.cfFormat; }

private:
    ~PDropTarget();
    // The object descriptor of the data, when it carries a whole one.
    void readDescriptor(IDataObject* data);
    // The screen point in the device's logical units, less the grab offset.
    DPoint toLogical(GContext& dc, POINT pt) const;
    void pan();

    std::unique_ptr<GContext> device_;  // while a descriptor was read
    FORMATETC descriptorFormat_;
    DWORD aspect_ = DVASPECT_CONTENT;
    POleWin* canvas_;  // not owned
    uint16_t refs_ = 0;
    int canDrop_ = 0;
    DPoint grabOffset_{0, 0};
    int scrollState_ = kIdle;
    uint32_t scrollStart_ = 0;
    int directions_ = 0;
};
