// "Sequin Settings": the sequin values of stitch-to-outline recognition,
// whether a sequin pattern is used and which, and the size, hole size,
// shape and colour of the first and second sequin. It shows the caller's
// values and writes them back only when every one is accepted, so a
// refused value followed by Cancel leaves all of them as they were.
#pragma once
#include "dialogs/SequinCommandDlg.h"

class PCheckBox;
class PComboBox;

class SequinSettingDlg : public SequinCommandDlg {
public:
    enum : int { kPatternCombo = 5605, kUsePatternBox = 5606 };
    static constexpr const char* kTemplate = "SEQUINSETTINGDLG";

    // The palette gives the colour swatches (not owned; null shows the
    // needle numbers alone).
    explicit SequinSettingDlg(PWindowObject* parent, const ThreadPalette* palette = nullptr,
                              PAppInterface* app = nullptr);
    ~SequinSettingDlg() override;
    const char* getClassName() const override { return "SequinSettingDlg"; }

    // The caller's ten values, any of them null (neither read nor written):
    // use pattern (1 yes), the pattern's and the two shapes' identifiers,
    // the two needles (from 1; 0 or less none) and the two sizes and hole
    // sizes in fifths of a millimetre.
    void setSettingObjects(int* usePattern, PGUIDWrapper* pattern, PGUIDWrapper* shape1, PGUIDWrapper* shape2,
                           int* colour1, int* colour2, double* size1, double* size2, double* hole1, double* hole2);

    int setupWindow() override;
    // A pattern must be chosen and the eight sequin values accepted; the
    // first refused value keeps the dialog open and nothing is written.
    void okEvent() override;

private:
    std::unique_ptr<PListData> usePattern_;
    std::unique_ptr<PChoiceStringData> pattern_;
    PCheckBox* usePatternBox_ = nullptr;
    PComboBox* patternCombo_ = nullptr;
    int* usePatternOut_ = nullptr;
    PGUIDWrapper* patternOut_ = nullptr;
};
