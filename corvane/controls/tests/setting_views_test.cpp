// The settings ribbon and its views as the program uses them: the registry
// finds the view of a label's kind, picture views fill and commit, the
// ribbon lays its views out, caps them and commits through updateSettings.
#include "core/platform.h"
#include "corvane/PFontCombo.h"
#include "corvane/PSButtonView.h"
#include "corvane/PSChoiceMenuViews.h"
#include "corvane/PSFontComboView.h"
#include "corvane/PSPictureComboViews.h"
#include "corvane/PSRadioView.h"
#include "corvane/PSRibbon.h"
#include "corvane/PSSimpleViews.h"
#include "corvane/PSequinShapeCombo.h"
#include "fosmere/EmbFonts.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GContext.h"
#include "kestrow/PCButton.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PTooltip.h"
#include "tamsic/Sequins.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/corvane/Input.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/resource.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// A ribbon that counts the commits it receives.
class CountingRibbon : public PSRibbon {
public:
    CountingRibbon(PWindowObject* parent, PAppInterface* app) : PSRibbon(parent, 35, 3, 3, 1, app) {}
    // The count rises before the base class runs, so a refused commit counts like an accepted one.
    // The base result goes back unchanged, so the views behave as they would on a plain PSRibbon.
    int updateSettings(PSetting* value, const PList<PSetting*>& settings) override {
        ++commits;
        return PSRibbon::updateSettings(value, settings);
    }
    // The base class version is not called, so a click on the more button is only counted and the
    // ribbon's views stay where they are.
    void forward() override { ++forwards; }
    int commits = 0;
    int forwards = 0;
};

// Builds the list of possible texts for a setting. The order of the literals is kept because the
// tests compare the entries a view offers position by position.
PList<PString> settingViewsNames(std::initializer_list<const char*> list) {
    PList<PString> r;
    for (const char* n : list) r.add(n);
    return r;
}

// Reads the entries back from the control rather than from the setting, in the order the user sees
// them, so a comparison checks filtering, order and added entries at once.
std::vector<std::string> settingViewsEntries(PComboBox* c) {
    std::vector<std::string> r;
    for (int i = 0; i < c->getCount(); ++i) r.push_back(c->getString(i).str());
    return r;
}

// Shared set-up for the tests: a tool application, a ribbon of 1000 by 35 under its frame, and a
// store for the settings. Views keep plain pointers to the settings they show, so a setting has to
// live until the ribbon has been cleared.
class SettingViews : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths are set before the ribbon is created and before any view is made. All three
        // kinds of file are looked up in this test's own temporary directory, so files installed
        // on the machine play no part.
        app.workstation().setSequinShapePath(dir.str().c_str());
        app.workstation().setSymbolPath(dir.str().c_str());
        app.workstation().setFillPatternPath(dir.str().c_str());
        ribbon = new CountingRibbon(app.frame(), &app);
        ribbon->setInitialRect(0, 0, 1000, 35);
        ribbon->create();
    }
    void TearDown() override {
        // The ribbon drops its views first, since they still point at the settings. Freeing the
        // owned settings before that would leave the views with dangling pointers while they are
        // being closed.
        ribbon->clear();
        owned.clear();
    }
    // A setting the test owns for the ribbon's lifetime.
    template <class S>
    S* keep(S* s) {
        // The store takes ownership, and the same typed pointer is returned for the caller to go
        // on using. It stays valid when the vector grows, because only the unique_ptr moves and
        // not the setting itself.
        owned.emplace_back(s);
        return s;
    }
    // Passes the result of the ribbon's add through: 0 when the filling worked, -1 for a label
    // that has no view. Only tests that depend on a design, a selection or the ribbon link need to
    // pass a window.
    int fill(std::initializer_list<PSetting*> settings, IDesignWin* win = nullptr) {
        PList<PSetting*> list;
        for (PSetting* s : settings) list.add(s);
        return ribbon->add(list, win);
    }
    // Gives null when the ribbon's view at this place is no PSView. comboOf uses the result
    // directly, so its index must name an existing setting view; it gives null in turn when that
    // view's control is no combo box.
    PSView* view(int i) const { return dynamic_cast<PSView*>(ribbon->getView(i)); }
    PComboBox* comboOf(int i) const { return dynamic_cast<PComboBox*>(view(i)->getControl()); }

    TempDir dir;
    FakeToolApp app;
    CountingRibbon* ribbon = nullptr;
    std::vector<std::unique_ptr<PSetting>> owned;
};

TEST_F(SettingViews, TheRegistryMakesTheViewOfEachLabelKind) {
    struct Case {
        std::unique_ptr<PLabel> label;
        const char* view;  // null: no view
    };
    Case cases[] = {
        {std::make_unique<PLabel>(500, "plain"), nullptr},
        {std::make_unique<PFillPatComboLabel>(501, "Pattern"), "PSFillPatComboView"},
        {std::make_unique<PSymbolComboLabel>(502, "Symbol"), "PSSymbolComboView"},
        {std::make_unique<PSequinShapeComboLabel>(503, "Shape"), "PSSequinShapeComboView"},
        {std::make_unique<PCustomConnectionEndComboLabel>(504, "End"), "PSCustomConnectionEndComboView"},
        {std::make_unique<PSequinPatternComboLabel>(505, "Sequins"), "PSSequinPatternComboView"},
        {std::make_unique<PImgComboLabel>(506, "Picture"), "PSImgComboView"},
        {std::make_unique<PButtonLabel>(507, "Button"), "PSButtonView"},
    };
    for (auto& c : cases) {
        // The view is made straight from the registry and never added to the ribbon, so clearing
        // the ribbon would not free it. The test deletes it itself at the end of the round.
        PSView* v = PSView::createView(*c.label, ribbon, nullptr);
        if (!c.view) {
            EXPECT_EQ(v, nullptr) << c.label->getClassName().str();
            continue;
        }
        ASSERT_NE(v, nullptr) << c.view;
        EXPECT_EQ(v->getRuntimeInfo()->getViewKind(), PString(c.view));
        // The registry entry ties a view kind to a label kind. Both ends are checked, as a view
        // registered under the wrong label kind could still carry the expected view name.
        EXPECT_EQ(v->getRuntimeInfo()->getLabelKind(), c.label->getClassName());
        EXPECT_TRUE(v->isCompatible(*c.label));
        delete v;
    }
}

