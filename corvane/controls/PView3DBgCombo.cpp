/*
 * Fills a combo box with background pictures read from the fabric or garment folder, as
 * pictureKind_ says. Both constructors first add a plain magenta square of 10 mm, which becomes
 * image 0 and sets the box that later pictures are scaled into. addString looks for a file named
 * after its text under the extensions in extensions_, in their order, scales it, adds it to the
 * image list and then lists the text with that image number. Extensions therefore have to be
 * registered before the first addString, since a text without a picture is not listed.
 */
#include "corvane/PView3DBgCombo.h"
#include "corrith/corrith.h"
#include "corvane/PictureFiles.h"
#include "kestrow/PPicture.h"
#include <algorithm>

namespace {
constexpr int kDefaultTenths = 100;
using pictures::filledBitmap;
using pictures::tenthsToPixels;
}  // namespace

PView3DBgCombo::PView3DBgCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                               int keepStrings, int pictureKind, PAppInterface* app)
    : PImgComboBox(parent, id, x, y, w, h, style, kind, keepStrings, app), pictureKind_(pictureKind) {
    SetImgTransparentColor(RGB(255, 0, 255));
    if (HBITMAP b = CreateDefaultBitmap()) {
        AddImage(b);
        DeleteObject(b);
    }
}

PView3DBgCombo::PView3DBgCombo(PWindowObject* parent, int id, uint16_t style, int pictureKind, PAppInterface* app)
    : PImgComboBox(parent, id, style, app), pictureKind_(pictureKind) {
    SetImgTransparentColor(RGB(255, 0, 255));
    if (HBITMAP b = CreateDefaultBitmap()) {
        AddImage(b);
        DeleteObject(b);
    }
    setupWindow();
}

HBITMAP PView3DBgCombo::CreateDefaultBitmap() const {
    return filledBitmap(tenthsToPixels(kDefaultTenths, LOGPIXELSX), tenthsToPixels(kDefaultTenths, LOGPIXELSY),
                        RGB(255, 0, 255));
}

PString PView3DBgCombo::GetView3DBgFileName(const PString& name, const PString& extension) const {
    IConsoleApp* console = getConsoleApp();
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    PString folder;
    // Another kind gives an empty name, which GetView3DBgBitmap skips; a folder that does not
    // exist is replaced by the data folder in folderOrDataFolder.
    if (pictureKind_ == kFabric)
        folder = ws ? ws->getFabricPath() : PString();
    else if (pictureKind_ == kGarment)
        folder = ws ? ws->getGarmentPath() : PString();
    else
        return PString();
    return pictures::folderOrDataFolder(folder) + name + extension;
}

HBITMAP PView3DBgCombo::GetView3DBgBitmap(const PString& name) const {
    PString path;
    for (const PString& ext : extensions_) {
        PString candidate = GetView3DBgFileName(name, ext);
        if (!candidate.isEmpty() && GetFileAttributes(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) return nullptr;
    PPicture picture;
    if (!picture.load(path)) return nullptr;
    int pw = picture.getWidth(), ph = picture.getHeight();
    GPoint image = GetImageSize();
    int iw = image.x, ih = image.y;
    if (pw > 0 && ph > 0) {
        // Up or down to fit inside the image, keeping the proportions.
        double s = std::min(static_cast<double>(iw) / pw, static_cast<double>(ih) / ph);
        // A 400 x 100 picture in a 38 x 38 image has s = 0.095 and becomes 38 x 9, the half pixel
        // being cut off.
        pw = static_cast<int>(pw * s);
        ph = static_cast<int>(ph * s);
    }
    HBITMAP scaled = picture.makeBitmap(pw, ph);
    if (!scaled) return nullptr;
    HBITMAP out = filledBitmap(iw, ih, RGB(255, 255, 255));
    if (out) {
        HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
        HGDIOBJ o1 = SelectObject(src, scaled), o2 = SelectObject(dst, out);
        BitBlt(dst, std::max(0, (iw - pw) / 2), std::max(0, (ih - ph) / 2), pw, ph, src, 0, 0, SRCCOPY);
        // A bitmap still selected into a device context cannot be deleted, so both are taken out
        // before the DeleteObject below and the caller's own.
        SelectObject(src, o1);
        SelectObject(dst, o2);
        DeleteDC(src);
        DeleteDC(dst);
    }
    DeleteObject(scaled);
    // The caller owns the result and deletes it, as addString does.
    return out;
}

int PView3DBgCombo::addString(const PString& text) { return addString(text, -1); }

int PView3DBgCombo::addString(const PString& text, int position) {
    if (!HasStrings()) return -1;
    HBITMAP picture = GetView3DBgBitmap(text);
    if (!picture) return -1;
    int image = AddImage(picture);
    DeleteObject(picture);
    return position < 0 ? InternalAddString(text, image) : InternalInsertString(position, text, image);
}
