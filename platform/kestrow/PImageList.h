// A list of pictures of one size, cut from strips: the buttons of a tool bar
// draw their images from one list.
#pragma once
#include "kestrow/GBitmap.h"
#include "win32/imagelist.h"
#include <memory>
#include <vector>

class PImageList {
public:
    PImageList(int imageWidth, int imageHeight) : width_(imageWidth), height_(imageHeight) {}

    // Cuts the strip into images of the list's size, left to right; pixels of
    // the transparent colour are not drawn. Answers how many images it added.
    int add(const GBitmap& strip, COLORREF transparent);
    // Adds the pictures of the module's bitmap resource (a strip, cut as
    // add does); answers how many, 0 when there is no such bitmap.
    int addResource(HINSTANCE module, int resourceId, COLORREF transparent);
    int getCount() const { return static_cast<int>(images_.size()); }
    int getImageWidth() const { return width_; }
    int getImageHeight() const { return height_; }
    // Draws image 'index' at (x, y); an index outside the list draws nothing.
    void draw(HDC dc, int index, int x, int y) const;
    // Draws image 'index' greyed, as a disabled button shows it: each pixel
    // of the picture turned to its lightness and halfway towards the button
    // face, so its shape stays readable and its colours are gone.
    void drawGreyed(HDC dc, int index, int x, int y) const;
    void clear() {
        images_.clear();
        handle_.reset();
    }
    // Takes the image out; the ones after it move down by one.
    void remove(int index);
    // Empties the list and gives it another image size.
    void reset(int imageWidth, int imageHeight) {
        clear();
        width_ = imageWidth;
        height_ = imageHeight;
    }
    // The same pictures as the window system's image list, for a control
    // that draws them itself (a list view); made when first asked and again
    // after the pictures change, and freed with the list. Null when the list
    // has no picture size.
    HIMAGELIST getHandle() const;

private:
    struct Image {
        GBitmap strip;
        int offset;
        COLORREF transparent;
    };
    int width_;
    int height_;
    std::vector<Image> images_;
    mutable std::shared_ptr<ImageListObject> handle_;
};
