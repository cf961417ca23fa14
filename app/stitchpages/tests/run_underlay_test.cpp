// The steil, run, underlay and compensation pages in the real sheet: the
// corner Settings button, the run rule with its open row decided, the
// underlay rows, default sequence and underlay only, the parallel connection
// end chosen by the underlays the segments have, the compensation kinds and
// the auto boring page's line patterns.
#include "corvane/PHotTable.h"
#include "stitchpages/PSUnderPage.h"
#include "stitchpages/tests/PagesFixture.h"
#include "tamsic/PFStyle.h"

using namespace pagestest;

namespace {

// Every case gives the segment all five governed rows, so a row missing from the enabled list was
// put out by the run rule and not by an absent setting. Style 0 with drop 1 and profile 0, for
// example, leaves just the repeat edit 1064, while style 1 with drop 1 and profile 1 keeps the
// three minimum length controls.
TEST_F(PagesTest, TheRunRuleEnablesTheRowsOfStyleDropStitchAndProfile) {
    struct Case {
        int style, drop, profile;
        // The ids must stand in the order in which enabledOf is asked for them below, because the
        // two vectors are compared element by element.
        std::vector<int> enabled;  // repeat, bean, min length (edit, caption, picture), chord gap, force
    };
    // In {1, 2, 0} drop 2 brings the chord gap 1059 in and leaves the force box 1047 out. The same
    // drop under style 3 enables nothing at all.
    const Case cases[] = {
        {0, 0, 0, {1064, 1057, 1056, 1062, 1047}},
        {2, 0, 0, {15555, 1057, 1056, 1062, 1047}},
        {1, 2, 0, {1057, 1056, 1062, 1059}},
        {3, 2, 0, {}},
        {3, 0, 0, {1047}},  // the open row: edit, caption and picture alike, disabled
        {1, 1, 1, {1057, 1056, 1062}},
        {0, 1, 0, {1064}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.drop << " " << c.profile);
        // The cases share the fixture's list, so it is emptied first; otherwise the values of the
        // case before would still be in it.
        settings.empty();
        settings.add(make(gRunStyle, c.style));
        settings.add(make(gRunDropStitch, c.drop));
        settings.add(make(gGraduateRunLengthProfile, c.profile));
        // The casts give the braced list one element type, which the loop cannot deduce from
        // pointers to different label classes.
        for (const PLabel* l :
             {static_cast<const PLabel*>(&gRunRepeat), static_cast<const PLabel*>(&gBeanRepeat),
              static_cast<const PLabel*>(&gRunMinStitchLength), static_cast<const PLabel*>(&gRunMinChordGapDist),
              static_cast<const PLabel*>(&gRunForceStitchLength)})
            settings.add(make(*l, 0));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Run");
            EXPECT_EQ(enabledOf(d, {1064, 15555, 1057, 1056, 1062, 1059, 1047}), c.enabled);
            d.click(IDCANCEL);
        });
    }
    // A list without the chord gap hides its caption and picture with the edit.
    settings.empty();
    // Style 1 with drop 2 is the pair that enabled 1059 in the cases above, so these two values
    // are not what hides the row here.
    settings.add(make(gRunStyle, 1));
    settings.add(make(gRunDropStitch, 2));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Run");
        EXPECT_TRUE(visibleOf(d, {1059, 1058, 1061}).empty());
        d.click(IDCANCEL);
    });
}

