// The sequin-shape combo: each entry shows the outline of the named sequin
// shape, read from its cached picture (<sequin shape folder>\<name>.pcx) or
// drawn from the shape and saved there. The combo keeps a copy of every
// shape it has listed, so that it can show the regular or the eccentric ones.
#pragma once
#include "corvane/PPictureCombo.h"
#include "tamsic/Sequins.h"
#include <map>
#include <string>

class CORVANE_API PSequinShapeCombo : public PPictureCombo {
public:
    PSequinShapeCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                      int keepStrings, PAppInterface* app = nullptr);
    // The combo of the parent's dialog template, set up at once.
    PSequinShapeCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr);
    // Stops a worker that still runs.
    ~PSequinShapeCombo() override;
    const char* getClassName() const override { return "PSequinShapeCombo"; }

    // The base adds the entry; a shape the settings library knows is kept.
    int InternalAddString(const PString& text, int image) override;
    int InternalInsertString(int position, const PString& text, int image) override;
    // Lists the kept shapes that are eccentric (selector 1) or regular (any
    // other), after stopping a worker that still runs, and loads them afresh.
    void FilterShapes(int eccentric);
    // Starts loading the pictures (one worker at a time).
    void LoadSequinShapes() { startLoading(); }
    // The cached picture: the workstation context's sequin shape folder.
    PString GetSequinShapeFileName(const PString& name) const;
    // The cached picture when trusted, else drawn and saved; null when
    // nothing is drawn.
    HBITMAP GetSequinShapeBitmap(const PString& name);
    // The shape's outlines as closed polygons; the circle for the circle or
    // an invalid identifier; null for a name the settings library lacks.
    HBITMAP CreateSequinShapeBitmap(const PString& name) const;
    // The circle sequin: its rim and its centre hole.
    HBITMAP CreateCircleBitmap() const;

protected:
    HBITMAP loadPicture(const PString& name) override { return GetSequinShapeBitmap(name); }
    // A picture the image list refuses leaves the default picture.
    int refusedPicture(const PString&) override { return 0; }

private:
    void keep(const PString& name);
    std::map<std::string, PSequinShape> shapes_;
};
