// The Line Angle and Line Vertical lettering tools: the user drags a base
// line and then the text height off it; the height becomes the lettering's,
// and with the justification that fits the text into a box (the angled
// tool's own) the lettering gets a box as long as the line and as high as
// the height. The vertical tool also takes a single click: the line then
// runs up from it, as long as the longest line needs.
#pragma once
#include "texttools/PBaseLine.h"
#include "texttools/PGTextTool.h"
#include <memory>

// The fill-type setting of the lettering tools: taking a value is never
// refused.
class PGFillType : public PListData {
public:
    PGFillType(PGTextTool* tool, const PLabel* label, const PSettingChoices* choices);
    PGFillType(const PGFillType& o) = default;
    PSetting* copy() const override { return new PGFillType(*this); }
    // As the list setting's, but always answers 1.
    int setValue(const PSetting& o, PSettingMemento** memento = nullptr);
    int setValueNoGenerate(const PSetting& o);
    PGTextTool* getTool() const { return tool_; }

private:
    PGTextTool* tool_;
};

class PGFillTool : public PGTextTool {
public:
    // The justification that fits the text into the dragged box.
    static constexpr int kBoxJustify = 4;
    // The least height a drag gives, in millimetres.
    static constexpr double kLeastHeight = 2.0;

    explicit PGFillTool(int vertical);
    ~PGFillTool() override;
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    void setActiveWindow(PWindowObject* w) override;
    void createTextSegment(DozWin* window, const std::list<SimplePathLocationTriple>& points, int pathKind,
                           PHandle<PBoxForm> box) override;
    PTextBox* getTextBox() const { return textBox_.get(); }
    // What the status line shows while the box is dragged (field 2).
    PString getStatusText() const { return status_; }

private:
    void showTextBoxStatus(DozWin* window);

    std::unique_ptr<PTextBox> textBox_;
    PString status_;
};
