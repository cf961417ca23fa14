// "Enter Resize Parameters": resizes the window's outline selection to a
// typed width and height, or by typed percentages, optionally keeping the
// two in proportion. The dialog applies the change itself: "Apply", and OK
// unless both percentages read 100, log one group transform about the
// centre of the selection's box, and each Apply makes the applied size the
// new 100 percent.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"

class UnifiedWindow;

class ResizeDlg : public PDialog {
public:
    enum : int {
        kWidthLabel = 1000,
        kHeightLabel = 1001,
        kWidth = 1002,
        kHeight = 1003,
        kWidthPercent = 1004,
        kHeightPercent = 1005,
        kProportional = 1006,
        kApply = 1007
    };
    static constexpr const char* kTemplate = "RESIZEGR_DLG";
    // The largest width or height applied (in the dialog's unit).
    static constexpr double kLargestSize = 1073741823.0;

    // The window is the one whose selection is resized (not owned; may be
    // null, then nothing is applied); metric: nonzero for millimetres,
    // else inches.
    ResizeDlg(UnifiedWindow* window, int metric);
    ~ResizeDlg() override;
    const char* getClassName() const override { return "ResizeDlg"; }

    // Binds the dialog to the caller's width and height texts (not owned;
    // written back on OK) and sets whether the sizes keep their proportion.
    // The texts, read as numbers, are the sizes the percentages refer to.
    virtual void setValues(PString* width, PString* height, int keepProportions);

    // Attaches the controls, shows the sizes and 100 percent in both
    // directions, adds the unit to the labels and disables the direction
    // of a size of zero.
    int setupWindow() override;
    // On OK the caller's texts take the width and the height shown.
    void transfer(int direction) override;
    // Applies the typed change unless both percentages read 100, then ends
    // the dialog with OK.
    void okEvent() override;
    // Follows the edits (each change updates the others), the
    // "Proportional" box and "Apply".
    int processNotificationEvent(PEvent& e) override;

    // Logs the resize of the window's selection by the present factors, and
    // makes the typed sizes the new 100 percent. Nothing when both sizes
    // are 0, a factor is 0 or no finite number, or there is no window or
    // selection; nothing, and the user is told, when a size is no finite
    // number or is above kLargestSize.
    void applyResize();

    // A typed number as the dialog reads it: its leading decimal number,
    // none reading as 0.
    static double readNumber(const PString& text);

private:
    PString lengthText(double value) const;
    PString readLengthText(const PString& text) const;
    static PString percentText(double percent);
    // Shows the text in the edit, remembered first so that its change
    // notification does nothing.
    void show(PEdit* edit, PString& lastSeen, const PString& text);
    void sizeChanged(bool width);
    void percentChanged(bool width);
    void standardForm(int id);
    // Tells the user that the typed size cannot be made.
    void sayDoesNotFit();

    UnifiedWindow* window_;
    PStatic* widthLabel_ = nullptr;
    PStatic* heightLabel_ = nullptr;
    PEdit* width_ = nullptr;
    PEdit* height_ = nullptr;
    PEdit* widthPercent_ = nullptr;
    PEdit* heightPercent_ = nullptr;
    PCheckBox* proportionalBox_ = nullptr;
    PButton* apply_ = nullptr;
    PString* widthText_ = nullptr;
    PString* heightText_ = nullptr;
    int metric_;
    int proportional_ = 1;
    double baseWidth_ = 1.0, baseHeight_ = 1.0;
    double widthFactor_ = 1.0, heightFactor_ = 1.0;
    PString lastWidth_, lastHeight_, lastWidthPercent_, lastHeightPercent_;
};
