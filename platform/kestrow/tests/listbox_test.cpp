// Kestrow list boxes over the window system's: several rows selected at once
// in one state that the kit and the window agree on, entries moved between
// lists by selection, and an image list box's pictures following its rows.
#include "kestrow/PDialog.h"
#include "kestrow/PListBox.h"
#include "win32/automation.h"
#include "win32/listbox.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace automation = platform::automation;

namespace {

struct ListboxTestApp : PAppInterface {};

const DialogItem kListboxItems[] = {
    {WC_LISTBOX, 201, "", WS_VISIBLE | WS_BORDER | LBS_SORT | LBS_EXTENDEDSEL, 4, 4, 60, 60},
    {WC_LISTBOX, 202, "", WS_VISIBLE | WS_BORDER | LBS_EXTENDEDSEL, 70, 4, 60, 60},
    {WC_LISTBOX, 203, "", WS_VISIBLE | WS_BORDER, 4, 70, 60, 30},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_VISIBLE, 70, 70, 40, 14},
};
const DialogTemplate kListboxTemplate{WS_POPUP | WS_CAPTION, "Lists", "MS Sans Serif", 8, 0, 0, 140, 110,
                                      kListboxItems,         4};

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

std::vector<long> listboxSelected(const PListBox& list) {
    PList<long> rows;
    list.getSelIndexes(rows);
    return std::vector<long>(rows.begin(), rows.end());
}

TEST(KestrowListBox, SeveralRowsAreSelectedInTheWindowsOneState) {
    platform::resources::addTestDialogTemplate("LISTS", kListboxTemplate);
    ListboxTestApp app;
    ListsDialog dlg(&app);
    automation::expectDialog("LISTS", [&](automation::ModalDialog& d) {
        for (const char* t : {"Steil", "Run", "Fill", "Applique"}) dlg.names->addString(t);
        EXPECT_EQ(dlg.names->getString(0), "Applique") << "a sorted list places each entry";
        PList<PString> texts;
        texts.add("Run");
        texts.add("Applique");
        dlg.names->setSelStrings(texts);
        EXPECT_EQ(listboxSelected(*dlg.names), (std::vector<long>{0, 2}));
        EXPECT_EQ(SendMessage(d.item(201), LB_GETSELCOUNT, 0, 0), 2);
        EXPECT_GT(SendMessage(d.item(201), LB_GETSEL, 2, 0), 0);
        // Deleting a row keeps the marks of the others on their rows.
        dlg.names->deleteString(1);
        EXPECT_EQ(listboxSelected(*dlg.names), (std::vector<long>{0, 1}));
        PList<long> one;
        one.add(2);
        dlg.names->setSelIndexes(one);
        EXPECT_EQ(listboxSelected(*dlg.names), std::vector<long>{2});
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
        EXPECT_TRUE(listboxSelected(*dlg.single).empty());
        PList<long> second;
        second.add(1);
        dlg.single->setSelIndexes(second);
        EXPECT_EQ(listboxSelected(*dlg.single), std::vector<long>{1});
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.execute(), 2);
}

// An owner-drawn image list box: each row with a picture shows it, selected
// or not; a row without one shows its text as the list draws it.
const DialogItem kPictureItems[] = {
    {WC_LISTBOX, 301, "", WS_VISIBLE | WS_BORDER | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 4, 4, 60, 60},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_VISIBLE, 70, 70, 40, 14},
};
const DialogTemplate kPictureTemplate{WS_POPUP | WS_CAPTION, "Pictures", "MS Sans Serif", 8, 0, 0, 140, 110,
                                      kPictureItems,         2};

class PicturesDialog : public PDialog {
public:
    explicit PicturesDialog(PAppInterface* app) : PDialog(nullptr, "PICTURES", app), list(new PImgListBox(this, 301)) {}
    PImgListBox* list;
};

// The rows (from the list's top) in which a pixel of the colour shows.
// (within the tolerance on each channel, for smoothed text).
std::vector<int> rowsShowing(HWND list, COLORREF colour, int tolerance = 0) {
    UpdateWindow(list);
    RECT rc;
    GetClientRect(list, &rc);
    const auto near = [&](uint32_t p) {
        return std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(colour)) <= tolerance &&
               std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(colour)) <= tolerance &&
               std::abs(static_cast<int>(p & 0xFF) - GetBValue(colour)) <= tolerance;
    };
    std::vector<int> rows;
    for (int y = 2; y < rc.bottom - 2; ++y)
        for (int x = 2; x < rc.right - 2; ++x)
            if (near(automation::pixelAt(list, x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(KestrowListBox, AnImageListBoxShowsEachRowsPictureBeforeItsText) {
    platform::resources::addTestDialogTemplate("PICTURES", kPictureTemplate);
    ListboxTestApp app;
    PicturesDialog dlg(&app);
    automation::expectDialog("PICTURES", [&](automation::ModalDialog& d) {
        const COLORREF red = RGB(230, 10, 10), blue = RGB(10, 10, 230);
        dlg.list->AddString("1", GBitmap(8, 8, red));
        dlg.list->AddString("2", GBitmap());
        dlg.list->AddString("3", GBitmap(8, 8, blue));
        const std::vector<int> redRows = rowsShowing(d.item(301), red);
        const std::vector<int> blueRows = rowsShowing(d.item(301), blue);
        ASSERT_EQ(redRows.size(), 8u) << "the first row's square";
        ASSERT_EQ(blueRows.size(), 8u) << "the third row's square";
        // The second row, between them, shows its text.
        const std::vector<int> ink = rowsShowing(d.item(301), GetSysColor(COLOR_WINDOWTEXT), 120);
        EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [&](int y) {
            return y > redRows.back() && y < blueRows.front();
        })) << "the row without a picture shows its text";
        // Selected, a row keeps its picture on the selection's colour.
        PList<long> third;
        third.add(2);
        dlg.list->setSelIndexes(third);
        EXPECT_EQ(rowsShowing(d.item(301), blue), blueRows);
        EXPECT_FALSE(rowsShowing(d.item(301), GetSysColor(COLOR_HIGHLIGHT)).empty());
        // A deleted row takes its picture with it.
        dlg.list->deleteString(0);
        EXPECT_TRUE(rowsShowing(d.item(301), red).empty());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dlg.execute(), 2);
}

}  // namespace
