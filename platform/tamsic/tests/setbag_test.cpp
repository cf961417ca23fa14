// Setting bags over lists that others own, value copies by label, and deep
// copies of setting lists.
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

double valueOf(const PSetting* s) { return std::get<double>(s->getValue()); }

TEST(PSetBag, ABagOverAListSetsItsSettingsInPlaceByLabel) {
    // The list's owner keeps its settings: the bag must neither copy nor free them.
    auto length = std::make_unique<PSetting>(&gStitchLength, 1.0);
    auto pull = std::make_unique<PSetting>(&gPercentagePullComp, 2.0);
    auto power = std::make_unique<PSetting>(&gLaserCutPower, 3.0);
    PList<PSetting*> target;
    target.add(length.get());
    target.add(pull.get());
    target.add(power.get());
    PSetting newLength(&gStitchLength, 4.0), laterLength(&gStitchLength, 9.0), newPull(&gPercentagePullComp, 5.0),
        other(&gLaserCutVelocity, 6.0);
    PList<PSetting*> source;
    for (PSetting* s : {&other, &newLength, &laterLength, &newPull}) source.add(s);
    {
        PSetBag bag(target);
        EXPECT_EQ(bag.setSettings(source), 2);
        EXPECT_EQ(bag.get(0), length.get());
        PSetBag copy(bag);
        EXPECT_NE(copy.get(0), length.get()) << "a copy owns copies of its own";
        copy.get(0)->setValue(PSetting(&gStitchLength, 8.0));
    }
    EXPECT_EQ(valueOf(length.get()), 4.0) << "the first source setting of the label";
    EXPECT_EQ(valueOf(pull.get()), 5.0);
    EXPECT_EQ(valueOf(power.get()), 3.0) << "no source: the value stays";
}

TEST(PSetBag, CopiedListsAreIndependentUntilFreed) {
    PSetting length(&gStitchLength, 1.0);
    PMeasureData measured(&gGridXDensity, 2.5, 0, 10);
    PList<PSetting*> from;
    from.add(&length);
    from.add(&measured);
    PList<PSetting*> to;
    copySettingList(from, to);
    ASSERT_EQ(to.length(), 2);
    EXPECT_NE(to[0], from[0]);
    EXPECT_NE(dynamic_cast<PMeasureData*>(to[1]), nullptr) << "the copy keeps the kind of setting";
    to[0]->setValue(PSetting(&gStitchLength, 7.0));
    EXPECT_EQ(valueOf(&length), 1.0);
    // Assigning a bag over a list gives deep copies, even of the bag's own.
    PSetBag owner;
    owner.add(to[0]->copy());
    owner = PSetBag(owner.getSettings());
    EXPECT_EQ(valueOf(owner.get(0)), 7.0);
    freeSettingList(to);
    EXPECT_TRUE(to.isEmpty());
}

}  // namespace
