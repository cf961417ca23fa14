// "Sequin Patterns": the user makes, edits, saves and deletes sequin
// patterns. A pattern is a named table of rows of sections, each section a
// sequin type and how many times it is dropped; the rows are edited in a
// grid of two columns per section (a drop list of the type, the repeats).
// The program's patterns are kept one per ".tvq" file in the sequin pattern
// folder; Save and Delete change the table and the files at once.
#pragma once
#include "besko/PString.h"
#include "mfc/CControls.h"
#include "mfc/CWnd.h"
#include "tamsic/Sequins.h"
#include "ugrid/UGCtrl.h"
#include <string>
#include <vector>

class CSequinPatternGrid : public CUGCtrl {
public:
    using Rows = PSequinPattern::Rows;
    // The rows the grid shows and edits (the dialog's; not owned).
    void setData(Rows* data) { data_ = data; }
    void setRowsAndSections(int rows, int sections) {
        rows_ = rows;
        sections_ = sections;
    }
    int getRows() const { return rows_; }
    int getSections() const { return sections_; }
    // Lays the grid out from the data: numbered rows, two heading rows, a
    // type drop list and a repeats cell per section; nothing without data.
    void rebuild();
    // Rows and sections appended (each a section (Sequin1, 1)) or the last
    // taken out until the data and the grid have that many.
    void resizeRows(int rows);
    void resizeSections(int sections);

    // The type texts in the order of their codes, and the choice list
    // ("Sequin 1\n..."); a code outside 0..3 shows "".
    static std::vector<std::string> typeTexts();
    static std::string typeText(int code);

    void OnSetup() override;
    // A release on a repeats cell edits it.
    void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // A type chosen from a drop list becomes the section's type.
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override;
    // The cell shows the text typed and the section takes its number.
    int OnEditFinish(int col, long row, CWnd* edit, LPCTSTR string, BOOL cancelFlag) override;

private:
    int textWidth(const char* text);
    void fillCell(int col, long row);

    Rows* data_ = nullptr;
    int rows_ = 1;
    int sections_ = 1;
    std::vector<int> typeCodes_;
    PString choices_;
    int notifyCell_ = -1;
};

class SequinPatternDlg : public CDialog {
public:
    enum {
        IDD = 7032,
        kName = 1000,
        kSections = 1001,
        kSave = 1002,
        kPatternGrid = 1003,
        kSystem = 1004,
        kDelete = 1006,
        kRows = 1007
    };
    // rowsEditable 0 greys the rows box (the main window passes 1).
    explicit SequinPatternDlg(int rowsEditable, CWnd* parent = nullptr);
    ~SequinPatternDlg() override;

    const PSequinPattern::Rows& getData() const { return data_; }
    CSequinPatternGrid& getGrid() { return grid_; }
    const PString& getLoadedName() const { return loadedName_; }

    // A name that names a file of the pattern folder: not empty, no folder
    // parts, ":" or "..", and within the bounds of a path.
    static bool isAcceptableName(const std::string& name, const PString& folder);
    // The file a pattern of the name is written to in the folder.
    static std::string patternPath(const PString& folder, const std::string& name);

protected:
    BOOL OnInitDialog() override;
    void onSave();
    void onDelete();
    void onRowsChanged();
    void onSectionsChanged();
    void onNameEdited();
    void onNameChosen();
    void onSystemClicked();
    DECLARE_MESSAGE_MAP()

private:
    void readControls();
    void showValues();
    void load();
    void fillNames();
    int message(int stringId, UINT type, const PString& arg1 = PString(), const PString& arg2 = PString());
    // The first ".tvq" file of the folder that reads as a pattern of the
    // identifier; "" when none.
    std::string fileOfPattern(const PGUIDWrapper& id) const;

    CComboBox name_;
    CSequinPatternGrid grid_;
    PString nameText_;
    int rows_ = 1;
    int sections_ = 1;
    int system_ = 1;
    int rowsEditable_;
    PSequinPattern::Rows data_;
    PString loadedName_;
    bool showing_ = false;
};
