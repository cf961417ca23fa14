// The workspace bar's dialogs as a person works them: "Add Commands" lists
// the offered commands of the enabled categories, adds each command once and
// deletes with the Delete key; "Enter a name" takes at most 254 characters.
#include "mainwin/CAddCommandsDlg.h"
#include "mainwin/CRenameDlg.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/listview.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace au = platform::automation;

// Builds one command for a category. available defaults to 1, so a test passes 0 only for a
// command that the dialog must leave out.
COutbarCommand outbarDialogsCommand(const char* name, int id, int image, int available = 1) {
    COutbarCommand c;
    c.name = name;
    c.id = id;
    c.image = image;
    c.available = available;
    return c;
}

// owned keeps the categories alive, while list is the raw pointer form the dialog's constructor
// takes. add appends to both, so their order is the same. Each category is a separate heap object,
// so the pointers in list stay valid when owned grows; the whole struct has to outlive the dialog
// that uses list.
struct Categories {
    std::vector<std::unique_ptr<COutbarToolsCategory>> owned;
    std::vector<COutbarToolsCategory*> list;
    COutbarToolsCategory& add(const char* name, int enabled, std::vector<COutbarCommand> commands) {
        owned.push_back(std::make_unique<COutbarToolsCategory>());
        owned.back()->name = name;
        owned.back()->enabled = enabled;
        owned.back()->commands = std::move(commands);
        list.push_back(owned.back().get());
        return *owned.back();
    }
};

// Makes the selection exactly the given rows. Index -1 addresses every item of a list view, so the
// first message clears what an earlier step left selected; without it, selections would add up.
void selectItems(HWND list, std::initializer_list<int> items) {
    LVITEM none;
    none.stateMask = LVIS_SELECTED;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    for (int i : items) {
        LVITEM on;
        // The mask names the bits to change and the state gives their value, so setting both
        // selects the row and leaves its other states, such as focus, alone.
        on.state = on.stateMask = LVIS_SELECTED;
        SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&on));
    }
}

std::vector<std::string> outbarDialogsTexts(HWND list) {
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // A fresh zeroed buffer for each row: if the message writes nothing, the row reads as
        // empty rather than as a repeat of the row before.
        char buf[300] = {};
        LVITEM item;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessage(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        out.push_back(buf);
    }
    return out;
}

// The handler has to be registered before DoModal, which returns only once the handler has clicked
// OK. The list grows to New, Open, Cut; deleting row 1 takes Open out, so the result holds ids 102
// and 143.
TEST(OutBarDialogs, AddCommandsListsOfferedCommandsAndAddsEachOnce) {
    Categories c;
    c.add("File", 1,
          {outbarDialogsCommand("New", 102, 0), outbarDialogsCommand("Gone", 999, 1, 0),
           outbarDialogsCommand("Open", 104, 2)});
    // Placed between the two enabled categories on purpose: Edit is then entry 1 of the combo box
    // but index 2 of c.list, so mixing up the two numberings would fail the test.
    c.add("Hidden", 0, {outbarDialogsCommand("X", 500, 3, 0)});
    c.add("Edit", 1, {outbarDialogsCommand("Cut", 143, 4), outbarDialogsCommand("Open again", 104, 2)});
    std::vector<std::string> categoriesShown, fileCommands, added;
    au::expectDialog("#32450", [&](au::ModalDialog& d) {
        for (int i = 0; i < static_cast<int>(SendMessage(d.item(1000), CB_GETCOUNT, 0, 0)); ++i) {
            char buf[100] = {};
            SendMessage(d.item(1000), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            categoriesShown.push_back(buf);
        }
        fileCommands = outbarDialogsTexts(d.item(1004));
        // Rows count only the commands shown: row 1 is Open, although it is the third command of
        // "File" because the unavailable "Gone" stands before it.
        selectItems(d.item(1004), {0, 1});
        d.click(1003);
        d.click(1003);  // twice: listed once
        d.select(1000, 1);
        selectItems(d.item(1004), {0, 1});
        d.click(1003);  // "Open again" has Open's command: not listed again
        added = outbarDialogsTexts(d.item(1005));
        // Delete takes the selected ones out.
        selectItems(d.item(1005), {1});
        SendMessage(d.item(1005), WM_KEYDOWN, 46, 0);
        d.click(IDOK);
    });
    CAddCommandsDlg dlg(c.list, nullptr);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(categoriesShown, (std::vector<std::string>{"File", "Edit"}));
    EXPECT_EQ(fileCommands, (std::vector<std::string>{"New", "Open"}));
    // These texts were read before the Delete key was sent, so Open is still among them; the
    // effect of the deletion shows only in addedCommands.
    EXPECT_EQ(added, (std::vector<std::string>{"New", "Open", "Cut"}));
    ASSERT_EQ(dlg.addedCommands.size(), 2u);
    EXPECT_EQ(dlg.addedCommands[0].id, 102);
    EXPECT_EQ(dlg.addedCommands[1].id, 143);
    EXPECT_EQ(dlg.addedCommands[1].image, 4);
}

// With nothing to choose from, the dialog must still open and close with OK, giving an empty
// result.
TEST(OutBarDialogs, WithoutEnabledCategoriesBothListsStayEmpty) {
    Categories c;
    c.add("Hidden", 0, {outbarDialogsCommand("X", 500, 3, 0)});
    au::expectDialog("#32450", [&](au::ModalDialog& d) {
        EXPECT_EQ(SendMessage(d.item(1000), CB_GETCOUNT, 0, 0), 0);
        EXPECT_TRUE(outbarDialogsTexts(d.item(1004)).empty());
        d.click(IDOK);
    });
    CAddCommandsDlg dlg(c.list, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.addedCommands.empty());
}

TEST(OutBarDialogs, RenameTakesAtMost254CharactersAndAnEmptyName) {
    for (const std::string& typed : {std::string(300, 'n'), std::string()}) {
        au::expectDialog("#32451", [&](au::ModalDialog& d) {
            EXPECT_EQ(d.text(1006), "Old");
            // The typed text has to replace "Old", not follow it: for the empty string the
            // expected length is 0, not 3. For 300 characters it is 254.
            d.type(1006, typed);
            d.click(IDOK);
        });
        CRenameDlg dlg;
        dlg.newName = "Old";
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.newName.GetLength(), std::min<int>(static_cast<int>(typed.size()), 254));
    }
}

// As a person first sees it: the folder's name, ready to be typed over.
TEST(OutBarDialogs, RenameLooksAsReviewed) {
    TempDir dir;
    const std::string png = dir.file("dialog-rename.png");
    au::expectDialog("#32451", [&](au::ModalDialog& d) {
        ASSERT_TRUE(au::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    CRenameDlg dlg;
    dlg.newName = "Artwork";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_GOLDEN(png, "dialog-rename");
}

}  // namespace
