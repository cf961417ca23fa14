// The Production page of the design properties sheet: the machine time of
// the design from three figures the user keeps in the configuration profile
// (seconds per trim, seconds per colour change, stitches per minute), and
// the design's cost from the workstation's cost per 1000 stitches.
#pragma once
#include "besko/PString.h"
#include "mfc/CControls.h"
#include "mfc/CPropertySheet.h"

class PWindowObject;

class stc_property_page_sewtime : public CPropertyPage {
    DECLARE_MESSAGE_MAP()
public:
    explicit stc_property_page_sewtime(PWindowObject* window);
    ~stc_property_page_sewtime() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Stores the three figures in the profile; a figure that reads as 0 is
    // stored as its default.
    void OnOK() override;
    // Estimates the sewing time from the three fields; blank when any is 0.
    void updateSewingTime();

    // "h:m:s" of whole seconds, no field padded.
    static PString formatSewingTime(int seconds);
    // Whole seconds: stitches at rpm per minute, plus the trims' and the
    // colour changes' seconds.
    static int sewingSeconds(int stitches, int rpm, int trims, int trimSeconds, int changes, int changeSeconds);

    CEdit trimTimeEdit, colorChangeTimeEdit, rpmEdit;
    CStatic sewingTimeText, designCostText;
    int trimCount = 0, colorChangeCount = 0, stitchCount = 0;
    int trimSeconds = 1, colorChangeSeconds = 1, rpm = 500, sewingTime = 0;

private:
    PWindowObject* window;
};
