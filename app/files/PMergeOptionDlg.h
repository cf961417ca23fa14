// "Stitch File Options": the tolerances, connection handling, zero-length
// stitches and sequins with which stitch recognition takes a stitch file in.
// The options are edited in place when the person confirms; a length or
// count that is no positive number, or a variation that is negative, keeps
// the dialog open on its field with the exchange's message.
#pragma once
#include "files/DesignPreview.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class StoOptions;

class PMergeOptionDlg : public PDialog {
public:
    enum : int {
        kPreserveConnectionsBox = 1000,
        kMaxIsdEdit = 1001,
        kDensityVariationEdit = 1002,
        kRunLengthVariationEdit = 1003,
        kMaxStitchLengthEdit = 1004,
        kMinRunStitchesEdit = 1005,
        kIgnoreZeroLengthBox = 1006,
        kSequinButton = 1007,
        kAutoDetectBox = 1008,
    };
    static constexpr const char* kTemplate = "PSTOOptionDlg";

    // options: the options edited (not owned; null shows the defaults and
    // changes nothing); the last argument is not used.
    PMergeOptionDlg(PWindowObject* parent, StoOptions* options, PAppInterface* app, int unused = 0);
    ~PMergeOptionDlg() override;
    const char* getClassName() const override { return "PMergeOptionDlg"; }

    // Attaches the controls, shows the options and enables what the
    // recognition type uses.
    int setupWindow() override;
    // Refuses a value out of its range (the message names the field) and
    // keeps the dialog open on it; else takes the values and closes.
    void okEvent() override;
    // On OK: the controls into the options.
    void transfer(int direction) override;
    // The two connection boxes exclude each other; "Sequin..." edits the
    // sequin values.
    int processNotificationEvent(PEvent& e) override;

    // A length in embroidery points as the dialog shows it in its
    // embroidery units (2 millimetres, 4 inches, else points), and back: a
    // text with its own unit is read in that unit. False for a text that
    // holds no finite number.
    static PString lengthText(double points, int units);
    static bool readLength(const PString& text, int units, double& points);

private:
    bool checked(PCheckBox* box) const { return box && box->getCheck() == 0; }
    void connectionRule();
    // The field's value when it is within its range; else the message, the
    // focus on the field, and false.
    bool takeLength(PEdit* edit, int label, double lowest, double& points);
    bool takePercent(PEdit* edit, int label, double& fraction);
    bool takeCount(PEdit* edit, int label, int& count);
    void refuse(PEdit* edit, int label, const PString& lowest, const PString& highest);

    StoOptions* options_;
    PCheckBox* preserveConnectionsBox_ = nullptr;
    PCheckBox* autoDetectBox_ = nullptr;
    PCheckBox* ignoreZeroLengthBox_ = nullptr;
    PEdit* maxIsdEdit_ = nullptr;
    PEdit* densityVariationEdit_ = nullptr;
    PEdit* runLengthVariationEdit_ = nullptr;
    PEdit* maxStitchLengthEdit_ = nullptr;
    PEdit* minRunStitchesEdit_ = nullptr;
    PButton* sequinButton_ = nullptr;
    StoSequinValues sequins_;
    // The values okEvent took, written by transfer.
    double maxIsd_ = 0, densityVariation_ = 0, runLengthVariation_ = 0, maxStitchLength_ = 0;
    int minRunStitches_ = 0;
};
