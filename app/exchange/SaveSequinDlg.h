// Save > Sequin Shape...: the outlines of the selected segments kept as a
// sequin shape (".pss") in the sequin-shape folder, with a name, a standard
// or eccentric type and the outline that is the hole, seen in a preview at
// a size chosen with two sliders.
#pragma once
#include "besko/PString.h"
#include "dialogs/CRHTipWnd.h"
#include "mfc/CControls.h"
#include "wendle/wendle.h"
#include <vector>

class PSelection;
class PWindowObject;

namespace sequinpreview {
// A slider position as the length it stands for, in millimetres: half of
// the range's minimum plus the position.
double sliderMillimetres(int rangeMin, int position);
// The tip's text for a length: "%.2f mm", or the inches with "in".
std::string sizeText(double millimetres, bool metric);
// The selection's outlines in design coordinates: each path segment's
// paths, the segments taken by their place in the design.
std::vector<SimplePath> selectionPaths(const PSelection& selection);
// The preview of the shape in a control of the size: the outline paths
// joined into one polyline scaled to outlinePixels across the larger side,
// the hole path (the one at holeIndex; none when no path is there) to
// holePixels, both scaled about the hole's middle and moved so that the
// outline's middle is the control's.
struct Polylines {
    std::vector<POINT> outline, hole;
};
Polylines layout(const std::vector<SimplePath>& paths, int holeIndex, double outlinePixels, double holePixels,
                 int width, int height);
}  // namespace sequinpreview

class SaveSequinDlg : public CDialog {
public:
    enum {
        IDD = 7028,
        kSequinSize = 12000,
        kHoleSize = 12001,
        kName = 12002,
        kSequinType = 12003,
        kHoleOutline = 12005,
        kPreview = 12006
    };
    // The window the shape is made from (not owned); the sequin-shape folder
    // is its workstation context's.
    explicit SaveSequinDlg(PWindowObject* window);
    ~SaveSequinDlg() override;
    // Keeps the selection (not owned) and copies its outlines; before the run.
    void setSelection(PSelection* selection);
    const std::vector<SimplePath>& getShapePaths() const { return shapePaths_; }
    const PString& getShapeFolder() const { return shapeFolder_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The first free name "Sequin n", the two types, a "Segment n" entry
    // per selected segment and the sliders at 9.00 and 1.00 mm.
    BOOL OnInitDialog() override;
    // Writes the shape; a name with a folder in it, one too long, a refused
    // overwrite or a failed write keep the dialog open.
    void OnOK() override;
    void OnPaint();
    void OnSelChangeHoleOutline();
    LRESULT OnHScroll(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()

private:
    void paintPreview();

    CStatic preview_;
    CSliderCtrl sequinSize_, holeSize_;
    CComboBox sequinType_, holeOutline_;
    CEdit name_;
    CRHTipWnd sequinTip_, holeTip_;
    PWindowObject* window_;
    PSelection* selection_ = nullptr;
    PString shapeFolder_;
    std::vector<SimplePath> shapePaths_;
};
