// The picture a design window shows behind its design. It holds an image
// only once one is loaded; without one nothing is drawn and nothing changes.
#pragma once
#include "besko/PString.h"
#include "fosmere/PHoopInfo.h"
#include "kestrow/GImage.h"
#include "kestrow/GRect.h"
#include <memory>

class GDevice;
namespace imaging {
struct Image;
}  // namespace imaging

// A hoop frame placed over the design: the file it came from, the hoop it
// describes, and how its drawing is laid onto the design (design units =
// its own units x scale + offset).
struct PHoop {
    PString path;
    GRect box;
    PHoopInfo info;
    double scale = 1.0;
    DPoint offset;
    int shown = 0;

    const PString& getHoopName() const { return path; }
    void getVectorsExtents(DPoint& min, DPoint& max) const { info.getExtents(min, max); }
};

class PBackdrop {
public:
    // Loads the picture file (JPEG, PNG, BMP or PCX) as the image, not
    // modified: 0, or a negative code: -2 no such file (or a FIFO, device
    // or folder by that name: refused unread), -3 a file that is not a
    // readable picture, -11 a file that cannot be read (permissions, a read
    // error), -1 a file over the picture reader's bound; the image then
    // stays as it was.
    int load(const PString& path);
    // Takes the picture as the image read from the named file, not
    // modified, placed one pixel a design unit with its bottom-left corner
    // at the origin: 0, or -3 for a picture that cannot be made an image.
    int setPicture(const imaging::Image& picture, const PString& path);
    // The image's pixels; an invalid picture without an image.
    imaging::Image picture() const;
    // Writes the image under its file name in the kind the name asks for
    // (PNG, also for a name without extension, BMP, JPEG, TGA or PCX): 0,
    // and the backdrop is then not modified and its file holds the image; -13 without an image or a
    // name, -7 for a name of any other kind (nothing written), -20 when the
    // file cannot be written (the old file stays whole).
    int saveImage();
    // Scans an image in: 0, or a negative code (-15: no scanner is found).
    int acquire();
    // Reads the DXF hoop file as the hoop (not yet shown): 0, or 1 for a
    // file that is not a hoop (the hoop then stays as it was).
    int loadFrame(const PString& path);
    void setHoopScale(double scale) {
        if (hoop_) hoop_->scale = scale;
    }
    void setHoopOffset(const DPoint& offset) {
        if (hoop_) hoop_->offset = offset;
    }
    void showHoop() {
        if (hoop_) hoop_->shown = 1;
    }
    // The image's extent in design units (x0, y0) - (x1, y1): 0, or 1
    // without an image.
    int getMinMax(DPoint& min, DPoint& max) const;
    // The folder the automatic hoop was chosen from.
    const PString& getAutoHoopFolder() const { return autoHoopFolder_; }
    void setAutoHoopFolder(const PString& folder) { autoHoopFolder_ = folder; }
    // Draws the visible image (lightened while light) over the place it
    // lies in, then the shown hoop, on the device mapped in design units.
    void draw(GDevice& device) const;
    // Draws the shown hoop alone (a worksheet prints it over the stitches).
    void drawHoop(GDevice& device) const;

    // The codes the next load and acquire answer instead of their own work
    // (a scanner and the odd failure a test cannot make otherwise).
    static void scriptLoad(int code);
    static void scriptAcquire(int code);

    // Nonzero while the backdrop holds a usable image.
    int isImageValid() const { return image_ ? 1 : 0; }
    // The image, null when none is loaded.
    GImage* image() const { return image_.get(); }
    // Takes the image (null forgets it and its name); the backdrop counts
    // as modified.
    void setImage(std::unique_ptr<GImage> image) {
        image_ = std::move(image);
        modified_ = 1;
        inDesignOnly_ = 0;
        if (!image_) filename_ = PString();
    }
    // A picture the backdrop is to show but could not read (its file was
    // missing or damaged when the design was opened): no image, its name
    // and placement kept so that saves go on naming it, not modified.
    void setMissingImage(const PString& name, const GRect& placed) {
        image_.reset();
        filename_ = name;
        placed_ = placed;
        modified_ = 0;
        inDesignOnly_ = 0;
    }
    // The name of that picture; empty while an image is held.
    PString getMissingImageName() const { return image_ ? PString() : filename_; }
    // Nonzero while the image is kept only by the design file it was
    // saved in or opened from: its own file is missing or holds another
    // picture, so a save that does not keep the picture inside the design
    // file has to write it first.
    int isInDesignOnly() const { return image_ ? inDesignOnly_ : 0; }
    void setInDesignOnly(int on) { inDesignOnly_ = on ? 1 : 0; }
    // Nonzero once an image is loaded; the backdrop holds one image at most.
    int isLoaded() const { return isImageValid(); }
    int getNumImages() const { return image_ ? 1 : 0; }
    // Nonzero while the image is shown lightened.
    int isLight() const { return light_; }
    void setLight(int on) { light_ = on ? 1 : 0; }
    // Nonzero while the image is shown with its colours reduced (each
    // channel to four levels), as a printed backdrop would hold them.
    int isOptimized() const { return optimized_; }
    void setOptimized(int on) { optimized_ = on ? 1 : 0; }
    // The hoop frame, null when none is loaded.
    PHoop* getHoop() const { return hoop_.get(); }
    void setHoop(std::unique_ptr<PHoop> hoop) { hoop_ = std::move(hoop); }
    // Nonzero while the hoop was chosen automatically for the design.
    int isAutoHooped() const { return autoHooped_; }
    void setAutoHooped(int on) { autoHooped_ = on ? 1 : 0; }
    // The file an image is read from and saved under (index from 0);
    // empty outside the images.
    PString filename(int index) const { return index == 0 && image_ ? filename_ : PString(); }
    void setFilename(int index, const PString& name) {
        if (index == 0) filename_ = name;
    }
    // The first image's file name.
    void setFilename(const PString& name) { setFilename(0, name); }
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
    void drawImage(GDevice& device) const;
    std::unique_ptr<GImage> image_;
    int modified_ = 0;
    int inDesignOnly_ = 0;
    int visible_ = 1;
    int light_ = 0;
    int optimized_ = 0;
    std::unique_ptr<PHoop> hoop_;
    int autoHooped_ = 0;
    GRect placed_;
    PString autoHoopFolder_;
    PString filename_;
};
