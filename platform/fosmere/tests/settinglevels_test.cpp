// A design's setting levels and the settings a user changed per tool type,
// which outlive whoever recorded them.
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Checks that a design merges its three levels of settings label by label, and that the shared
// per-tool-type map merges repeated registrations. settingsOf owns the settings it makes, while
// listOf only lends their raw pointers, so a list is good only as long as its vector lives. Both
// tests build their vectors in an inner block and read the results after it closes, which works
// only if the design and the map took copies.
PList<PSetting*> listOf(std::vector<std::unique_ptr<PSetting>>& settings) {
    PList<PSetting*> list;
    for (auto& s : settings) list.add(s.get());
    return list;
}

std::vector<std::unique_ptr<PSetting>> settingsOf(std::initializer_list<std::pair<const PLabel*, double>> values) {
    std::vector<std::unique_ptr<PSetting>> r;
    for (auto& [label, v] : values) r.push_back(std::make_unique<PSetting>(label, v));
    return r;
}

TEST(PDesignSettingLevels, TheUserOverTheGlobalOverTheDefaultSettings) {
    PDesign design;
    EXPECT_TRUE(design.getAppliedSettings().isEmpty());
    {
        // The design keeps copies: the caller's settings go at once.
        auto defaults = settingsOf({{&gStitchLength, 1}, {&gPercentagePullComp, 2}, {&gLaserCutPower, 3}});
        auto global = settingsOf({{&gLaserCutPower, 30}, {&gLaserCutDelay, 40}, {&gStitchLength, 10}});
        auto user = settingsOf({{&gLaserCutPower, 300}});
        // The levels are set out of rank, the user's first, so the result cannot come from the
        // last call winning.
        design.setUserSettings(listOf(user));
        design.setDefaultSettings(listOf(defaults));
        design.setGlobalSettings(listOf(global));
    }
    // The order is checked too: labels keep the place the defaults gave them, and a label found
    // only in the global level follows. The laser cut power goes from 3 to 30 to 300, while the
    // pull compensation keeps its default 2.
    struct Expected {
        const PLabel* label;
        double value;
    } expected[] = {{&gStitchLength, 10}, {&gPercentagePullComp, 2}, {&gLaserCutPower, 300}, {&gLaserCutDelay, 40}};
    PList<PSetting*> applied = design.getAppliedSettings();
    ASSERT_EQ(applied.length(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(*applied[i]->getLabel(), *expected[i].label) << i;
        EXPECT_EQ(std::get<double>(applied[i]->getValue()), expected[i].value) << i;
    }
    // A level set again replaces the level: an empty user style leaves the
    // global value.
    design.setUserSettings(PList<PSetting*>());
    EXPECT_EQ(std::get<double>(design.getAppliedSettings()[2]->getValue()), 30);
}

TEST(ChangedSettingsMap, KeepsCopiesAddedPerToolTypeUntilDropped) {
    // The map is one static object shared by the whole test program, so the entry made here has to
    // be dropped again before the test ends.
    PSettingListMap<toolType>& map = PathSegGlobals::theChangedSettingsMap;
    EXPECT_EQ(map.length(), 0) << "empty at the start of every test";
    {
        auto first = settingsOf({{&gStitchLength, 1}});
        auto second = settingsOf({{&gPercentagePullComp, 2}, {&gStitchLength, 3}});
        EXPECT_EQ(map.registerSettingList(55, listOf(first)), 0);
        // The answer 1 marks a tool type that already had a list, not a refusal: the settings are
        // merged in, the stitch length going from 1 to 3 in its old place and the new label added
        // behind it.
        EXPECT_EQ(map.registerSettingList(55, listOf(second)), 1);
    }
    PList<PSetting*>* kept = nullptr;
    ASSERT_EQ(map.getSettingList(55, kept), 0);
    ASSERT_EQ(kept->length(), 2) << "one setting per label";
    EXPECT_EQ(*(*kept)[0]->getLabel(), gStitchLength);
    EXPECT_EQ(std::get<double>((*kept)[0]->getValue()), 3);
    EXPECT_EQ(*(*kept)[1]->getLabel(), gPercentagePullComp);
    // A failed lookup also clears the pointer, so the list found earlier is not left in it.
    EXPECT_EQ(map.getSettingList(56, kept), 1);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(map.deRegisterSettingList(55), 0);
    EXPECT_EQ(map.deRegisterSettingList(55), 1);
    EXPECT_EQ(map.length(), 0);
}

}  // namespace
