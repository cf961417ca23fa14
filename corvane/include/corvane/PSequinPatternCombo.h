// The drop-down list of sequin pattern names (the settings ribbon's sequin
// pattern view); nothing beyond the drop-down list.
#pragma once
#include "corvane/corvane_export.h"
#include "kestrow/PComboBox.h"

class CORVANE_API PSequinPatternCombo : public PDDLComboBox {
public:
    PSequinPatternCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style,
                        PAppInterface* app = nullptr)
        : PDDLComboBox(parent, id, x, y, w, h, style, app) {}
    PSequinPatternCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr)
        : PDDLComboBox(parent, id, style, app) {}
    const char* getClassName() const override { return "PSequinPatternCombo"; }
};
