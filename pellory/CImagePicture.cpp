/*
 * Holds one decoded picture, loaded from a file or from memory, and turns it into a bitmap at the
 * size asked for. Both Load methods replace the picture, and Render scales it when needed.
 */
#include "pellory/CImagePicture.h"
#include "win32/files.h"

imaging::Image ScalePicture(const imaging::Image& picture, int width, int height) {
    if (!picture.isValid() || width <= 0 || height <= 0 || (width == picture.width && height == picture.height))
        return picture;
    // Too large a target returns the picture unscaled; Render notices the wrong size and gives up.
    if (static_cast<int64_t>(width) * height > imaging::kMaxPixels) return picture;
    imaging::Image out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Nearest source row: halving a height of 4 takes rows 0 and 2.
        const size_t sy = static_cast<size_t>(static_cast<int64_t>(y) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const size_t sx = static_cast<size_t>(static_cast<int64_t>(x) * picture.width / width);
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                picture.pixels[sy * static_cast<size_t>(picture.width) + sx];
        }
    }
    return out;
}

BOOL CImagePicture::Load(const std::string& path) {
    // The old picture goes first, so a failed load leaves the object empty.
    Release();
    imaging::Image picture;
    if (path.empty() || !imaging::loadImageFile(platform::files::hostPath(path), picture) || !picture.isValid())
        return FALSE;
    m_image = std::move(picture);
    return TRUE;
}

BOOL CImagePicture::Load(const void* data, size_t size) {
    Release();
    imaging::Image picture;
    if (!data || size == 0 || !imaging::decodeImage(static_cast<const uint8_t*>(data), size, picture) ||
        !picture.isValid())
        return FALSE;
    m_image = std::move(picture);
    return TRUE;
}

CBitmap* CImagePicture::Render(CDC* dc, int width, int height) {
    if (IsEmpty() || !dc || !dc->GetSafeHdc() || width <= 0 || height <= 0) return nullptr;
    if (width != m_image.width || height != m_image.height) {
        imaging::Image scaled = ScalePicture(m_image, width, height);
        if (scaled.width != width || scaled.height != height) return nullptr;
        // The scaled copy becomes the stored picture, so rendering again at this size needs no
        // scaling.
        m_image = std::move(scaled);
    }
    // 0x00RRGGBB words are the bytes B, G, R, 0 of a 32-bit bitmap's rows,
    // which every device context here draws.
    auto* bitmap = new CBitmap;
    if (!bitmap->CreateBitmap(m_image.width, m_image.height, 1, 32, m_image.pixels.data())) {
        delete bitmap;
        return nullptr;
    }
    // The caller owns the returned bitmap.
    return bitmap;
}

CBitmap* CImagePicture::Resize(CDC* dc, int width, int height) { return Render(dc, width, height); }
