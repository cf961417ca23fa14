/*
 * Draws a text as Code 39 bars into a rectangle of the device, with zint working out the bars. The
 * text is first reduced to characters the code can carry, then encoded, laid out as vector
 * rectangles, and those are scaled to the target and filled one by one. The library is reached
 * through one lazily made object, whose availability is checked before the first call into it. A
 * failure on the way gives -1 before anything is drawn.
 */
#include "core/LazyLibrary.h"
#include "kestrow/GDevice.h"
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <zint.h>

namespace {
platform::LazyLibrary& barcodeLibrary() {
    static platform::LazyLibrary library(ZINT_SONAME);
    return library;
}
#define ZINT_CALL(name) PLATFORM_LAZY_FUNCTION(barcodeLibrary(), name)

// The characters Code 39 encodes, besides letters and digits.
bool isCode39(char c) {
    // The casts matter: these functions are undefined for negative char values. Lower case is
    // refused, so the caller raises letters first.
    return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
           std::strchr("-. $/+%", c) != nullptr;
}
}  // namespace

int GDevice::drawCode39(const PString& text, const RECT& r) {
    std::string data;
    for (char c : text.str()) {
        if (c == '*') continue;  // the start and stop characters are the code's own
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A character outside the set becomes a dash, so "a*b_1" is encoded as "AB-1".
        data += isCode39(u) ? u : '-';
    }
    if (data.empty() || r.right <= r.left || r.bottom <= r.top || !barcodeLibrary().available()) return -1;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZINT_CALL(ZBarcode_Create)(),
                                                                ZINT_CALL(ZBarcode_Delete));
    if (!symbol) return -1;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    // Results below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (ZINT_CALL(ZBarcode_Encode)(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size())) >= ZINT_ERROR)
        return -1;
    if (ZINT_CALL(ZBarcode_Buffer_Vector)(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) return -1;
    const zint_vector* v = symbol->vector;
    if (v->width <= 0 || v->height <= 0) return -1;
    const double sx = (r.right - r.left) / v->width, sy = (r.bottom - r.top) / v->height;
    COLORREF ink = GetTextColor(getHDC());
    for (const zint_vector_rect* bar = v->rectangles; bar; bar = bar->next) {
        RECT b{r.left + static_cast<LONG>(bar->x * sx), r.top + static_cast<LONG>(bar->y * sy),
               r.left + static_cast<LONG>((bar->x + bar->width) * sx + 0.5),
               r.top + static_cast<LONG>((bar->y + bar->height) * sy)};
        // A bar narrower than a pixel can round to nothing: at scale 0.1 a bar at 0 of width 1
        // gives left 0 and right 0, and is widened to one pixel.
        if (b.right <= b.left) b.right = b.left + 1;
        fillRectangle(b, ink);
    }
    return 0;
}
