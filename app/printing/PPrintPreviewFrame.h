// A pane that takes over the main window while a print preview is open: a
// bar of push buttons along its top, the main window's menu bar and every
// visible child window (tool bars, status line, design windows) hidden while
// it is open and put back when it closes. What the buttons do is left to a
// subclass.
#pragma once
#include "besko/PList.h"
#include "kestrow/PWindowObject.h"
#include <cstdint>
#include <memory>

class GDevice;
class PButton;
class PFrame;
class PScroller;

// A window the frame hid, and how it was shown.
struct WindowVisibility {
    int showCommand = 0;
    PWindowObject* window = nullptr;
};

class PPrintPreviewFrame : public PWindow {
public:
    // Button ids and the mask bits of the optional ones.
    enum : int {
        kNext = 2150,
        kPrevious = 2151,
        kZoomIn = 2152,
        kPrint = 2153,
        kSetup = 2154,
        kMargins = 2155,
        kClose = 2156,
        kHelp = 2157,
        kSettings = 2158,
        kZoomOut = 2159
    };
    enum : uint16_t {
        kMaskNext = 0x1,
        kMaskPrevious = 0x2,
        kMaskZoomIn = 0x4,
        kMaskMargins = 0x8,
        kMaskHelp = 0x10,
        kMaskZoomOut = 0x20
    };
    static constexpr int kBarHeight = 37;
    static constexpr int kTopOffset = 30;
    // Pixels a button is wider than its caption.
    static constexpr int kCaptionMargin = 12;

    // Covers the parent frame (its whole window size) and raises its top
    // offset by 30 until the pane is gone.
    explicit PPrintPreviewFrame(PFrame* parent);
    ~PPrintPreviewFrame() override;
    const char* getClassName() const override { return "PPrintPreviewFrame"; }

    // Hides the parent's menu and visible children, makes the scroller and
    // the button bar.
    int setupWindow() override;
    // Puts the parent's menu, the hidden windows and the top offset back.
    int canClose() override;

    // Called before setupWindow: the button is never made (a made one is
    // hidden).
    void removeMarginsButton();
    void removeHelpButton();

    // The buttons, one per click.
    virtual void nextPage() = 0;
    virtual void previousPage() = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void print() = 0;
    virtual void printSetup() = 0;
    virtual void printSettings() = 0;
    virtual void margins() = 0;
    virtual void help() = 0;
    // Fills the bar behind the buttons (client width by 37) in the button
    // face colour; answers 1.
    virtual int paintButtonBar(GDevice& device);
    // Makes the page scroller; the frame makes none.
    virtual void createScroller() {}

    // A button click runs its operation and answers 1; anything else 0.
    int processNotificationEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;

    // The button with the id, or null when it was not made.
    PButton* getButton(int id) const;
    const PList<WindowVisibility>& getHiddenWindows() const { return hiddenWindows; }

protected:
    void enableButton(int id, int on);
    PFrame* frameParent() const { return parentFrame; }
    std::unique_ptr<PScroller> scroller;

private:
    void makeButtons();
    void giveBackOffset();
    PFrame* parentFrame;
    HMENU savedMenu = nullptr;
    uint16_t buttonMask = 0xFFFF;
    PList<WindowVisibility> hiddenWindows;
    PButton* nextButton = nullptr;
    PButton* previousButton = nullptr;
    PButton* zoomInButton = nullptr;
    PButton* zoomOutButton = nullptr;
    PButton* printButton = nullptr;
    PButton* setupButton = nullptr;
    PButton* marginsButton = nullptr;
    PButton* closeButton = nullptr;
    PButton* helpButton = nullptr;
    PButton* settingsButton = nullptr;
    bool offsetGiven = false;
};
