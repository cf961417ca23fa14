// The 3-D view's background pictures (fabrics, garments): each entry shows a
// reduced copy of its picture file, made when the entry is added; a name
// without a readable file is not added.
#pragma once
#include "corvane/corvane_export.h"
#include "kestrow/PImgComboBox.h"
#include <vector>

class CORVANE_API PView3DBgCombo : public PImgComboBox {
public:
    enum : int { kFabric = 0, kGarment = 1 };
    PView3DBgCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind, int keepStrings,
                   int pictureKind, PAppInterface* app = nullptr);
    PView3DBgCombo(PWindowObject* parent, int id, uint16_t style, int pictureKind, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PView3DBgCombo"; }

    // Extensions tried in the order added (".JPG").
    void AddBitmapExtension(const PString& extension) { extensions_.push_back(extension); }
    // -1 when the control keeps no strings or the name has no picture.
    int addString(const PString& text) override;
    int addString(const PString& text, int position) override;
    // The picture file: the fabric (0) or garment (1) folder, or the data
    // folder when that folder is missing; "" for another kind.
    PString GetView3DBgFileName(const PString& name, const PString& extension) const;
    // The first file found, scaled to fit image 0 and centred on white; a
    // new bitmap or null.
    HBITMAP GetView3DBgBitmap(const PString& name) const;
    // A new default picture: 100 x 100 tenths of a millimetre of magenta.
    HBITMAP CreateDefaultBitmap() const;

private:
    std::vector<PString> extensions_;
    int pictureKind_;
};
