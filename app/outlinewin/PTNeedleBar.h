// The needle bar: a one-line strip of the main window showing the active
// design's thread palette as numbered swatches, one per needle. A click on a
// swatch makes that needle current in the active design window; two scroll
// buttons page through palettes that do not fit; a right click opens the
// palette menu; the "Bkgd" swatch at the right end shows and changes the
// design background colour. With no design window active it shows the
// thread database's default threads.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "kestrow/GColor.h"
#include "kestrow/GRect.h"
#include "kestrow/PSChild.h"
#include "outlinewin/OutlineSeams.h"

class GDevice;
class IThreadBar;
class PFrame;
class PProfile;
class PTLeftScrollButton;
class PTRightScrollButton;
class PTooltip;

// The palette menu's commands.
enum NeedleBarCommand {
    kCmdThreadProperties = 8001,
    kCmdThreadChange = 8003,
    kCmdRemoveUnusedThreads = 8004,
    kCmdAddPalette = 8006,
    kCmdDeletePalette = 8007,
    kCmdRenamePalette = 8008,
    kCmdEditPalette = 8009,
    kCmdLaserSettings = 8010,
    // Named palette i is 8050 + i.
    kCmdFirstPalette = 8050,
};

class PTNeedleBar : public PSChild, public INeedleBar {
public:
    // Geometry in pixels.
    static constexpr int kSwatch = 14;
    static constexpr int kPitch = 17;
    static constexpr int kRowTop = 5;
    static constexpr int kBackgroundWidth = 50;
    static constexpr int kButtonSize = 17;
    static constexpr int kHeight = 24;

    // A bar of the main window (whose active child is the active design
    // window; may be null, and then the bar shows but acts on no window),
    // sitting in the thread bar (may be null), `height` pixels above the
    // frame's bottom edge.
    PTNeedleBar(PFrame* mainWindow, IThreadBar* threadBar, int height, PAppInterface* app = nullptr);
    ~PTNeedleBar() override;
    PTNeedleBar(const PTNeedleBar&) = delete;
    PTNeedleBar& operator=(const PTNeedleBar&) = delete;
    const char* getClassName() const override { return "PTNeedleBar"; }
    int setupWindow() override;

    // ---- INeedleBar ----
    void setPalette(const ThreadPalette& palette) override;
    void restoreState(DozWin* window) override;
    void saveState(DozWin* window) override;
    void loadDefaultThreads() override;
    int getCurrentNeedle() override { return currentNeedle_; }
    const ThreadPalette& getPalette() const override { return palette_; }
    int getNewNeedleNumber() const override { return palette_.length() + 1; }
    void selectNeedle(int needle) override;
    void setThread(const ThreadProperty& thread, int index) override;
    void addNeedle(const ThreadProperty& thread) override;
    void undoAddNeedle(int currentNeedle, int lastVisible, int firstVisible, int anchorLeft,
                       const ThreadPalette& palette) override;
    void removeNeedle(int index) override;
    void insertNeedle(const ThreadProperty& thread, int index) override;
    ThreadProperty getThreadForNeedle(int needle) const override;
    PCommand* makeAddThreadCmd(DozWin* window, const ThreadProperty& thread) override;
    void logAddThread(DozWin* window, const ThreadProperty& thread) override;
    void logThreadChange(DozWin* window, const ThreadProperty& thread, int index) override;
    void scrollLeft() override;
    void scrollRight() override;
    int getFirstVisible() const override { return firstVisible_; }
    int getLastVisible() const override { return lastVisible_; }
    int getAnchorLeft() const override { return anchorLeft_; }

    // ---- what the bar shows ----
    // The hit rectangle of the needle (as the last paint placed it); an
    // empty one outside the palette.
    GRect getNeedleRect(int needle) const;
    const GRect& getBackgroundArea() const { return backgroundArea_; }
    int getClickedNeedle() const { return clickedNeedle_; }
    PTLeftScrollButton* getLeftScrollButton() const { return leftScrollButton_; }
    PTRightScrollButton* getRightScrollButton() const { return rightScrollButton_; }
    PTooltip* getTooltip() const { return tooltip_; }
    // The colour the "Bkgd" swatch shows: the active design window's
    // background, else the state profile's "Background Brush".
    GColor getBackgroundSwatchColour() const;
    // Enables each scroll button exactly when there is more to see its way.
    void updateScrollButtons();
    // Draws the current needle's mark, raised or sunken; its outline is
    // inverted, so drawing the mark twice removes it.
    void drawCurrentMark(GDevice& device, int raised);
    // The background colour dialog of a click on "Bkgd".
    void chooseBackgroundColour();

    int paintEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;
    int mouseMoveEvent(PEvent& e) override;
    int mouseLDownEvent(PEvent& e) override;
    int mouseRDownEvent(PEvent& e) override;
    int processCommandEvent(PEvent& e) override;

private:
    DozWin* activeWindow() const;
    // The needle whose rectangle in the drawn range holds the point; -1.
    int needleAt(const GPoint& p) const;
    void drawSwatch(GDevice& device, int needle);
    void resetView();
    void openPaletteMenu(const GPoint& at);
    int paletteCommand(int id, DozWin* window);

    PFrame* mainWindow_;
    IThreadBar* threadBar_;
    int bottomOffset_;
    ThreadPalette palette_;
    PList<GRect> needleRects_;
    GRect backgroundArea_;
    int firstVisible_ = 0;
    int lastVisible_ = 0;
    int anchorLeft_ = 1;
    int currentNeedle_ = 0;
    int clickedNeedle_ = -1;
    int lastIndex_ = -1;
    GPoint leftBound_;
    GPoint rightBound_;
    // Child window objects: deleted with the bar's window.
    PTLeftScrollButton* leftScrollButton_ = nullptr;
    PTRightScrollButton* rightScrollButton_ = nullptr;
    PTooltip* tooltip_ = nullptr;
};

// Empties the list and appends one empty rectangle per palette thread.
void resetNeedleRects(const ThreadPalette& palette, PList<GRect>& rects);
// Whether one of the palette's named palettes has exactly that name.
bool paletteNameExists(const PString& name, const ThreadPalette& palette);
// The active named palette's name; "Palette n" when it has none.
PString activePaletteName(const ThreadPalette& palette);
// "Copy of <base>", else the first free "Copy (n) of <base>" up to n = 999
// (the last one when all are taken).
PString uniquePaletteCopyName(const PString& base, const ThreadPalette& palette);
// The contrast colour of text on a fill: black when R + G + B > 379.
GColor needleNumberColour(const GColor& fill);
