// "Sequin Settings": the sequin values of the stitch-to-outline options —
// whether a sequin pattern is used and which, and the size, hole size, shape
// and colour of the two sequin devices. It shows the caller's values and
// writes them back on OK only when every one of them is accepted.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "dialogs/SequinCommandDlg.h"
#include <functional>
#include <memory>

class PCheckBox;
class PComboBox;
class PChoiceStringData;
class ThreadPalette;

class SequinSettingDlg : public SequinCommandDlg {
public:
    enum : int { kUsePattern = 5606, kPattern = 5605 };
    static constexpr const char* kTemplate = "SEQUINSETTINGDLG";

    // The colour swatches come from the palette the hook gives (the needle
    // bar's, which the program fills in); without one the needles show
    // their numbers alone.
    explicit SequinSettingDlg(PWindowObject* parent);
    ~SequinSettingDlg() override;
    const char* getClassName() const override { return "SequinSettingDlg"; }

    // The caller's ten values, any of them null (neither shown nor written):
    // use pattern (1 yes), pattern, the two shapes, the two needles (from 1;
    // 0 or less none), the two sizes and the two hole sizes (in 0.2 mm).
    void setSettingObjects(int* usePattern, PGUIDWrapper* pattern, PGUIDWrapper* shape1, PGUIDWrapper* shape2,
                           int* colour1, int* colour2, double* size1, double* size2, double* hole1, double* hole2);

    int setupWindow() override;
    // Checks every value; the first missing or refused one keeps the dialog
    // open with nothing written.
    void okEvent() override;

private:
    std::unique_ptr<PChoiceStringData> pattern_;
    int usePatternValue_ = 0;
    PCheckBox* usePatternBox_ = nullptr;
    PComboBox* patternCombo_ = nullptr;
    int* usePatternOut_ = nullptr;
    PGUIDWrapper* patternOut_ = nullptr;
};

// The palette whose colours the sequin settings show (null: none). Filled by
// the program; emptied between tests.
std::function<const ThreadPalette*()>& sequinSettingPalette();