// 1145, 1144 and 1117 belong to the contour underlay and 1146 to the parallel one. A row needs its
// underlay on, and 1145 and 1146 also need the default sequence off. All clicks act on one open
// sheet, so each expectation builds on the state left by the clicks before it.
TEST_F(PagesTest, UnderlayRowsFollowTheirSwitchesAndTheDefaultSequence) {
    settings.add(make(gUnderlayContour, 0));
    settings.add(make(gUnderlayParallel, 1));
    settings.add(make(gContourSewOrder, 0));
    settings.add(make(gContourStcLength, 2));
    settings.add(make(gParallelSewOrder, 1));
    settings.add(make(gUseDefaultSequence, 0));
    settings.add(make(gIsGenerateUnderlayOnly, 0));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Underlay");
        EXPECT_EQ(enabledOf(d, {1145, 1144, 1117, 1146}), std::vector<int>{1146}) << "contour off";
        // 1116 turns on the contour underlay, which began at 0, so its three controls join 1146.
        d.click(1116);
        EXPECT_EQ(enabledOf(d, {1145, 1144, 1117, 1146}), (std::vector<int>{1145, 1144, 1117, 1146}));
        d.click(1192);
        EXPECT_TRUE(enabledOf(d, {1145, 1146}).empty()) << "default sequence";
        // The contour is switched off while the default sequence still holds the rows, and then
        // the sequence is lifted. That only 1146 returns shows the rows being worked out from the
        // switches again, not simply enabled together.
        d.click(1116);
        d.click(1192);
        EXPECT_EQ(enabledOf(d, {1145, 1146}), std::vector<int>{1146}) << "only the rows switched on";
        EXPECT_TRUE(enabled(d, 1197));
        // 1115 turns off the parallel underlay, the last one on. The check just before is needed
        // to show that 1197 was enabled until this click.
        d.click(1115);
        EXPECT_FALSE(enabled(d, 1197)) << "no underlay on: no underlay only";
        d.click(IDCANCEL);
    });
}

// Both connection end settings are in the list in every case, so the underlays alone decide which
// label the page reports. With lattice and zig zag together neither label fits, and the page
// reports null.
TEST_F(PagesTest, TheParallelConnectionEndIsChosenByTheSegmentsUnderlays) {
    struct Case {
        const char* what;
        bool lattice, zigZag;
        const PLabel* expected;
    };
    const Case cases[] = {
        {"lattice without zig zag", true, false, &gFillParallelConnEnd},
        {"zig zag without lattice", false, true, &gTatamiParallelConnEnd},
        {"both", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.empty();
        // An unwanted underlay is left out of the list instead of being added with 0, so the cases
        // differ in which settings exist, not in their values.
        if (c.lattice) settings.add(make(gUnderlayLattice, 1));
        if (c.zigZag) settings.add(make(gUnderlayZigZag, 1));
        settings.add(make(gFillParallelConnEnd, 0));
        settings.add(make(gTatamiParallelConnEnd, 0));
        sheet([&](ModalDialog& d) {
            auto* page = goTo<PSUnderPage>(d, "Underlay");
            // The next line calls through this pointer, so a null page has to end the script here.
            ASSERT_TRUE(page);
            EXPECT_EQ(page->getParallelConnEndLabel(), c.expected);
            d.click(IDCANCEL);
        });
    }
}

// The button follows the choice in combo 4761 at once, without an OK in between: entry 0 disables
// it and entry 2 enables it.
TEST_F(PagesTest, TheSteilSettingsButtonFollowsTheAutoCornerStyle) {
    settings.add(make(gTatamiAutoCornerType, 0));
    settings.add(make(gSteilMiteredDistance, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Steil");
        EXPECT_FALSE(enabled(d, 4767));
        d.select(4761, 2);
        EXPECT_TRUE(enabled(d, 4767));
        d.click(IDCANCEL);
    });
    // The popup's settings alone keep the page.
    settings.empty();
    settings.add(make(gSteilCornerType1, 0));
    sheet([&](ModalDialog& d) {
        // The whole title list is compared, so an extra page fails the check just as a lost Steil
        // page does.
        EXPECT_EQ(titles(d), std::vector<std::string>{"Steil"});
        d.click(IDCANCEL);
    });
}

// The corner style starts at 1, so the 3 seen later must come from the popup. It travels in two
// steps: the popup's OK sets the combo of the open sheet, and the sheet's OK writes it out.
TEST_F(PagesTest, TheSteilSettingsButtonOpensTheCornerPopupAndOkBringsItsStyleBack) {
    settings.add(make(gTatamiAutoCornerType, 1));
    for (const PLabel* l :
         {static_cast<const PLabel*>(&gSteilMiteredDistance), static_cast<const PLabel*>(&gSteilCappedDistance),
          static_cast<const PLabel*>(&gSteilShortenDistance), static_cast<const PLabel*>(&gSteilCornerAngleTolerance),
          static_cast<const PLabel*>(&gSteilCornerTrigger1), static_cast<const PLabel*>(&gSteilCornerTrigger2),
          static_cast<const PLabel*>(&gSteilCornerDisTolerance)})
        settings.add(make(*l, 1));
    for (const PLabel* l : {&gSteilCornerType1, &gSteilCornerType2, &gSteilCornerType3}) settings.add(make(*l, 0));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Steil");
        // The popup's script has to be registered before the click on 4767, because the modal
        // popup runs to its end inside that click.
        automation::expectDialog("#7010", [](ModalDialog& popup) {
            popup.type(1002, "90");
            popup.click(IDOK);
        });
        d.click(4767);
        EXPECT_EQ(d.selection(4761), 3) << "a typed range makes the style custom";
        d.click(IDOK);
    });
    EXPECT_EQ(out(gTatamiAutoCornerType), std::vector<std::string>{"Custom"});
    // The trigger went in as 1 and 90 was typed into the popup's edit 1002, so the popup's own
    // values also leave through the sheet's OK.
    EXPECT_EQ(out(gSteilCornerTrigger2), std::vector<std::string>{"90"});
}

