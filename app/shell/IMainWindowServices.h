// What the application's profile contexts ask of the main window: folder
// changes for its file dialogs, the autosave interval, and the settings
// ribbon with the dock ports below it. The main window implements it.
#pragma once
#include "besko/PString.h"

class IMainWindowServices {
public:
    enum DockSide { kTopPort = 0, kLeftPort = 1, kRightPort = 2 };
    virtual ~IMainWindowServices() = default;

    // Initial folders of the artwork, design and hoop file dialogs.
    virtual void setArtworkFolder(const PString& folder) = 0;
    virtual void setDesignFolder(const PString& folder) = 0;
    virtual void setHoopFolder(const PString& folder) = 0;
    // The fabric and garment picture folders.
    virtual void setFabricFolder(const PString& folder) = 0;
    virtual void setGarmentFolder(const PString& folder) = 0;

    // The autosave interval in minutes; 0 stops the autosave timer.
    virtual int getAutosaveInterval() = 0;
    virtual void setAutosaveInterval(int minutes) = 0;

    // The settings ribbon bar.
    virtual void showRibbonBar() = 0;
    virtual void hideRibbonBar() = 0;

    // The top offset of a dock port, and laying the port out again (which
    // repaints it). The frame's own top offset is PFrame's.
    virtual int getPortTOffset(DockSide side) = 0;
    virtual void setPortTOffset(DockSide side, int offset) = 0;
    virtual void layoutPort(DockSide side) = 0;
};
