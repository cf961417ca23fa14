// A floating window that shows a design window's stitches rendered in 3-D,
// over a fabric picture laid as tiles or on a garment picture, where the
// design sits on the picture's marked rectangle, optionally at its true
// size. A band of 35 pixels at the top holds Print and Close. The picture is
// drawn by a Draw3DTask in the application's idle turns; each new rendering
// stops the previous task first, so no task outlives the device it draws on.
#pragma once
#include "designwin/PreviewWindow.h"
#include "designwin/View3DSettings.h"
#include "printing/Draw3DTask.h"

class PButton;
class PchWin;

// Where a garment picture and the design on it go, worked out before the
// window exists.
struct View3DLayout {
    int pictureWidth = 0, pictureHeight = 0;
    float pictureRect[4] = {0, 0, 0, 0};    // left, bottom, right, top in picture pixels
    double pictureZoom = 1;                 // screen pixels per picture pixel
    int windowWidth = 0, windowHeight = 0;  // 0: the preview's own size
    int fitOnResize = 1;
};

// The layout for the settings, a picture of that size (0 when none loaded),
// the design's size on screen at true size and its extent in design units,
// and the frame's measures. A garment picture without a usable rectangle
// and without a scale shows the design fitted to the whole picture.
View3DLayout layoutView3D(const View3DSettings& settings, int pictureWidth, int pictureHeight, double screenWidth,
                          double screenHeight, double extentWidth, double extentHeight, int frameX, int frameY,
                          int caption);

class View3DWin : public PreviewWindow, public Draw3DTask::Owner {
public:
    static constexpr int kBand = 35;
    enum : int { kPrint = 32771, kClose = 32772 };

    // The settings are copied; the design window is kept, not owned.
    View3DWin(PchWin* designWindow, const PString& title, const View3DSettings* settings);
    ~View3DWin() override;
    const char* getClassName() const override { return "View3DWin"; }

    // A garment picture of some size is shown.
    int hasPicture() const;
    // Stops the running task and starts one drawing on the device.
    Draw3DTask* startDrawTask(GDevice* device);
    void stopDrawTask();
    void onDrawTaskFinished(Draw3DTask* task) override;
    int isRendered() const { return rendered_; }
    // Its tasks restart themselves when the stitches change: nothing here.
    void update(PSubject*, const PUpdateMessage&) override {}
    PString getObserverName() override { return "View3DWin"; }

    int setupWindow() override;
    int canClose() override;
    // The client area below the button band.
    GRect getClientRect() override;
    GRect getContentExtent() override;
    // With a picture: the design fitted into its rectangle on the picture.
    void centreView() override;
    void drawContent(GDevice& dc) override;
    int paintEvent(PEvent& e) override;
    int processNotificationEvent(PEvent& e) override;
    int mouseRUpEvent(PEvent& e) override;
    // Over a garment picture: the window's scroll bars move over a picture
    // larger than the window, keys keep the hand, a double-click does
    // nothing; dragging the design moves its rectangle on the picture.
    int processEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;
    int mouseLDownEvent(PEvent& e) override;
    int mouseLUpEvent(PEvent& e) override;

    // How far the picture is scrolled, in screen pixels, and whether the
    // window's bars show.
    double getScrollX() const { return scrollX_; }
    double getScrollY() const { return scrollY_; }
    int isHScrollVisible() const { return hScrollVisible_; }
    int isVScrollVisible() const { return vScrollVisible_; }
    // Where the picture lies in the client area.
    GRect pictureViewRect();

    const View3DLayout& getLayout() const { return layout_; }
    const View3DSettings& getSettings() const { return settings_; }
    PButton* getPrintButton() const { return printButton_; }

    // The design's size on screen at its true size, and in design units.
    static void designScreenSize(PchWin* window, double& w, double& h);
    static void designExtentSize(PchWin* window, double& w, double& h);

private:
    // Shows the bars a picture larger than the client area needs (actual
    // size only).
    void updateScrollBars();
    // A scroll message on one bar: the new offset from the bar's position.
    void scrollBy(int bar, int code, int thumb);
    // Moves the design and its rectangle on the garment by the drag.
    void moveDesignBy(int dx, int dy);

    PchWin* designWindow_;
    View3DSettings settings_;
    View3DLayout layout_;
    Draw3DTask* drawTask_ = nullptr;       // owned by the application's queue
    std::unique_ptr<Draw3DTask> ownTask_;  // a task no queue took
    int rendered_ = 0;
    PButton* printButton_ = nullptr;
    PButton* closeButton_ = nullptr;
    double scrollX_ = 0, scrollY_ = 0;
    int hScrollVisible_ = 0, vScrollVisible_ = 0;
    int updatingBars_ = 0;
    GPoint dragStart_, lastDrag_;
};