TEST_F(SettingViews, TextViewsOfferTheCurrentValueAndPutARefusedTextBack) {
    PSymbolComboLabel symbol(510, "Symbol");
    PSequinPatternComboLabel rows(511, "Sequins", [] {
        PLabelTraits t;
        t.restrictToOneLine = 1;
        return t;
    }());
    // The three patterns have 1, 2 and 3 rows, while "Unknown" is left unregistered on purpose.
    // With the one-line restriction Double drops out, Unknown stays because no row count is known
    // for it, and Triple stays in spite of its 3 rows because it is the current value.
    gSequinPatternManager.add(PSequinPattern("Single", 1));
    gSequinPatternManager.add(PSequinPattern("Double", 2));
    gSequinPatternManager.add(PSequinPattern("Triple", 3));
    ASSERT_EQ(fill({keep(new PChoiceStringData(&symbol, "Gone", settingViewsNames({"Heart", "Star"}))),
                    keep(new PChoiceStringData(&rows, "Triple",
                                               settingViewsNames({"Single", "Double", "Unknown", "Triple"})))}),
              0);
    // Not among the possible texts: offered as the last entry.
    EXPECT_EQ(settingViewsEntries(comboOf(0)), std::vector<std::string>({"Heart", "Star", "Gone"}));
    EXPECT_EQ(comboOf(0)->getText(), PString("Gone"));
    // One line only: no pattern of several rows but the current one.
    EXPECT_EQ(settingViewsEntries(comboOf(1)), std::vector<std::string>({"Single", "Unknown", "Triple"}));
    // The user's choice goes into every shown setting; a refused text is put back.
    comboOf(0)->setText("Star");
    // Setting the control's text alone changes no setting. updateRibbon carries it over, which is
    // why the setting is read only after this call.
    view(0)->updateRibbon();
    EXPECT_EQ(ribbon->getSettingBag()[0]->getString(), PString("Star"));
    comboOf(0)->setText("Moon");
    // "Moon" is not a possible text, so useInput answers with a nonzero result. The text that
    // comes back is "Star", the last accepted value, and not "Gone", with which the view started.
    EXPECT_NE(view(0)->useInput(), 0);
    EXPECT_EQ(comboOf(0)->getText(), PString("Star"));
}

TEST_F(SettingViews, ASequinShapeViewListsTheShapesOfTheShownKind) {
    // Drop and Moon carry a trailing 1 and Round takes the default. The view lists the shapes that
    // share this mark with the current one, so a current Drop gives Drop and Moon, and a current
    // Round gives Round alone.
    gSequinShapeManager.add(PSequinShape("Round", PGUIDWrapper::circle(), {}));
    gSequinShapeManager.add(PSequinShape("Drop", PGUIDWrapper::fromNumber(8), {}, 1));
    gSequinShapeManager.add(PSequinShape("Moon", PGUIDWrapper::fromNumber(9), {}, 1));
    PSequinShapeComboLabel shape(512, "Shape");
    PList<PString> all = settingViewsNames({"Round", "Drop", "Moon"});
    PSetting* eccentric = keep(new PChoiceStringData(&shape, "Drop", all));
    ASSERT_EQ(fill({eccentric}), 0);
    EXPECT_EQ(settingViewsEntries(comboOf(0)), std::vector<std::string>({"Drop", "Moon"}));
    EXPECT_EQ(comboOf(0)->getText(), PString("Drop"));
    // A refresh to a regular shape lists the regular ones and shows it.
    eccentric->setString("Round");
    // The setting was changed directly, which the view does not hear of. The refresh has to
    // rebuild the whole list and not just the selection, since Round was no entry of the list
    // shown until now.
    ribbon->refreshAllViews();
    EXPECT_EQ(settingViewsEntries(comboOf(0)), std::vector<std::string>({"Round"}));
    EXPECT_EQ(comboOf(0)->getText(), PString("Round"));
    // A shape the table does not know: the regular ones.
    ribbon->clear();
    ASSERT_EQ(fill({keep(new PChoiceStringData(&shape, "Mystery", all))}), 0);
    EXPECT_EQ(settingViewsEntries(comboOf(0)), std::vector<std::string>({"Round"}));
}

TEST_F(SettingViews, AGenericPictureViewWithoutTextsKeepsTheIndex) {
    const PSettingChoices choices(
        PSettingChoices::Shape{"Left|Middle|Right", "PIC_L|PIC_M|PIC_R", 0, -1, "", 0, {0, 0}, 0});
    PImgComboLabel img(513, "Align");
    PSetting* a = keep(new PListData(&img, &choices, 2));
    PSetting* b = keep(new PListData(&img, &choices, 2));
    ASSERT_EQ(fill({a, b}), 0);
    // The entries are three equal blanks, so the text cannot tell one choice from another. The
    // view has to work with the index in both directions, as the next steps check.
    EXPECT_EQ(settingViewsEntries(comboOf(0)), std::vector<std::string>({" ", " ", " "}));
    EXPECT_EQ(comboOf(0)->getSelIndex(), 2);
    comboOf(0)->setSelIndex(1);
    view(0)->updateRibbon();
    // Both settings have the same label and so share one view. A single choice of index 1 must
    // reach each of them, not only the first.
    EXPECT_EQ(a->getSelectedInd(), 1);
    EXPECT_EQ(b->getSelectedInd(), 1);
    // Settings that disagree leave the control empty.
    a->setSelectedInd(0);
    ribbon->refreshAllViews();
    // The settings now hold 0 and 1, so there is no common value to show. An index of -1 stands
    // for no selection, whereas 0 would wrongly offer the first picture as the value.
    EXPECT_EQ(comboOf(0)->getSelIndex(), -1);
    EXPECT_EQ(comboOf(0)->getText(), PString(""));
}

TEST_F(SettingViews, ADropListAsksForItsEntriesWithinTheScreen) {
    PSymbolComboLabel symbol(514, "Symbol");
    auto* v = static_cast<PSView*>(PSView::createView(symbol, ribbon, nullptr));
    // The expected size is computed from the ribbon font's cell, so the check holds whatever font
    // the machine has. The font must be selected before the cell is read, and the lambda's scope
    // gives the context back right after measuring.
    GPoint cell = [&] {
        GContext gc(ribbon);
        gc.setFont(getRibbonFont());
        return gc.getCellDimensions();
    }();
    // Before its window exists: one cell high, plus 2.
    EXPECT_EQ(v->getInputSize(), GPoint(10 * cell.x, cell.y + 2));
    delete v;
    // Replaces the screen height that the view reads, so the result does not depend on the real
    // display. It is set before the view exists, so that every later size request sees it.
    automation::screenMetrics().height = 768;
    PList<PString> forty;
    for (int i = 0; i < 40; ++i) forty.add(PString("s") + std::to_string(i));
    ASSERT_EQ(fill({keep(new PChoiceStringData(&symbol, "s0", forty))}), 0);
    auto* combo = comboOf(0);
    // With a fixed row height the sum can be followed: 40 entries and 2 further rows make 42 * 20
    // = 840, which is more than 768. Half of that, 420, fits, so the halving stops there. "s0" is
    // among the entries and adds no row of its own.
    combo->setItemHeight(0, 20);
    // 42 rows of 20 exceed the screen's 768: halved once.
    EXPECT_EQ(view(0)->getInputSize().y, 420);
}

