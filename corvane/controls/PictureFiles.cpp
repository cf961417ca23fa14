#include "corvane/PictureFiles.h"
#include "corrith/corrith.h"
#include "imaging/Image.h"
#include "kestrow/PPicture.h"

namespace pictures {

int tenthsToPixels(int tenths, int axisIndex) {
    return static_cast<int>(tenths * GetDeviceCaps(nullptr, axisIndex) / 254.0 + 0.5);
}

HBITMAP filledBitmap(int w, int h, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    if (!b) return nullptr;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, b);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT r{0, 0, w, h};
    FillRect(mem, &r, brush);
    DeleteObject(brush);
    SelectObject(mem, old);
    DeleteDC(mem);
    return b;
}

PString withBackslash(const PString& folder) {
    // No folder stays no folder: a backslash alone would name the root.
    if (folder.isEmpty() || folder.endsWith("\\") || folder.endsWith("/")) return folder;
    return folder + "\\";
}

PString folderOrDataFolder(const PString& folder) {
    if (GetFileAttributes(folder.c_str()) != INVALID_FILE_ATTRIBUTES) return withBackslash(folder);
    IConsoleApp* console = getConsoleApp();
    return withBackslash(console ? console->getDataFolder() : PString());
}

namespace {
// A cache file is kept only in a folder the program was given: a bare name
// would land in whatever folder the program was started in.
bool inAFolder(const PString& path) { return path.str().find_first_of("\\/") != std::string::npos; }
}  // namespace

HBITMAP loadCachedPicture(const PString& path, GPoint size) {
    if (!inAFolder(path)) return nullptr;
    imaging::Image image;
    if (!imaging::loadPcxFile(path.str(), image)) return nullptr;
    if (image.width != size.x || image.height != size.y) return nullptr;
    PPicture picture(image);
    return picture.makeBitmap();
}

void saveCachedPicture(HBITMAP picture, const PString& path) {
    if (!inAFolder(path)) return;
    PPicture p;
    if (p.createFromBitmap(picture)) p.save(path, 1);
}

}  // namespace pictures
