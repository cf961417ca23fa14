/*
 * Offers sequin shapes in a drop list with pictures. Strings that enter the list are looked up and
 * kept in shapes_, from which FilterShapes later rebuilds the list by the eccentric flag. Pictures
 * are asked for by name through a .pcx file name, with a drawing routine supplied for when one has
 * to be made: the shape's outlines, or a plain circle.
 */
#include "corvane/PSequinShapeCombo.h"
#include "corrith/corrith.h"
#include "corvane/PictureFiles.h"
#include "trevasse/DrawBuffer.h"
#include <algorithm>

namespace {
constexpr int kSequinShapeComboSideTenths = 80;
}  // namespace

PSequinShapeCombo::PSequinShapeCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style,
                                     int kind, int keepStrings, PAppInterface* app)
    : PPictureCombo(parent, id, x, y, w, h, style, kind, keepStrings, app) {
    // The side is converted separately for each axis, so the picture is not square in pixels on a
    // device whose two resolutions differ.
    addDefaultPicture(pictures::tenthsToPixels(kSequinShapeComboSideTenths, LOGPIXELSX),
                      pictures::tenthsToPixels(kSequinShapeComboSideTenths, LOGPIXELSY));
}

PSequinShapeCombo::PSequinShapeCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app)
    : PPictureCombo(parent, id, style, app) {
    addDefaultPicture(pictures::tenthsToPixels(kSequinShapeComboSideTenths, LOGPIXELSX),
                      pictures::tenthsToPixels(kSequinShapeComboSideTenths, LOGPIXELSY));
    // This form, which takes no position or size, runs the window setup itself, after the default
    // picture is in place.
    setupWindow();
}

PSequinShapeCombo::~PSequinShapeCombo() {
    // The worker is stopped in the destructor body because shapes_ is destroyed right after it.
    if (isLoading()) KillWorkerThread();
}

void PSequinShapeCombo::keep(const PString& name) {
    // The first lookup of a name is kept. Names the manager does not know are left out, so
    // FilterShapes cannot bring them back.
    if (shapes_.count(name.str())) return;
    if (auto shape = gSequinShapeManager.lookup(name)) shapes_.emplace(name.str(), *shape);
}

int PSequinShapeCombo::InternalAddString(const PString& text, int image) {
    int r = PPictureCombo::InternalAddString(text, image);
    // -1 means the base class did not add the string, so its shape is not recorded either.
    // Inserting follows the same rule.
    if (r != -1) keep(text);
    return r;
}

int PSequinShapeCombo::InternalInsertString(int position, const PString& text, int image) {
    int r = PPictureCombo::InternalInsertString(position, text, image);
    if (r != -1) keep(text);
    return r;
}

// Exactly 1 keeps the eccentric shapes; any other number keeps the rest. shapes_ itself is not cut
// down, so a later call with the other flag can bring the hidden names back.
void PSequinShapeCombo::FilterShapes(int eccentric) {
    std::vector<PString> names;
    for (auto& [name, shape] : shapes_)
        if (shape.getIsEccentricFlag() ? eccentric == 1 : eccentric != 1) names.emplace_back(name.c_str());
    refill(names);
}

PString PSequinShapeCombo::GetSequinShapeFileName(const PString& name) const {
    PProfileWorkstationContext* ws = appWorkstation();
    return pictures::withBackslash(ws ? ws->getSequinShapePath() : PString()) + name + ".pcx";
}

HBITMAP PSequinShapeCombo::GetSequinShapeBitmap(const PString& name) {
    // Checked before any file work, so a load that is being stopped ends soon.
    if (stopRequested()) return nullptr;
    return pictures::cachedOrMade(GetSequinShapeFileName(name), GetImageSize(),
                                  [&] { return CreateSequinShapeBitmap(name); });
}

HBITMAP PSequinShapeCombo::CreateSequinShapeBitmap(const PString& name) const {
    auto shape = gSequinShapeManager.lookup(name);
    if (!shape) return nullptr;
    // A shape without a valid ID is drawn as a circle, just like a real circle. An unknown name
    // has already returned null.
    if (!shape->getID().isValid() || shape->getID().isCircle()) return CreateCircleBitmap();
    return pictures::drawOutlinePicture([&](DrawBuffer& buffer, int w, int h) {
        std::vector<const SimplePath*> outlines;
        for (const SimplePath& path : shape->getPaths()) outlines.push_back(&path);
        std::vector<POINT> points;
        std::vector<int> counts;
        pictures::fitOutlines(outlines, w, h, points, counts);
        // The points of all outlines lie in one array, and counts tells how many belong to each.
        buffer.strokePolygon(points.data(), counts.data(), static_cast<int>(counts.size()), 0, 0, 0, 255);
    });
}

HBITMAP PSequinShapeCombo::CreateCircleBitmap() const {
    return pictures::drawOutlinePicture([](DrawBuffer& buffer, int w, int h) {
        // In a 32 by 24 picture r is 12, so the outer circle has radius 11, one pixel clear of the
        // edge, and the inner one 1.5, both around (16, 12).
        double r = std::min(w, h) / 2.0;
        DPoint centre(w / 2, h / 2);
        buffer.drawCircle(centre, r - 1, 0, 0, 0, 255);
        buffer.drawCircle(centre, r / 8, 0, 0, 0, 255);
    });
}
