// The Circle lettering tool: a press at the centre, the radius and the
// direction of the top dragged out, then the text height as a second circle;
// the tool asks for the upper and lower texts when neither is set and sets
// them on the circle. PCircleDialog asks for the two texts.
#pragma once
#include "besko/geometry.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include "texttools/PGTextTool.h"

class PAppInterface;

class PCircleDialog : public PDialog {
public:
    static constexpr const char* kTemplate = "PCIRDLG";
    enum { kUpper = 24002, kLower = 24003 };
    static constexpr int kTextLimit = 42;

    // The tools pass no application.
    PCircleDialog(PWindowObject* parent, PAppInterface* app);
    ~PCircleDialog() override;
    // Where the two texts come from and go on OK (not owned; set before
    // execute).
    virtual void setTexts(PString* upper, PString* lower);
    int setupWindow() override;
    void transfer(int direction) override;

private:
    PEdit* upperEdit_ = nullptr;
    PEdit* lowerEdit_ = nullptr;
    PString* upper_ = nullptr;
    PString* lower_ = nullptr;
};

class PCircle : public PGTextTool {
public:
    // The least height between the circles, in design units.
    static constexpr double kLeastHeight = 0.01;

    PCircle();
    ~PCircle() override;
    int processEvent(PEvent& e, int& done) override;
    // Back to waiting for the centre; the points keep their values.
    void cleanup(int flag) override;
    int beforeActivation() override;
    void setActiveWindow(PWindowObject* w) override { PGTextTool::setActiveWindow(w); }

    int getStage() const { return stage_; }
    PSetting* getBottomTextSetting() const { return bottomText_; }

private:
    void showCircleStatus(DozWin* window);
    void drawRadiusFigure(PEvent& e) const;
    void drawHeightFigure(PEvent& e) const;
    // The lettering on the circles as the pending command: 1 made.
    int buildCircleText(DozWin* window, const PString& upper, const PString& lower);

    int stage_ = 0;
    int circleDone_ = 0;
    DPoint centre_;
    DPoint radiusPoint_;
    DPoint heightPoint_;
    PSetting* bottomText_;  // in the main list, which owns it
};
