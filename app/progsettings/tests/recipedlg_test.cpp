// The New Design dialog on the started program: the recipe starts from the
// stored default, given as an identifier or as a style's name, and comes back
// as the chosen style's identifier; the presets mark their default; "Make
// Default" stores the choices as the next new design's.
#include "corrith/corrith.h"
#include "progsettings/PRecipeDlg.h"
#include "tamsic/PFEffectSet.h"
#include "tamsic/PFStyle.h"
#include "testing/app/StartedMainApp.h"
#include "win32/automation.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace au = platform::automation;

// Starts the program and stores two styles, then runs the dialog on them. The dialog is given the
// addresses of recipe, preset and startStop and writes its results there, so the fixture has to
// outlive each dialog made from it.
struct RecipeFixture {
    apptest::StartedMainApp s;
    PString recipe, preset;
    int startStop = 0;
    RecipeFixture() {
        PFStyle normal(PString("Normal"), PString("Normal"));
        normal.setDescription("The standard settings.");
        // Name first, then identifier. As the two differ here, a test can tell which of them the
        // dialog hands back.
        PFStyle wide(PString("Satin Wide"), PString("sat"));
        wide.setDescription("Wide satin columns.");
        // gtest's ASSERT macros cannot be used in a constructor, so a failed save is reported here
        // and the test goes on.
        EXPECT_EQ(PFStyle::saveStyle(normal), 0);
        EXPECT_EQ(PFStyle::saveStyle(wide), 0);
    }
    PRecipeDlg* make() {
        // The caller owns the dialog; both callers put it into a unique_ptr.
        auto* dlg =
            new PRecipeDlg(&recipe, &preset, s.app.getUserContext(), s.app.getMachineContext(), nullptr, &s.app);
        dlg->setStartStopTarget(&startStop);
        return dlg;
    }
    // Runs the dialog from the text as the stored recipe; the script sees it.
    int run(const PString& from, const std::function<void(au::ModalDialog&)>& script) {
        std::unique_ptr<PRecipeDlg> dlg(make());
        dlg->setRecipe(from);
        // The script has to be in place before execute(), since the dialog is modal and the
        // script's click is what ends it. The result is the button that closed it: 1 after IDOK, 2
        // after IDCANCEL.
        au::expectDialog(RecipeDlgBase::kTemplate, script);
        return dlg->execute();
    }
    static std::vector<std::string> entries(au::ModalDialog& d, int id) {
        std::vector<std::string> r;
        HWND combo = d.item(id);
        // CB_GETCOUNT answers CB_ERR, which is -1, on failure; the loop then does not run and the
        // list stays empty.
        const int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer size, so an entry may have at most 255 characters and
            // its terminating null.
            char buf[256] = {};
            SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            r.push_back(buf);
        }
        return r;
    }
    static std::string selected(au::ModalDialog& d, int id) {
        // A negative index means that no entry is selected and gives an empty text. Otherwise the
        // index is looked up in a fresh reading of the list, so a mark added since shows.
        const int at = d.selection(id);
        return at < 0 ? std::string() : entries(d, id)[static_cast<size_t>(at)];
    }
};

TEST(RecipeDialog, TheStoredRecipeAsIdentifierOrNameSelectsItsStyleAndComesBackAsItsIdentifier) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* description;
        const char* back;
    };
    const Case cases[] = {
        {"sat", "Satin Wide <default>", "Wide satin columns.", "sat"},
        {"satin WIDE", "Satin Wide <default>", "Wide satin columns.", "sat"},  // a name, letter case aside
        {"Gone", "Normal <default>", "The standard settings.", "Normal"},      // unknown: "Normal"
    };
    for (const Case& c : cases) {
        RecipeFixture f;
        std::string shown, description;
        EXPECT_EQ(f.run(PString(c.stored),
                        [&](au::ModalDialog& d) {
                            shown = RecipeFixture::selected(d, RecipeDlgBase::kRecipeList);
                            description = d.text(RecipeDlgBase::kDescription);
                            d.click(IDOK);
                        }),
                  1)
            << c.stored;
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(description, c.description) << c.stored;
        // The second case shows the change of form: "satin WIDE" goes in as a name and "sat" comes
        // out.
        EXPECT_EQ(f.recipe.str(), c.back) << c.stored;
    }
}

TEST(RecipeDialog, ChoosingAnotherStyleShowsItsDescriptionAndAnEmptyLibraryGivesNoRecipe) {
    RecipeFixture f;
    std::string description;
    EXPECT_EQ(f.run(PString("Normal"),
                    [&](au::ModalDialog& d) {
                        // "Satin" is enough to pick "Satin Wide", as the description and the
                        // identifier read below confirm.
                        EXPECT_TRUE(d.select(RecipeDlgBase::kRecipeList, "Satin"));
                        description = d.text(RecipeDlgBase::kDescription);
                        d.click(IDOK);
                    }),
              1);
    EXPECT_EQ(description, "Wide satin columns.");
    EXPECT_EQ(f.recipe.str(), "sat");

    ASSERT_EQ(PFStyle::deleteStyle(PString("sat")), 0);
    ASSERT_EQ(PFStyle::deleteStyle(PString("Normal")), 0);
    // f.recipe still holds "sat" from the first run. With both styles deleted, OK must still end
    // with 1 and also overwrite that old value with an empty text.
    EXPECT_EQ(f.run(PString("Normal"), [](au::ModalDialog& d) { d.click(IDOK); }), 1);
    EXPECT_TRUE(f.recipe.isEmpty());
}

