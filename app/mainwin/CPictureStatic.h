// The preview of the picture dialog: a raster picture, a DXF drawing or
// another vector drawing, fitted into the control on white; a cross when
// there is nothing to show (no file, or one that no reader takes).
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "dovane/ColourInfo.h"
#include "kestrow/PPicture.h"
#include "mfc/CControls.h"
#include "wendle/wendle.h"
#include <memory>
#include <utility>

class DxfOutlineReader;

class CPictureStatic : public CStatic {
public:
    using Outline = PList<SimplePathLocationTriple>;
    using OutlineList = PList<std::pair<Outline, ColourInfo>>;
    enum Mode { kNothing = 0, kPicture = 1, kOutlines = 2 };

    CPictureStatic();
    ~CPictureStatic() override;

    // Reads the file (".dxf" in any case as a drawing, then the vector
    // files, then pictures) and redraws; answers 1. An empty path changes
    // nothing. Outlines with a point that is not a finite number are left
    // out.
    int loadPreview(const PString& path);
    // Nothing to show: the cross.
    void clearPreview();
    int getMode() const { return mode_; }
    const PHandle<OutlineList>& getOutlines() const { return outlines_; }

    // Draws the preview into the client rectangle on the device.
    void drawPreview(HDC dc, const RECT& client) const;
    // Draws the outlines fitted into the area, each stroked and filled as
    // its colours say (white shows as light grey on the white ground).
    static void drawOutlines(HDC dc, const OutlineList& outlines, const RECT& area);

    // The rectangle a picture of w x h takes in the area: unscaled and
    // centred when smaller both ways, else scaled to fill the width or the
    // height with its aspect kept, centred the other way.
    static RECT fitPicture(int w, int h, const RECT& area);
    // The scale that fits outlines of box size w x h into the area, ten
    // pixels left free; 0 when both are 0.
    static double outlineScale(double w, double h, const RECT& area);
    // The smallest and largest x and y the outlines of two or more nodes
    // reach along their Bezier pieces; false when none has two nodes.
    static bool outlineBox(const OutlineList& outlines, DPoint& lo, DPoint& hi);
    // The outlines whose every point is a finite number; an empty handle
    // when none is left.
    static PHandle<OutlineList> finiteOnly(const PHandle<OutlineList>& outlines);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    PPicture picture_;
    PHandle<OutlineList> outlines_;
    std::unique_ptr<DxfOutlineReader> dxfReader_;
    int mode_ = kNothing;
};
