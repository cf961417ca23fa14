// The message table: the window library's 259 generic string numbers, each
// mapped to one of the program's strings, and the program's string table that
// carries their English texts.
#include "kestrow/PStringResManager.h"
#include "shell/LanguageLibrary.h"
#include "shell/MessageTable.h"
#include "shell/Strings.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
// Looks a generic number up through the global string manager, the way the window library gets its
// text. The answer depends on what is installed at that moment, so the tests below must choose
// whether to call this before or after installStringResources.
PString generic(int n) { return getStringResManager()->getGeneric(n); }
}  // namespace

TEST(MessageTable, HoldsOneEntryForEveryGenericNumber) {
    ASSERT_EQ(MessageTable::rowCount(), 259);
    // A table of its own, not the one from programMessageTable(), so that the state before fill()
    // can be seen: every lookup tried then gives -1, the same answer as for a number outside the
    // table.
    MessageTable t;
    EXPECT_EQ(t.getMessageStringId(1), -1) << "empty before it is filled";
    t.fill();
    EXPECT_EQ(t.length(), 259);
    t.fill();
    EXPECT_EQ(t.length(), 259) << "filling again adds nothing";
    std::set<int> ids;
    // A row's position must equal its generic number, since callers index rows() directly with
    // that number. The ASSERTs on the pointers come first because row.english[0] is read straight
    // after.
    for (int n = 0; n <= 258; ++n) {
        const MessageTable::Row& row = MessageTable::rows()[n];
        EXPECT_EQ(row.generic, n);
        EXPECT_EQ(t.getMessageStringId(n), row.stringId) << n;
        ASSERT_NE(row.english, nullptr) << n;
        EXPECT_NE(row.english[0], '\0') << n;
        // The English text is the program's own string of that id.
        const char* own = shellstrings::findProgramString(row.stringId);
        ASSERT_NE(own, nullptr) << n;
        EXPECT_STREQ(own, row.english) << n;
        ids.insert(row.stringId);
    }
    // Only 84 and 233 share a string (1365, "Angle Line").
    EXPECT_EQ(ids.size(), 258u);
}

TEST(MessageTable, SpotRowsAsTheProgramDefinesThem) {
    struct Case {
        int generic;
        int stringId;
        const char* text;
    };
    // Both ends of the table, 0 and 258, are among these, and so is the shared pair 84 and 233.
    // The texts are compared exactly: leading and trailing blanks, line breaks and unfilled %1
    // marks all count.
    const Case cases[] = {
        {0, 1170, "Error"},
        {1, 1107, "Warning!"},
        {5, 1824,
         "The file you are opening was created by a more\ncurrent version of %1 (%2) \nTavik Tessiwarp will try to "
         "read the file."},
        {27, 155, "Normal"},
        {28, 1319, "Stitch number: %1, stitch length: %2"},
        {38, 2, "Lettering"},
        {46, 2959, "Sequin Fill"},
        {47, 320, "Spiro Chenille"},
        {77, 154, "TrueType\xAE"},
        {84, 1365, "Angle Line"},
        {117, 1391, "You are about to perform an action that cannot be undone. \n Do you want to continue ?"},
        {118, 2305,
         "By continuing with this action, stitch changes made to one or more of these segments will be lost. Do you "
         "want to continue?"},
        {132, 2926, "<system default>"},
        {168, 2045, " The media is write protected."},
        {169, 2046, "The system cannot find the device specified.   "},
        {214, 2608, "No Preset"},
        {215, 2609, "Add a New Preset..."},
        {216, 1316, "The hot key %1 is reserved.  Create another hot key for your style."},
        {229, 3690, "Rhinestone Fill"},
        {233, 1365, "Angle Line"},
        {248, 4067, "Sequin segment (split)"},
        {258, 4062, "High/High"},
    };
    const MessageTable& t = programMessageTable();
    // Must come before the generic() calls in the loop, which expect the program's texts from the
    // string manager. The two checks on the table itself don't depend on it.
    installStringResources(LanguageLibrary(nullptr));
    for (const auto& c : cases) {
        EXPECT_EQ(t.getMessageStringId(c.generic), c.stringId) << c.generic;
        EXPECT_STREQ(MessageTable::rows()[c.generic].english, c.text) << c.generic;
        EXPECT_EQ(generic(c.generic), PString(c.text)) << c.generic;
    }
}

