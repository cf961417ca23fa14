// "The Machine Command Mapping": needle changes listed first, each row's
// default machine command for the chosen needle count (needles beyond it,
// and a needle numbered 0, become "Stop"), a chosen command stored by OK in
// the row's own stop, and Cancel handing back the table as received.
#include "dialogs/CMappingDlg.h"
#include "hestor/PProfile.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/listview.h"
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// Runs stop tables through the mapping dialog and reads them back. A table is built with stopOf
// and tableOf and given to setStopList before DoModal; the scripted callback then edits rows while
// the dialog is open, and getMappedStops is read after it has closed. Rows and table entries are
// numbered differently, since needle changes move to the front and some stops get no row, so an
// edit to a row has to find its way back to the stop it came from. MappingApp gives each dialog a
// profile in a temporary folder, which keeps stored settings from leaking between cases.
StopInfo stopOf(int kind, int needle = 0) {
    StopInfo s;
    s.kind = kind;
    s.needle = needle;
    s.stitches = 100 + kind;  // passes through untouched
    return s;
}

PXArray<StopInfo> tableOf(std::initializer_list<StopInfo> stops) {
    PXArray<StopInfo> t;
    for (const StopInfo& s : stops) t.add(s);
    return t;
}

// Each row as "design -> machine".
std::vector<std::string> rowsOf(CMappingDlg& dialog) {
    std::vector<std::string> out;
    CCbListControl& list = dialog.getList();
    for (int r = 0; r < list.GetItemCount(); ++r)
        out.push_back(std::string(list.GetItemText(r, 0).GetString()) + " -> " + list.GetItemText(r, 1).GetString());
    return out;
}

// Overriding getConfigProfile points the dialog at a profile inside the temporary folder, and the
// column width test writes its ini file into that same folder. The folder is declared before the
// profile, so it is constructed first and destroyed last.
struct MappingApp : apptest::StartedApp {
    MappingApp() { config.setPath((dir.path / "qrdcfg.ini").string().c_str()); }
    PProfile* getConfigProfile() override { return &config; }
    TempDir dir;
    PProfile config;
};

TEST(MachineCommandMapping, NeedlesComeFirstAndDefaultToStopBeyondTheNeedleCount) {
    MappingApp app;
    CMappingDlg dialog;
    dialog.setStopList(tableOf({stopOf(3), stopOf(2), stopOf(1, 7), stopOf(25), stopOf(1, 0), stopOf(16), stopOf(5)}));
    // Each origin is the table index behind a row. The needle changes at 2 and 4 come first in
    // table order, then the stops at 1, 3 and 6. Index 0 (kind 3) and index 5 (kind 16) have no
    // row.
    EXPECT_EQ(dialog.getRowOrigins(), (std::vector<int>{2, 4, 1, 3, 6}));
    automation::expectDialog("#30400", [&](automation::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "The Machine Command Mapping");
        // With 5 needles chosen, needle 7 lies beyond the count, which is why its row starts out
        // as "Stop" below.
        EXPECT_EQ(d.text(CMappingDlg::IDC_NEEDLE_COUNT), "5");
        EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"Needle  7 -> Stop", "Needle  0 -> Stop", "Stop -> Stop",
                                                            "Missing String -> Stop", "Borer on -> Borer on"}));
        // The offered counts are 5, 7, 11 and 15, so the zero-based index 2 picks 11. Needle 7 now
        // fits and gets its own command, while needle 0 stays a stop at any count tried here.
        EXPECT_TRUE(d.select(CMappingDlg::IDC_NEEDLE_COUNT, 2));  // 11 needles
        EXPECT_EQ(rowsOf(dialog)[0], "Needle  7 -> Needle  7");
        EXPECT_EQ(rowsOf(dialog)[1], "Needle  0 -> Stop");
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    PXArray<StopInfo> out;
    dialog.getMappedStops(out);
    ASSERT_EQ(out.length(), 7);
    EXPECT_EQ(out[2].kind, 1);
    EXPECT_EQ(out[2].needle, 7);
    EXPECT_EQ(out[4].kind, 2) << "a needle numbered 0 is stored as the stop it shows";
    // Kind 25, shown as "Missing String", is stored as the stop its row displayed.
    EXPECT_EQ(out[3].kind, 2);
    EXPECT_EQ(out[0].kind, 3) << "trims are no rows and keep their kind";
    EXPECT_EQ(out[5].kind, 16);
    // Every other field passes through.
    const int kindsBefore[] = {3, 2, 1, 25, 1, 16, 5};
    // The expected value uses the kind each stop went in with, because stitches was derived before
    // the mapping. Entry 3 entered as kind 25 and leaves as kind 2, yet must still carry 125.
    for (int i = 0; i < out.length(); ++i) EXPECT_EQ(out[i].stitches, 100 + kindsBefore[i]) << i;
}