TEST_F(SettingViews, ClosingADropListCommitsOnce) {
    PSymbolComboLabel symbol(515, "Symbol");
    ASSERT_EQ(fill({keep(new PChoiceStringData(&symbol, "Heart", settingViewsNames({"Heart", "Star"})))}), 0);
    PComboBox* combo = comboOf(0);
    combo->setText("Star");
    // Sends the notification in the form Windows uses for a combo box: the control's id in the low
    // word, the code in the high word and the control's handle as lParam. It goes to the view's
    // window, as the view is the one that turns it into a commit.
    auto notify = [&](int code) {
        SendMessage(view(0)->getHWND(), WM_COMMAND, MAKEWPARAM(combo->getId(), code),
                    reinterpret_cast<LPARAM>(combo->getHWND()));
    };
    notify(CBN_CLOSEUP);
    EXPECT_EQ(ribbon->commits, 1);
    notify(CBN_KILLFOCUS);  // the focus loss after the close commits again only on its own
    EXPECT_EQ(ribbon->commits, 2);
    // While the ribbon updates nothing is committed.
    ribbon->getUpdateRight();
    // This is the same message that committed above. The only difference is the update right being
    // held, so the count staying at 2 shows that the right is what blocks the commit.
    notify(CBN_CLOSEUP);
    ribbon->releaseUpdateRight();
    EXPECT_EQ(ribbon->commits, 2);
}

TEST_F(SettingViews, ThePlotterLeavesOutTheLaserSettingsAndQuickTextHidesTheMoreButton) {
    UnifiedDesign design;
    // The plotter flag, the design and the selection are all in place before the filling, because
    // the ribbon decides by them which settings get a view.
    design.setSEITPlotterOn(1);
    auto* win = new FakeDesignWin(app.frame());
    win->setDesign(&design);
    PGTextBase quick;
    quick.setFromQuickText(1);
    win->setSelection(new PSelection(&quick), 0);
    ASSERT_EQ(
        fill({keep(new PMeasureData(&gLaserCutPower, 1, 0, 10)), keep(new PListData(&gLaserPlaceStop, &gNoYesData, 0))},
             win),
        0);
    // Both settings are laser settings and neither gets a view, yet the filling returned 0.
    // Leaving a setting out for the plotter is not a failure, unlike a label without a view, which
    // gives -1.
    EXPECT_EQ(ribbon->length(), 0);
    EXPECT_EQ(ribbon->isMoreAllowed(), 0);
    design.setSEITPlotterOn(0);
    quick.setFromQuickText(0);
    ribbon->clear();
    PButtonLabel button(701, "B");
    ASSERT_EQ(fill({keep(new PSetting(&button, 0))}, win), 0);
    EXPECT_EQ(ribbon->isMoreAllowed(), 1);
}

TEST_F(SettingViews, ClearAndReplaceWithTheShownListChangesNothing) {
    PSymbolComboLabel symbol(516, "Symbol");
    PList<PSetting*> list;
    list.add(keep(new PChoiceStringData(&symbol, "Heart", settingViewsNames({"Heart"}))));
    ASSERT_EQ(ribbon->clearAndReplaceWith(list, nullptr), 0);
    // The pointer is kept only to compare identity. The second call passes the same list, and the
    // same view object must still stand there; a ribbon that rebuilt itself would close the view
    // the user may be working in.
    PSView* shown = view(0);
    EXPECT_EQ(ribbon->clearAndReplaceWith(list, nullptr), 0);
    EXPECT_EQ(view(0), shown);
}

// The font view: the family switch and the embroidery fonts' pictures.
class FontViews : public SettingViews {
protected:
    void SetUp() override {
        // The base set-up comes first because it makes the ribbon. The fonts are registered after
        // it, but before any test fills the ribbon, since a font view builds its list from these
        // tables.
        SettingViews::SetUp();
        app.workstation().setFontPath((dir.str() + "/fonts").c_str());
        // The settings library's fonts, in the order of the setting's choices.
        for (auto [name, type] : {std::pair{"Arial", 0}, {"Script", 1}, {"Block", 1}, {"Cursive", 1}, {"Serif", 0}})
            gGTextFontData.addFont(name, type);
        // The embroidery fonts are registered a second time with a kind number and a file name.
        // The picture test below depends on both: the kind decides the flags of the entry and the
        // file name the path of its picture.
        MonoInfo::addFont("Script", 1, "Script.fnt");
        MonoInfo::addFont("Block", 2, "Block.fnt");
        MonoInfo::addFont("Cursive", 5, "");
    }
    PSetting* font(PFontComboLabel& label, const char* current) {
        // All five names are offered whatever the label allows. Sorting them into families is left
        // to the view, so a test sees the view's own filtering and not that of the data.
        return keep(new PChoiceStringData(&label, current,
                                          settingViewsNames({"Arial", "Script", "Block", "Cursive", "Serif"})));
    }
    PSFontComboView* fontView() const { return dynamic_cast<PSFontComboView*>(view(0)); }
    // Reads the inner font combo box, so the font view must stand first in the ribbon; with
    // another view there fontView gives null.
    std::vector<std::string> listed() const { return settingViewsEntries(fontView()->getFontCombo()); }
};

