/*
 * Makes a GDI palette from the colour table of a bitmap. A bitmap without a table leaves the
 * object without a handle, and CWizard97Bitmap::Draw then skips the palette steps.
 */
#include "broskel/CWizard97Palette.h"
#include "broskel/CWizard97Bitmap.h"
#include <vector>

CWizard97Palette::CWizard97Palette(const CWizard97Bitmap& bitmap) {
    const RGBQUAD* table = bitmap.GetColorTable();
    int n = bitmap.GetColorCount();
    if (!table || n <= 0) return;
    // LOGPALETTE already contains one entry, so the block has room for n + 1.
    std::vector<unsigned char> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(n));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(n);
    for (int i = 0; i < n; ++i)
        lp->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    CreatePalette(lp);
}
