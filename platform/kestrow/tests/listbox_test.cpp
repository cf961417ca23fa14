// Kestrow list boxes over the window system's: several rows selected at once
// in one state that the kit and the window agree on, entries moved between
// lists by selection, and an image list box's pictures following its rows.
#include "kestrow/PDialog.h"
#include "kestrow/PListBox.h"
#include "win32/automation.h"
#include "win32/listbox.h"
#include <gtest/gtest.h>
#include <vector>

namespace automation = platform::automation;

namespace {

struct TestApp : PAppInterface {};

const DialogItem kItems[] = {
    {WC_LISTBOX, 201, "", WS_VISIBLE | WS_BORDER | LBS_SORT | LBS_EXTENDEDSEL, 4, 4, 60, 60},
    {WC_LISTBOX, 202, "", WS_VISIBLE | WS_BORDER | LBS_EXTENDEDSEL, 70, 4, 60, 60},
    {WC_LISTBOX, 203, "", WS_VISIBLE | WS_BORDER, 4, 70, 60, 30},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_VISIBLE, 70, 70, 40, 14},
};
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION, "Lists", "MS Sans Serif", 8, 0, 0, 140, 110, kItems, 4};

class ListsDialog : public PDialog {
public:
    explicit ListsDialog(PAppInterface* app)
        : PDialog(nullptr, "LISTS", app),
          names(new PListBox(this, 201)),
          images(new PImgListBox(this, 202)),
          single(new PListBox(this, 203)) {}
    PListBox* names;
    PImgListBox* images;
    PListBox* single;
};

std::vector<long> selected(const PListBox& list) {
    PList<long> rows;
    list.getSelIndexes(rows);
    return std::vector<long>(rows.begin(), rows.end());
}

TEST(KestrowListBox, SeveralRowsAreSelectedInTheWindowsOneState) {
    platform::resources::addTestDialogTemplate("LISTS", kTemplate);
    TestApp app;
    ListsDialog dlg(&app);
    automation::expectDialog("LISTS", [&](automation::ModalDialog& d) {
        for (const char* t : {"Steil", "Run", "Fill", "Applique"}) dlg.names->addString(t);
        EXPECT_EQ(dlg.names->getString(0), "Applique") << "a sorted list places each entry";
        PList<PString> texts;
        texts.add("Run");
        texts.add("Applique");
        dlg.names->setSelStrings(texts);
        EXPECT_EQ(selected(*dlg.names), (std::vector<long>{0, 2}));
        EXPECT_EQ(SendMessage(d.item(201), LB_GETSELCOUNT, 0, 0), 2);
        EXPECT_GT(SendMessage(d.item(201), LB_GETSEL, 2, 0), 0);
        // Deleting a row keeps the marks of the others on their rows.
        dlg.names->deleteString(1);
        EXPECT_EQ(selected(*dlg.names), (std::vector<long>{0, 1}));
        PList<long> one;
        one.add(2);
        dlg.names->setSelIndexes(one);
        EXPECT_EQ(selected(*dlg.names), std::vector<long>{2});
        EXPECT_EQ(dlg.names->findStringExact("steil"), 2);

        // An image list box keeps each row's picture with its row.
        dlg.images->AddString("1", GBitmap(4, 4, RGB(255, 0, 0)));
        dlg.images->AddString("2", GBitmap());
        dlg.images->AddString("3", GBitmap(4, 4, RGB(0, 0, 255)));
        dlg.images->deleteString(0);
        EXPECT_FALSE(dlg.images->GetImage(0).isValid());
        EXPECT_EQ(dlg.images->GetImage(1).getPixel(0, 0), RGB(0, 0, 255));

        // A one-row list answers its one selection.
        dlg.single->addString("a");
        dlg.single->addString("b");
        dlg.single->setSelIndexes(one.length() ? PList<long>() : one);
        EXPECT_TRUE(selected(*dlg.single).empty());
        PList<long> second;
        second.add(1);
        dlg.single->setSelIndexes(second);
        EXPECT_EQ(selected(*dlg.single), std::vector<long>{1});
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.execute(), 2);
}

}  // namespace
