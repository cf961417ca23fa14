// The "Carved Tile pattern" page: the tile pattern with its spacing and
// offset, an optional transformation (scale, rotation or a shear), and the
// carving switch and type. Carving types 1 and 2 allow neither rotation nor
// shear: the chosen one is put aside while they hold and given back, with
// its radio button checked, when another carving type is chosen.
#pragma once
#include "settingslayouts/PSCarveBase.h"
#include "stitchpages/TablePage.h"

class PSCarvePage : public TablePage<PSCarveBase> {
public:
    PSCarvePage(PWindowObject* parent, int unused);
    const char* getClassName() const override { return "PSCarvePage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    // Forgets a transformation put aside.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    void disableTransformInputs();
    void enableScaleInputs();
    void enableRotationInput();
    void enableShearXInput();
    void enableShearYInput();
    // The inputs of the checked transformation (none checked when its setting is missing).
    void applyTransformChoice();
    void updateActivateCarving();
    // The carving type's restrictions on transformation, spacing and offset.
    void applyCarvingType();

    // The transformation put aside while carving type 1 or 2 holds; -1 for none.
    int getSavedTransform() const { return savedTransform; }

private:
    // Disables the transformation inputs, then enables the ids unless read-only.
    void enableTransformInputs(std::initializer_list<int> ids);
    bool radioChecked(int id) const;

    int savedTransform = -1;
    int setupDone = 0;
};
