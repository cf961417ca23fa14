/*
 * Lists connection ends in a combo box with a small picture beside each name. Entries the base
 * class accepts are also copied into ends_ from gCustomConnectionEndManager, and
 * FilterConnectionEnds refills the list from those names. For a picture,
 * GetCustomConnectionEndBitmap passes cachedOrMade a .pcx file name and a function that draws the
 * end when needed. Loading can run on a worker thread, so picture making checks for a stop request
 * and the destructor ends the thread.
 */
#include "corvane/PCustomConnectionEndCombo.h"
#include "corrith/corrith.h"
#include "corvane/PictureFiles.h"
#include "trevasse/DrawBuffer.h"
#include <algorithm>

namespace {
constexpr int kCustomConnectionEndComboSideTenths = 80;
}  // namespace

PCustomConnectionEndCombo::PCustomConnectionEndCombo(PWindowObject* parent, int id, int x, int y, int w, int h,
                                                     uint16_t style, int kind, int keepStrings, PAppInterface* app)
    : PPictureCombo(parent, id, x, y, w, h, style, kind, keepStrings, app) {
    // The same 80 tenths that drawOutlinePicture uses, so the default picture and the drawn ones
    // have one size.
    addDefaultPicture(pictures::tenthsToPixels(kCustomConnectionEndComboSideTenths, LOGPIXELSX),
                      pictures::tenthsToPixels(kCustomConnectionEndComboSideTenths, LOGPIXELSY));
}

PCustomConnectionEndCombo::PCustomConnectionEndCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app)
    : PPictureCombo(parent, id, style, app) {
    addDefaultPicture(pictures::tenthsToPixels(kCustomConnectionEndComboSideTenths, LOGPIXELSX),
                      pictures::tenthsToPixels(kCustomConnectionEndComboSideTenths, LOGPIXELSY));
    // Comes after the default picture is added; the constructor with a position makes no such
    // call.
    setupWindow();
}

PCustomConnectionEndCombo::~PCustomConnectionEndCombo() {
    // Once this destructor is over, ends_ and the overrides are gone, so a thread that is still
    // loading must be stopped here and not in the base class.
    if (isLoading()) KillWorkerThread();
}

// The first copy of a name stays. A name the manager does not know is not kept and so will be
// absent after a refill.
void PCustomConnectionEndCombo::keep(const PString& name) {
    if (ends_.count(name.str())) return;
    if (auto end = gCustomConnectionEndManager.lookup(name)) ends_.emplace(name.str(), *end);
}

int PCustomConnectionEndCombo::InternalAddString(const PString& text, int image) {
    int r = PPictureCombo::InternalAddString(text, image);
    // The base class returns -1 when it could not add the entry; such a name must not come back
    // through a refill.
    if (r != -1) keep(text);
    return r;
}

int PCustomConnectionEndCombo::InternalInsertString(int position, const PString& text, int image) {
    int r = PPictureCombo::InternalInsertString(position, text, image);
    if (r != -1) keep(text);
    return r;
}

void PCustomConnectionEndCombo::FilterConnectionEnds(int) {
    // Names are collected first, so ends_ is not being walked while the list is refilled.
    std::vector<PString> names;
    for (auto& entry : ends_) names.emplace_back(entry.first.c_str());
    refill(names);
}

PString PCustomConnectionEndCombo::GetCustomConnectionEndFileName(const PString& name) const {
    PProfileWorkstationContext* ws = appWorkstation();
    return pictures::withBackslash(ws ? ws->getCustomConnectionEndPath() : PString()) + name + ".pcx";
}

HBITMAP PCustomConnectionEndCombo::GetCustomConnectionEndBitmap(const PString& name) {
    if (stopRequested()) return nullptr;
    return pictures::cachedOrMade(GetCustomConnectionEndFileName(name), GetImageSize(),
                                  [&] { return CreateCustomConnectionEndBitmap(name); });
}

HBITMAP PCustomConnectionEndCombo::CreateCustomConnectionEndBitmap(const PString& name) const {
    auto end = gCustomConnectionEndManager.lookup(name);
    if (!end) return nullptr;
    // An invalid or round ID gets the round picture and its path is not consulted.
    if (!end->getID().isValid() || end->getID().isRound()) return CreateRoundBitmap();
    return pictures::drawOutlinePicture([&](DrawBuffer& buffer, int w, int h) {
        std::vector<POINT> points;
        std::vector<int> counts;
        // With a single path all points form one line, so counts is not needed afterwards.
        pictures::fitOutlines({&end->getPath()}, w, h, points, counts);
        buffer.strokePolyline(points.data(), static_cast<int>(points.size()), 0, 0, 0, 255);
    });
}

HBITMAP PCustomConnectionEndCombo::CreateRoundBitmap() const {
    return pictures::drawOutlinePicture([](DrawBuffer& buffer, int w, int h) {
        double r = std::min(w, h) / 2.0;
        // In a 30 by 30 picture the centre is 15,15 and the radius 14, one pixel short of the
        // edge.
        buffer.drawHalfCircle(DPoint(w / 2, h / 2), r - 1, 0, 0, 0, 255, 1);
    });
}
