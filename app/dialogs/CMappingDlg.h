// "The Machine Command Mapping": which command of the target machine each
// command stop of a design becomes. The rows are the design's needle
// changes first, then its other mappable stops; each gets the default
// machine command for the chosen machine family and needle count (a needle
// beyond the count becomes a stop). OK writes the rows' commands into a copy
// of the stop table the caller handed over; Cancel gives that table back
// unchanged.
#pragma once
#include "besko/PString.h"
#include "besko/PXArray.h"
#include "mfc/CControls.h"
#include "mfc/CListCtrl.h"
#include "yarrick/StopInfo.h"
#include <memory>
#include <string>
#include <vector>

// The data of one machine family: identifier, name and the needle counts it
// offers. Each family fills them in initMapData, which its constructor calls.
class CMTMachineMapData {
public:
    virtual ~CMTMachineMapData();
    virtual void initMapData() = 0;
    int getId() const { return id_; }
    const PString& getName() const { return name_; }
    const std::vector<int>& getNeedleCounts() const { return needleCounts_; }

protected:
    int id_ = 0;
    PString name_;
    std::vector<int> needleCounts_;
};

// The one family: identifier 0, "ZSK", 5, 7, 11 and 15 needles.
class CMTZSKMachineMapData : public CMTMachineMapData {
public:
    CMTZSKMachineMapData();
    void initMapData() override;
};

// The families, owned, and the naming and defaults of commands.
class CMTMachineMapList {
public:
    CMTMachineMapList();
    ~CMTMachineMapList();
    CMTMachineMapList(const CMTMachineMapList&) = delete;
    CMTMachineMapList& operator=(const CMTMachineMapList&) = delete;

    int count() const { return static_cast<int>(families_.size()); }
    CMTMachineMapData* get(int i) const { return families_[static_cast<size_t>(i)].get(); }

    // The stop's name: the kind's text, a needle change with its number
    // ("Needle  3"), "Missing String" for a kind the table lacks.
    PString commandName(const StopInfo& stop) const;
    // The machine command a design stop becomes by default for needleCount
    // needles; the machine identifier is not used.
    StopInfo defaultMachineCommand(const StopInfo& stop, int machineId, int needleCount) const;
    // The offered machine commands: needles 1 .. needleCount, then each other
    // machine command kind with number 0.
    void buildMachineCommands(PXArray<StopInfo>& out, int machineId, int needleCount) const;
    // Whether a stop of the kind becomes a row, and whether the kind is
    // offered as a machine command.
    static bool isDesignRowKind(int kind);
    static bool isMachineCommandKind(int kind);

private:
    std::vector<std::unique_ptr<CMTMachineMapData>> families_;
};

// The list of rows. It keeps the offered commands and the name source the
// dialog sets; an ended edit of a row's machine command sets column 1 and
// the row's item data (the index of the chosen command).
class CCbListControl : public CListCtrl {
public:
    // The drop list's control id.
    enum { IDC_IN_PLACE_LIST = 30404 };
    void setCommandList(const CMTMachineMapList* names, const PXArray<StopInfo>* commands) {
        names_ = names;
        commands_ = commands;
    }
    // An edit of the row ended with the text (null: escaped, nothing
    // changes) and the chosen command's index.
    void OnEndLabelEdit(int row, const char* text, LPARAM chosen);
    void setCellText(int row, int column, const char* text);

    // The row and column under the point (client coordinates), or -1.
    int hitTestEx(POINT point, int* column) const;
    // Opens the drop list of the entries on the cell, the preselected one
    // chosen; null when the cell cannot be shown.
    CComboBox* showInPlaceList(int row, int column, const std::vector<std::string>& entries, int preselected);

protected:
    // A press on a row: the first selects it, one on the selected row opens
    // the drop list of the offered commands on its machine command.
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    const CMTMachineMapList* names_ = nullptr;     // not owned
    const PXArray<StopInfo>* commands_ = nullptr;  // not owned
};

// The drop list that edits one cell in place: it ends the edit when it
// loses the keyboard (Return or Escape, or closing its list, hands the
// keyboard back to the list), telling the dialog the chosen entry unless
// it was escaped, and then deletes itself.
class CInPlaceList : public CComboBox {
public:
    CInPlaceList(int row, int column, std::vector<std::string> entries, int preselected);
    // Fills itself with the entries and takes the keyboard.
    void start();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void PostNcDestroy() override { delete this; }

private:
    void endEdit();
    int row_, column_;
    std::vector<std::string> entries_;
    int preselected_;
    bool escaped_ = false;
    bool ended_ = false;
};

class CMappingDlg : public CDialog {
public:
    enum { IDD = 30400, IDC_LIST = 30401, IDC_MACHINE_TYPE = 30402, IDC_NEEDLE_COUNT = 30403 };

    explicit CMappingDlg(CWnd* parent = nullptr);
    ~CMappingDlg() override;

    // The design's stop table: the rows are built from it; the result is a
    // copy of it until OK.
    void setStopList(const PXArray<StopInfo>& stops);
    void getMappedStops(PXArray<StopInfo>& out) const { out = result_; }

    // The rows' origins in the received table, in row order.
    const std::vector<int>& getRowOrigins() const { return origins_; }
    const PXArray<StopInfo>& getOfferedCommands() const { return offered_; }
    CCbListControl& getList() { return list_; }

    void OnSelchangeMachineType();
    void OnSelchangeNeedleCount();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // An ended edit of a cell of the list goes to the list.
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void updateForMachine(bool refill);
    void setupColumns();
    void fillMappingList(const CMTMachineMapData& family);

    CComboBox needleCountBox_;
    CComboBox machineTypeBox_;
    CCbListControl list_;
    PXArray<StopInfo> received_;
    PXArray<StopInfo> result_;
    PXArray<StopInfo> shown_;
    PXArray<StopInfo> mapped_;
    std::vector<int> origins_;
    PXArray<StopInfo> offered_;
    std::unique_ptr<CMTMachineMapList> families_;
};
