// The save-time transform options remembered per file type and typed into
// the save dialog.
#include "files/SaveTransformProfile.h"
#include "hestor/PProfile.h"
#include "testing/platform/TempDir.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// The steps build on each other: each one adds keys to the same .DST section and reads again into
// the same struct, so moving a step changes what the later expectations mean.
TEST(SaveTransformOptions, ARememberedSectionAppliesOnlyValuesWithinTheirFields) {
    TempDir dir;
    PProfile state(PString(dir.file("state.ini")));
    AdvancedSaveInfo o;
    o.scaleXPercent = 80;
    // Without "Remember" 1 nothing is read.
    state.setIntVal(".DST", "RotAngle", 45);
    // RotAngle 45 is already stored here, so a rotationOn of 0 shows that Remember alone holds it
    // back.
    readTransformOptions(state, ".DST", o);
    EXPECT_EQ(o.rotationOn, 0);
    state.setIntVal(".DST", "Remember", 1);
    state.setIntVal(".DST", "ScaleX", 0);
    state.setIntVal(".DST", "ScaleY", 150);
    state.setIntVal(".DST", "QuickChangeVerticalMove", 25000);
    state.setIntVal(".DST", "MirrorY", 1);
    readTransformOptions(state, ".DST", o);
    EXPECT_EQ(o.rotationOn, 1);
    EXPECT_EQ(o.rotationAngle, 45);
    EXPECT_EQ(o.scaleXOn, 0);
    EXPECT_EQ(o.scaleXPercent, 80) << "a scale of 0 leaves the scale as it was";
    EXPECT_EQ(o.scaleYOn, 1);
    EXPECT_EQ(o.scaleYPercent, 150);
    EXPECT_EQ(o.quickChangeVerticalMove, 0) << "a move of 2.5 m is no move";
    EXPECT_EQ(o.mirrorY, 1);
    // A full turn remembered does not apply; typed, it does.
    state.setIntVal(".DST", "RotAngle", 360);
    // rotationOn was 1 from the read before, so this read must clear the flag and not merely leave
    // it alone.
    readTransformOptions(state, ".DST", o);
    EXPECT_EQ(o.rotationOn, 0);
    takeTypedRotation("360", o);
    EXPECT_EQ(o.rotationOn, 1);
    EXPECT_EQ(o.rotationAngle, 360);
}

TEST(SaveTransformOptions, TypedValuesThatAreNoNumbersOrBeyondTheirFieldsAreNotKept) {
    AdvancedSaveInfo o;
    o.rotationAngle = 30;
    o.rotationOn = 1;
    // 1e400 overflows a double, and 361 lies just past the full turn that is still taken when
    // typed.
    for (const char* bad : {"1e400", "-1e400", "nan", "inf", "361", "-400"}) {
        takeTypedRotation(bad, o);
        EXPECT_EQ(o.rotationAngle, 30) << bad;
    }
    o.quickChangeVerticalMove = 12;
    // The bad moves come with and without a unit; each must leave the 12 set above.
    for (const char* bad : {"1e400 mm", "nan", "2000 mm", "-2500"}) {
        takeTypedVerticalMove(bad, o);
        EXPECT_EQ(o.quickChangeVerticalMove, 12) << bad;
    }
    takeTypedVerticalMove("-5 mm", o);
    EXPECT_EQ(o.quickChangeVerticalMove, -50);
    // A scale beyond its range is kept as typed but does not apply.
    int32_t applies = 0;
    int32_t percent = 100;
    takeTypedScale("20000", percent, applies);
    EXPECT_EQ(percent, 20000);
    EXPECT_EQ(applies, 0);
    // This number does not fit an int32_t, so the 20000 kept before must stay rather than a
    // truncated value.
    takeTypedScale("99999999999999", percent, applies);
    EXPECT_EQ(percent, 20000);
}

TEST(SaveTransformOptions, WhatIsSavedReadsBackTheSame) {
    TempDir dir;
    PProfile state(PString(dir.file("state.ini")));
    AdvancedSaveInfo o;
    // Only whole degrees survive: -45.7 comes back as -45, cut toward zero, where rounding would
    // give -46.
    o.rotationAngle = -45.7;
    o.scaleXPercent = 120;
    o.scaleYPercent = 90;
    o.mirrorX = 1;
    o.quickChange = 1;
    o.quickChangeVerticalMove = -50;
    o.traceDesign = 1;
    // rotationOn is not set here yet reads back as 1, so it follows from the stored angle. The
    // write must also mark the section as remembered, or the read below would take nothing.
    writeTransformOptions(state, ".EXP", o);
    EXPECT_EQ(state.getIntVal(".EXP", "QuickChangeVerticalMove", 0), -50);
    AdvancedSaveInfo back;
    readTransformOptions(state, ".EXP", back);
    EXPECT_EQ(back.rotationAngle, -45);
    EXPECT_EQ(back.rotationOn, 1);
    EXPECT_EQ(back.scaleXPercent, 120);
    EXPECT_EQ(back.scaleYPercent, 90);
    EXPECT_EQ(back.mirrorX, 1);
    EXPECT_EQ(back.quickChange, 1);
    EXPECT_EQ(back.quickChangeVerticalMove, -50);
    EXPECT_EQ(back.traceDesign, 1);
    EXPECT_EQ(back.mapCommands, 0);
    // Another type's section is its own.
    AdvancedSaveInfo other;
    readTransformOptions(state, ".DST", other);
    EXPECT_EQ(other.rotationOn, 0);
}
