// The machine-formats combo box and its edit button as a host dialog uses
// them, over real format files.
#include "BroskelFixture.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "firrow/DesignContainer.h"
#include "firrow/StitchOptionsProfile.h"
#include <cstring>
#include <fstream>

namespace {

// Two calls with equal arguments give options that compare equal, so a design format made this way
// can match a stored one exactly. Passing 90 or 50 in place of 121 makes it differ. The length
// must fit a short.
StitchOptions comboboxFormat(int fileFormat, int maxLength = 121) {
    StitchOptions o;
    o.setFileFormat(fileFormat);
    o.setMaxLength(static_cast<short>(maxLength));
    return o;
}

// The host window and its two controls are made on top of the program folder and profile that the
// base class sets up, so the controls see the test's own Formats folder. Members go before the
// base destructor runs, so the windows are gone when it ends the library.
class ComboTest : public BroskelTest {
protected:
    // These checks are EXPECT and not ASSERT, because ASSERT returns from the function and a
    // constructor does not allow that.
    ComboTest() {
        EXPECT_TRUE(started_);
        EXPECT_TRUE(combo_.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 200, 200), &host_, 4012));
        EXPECT_TRUE(button_.Create("Edit", BS_PUSHBUTTON | WS_VISIBLE, CRect(0, 0, 40, 20), &host_, 4013));
    }
    // The file's name without .INI becomes the entry's text: "Alpha" is saved as Formats/Alpha.INI
    // and listed as "Alpha". A failed ASSERT leaves this helper but not the test that called it.
    void store(const char* name, const StitchOptions& o) {
        ASSERT_EQ(StitchOptionsProfile(formats() + "/" + name + ".INI").saveOptions(o), 0);
    }
    // Keeps the order of the list, so comparing with a vector checks the order as well as the
    // texts.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (int i = 0; i < combo_.GetCount(); ++i) {
            CString t;
            combo_.GetLBText(i, t);
            out.push_back(t.GetString());
        }
        return out;
    }
    // Empty when nothing is selected, since GetCurSel is then negative and the text is never asked
    // for.
    std::string selected() {
        CString t;
        if (combo_.GetCurSel() >= 0) combo_.GetLBText(combo_.GetCurSel(), t);
        return t.GetString();
    }

    // The library starts before the host makes its controls.
    bool started_ = InitBroskel() == 1;
    // Declared after started_ and before the controls: members are initialised in this order, and
    // the constructor body needs the window as their parent.
    HostWindow host_;
    CMachineFormatsComboBox combo_;
    CMachineFormatsEditButton button_{3};
};

TEST_F(ComboTest, AnEmptyStoreGivesAnEmptyListAndDefaultOptions) {
    EXPECT_EQ(combo_.Initialize(), 0);
    EXPECT_EQ(combo_.GetCount(), 0);
    // The name and options start out filled, so the checks below show that an empty list clears
    // them and does not just leave them alone.
    CString name = "x";
    StitchOptions o = comboboxFormat(PDFF_DST);
    EXPECT_EQ(combo_.GetSelectedFormat(name, o), 0);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(o, StitchOptions());
}

// A design format equal to the stored one of its name just selects that entry. With length 90
// against the stored 121, "Beta" gets an entry of its own with the suffix. A name that already
// ends in the suffix, as Gamma's does, is not given it twice.
TEST_F(ComboTest, TheDesignFormatShowsOnlyWhenItDiffersFromTheStoredOne) {
    store("Alpha", comboboxFormat(PDFF_DST));
    store("Beta", comboboxFormat(PDFF_EXP));
    app_.machine().setDefaultMachineFormat("Alpha");
    struct Case {
        const char* designName;
        StitchOptions designOptions;
        int result;
        std::vector<std::string> list;
        std::string selected;
        int designSelected;
    } cases[] = {
        {"", StitchOptions(), 0, {"Alpha <default>", "Beta"}, "Alpha <default>", 0},
        {"Alpha", comboboxFormat(PDFF_DST), 0, {"Alpha <default>", "Beta"}, "Alpha <default>", 0},
        {"Beta", comboboxFormat(PDFF_EXP), 0, {"Alpha <default>", "Beta"}, "Beta", 0},
        {"Beta",
         comboboxFormat(PDFF_EXP, 90),
         0,
         {"Alpha <default>", "Beta", "Beta <from design>"},
         "Beta <from design>",
         1},
        {"Gamma <from design>",
         comboboxFormat(PDFF_DST),
         2,
         {"Alpha <default>", "Beta", "Gamma <from design>"},
         "Gamma <from design>",
         1},
    };
    // One combo serves the cases in turn, so each also checks that the design format of the case
    // before is replaced.
    for (Case& c : cases) {
        // An empty name goes with null options, which means no design format. The two mixed pairs
        // are refused with 87 after the loop.
        ASSERT_EQ(combo_.SetDesignFormat(c.designName, *c.designName ? &c.designOptions : nullptr), 0);
        EXPECT_EQ(combo_.Initialize(), c.result) << c.designName;
        EXPECT_EQ(entries(), c.list) << c.designName;
        EXPECT_EQ(selected(), c.selected) << c.designName;
        EXPECT_EQ(combo_.IsDesignFormatSelected(), c.designSelected) << c.designName;
        CString name;
        StitchOptions o;
        EXPECT_EQ(combo_.GetSelectedFormat(name, o), 0);
        if (c.designSelected) {
            EXPECT_EQ(o, c.designOptions) << c.designName;
        }
    }
    StitchOptions o;
    EXPECT_EQ(combo_.SetDesignFormat("Named", nullptr), 87);
    EXPECT_EQ(combo_.SetDesignFormat("", &o), 87);
    CString name;
    // The refused calls changed nothing: the design format is still that of the last case.
    combo_.GetDesignFormat(name, o);
    EXPECT_EQ(name, "Gamma <from design>");
}

