// The static queries of the stored machine formats, as the host programs
// call them through the library.
#include "BroskelFixture.h"
#include "broskel/CMachineFormats.h"
#include "firrow/StitchOptionsProfile.h"
#include "win32/automation.h"

namespace {

// Makes options that can be told apart by their maximum length, which the tests save as format
// files and expect back from the static queries. The queries are tried without a running library,
// then against a store of two files and a default name. A last table covers how a list entry's
// text is cut down to a format name.
StitchOptions queriesMaxLength(int n) {
    StitchOptions o;
    o.setMaxLength(static_cast<short>(n));
    return o;
}

TEST_F(BroskelTest, WithoutTheLibraryStartedEveryQueryAnswers6WithEmptyResults) {
    // Without this file InitBroskel shows the expected message box and answers 0. The box must be
    // announced before the call that raises it.
    std::filesystem::remove(file("Broskin.DLL"));
    platform::automation::expectMessageBox("Unable to locate Broskin.DLL", IDOK);
    EXPECT_EQ(InitBroskel(), 0);
    // The results start out filled, so the checks below prove that a refused query resets them.
    CString name = "stale";
    StitchOptions o = queriesMaxLength(5);
    EXPECT_EQ(CMachineFormats::GetDefaultMachineFormat(name, o), 6);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(o, StitchOptions());
    CStringList names;
    names.AddTail("stale");
    EXPECT_EQ(CMachineFormats::GetMachineFormats(names, name), 6);
    EXPECT_EQ(names.GetCount(), 0);
}

TEST_F(BroskelTest, TheQueriesReadTheStore) {
    ASSERT_EQ(InitBroskel(), 1);
    // The two extensions differ in case, and both files must be counted as formats below.
    ASSERT_EQ(StitchOptionsProfile(formats() + "/Alpha.INI").saveOptions(queriesMaxLength(80)), 0);
    ASSERT_EQ(StitchOptionsProfile(formats() + "/Beta.ini").saveOptions(queriesMaxLength(90)), 0);
    app_.machine().setDefaultMachineFormat("Beta");
    CStringList names;
    CString def;
    EXPECT_EQ(CMachineFormats::GetMachineFormats(names, def), 0);
    EXPECT_EQ(names.GetCount(), 2);
    EXPECT_EQ(def, "Beta");
    StitchOptions o;
    EXPECT_EQ(CMachineFormats::GetDefaultMachineFormat(def, o), 0);
    EXPECT_EQ(o, queriesMaxLength(90));
    EXPECT_EQ(CMachineFormats::GetMachineFormatOptions("Alpha", o), 0);
    EXPECT_EQ(o, queriesMaxLength(80));
    // A name without a file also resets the options, which still held Alpha's length of 80.
    EXPECT_EQ(CMachineFormats::GetMachineFormatOptions("Gamma", o), 2);
    EXPECT_EQ(o, StitchOptions());
    EXPECT_EQ(CMachineFormats::GetMachineFormatOptions("", o), 87);
    // A default that names no stored format fails, and the name is emptied rather than handed
    // back.
    app_.machine().setDefaultMachineFormat("Gone");
    EXPECT_EQ(CMachineFormats::GetDefaultMachineFormat(def, o), 2);
    EXPECT_TRUE(def.IsEmpty());
}

TEST_F(BroskelTest, EntryTextsGiveTheirFormatNames) {
    ASSERT_EQ(InitBroskel(), 1);
    // Text is cut at the first bracket and trimmed, so "a<b>c" gives "a", but <unknown> is itself
    // a name and wins even over text before it.
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {{"", ""},
                 {"Alpha <default>", "Alpha"},
                 {"Alpha <from design>", "Alpha"},
                 {"  Alpha  ", "Alpha"},
                 {"<unknown> <from design>", "<unknown>"},
                 {"x <unknown>", "<unknown>"},
                 {"<not supported>", ""},
                 {"a<b>c", "a"}};
    for (const Case& c : cases) EXPECT_EQ(CMachineFormats::filterString(c.text), c.name) << c.text;
}

}  // namespace
