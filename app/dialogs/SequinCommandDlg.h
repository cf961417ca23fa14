// "Sequin Command Settings": the values a sequin machine command carries for
// the two sequin devices (size, hole size, shape and colour of each). It
// shows the caller's variables and writes them back only when every one of
// the eight values is accepted, so a refused value leaves all of them as
// they were.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include "tamsic/tamsic.h"
#include <memory>

class PComboBox;
class PImgComboBox;
class PSequinShapeCombo;
class ThreadPalette;

class SequinCommandDlg : public PDialog {
public:
    enum : int {
        kSequin1Group = 1000,
        kSequin2Group = 1001,
        kSize1 = 5451,
        kSize2 = 5464,
        kColour1 = 5476,
        kColour2 = 5477,
        kShape1 = 5497,
        kHole1 = 5500,
        kHole2 = 5523,
        kShape2 = 5525
    };
    static constexpr const char* kTemplate = "SEQUINCOMMANDDLG";

    // The palette gives the colour swatches (not owned; null shows the
    // needle numbers alone).
    SequinCommandDlg(PWindowObject* parent, const ThreadPalette* palette = nullptr, PAppInterface* app = nullptr);
    ~SequinCommandDlg() override;
    const char* getClassName() const override { return "SequinCommandDlg"; }

    // The caller's variables, any of them null (that value stays at its
    // default and is not reported). Needles count from 1 (0 or less: none);
    // sizes and hole sizes are in units of 0.2 mm.
    void setValues(PGUIDWrapper* shape1, PGUIDWrapper* shape2, int* needle1, int* needle2, double* size1, double* size2,
                   double* hole1, double* hole2);

    int setupWindow() override;
    // Takes the eight values; the first refused one keeps the dialog open
    // and nothing reaches the caller.
    void okEvent() override;

private:
    struct Device {
        std::unique_ptr<PChoiceStringData> shape;
        std::unique_ptr<ThreadSetting> colour;
        std::unique_ptr<PMeasureData> size;
        std::unique_ptr<PMeasureData> hole;
        PSequinShapeCombo* shapeCombo = nullptr;
        PImgComboBox* colourCombo = nullptr;
        PEdit* sizeEdit = nullptr;
        PEdit* holeEdit = nullptr;
        PGUIDWrapper* shapeOut = nullptr;
        int* needleOut = nullptr;
        double* sizeOut = nullptr;
        double* holeOut = nullptr;
    };
    void showDevice(Device& d);
    void fillColours(Device& d);
    bool takeLength(PMeasureData& setting, PEdit* edit, double& fifths);

    const ThreadPalette* palette_;
    Device devices_[2];
};
