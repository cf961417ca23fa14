// The thread property page: a thread's brand, colour name, code, type,
// thickness and colour values. The page changes the caller's thread only
// when the thread is of the custom chart and the caller allows editing;
// otherwise everything shows greyed.
#pragma once
#include "althrom/ThreadPalette.h"
#include "kestrow/PPropertySheet.h"

class ColorWindow;
class PComboBox;
class PEdit;

class PTPropertyPG : public PPropertySheet {
public:
    enum : int {
        kTemplate = 70,
        kBrand = 4581,
        kColourName = 4582,
        kCode = 4583,
        kThickness = 4584,
        kType = 4585,
        kRed = 4586,
        kGreen = 4587,
        kBlue = 4588,
        kHue = 4589,
        kSaturation = 4590,
        kLuminance = 4591,
    };
    // A page on the caller's thread (not owned); editable 0 lets a custom
    // thread be changed, any other value makes the page read-only.
    PTPropertyPG(PWindowObject* parent, ThreadProperty* thread, int editable, PAppInterface* app = nullptr);
    ~PTPropertyPG() override;
    const char* getClassName() const override { return "PTPropertyPG"; }
    // Fills the controls from the thread.
    int setupWindow() override;
    // On OK: an editable page gives the thread its name, code, thickness and
    // type; a thickness that is not a finite number of at least 0 keeps the
    // old one. The page is no longer live afterwards.
    void transfer(int direction) override;
    // Refills the colour values (and the code) from the thread's colour.
    void showColourValues();

    ThreadProperty* getThread() const { return thread_; }
    int isLive() const { return live_; }
    // The page may change the thread: it is a custom thread and the caller
    // allowed editing.
    int isEditable() const;
    ColorWindow* getColourWindow() const { return colourWindow_; }

private:
    PEdit* brand_ = nullptr;
    PEdit* colourName_ = nullptr;
    PEdit* code_ = nullptr;
    PComboBox* type_ = nullptr;
    PEdit* thickness_ = nullptr;
    PEdit* values_[6] = {};  // red, green, blue, hue, saturation, lightness
    ColorWindow* colourWindow_ = nullptr;
    ThreadProperty* thread_;
    int live_ = 1;
    int editable_;
    // Whether the thread was a custom one when the page opened: a read-only
    // page stays read-only whatever the colour window does.
    bool customAtStart_ = false;
};

// Reads a thickness as the page takes it: the number the text begins with,
// 0 when it begins with none; false for a number that is not finite or is
// below 0 (the thickness then stays as it was).
bool readThickness(const PString& text, double& millimetres);
