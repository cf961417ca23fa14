// "Enter Digitizer Reference Points": the user presses the pen on three
// points of the artwork on the tablet (its lower-left corner, a point along
// its bottom edge, a point on its top edge) and says how large the artwork
// is in the design: by its height, by its width, or as a fraction of its
// size on the tablet. "Ok" fills the canvas's tablet mapping; "Disable
// tablet" leaves the window without a tablet.
#pragma once
#include "besko/geometry.h"
#include "designwin/PTablet.h"
#include "designwin/TabRefsBase.h"

class TabRefDialog : public TabRefsBase {
public:
    // metric: sizes are shown in centimetres, else in inches.
    TabRefDialog(PWindowObject* parent, int metric);
    // Closes the dialog's context and frees its library.
    ~TabRefDialog() override;
    // unitFactor: a length in millimetres divided by it gives design units.
    // The mapping (not owned) is filled at "Ok".
    void setMapping(double unitFactor, TabletMapping* mapping);

    // Opens the dialog's own context (on top, so the pen's packets come
    // here) and fills the controls.
    int setupWindow() override;
    // At "Ok" with three points: sets the mapping.
    void transfer(int direction) override;
    // "Ok" refuses points on one line and an artwork without size, with a
    // message; the dialog stays open for the user to mend them.
    void okEvent() override;
    // The size modes' buttons, and the size fields' checks as they lose the
    // focus.
    int processNotificationEvent(PEvent& e) override;
    // Tablet packets enter points and show where the pen is.
    int processEvent(PEvent& e) override;

    // Where a tablet point lies in the preview rectangle (dialog pixels).
    GPoint tabletToPreview(const DPoint& p, const RECT& preview) const;
    int getPointCount() const { return count_; }
    const DPoint& getPoint(int i) const { return points_[i]; }
    // The artwork height and width the fields gave, in millimetres.
    double getHeightMm() const { return heightMm_; }
    double getWidthMm() const { return widthMm_; }
    int getSizeMode() const { return sizeMode_; }
    PTablet& getTablet() { return tablet_; }

    // 0 when the entered points and sizes make a mapping; 1 the points lie
    // on one line, 2 the artwork has no width or no height.
    int check() const;

private:
    // The artwork size in design units as the size mode gives it.
    void artworkSize(double& width, double& height) const;
    // Checks the field's text as its focus leaves: a valid length is
    // written back in the user's unit and stored; anything else beeps and
    // keeps the focus there. False when it was refused.
    bool takeField(PEdit* field, double& mm);
    PString lengthText(double thousandths) const;
    void showArtworkSize(const DPoint& pen);
    void drawPreview(const DPoint& pen);

    PTablet tablet_;
    PGroupBox* preview_ = nullptr;
    double extentX_ = 0, extentY_ = 0;
    DPoint points_[3];
    int count_ = 0;
    double heightMm_, widthMm_;
    int sizeMode_ = 0;
    double unitFactor_ = 1;
    TabletMapping* mapping_ = nullptr;
    PButton* ok_ = nullptr;
    int metric_;
};

// Reads a length as the user typed it: a number, then optionally "mm", "cm",
// "in" or '"'; a number without a unit is in centimetres when metric, else in
// inches. False when the text holds no such length.
bool parseArtworkLength(const PString& text, int metric, double& mm);
