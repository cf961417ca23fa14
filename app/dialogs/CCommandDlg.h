// "Command": the machine command at a stitch node. It shows the command the
// node's stitch carries, lets the user choose one to add before it or to
// change it into, with its values (the colour change's needle, a chenille
// stitch's needle height and looper, a lock-stitch chenille's nipple
// stroke), and leaves the chosen add or change code and the values in its
// members for the caller. It changes nothing in the design itself.
#pragma once
#include "besko/PGUIDWrapper.h"
#include "besko/PList.h"
#include "mfc/CControls.h"

struct PStitch;
class PSetting;
class ThreadPalette;
using PStcNode = PStitch;

class CCommandDlg : public CDialog {
public:
    enum {
        IDD = 7033,
        IDC_CURRENT = 1000,
        IDC_ADD = 1001,
        IDC_CHANGE = 1002,
        IDC_FIRST_COMMAND = 1003,
        IDC_COLOR_CHANGE = 1008,
        IDC_CHANGEOVER = 1012,
        IDC_TENSION_0 = 1020,
        IDC_TENSION_2 = 1022,
        IDC_DROP_SEQUIN = 1026,
        IDC_DROP_SEQUIN_2 = 1027,
        IDC_CHAIN = 1029,
        IDC_TAPING = 1032,
        IDC_NEEDLE_HEIGHT_LABEL = 1033,
        IDC_NEEDLE_HEIGHT = 1034,
        IDC_NEEDLE_HEIGHT_SPIN = 1035,
        IDC_LOCK_STANDARD = 1037,
        IDC_LOCK_ZIGZAG_9 = 1045,
        IDC_THREE_STOP = 1046,
        IDC_NIPPLE_LABEL = 1047,
        IDC_NIPPLE = 1048,
        IDC_NIPPLE_SPIN = 1049,
        IDC_SETTINGS = 1050,
        IDC_NEEDLE = 1051,
        IDC_NEEDLE_SPIN = 1052,
        IDC_LOOPER_LABEL = 1053,
        IDC_LOOPER = 1054,
        IDC_LOOPER_SPIN = 1055,
        IDC_LAST_COMMAND = 1046
    };
    // The largest needle count the colour change offers.
    static constexpr int kMaxNeedles = 49;

    // The node is borrowed; null shows no current command.
    explicit CCommandDlg(PStcNode* node, CWnd* parent = nullptr);

    // The needle count of the window's palette; set before running.
    void setNeedleCount(int count) { m_needleCount = count; }
    // The threads "Settings..." offers as sequin colours (not owned; null
    // shows the needle numbers alone).
    void setPalette(const ThreadPalette* palette) { palette_ = palette; }
    // The settings of the segment holding the node that may name its
    // sequins (a stitch segment's, a sequin segment's); not owned, read when
    // the dialog opens. A list that is not empty decides the sequin values
    // alone, even where none of its labels is a sequin's; otherwise the
    // stitch gives both heads its own.
    void setSegmentSettings(const PList<PSetting*>& settings) { segmentSettings_ = settings; }

    CString m_currentCommand;
    int m_action = 1;  // 0 Add, 1 Change
    int m_needle = 1;
    int m_needleHeight = 0;
    int m_looper = 1;
    CString m_looperText = "a(1)";
    int m_nippleStroke = 0;
    int m_resultCode = -1;
    int m_needleCount = 50;
    // The sequin values of the two heads, from the stitch, as "Settings..."
    // left them; sizes in fifths of a millimetre.
    PGUIDWrapper m_sequinShape[2] = {PGUIDWrapper::circle(), PGUIDWrapper::circle()};
    double m_sequinSize[2] = {0, 0};
    double m_sequinHole[2] = {0, 0};
    int m_sequinNeedle[2] = {0, 0};

    // The looper a typed text means: the first digit 1-6 read on as a
    // number, else the first letter a-f; 0 for neither.
    static int looperOf(const char* text);
    // "a(1)" .. "f(6)".
    static CString looperTextOf(int looper);
    // Takes the sequin values the settings name into the two heads' members
    // (sizes and holes in fifths of a millimetre).
    void readSequinSettings(const PList<PSetting*>& settings);
    // The add (action 0) or change code of the radio; -1 for none.
    static int codeOf(int radio, int action);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    void showCurrentCommand();
    void refreshEnabling();
    void onNeedleHeightChanged();
    void onLooperChanged();
    int checkedRadio() const;
    void enable(int id, bool on);
    void runSequinSettings();

    PStcNode* node_;  // not owned
    const ThreadPalette* palette_ = nullptr;
    PList<PSetting*> segmentSettings_;  // not owned
    int initialRadio_ = 0;
    bool filling_ = false;
};
