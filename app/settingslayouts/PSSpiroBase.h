// The control layout of the page of template 93, "Spiro Chenille Settings".
#pragma once
#include "stitchsettings/PSPage.h"

class PCheckBox;
class PEdit;
class PGroupBox;
class PStatic;

class PSSpiroBase : public PSPage {
public:
    // The page of template 93; the integer is the page's and unused here.
    PSSpiroBase(PWindowObject* parent, int unused);
    ~PSSpiroBase() override;
    // Makes the control objects (none when the page's window is in error).
    int setupWindow() override;

protected:
    PGroupBox* chainsBox = nullptr;
    PStatic* chainStitchLengthLabel = nullptr;
    PEdit* chainStitchLengthEdit = nullptr;
    PStatic* numberOfChainsLabel = nullptr;
    PEdit* numberOfChainsEdit = nullptr;
    PStatic* chainSpacingLabel = nullptr;
    PEdit* chainSpacingEdit = nullptr;
    PStatic* insertExtraStopsLabel = nullptr;
    PCheckBox* insertExtraStopsInclude = nullptr;
    PCheckBox* insertExtraStopsCheck = nullptr;
    PStatic* chainMossSpacingLabel = nullptr;
    PEdit* chainMossSpacingEdit = nullptr;
    PGroupBox* mossBox = nullptr;
    PStatic* mossStitchLengthLabel = nullptr;
    PEdit* mossStitchLengthEdit = nullptr;
    PStatic* numberOfMossesLabel = nullptr;
    PEdit* numberOfMossesEdit = nullptr;
    PStatic* mossSpacingLabel = nullptr;
    PEdit* mossSpacingEdit = nullptr;
    PGroupBox* spiroBox = nullptr;
    PStatic* densityLabel = nullptr;
    PEdit* densityEdit = nullptr;
    PGroupBox* latticeBox = nullptr;
    PStatic* lineSpacingLabel = nullptr;
    PEdit* lineSpacingEdit = nullptr;
    PStatic* firstChainOffsetLabel = nullptr;
    PEdit* firstChainOffsetEdit = nullptr;
};