TEST_F(ComboTest, FiltersByTheDiskFileFormat) {
    store("Alpha", comboboxFormat(PDFF_DST));
    store("Beta", comboboxFormat(PDFF_EXP));
    app_.machine().setDefaultMachineFormat("Alpha");
    button_.AttachToComboBox(&combo_);
    struct Case {
        PDiskFileFormat code;
        int open;
        std::vector<std::string> list;
        std::string selected;
        bool enabled;
    } cases[] = {
        {PDFF_DST, 0, {"Alpha <default>"}, "Alpha <default>", true},
        {PDFF_EXP, 0, {"Beta"}, "Beta", true},
        {PDFF_ZSK, 0, {"<unknown> <from design>"}, "<unknown> <from design>", true},
        {PDFF_Saurer, 0, {"<unknown> <from design>", "<not supported>"}, "<not supported>", false},
        {PDFF_StitchContainer, 0, {}, "", false},
        {PDFF_TVX, 0, {"<unknown> <from design>", "<not supported>"}, "<not supported>", false},
        // The design format stays through refills.
        {PDFF_TVO, 1, {"Alpha <default>", "Beta", "<unknown> <from design>"}, "<unknown> <from design>", false},
        {PDFF_EXP, 0, {"Beta"}, "Beta", true},
    };
    // The order of the rows matters. The unknown design entry first appears in the ZSK row and is
    // still listed in the TVO row. The last row repeats EXP to show that both controls are enabled
    // again after being disabled.
    for (const Case& c : cases) {
        combo_.FilterCompatibleFormats(c.code, c.open, 0);
        // For a container code just the disabled state is checked. The empty list and selection in
        // its row are fillers, not expected values.
        if (c.code != PDFF_StitchContainer) {
            EXPECT_EQ(entries(), c.list) << c.code;
            EXPECT_EQ(selected(), c.selected) << c.code;
        }
        EXPECT_EQ(combo_.IsWindowEnabled() != 0, c.enabled) << c.code;
        EXPECT_EQ(button_.IsWindowEnabled() != 0, c.enabled) << c.code;
    }
}

TEST_F(ComboTest, FilteringByAFileReadsItsContentAndAContainerKeepsBothDisabled) {
    store("Alpha", comboboxFormat(PDFF_DST));
    store("Beta", comboboxFormat(PDFF_EXP));
    button_.AttachToComboBox(&combo_);
    // A container whose stitches are EXP, named as if it held something else.
    std::vector<char> tvs(kDesignContainerMagic, kDesignContainerMagic + 4);
    // Appends the version and the format code as four bytes each, lowest byte first: 0x0102 would
    // become 02 01 00 00.
    for (int32_t v : {kDesignContainerVersion, static_cast<int32_t>(PDFF_EXP)})
        for (int i = 0; i < 4; ++i) tvs.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    // Four bytes of magic, eight of numbers and twenty zeros make a file of 32 bytes.
    tvs.resize(tvs.size() + 20, 0);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the combo reads the file.
    std::ofstream(file("rose.dst"), std::ios::binary).write(tvs.data(), static_cast<std::streamsize>(tvs.size()));
    EXPECT_EQ(combo_.FilterCompatibleFormats(CString(file("rose.dst").c_str()), 1), 0);
    // Beta is the EXP format. Going by the extension .dst would have left Alpha.
    EXPECT_EQ(entries(), std::vector<std::string>{"Beta"});
    EXPECT_FALSE(combo_.IsWindowEnabled());
    EXPECT_FALSE(button_.IsWindowEnabled());
    // Each starts with a value other than the expected one, so the checks prove that it was
    // written.
    int active = 0, open = 0;
    PDiskFileFormat code = PDFF_None;
    combo_.GetFormatFilterSettings(active, code, open);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(code, PDFF_EXP);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(combo_.FilterCompatibleFormats(CString(""), 1), 87);
}