TEST_F(PagesTest, PullCompensationKindsEnableTheirValues) {
    settings.add(make(gPullCompType, 1));
    settings.add(make(gPercentagePullComp, 10));
    settings.add(make(gPercentagePullCompMax, 1));
    settings.add(make(gAbsolutePullcomp, 1));
    settings.add(make(gIsPullCompSideA, 1));
    settings.add(make(gIsPullCompSideB, 1));
    sheet([&](ModalDialog& d) {
        goTo<PSPage>(d, "Pull comp.");
        EXPECT_FALSE(visible(d, 6004)) << "no x and y: no Advanced";
        EXPECT_EQ(enabledOf(d, {6001, 6003, 6020}), (std::vector<int>{6001, 6020}));
        // 6002 changes the kind: 6001 goes out and 6003 comes in, while 6020 stays enabled under
        // both kinds.
        d.click(6002);
        EXPECT_EQ(enabledOf(d, {6001, 6003, 6020}), (std::vector<int>{6003, 6020}));
        // 6016 leaves no value to edit. 6023 is asked for here as well, so the empty result covers
        // four controls.
        d.click(6016);
        EXPECT_TRUE(enabledOf(d, {6001, 6003, 6020, 6023}).empty());
        d.click(IDCANCEL);
    });
}

TEST_F(PagesTest, QualityControlTypeTrimAndLocksRules) {
    struct Case {
        int type, trim, locks;
        std::vector<int> enabled;  // max, percentage split, abs split, split both, trim distance, lock length
    };
    // Three rules act side by side. The type governs 5005 to 5015, trim 0 enables the distance
    // 5050, and locks 1 enables the length 5053. Type 3 with trim 0 and locks 1 therefore gives
    // 5005, 5007 and 5015 from the type, plus both of the others.
    const Case cases[] = {
        {0, 0, 0, {5050}},
        {1, 1, 1, {5005, 5053}},
        {3, 0, 1, {5005, 5007, 5015, 5050, 5053}},
        {4, 1, 0, {5005, 5011, 5015}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        settings.empty();
        settings.add(make(gFillQualityControlType, c.type));
        for (const PLabel* l :
             {static_cast<const PLabel*>(&gFillQCMax), static_cast<const PLabel*>(&gFillQCPercentageMoveIn),
              static_cast<const PLabel*>(&gFillQCAbsMoveIn), static_cast<const PLabel*>(&gFillQC2Way),
              static_cast<const PLabel*>(&gBranchTrimThreshold), static_cast<const PLabel*>(&gBranchLockStitchLength)})
            settings.add(make(*l, 1));
        settings.add(make(gBranchTrimType, c.trim));
        settings.add(make(gBranchLocks, c.locks));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Quality Control");
            EXPECT_EQ(enabledOf(d, {5005, 5007, 5011, 5015, 5050, 5053}), c.enabled);
            d.click(IDCANCEL);
        });
    }
}

