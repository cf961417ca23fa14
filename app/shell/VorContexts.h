// The program's profile contexts: the library's contexts with what the
// program adds. The workstation context passes folder, autosave and ribbon
// changes to the main window and carries the tool-button size; the button
// size tells the user when a change needs a restart; the user context fills
// the display names of the languages and draw modes before it reads.
#pragma once
#include "corrith/corrith.h"

class PFrame;
class IMainWindowServices;
class PSEITContext;

class VorButtonSize : public PProfileButtonSize {
public:
    // The window the restart notice belongs to (not owned).
    void setFrame(PFrame* frame) { frame_ = frame; }
    void setLarge() override { change(1); }
    void setSmall() override { change(0); }

private:
    void change(int large);
    // The size the buttons have now: small only when the setting says small.
    int sizeInForce() { return isSmall() ? 0 : 1; }
    PFrame* frame_ = nullptr;
    int firstSize_ = 0;
    int previousSize_ = 0;
    bool noticeWanted_ = false;
    bool firstRecorded_ = false;
};

class VorMachineContext : public PProfileMachineContext {};

class VorDesignContext : public PProfileDesignContext {
public:
    int readProfile(PProfile* profile, const PString& prefix) override {
        return PProfileDesignContext::readProfile(profile, prefix);
    }
};

class VorIndependentContext : public PProfileIndependentContext {
public:
    int readProfile(PProfile* profile, const PString& prefix) override {
        return PProfileIndependentContext::readProfile(profile, prefix);
    }
};

class VorUserContext : public PProfileUserContext {
public:
    // Fills the display names from the current string resources, then reads.
    int readProfile(PProfile* profile, const PString& prefix) override;
};

class VorWorkstationContext : public PProfileWorkstationContext {
public:
    // Up to this many minutes reach the main window's autosave timer.
    static constexpr int kMaxAutosaveMinutes = 60;
    // How far the frame and its dock ports move when the ribbon goes or comes.
    static constexpr int kRibbonHeight = 35;

    // The workstation values, then the button size, with the same profile and prefix.
    int readProfile(PProfile* profile, const PString& prefix) override;
    int writeProfile(PProfile* profile, const PString& prefix) override;

    // Store the folder, then hand the stored folder to the main window.
    void setArtworkPath(const PString& path) override;
    void setDesignPath(const PString& path) override;
    void setHoopPath(const PString& path) override;
    void setFabricPath(const PString& path) override;
    void setGarmentPath(const PString& path) override;

    // The main window's interval in minutes (0 without a main window); the
    // stored value may differ (it is kept as set).
    int getAutosave() override;
    // Stores the value as given; the main window gets it limited to 0..60.
    void setAutosave(int minutes) override;
    // Moves the frame and its top, left and right dock ports up (hide) or
    // down (show) and hides or shows the ribbon; nothing when unchanged.
    void setHideRibbon(int hide) override;

    VorButtonSize* getButtonSize() override { return &buttonSize_; }
    // The main window (not owned), also given to the button size.
    virtual void setFrame(PFrame* frame);
    PFrame* getFrame() const { return frame_; }

private:
    IMainWindowServices* mainWindow() const;
    template <class Call>
    void toMainWindow(Call&& call) const;
    VorButtonSize buttonSize_;
    PFrame* frame_ = nullptr;
};

// Each makes a context and lets it read the profile (a missing profile or key
// leaves the defaults); the caller owns the result.
VorMachineContext* createMachineContext(PProfile* profile, const PString& prefix);
VorDesignContext* createDesignContext(PProfile* profile, const PString& prefix);
VorWorkstationContext* createWorkstationContext(PProfile* profile, const PString& prefix);
VorUserContext* createUserContext(PProfile* profile, const PString& prefix);
VorIndependentContext* createIndependentContext(PProfile* profile, const PString& prefix);
// The laser work-area context, not read here: the application initialises it.
PSEITContext* createSEITContext();
