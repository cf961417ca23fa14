// The picture a design window shows behind its design. It holds an image
// only once one is loaded; without one nothing is drawn and nothing changes.
#pragma once
#include "besko/PString.h"
#include "kestrow/GImage.h"
#include "kestrow/GRect.h"
#include <memory>

// A hoop frame placed over the design: the file it came from and where it
// lies in design units.
struct PHoop {
    PString path;
    GRect box;
};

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
    // Nonzero once an image is loaded; the backdrop holds one image at most.
    int isLoaded() const { return isImageValid(); }
    int getNumImages() const { return image_ ? 1 : 0; }
    // Nonzero while the image is shown lightened.
    int isLight() const { return light_; }
    void setLight(int on) { light_ = on ? 1 : 0; }
    // The hoop frame, null when none is loaded.
    PHoop* getHoop() const { return hoop_.get(); }
    void setHoop(std::unique_ptr<PHoop> hoop) { hoop_ = std::move(hoop); }
    // Nonzero while the hoop was chosen automatically for the design.
    int isAutoHooped() const { return autoHooped_; }
    void setAutoHooped(int on) { autoHooped_ = on ? 1 : 0; }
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
    int light_ = 0;
    std::unique_ptr<PHoop> hoop_;
    int autoHooped_ = 0;
    GRect placed_;
};