TEST(MachineCommandMapping, AChosenCommandIsStoredByOkAndCancelReturnsTheTableAsReceived) {
    for (const bool ok : {true, false}) {
        MappingApp app;
        CMappingDlg dialog;
        // The needle change is second in the table but first in the list. Editing row 1 must
        // therefore change entry 0, which a mapping that confused row and table index would miss.
        const PXArray<StopInfo> received = tableOf({stopOf(7), stopOf(1, 2)});
        dialog.setStopList(received);
        automation::expectDialog("#30400", [&](automation::ModalDialog& d) {
            // The high speed row (second) takes "Trim" from the offered list.
            const PXArray<StopInfo>& offered = dialog.getOfferedCommands();
            // The position of Trim depends on how many needle commands precede it, so it is looked
            // up by kind; -1 means it was not offered.
            int trim = -1;
            for (int k = 0; k < offered.length(); ++k)
                if (offered[k].kind == 3) trim = k;
            ASSERT_GE(trim, 0);
            // Calls the handler that ends an in-place edit directly, with the row, the text and
            // the index into the offered commands, so no drop list is needed here.
            dialog.getList().OnEndLabelEdit(1, "Trim", trim);
            dialog.getList().OnEndLabelEdit(0, nullptr, 0);  // an escaped edit changes nothing
            EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"Needle  2 -> Needle  2", "High speed -> Trim"}));
            d.click(ok ? IDOK : IDCANCEL);
        });
        dialog.DoModal();
        PXArray<StopInfo> out;
        dialog.getMappedStops(out);
        ASSERT_EQ(out.length(), 2);
        // Cancel must give back kind 7 even though the row already showed "Trim" when the button
        // was pressed.
        EXPECT_EQ(out[0].kind, ok ? 3 : 7);
        EXPECT_EQ(out[1].kind, 1);
        EXPECT_EQ(out[1].needle, 2);
    }
}

