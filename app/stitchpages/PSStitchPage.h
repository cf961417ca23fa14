// The "Stitch Segment" page: the sequins a stitch segment places, one or
// two, each with size, hole size, shape and colour, or a sequin pattern; the
// pattern combo is usable only while "Use Sequin Pattern:" is ticked.
#pragma once
#include "settingslayouts/PSStitchBase.h"
#include "stitchpages/TablePage.h"

class PSStitchPage : public TablePage<PSStitchBase> {
public:
    PSStitchPage(PWindowObject* parent, int unused) : TablePage<PSStitchBase>(parent, unused) {}
    const char* getClassName() const override { return "PSStitchPage"; }
    int bindSettings(const PList<PSetting*>& list) override;
    // The shapes' texts are taken first, so the loaded values replace them.
    void loadSettings(const PList<PSetting*>& list) override;
    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;

    // Each shape setting takes its combo's selected text.
    void copyShapeTexts();
    // Style mode: "Use Sequin Pattern:" follows its include box.
    void includeRule();
    // The pattern and its caption follow "Use Sequin Pattern:".
    void patternRule();

private:
    void loadShape(const PList<PSetting*>& list, const PLabel& label);
};

// The "E-Stitch" page, which the sheet never shows: it takes no setting.
#include "settingslayouts/PSEStitchBase.h"

class PSEStitchPage : public PSEStitchBase {
public:
    PSEStitchPage(PWindowObject* parent, int unused) : PSEStitchBase(parent, unused) {}
    const char* getClassName() const override { return "PSEStitchPage"; }
    int bindSettings(const PList<PSetting*>&) override { return 1; }
};
