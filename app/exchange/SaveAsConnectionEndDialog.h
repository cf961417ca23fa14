// Save > Connection End...: the name of a custom connection end and its
// reference point (first, middle or last point), with a preview of the
// selection's outline and the point marked. The outline window writes the
// file.
#pragma once
#include "besko/PString.h"
#include "mfc/CControls.h"
#include "wendle/wendle.h"
#include <vector>

class PSelection;

namespace connectionendpreview {
// The outlines joined into one polyline fitted to 0.9 of the control (a
// side of the outlines with no length counts as fitting), its middle at the
// control's.
std::vector<POINT> layout(const std::vector<SimplePath>& paths, int width, int height);
// Where the reference point is marked: the first point (0, and any other
// choice), the middle of the straight line between the end points (1) or
// the last point (2). (0, 0) for no points.
POINT markerAt(const std::vector<POINT>& polyline, int choice);
}  // namespace connectionendpreview

class SaveAsConnectionEndDialog : public CDialog {
public:
    enum { IDD = 8105, kName = 8102, kReferencePoint = 8104, kPreview = 8106 };
    // The caller's name and reference point (not owned): shown, and taken
    // back on OK.
    SaveAsConnectionEndDialog(PString* name, int* referencePoint);
    ~SaveAsConnectionEndDialog() override;
    // The outlines of the selected path segments, in selection order; a
    // null selection changes nothing.
    void setSelection(PSelection* selection);
    const std::vector<SimplePath>& getShapePaths() const { return shapePaths_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnSelChangeReferencePoint();
    void OnChangeFileName();
    DECLARE_MESSAGE_MAP()

private:
    CStatic preview_;
    CComboBox referenceList_;
    CEdit name_;
    PString* nameBuffer_;
    int* referencePoint_;
    std::vector<SimplePath> shapePaths_;
};
