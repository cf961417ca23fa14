// A wizard picture held as a device-independent copy (header, colour table
// and bottom-up rows), loaded once from a bitmap resource and stretched onto
// any device context.
#pragma once
#include "broskel/BroskelApi.h"
#include "mfc/CGdi.h"
#include <cstdint>
#include <memory>

class CWizard97Palette;

class BROSKEL_API CWizard97Bitmap {
public:
    CWizard97Bitmap();
    // Frees the rows, the header and the palette.
    virtual ~CWizard97Bitmap();
    CWizard97Bitmap(const CWizard97Bitmap&) = delete;
    CWizard97Bitmap& operator=(const CWizard97Bitmap&) = delete;

    // Loads the bitmap resource of that name (or number): true when loaded;
    // else the bitmap is empty.
    bool LoadBitmapResource(LPCTSTR name);
    bool LoadBitmapResource(UINT id);
    // Copies the bitmap's rows (24-bit above 8 bits per pixel): true when
    // every row was read; else the bitmap is empty.
    bool CreateFromBitmap(CDC* dc, CBitmap* bitmap);
    // Stretches the whole picture into the rectangle (nothing when empty).
    virtual void Draw(CDC* dc, int x, int y, int width, int height);

    const BITMAPINFO* GetInfo() const;
    // The colour table just behind the 40-byte header; null when empty.
    const RGBQUAD* GetColorTable() const;
    const uint8_t* GetBits() const { return bits_.get(); }
    int GetWidth() const;
    int GetHeight() const;
    // The header's colours-used count, else 2 to the power of its bit count.
    int GetColorCount() const;
    CWizard97Palette* GetPalette() const { return palette_.get(); }
    bool IsEmpty() const { return !info_; }

private:
    void clear();
    std::unique_ptr<uint8_t[]> info_;
    std::unique_ptr<uint8_t[]> bits_;
    std::unique_ptr<CWizard97Palette> palette_;
};

// Whether the screen shows more than 7 bits per pixel (false without a
// screen device context).
BROSKEL_API bool isHighColorDisplay();
