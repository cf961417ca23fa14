// The control layout of the page of template 76, "Custom Corner".
#pragma once
#include "stitchsettings/PSPage.h"

class PEdit;
class PGroupBox;
class PStatic;

class PSCornerBase : public PSPage {
public:
    // The page of template 76; the integer is the page's and unused here.
    PSCornerBase(PWindowObject* parent, int unused);
    ~PSCornerBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PGroupBox* autoTurnBox = nullptr;
    PStatic* distanceLabel = nullptr;
    PEdit* distanceEdit = nullptr;
    PGroupBox* miteredBox = nullptr;
    PStatic* overlapDistanceLabel = nullptr;
    PEdit* overlapDistanceEdit = nullptr;
    PGroupBox* cappedBox = nullptr;
    PStatic* overlapDistanceLabel5307 = nullptr;
    PEdit* overlapDistanceEdit5308 = nullptr;
    PStatic* angleToleranceLabel = nullptr;
    PEdit* angleToleranceEdit = nullptr;
    PStatic* distanceToleranceLabel = nullptr;
    PEdit* distanceToleranceEdit = nullptr;
};