// Presses the list at the middle of the row's machine command cell.
void pressMappingCell(CCbListControl& list, int row) {
    // LVIR_BOUNDS gives the rectangle of the whole row in client coordinates, which is what the
    // mouse messages expect. Adding the first column's width and half the second's reaches the
    // middle of the command cell: with a left edge of 0 and widths of 77 and 100, x is 77 + 50 =
    // 127.
    RECT bounds{};
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    const int x = bounds.left + list.GetColumnWidth(0) + list.GetColumnWidth(1) / 2;
    const int y = (bounds.top + bounds.bottom) / 2;
    ::SendMessage(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessage(list.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The drop list a press opened on the list, or null.
HWND mappingDropList(CCbListControl& list) { return ::GetDlgItem(list.m_hWnd, CCbListControl::IDC_IN_PLACE_LIST); }

TEST(MachineCommandMapping, ThePressedRowsDropListChoosesItsMachineCommand) {
    MappingApp app;
    CMappingDlg dialog;
    dialog.setStopList(tableOf({stopOf(7), stopOf(1, 2)}));
    automation::expectDialog("#30400", [&](automation::ModalDialog& d) {
        CCbListControl& list = dialog.getList();
        const PXArray<StopInfo>& offered = dialog.getOfferedCommands();
        int trim = -1;
        for (int k = 0; k < offered.length(); ++k)
            if (offered[k].kind == 3) trim = k;
        ASSERT_GE(trim, 0);
        // The first press selects the row; the second opens its drop list
        // on the row's command.
        pressMappingCell(list, 1);
        EXPECT_EQ(mappingDropList(list), nullptr);
        pressMappingCell(list, 1);
        HWND drop = mappingDropList(list);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(::GetFocus(), drop);
        // One entry per offered command is what lets the index found in the offered list serve as
        // the drop list selection further down.
        EXPECT_EQ(::SendMessage(drop, CB_GETCOUNT, 0, 0), offered.length());
        // CB_GETLBTEXT is told no buffer size, so the entry and its terminator have to fit in
        // these 64 bytes.
        char shown[64] = {};
        ::SendMessage(drop, CB_GETLBTEXT, static_cast<WPARAM>(::SendMessage(drop, CB_GETCURSEL, 0, 0)),
                      reinterpret_cast<LPARAM>(shown));
        EXPECT_STREQ(shown, "Stop");  // the row's command
        // Escape leaves the row as it was.
        ::SendMessage(drop, CB_SETCURSEL, static_cast<WPARAM>(trim), 0);
        ::SendMessage(drop, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(::GetFocus(), list.m_hWnd);
        EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"Needle  2 -> Needle  2", "High speed -> Stop"}));
        // Escape normally cancels a modal dialog; here the drop list has to consume it so that
        // just the edit is given up. The same holds for Return and the default button below.
        EXPECT_FALSE(d.ended());
        // The queue is pumped before looking again, so the check does not require the drop list to
        // vanish while the key message is still being handled.
        automation::pumpMessages();
        EXPECT_EQ(mappingDropList(list), nullptr);
        // Return takes the chosen entry, and OK stores it.
        pressMappingCell(list, 1);
        // A single press is enough this time, because the row is still selected from before.
        drop = mappingDropList(list);
        ASSERT_NE(drop, nullptr);
        ::SendMessage(drop, CB_SETCURSEL, static_cast<WPARAM>(trim), 0);
        ::SendMessage(drop, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{"Needle  2 -> Needle  2", "High speed -> Trim"}));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    PXArray<StopInfo> out;
    dialog.getMappedStops(out);
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out[0].kind, 3);
}

TEST(MachineCommandMapping, AChangeOfNeedleCountResetsEveryRowToItsDefault) {
    MappingApp app;
    CMappingDlg dialog;
    dialog.setStopList(tableOf({stopOf(2)}));
    automation::expectDialog("#30400", [&](automation::ModalDialog& d) {
        // With the initial 5 needles the offered list begins with needle commands at 0 to 4, then
        // Stop at 5 and Trim at 6, which is where the 6 comes from.
        dialog.getList().OnEndLabelEdit(0, "Trim", 6);
        EXPECT_EQ(rowsOf(dialog)[0], "Stop -> Trim");
        // Index 1 is 7 needles. A stop does not depend on the needle count, yet its chosen command
        // is dropped too, since the reset covers rows whose default stays the same.
        EXPECT_TRUE(d.select(CMappingDlg::IDC_NEEDLE_COUNT, 1));
        EXPECT_EQ(rowsOf(dialog)[0], "Stop -> Stop");
        d.click(IDOK);
    });
    dialog.DoModal();
    PXArray<StopInfo> out;
    dialog.getMappedStops(out);
    // The stored kind shows that the reset replaced the choice itself and not just the text in the
    // list.
    EXPECT_EQ(out[0].kind, 2);
}

TEST(MachineCommandMapping, ColumnWidthsComeFromTheProfileFolderCappedAtTheList) {
    struct Case {
        const char* file;
        bool stored0;  // column 0 takes the stored width
    } cases[] = {{"[QRVXDBColumnSize]\nColumn0=77\nColumn1=0\n", true}, {"[QRVXDBColumnSize]\nColumn0=-5\n", false}};
    for (const Case& c : cases) {
        MappingApp app;
        { std::ofstream(app.dir.path / "VorCMT.ini") << c.file << ""; }
        // The ini file is written through a temporary stream that is closed at the end of its
        // statement, so its contents are on disk before the dialog can read them.
        CMappingDlg dialog;
        dialog.setStopList(tableOf({stopOf(2)}));
        automation::expectDialog("#30400", [&](automation::ModalDialog& d) {
            const int w0 = dialog.getList().GetColumnWidth(0);
            if (c.stored0)
                EXPECT_EQ(w0, 77);
            else
                EXPECT_NE(w0, -5);
            // Holds both for a stored width of 0 and for a file with no Column1 entry: neither may
            // leave the command column invisible.
            EXPECT_GT(dialog.getList().GetColumnWidth(1), 0);
            d.click(IDCANCEL);
        });
        dialog.DoModal();
    }
    // A width beyond the list is the list's.
    MappingApp app;
    { std::ofstream(app.dir.path / "VorCMT.ini") << "[QRVXDBColumnSize]\nColumn1=100000\n"; }
    CMappingDlg dialog;
    // No stop list is set here, so the widths have to be applied even when the list has no rows.
    automation::expectDialog("#30400", [&](automation::ModalDialog& d) {
        RECT r{};
        ::GetClientRect(dialog.getList().m_hWnd, &r);
        EXPECT_EQ(dialog.getList().GetColumnWidth(1), r.right - r.left);
        d.click(IDCANCEL);
    });
    dialog.DoModal();
}

TEST(MachineCommandMapping, NamesAndDefaultsOfTheCommandKinds) {
    MappingApp app;
    CMTMachineMapList names;
    EXPECT_EQ(names.commandName(stopOf(25)).str(), "Missing String");
    EXPECT_EQ(names.commandName(stopOf(1, 3)).str(), "Needle  3");
    // Read as unsigned, -1 becomes 4294967295, far beyond 5 needles, so the ordinary upper limit
    // check also turns negative needles into a stop.
    EXPECT_EQ(names.defaultMachineCommand(stopOf(1, -1), 0, 5).kind, 2) << "a negative needle compares unsigned";
    EXPECT_EQ(names.defaultMachineCommand(stopOf(18), 0, 5).kind, 18);
    PXArray<StopInfo> offered;
    names.buildMachineCommands(offered, 0, 3);
    std::vector<int> kinds;
    for (const StopInfo& s : offered) kinds.push_back(s.kind);
    // Three needles give three entries of kind 1, followed by the other commands. Kinds 7 and 25
    // are not among them, although stops of those kinds can appear in a table.
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 2, 3, 4, 5, 6, 12, 18}));
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.get(0)->getNeedleCounts(), (std::vector<int>{5, 7, 11, 15}));
}

}  // namespace
