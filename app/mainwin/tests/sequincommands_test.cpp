// The drop sequins of the command dialog: the segment's sequin settings take
// the dialog's two sequins, and the stitch takes the chosen one, in one
// undoable step.
#include "app/editcmds/tests/EditFixture.h"
#include "designwin/StitchSeams.h"
#include "mainwin/SequinCommands.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(SequinSettings, TheDialogsSequinsGoIntoCopiesOfTheSequinSettingsOnly) {
    const PGUIDWrapper star = PGUIDWrapper::fromNumber(0x5102);
    gSequinShapeManager.add(PSequinShape("Round", PGUIDWrapper::circle(), {}));
    gSequinShapeManager.add(PSequinShape("Star", star, {}));
    gSegmentColorData.setSegmentColor(6);
    const SequinChoice first{PGUIDWrapper::circle(), 15, 4, 3}, second{star, 25, 5, 5};
    std::vector<std::unique_ptr<PSetting>> owned;
    owned.emplace_back(new PSetting(&gSequinFillSize, 1.0));
    owned.emplace_back(new PSetting(&gStitchSequin2HoleSize, 0.1));
    owned.emplace_back(new PChoiceStringData(&gSequin2Shape, "Round", &gSequinShapeManager));
    owned.emplace_back(new ThreadSetting(&gStitchSequinColor, ThreadIdentifier{1}));
    owned.emplace_back(new PSetting(&gStitchLength, 2.5));
    owned.emplace_back(new PListData(&gStitchSequinIsUsePattern, &gNoYesData, 1));
    PList<PSetting*> list;
    for (const auto& s : owned) list.add(s.get());
    PList<PSetting*> changed = mainwin::copySequinSettings(list, first, second);
    std::vector<std::string> got;
    for (PSetting* s : changed) {
        got.push_back(std::string(s->getLabel()->getLabel().c_str()) + "=" + s->getString().c_str());
        delete s;
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Sequin Fill Size=3", "Stitch Sequin 2 Hole Size=1", "Sequin 2 Shape=Star",
                                             "Stitch Sequin Color=3", "Stitch Sequin Use Pattern=No"}));
    // The settings themselves are untouched.
    EXPECT_EQ(std::get<double>(owned[0]->getValue()), 1.0);
    EXPECT_EQ(owned[2]->getString(), PString("Round"));
    gSequinShapeManager.clear();
}

// Drop Sequin 2 chosen in the dialog on a stitch of a stitch segment: the
// second sequin goes onto the stitch, and one undo takes it back.
TEST(SequinCommands, TheChosenSequinGoesOntoTheStitchAsOneStep) {
    edittest::EditFixture f(0);
    std::vector<PStitch> s;
    for (int i = 0; i < 4; ++i) s.emplace_back(static_cast<int16_t>(10 * i), 0, PSF_Normal, 0);
    f.design().addSegment(std::make_unique<PStitchSeg>(s));
    f.design().updateStitchDesign();
    f.w->setStitchMode(1);
    f.w->setCurrentStitch(2);
    mainwin::installSequinCommands();
    const std::vector<PStitch> before = f.w->getStcDesign().getStitches();
    const SequinChoice first{PGUIDWrapper::circle(), 15, 4, 3}, second{PGUIDWrapper::circle(), 25, 5, 5};
    ASSERT_EQ(stitchSeams().sequinCommand(f.w, 716, first, second), 1);
    const PStitch& got = f.w->getStcDesign().stitches()[2];
    EXPECT_EQ(got.getFlags(), PSF_DropSequin);
    EXPECT_EQ(got.variant, 1);
    EXPECT_EQ(got.getSequinXRadius(), 25);
    EXPECT_EQ(got.getSequinHoleRadius(), 5);
    EXPECT_EQ(got.getSequinNeedle(), 5);
    f.log().undo();
    EXPECT_EQ(f.w->getStcDesign().getStitches(), before);
    stitchSeams().sequinCommand = nullptr;
}

}  // namespace
