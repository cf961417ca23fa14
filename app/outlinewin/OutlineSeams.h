// What the outline layer needs of subsystems built later: the commands it
// makes and the main window's needle bar. Each is set by the subsystem that
// builds it (until then by the test stubs); without one, the step that
// needed it is skipped.
#pragma once
#include "besko/PString.h"
#include "kestrow/GColor.h"
#include <functional>

class DozWin;
class GenericSegment;
class PCommand;
class PTask;
class StitchClientBase;
class ThreadPalette;

// The main window's needle bar as the outline layer sees it.
class INeedleBar {
public:
    virtual ~INeedleBar() = default;
    // Shows the palette: needle 0 current, scrolled to the start.
    virtual void setPalette(const ThreadPalette& palette) = 0;
    virtual int getCurrentNeedle() = 0;
    // Highlights the needle; one outside the palette or already current is
    // ignored.
    virtual void selectNeedle(int needle) = 0;
    // The threads of the active design, indexable by thread number.
    virtual const ThreadPalette& getPalette() const = 0;
};

// The sequence view pane beside a design window, as the outline layer sees
// it; the window owns it.
class ISequenceView {
public:
    virtual ~ISequenceView() = default;
    // The side the pane is docked on.
    virtual int getSide() = 0;
    virtual void setSide(int side) = 0;
    virtual void setBackgroundColour(COLORREF colour) = 0;
    // The pane lists the design's segments again.
    virtual void refreshTabs() = 0;
    // Each also stores the switch in the state profile.
    virtual void setShowDetails(int on) = 0;
    virtual void setShowLayerIcons(int on) = 0;
    // Destroys the pane's window (the object stays).
    virtual void destroyWindow() = 0;
};

// What a stitch-client action hands the command handler to finish its edit.
class StitchClientEditContext {
public:
    virtual ~StitchClientEditContext() = default;
};

struct OutlineSeams {
    // Gives the segment's stitch client the thread at index; a negative
    // index adds the colour to the palette as a new thread. The command is
    // the caller's.
    std::function<PCommand*(DozWin*, GenericSegment*, StitchClientBase*, int, const GColor&)> setThread;
    // The main window's needle bar; null without one. Not owned.
    INeedleBar* needleBar = nullptr;
    // The main window saves the window's design: 0 saved, else failed.
    std::function<int(DozWin*)> saveDesignWindow;
    // The application's queue of time-sliced tasks: takes the task (owned
    // from then on) and answers 1. Without one the window keeps its task.
    std::function<int(PTask*)> queueTask;
    // The main window's Save As for the window, proposing the path (without
    // extension) with the default extension ".tvx": 0 saved, else failed.
    std::function<int(DozWin*, const PString&)> saveDesignWindowAsTvx;
};

// The process's seams.
OutlineSeams& outlineSeams();