// A style given to the open sheet loads only the cut-line pattern of the
// segment's boring pattern type; a segment without one takes all three.
TEST_F(PagesTest, AStyleLoadsTheLinePatternOfTheBoringPatternTypeAndWithoutOneAllThree) {
    struct Case {
        int type;  // -1: the segment has no pattern type
        std::vector<int> loaded;
    };
    // Types 0, 1 and 2 pick the ellipse, triangle and square pattern in that order, matching
    // combos 8026, 8028 and 8030.
    const Case cases[] = {{-1, {8026, 8028, 8030}}, {0, {8026}}, {1, {8028}}, {2, {8030}}};
    const PLabel* const shapes[] = {&gBoringEllipseCutLinePattern, &gBoringTriangleCutLinePattern,
                                    &gBoringSquareCutLinePattern};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        settings.empty();
        settings.add(make(gBoringColumnWidth, 1));
        for (const PLabel* l : shapes) settings.add(make(*l, 1));
        if (c.type >= 0) settings.add(make(gBoringPatternType, c.type));
        PHandle<PFStyle> hot(new PFStyle("Hot"));
        // The style holds 2 where the segment holds 1, so a combo that shows 2 afterwards took its
        // value from the style.
        for (const PLabel* l : shapes) hot->add(make(*l, 2));
        sheet([&](ModalDialog& d) {
            goTo<PSPage>(d, "Auto Boring");
            // SendMessage returns only after the sheet has handled the style, so the combos can be
            // read straight away. The raw pointer stays valid meanwhile because the handle outside
            // the script holds the style.
            SendMessage(d.hwnd(), PHotStyleEvent::kMessage, 0, reinterpret_cast<LPARAM>(hot.get()));
            std::vector<int> loaded;
            for (int id : {8026, 8028, 8030})
                if (d.selection(id) == 2) loaded.push_back(id);
            EXPECT_EQ(loaded, c.loaded);
            d.click(IDCANCEL);
        });
    }
}

// Each stitch type's settings keep exactly its pages, in the builder's order.
TEST_F(PagesTest, EachStitchTypesListKeepsExactlyItsPagesInOrder) {
    struct Case {
        const char* type;
        std::vector<const PLabel*> labels;
        std::vector<std::string> pages;
    };
    // The complex fill case needs one label per page, five for five, while lettering names four
    // labels for three pages. A segment colour, a start command or a stop command is each enough
    // to bring the Commands page.
    const Case cases[] = {
        {"lettering", {&gGTextFont, &gHeightLabel, &gSlantLabel, &gSegmentColor}, {"Text", "Text Effects", "Commands"}},
        {"complex fill",
         {&gFillPattern, &gFillJaggedEdge, &gUnderlayParallel, &gFillQualityControlType, &gSegmentColor},
         {"Complex Fills", "Complex Fill Effects", "Underlay", "Quality Control", "Commands"}},
        {"satin",
         {&gTatamiPatternType, &gJagged, &gPullCompType, &gPushCompType, &gUnderlayZigZag, &gTatamiMiteredDistance,
          &gFillOverlapLines, &gStartCmd},
         {"Satin", "Satin Path/Column Effects", "Pull comp.", "Push Comp", "Underlay", "Custom Corner",
          "Quality Control", "Commands"}},
        {"fur stitch",
         {&gDogstitchStitchType, &gDogstitchJagged, &gStopCmd},
         {"Fur Stitch", "Fur Stitch Effects", "Commands"}},
        {"steil",
         {&gSteilWidth, &gPullCompType, &gUnderlayContour, &gStartCmd},
         {"Steil", "Pull comp.", "Underlay", "Commands"}},
        {"run", {&gRunStyle, &gStitchLength, &gStartCmd}, {"Run", "Commands"}},
        {"auto boring", {&gBoringColumnWidth, &gBoringPatternType, &gStartCmd}, {"Auto Boring", "Commands"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        settings.empty();
        for (const PLabel* l : c.labels) settings.add(make(*l, 0));
        sheet([&](ModalDialog& d) {
            // Comparing the complete list checks three things together: no page is lost, none is
            // added, and the order holds.
            EXPECT_EQ(titles(d), c.pages);
            d.click(IDCANCEL);
        });
    }
}

}  // namespace
