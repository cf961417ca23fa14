// What settings offer to choose from: a thread setting the needles of the
// current palette, a setting that names a library entry what the library
// holds when asked.
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Copies the list into plain strings so that a whole list, order included, is compared in one
// expectation and printed when it differs.
std::vector<std::string> texts(const PList<PString>& list) {
    std::vector<std::string> r;
    for (const PString& s : list) r.push_back(s.str());
    return r;
}

// Choices count from 0 and needles from 1. setSelectedInd and setString return 0 when they accept
// and 1 when they refuse, and a refusal leaves the needle as it was.
TEST(ThreadSettingTest, OffersTheCurrentPalettesNeedlesAndChoosesByNeedle) {
    gSegmentColorData.setSegmentColor(3);
    ThreadSetting thread(&gSegmentColor, ThreadIdentifier{2});
    EXPECT_EQ(texts(thread.getPossibleStrings()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(thread.getSelectedInd(), 1) << "choice i is needle i + 1";

    EXPECT_EQ(thread.setSelectedInd(2), 0);
    EXPECT_EQ(thread.getThreadId().needle, 3);
    EXPECT_EQ(thread.getString(), "3") << "the choice's text names the needle";
    EXPECT_EQ(thread.setSelectedInd(-1), 1);
    EXPECT_EQ(thread.getThreadId().needle, 3);
    // Index 6 becomes needle 7 although the palette has three: the palette limits what is offered,
    // not what may be held.
    EXPECT_EQ(thread.setSelectedInd(6), 0) << "a needle beyond the palette is still the design's needle";
    EXPECT_EQ(thread.getThreadId().needle, 7);
    // Text must be a whole number of at least 1. The needle stays at 7 after each of these.
    for (const char* refused : {"0", "-2", "2.5", "two", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(thread.setString(refused), 1);
        EXPECT_EQ(thread.getThreadId().needle, 7);
    }
    EXPECT_EQ(thread.setString("1"), 0);
    EXPECT_EQ(thread.getSelectedInd(), 0);

    // The palette changes: the same setting and its copy offer the new needles.
    std::unique_ptr<PSetting> copy(thread.copy());
    // The copy was made while the palette had three needles. Five from both shows that neither
    // keeps a list of its own but asks the palette at each call.
    gSegmentColorData.setSegmentColor(5);
    EXPECT_EQ(thread.getPossibleStrings().length(), 5);
    EXPECT_EQ(copy->getPossibleStrings().length(), 5);
    EXPECT_EQ(copy->getSelectedInd(), 0);
    // A negative count is held at 0, which leaves nothing to offer.
    gSegmentColorData.setSegmentColor(-4);
    EXPECT_EQ(gSegmentColorData.getSegmentColor(), 0);
    EXPECT_TRUE(thread.getPossibleStrings().isEmpty());
}

TEST(ThreadSettingTest, TakesAndGivesBackAnotherThreadsValueWithAMemento) {
    ThreadSetting mine(&gSegmentColor, ThreadIdentifier{1});
    ThreadSetting theirs(&gSegmentColor, ThreadIdentifier{4});
    PSettingMemento* memento = nullptr;
    // Here 1 means that the value changed, unlike the 0 for success of setString. The call also
    // hands back the old value in a memento, which the caller must free, hence the unique_ptr.
    EXPECT_EQ(mine.setValue(theirs, &memento), 1);
    std::unique_ptr<PSettingMemento> owned(memento);
    EXPECT_EQ(mine.isEqual(theirs), 1);
    // Restoring only reads through the pointer; the unique_ptr still owns the memento afterwards.
    EXPECT_EQ(mine.restoreValue(memento), 1);
    EXPECT_EQ(mine.getThreadId().needle, 1);
    EXPECT_EQ(mine.setValue(mine), 0) << "no change, no regeneration";
}

// A library whose entries a setting may name, and how to add one there.
struct Library {
    const char* name;
    const PChoiceSource* source;
    // Takes only a name, so that one loop can fill libraries whose entries are made in different
    // ways.
    std::function<void(const char*)> add;
};

// The same steps run against each library through its PChoiceSource. Each one must be empty when
// its turn comes, since the first expectations ask for no choices and nothing here clears it.
TEST(LibraryChoiceTest, ASettingOffersWhatItsLibraryHoldsWhenAsked) {
    const Library libraries[] = {
        {"lettering fonts", &gGTextFontData, [](const char* n) { gGTextFontData.addFont(n, 1); }},
        {"sequin shapes", &gSequinShapeManager,
         [](const char* n) { gSequinShapeManager.add(PSequinShape(n, PGUIDWrapper(), {})); }},
        {"sequin patterns", &gSequinPatternManager,
         [](const char* n) { gSequinPatternManager.add(PSequinPattern(n, 1)); }},
        {"connection ends", &gCustomConnectionEndManager,
         [](const char* n) { gCustomConnectionEndManager.add(PCustomConnectionEnd(n, PGUIDWrapper(), SimplePath())); }},
    };
    PComboLabel label(910, "Entry");
    for (const Library& lib : libraries) {
        SCOPED_TRACE(lib.name);
        // Made before its library holds anything: it keeps the name it holds.
        PChoiceStringData setting(&label, "Gone", lib.source);
        EXPECT_TRUE(setting.getPossibleStrings().isEmpty());
        EXPECT_EQ(setting.getSelectedInd(), -1);
        // Accepted although the library is empty, because it is the name the setting already
        // holds.
        EXPECT_EQ(setting.setString("Gone"), 0);

        lib.add("Alpha");
        lib.add("Beta");
        // Copied between Beta and Gamma on purpose: a copy that had taken the list along would
        // lack Gamma.
        std::unique_ptr<PSetting> copy(setting.copy());
        lib.add("Gamma");
        EXPECT_EQ(texts(setting.getPossibleStrings()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        EXPECT_EQ(texts(copy->getPossibleStrings()), texts(setting.getPossibleStrings()))
            << "a copy asks the same library";

        EXPECT_EQ(setting.setString("Nothing"), 1);
        EXPECT_EQ(setting.getString(), "Gone");
        EXPECT_EQ(setting.setString("Gamma"), 0);
        EXPECT_EQ(setting.getSelectedInd(), 2);
        EXPECT_EQ(setting.setSelectedInd(0), 0);
        EXPECT_EQ(setting.getString(), "Alpha");
        // With three entries the valid indexes are 0 to 2, so these are the nearest values outside
        // on either side.
        for (int outside : {-1, 3}) EXPECT_EQ(setting.setSelectedInd(outside), 1);
        EXPECT_EQ(setting.getString(), "Alpha");
        // The same call succeeded above while "Gone" was the held name. Now the setting holds
        // Alpha, and the library has no such entry.
        EXPECT_EQ(setting.setString("Gone"), 1) << "a name no longer held is not taken back";
    }
}

}  // namespace
