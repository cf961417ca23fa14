/*
 * Lists fill patterns in a combo box and makes each picture by letting a CFillGenerator stitch a
 * sample. The pattern type sets up the generator and also selects the folder and prefix of the
 * picture's file. GetFillPatternBitmap tries that file first and otherwise generates and saves the
 * picture, while refusedPicture skips the file and forces a new one. All pictures share one
 * generator, so its style is set again before every generation.
 */
#include "corvane/PFillPatCombo.h"
#include "corrith/corrith.h"
#include "corvane/PictureFiles.h"
#include "fosmere/CFillGenerator.h"

namespace {
constexpr int kWidthTenths = 120;
constexpr int kHeightTenths = 80;
const COLORREF kFillPatComboMagenta = RGB(255, 0, 255);
}  // namespace

PFillPatCombo::PFillPatCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                             int keepStrings, int patternType, PAppInterface* app)
    : PPictureCombo(parent, id, x, y, w, h, style, kind, keepStrings, app) {
    init(patternType);
}

PFillPatCombo::PFillPatCombo(PWindowObject* parent, int id, uint16_t style, int patternType, PAppInterface* app)
    : PPictureCombo(parent, id, style, app) {
    init(patternType);
    setupWindow();
}

void PFillPatCombo::init(int patternType) {
    ThreadPalette palette;
    palette.add(ThreadProperty(RGB(0, 204, 0)));
    // Has to exist before SetFillPatternType below, which uses the generator without testing it.
    generator_ = std::make_unique<CFillGenerator>(palette);
    // The same 120 by 80 later passed to CreateBitmap, so the sample and its picture cover the
    // same area.
    generator_->SetRect(RECT{0, 0, kWidthTenths, kHeightTenths});
    SetFillPatternType(patternType);
    addDefaultPicture(pictures::tenthsToPixels(kWidthTenths, LOGPIXELSX),
                      pictures::tenthsToPixels(kHeightTenths, LOGPIXELSY));
}

PFillPatCombo::~PFillPatCombo() {
    // The thread must end before generator_ is destroyed with this object.
    if (isLoading()) KillWorkerThread();
}

void PFillPatCombo::SetFillPatternType(int type) {
    patternType_ = type;
    generator_->SetFillPatternType(type);
    // Type 2 gets a density of 76.0; every other type gets 0.0.
    generator_->SetDensity(type == 2 ? 76.0 : 0.0);
}

HBITMAP PFillPatCombo::CreateDefaultBitmap() const {
    return pictures::filledBitmap(pictures::tenthsToPixels(kWidthTenths, LOGPIXELSX),
                                  pictures::tenthsToPixels(kHeightTenths, LOGPIXELSY), kFillPatComboMagenta);
}

// Type 1 with the name "Tile" gives "CarveFillPat Tile.PCX". The prefixes keep patterns of the
// same name but different type apart, even if their files share a folder.
PString PFillPatCombo::GetFillPatternFileName(const PString& name) const {
    IConsoleApp* console = getConsoleApp();
    // Without a console or workstation context the folder stays empty and is left to
    // folderOrDataFolder, as for an unknown type.
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    PString folder, prefix;
    switch (patternType_) {
    case 0:
        folder = ws ? ws->getFillPatternPath() : PString();
        prefix = "StdFillPat ";
        break;
    case 1:
        folder = ws ? ws->getCarveTilePatternPath() : PString();
        prefix = "CarveFillPat ";
        break;
    case 2:
        folder = ws ? ws->getProgrammedPatternPath() : PString();
        prefix = "ProgFillPat ";
        break;
    default: break;  // no folder of its own: the data folder
    }
    return pictures::folderOrDataFolder(folder) + prefix + name + ".PCX";
}

HBITMAP PFillPatCombo::GetFillPatternBitmap(const PString& name, int regenerate) {
    if (stopRequested()) return nullptr;
    PString path = GetFillPatternFileName(name);
    HBITMAP picture = regenerate ? nullptr : pictures::loadCachedPicture(path, GetImageSize());
    if (picture) return picture;
    generator_->SetFillPatternStyle(name);
    generator_->GenerateStitches(nullptr);
    // Asked again after the stitching, so a stop request spares the drawing and saving.
    if (stopRequested()) return nullptr;
    picture = generator_->CreateBitmap(SIZE{kWidthTenths, kHeightTenths}, kFillPatComboMagenta, 1);
    // A failed picture is not written, so the next request tries again.
    if (picture) pictures::saveCachedPicture(picture, path);
    return picture;
}

// Makes the picture anew, which also replaces its saved file, and returns the new image's index or
// -1 if nothing could be made.
int PFillPatCombo::refusedPicture(const PString& name) {
    HBITMAP again = GetFillPatternBitmap(name, 1);
    if (!again) return -1;
    int image = AddImage(again);
    // The bitmap belongs to this method and is released once AddImage has used it; only the index
    // goes back.
    DeleteObject(again);
    return image;
}
