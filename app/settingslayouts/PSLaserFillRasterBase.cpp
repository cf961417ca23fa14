/*
 * Sets up the raster fill page, which has two numeric settings and three switches, each switch
 * made of a label, an include box and a value box. Like its sibling pages it waits for PSPage's
 * window, then creates the controls and binds them by id.
 */
#include "settingslayouts/PSLaserFillRasterBase.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"

PSLaserFillRasterBase::PSLaserFillRasterBase(PWindowObject* parent, int) : PSPage(parent, layoutTemplateName(96)) {}

PSLaserFillRasterBase::~PSLaserFillRasterBase() {
    rasterDistanceLabel = nullptr;
    rasterDistanceEdit = nullptr;
    rasterAngleLabel = nullptr;
    rasterAngleEdit = nullptr;
    biDirectionalLabel = nullptr;
    biDirectionalInclude = nullptr;
    biDirectionalCheck = nullptr;
    connectionLabel = nullptr;
    connectionInclude = nullptr;
    connectionCheck = nullptr;
    outlineContourLabel = nullptr;
    outlineContourInclude = nullptr;
    outlineContourCheck = nullptr;
}

int PSLaserFillRasterBase::setupWindow() {
    PSPage::setupWindow();
    if (isError()) return 1;
    const LayoutControls made = createLayoutControls(this, 96);
    // Each edit's id is its label's plus 1, as 40011 and 40012 for the distance.
    bindLayout(made, 40011, rasterDistanceLabel);
    bindLayout(made, 40012, rasterDistanceEdit);
    bindLayout(made, 40009, rasterAngleLabel);
    bindLayout(made, 40010, rasterAngleEdit);
    bindLayout(made, 40007, biDirectionalLabel);
    // The check boxes use a separate id range, where an include box is its value box plus 3: 1022
    // and 1019 here, 1021 and 1018 for connection, 1023 and 1020 for the contour.
    bindLayout(made, 1022, biDirectionalInclude);
    bindLayout(made, 1019, biDirectionalCheck);
    bindLayout(made, 40005, connectionLabel);
    bindLayout(made, 1021, connectionInclude);
    bindLayout(made, 1018, connectionCheck);
    bindLayout(made, 40013, outlineContourLabel);
    bindLayout(made, 1023, outlineContourInclude);
    bindLayout(made, 1020, outlineContourCheck);
    return 1;
}
