// The fur stitch's zig-zag popup: a range that differs across the segments
// stays as it is unless typed, the style names come from the program, Enter
// applies as OK does and a read-only sheet writes nothing.
#include "settingslayouts/CFurZigZagEffectPopup.h"
#include "tamsic/tamsic.h"
#include "win32/automation.h"
#include "win32/controls.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

struct FurPage {
    // The page owns the three settings, and mixed and run() get plain pointers to them. A test
    // must therefore not use those pointers after the page is gone.
    std::unique_ptr<PSetting> style{new PListData(&gDogstitchWaveJagStyle, &gDogstitchWaveJagStyleData, 1)};
    std::unique_ptr<PSetting> range{new PMeasureData(&gDogstitchWaveJagRange, 2.0, 0, 20)};
    std::unique_ptr<PSetting> randomRange{new PMeasureData(&gDogstitchWaveJagRandomRange, 0.5, 0, 20)};
    PList<PSetting*> mixed, output;
    // Fills the shared style list before a dialog can open, since the combo box takes its entries
    // from there. Index 0 is "Smooth" and 1 "Aggressive", where the style starts.
    FurPage() {
        PList<PString> names;
        names.add("Smooth");
        names.add("Aggressive");
        gDogstitchWaveJagStyleData.setStrings(names);
    }
    // Frees only what the popup wrote; the entries of mixed belong to the pointers above.
    ~FurPage() { freeSettingList(output); }
    INT_PTR run(int readOnly = 0) {
        PopupPageContext page;
        page.readOnly = readOnly;
        page.mixed = &mixed;
        page.output = &output;
        page.measureUnits = 2;
        return CFurZigZagEffectPopup::run(page, style.get(), range.get(), randomRange.get());
    }
    std::set<std::string> recorded() const {
        std::set<std::string> r;
        for (PSetting* s : output) r.insert(s->getLabel()->getLabel().str());
        return r;
    }
};

}  // namespace

TEST(FurZigZagPopup, AnEmptyMixedRangeStaysMixedWhileTheOthersAreWritten) {
    FurPage page;
    page.mixed.add(page.range.get());
    automation::expectDialog("#3007", [](ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Fur zig-zag effect");
        // A mixed range comes up blank, and leaving it blank is what keeps it mixed on OK.
        EXPECT_EQ(d.text(3004), "");
        EXPECT_EQ(d.text(3001), "0.50 mm");
        EXPECT_EQ(d.selection(3005), 1);
        d.type(3001, "0.75 mm");
        // 3008 acts as the OK button, as the IDOK result below shows.
        d.click(3008);
    });
    EXPECT_EQ(page.run(), IDOK);
    EXPECT_TRUE(page.mixed.contains(page.range.get()));
    EXPECT_EQ(page.randomRange->getString(), "0.75");
    // The style was not touched and is written all the same; only the blank range is missing.
    EXPECT_EQ(page.recorded(), (std::set<std::string>{"Fur Zig-Zag Random Range", "Fur Zig-Zag Style"}));
}

TEST(FurZigZagPopup, EnterAppliesAsOkDoes) {
    FurPage page;
    automation::expectDialog("#3007", [](ModalDialog& d) {
        d.select(3005, 0);
        // Enter reaches a dialog as the command IDOK, which is not the id of this popup's own
        // button, so it has to be handled as well.
        SendMessage(d.hwnd(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(page.run(), IDOK);
    EXPECT_EQ(page.style->getSelectedInd(), 0);
    // With nothing mixed the three settings are written, although only the style was changed.
    EXPECT_EQ(page.recorded().size(), 3u);
}

TEST(FurZigZagPopup, ReadOnlyDisablesEveryFieldAndWritesNothing) {
    FurPage page;
    automation::expectDialog("#3007", [](ModalDialog& d) {
        for (int id : {3004, 3001, 3005}) EXPECT_FALSE(IsWindowEnabled(d.item(id))) << id;
        // The button still takes the click and closes the popup, but nothing may reach output.
        d.click(3008);
    });
    page.run(1);
    EXPECT_TRUE(page.output.isEmpty());
}
