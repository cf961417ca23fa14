// One picture file (GIF, BMP, JPEG and the other kinds the imaging layer
// reads) loaded for drawing: its size and a bitmap of it for a device
// context. Each use loads the file afresh and lets the object go when done.
#pragma once
#include "imaging/Image.h"
#include "mfc/CGdi.h"
#include <string>

class CImagePicture {
public:
    CImagePicture() = default;
    ~CImagePicture() { Release(); }
    CImagePicture(const CImagePicture&) = delete;
    CImagePicture& operator=(const CImagePicture&) = delete;

    // Releases the current picture and reads the file (a path of the
    // viewer's, drive letters and backslashes allowed); TRUE when it was
    // read, else the object is empty.
    BOOL Load(const std::string& path);
    // The same from the bytes of a picture file.
    BOOL Load(const void* data, size_t size);
    // A new bitmap of the picture at width x height for the device context
    // (the caller owns it); none for an empty object, no device context or a
    // size of no pixels. A size other than the picture's resizes the picture
    // itself first.
    CBitmap* Render(CDC* dc, int width, int height);
    // Resizes the picture to width x height and renders it.
    CBitmap* Resize(CDC* dc, int width, int height);
    void Release() { m_image = imaging::Image(); }

    bool IsEmpty() const { return !m_image.isValid(); }
    int GetWidth() const { return IsEmpty() ? 0 : m_image.width; }
    int GetHeight() const { return IsEmpty() ? 0 : m_image.height; }
    // Every loaded picture is held as 32-bit colour without a colour table.
    int GetBitsPerPixel() const { return IsEmpty() ? 0 : 32; }
    int GetColorCount() const { return 0; }
    const imaging::Image& Image() const { return m_image; }

private:
    imaging::Image m_image;
};

// The picture scaled to width x height (nearest pixel); the picture itself
// when the size is its own or has no pixels.
imaging::Image ScalePicture(const imaging::Image& picture, int width, int height);
