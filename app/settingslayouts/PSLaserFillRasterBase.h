// The control layout of the page of template 96, "Raster".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PEdit;
class PStatic;

class PSLaserFillRasterBase : public PSPage {
public:
    // The page of template 96; the integer is the page's and unused here.
    PSLaserFillRasterBase(PWindowObject* parent, int unused);
    ~PSLaserFillRasterBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PStatic* rasterDistanceLabel = nullptr;
    PEdit* rasterDistanceEdit = nullptr;
    PStatic* rasterAngleLabel = nullptr;
    PEdit* rasterAngleEdit = nullptr;
    PStatic* biDirectionalLabel = nullptr;
    PCheckBox* biDirectionalInclude = nullptr;
    PCheckBox* biDirectionalCheck = nullptr;
    PStatic* connectionLabel = nullptr;
    PCheckBox* connectionInclude = nullptr;
    PCheckBox* connectionCheck = nullptr;
    PStatic* outlineContourLabel = nullptr;
    PCheckBox* outlineContourInclude = nullptr;
    PCheckBox* outlineContourCheck = nullptr;
};
