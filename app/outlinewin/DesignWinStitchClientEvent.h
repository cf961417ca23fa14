// Stitch-client events made from a design window's pointer events: where the
// user pointed (in design units), how long one screen pixel is there and
// which keys were held. The sequin event also carries the selected sequins
// of the window's outline layer, so that a sequin command acts on the whole
// selection rather than on the one sequin under the pointer.
#pragma once
#include "jorlane/PickContexts.h"
#include "kestrow/PEvent.h"
#include <list>
#include <vector>

class DesignWin;
class PWindowObject;
struct PStitch;

class DesignWinStitchClientEvent : public StitchClientEvent {
public:
    // The pixel size is read from the window's view as it stands now; the
    // window may be null (the pixel size is then the screen's, 1).
    DesignWinStitchClientEvent(const PEvent& event, DesignWin* window);
    ~DesignWinStitchClientEvent() override;

    // The event's location.
    DPoint getLocation() const override { return location_; }
    // The location alone.
    void getPoints(std::vector<DPoint>& out) const override;
    // None.
    void getIndices(std::list<int>& out) const override { out.clear(); }
    // The design length of one device pixel of the window.
    double getPixelSize() const override { return pixelSize_; }
    // The keys as the event saw them.
    int isShiftKeyDown() const override;
    int isControlKeyDown() const override;

    const PEvent& getEvent() const { return event_; }
    PWindowObject* getWindow() const { return window_; }

protected:
    // The window event's own location: the design point of a canvas pointer
    // event, else its client point.
    static DPoint locationOf(const PEvent& event);

    PEvent event_;
    PWindowObject* window_;  // not owned
    DPoint location_;
    double pixelSize_ = 1.0;
};

class DesignWinSequinClientEvent : public DesignWinStitchClientEvent {
public:
    // Collects the sequins selected in the window's outline layer; without
    // any, the event's location is its one point.
    DesignWinSequinClientEvent(const PEvent& event, DesignWin* window);
    // The event stands at the stitch: its position is the location and the
    // one point; no indices.
    DesignWinSequinClientEvent(const PEvent& event, DesignWin* window, const PStitch& stitch);
    ~DesignWinSequinClientEvent() override;

    // The collected points, in index order.
    void getPoints(std::vector<DPoint>& out) const override { out = points_; }
    // The collected indices among the client's hand-placed sequins, in order.
    void getIndices(std::list<int>& out) const override { out = indices_; }

private:
    void collectSelectedSequins(DesignWin* window);

    std::vector<DPoint> points_;
    std::list<int> indices_;
};
