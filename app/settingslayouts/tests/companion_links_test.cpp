// Companion pages on the settings sheet: the satin, compensation, corner and
// quality control pages are given the satin path/column effects page, the
// chenille and fur stitch pages their effects pages, the complex fills page
// its effects page (or none), each through its own link operation, once,
// before the sheet shows, and only when the sheet kept both pages.
#include "core/platform.h"
#include "settingslayouts/PSChenBase.h"
#include "settingslayouts/PSChenEffectBase.h"
#include "settingslayouts/PSCornerBase.h"
#include "settingslayouts/PSDogstitchBase.h"
#include "settingslayouts/PSDogstitchEffectBase.h"
#include "settingslayouts/PSFillBase.h"
#include "settingslayouts/PSFillEffectsBase.h"
#include "settingslayouts/PSPullCompBase.h"
#include "settingslayouts/PSPushCompBase.h"
#include "settingslayouts/PSQCBase.h"
#include "settingslayouts/PSSatinEffectBase.h"
#include "settingslayouts/PSTatamiBase.h"
#include "stitchsettings/SettingsSheet.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// The links given, in order: "<page> <operation> <companion>".
struct Links {
    // record() appends here and the test compares the whole list, so both the order of the links
    // and a link given twice would show.
    std::vector<std::string> given;
};
// Returns the stored list itself, not a copy, so that record() appends to the same list the test
// clears and compares.
std::vector<std::string>& links() { return platform::processState<Links>().given; }

// A page over the real layout of its row that shows one label and takes its
// companion through the operation its page class has for it.
template <class Layout>
class PairedPage : public Layout {
public:
    // Keeps only the label's address, so the label must outlive the page. The makers pass the
    // addresses of global labels.
    PairedPage(PWindowObject* parent, const PLabel* label) : Layout(parent, 0), label_(label) {}
    // Reports 0 when the segment holds a setting for the page's label and 1 when it does not. This
    // result is how a case decides which pages the sheet keeps: leaving a row's label out of the
    // segment leaves value_ null.
    int bindSettings(const PList<PSetting*>& list) override {
        // The base is a template parameter, so bindSetting is found only through this->.
        this->bindSetting(list, value_, label_);
        return value_ ? 0 : 1;
    }
    // Each page has the four setters, whichever layout it stands on, and each records its own
    // name. A link made through the wrong operation therefore changes the text in the list instead
    // of passing unnoticed.
    void setSatinEffectsPage(PSPage* page) { record("setSatinEffectsPage", page); }
    void setEffectsPage(PSPage* page) { record("setEffectsPage", page); }
    void setFillEffectsPage(PSPage* page) { record("setFillEffectsPage", page); }
    void setFurEffectsPage(PSPage* page) { record("setFurEffectsPage", page); }

private:
    // Builds the entry from the two page titles and the operation between them. A null companion
    // is a link too and is written as "none", as in "Complex Fills setFillEffectsPage none".
    void record(const char* operation, PSPage* page) {
        links().push_back(this->getPageTitle().str() + " " + operation + " " +
                          (page ? page->getPageTitle().str() : "none"));
    }
    const PLabel* label_;
    // Stays null unless bindSetting finds the label, and bindSettings reads that as the page
    // having nothing to show.
    PSetting* value_ = nullptr;
};

// The label is a template argument rather than a captured value, so each row gets a plain function
// that fits the maker table.
template <class Layout, auto Label>
PSPage* makePaired(PWindowObject* parent, const SettingsPageArgs&) {
    return new PairedPage<Layout>(parent, Label);
}
// The cast is unchecked: it holds only because a row's link function names the same layout as the
// row's maker. A row that mixed two layouts would call the setter on an object of another class.
template <class Layout, void (PairedPage<Layout>::*Link)(PSPage*)>
void linkPaired(PSPage* page, PSPage* companion) {
    (static_cast<PairedPage<Layout>*>(page)->*Link)(companion);
}

