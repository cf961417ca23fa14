// "Align Segments": how the selected segments are to be lined up, across
// and down. Codes, each direction: 0 none, 1 left (top), 2 right (bottom),
// 3 centre. The caller builds the moves from the two codes; both 0 (also
// after Cancel) means nothing to do.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class PAlignDlg : public PDialog {
public:
    enum : int {
        kLeft = 1000,
        kRight = 1001,
        kCentreAcross = 1002,
        kTop = 1003,
        kBottom = 1004,
        kCentreDown = 1005,
        kNoneAcross = 1006,
        kNoneDown = 1007,
        kAcrossGroup = 1008,
        kDownGroup = 1009
    };
    // The template's number; templates name it "#6301".
    static constexpr int kTemplateId = 6301;
    static constexpr const char* kTemplate = "#6301";
    // The caption's string.
    static constexpr int kCaptionString = 1537;

    // Both results (not owned) are set to 0 at once.
    PAlignDlg(PWindowObject* parent, PAppInterface* app, int* horizontal, int* vertical);
    ~PAlignDlg() override;
    const char* getClassName() const override { return "PAlignDlg"; }

    // Sets the caption, attaches the eight choices and checks centre across
    // and none down.
    int setupWindow() override;
    // On OK: the code of the first checked choice of each direction (none
    // checked gives 0).
    void transfer(int direction) override;

private:
    int* horizontal_;
    int* vertical_;
    PRadioButton* choices_[8] = {};
};
