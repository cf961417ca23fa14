// The frame's status line: a bar along the bottom of its parent with
// sections of fixed widths, each showing a text; in the temporary-message
// mode the first section's text runs across the whole line.
#pragma once
#include "kestrow/IStatusBar.h"
#include "kestrow/PWindowObject.h"
#include <vector>

class PStatusBar : public PWindow, public IStatusBar {
public:
    static constexpr int kHeight = 22;
    explicit PStatusBar(PWindowObject* parent, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PStatusBar"; }

    // A section of that width after the others.
    void addSection(int width);
    int getSectionCount() const { return static_cast<int>(sections_.size()); }
    // The section's text; empty outside the sections.
    PString getText(int section) const;
    // A section that does not exist keeps nothing.
    void setText(const PString& text, int section) override;
    void setSingleTextMode(int on) override;
    int isSingleTextMode() const { return singleText_; }
    // Lies along the bottom of the parent's client area, as wide as it.
    void placeInParent();

    int paintEvent(PEvent& e) override;

private:
    struct Section {
        int width;
        PString text;
    };
    std::vector<Section> sections_;
    int singleText_ = 0;
};