TEST_F(FontViews, EmbroideryFontsComeWithTheirPicturesAndKinds) {
    PFontComboLabel label(520, "Font", [] {
        PLabelTraits t;
        t.fontType = 8;
        return t;
    }());
    ASSERT_EQ(fill({font(label, "Script")}), 0);
    EXPECT_EQ(fontView()->getSwitchButton(), nullptr);  // one family: no switch
    // The list is in alphabetical order, not in the order of registration, which was Script,
    // Block, Cursive. Arial and Serif are missing because the label's traits ask for the
    // embroidery family alone.
    EXPECT_EQ(listed(), std::vector<std::string>({"Block", "Cursive", "Script"}));
    struct Case {
        const char* name;
        std::string picture;
        unsigned flags;
    } cases[] = {
        {"Script", dir.str() + "/fonts\\Script_fnt.PCX", 24},
        {"Block", dir.str() + "/fonts\\Block_fnt.PCX", 40},
        {"Cursive", "", 8},
    };
    for (auto& c : cases) {
        // The picture path is the font path, a backslash, and the file name with its dot turned
        // into an underscore plus ".PCX": Script.fnt gives Script_fnt.PCX. The flags all contain
        // 8; kind 1 adds 16 for 24, kind 2 adds 32 for 40, and kind 5 adds nothing.
        CFontObj* entry = fontView()->getFontCombo()->findFont(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(std::string(entry->GetFileName()), c.picture) << c.name;
        EXPECT_EQ(entry->GetFlags(), c.flags) << c.name;
    }
}

TEST_F(FontViews, TheSwitchFlipsTheFamilyAndBringsBackTheLastFontOfTheOther) {
    PFontComboLabel label(521, "Font");  // TrueType and embroidery
    PSetting* setting = font(label, "Serif");
    ASSERT_EQ(fill({setting}), 0);
    PSFontComboView* v = fontView();
    ASSERT_NE(v->getSwitchButton(), nullptr);
    // The image number tells the family: 1 for TrueType, 2 for embroidery. It follows from the
    // current value, and Serif was registered as a TrueType font.
    EXPECT_EQ(v->getSwitchImage(), 1);
    EXPECT_EQ(listed(), std::vector<std::string>({"Arial", "Serif"}));
    EXPECT_EQ(v->getFontCombo()->getSelString(), PString("Serif"));
    // The switch shows the family's picture: the TrueType icon, then the
    // embroidery one, drawn, not a blank face.
    HWND button = v->getSwitchButton()->getHWND();
    ASSERT_NE(button, nullptr);
    auto picture = [v] {
        // The button's look drawn on a canvas of the button's size.
        GBitmap canvas(23, 22, RGB(0, 0, 0));
        HDC dc = CreateCompatibleDC(nullptr);
        // A memory context has to get its former bitmap back before it is deleted, and the canvas
        // should be out of the context before its pixels are read. The old object is therefore
        // remembered here and selected again after the drawing.
        HGDIOBJ old = SelectObject(dc, canvas.getHandle());
        v->getSwitchButton()->getLook()->draw(dc, RECT{0, 0, 23, 22}, 0, 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        std::vector<uint32_t> pixels;
        // Only the inner part is compared: x from 4 to 18 and y from 4 to 15, which makes 15 * 12
        // = 180 pixels. The rim is left out so that the drawn edge of the button does not count as
        // part of the picture.
        for (int y = 4; y < 16; ++y)
            for (int x = 4; x < 19; ++x) {
                const COLORREF c = canvas.getPixel(x, y);
                pixels.push_back(uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
            }
        return pixels;
    };
    auto inked = [](const std::vector<uint32_t>& pixels) {
        const COLORREF f = GetSysColor(COLOR_3DFACE);
        // Packed in the same red, green, blue order as the pixels, so the two can be compared as
        // plain numbers. COLORREF itself keeps red in the lowest byte and would not match.
        const uint32_t face = uint32_t(GetRValue(f)) << 16 | uint32_t(GetGValue(f)) << 8 | GetBValue(f);
        return std::count_if(pixels.begin(), pixels.end(), [face](uint32_t p) { return p != face; });
    };
    const std::vector<uint32_t> trueType = picture();
    EXPECT_GT(inked(trueType), 12);
    // No embroidery font remembered: the first one; the choice is committed.
    SendMessage(button, PCButton::kSelectMessage, 0, 0);
    EXPECT_EQ(v->getSwitchImage(), 2);
    const std::vector<uint32_t> embroidery = picture();
    EXPECT_GT(inked(embroidery), 12);
    // Having enough ink would not prove that the picture changed, as the same icon drawn twice
    // passes that check. The two drawings must also differ from each other.
    EXPECT_NE(embroidery, trueType);
    EXPECT_EQ(listed(), std::vector<std::string>({"Block", "Cursive", "Script"}));
    EXPECT_EQ(setting->getString(), PString("Block"));  // the list is sorted
    EXPECT_EQ(ribbon->commits, 1);
    // Back: the TrueType font chosen before.
    SendMessage(button, PCButton::kSelectMessage, 0, 0);
    EXPECT_EQ(v->getSwitchImage(), 1);
    // Serif comes back although Arial stands first in the TrueType list. The switch remembers the
    // font in use when a family is left and takes the first entry only when nothing is remembered.
    EXPECT_EQ(setting->getString(), PString("Serif"));
    // Leaving the embroidery family stored Block as its last font, in the shared font data and not
    // in the view. It thus outlives this view.
    EXPECT_EQ(gGTextFontData.getLastEmbFont(), PString("Block"));
    // A view over an embroidery value starts with the embroidery fonts.
    ribbon->clear();
    ASSERT_EQ(fill({font(label, "Block")}), 0);
    EXPECT_EQ(fontView()->getSwitchImage(), 2);
    EXPECT_EQ(listed(), std::vector<std::string>({"Block", "Cursive", "Script"}));
}

// The selected lettering's settings put its font in the ribbon; a font
// picked there is the lettering's.
TEST_F(FontViews, TheLetteringsFontShowsInTheRibbonAndAFontPickedThereSetsIt) {
    UnifiedDesign design;
    SimplePath base;
    base.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    base.addTriple(SimplePathVertexTriple(DPoint(100, 0)));
    PGTextSeg lettering(&design, "ABC", base, -1, 0);
    PList<PSetting*> list;
    // These settings come from the lettering itself and not from the fixture, so a change made
    // through the ribbon has to arrive in the lettering object.
    lettering.getSettingList(list);
    ASSERT_EQ(ribbon->add(list, nullptr), 0);
    PSFontComboView* v = nullptr;
    // The lettering offers several settings and the place of its font is not fixed, so the views
    // are searched. The loop stops at the first font view, and null afterwards means that there is
    // none.
    for (int i = 0; i < ribbon->length() && !v; ++i) v = dynamic_cast<PSFontComboView*>(ribbon->getView(i));
    ASSERT_NE(v, nullptr) << "no Font field";
    EXPECT_EQ(v->getFontCombo()->getSelString(), PString("Block"));
    // Selecting the entry by code does not commit it. The close notification sent next does, just
    // as when the user closes the opened list.
    v->getFontCombo()->setSelString("Script");
    SendMessage(v->getHWND(), WM_COMMAND, MAKEWPARAM(v->getFontCombo()->getId(), CBN_CLOSEUP),
                reinterpret_cast<LPARAM>(v->getFontCombo()->getHWND()));
    EXPECT_EQ(ribbon->commits, 1);
    EXPECT_EQ(lettering.getFontName(), PString("Script"));
    // The shown settings belong to the local lettering and are not held by the fixture. The ribbon
    // must let go of them here, because TearDown runs only after the locals of the test are gone.
    ribbon->clear();
}

// The simple views: set, refresh and commit, each by its control.
TEST_F(SettingViews, ACheckViewShowsYesNoAndMixed) {
    // The yes and no texts come from the string resources, so they are set before the settings and
    // the view are built.
    getStringResManager()->setString(64, "Yes");
    getStringResManager()->setString(65, "No");
    PCheckLabel check(530, "Trim");
    PSetting* a = keep(new PListData(&check, &gNoYesData, 1));
    PSetting* b = keep(new PListData(&check, &gNoYesData, 1));
    ASSERT_EQ(fill({a, b}), 0);
    auto* box = static_cast<PCheckBox*>(view(0)->getControl());
    EXPECT_EQ(box->getCheck(), 0);  // "Yes": ticked
    struct Case {
        int a, b, state;
    } cases[] = {{0, 0, 2}, {1, 1, 0}, {0, 1, 1}};
    // The box's states differ from the Windows BST values, where 0 is unchecked. Here 0 means that
    // both settings hold choice 1, 2 that both hold choice 0, and 1 that they disagree.
    for (auto& c : cases) {
        a->setSelectedInd(c.a);
        b->setSelectedInd(c.b);
        ribbon->refreshAllViews();
        EXPECT_EQ(box->getCheck(), c.state) << c.a << c.b;
    }
    // The last round of the loop left the settings at 0 and 1, so the box is mixed at this point.
    // The checks from here on depend on that state.
    EXPECT_EQ(view(0)->useInput(), -1);           // mixed: nothing changes
    SendMessage(box->getHWND(), BM_CLICK, 0, 0);  // a click commits the box's state
    EXPECT_EQ(ribbon->commits, 1);
    EXPECT_EQ(a->getSelectedInd(), b->getSelectedInd());
}

TEST_F(SettingViews, AnEditViewConvertsInTheUsersUnitsAndPutsARefusedValueBack) {
    PEditLabel width(531, "Width");
    // The order of the cases matters. The first leaves the unit preferences untouched, and the
    // later ones change them for good, so it cannot come after them. The last one leaves imperial
    // units set for the rest of the test. The setting itself holds 2.54 throughout, which is shown
    // as 0.1 inch.
    struct Case {
        bool userContext;
        bool metric;
        const char* shown;
    } cases[] = {{false, false, "2.54 mm"}, {true, true, "2.54 mm"}, {true, false, "0.100\""}};
    for (auto& c : cases) {
        ribbon->clear();
        if (c.userContext) {
            if (c.metric)
                app.userContext().getUnitPreferences()->setMetric();
            else
                app.userContext().getUnitPreferences()->setImperial();
        }
        ASSERT_EQ(fill({keep(new PMeasureData(&width, 2.54, 0, 10))}), 0);
        EXPECT_EQ(view(0)->getControl()->getText(), PString(c.shown)) << c.shown;
    }
    // Imperial now: a text out of range and Enter: the old value, selected.
    auto* edit = static_cast<PEdit*>(view(0)->getControl());
    // The text is read in inches while the limits of 0 to 10 are in millimetres: 99 inches are
    // 2514.6 mm and far out of range.
    edit->setText("99");
    SendMessage(edit->getHWND(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(edit->getText(), PString("0.100\""));
    int start = -1, end = -1;
    edit->getSelection(start, end);
    // The restored text is six characters long, the inch sign included, so a selection from 0 to 6
    // covers all of it and the next key typed replaces it.
    EXPECT_EQ(std::pair(start, end), std::pair(0, 6));
    edit->setText("0.2");
    SendMessage(edit->getHWND(), WM_KEYDOWN, VK_RETURN, 0);
    // The setting keeps millimetres whatever the user's units are: 0.2 inch times 25.4 is 5.08.
    // The tolerance allows for the rounding of the conversion.
    EXPECT_NEAR(std::get<double>(ribbon->getSettingBag()[0]->getValue()), 5.08, 1e-9);
    // A second setting that disagrees empties the field.
    view(0)->addSetting(keep(new PMeasureData(&width, 1, 0, 10)));
    // The first setting now holds 5.08 and the added one 1. Adding a setting must refresh the view
    // at once, since nothing else is called in between.
    EXPECT_EQ(edit->getText(), PString(""));
}

TEST_F(SettingViews, AComboViewOffersItsValueAndKeepsARefusedText) {
    PComboLabel combo(532, "Size");
    PSetting* setting = keep(new PChoiceStringData(&combo, "Huge", settingViewsNames({"Small", "Large"})));
    ASSERT_EQ(fill({setting}), 0);
    // A current value outside the possible texts is put at the end of the list, so the view can
    // show it without disturbing the order of the regular ones.
    EXPECT_EQ(settingViewsEntries(comboOf(0)), std::vector<std::string>({"Small", "Large", "Huge"}));
    comboOf(0)->setText("Large");
    view(0)->updateRibbon();
    EXPECT_EQ(setting->getString(), PString("Large"));
}

TEST_F(SettingViews, AColourViewTakesNoRoomAndHearsTheNeedleBar) {
    auto* win = new FakeDesignWin(app.frame());
    gSegmentColorData.setSegmentColor(3);
    auto* a = new ThreadSetting(&gSegmentColor, ThreadIdentifier{1});
    auto* b = new ThreadSetting(&gSegmentColor, ThreadIdentifier{1});
    ASSERT_EQ(fill({keep(a), keep(b)}, win), 0);
    auto* colour = dynamic_cast<PSColorView*>(view(0));
    ASSERT_NE(colour, nullptr);
    // The view takes no width in the row. The colour is shown and chosen at the needle bar, which
    // reaches the view through the window's ribbon link checked next.
    EXPECT_EQ(colour->size(), 0);
    EXPECT_EQ(win->ribbonLink().colorView, colour);
    EXPECT_EQ(win->ribbonLink().needles, std::vector<int>({0}));  // the refresh shows the needle
    // Needles are counted from 0 and thread identifiers from 1, so needle 2 becomes thread 3. That
    // is also why thread 1 was shown as needle 0 above.
    colour->setNeedleNumber(2);
    EXPECT_EQ(a->getThreadId().needle, 3);
    EXPECT_EQ(b->getThreadId().needle, 3);
    colour->setNeedleNumber(3);  // past the palette's needles: nothing
    EXPECT_EQ(a->getThreadId().needle, 3);
    ribbon->clear();  // the closed view is freed; the link forgets it
    EXPECT_EQ(win->ribbonLink().colorView, nullptr);
}

// ---- picture choices: radio buttons and menu buttons ----

// A picture strip of n cells of size x size (generated pictures).
void addStrip(LPCSTR name, int n, int size) {
    ResourceBitmap b;
    // The cells lie side by side in one row: four cells of 24 give a strip of 96 by 24. The cell
    // width is stored too, since the total width alone does not tell how many pictures there are.
    b.width = n * size;
    b.height = size;
    b.cellWidth = size;
    platform::resources::addTestResource(RT_BITMAP, name, &b, sizeof b);
}

std::vector<UINT> settingViewsIds(const automation::TrackedMenu* m) {
    std::vector<UINT> r;
    // Without a menu the list stays empty, so a menu that never opened shows up as a failed
    // comparison and not as an access through a null pointer.
    if (m)
        for (auto& i : m->items) r.push_back(i.id);
    return r;
}

TEST_F(SettingViews, ARadioViewShowsOnePictureButtonPerChoiceAndCommitsTheClickedOne) {
    const PSettingChoices twelve(PSettingChoices::Shape{
        "c0|c1|c2|c3|c4|c5|c6|c7|c8|c9|c10|c11", "P0|P1|P2|P3|P4|P5|P6|P7|P8|P9|P10|P11", 1, -1, "", 0, {0, 0}, 0});
    PLabelTraits traits;
    // The label carries the choices as well as each setting does. Both point to the same local
    // object, which has to stay alive while the view is in use.
    traits.choices = &twelve;
    PRadioLabel label(540, "Corner", traits);
    for (int i = 0; i < 12; ++i) addStrip(("P" + std::to_string(i)).c_str(), 1, 19);
    PListData* a = new PListData(&label, &twelve, 3);
    PListData* b = new PListData(&label, &twelve, 3);
    ASSERT_EQ(fill({keep(a), keep(b)}), 0);
    auto* radio = dynamic_cast<PSRadioView*>(view(0));
    ASSERT_NE(radio, nullptr);
    ASSERT_EQ(radio->getButtons().length(), 12);
    for (int i = 0; i < 12; ++i) {
        PCRadio* button = radio->getButtons()[i];
        // A picture of 19 pixels gets 2 on each side, which makes a button of 23. The next button
        // starts 24 further on, leaving a gap of 1.
        EXPECT_EQ(button->getClientSize(), GPoint(23, 23));
        EXPECT_EQ(button->getTipText(), PString(i <= 9 ? ("c" + std::to_string(i)).c_str() : ""));
        EXPECT_EQ(button->isActive(), i == 3 ? 1 : 0) << i;
    }
    // Only the first ten buttons have a tip, so choices 10 and 11 have a picture but neither text
    // nor entry in the tooltip. The buttons themselves are not limited to ten.
    EXPECT_EQ(radio->getTooltip()->getToolCount(), 10);
    EXPECT_EQ(radio->getButtons()[1]->getPosition().x - radio->getButtons()[0]->getPosition().x, 24);

    // The user presses the eighth picture: both settings take its choice.
    testinput::click(radio->getButtons()[7]);
    EXPECT_EQ(radio->getButtons()[3]->isActive(), 0);
    EXPECT_EQ(a->getSelectedInd(), 7);
    EXPECT_EQ(b->getSelectedInd(), 7);
    EXPECT_EQ(ribbon->commits, 1);

    // Settings that disagree press no button.
    b->setSelectedInd(2);
    radio->refreshView();
    // The settings hold 7 and 2 now. With no common choice the button pressed before must be
    // released too, and none may take its place.
    for (PCRadio* button : radio->getButtons()) EXPECT_EQ(button->isActive(), 0);
}

TEST_F(SettingViews, ARadioViewWithoutItsPicturesHasNoButtonsAndChangesNothing) {
    const PSettingChoices two(PSettingChoices::Shape{"on|off", "MISSING_A|MISSING_B", 1, -1, "", 0, {0, 0}, 0});
    PLabelTraits traits;
    traits.choices = &two;
    PRadioLabel label(541, "Mode", traits);
    PListData* a = keep(new PListData(&label, &two, 1));
    ASSERT_EQ(fill({a}), 0);
    auto* radio = dynamic_cast<PSRadioView*>(view(0));
    ASSERT_NE(radio, nullptr);
    // No resource was added under either picture name, so no button can be made. The view itself
    // still exists, its input counts as accepted with 0, and the setting keeps choice 1.
    EXPECT_EQ(radio->getButtons().length(), 0);
    EXPECT_EQ(radio->useInput(), 0);
    EXPECT_EQ(radio->getValue()->getSelectedInd(), 1);
}

// The command menu of the program: a placeholder, the four commands and an
// item no command setting offers.
const MenuTemplateItem kCommandItems[] = {
    {MF_STRING, 1, "garbage", nullptr, 0},       {MF_STRING, 33000, "None", nullptr, 0},
    {MF_STRING, 33001, "Trim", nullptr, 0},      {MF_STRING, 33002, "Stop", nullptr, 0},
    {MF_STRING, 33003, "Frame Out", nullptr, 0}, {MF_STRING, 33007, "Not a command", nullptr, 0},
};
// The number at the end is the length of the item array and has to be kept in step with it,
// because the pointer alone does not tell how many items follow.
const MenuTemplateItem kCommandBar[] = {{MF_POPUP, 0, "Command", kCommandItems, 6}};
// The three choices map to the commands 33100 to 33102. The first item and 33103 lie outside that
// range and must be missing from the menu the view shows.
const MenuTemplateItem kSequinItems[] = {
    {MF_STRING, 1, "garbage", nullptr, 0},
    {MF_STRING, 33100, "Off", nullptr, 0},
    {MF_STRING, 33101, "Outline", nullptr, 0},
    {MF_STRING, 33102, "Filled", nullptr, 0},
    {MF_STRING, 33103, "Past the choices", nullptr, 0},
};
const MenuTemplateItem kSequinBar[] = {{MF_POPUP, 0, "Sequins", kSequinItems, 5}};

// Command and sequin lists of four and three choices, with the menus,
// pictures and tips below.
const PSettingChoices kTestCommands(PSettingChoices::Shape{
    "None|Trim|Stop|Frame Out", "", 1, 30010, "COMMANDMENU", 33000, {9140, 9141}, 0});
// A command's number minus the first command gives the choice: 33102 - 33100 = 2, "Filled". The
// picture strip needs one cell for each choice, in the same order.
const PSettingChoices kTestSequins(PSettingChoices::Shape{
    "Off|Outline|Filled", "", 1, 30012, "SEQUINSHOWSETTINGS", 33100, {9144, 9145}, 0});

// The menus, pictures and tip texts the command and sequin views ask for.
void addChoiceMenuResources() {
    platform::resources::addTestMenuTemplate("COMMANDMENU", MenuTemplate{kCommandBar, 1});
    platform::resources::addTestMenuTemplate("SEQUINSHOWSETTINGS", MenuTemplate{kSequinBar, 1});
    // The strip numbers, menu names and tip numbers here must match those in the two choice lists
    // above; otherwise a view finds no picture, menu or text. The strips have 4 and 3 cells, one
    // for each choice.
    addStrip(MAKEINTRESOURCE(30010), 4, 24);
    addStrip(MAKEINTRESOURCE(30012), 3, 24);
    // The first text of each pair is filled with the label alone, the second with label and
    // choice. "%1: %2" thus becomes "Start: Stop" for choice 2 of the start command.
    getStringResManager()->setString(9140, "%1");
    getStringResManager()->setString(9141, "%1: %2");
    getStringResManager()->setString(9144, "%1");
    getStringResManager()->setString(9145, "%1: %2");
    gStartCmd.setLabel("Start");
}

class ChoiceMenuViews : public SettingViews {
protected:
    void SetUp() override {
        SettingViews::SetUp();
        addChoiceMenuResources();
    }
};

// The ribbon: special views first, at most ten views and the invisible
// setting's, the plotter's laser settings left out.
TEST_F(SettingViews, TheRibbonCapsItsViewsAndPutsTheSpecialOnesFirst) {
    // The settings point to their labels. Holding each label by unique_ptr keeps its address when
    // the vector grows, which a vector of plain labels would not.
    std::vector<std::unique_ptr<PSymbolComboLabel>> labels;
    std::vector<PSetting*> ordinary;
    for (int i = 0; i < 12; ++i) {
        labels.push_back(std::make_unique<PSymbolComboLabel>(600 + i, "S"));
        ordinary.push_back(keep(new PChoiceStringData(labels.back().get(), "x", settingViewsNames({"x"}))));
    }
    PList<PSetting*> list;
    for (int i = 0; i < 11; ++i) list.add(ordinary[size_t(i)]);
    ASSERT_EQ(ribbon->add(list, nullptr), 0);
    // Ten of the eleven settings get their own view. The eleventh goes to a view of the invisible
    // setting, which is added behind them, so the total is again eleven.
    ASSERT_EQ(ribbon->length(), 11);
    EXPECT_TRUE(view(10)->isCompatible(gInvisibleSetting));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(view(i)->isCompatible(*labels[size_t(i)])) << i;
    // Setting of the same label share a view; a plain label gets none.
    PLabel plain(700, "plain");
    plain.setRibbonView(1);
    ribbon->clear();
    PSetting* sameA = keep(new PChoiceStringData(labels[0].get(), "x", settingViewsNames({"x"})));
    EXPECT_EQ(fill({sameA, ordinary[0]}), 0);
    EXPECT_EQ(ribbon->length(), 1);
    EXPECT_EQ(view(0)->getSettings().length(), 2);
    // Asking for a ribbon view is not enough: the registry has no view kind for a plain label, so
    // the filling reports -1.
    EXPECT_EQ(fill({keep(new PSetting(&plain, 0))}), -1);
    // The more button still works after a failed filling.
    ASSERT_NE(ribbon->getMoreButton(), nullptr);
    ribbon->getMoreButton()->useInput();

    // The start, stop and sequin views stand first in that order, whenever
    // they come; past the cap they still get their own view.
    addChoiceMenuResources();
    ribbon->clear();
    PSetting* start = keep(new PListData(&gStartCmd, &kTestCommands, 1));
    PSetting* stop = keep(new PListData(&gStopCmd, &kTestCommands, 1));
    PSetting* sequin = keep(new PListData(&gSequinShowSettings, &kTestSequins, 0));
    // The special settings come in mixed with ordinary ones, and the start command comes only with
    // a later filling. The order checked below therefore depends on the ribbon's sorting and not
    // on the order of arrival.
    ASSERT_EQ(fill({ordinary[0], stop, ordinary[1], sequin}), 0);
    ASSERT_EQ(fill({start}), 0);
    ASSERT_EQ(ribbon->length(), 5);
    const PLabel* order[] = {&gStartCmd, &gStopCmd, &gSequinShowSettings, labels[0].get(), labels[1].get()};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(view(i)->isCompatible(*order[i])) << i;
    ribbon->clear();
    for (int i = 0; i < 11; ++i) ASSERT_EQ(fill({ordinary[size_t(i)]}), 0);
    ASSERT_EQ(fill({sequin, stop}), 0);
    // Ten ordinary views, the view of the invisible setting, and the two special ones make 13. The
    // special views are placed in front and push none of the others out.
    ASSERT_EQ(ribbon->length(), 13);
    EXPECT_TRUE(view(0)->isCompatible(gStopCmd));
    EXPECT_TRUE(view(1)->isCompatible(gSequinShowSettings));
    EXPECT_TRUE(view(2)->isCompatible(*labels[0]));
    EXPECT_TRUE(view(12)->isCompatible(gInvisibleSetting));
}

// The layout of the one-row ribbon (1000 wide, margin and gap 3): views side
// by side from the margin; the first view that leaves no room for the more
// button stops the row, the button standing at the right end; the final
// view needs no room for the button.
TEST_F(SettingViews, TheRibbonRowEndsWithTheMoreButtonWhereTheViewsNoLongerFit) {
    std::vector<std::unique_ptr<PSymbolComboLabel>> labels;
    std::vector<PSetting*> settings;
    for (int i = 0; i < 3; ++i) {
        labels.push_back(std::make_unique<PSymbolComboLabel>(600 + i, "S"));
        settings.push_back(keep(new PChoiceStringData(labels.back().get(), "x", settingViewsNames({"x"}))));
    }
    PSMore* more = ribbon->getMoreButton();
    ASSERT_NE(more, nullptr);
    // Measures the whole window with its border, as the layout places windows by their outer size
    // and not by their client area.
    auto widthOf = [](PWindowObject* w) {
        RECT r{};
        GetWindowRect(w->getHWND(), &r);
        return static_cast<int>(r.right - r.left);
    };
    // Reads the window's own style bit. IsWindowVisible would also ask the parents, and would
    // report a view as hidden whenever the frame is not shown.
    auto shown = [](PWindowObject* w) { return (GetWindowLong(w->getHWND(), GWL_STYLE) & WS_VISIBLE) != 0; };
    const int moreW = widthOf(more);
    ASSERT_GT(moreW, 6);
    ASSERT_EQ(ribbon->getClientSize().x, 1000);
    // The right limit is 1000 - 3 = 997. Widths 400 and 590 put the second view at 3 + 400 + 3 =
    // 406, ending at 996, so it fits as the final one. With another view behind it the gap and the
    // button would need room too, so it is hidden and the button stands at the end.
    struct Case {
        const char* what;
        std::vector<int> widths;
        std::vector<int> xs;  // of the shown views
        int moreX;            // -1: the more button hidden
    } cases[] = {
        {"all fit", {100, 100, 100}, {3, 106, 209}, -1},
        {"the final view fits without the button's room", {400, 590}, {3, 406}, -1},
        {"a view before another leaves no room for the button", {400, 590, 10}, {3}, 1000 - 3 - moreW},
        {"the first view leaves no room for the button", {1000 - moreW - 5, 10}, {}, 3},
        {"a single first view needs no room for the button", {990}, {3}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ribbon->clear();
        PList<PSetting*> list;
        for (size_t i = 0; i < c.widths.size(); ++i) list.add(settings[i]);
        ASSERT_EQ(ribbon->add(list, nullptr), 0);
        ASSERT_EQ(ribbon->length(), static_cast<int>(c.widths.size()));
        // The widths are forced after the filling, because each view sets its own size when it is
        // added. Only the following organize lays the row out with the widths of the case.
        for (size_t i = 0; i < c.widths.size(); ++i) view(int(i))->size(c.widths[i], 29);
        ribbon->organize();
        for (size_t i = 0; i < c.widths.size(); ++i) {
            SCOPED_TRACE(i);
            // The shown views are the first ones without a gap. Once one does not fit, every view
            // behind it is hidden too, even one that is narrow enough, such as the 10 in the third
            // case.
            EXPECT_EQ(shown(view(int(i))), i < c.xs.size());
            if (i < c.xs.size()) {
                EXPECT_EQ(view(int(i))->getPosition(), GPoint(c.xs[i], 3));
            }
        }
        EXPECT_EQ(shown(more), c.moreX >= 0);
        if (c.moreX >= 0) {
            EXPECT_EQ(more->getPosition(), GPoint(c.moreX, 3));
        }
    }
}

TEST_F(ChoiceMenuViews, ACommandButtonViewPlacesItsPictureAndArrowAtTheRightEnd) {
    PListData* start = keep(new PListData(&gStartCmd, &kTestCommands, 1));
    ASSERT_EQ(fill({start}), 0);
    auto* v = dynamic_cast<PSCommandButtonView*>(view(0));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), 40);
    v->size(40, 30);
    EXPECT_EQ(v->getPictureButton()->getPosition(), GPoint(2, 3));
    EXPECT_EQ(v->getArrowButton()->getPosition(), GPoint(27, 3));
    // Made hidden, shown once a setting arrived.
    auto shown = [](PWindowObject* w) { return (GetWindowLong(w->getHWND(), GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(shown(v->getPictureButton()));
    EXPECT_TRUE(shown(v->getArrowButton()));
    // The four images are the cells of the command strip, and the index is the setting's choice.
    // The two tools of the tooltip are the picture button and the arrow.
    EXPECT_EQ(v->getLook()->getImageList()->getCount(), 4);
    EXPECT_EQ(v->getLook()->getImageIndex(), 1);
    EXPECT_EQ(v->getTooltip()->getToolCount(), 2);
}

TEST_F(ChoiceMenuViews, TheMenuOffersOnlyTheChoicesAndAChoiceGoesToEverySetting) {
    PListData* a = keep(new PListData(&gStartCmd, &kTestCommands, 0));
    PListData* b = keep(new PListData(&gStartCmd, &kTestCommands, 0));
    ASSERT_EQ(fill({a, b}), 0);
    auto* v = dynamic_cast<PSCommandButtonView*>(view(0));
    ASSERT_NE(v, nullptr);
    // The answer has to be laid down before the click, because the menu is opened and answered
    // while the click is still being handled.
    automation::expectPopupMenu(33002);
    testinput::click(v->getArrowButton());
    EXPECT_EQ(settingViewsIds(automation::lastTrackedMenu()), std::vector<UINT>({33000, 33001, 33002, 33003}));
    // The menu opens at the view's lower left corner, wherever the button pressed lies within it.
    // Menus are placed in screen coordinates, so the corner is converted first.
    GPoint corner(0, v->getClientSize().y);
    v->clientToScreen(corner);
    EXPECT_EQ(automation::lastTrackedMenu()->x, corner.x);
    EXPECT_EQ(automation::lastTrackedMenu()->y, corner.y);
    EXPECT_EQ(a->getSelectedInd(), 2);
    EXPECT_EQ(b->getSelectedInd(), 2);
    EXPECT_EQ(v->getLook()->getImageIndex(), 2);
    EXPECT_EQ(ribbon->commits, 1);
    // A command that is no choice is taken and ignored.
    PEvent stray(v, WM_COMMAND, 33007, 0);
    // 33007 - 33000 is 7, past the four choices. The result 1 says that the event was handled, so
    // it is not passed on, although no setting changes.
    EXPECT_EQ(v->processCommandEvent(stray), 1);
    EXPECT_EQ(a->getSelectedInd(), 2);
}

TEST_F(ChoiceMenuViews, AfterAMenuTheNextClickOnlyDismissesIt) {
    PListData* a = keep(new PListData(&gStartCmd, &kTestCommands, 0));
    ASSERT_EQ(fill({a}), 0);
    auto* v = dynamic_cast<PSCommandButtonView*>(view(0));
    ASSERT_NE(v, nullptr);
    testinput::click(v->getPictureButton());
    // No answer was laid down, so the menu closes without a choice. The view remembers that a menu
    // was shown: the second click only clears this, which keeps the count at 1, and the third
    // opens a menu again.
    EXPECT_EQ(automation::trackedMenus().size(), 1u);
    EXPECT_EQ(v->getPictureButton()->isSelected(), 0);
    testinput::click(v->getPictureButton());
    EXPECT_EQ(automation::trackedMenus().size(), 1u);
    EXPECT_EQ(v->isMenuShown(), 0);
    testinput::click(v->getPictureButton());
    EXPECT_EQ(automation::trackedMenus().size(), 2u);
}

TEST_F(ChoiceMenuViews, TheTipNamesTheLabelAndTheChoiceUnlessItIsTheInitialOne) {
    struct Case {
        int a, b;  // the two settings' choices
        const char* tip;
        int image;
    };
    const Case cases[] = {
        {2, 2, "Start: Stop", 2},
        {0, 0, "Start", 0},  // the initial choice: tip 0 with the label
        {3, 1, "Start", 3},  // disagreeing: the preferred choice, tip 0
    };
    for (const Case& c : cases) {
        // All rounds use the same label. Without clearing, the new settings would join the view of
        // the round before and their choices would mix with the old ones.
        ribbon->clear();
        PListData* a = keep(new PListData(&gStartCmd, &kTestCommands, c.a));
        PListData* b = keep(new PListData(&gStartCmd, &kTestCommands, c.b));
        ASSERT_EQ(fill({a, b}), 0);
        auto* v = dynamic_cast<PSCommandButtonView*>(view(0));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->getPictureButton()->getTipText(), PString(c.tip)) << c.a << "," << c.b;
        EXPECT_EQ(v->getTooltip()->getTipText(v->getArrowButton()), PString(c.tip));
        EXPECT_EQ(v->getLook()->getImageIndex(), c.image);
    }
}

TEST_F(ChoiceMenuViews, TheSequinViewHasNoArrowAndOffersTheChoicesInRange) {
    PListData* s = keep(new PListData(&gSequinShowSettings, &kTestSequins, 0));
    ASSERT_EQ(fill({s}), 0);
    auto* v = dynamic_cast<PSSequinShowSettingsView*>(view(0));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), 24);
    EXPECT_EQ(v->getArrowButton(), nullptr);
    // There is no arrow here, so the picture button opens the menu. The command 33102 then has to
    // arrive as choice 2.
    automation::expectPopupMenu(33102);
    testinput::click(v->getPictureButton());
    EXPECT_EQ(settingViewsIds(automation::lastTrackedMenu()), std::vector<UINT>({33100, 33101, 33102}));
    EXPECT_EQ(s->getSelectedInd(), 2);
    // A setting of another label is ignored.
    PListData other(&gStartCmd, &kTestCommands, 1);
    // The setting lives on the stack of the test and is not for this view's label. The view must
    // turn it away and keep its list at one entry, so no pointer to it remains.
    v->addSetting(&other);
    EXPECT_EQ(v->getSettings().length(), 1);
}

TEST_F(SettingViews, TheMoreButtonIsAPictureButtonThatMovesTheRibbonOn) {
    // The picture and the tip text must exist before create, which decides there between a picture
    // button and the plain push button.
    addStrip("RIBBONDOWN", 1, 16);
    getStringResManager()->setString(136, "Show more settings");
    auto* more = new PSMore(ribbon, nullptr, "-->");
    more->create();
    PCImageListButton* button = more->getButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(more->getControl(), nullptr);  // the push button gave way
    // The picture of 16 pixels gets a button of 24, with 4 on each side.
    EXPECT_EQ(button->getClientSize(), GPoint(24, 24));
    EXPECT_EQ(button->getTipText(), PString("Show more settings"));
    testinput::click(button);
    EXPECT_EQ(ribbon->forwards, 1);
    // This button was made by the test beside the ribbon's own one, so the test frees it.
    delete more;
}

}  // namespace
