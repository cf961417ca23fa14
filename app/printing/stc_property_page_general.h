// The General page of the design properties sheet: the design's size, master
// density, fabric thickness, notes with the customer's name and cording flag,
// machine format, counts and start settings. Its changes go to the design
// as one undoable command, and only when something changed; a view-only
// window's page shows everything and changes nothing. Its Export button
// writes the tab-separated statistics report.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "mfc/CControls.h"
#include "mfc/CPropertySheet.h"
#include "printing/CSettingCombo.h"
#include "yarrick/PStitch.h"

class IDesignWin;
class PWindowObject;
class UnifiedDesign;
class stc_property_page_needles;

class stc_property_page_general : public CPropertyPage {
    DECLARE_MESSAGE_MAP()
public:
    // The window is kept, not owned.
    explicit stc_property_page_general(PWindowObject* window);
    ~stc_property_page_general() override;

    void setNeedlesPage(stc_property_page_needles* page) { needlesPage = page; }

    void DoDataExchange(CDataExchange* dx) override;
    // Fills the page from the design; TRUE.
    BOOL OnInitDialog() override;
    // Applies the page's changes on the way out; FALSE (the page stays) when
    // the user declined to unlock locked segments.
    BOOL OnKillActive() override;
    void OnOK() override {}

    // Hands the changes to the window's command log as one command: TRUE
    // when applied or when there was nothing to apply, FALSE when the user
    // declined to unlock locked segments.
    BOOL applyProperties();
    // Size coupling: a new height, width or percentage scales the other two
    // by the same factor, relative to the size last applied.
    void OnKillFocusHeight();
    void OnKillFocusWidth();
    void OnKillFocusPercent();
    // Asks for a file and writes the statistics report there.
    void OnExportButton();
    // The report as OnExportButton writes it, for the design's document
    // path and the given date text.
    PString buildReport(const PString& date);

    // What the page counted when it was set up.
    int trimCount = 0, stopCount = 0, colorChangeCount = 0, sequinStopCount = 0, jumpCount = 0, colorCount = 0;
    PCoord<short> extentMin, extentMax;
    double heightMm = 0, widthMm = 0, percentBase = 100.0, scale = 1.0;

    CButton applyButton, cordingCheck;
    CEdit paletteNameEdit, customerEdit, fabricThicknessEdit, densityEdit, notesEdit, percentEdit, widthEdit,
        heightEdit, hoopNameEdit;
    CSettingCombo startCommandCombo, chenilleHeightCombo;
    CComboBox recipeCombo;
    CMachineFormatsComboBox machineFormatCombo;
    CMachineFormatsEditButton machineFormatButton;

private:
    IDesignWin* designWindow() const;
    UnifiedDesign* design() const;
    int lengthUnits() const;
    PString lengthText(double mm) const;
    double parseLength(const PString& text) const;
    PString densityText(double density) const;
    // The notes field's lines, each cut to 999 characters.
    PList<PString> noteLines();
    // The notes the page would give the design: the field's lines, then the
    // customer and cording tags, with the design's other tag lines kept.
    PList<PString> newNotes();
    void showCounts();
    void coupleSize(CEdit& edited, double base, PString& acceptedText, bool percent);

    PWindowObject* window;
    stc_property_page_needles* needlesPage = nullptr;
    int viewOnly = 0;
    PString heightText, widthText, percentText, densityShown, thicknessShown;
};

// The General page's length of a text in millimetres for the unit code (2
// millimetres, 4 inches), and the text of a length.
double readLengthInUnits(const PString& text, int unitCode);
PString lengthInUnits(double mm, int unitCode);