TEST(RecipeDialog, ThePresetsMarkTheirDefaultOrBasicsElseNone) {
    struct Case {
        std::vector<const char*> stored;
        const char* workstationDefault;
        const char* shown;
        const char* preset;
    };
    // "Basics" is marked only while the workstation names no default of its own. The last case
    // names "Gone", which is not stored, and shows "None" although "Basics" is there.
    const Case cases[] = {
        {{"Airy", "Basics"}, "", "Basics <default>", "Basics"},
        {{"Airy"}, "", "None", "None"},
        {{"Airy", "Basics"}, "Airy", "Airy <default>", "Airy"},
        {{"Airy", "Basics"}, "Gone", "None", "None"},
    };
    for (const Case& c : cases) {
        RecipeFixture f;
        for (const char* name : c.stored) ASSERT_EQ(PFEffectSet::saveEffectSet(PFEffectSet(PString(name))), 0);
        f.s.app.getWorkstationContext()->setDefaultEffectSet(c.workstationDefault);
        std::string shown;
        EXPECT_EQ(f.run(PString("Normal"),
                        [&](au::ModalDialog& d) {
                            shown = RecipeFixture::selected(d, RecipeDlgBase::kPresets);
                            // Even after Cancel the preset text is expected to hold the shown
                            // choice, without its default mark.
                            d.click(IDCANCEL);
                        }),
                  2);
        EXPECT_EQ(shown, c.shown) << c.workstationDefault;
        EXPECT_EQ(f.preset.str(), c.preset) << c.workstationDefault;
    }
}

TEST(RecipeDialog, MakeDefaultStoresTheChoicesAndRewritesOnlyWhatIsNotMarkedYet) {
    RecipeFixture f;
    ASSERT_EQ(PFEffectSet::saveEffectSet(PFEffectSet(PString("Airy"))), 0);
    PProfileUserContext* user = f.s.app.getUserContext();
    PProfileWorkstationContext* ws = f.s.app.getWorkstationContext();
    std::vector<std::string> startStops;
    EXPECT_EQ(f.run(PString("Normal"),
                    [&](au::ModalDialog& d) {
                        EXPECT_TRUE(d.select(RecipeDlgBase::kRecipeList, "Satin"));
                        EXPECT_TRUE(d.select(RecipeDlgBase::kStartStopLocation, 1));
                        EXPECT_TRUE(d.select(RecipeDlgBase::kPresets, "Airy"));
                        d.click(RecipeDlgBase::kMakeDefault);
                        // The values are read while the dialog is still open, so Make Default
                        // stores them by itself and does not wait for OK. The user's recipe is
                        // kept as the identifier "sat", the workstation's style set as the name
                        // "Satin Wide".
                        EXPECT_EQ(user->getDefaultRecipe().str(), "sat");
                        EXPECT_EQ(user->getDesignStartStop(), 1);
                        EXPECT_EQ(ws->getDefaultEffectSet().str(), "Airy");
                        EXPECT_EQ(ws->getDefaultStyleSet().str(), "Satin Wide");
                        EXPECT_EQ(ws->getDefaultStartStopSet().str(), "First/Last stitch");
                        startStops = RecipeFixture::entries(d, RecipeDlgBase::kStartStopLocation);
                        EXPECT_EQ(RecipeFixture::selected(d, RecipeDlgBase::kRecipeList), "Satin Wide <default>");
                        EXPECT_EQ(RecipeFixture::selected(d, RecipeDlgBase::kPresets), "Airy <default>");
                        // Again: the marked texts are not written again, the
                        // start/stop choice is.
                        ws->setDefaultStyleSet("other");
                        // "other" serves as a trace: it is gone if the second click writes the
                        // text and remains if it does not.
                        ws->setDefaultEffectSet("other");
                        user->setDesignStartStop(0);
                        d.click(RecipeDlgBase::kMakeDefault);
                        EXPECT_EQ(ws->getDefaultStyleSet().str(), "other");
                        EXPECT_EQ(ws->getDefaultEffectSet().str(), "other");
                        EXPECT_EQ(user->getDesignStartStop(), 1);
                        d.click(IDOK);
                    }),
              1);
    EXPECT_EQ(startStops, (std::vector<std::string>{"Center", "First/Last stitch <default>"}));
    EXPECT_EQ(f.startStop, 1);
    EXPECT_EQ(f.recipe.str(), "sat");
    EXPECT_EQ(f.preset.str(), "Airy");
}

TEST(RecipeDialog, TheDesignsOwnMachineFormatDisablesMakeDefault) {
    RecipeFixture f;
    std::unique_ptr<PRecipeDlg> dlg(f.make());
    PString format("Mine");
    StitchOptions options;
    options.setMaxLength(77);
    // The format has to be handed over before execute(), which is why this test drives the dialog
    // itself instead of calling run().
    dlg->setFormatTarget(&format, &options);
    dlg->setRecipe(PString("Normal"));
    // Starts as true so that the test also fails if the script never runs.
    bool enabledWithDesignFormat = true;
    au::expectDialog(RecipeDlgBase::kTemplate, [&](au::ModalDialog& d) {
        enabledWithDesignFormat = IsWindowEnabled(d.item(RecipeDlgBase::kMakeDefault));
        d.click(IDOK);
    });
    EXPECT_EQ(dlg->execute(), 1);
    EXPECT_FALSE(enabledWithDesignFormat);
    // OK hands the design's own format back.
    EXPECT_EQ(format.str(), "Mine");
    EXPECT_EQ(options.getMaxLength(), 77);
}

}  // namespace