TEST_F(ComboTest, SeveralFilesShowOneDisabledUnknownEntry) {
    store("Alpha", comboboxFormat(PDFF_DST));
    EXPECT_EQ(combo_.FilterMultipleFormats(0), 87);
    EXPECT_EQ(combo_.FilterMultipleFormats(1), 0);
    EXPECT_EQ(entries(), std::vector<std::string>{"<unknown> <from design>"});
    EXPECT_FALSE(combo_.IsWindowEnabled());
    CString name;
    StitchOptions o = comboboxFormat(PDFF_DST);
    EXPECT_EQ(combo_.GetSelectedFormat(name, o), 0);
    // The name comes back without the suffix that the list shows, and the options are the
    // defaults, as no single format stands for several files.
    EXPECT_EQ(name, "<unknown>");
    EXPECT_EQ(o, StitchOptions());
}

TEST_F(ComboTest, TheButtonCarriesTheFormatBetweenDialogAndCombo) {
    store("Alpha", comboboxFormat(PDFF_DST));
    app_.machine().setDefaultMachineFormat("Alpha");
    CButton notACombo;
    // The cast satisfies the compiler, so only a look at the object itself can refuse it. The
    // refusal must also leave the button without a combo, which the next call relies on.
    EXPECT_EQ(button_.AttachToComboBox(reinterpret_cast<CMachineFormatsComboBox*>(&notACombo)), 87);
    char buffer[256];
    StitchOptions o = comboboxFormat(PDFF_EXP);
    EXPECT_EQ(button_.OnMachineFormatsCallback(0, buffer, &o), 0);  // no combo: nothing, default options
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(o, StitchOptions());
    ASSERT_EQ(button_.AttachToComboBox(&combo_), 0);
    combo_.Initialize();
    // Codes 0 and 3 copy the combo's selection out to the buffer and options, while code 1 takes
    // them in. The " <default>" of the list text is not part of the name.
    EXPECT_EQ(button_.OnMachineFormatsCallback(3, buffer, &o), 0);
    EXPECT_STREQ(buffer, "Alpha");
    EXPECT_EQ(o, comboboxFormat(PDFF_DST));
    // Apply an edited Alpha: the combo shows it as the design entry, selected.
    std::strcpy(buffer, "Alpha");
    // The length of 50 sets this apart from the stored Alpha with 121. Equal options would have
    // selected the stored entry and added none.
    StitchOptions edited = comboboxFormat(PDFF_DST, 50);
    EXPECT_EQ(button_.OnMachineFormatsCallback(1, buffer, &edited), 0);
    EXPECT_EQ(selected(), "Alpha <from design>");
    EXPECT_EQ(button_.OnMachineFormatsCallback(0, buffer, &o), 0);
    EXPECT_STREQ(buffer, "Alpha <from design>");
    EXPECT_EQ(o, edited);
    EXPECT_EQ(button_.OnMachineFormatsCallback(1, buffer, nullptr), 87);
    // A name that fills the whole buffer without its end is refused.
    std::memset(buffer, 'a', sizeof buffer);
    EXPECT_EQ(button_.OnMachineFormatsCallback(1, buffer, &edited), 87);
    // A 300-character design name is refused, overrunning nothing.
    std::string longName(300, 'n');
    // The combo itself takes the long name. The refusal comes later, when 300 characters and the
    // terminator do not fit in 256 bytes.
    ASSERT_EQ(combo_.SetDesignFormat(longName.c_str(), &edited), 0);
    combo_.Initialize();
    // The callback may use 256 bytes. The bytes after them hold a mark that an overrun would
    // change.
    char guarded[258];
    guarded[256] = guarded[257] = '#';
    o = StitchOptions();
    EXPECT_EQ(button_.OnMachineFormatsCallback(0, guarded, &o), 87);
    EXPECT_STREQ(guarded, "");
    EXPECT_EQ(guarded[256], '#');
    EXPECT_EQ(o, StitchOptions());
}

}  // namespace
