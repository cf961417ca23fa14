// The lettering page's preview: a picture control that shows the first
// selected lettering segment as the page's current values would stitch it,
// drawn on the active design's background colour (taken once, when made).
#pragma once
#include "kestrow/GColor.h"
#include "kestrow/PControl.h"
#include <memory>

class GenericSegment;
class PGTextBase;
class PSetBag;
class PWindowObject;
class UnifiedDesign;

class PCStaticImageTextPreview : public PCStaticImage {
public:
    // Shows the background at once.
    PCStaticImageTextPreview(PWindowObject* parent, int id);
    ~PCStaticImageTextPreview() override;
    const char* getClassName() const override { return "PCStaticImageTextPreview"; }

    // Fills the whole picture with the background colour; when no bitmap can
    // be made the previous picture stays.
    void clearPreview();
    // Shows the bitmap (now the control's), freeing the picture shown before.
    void setPreviewBitmap(HBITMAP bitmap);
    HBITMAP getPreviewBitmap() const { return bitmap_; }
    const GColor& getBackground() const { return background_; }

    // Draws the first lettering segment of the active design window's
    // selection as the bag's values would stitch it, fitted with one scale
    // and a margin; the background when there is nothing to draw. The
    // library's missing-letters message stays silent meanwhile.
    void updatePreview(PSetBag* bag);
    // A new lettering segment for the temporary design with the selected
    // segment's text and settings, then the bag's, on a straight base line of
    // length 1; none for a segment without text. The selected segment is
    // left as it was.
    static std::unique_ptr<PGTextBase> buildPreviewSegment(UnifiedDesign& design, GenericSegment* selected,
                                                           PSetBag* bag);

    // Widens the box (left < right, bottom < top) about its centre to the
    // aspect of width x height pixels; nothing for an empty box or area.
    static void fitBoxToAspect(double& left, double& right, double& bottom, double& top, int width, int height);

private:
    // Draws the segment of the temporary design fitted into the control;
    // false when no bitmap could be made.
    bool drawSegment(PGTextBase& segment, const UnifiedDesign& design);

    GColor background_;
    HBITMAP bitmap_ = nullptr;
};
