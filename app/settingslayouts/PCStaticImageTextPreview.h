// The lettering page's preview: a picture control that shows the first
// selected lettering segment as the page's current values would stitch it,
// drawn on the active design's background colour (taken once, when made).
#pragma once
#include "kestrow/GColor.h"
#include "kestrow/PControl.h"

class PSetBag;
class PWindowObject;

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

    // Widens the box (left < right, bottom < top) about its centre to the
    // aspect of width x height pixels; nothing for an empty box or area.
    static void fitBoxToAspect(double& left, double& right, double& bottom, double& top, int width, int height);

private:
    GColor background_;
    HBITMAP bitmap_ = nullptr;
};