TEST(MessageTable, NumbersOutsideTheTableHaveNoString) {
    const MessageTable& t = programMessageTable();
    // -1 and 259 are the nearest numbers on either side of the valid range 0 to 258.
    for (int n : {-1, -1000, 259, 260, 1000}) EXPECT_EQ(t.getMessageStringId(n), -1) << n;
}

TEST(MessageTable, TheProgramsTextsAgreeWithTheWindowLibrarysOwn) {
    // The window library's own English texts of the numbers it shows itself,
    // read before the table is installed, are the program's texts of them.
    const int shown[] = {1, 117, 118, 214, 215};
    // Filled before installStringResources, because afterwards generic() answers with the
    // program's texts and the library's own could no longer be compared.
    std::map<int, PString> libraryOwn;
    for (int n : shown) libraryOwn[n] = generic(n);
    installStringResources(LanguageLibrary(nullptr));
    for (int n : shown) EXPECT_EQ(generic(n), libraryOwn[n]) << n;
}

TEST(ProgramStrings, EveryTableEntryIsTheProgramsText) {
    struct Entry {
        int id;
        const char* text;
    };
    // Each list is included with a macro that keeps only id and text, so a message row (84, 1365,
    // "Angle Line") becomes {1365, "Angle Line"}. Rows that repeat an id stay separate here.
    const Entry entries[] = {
#define BRIND_STRING(id, text) {id, text},
#include "artwork/resources/strings.def"
#include "mainwin/resources/outbar.def"
#include "shell/resources/strings.def"
#undef BRIND_STRING
#define BRIND_MESSAGE(generic, id, text) {id, text},
#include "shell/resources/messagetable.def"
#undef BRIND_MESSAGE
#define BRIND_PROMPT(command, id, text) {id, text},
#include "mainwin/resources/prompts.def"
#undef BRIND_PROMPT
    };
    // An id listed twice must carry one text, else one of them would be lost.
    // The empty prompts have no string (id 0).
    std::set<int> distinct;
    // One lookup gives one text per id, so if two rows of the same id differed, at least one
    // comparison would fail.
    for (const auto& e : entries) {
        if (e.id == 0) continue;
        distinct.insert(e.id);
        const char* own = shellstrings::findProgramString(e.id);
        ASSERT_NE(own, nullptr) << e.id;
        EXPECT_STREQ(own, e.text) << e.id;
    }
    // The loop shows that every listed id is in the program's table; equal counts show that the
    // table holds no further ids. Repeated ids count once through the set.
    EXPECT_EQ(shellstrings::programStringCount(), static_cast<int>(distinct.size()));
    // A failed lookup must return false and leave the caller's string as it was, which the preset
    // text makes visible.
    PString out("untouched");
    EXPECT_FALSE(shellstrings::getProgramString(99999, out));
    EXPECT_EQ(out, PString("untouched"));
}

TEST(ProgramStrings, TheShellsQuotedTextsByNumber) {
    struct Case {
        int id;
        const char* text;
    };
    // These are read directly by id, so no string resources need installing first. Ids 359 to 362
    // are pieces of a sentence, and 2681 keeps its final line break.
    const Case cases[] = {
        {947, "English"},
        {1031, "Portuguese"},
        {2290, "Chinese Simplified"},
        {3017, "Farsi"},
        {2569, "Arc"},
        {2575, "QuickDraw"},
        {359, "Restart the program to use the"},
        {360, "large toolbar buttons"},
        {361, "small tool bar buttons"},
        {362, "."},
        {13, "Out of memory. Please contact technical support."},
        {2681, "Pattern '%1' found with %2-length stitches, removed.\n"},
        {2246, "File"},
        {3802, "Artwork Tools"},
    };
    for (const auto& c : cases) EXPECT_STREQ(shellstrings::findProgramString(c.id), c.text) << c.id;
}