// Each row's page shows a label of its own; which label does not matter here.
struct Row {
    SettingsPage row;
    // Must be the label that the row's maker passes to its page. The test puts a setting with this
    // label in the segment, and the page looks for the one it was made with.
    const PLabel* label;
    // Holds the function that makes the page and the one that links it. The link is null for the
    // four effects pages, which are only given to others as companions.
    SettingsPageMaker maker;
};
using S = SettingsPage;
const Row kRows[] = {
    {S::Satin,
     &gLaserCutPower,
     {makePaired<PSTatamiBase, &gLaserCutPower>,
      linkPaired<PSTatamiBase, &PairedPage<PSTatamiBase>::setSatinEffectsPage>}},
    {S::SatinEffects, &gLaserCutVelocity, {makePaired<PSSatinEffectBase, &gLaserCutVelocity>, nullptr}},
    {S::PullComp,
     &gPercentagePullComp,
     {makePaired<PSPullCompBase, &gPercentagePullComp>,
      linkPaired<PSPullCompBase, &PairedPage<PSPullCompBase>::setSatinEffectsPage>}},
    {S::PushComp,
     &gLaserCutHeight,
     {makePaired<PSPushCompBase, &gLaserCutHeight>,
      linkPaired<PSPushCompBase, &PairedPage<PSPushCompBase>::setSatinEffectsPage>}},
    {S::CustomCorner,
     &gLaserCutRepeat,
     {makePaired<PSCornerBase, &gLaserCutRepeat>,
      linkPaired<PSCornerBase, &PairedPage<PSCornerBase>::setSatinEffectsPage>}},
    {S::QualityControl,
     &gLaserCutDelay,
     {makePaired<PSQCBase, &gLaserCutDelay>, linkPaired<PSQCBase, &PairedPage<PSQCBase>::setSatinEffectsPage>}},
    {S::Chenille,
     &gLaserCutWkArea,
     {makePaired<PSChenBase, &gLaserCutWkArea>, linkPaired<PSChenBase, &PairedPage<PSChenBase>::setEffectsPage>}},
    {S::ChenilleEffects, &gGridOriginX, {makePaired<PSChenEffectBase, &gGridOriginX>, nullptr}},
    {S::ComplexFills,
     &gGridOriginY,
     {makePaired<PSFillBase, &gGridOriginY>, linkPaired<PSFillBase, &PairedPage<PSFillBase>::setFillEffectsPage>}},
    {S::ComplexFillEffects, &gGridXDensity, {makePaired<PSFillEffectsBase, &gGridXDensity>, nullptr}},
    {S::FurStitch,
     &gGridYDensity,
     {makePaired<PSDogstitchBase, &gGridYDensity>,
      linkPaired<PSDogstitchBase, &PairedPage<PSDogstitchBase>::setFurEffectsPage>}},
    {S::FurStitchEffects, &gBottomTextLabel, {makePaired<PSDogstitchEffectBase, &gBottomTextLabel>, nullptr}},
};

class CompanionLinksTest : public ::testing::Test {
protected:
    CompanionLinksTest() {
        // The maker table is indexed by the page's enum value. The entries have to be in place
        // before a test opens the sheet, since the sheet makes its pages from them.
        for (const Row& r : kRows) settingsPageMakers()[static_cast<size_t>(r.row)] = r.maker;
    }
    // Frees whatever settings the sheet handed back and checks that no expected dialog was left
    // waiting, which would mean that a sheet did not open.
    ~CompanionLinksTest() override {
        for (PSetting* s : output) delete s;
        EXPECT_TRUE(automation::unusedDialogScripts().empty());
    }
    PWindow owner{nullptr, "Owner"};
    PList<PSetting*> output;
};

