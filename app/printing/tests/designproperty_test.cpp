// The design property command on a real design window: what it changes, what
// it leaves, that undo gives back exactly what it found, and that a command
// which could not copy its settings changes nothing.
#include "outlinewin/UnifiedWindow.h"
#include "printing/PDesignPropertyCmd.h"
#include "testing/app/StartedApp.h"
#include <gtest/gtest.h>
#include <memory>

using apptest::StartedApp;

namespace {

// The members depend on their order: the application must exist before it opens the window, and
// the window before its design is fetched.
struct Fixture {
    StartedApp app;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    UnifiedDesign* d = w->getUnifiedDesign();
    Fixture() {
        // A rectangle from -100 to 100 across and -50 to 50 up, so the width is 200 and the height
        // 100. The size checks below build on these numbers.
        std::vector<PStitch> s{PStitch(-100, -50), PStitch(100, -50), PStitch(100, 50), PStitch(-100, 50)};
        d->addSegment(std::make_unique<PStitchSeg>(s));
        d->updateStitchDesign();
        DozHeader h;
        // The header gets the same bounds as the stitches, so a scale has to change both alike.
        h.left = -100, h.right = 100, h.top = -50, h.bottom = 50;
        d->setHeader(h);
        d->setMasterDensity(4.0);
        PList<PString> notes;
        notes.add("first");
        d->setDesignNotes(notes);
        d->setStcFabricThickness(0.5);
        d->setMachineFormat("Tajima", StitchOptions());
        PList<PSetting*> settings;
        settings.add(new PListData(&gDesignStartCommand, &gDesignStartCommandData, 0));
        settings.add(new PSetting(&gStitchLength, 2.5));
        d->setGlobalSettings(settings);
        // The fixture deletes its own settings here, so the later reads through getAppliedSettings
        // need the design to hold settings of its own, not these pointers.
        for (PSetting* p : settings) delete p;
    }
    PList<PString> notes() const { return d->getDesignNotes(); }
    int startCommand() const {
        // The result of findFirst is used unchecked because the constructor put this setting into
        // the design. The same holds for the stitch length below.
        return PSetBag(d->getAppliedSettings()).findFirst(&gDesignStartCommand)->getSelectedInd();
    }
    double stitchLength() const {
        return std::get<double>(PSetBag(d->getAppliedSettings()).findFirst(&gStitchLength)->getValue());
    }
    double width() const {
        // Measured from the stitches rather than the header: -100 to 100 gives 200.
        PCoord<short> lo, hi;
        d->getStcDesign().getExtent(lo, hi);
        return hi.x - lo.x;
    }
    // A command that keeps every value but those a test changes.
    struct Args {
        // These defaults repeat what the constructor set. A change to one side needs the same
        // change on the other, or each command would alter more than its test intends.
        double scale = 1, density = 4.0, thickness = 0.5;
        PList<PString> notes;
        PString format = "Tajima";
        StitchOptions options;
        PList<PSetting*> settings;
    };
    Args same() const {
        // Only the notes have to be fetched, since their default is an empty list and would wipe
        // the design's one note.
        Args a;
        a.notes = d->getDesignNotes();
        return a;
    }
    std::unique_ptr<PDesignPropertyCmd> make(const Args& a) {
        return std::make_unique<PDesignPropertyCmd>(w, a.scale, a.density, a.notes, a.thickness, a.format, a.options,
                                                    &a.settings);
    }
};

// A setting whose copy fails, as one does when memory runs out.
struct UncopyableSetting : PSetting {
    using PSetting::PSetting;
    // The null result is what makes a command built with this setting refuse to run.
    PSetting* copy() const override { return nullptr; }
};

// Changes every argument at once, so that undo has to bring back each of them and not just the
// scale.
TEST(DesignPropertyCmd, DoublingTheSizeScalesDesignAndHeaderAndUndoRestoresEveryValue) {
    Fixture f;
    Fixture::Args a = f.same();
    a.scale = 2.0;
    a.density = 5.0;
    a.thickness = 1.0;
    a.notes.add("second");
    a.format = "Other";
    a.options.setMaxLength(100);
    // The setting lives on the stack and the list holds only its address, so it has to outlast the
    // command's construction.
    PListData start(&gDesignStartCommand, &gDesignStartCommandData, 2);
    a.settings.add(&start);
    auto cmd = f.make(a);
    EXPECT_EQ(cmd->regenerates(), 1);
    ASSERT_EQ(cmd->execute(), 1);
    EXPECT_DOUBLE_EQ(f.width(), 400);
    // The header doubles with the stitches: 200 by 100 becomes 400 by 200.
    EXPECT_EQ(f.d->getHeader().right - f.d->getHeader().left, 400);
    EXPECT_EQ(f.d->getHeader().bottom - f.d->getHeader().top, 200);
    EXPECT_EQ(f.d->getMasterDensity(), 5.0);
    EXPECT_EQ(f.notes().length(), 2);
    EXPECT_EQ(f.d->getStcFabricThickness(), 1.0);
    EXPECT_EQ(f.d->getMachineFormatName(), PString("Other"));
    EXPECT_EQ(f.startCommand(), 2);

    ASSERT_EQ(cmd->undo(), 1);
    EXPECT_DOUBLE_EQ(f.width(), 200);
    // Both edges are checked, because a width of 200 alone would also fit a header that had moved
    // sideways.
    EXPECT_EQ(f.d->getHeader().right, 100);
    EXPECT_EQ(f.d->getHeader().left, -100);
    EXPECT_EQ(f.d->getMasterDensity(), 4.0);
    EXPECT_EQ(f.notes().length(), 1);
    EXPECT_EQ(f.d->getStcFabricThickness(), 0.5);
    EXPECT_EQ(f.d->getMachineFormatName(), PString("Tajima"));
    // The fixture set default options, so equality shows that the maximum length of 100 is gone
    // again.
    EXPECT_EQ(f.d->getMachineFormat(), StitchOptions());
    EXPECT_EQ(f.startCommand(), 0);

    // Redo after undo equals the first execute.
    ASSERT_EQ(cmd->execute(), 1);
    EXPECT_DOUBLE_EQ(f.width(), 400);
}

TEST(DesignPropertyCmd, OnlyChangesThatNeedNewStitchesRegenerate) {
    struct Case {
        const char* what;
        // The second parameter is a reference to the loop's pointer, through which a case can hand
        // over a new setting. It stays null in cases that need none.
        std::function<void(Fixture::Args&, PSetting*&)> change;
        int regenerates;
    };
    const Case cases[] = {
        {"notes alone", [](Fixture::Args& a, PSetting*&) { a.notes.add("x"); }, 0},
        {"fabric thickness", [](Fixture::Args& a, PSetting*&) { a.thickness = 2; }, 0},
        {"a scale of zero counts as 1", [](Fixture::Args& a, PSetting*&) { a.scale = 0; }, 0},
        {"start command",
         [](Fixture::Args&, PSetting*& s) { s = new PListData(&gDesignStartCommand, &gDesignStartCommandData, 1); }, 0},
        {"another setting", [](Fixture::Args&, PSetting*& s) { s = new PSetting(&gStitchLength, 3.0); }, 1},
        {"density", [](Fixture::Args& a, PSetting*&) { a.density = 4.5; }, 1},
        {"format name alone", [](Fixture::Args& a, PSetting*&) { a.format = "Renamed"; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        Fixture::Args a = f.same();
        PSetting* s = nullptr;
        c.change(a, s);
        if (s) a.settings.add(s);
        auto cmd = f.make(a);
        EXPECT_EQ(cmd->regenerates(), c.regenerates);
        // Taken before execute, so the comparison after undo covers the full stitch list and not
        // only its extent.
        const std::vector<PStitch> before = f.d->getStcDesign().getStitches();
        ASSERT_EQ(cmd->execute(), 1);
        // No case changes the size, as the zero scale counts as 1, so the width stays 200 even
        // where stitches are regenerated.
        EXPECT_DOUBLE_EQ(f.width(), 200);
        ASSERT_EQ(cmd->undo(), 1);
        EXPECT_EQ(f.notes().length(), 1);
        EXPECT_EQ(f.d->getStcFabricThickness(), 0.5);
        EXPECT_EQ(f.d->getMasterDensity(), 4.0);
        EXPECT_EQ(f.d->getMachineFormatName(), PString("Tajima"));
        EXPECT_EQ(f.stitchLength(), 2.5);
        EXPECT_EQ(f.d->getStcDesign().getStitches(), before);
        // The loop owns the setting and frees it once the command has been run and undone;
        // deleting null does nothing.
        delete s;
    }
}

TEST(DesignPropertyCmd, ACommandThatCannotCopyItsSettingsChangesNothing) {
    Fixture f;
    Fixture::Args a = f.same();
    // Density and notes would be valid changes by themselves. They are here to show that one
    // setting that fails to copy holds back the whole command, not just the settings.
    a.density = 6.0;
    a.notes.add("lost");
    UncopyableSetting bad(&gStitchLength, 9.0);
    a.settings.add(&bad);
    auto cmd = f.make(a);
    EXPECT_EQ(cmd->isRefused(), 1);
    EXPECT_EQ(cmd->execute(), 0);
    EXPECT_EQ(f.d->getMasterDensity(), 4.0);
    EXPECT_EQ(f.notes().length(), 1);
    EXPECT_EQ(f.stitchLength(), 2.5);
    // A command that never ran has nothing to take back, so undo reports 0 as execute did.
    EXPECT_EQ(cmd->undo(), 0);
}

TEST(DesignPropertyCmd, KeepsTheSelectionThroughExecuteAndUndo) {
    Fixture f;
    GenericSegment* seg = f.d->segment(0);
    f.w->setSelection(new PSelection(seg), 0);
    Fixture::Args a = f.same();
    // Scaling rewrites the stitches of the selected segment, yet the selection must still refer to
    // that same segment afterwards.
    a.scale = 2;
    auto cmd = f.make(a);
    ASSERT_EQ(cmd->execute(), 1);
    // Stops the test here if the selection is gone, since the next line reads through it.
    ASSERT_NE(f.w->getSelection(0), nullptr);
    EXPECT_TRUE(f.w->getSelection(0)->isSegmentIn(seg));
    ASSERT_EQ(cmd->undo(), 1);
    ASSERT_NE(f.w->getSelection(0), nullptr);
    EXPECT_TRUE(f.w->getSelection(0)->isSegmentIn(seg));
}

}  // namespace
