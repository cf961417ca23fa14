// The thread bar: a strip of colour swatches along the bottom of the main
// window showing the threads of one chart of the thread database. Two arrow
// buttons page it, the plus button chooses the chart; a click on a swatch
// offers the thread to the active design as a new needle, and a right click
// edits, deletes or clears threads of the custom chart. The needle bar reads
// the bar's chart and palette and asks it to reload.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "kestrow/GRect.h"
#include "kestrow/PSChild.h"
#include "outlinewin/NeedleBarSeams.h"

class DozWin;
class PFrame;
class PLeftScrollButton;
class PPlusButton;
class PRightScrollButton;

class PThreadBar : public PSChild, public IThreadBar {
public:
    // Geometry in pixels.
    static constexpr int kHeight = 24;
    static constexpr int kSwatch = 14;
    static constexpr int kPitch = 17;
    static constexpr int kRowTop = 5;
    static constexpr int kButtonSize = 17;
    // The swatch menu's commands.
    enum : int { kCmdDelete = 8000, kCmdProperties = 8001, kCmdClear = 8002 };

    // A bar of the frame (whose active child is the design window a swatch
    // click changes; may be null), bottomOffset pixels above its bottom edge.
    PThreadBar(PFrame* frame, int bottomOffset, PAppInterface* app = nullptr);
    ~PThreadBar() override;
    PThreadBar(const PThreadBar&) = delete;
    PThreadBar& operator=(const PThreadBar&) = delete;
    const char* getClassName() const override { return "PThreadBar"; }
    // Makes the three buttons and shows the chart used last (the first
    // shipped chart on a first start).
    int setupWindow() override;

    // ---- IThreadBar ----
    int getBrand() const override { return brand_; }
    const ThreadPalette& getPalette() const override { return palette_; }
    void reload() override { reload(1); }
    void setNeedleBar(INeedleBar* bar) override { needleBar_ = bar; }

    // With read 1 reads the chart of the brand again; then shows it from its
    // first thread.
    void reload(int read);
    // One page towards the first (last) thread; the first click the other
    // way only turns the bar's anchoring round, then pages.
    void scrollLeft();
    void scrollRight();
    // The thread chart dialog over the bar's chart: the chart chosen with OK
    // becomes the bar's and the one used last; custom threads the dialog
    // changed show.
    void chooseChart();
    int canScrollLeft() const { return firstVisible_ > 0 ? 1 : 0; }
    int canScrollRight() const { return lastVisible_ < lastIndex_ ? 1 : 0; }
    // Both buttons hidden when everything shows, else each enabled when it
    // can scroll its way.
    void updateScrollButtons();
    // Fills the swatch of the menu thread again with its colour.
    void repaintSelected();

    // ---- what the bar shows ----
    int getFirstVisible() const { return firstVisible_; }
    int getLastVisible() const { return lastVisible_; }
    int getLastIndex() const { return lastIndex_; }
    int isAnchoredAtStart() const { return anchoredAtStart_; }
    int getPageStep() const { return pageStep_; }
    int getMenuThread() const { return menuThread_; }
    // The hit rectangle of thread i as the last paint placed it; empty
    // outside the palette.
    GRect getSwatchRect(int i) const;
    PLeftScrollButton* getLeftButton() const { return leftButton_; }
    PRightScrollButton* getRightButton() const { return rightButton_; }
    PPlusButton* getPlusButton() const { return plusButton_; }

    int paintEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;
    int mouseMoveEvent(PEvent& e) override;
    int mouseLDownEvent(PEvent& e) override;
    int mouseRDownEvent(PEvent& e) override;
    int processCommandEvent(PEvent& e) override;

private:
    DozWin* activeWindow() const;
    // The thread whose swatch in the drawn range holds the point; -1.
    int threadAt(const GPoint& p) const;
    // Reads the brand's chart into the palette; a chart that cannot be read
    // shows no threads and the user is told.
    void readChart();
    void resetView();
    // Tells the user the custom chart could not be saved.
    void saveFailed();

    INeedleBar* needleBar_ = nullptr;
    PFrame* frame_;
    int bottomOffset_;
    ThreadPalette palette_;
    PList<GRect> swatchRects_;
    int firstVisible_ = 0;
    int lastVisible_ = 0;
    int lastIndex_ = -1;
    // Child windows: the window tree destroys them.
    PLeftScrollButton* leftButton_ = nullptr;
    PRightScrollButton* rightButton_ = nullptr;
    PPlusButton* plusButton_ = nullptr;
    int anchoredAtStart_ = 1;
    int brand_ = 0;
    int menuThread_ = -1;
    GPoint leftBound_;
    GPoint rightBound_;
    int pageStep_ = 1;
};
