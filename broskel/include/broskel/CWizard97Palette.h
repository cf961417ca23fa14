// The logical palette of a palettised wizard picture, one entry per colour
// of its colour table, so that the picture stays right on 256-colour screens.
#pragma once
#include "broskel/BroskelApi.h"
#include "mfc/CGdi.h"

class CWizard97Bitmap;

class BROSKEL_API CWizard97Palette : public CPalette {
public:
    // Makes the palette (version 0x300) from the bitmap's colour table; the
    // object holds no palette when the bitmap has none.
    explicit CWizard97Palette(const CWizard97Bitmap& bitmap);
};
