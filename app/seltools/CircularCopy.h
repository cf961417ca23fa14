// Circular copy: copies of the selection placed evenly round a rotation
// point. The tool opens the "Circular Copy" dialog at its first event and
// keeps an XOR preview of the copies while the user sets the count, the
// distance and the angle, or drags the rotation point and the selection's
// anchor. OK hands one undoable command adding every copy to the window's
// log at once; Cancel builds nothing; either ends the preview and makes the
// default tool current. The tool owns the dialog and closes it whenever its
// work ends.
#pragma once
#include "kestrow/PCursor.h"
#include "orrimet/PBezier.h"
#include "outlinewin/DozWinTool.h"
#include <memory>
#include <vector>

class CircularCopyDlg;
class GDevice;
class GenericSegment;

class CircularCopy : public GroupTool {
public:
    enum State { kNotStarted = 0, kDialogOpen = 1, kDraggingCentre = 2, kDraggingAnchor = 3, kDialogClosed = 4 };

    // Works on the selection (the window's; not owned), whose outlines and
    // stitches the preview shows as they are now.
    explicit CircularCopy(PSelection* selection);
    // Closes a dialog still open and frees a command not handed over.
    ~CircularCopy() override;

    // The copies' command once OK was pressed (the caller's), or null.
    PCommand* makeCommand(PEvent& e) override;
    // Opens the dialog at the first event; hover, press, drag and release of
    // the two handles; after the dialog closed, the first other event hands
    // over and makes the default tool current. 0 for an event outside an
    // outline window, and for keys while the dialog is open.
    int processEvent(PEvent& e, int& produce) override;
    // Draws the preview again after the window painted.
    int paintEvent(GContext& gc) override;
    // Ends the interaction: the preview erased, the dialog closed, back to
    // the start; the copy positions are kept.
    void cleanup(int flag) override;
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;

    // The dialog's values changed (or a handle was dragged): the rotation
    // point or the anchor is placed at the dialog's distance and the copies
    // again; nothing without a dialog.
    void updateFromDialog();
    // The dialog closed: 1 OK builds the copies' command and hands it over;
    // 2 Cancel builds nothing. Either way the tool's work ends here.
    void onDialogClosed(int result);

    int getState() const { return state_; }
    const std::vector<DPoint>& getCopyPositions() const { return positions_; }
    const DPoint& getAnchor() const { return anchor_; }
    const DPoint& getRotationPoint() const { return rotationPoint_; }
    double getStepAngle() const { return stepAngle_; }
    CircularCopyDlg* getDialog() const { return dialog_.get(); }
    // The preview: the line from the anchor to the rotation point, each copy
    // not lying on the selection or an earlier copy, the two handles.
    void drawPreview(GDevice& device);

private:
    void openDialog();
    // After the dialog closed: the preview erased, the copies' command (if
    // any) handed to the window's log at once and the default tool current.
    void finish();
    void buildCommand();
    void drawCopy(GDevice& device, const DPoint& at, double angle);
    bool near(const DPoint& a, const DPoint& b) const { return a.distance(b) <= handleRadius_; }
    // The distance of the dialog in design units.
    double dialogDistance() const;

    int state_ = kNotStarted;
    std::vector<DPoint> positions_;
    double stepAngle_ = 0;
    PCursor handleCursor_;
    DPoint lastPointer_;
    double handleRadius_ = 0;
    DPoint anchor_, anchorTarget_, rotationPoint_, rotationTarget_;
    int previewShown_ = 0;
    DozWin* window_ = nullptr;
    std::unique_ptr<CircularCopyDlg> dialog_;
    std::unique_ptr<CircularCopyDlg> closedDialog_;
    std::vector<PBezierCurve> curves_;
    std::vector<GenericSegment*> stitchSegments_;
};
