// The 3-D view's choices: the shading and thread width of the rendering and
// its background picture. The main window holds one record; every 3-D view
// and its drawing task work on a copy.
#pragma once
#include "besko/PString.h"

struct View3DSettings {
    double shadeAngle1 = 0;            // radians
    double shadeAngle2 = 1.570796327;  // radians
    double shadeFactor = 0.5;
    double threadWidth = 0.8;  // 0.2 to 1.0; the drawer's thickness is five times it
    int unused1 = 0;
    PString backgroundPath;  // empty: no background picture
    PString fabricFolder;
    PString garmentFolder;
    int actualSize = 0;
    int unused2 = 0;
    int garmentMode = 0;
    float designRect[4] = {0, 0, 0, 0};  // left, bottom, right, top in picture pixels
    double scaleCentreX = 0, scaleCentreY = 0;
    double pixelsPerUnit = 1;
};
