/*
 * Turns text into zigzag runs, one per visible letter, and draws any generator's runs into a
 * bitmap. GenerateStitches must succeed before either CreateBitmap has something to draw. Both
 * CreateBitmap forms work out a picture size and a point mapping, then hand them to drawRuns,
 * which does the GDI work. The first shifts points by a margin; the second scales an area to the
 * picture.
 */
#include "fosmere/CTextGenerator.h"
#include "core/platform.h"
#include <algorithm>
#include <set>
#include <utility>

namespace {
struct RefusedTexts {
    std::set<std::pair<std::string, std::string>> refused;
};
constexpr int kMargin = 4;
}  // namespace

void CTextGenerator::refuseText(const PString& fontName, const PString& text) {
    // The key is the font and text together, so the same text in another font still generates.
    platform::processState<RefusedTexts>().refused.emplace(fontName.c_str(), text.c_str());
}

CTextGenerator::CTextGenerator(const PString& text, const PString& fontName, int size)
    : text_(text), fontName_(fontName), size_(size) {}

int CTextGenerator::GenerateStitches(HWND progress) {
    runs_.clear();
    std::string text = text_.c_str();
    if (text.empty()) return 0;
    if (platform::processState<RefusedTexts>().refused.count({fontName_.c_str(), text})) return 0;
    // The whole text is checked before the first run is made, so a bad character leaves no partial
    // result.
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return 0;
    // Size 40 gives height 20, letter width 10 and an advance of 15; the minimum of 8 keeps the
    // gap at 2 or more.
    int height = std::max(8, size_ / 2);
    int x = 0;
    int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        int width = height / 2;
        if (c != ' ') {
            // Capitals and tall letters stand full height; the others lower.
            bool tall =
                (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string("bdfhklt").find(c) != std::string::npos;
            int top = tall ? 0 : height / 3;
            std::vector<POINT> run;
            // Each pass adds two points and swaps their order, so at height 20 a tall letter goes
            // (0,0), (1,20), (2,20), (3,0).
            for (int sx = 0; sx <= width; sx += 2) {
                run.push_back(POINT{x + sx, (sx / 2) % 2 ? height : top});
                run.push_back(POINT{x + sx + 1, (sx / 2) % 2 ? top : height});
            }
            runs_.push_back(std::move(run));
        }
        // Spaces advance as well but add no run, so a text of spaces alone answers 0.
        x += width + height / 4;
        if (progress) SendMessage(progress, PBM_SETPOS, static_cast<WPARAM>((i + 1) * 100 / n), 0);
    }
    return runs_.empty() ? 0 : 1;
}

HBITMAP CStitchGenerator::drawRuns(int w, int h, COLORREF background, int flags, POINT (*map)(POINT, const double*),
                                   const double* args) const {
    // The global qualifier is needed because the class's own CreateBitmap members hide the GDI
    // function.
    HBITMAP bitmap = ::CreateBitmap(w, h, 1, 32, nullptr);
    if (!bitmap) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH back = CreateSolidBrush(background);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, back);
    DeleteObject(back);
    HPEN pen = CreatePen(PS_SOLID, flags & 1 ? 2 : 1, lineColour_);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    std::vector<POINT> line;
    for (const auto& run : runs_) {
        line.clear();
        for (const POINT& p : run) line.push_back(map(p, args));
        Polyline(dc, line.data(), static_cast<int>(line.size()));
    }
    // The old pen and bitmap go back first: GDI objects should not be deleted while selected, and
    // the returned bitmap must be free of the context for its caller.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return bitmap;
}

HBITMAP CStitchGenerator::CreateBitmap(COLORREF background, int flags) const {
    if (runs_.empty()) return nullptr;
    LONG right = 0, bottom = 0;
    for (const auto& run : runs_)
        for (const POINT& p : run) right = std::max(right, p.x), bottom = std::max(bottom, p.y);
    // Measured from the origin, not the leftmost point. A rightmost x of 30 gives 30 + 8 + 1 = 39
    // pixels, the extra one because coordinates start at 0.
    int w = static_cast<int>(right) + 2 * kMargin + 1, h = static_cast<int>(bottom) + 2 * kMargin + 1;
    return drawRuns(
        w, h, background, flags,
        [](POINT p, const double*) {
            return POINT{p.x + kMargin, p.y + kMargin};
        },
        nullptr);
}

HBITMAP CStitchGenerator::CreateBitmap(SIZE size, COLORREF background, int flags) const {
    if (runs_.empty()) return nullptr;
    // An inch is 254 tenths of a millimetre, so 254 at 96 dots per inch gives 96 pixels; adding
    // 0.5 rounds to the nearest.
    int w = static_cast<int>(size.cx * GetDeviceCaps(nullptr, LOGPIXELSX) / 254.0 + 0.5);
    int h = static_cast<int>(size.cy * GetDeviceCaps(nullptr, LOGPIXELSY) / 254.0 + 0.5);
    RECT box = area_;
    // Without a set area the runs' own box is used. Its right and bottom lie one past the last
    // point, so even a single point has a width and height to divide by.
    if (box.right <= box.left || box.bottom <= box.top) {
        box = RECT{runs_[0][0].x, runs_[0][0].y, runs_[0][0].x + 1, runs_[0][0].y + 1};
        for (const auto& run : runs_)
            for (const POINT& p : run)
                box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y),
                box.right = std::max(box.right, p.x + 1), box.bottom = std::max(box.bottom, p.y + 1);
    }
    // The area fills the picture: left, top, x scale, y scale.
    const double args[4] = {double(box.left), double(box.top), double(w) / (box.right - box.left),
                            double(h) / (box.bottom - box.top)};
    // With a left edge of 10, a box 100 wide and a picture of 200 pixels, the scale is 2 and x =
    // 60 lands on 100.
    return drawRuns(
        w, h, background, flags,
        [](POINT p, const double* a) {
            return POINT{static_cast<LONG>((p.x - a[0]) * a[2]), static_cast<LONG>((p.y - a[1]) * a[3])};
        },
        args);
}
