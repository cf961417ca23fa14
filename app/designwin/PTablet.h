// A digitizing tablet on a window: one context of the tablet library, opened
// on the window, which then receives the tablet's packets as WT_PACKET
// messages; the packets read back as records of the pen's buttons and
// position; and the mapping of the tablet's area onto the design.
#pragma once
#include "besko/PHandle.h"
#include "besko/geometry.h"
#include "win32/module.h"
#include "wintab/wintab.h"

class PEvent;
class PWindowObject;

// The tablet library, when the workstation's configuration says a digitizer
// is installed ("digitizerInstalled" in "Workstation Context"); else null.
HMODULE loadTabletLibrary();
// Frees a handle that is neither null nor -1.
void freeTabletLibrary(HMODULE library);

class PTablet {
public:
    // Loads the library (when there is a digitizer); nothing is opened yet.
    explicit PTablet(PWindowObject* window);
    // Closes the context and frees the library.
    ~PTablet();
    PTablet(const PTablet&) = delete;
    PTablet& operator=(const PTablet&) = delete;

    // Opens a context on the window, enabled and on top: 0, or 1 without a
    // valid window, 2 without the library or one of its entry points or
    // when the library refuses, 3 when its default context is shorter than
    // the record this program fills.
    int open();
    // Disables and closes the context: 0, or 2 when there is none or it
    // cannot be closed. The extents become -1 either way.
    int close();
    // Puts the context on (on top of the others) or off; nothing without a
    // context or when it already is.
    void enable();
    void disable();
    // The tablet's input extents (thousandths of an inch); -1 when closed.
    int getExtentX() const { return extentX_; }
    int getExtentY() const { return extentY_; }
    int isEnabled() const { return enabled_; }
    HCTX getContext() const { return context_; }
    HMODULE getLibrary() const { return library_; }

private:
    PWindowObject* window_;
    HCTX context_ = nullptr;
    HMODULE library_;
    int extentX_ = -1, extentY_ = -1;
    int enabled_ = 0;
};

// One tablet packet as a pointer event needs it.
class PTabletEventInfo {
public:
    virtual ~PTabletEventInfo() = default;
    virtual long getX() const = 0;
    virtual long getY() const = 0;
    // 0 no button changed, 1 a button was released, 2 a button was pressed.
    virtual int getButtonChange() const = 0;
    // The lowest button that changed, counting from 0; -1 when none did.
    virtual int getChangedButton() const = 0;
};

class PTEData : public PTabletEventInfo {
public:
    PTEData() = default;
    PTEData(const TabletPacket& packet, DWORD previousButtons) : packet_(packet), previous_(previousButtons) {}
    long getX() const override { return packet_.pkX; }
    long getY() const override { return packet_.pkY; }
    int getButtonChange() const override;
    int getChangedButton() const override;
    TabletPacket& packet() { return packet_; }
    DWORD getButtons() const { return packet_.pkButtons; }
    void setPreviousButtons(DWORD buttons) { previous_ = buttons; }

private:
    TabletPacket packet_{};
    DWORD previous_ = 0;
};

// The packet a WT_PACKET message announces (serial number, context), its
// buttons compared with those of the packet read before it; empty when it
// cannot be read.
PHandle<PTabletEventInfo> readTabletPacket(const PEvent& e);
// Forgets the buttons of the last packet read (a new session of the tablet).
void resetTabletButtons();

// How tablet points become design points: three reference points on the
// tablet span the artwork; the first is its lower-left corner, the second
// lies along its bottom edge and the third's distance from that edge is its
// height.
class TabletMapping {
public:
    void set(double width, double height, const DPoint& first, const DPoint& second, const DPoint& third);
    // The design point of a tablet point: the origin maps to (0, height),
    // the second point to (width, height), one y-axis length above the
    // origin to (0, 0).
    DPoint map(const DPoint& tablet) const;
    double getWidth() const { return width_; }
    double getHeight() const { return height_; }
    const DVector& getXAxis() const { return xAxis_; }
    const DVector& getYAxis() const { return yAxis_; }

private:
    double width_ = 0, height_ = 0;
    DPoint origin_, second_;
    DVector xAxis_, yAxis_;
};
