// The picture a design window shows behind its design. It holds an image
// only once one is loaded; without one nothing is drawn and nothing changes.
#pragma once
#include "kestrow/GImage.h"
#include "kestrow/GRect.h"
#include <memory>

class PBackdrop {
public:
    // Nonzero while the backdrop holds a usable image.
    int isImageValid() const { return image_ ? 1 : 0; }
    // The image, null when none is loaded.
    GImage* image() const { return image_.get(); }
    // Takes the image (null forgets it); the backdrop counts as modified.
    void setImage(std::unique_ptr<GImage> image) {
        image_ = std::move(image);
        modified_ = 1;
    }
    // Nonzero when the backdrop changed since it was last saved.
    int isModified() const { return modified_; }
    void setModified(int on) { modified_ = on; }
    // Nonzero while the image is shown.
    int isVisible() const { return visible_; }
    void setVisible(int on) { visible_ = on; }
    // Where the image lies in design units, top at the larger y.
    GRect getScaledMinMax() const { return placed_; }
    void setScaledMinMax(const GRect& r) { placed_ = r; }

private:
    std::unique_ptr<GImage> image_;
    int modified_ = 0;
    int visible_ = 1;
    GRect placed_;
};