TEST_F(CompanionLinksTest, KeptPagesAreGivenTheirKeptCompanionsBeforeTheSheetShows) {
    // The order here is the order in which the links must be made, because the lists are compared
    // element by element.
    const std::vector<std::string> satinAll{
        "Satin setSatinEffectsPage Satin Path/Column Effects",
        "Pull comp. setSatinEffectsPage Satin Path/Column Effects",
        "Push Comp setSatinEffectsPage Satin Path/Column Effects",
        "Custom Corner setSatinEffectsPage Satin Path/Column Effects",
        "Quality Control setSatinEffectsPage Satin Path/Column Effects",
    };
    const std::set<S> all{S::Satin,        S::SatinEffects,       S::PullComp,  S::PushComp,
                          S::CustomCorner, S::QualityControl,     S::Chenille,  S::ChenilleEffects,
                          S::ComplexFills, S::ComplexFillEffects, S::FurStitch, S::FurStitchEffects};
    struct Case {
        const char* what;
        // A page in this set gets a setting in the segment and so binds. A page outside it finds
        // none and is left out of the sheet.
        std::set<S> kept;  // the pages whose label the segment holds
        std::vector<std::string> links;
    };
    // The satin links come first, then chenille, complex fills and fur stitch, one link for each
    // of the eight pages that have a link function.
    std::vector<std::string> everyLink = satinAll;
    everyLink.insert(everyLink.end(), {"Chenille setEffectsPage Chenille Effects",
                                       "Complex Fills setFillEffectsPage Complex Fill Effects",
                                       "Fur Stitch setFurEffectsPage Fur Stitch Effects"});
    // The complex fills page is the exception in this table: without its effects page it is still
    // linked, with null, while the other pages get no call at all. An effects page without its
    // partner leaves no entry.
    const Case cases[] = {
        {"every page", all, everyLink},
        {"no effects page: only the fills page is told it has none",
         {S::Satin, S::PullComp, S::PushComp, S::CustomCorner, S::QualityControl, S::Chenille, S::ComplexFills,
          S::FurStitch},
         {"Complex Fills setFillEffectsPage none"}},
        {"effects pages alone", {S::SatinEffects, S::ChenilleEffects, S::ComplexFillEffects, S::FurStitchEffects}, {}},
        {"some of each pair",
         {S::SatinEffects, S::PushComp, S::QualityControl, S::Chenille, S::FurStitchEffects},
         {"Push Comp setSatinEffectsPage Satin Path/Column Effects",
          "Quality Control setSatinEffectsPage Satin Path/Column Effects"}},
        {"the satin effects page without the satin page",
         {S::SatinEffects, S::PullComp, S::CustomCorner, S::ComplexFills, S::ComplexFillEffects},
         {"Pull comp. setSatinEffectsPage Satin Path/Column Effects",
          "Custom Corner setSatinEffectsPage Satin Path/Column Effects",
          "Complex Fills setFillEffectsPage Complex Fill Effects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list outlives a case, so it is emptied here. Otherwise the links of the case before
        // would count as this one's.
        links().clear();
        PSetBag segment;
        // The value 1.0 has no meaning here, since a page binds by label. For "some of each pair"
        // five settings go in, so seven of the twelve pages find nothing to bind.
        for (const Row& r : kRows)
            if (c.kept.count(r.row)) segment.add(new PSetting(r.label, 1.0));
        // The script is registered before the sheet is opened because the call below blocks until
        // the dialog ends. It may hold references to the case, as it runs within that call.
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            // Checked as the first step inside the dialog, so the links must already exist when
            // the sheet comes up.
            EXPECT_EQ(links(), c.links) << "linked before the sheet shows";
            d.click(IDCANCEL);
        });
        // The expected 2 is IDCANCEL, the button that the script clicks.
        EXPECT_EQ(showSegmentSettingsSheet(&owner, segment.getSettings(), output, 1.0, 0, 0), 2);
        // The same comparison after closing shows that neither the running sheet nor its
        // cancelling added another link.
        EXPECT_EQ(links(), c.links) << "each once";
    }
}

}  // namespace
