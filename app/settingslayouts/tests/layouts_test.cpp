// Every page layout built in a real property dialog: each bound id gets its
// typed control object, group boxes come before the radio buttons they carry
// and frame what they group, shared spots stay one spot, every bound id but a
// known few stands in its template, and a page whose window cannot be made
// binds nothing.
#include "core/platform.h"
#include "corvane/PCustomConnectionEndCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PStringResManager.h"
#include "settingslayouts/LayoutTemplates.h"
#include "settingslayouts/PCStaticImageTextPreview.h"
#include "settingslayouts/PSAppliqueBase.h"
#include "settingslayouts/PSAutoBoringBase.h"
#include "settingslayouts/PSCarveBase.h"
#include "settingslayouts/PSCascadeFillBase.h"
#include "settingslayouts/PSChainBase.h"
#include "settingslayouts/PSChenBase.h"
#include "settingslayouts/PSChenEffectBase.h"
#include "settingslayouts/PSCmdBase.h"
#include "settingslayouts/PSComplexSequinFillBase.h"
#include "settingslayouts/PSConnectionBase.h"
#include "settingslayouts/PSControlBase.h"
#include "settingslayouts/PSCornerBase.h"
#include "settingslayouts/PSCrossBase.h"
#include "settingslayouts/PSDogstitchBase.h"
#include "settingslayouts/PSDogstitchEffectBase.h"
#include "settingslayouts/PSEStitchBase.h"
#include "settingslayouts/PSFillBase.h"
#include "settingslayouts/PSFillEffectsBase.h"
#include "settingslayouts/PSFractalFillBase.h"
#include "settingslayouts/PSGTextAuxBase.h"
#include "settingslayouts/PSGTextBase.h"
#include "settingslayouts/PSLaserBitmapCutBase.h"
#include "settingslayouts/PSLaserCutBase.h"
#include "settingslayouts/PSLaserFillRasterBase.h"
#include "settingslayouts/PSMossBase.h"
#include "settingslayouts/PSProgFillBase.h"
#include "settingslayouts/PSPullCompBase.h"
#include "settingslayouts/PSPushCompBase.h"
#include "settingslayouts/PSQCBase.h"
#include "settingslayouts/PSRhinestoneBase.h"
#include "settingslayouts/PSRhinestoneFillBase.h"
#include "settingslayouts/PSRunBase.h"
#include "settingslayouts/PSSatinEffectBase.h"
#include "settingslayouts/PSSequinBase.h"
#include "settingslayouts/PSSpiroBase.h"
#include "settingslayouts/PSSteilBase.h"
#include "settingslayouts/PSStitchBase.h"
#include "settingslayouts/PSTatamiBase.h"
#include "settingslayouts/PSUnderBase.h"
#include "settingslayouts/PSWaveBase.h"
#include "shell/Strings.h"
#include "stitchsettings/SettingsSheet.h"
#include "tamsic/Sequins.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// A page over the layout that binds no setting.
template <class Layout>
class Harness : public Layout {
public:
    template <class... Args>
    explicit Harness(PWindowObject* parent, Args... args) : Layout(parent, args...) {}
    int bindSettings(const PList<PSetting*>&) override { return 0; }
};

template <class Layout>
PSPage* make(PWindowObject* parent) {
    return new Harness<Layout>(parent, 0);
}
// The programmed-fill layout takes its run-pattern flag first.
template <>
PSPage* make<PSProgFillBase>(PWindowObject* parent) {
    return new Harness<PSProgFillBase>(parent, 0, 0);
}
// The laser control layout takes the parent only.
template <>
PSPage* make<PSControlBase>(PWindowObject* parent) {
    return new Harness<PSControlBase>(parent);
}

struct LayoutCase {
    int number;
    PSPage* (*make)(PWindowObject*);
    size_t bytes;  // the layout class's size
};
const LayoutCase kLayouts[] = {
    {64, make<PSTatamiBase>, sizeof(PSTatamiBase)},
    {83, make<PSSteilBase>, sizeof(PSSteilBase)},
    {79, make<PSSatinEffectBase>, sizeof(PSSatinEffectBase)},
    {67, make<PSDogstitchBase>, sizeof(PSDogstitchBase)},
    {53, make<PSFillBase>, sizeof(PSFillBase)},
    {81, make<PSFillEffectsBase>, sizeof(PSFillEffectsBase)},
    {87, make<PSGTextBase>, sizeof(PSGTextBase)},
    {89, make<PSGTextAuxBase>, sizeof(PSGTextAuxBase)},
    {54, make<PSRunBase>, sizeof(PSRunBase)},
    {77, make<PSPullCompBase>, sizeof(PSPullCompBase)},
    {100, make<PSPushCompBase>, sizeof(PSPushCompBase)},
    {56, make<PSUnderBase>, sizeof(PSUnderBase)},
    {213, make<PSAutoBoringBase>, sizeof(PSAutoBoringBase)},
    {68, make<PSDogstitchEffectBase>, sizeof(PSDogstitchEffectBase)},
    {90, make<PSSequinBase>, sizeof(PSSequinBase)},
    {94, make<PSComplexSequinFillBase>, sizeof(PSComplexSequinFillBase)},
    {211, make<PSRhinestoneBase>, sizeof(PSRhinestoneBase)},
    {212, make<PSRhinestoneFillBase>, sizeof(PSRhinestoneFillBase)},
    {76, make<PSCornerBase>, sizeof(PSCornerBase)},
    {72, make<PSProgFillBase>, sizeof(PSProgFillBase)},
    {91, make<PSWaveBase>, sizeof(PSWaveBase)},
    {60, make<PSCarveBase>, sizeof(PSCarveBase)},
    {214, make<PSFractalFillBase>, sizeof(PSFractalFillBase)},
    {74, make<PSAppliqueBase>, sizeof(PSAppliqueBase)},
    {92, make<PSEStitchBase>, sizeof(PSEStitchBase)},
    {52, make<PSChenBase>, sizeof(PSChenBase)},
    {93, make<PSSpiroBase>, sizeof(PSSpiroBase)},
    {65, make<PSChenEffectBase>, sizeof(PSChenEffectBase)},
    {63, make<PSMossBase>, sizeof(PSMossBase)},
    {98, make<PSChainBase>, sizeof(PSChainBase)},
    {61, make<PSQCBase>, sizeof(PSQCBase)},
    {85, make<PSCrossBase>, sizeof(PSCrossBase)},
    {66, make<PSCascadeFillBase>, sizeof(PSCascadeFillBase)},
    {57, make<PSCmdBase>, sizeof(PSCmdBase)},
    {215, make<PSStitchBase>, sizeof(PSStitchBase)},
    {95, make<PSLaserCutBase>, sizeof(PSLaserCutBase)},
    {97, make<PSLaserBitmapCutBase>, sizeof(PSLaserBitmapCutBase)},
    {96, make<PSLaserFillRasterBase>, sizeof(PSLaserFillRasterBase)},
    {99, make<PSConnectionBase>, sizeof(PSConnectionBase)},
    {216, make<PSControlBase>, sizeof(PSControlBase)},
};

const LayoutTemplateData& dataOf(int number) {
    for (const auto& d : layoutTemplates())
        if (d.number == number) return d;
    throw std::out_of_range("no template");
}

const char* expectedClass(LayoutBind b) {
    switch (b) {
    case LayoutBind::Static: return "PStatic";
    case LayoutBind::Edit: return "PEdit";
    case LayoutBind::Combo: return "PComboBox";
    case LayoutBind::ImgCombo: return "PImgComboBox";
    case LayoutBind::Check: return "PCheckBox";
    case LayoutBind::Radio: return "PRadioButton";
    case LayoutBind::GroupBox: return "PGroupBox";
    case LayoutBind::Button: return "PButton";
    case LayoutBind::FontCombo: return "PFontCombo";
    case LayoutBind::FillPatCombo: return "PFillPatCombo";
    case LayoutBind::SequinShapeCombo: return "PSequinShapeCombo";
    case LayoutBind::ConnectionEndCombo: return "PCustomConnectionEndCombo";
    case LayoutBind::Image: return "PCStaticImage";
    case LayoutBind::TextPreview: return "PCStaticImageTextPreview";
    case LayoutBind::None: return "";
    }
    return "";
}

// Whether the icon has a pixel other than the dialog face it is drawn on.
bool drawsSomething(HICON icon) {
    BITMAP bm{};
    if (!GetObject(reinterpret_cast<HGDIOBJ>(icon), sizeof bm, &bm)) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(icon));
    bool drawn = false;
    for (int y = 0; y < bm.bmHeight && !drawn; ++y)
        for (int x = 0; x < bm.bmWidth && !drawn; ++x) drawn = GetPixel(dc, x, y) != GetSysColor(COLOR_BTNFACE);
    SelectObject(dc, old);
    DeleteDC(dc);
    return drawn;
}

RECT rectIn(HWND page, HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(page, &tl);
    ScreenToClient(page, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

// The page's control objects by id, in the order they were made.
std::vector<PControl*> controlsOf(PSPage* page) {
    std::vector<PControl*> out;
    for (int i = 0; i < page->getChildren().length(); ++i)
        if (auto* c = dynamic_cast<PControl*>(page->getChildren()[i])) out.push_back(c);
    return out;
}

class LayoutsTest : public ::testing::Test {
protected:
    ~LayoutsTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    // Runs a sheet with the page and the script on the shown page.
    void show(PSPage* page, PPropertyDlg& dlg, std::function<void(ModalDialog&, HWND)> script) {
        dlg.addPage(page);
        automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
            auto pageHwnd = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            script(d, pageHwnd);
            d.end(IDCANCEL);
        });
        EXPECT_EQ(dlg.create(), 2);
    }
    // Runs a sheet with the page bound to the segment's settings and the
    // script on it: the values OK wrote.
    std::vector<std::string> runBound(PSPage* page, const PSetBag& segment, std::function<void(ModalDialog&)> script) {
        PList<PSetting*> changed;
        PPropertyDlg dlg(nullptr, "Layouts");
        page->setSheetContext(&changed, nullptr, 0, 0);
        EXPECT_EQ(page->bindSettings(segment.getSettings()), 0);
        dlg.addPage(page);
        automation::expectDialog("PropertySheet", std::move(script));
        EXPECT_EQ(dlg.create(), IDOK);
        std::vector<std::string> written;
        for (PSetting* s : changed) {
            written.push_back(s->getString().str());
            delete s;
        }
        return written;
    }
    TempDir dir;
};

TEST_F(LayoutsTest, EveryBoundIdGetsItsTypedControlInItsPlace) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.number);
        const LayoutTemplateData& data = dataOf(c.number);
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = c.make(&dlg);
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) {
            ASSERT_NE(pageHwnd, nullptr);
            std::map<int, size_t> order;  // id -> when its object was made
            std::vector<PControl*> made = controlsOf(page);
            for (size_t i = 0; i < made.size(); ++i) order[made[i]->getId()] = i;
            RECT client{};
            GetClientRect(pageHwnd, &client);
            for (const LayoutControl& ctl : data.controls) {
                if (ctl.id == -1 || ctl.kind == LayoutKind::Absent) continue;
                HWND h = GetDlgItem(pageHwnd, ctl.id);
                ASSERT_NE(h, nullptr) << ctl.id;
                EXPECT_EQ(IsWindowVisible(h) != 0, !(ctl.styles & kHidden)) << ctl.id;
                RECT r = rectIn(pageHwnd, h);
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                    << ctl.id << " lies inside the page";
                if (ctl.frame) {
                    RECT box = rectIn(pageHwnd, GetDlgItem(pageHwnd, ctl.frame));
                    EXPECT_TRUE(r.left >= box.left && r.top >= box.top && r.right <= box.right &&
                                std::min(r.bottom, r.top + 14) <= box.bottom)
                        << ctl.frame << " frames " << ctl.id;
                }
                if (ctl.bind == LayoutBind::None) continue;
                auto* obj = PWindowObject::getWinPtr(h);
                ASSERT_NE(obj, nullptr) << ctl.id;
                EXPECT_STREQ(obj->getClassName(), expectedClass(ctl.bind)) << ctl.id;
                if (ctl.bind == LayoutBind::Image) {
                    HICON icon = dynamic_cast<PCStaticImage*>(obj)->getIcon();
                    ASSERT_NE(icon, nullptr) << ctl.id << " shows icon " << ctl.arg;
                    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, STM_GETIMAGE, IMAGE_ICON, 0)), icon);
                    EXPECT_TRUE(drawsSomething(icon)) << ctl.arg;
                }
                if (ctl.bind == LayoutBind::Radio) {
                    auto* radio = dynamic_cast<PRadioButton*>(obj);
                    if (!ctl.radioBox) {
                        EXPECT_EQ(radio->getGroup(), nullptr) << ctl.id;
                        continue;
                    }
                    ASSERT_NE(radio->getGroup(), nullptr) << ctl.id;
                    EXPECT_EQ(radio->getGroup()->getId(), ctl.radioBox);
                    EXPECT_LT(order[ctl.radioBox], order[ctl.id]) << "the group box is made first";
                }
            }
            for (auto [a, b] : data.sameSpot) {
                RECT ra = rectIn(pageHwnd, GetDlgItem(pageHwnd, a)), rb = rectIn(pageHwnd, GetDlgItem(pageHwnd, b));
                EXPECT_TRUE(ra.left == rb.left && ra.top == rb.top && ra.right == rb.right && ra.bottom == rb.bottom)
                    << a << " and " << b << " share a spot";
            }
            // A person can look at the page: BRIND_LAYOUT_PNG_DIR keeps the pictures.
            const char* keep = std::getenv("BRIND_LAYOUT_PNG_DIR");
            std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : dir.path;
            std::string png = (folder / ("layout_" + std::to_string(c.number) + ".png")).string();
            EXPECT_TRUE(automation::renderWindowToPng(pageHwnd, png));
            EXPECT_GT(std::filesystem::file_size(png), 0u);
        });
    }
}

TEST_F(LayoutsTest, OnlyAKnownFewBoundIdsAreMissingFromTheirTemplates) {
    // Ids a layout binds although its template has no such control: their
    // objects exist, have no window and do nothing.
    const std::set<int> expected{5164, 5165, 5359, 5360, 5926, 5927, 5928, 5929, 4562};
    std::set<int> missing;
    for (const LayoutCase& c : kLayouts) {
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = c.make(&dlg);
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) {
            ASSERT_NE(pageHwnd, nullptr);
            std::multiset<int> ids;
            for (PControl* ctl : controlsOf(page)) {
                ids.insert(ctl->getId());
                if (GetDlgItem(pageHwnd, ctl->getId())) continue;
                missing.insert(ctl->getId());
                EXPECT_EQ(ctl->getHWND(), nullptr);
                ctl->setText("nothing");
                EXPECT_EQ(ctl->getText(), "");
            }
            EXPECT_LE(ids.count(5219), 1u) << c.number << ": one object per id";
        });
    }
    EXPECT_EQ(missing, expected);
}

// What the layout's own members hold: the bytes of the layout class beyond
// its PSPage, read a pointer-sized slot at a time. A page class reads its
// controls through these members alone, so a control the layout made but
// never stored (a wrong id in its set-up), or a member it never set, is one
// the page cannot reach.
struct MemberValues {
    std::set<const void*> held;
    int empty = 0;  // slots holding null
};
MemberValues layoutMemberValues(PSPage* page, size_t layoutBytes) {
    MemberValues r;
    const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<void*>(page));
    for (size_t at = sizeof(PSPage); at + sizeof(void*) <= layoutBytes; at += alignof(void*)) {
        const void* value = nullptr;
        std::memcpy(&value, bytes + at, sizeof value);
        if (value)
            r.held.insert(value);
        else
            ++r.empty;
    }
    return r;
}

TEST_F(LayoutsTest, EveryControlALayoutBindsIsHeldByOneOfItsMembers) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.number);
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = c.make(&dlg);
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) {
            ASSERT_NE(pageHwnd, nullptr);
            MemberValues members = layoutMemberValues(page, c.bytes);
            const std::set<const void*>& held = members.held;
            // Every member is a control's but the programmed layout's flag and
            // the laser control layout's grid and font.
            if (c.number != 72 && c.number != 216) {
                EXPECT_EQ(members.empty, 0) << "a member left null";
            }
            std::map<int, PControl*> made;
            for (PControl* ctl : controlsOf(page)) made.emplace(ctl->getId(), ctl);
            for (const LayoutControl& ctl : dataOf(c.number).controls) {
                if (ctl.id == -1 || ctl.bind == LayoutBind::None) continue;
                auto it = made.find(ctl.id);
                ASSERT_NE(it, made.end()) << ctl.id << " has its object";
                bool absent = ctl.kind == LayoutKind::Absent;
                EXPECT_EQ(it->second->getHWND() == nullptr, absent) << ctl.id;
                EXPECT_TRUE(held.count(it->second) || held.count(dynamic_cast<void*>(it->second)))
                    << ctl.id << (absent ? " (absent from its template)" : "") << " is held by a member";
            }
        });
    }
}

TEST_F(LayoutsTest, ThePreviewIsMadeLastAndShowsTheBackgroundAtOnce) {
    PPropertyDlg dlg(nullptr, "Layouts");
    PSPage* page = make<PSGTextBase>(&dlg);
    show(page, dlg, [&](ModalDialog&, HWND pageHwnd) {
        ASSERT_NE(pageHwnd, nullptr);
        std::vector<PControl*> made = controlsOf(page);
        ASSERT_FALSE(made.empty());
        auto* preview = dynamic_cast<PCStaticImageTextPreview*>(made.back());
        ASSERT_NE(preview, nullptr) << "the preview comes last";
        EXPECT_EQ(preview->getId(), 1083);
        EXPECT_EQ(preview->getBackground().getColorRef(), GColor::White.getColorRef()) << "no design window";
        ASSERT_NE(preview->getPreviewBitmap(), nullptr);
        EXPECT_EQ(preview->getBitmap(), preview->getPreviewBitmap());
        HBITMAP first = preview->getPreviewBitmap();
        preview->clearPreview();
        EXPECT_NE(preview->getPreviewBitmap(), first) << "a new picture replaces the old one";
    });
}

TEST_F(LayoutsTest, ARadioWalkFollowsTheTemplatesGroups) {
    PPropertyDlg dlg(nullptr, "Layouts");
    PSPage* page = make<PSPullCompBase>(&dlg);
    show(page, dlg, [&](ModalDialog& d, HWND pageHwnd) {
        auto* none = dynamic_cast<PControl*>(PWindowObject::getWinPtr(GetDlgItem(pageHwnd, 6016)));
        EXPECT_EQ(page->setRadioGroupChoice(none, 3), 3);
        EXPECT_EQ(d.check(6004), BST_CHECKED);
        EXPECT_EQ(page->setRadioGroupChoice(none, 4), -1) << "the caption after the radios starts a new group";
        d.click(6002);
        EXPECT_EQ(page->getRadioGroupChoice(none), 2);
    });
}

TEST_F(LayoutsTest, EveryRadioGroupIsOneGroupWhateverStandsBetweenItsButtons) {
    struct Case {
        int number;
        std::vector<std::vector<int>> groups;  // each group's buttons in choice order
    };
    const Case cases[] = {
        {67, {{6018, 6016, 6017}}},
        {53, {{4714, 4716, 4715}}},  // the stretch edits stand between its buttons
        {87, {{1001, 1002}}},
        {89, {{1080, 1081}, {1061, 1062}}},
        {77, {{6016, 6000, 6002, 6004}}},
        {100, {{6104, 6100, 6102}}},  // so do the value edits
        {90, {{5544, 5545, 5546}}},
        {60, {{4957, 4958, 4959, 4960, 4961}}},  // the box comes after its buttons
        {99, {{4579, 4580, 4595}}},              // so do the check boxes
        {216, {{5903, 5904}, {5934, 5935}, {5907, 5908}}},
    };
    std::set<int> withRadios;
    for (const LayoutTemplateData& data : layoutTemplates())
        for (const LayoutControl& ctl : data.controls)
            if (ctl.kind == LayoutKind::AutoRadio) withRadios.insert(data.number);
    std::set<int> inTable;
    for (const Case& c : cases) inTable.insert(c.number);
    EXPECT_EQ(inTable, withRadios) << "every template with radio buttons is in the table";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::multiset<int> radios, grouped;
        for (const LayoutControl& ctl : dataOf(c.number).controls)
            if (ctl.kind == LayoutKind::AutoRadio) radios.insert(ctl.id);
        for (const auto& g : c.groups) grouped.insert(g.begin(), g.end());
        EXPECT_EQ(grouped, radios) << "every button of the template is in one group of the table";
        const LayoutCase* layout = nullptr;
        for (const LayoutCase& l : kLayouts)
            if (l.number == c.number) layout = &l;
        ASSERT_NE(layout, nullptr);
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = layout->make(&dlg);
        show(page, dlg, [&](ModalDialog& d, HWND pageHwnd) {
            auto objectOf = [&](int id) {
                return dynamic_cast<PControl*>(PWindowObject::getWinPtr(GetDlgItem(pageHwnd, id)));
            };
            for (const auto& group : c.groups) {
                PControl* leader = objectOf(group[0]);
                for (size_t k = 0; k < group.size(); ++k) {
                    SCOPED_TRACE(group[k]);
                    d.click(group[k]);
                    for (int other : group)
                        EXPECT_EQ(d.check(other), other == group[k] ? BST_CHECKED : BST_UNCHECKED) << other;
                    int count = -1;
                    PControl* found = nullptr;
                    ASSERT_EQ(page->findRadioGroupLeader(objectOf(group[k]), count, found), 1);
                    EXPECT_EQ(found, leader);
                    EXPECT_EQ(count, static_cast<int>(k));
                    EXPECT_EQ(page->getRadioGroupChoice(leader), static_cast<int>(k));
                }
                EXPECT_EQ(page->setRadioGroupChoice(leader, static_cast<int>(group.size())), -1)
                    << "the group ends after its last button";
            }
        });
    }
}

// A push compensation page whose type is a radio group with value edits
// between its buttons.
class PushTypePage : public Harness<PSPushCompBase> {
public:
    using Harness<PSPushCompBase>::Harness;
    PSetting* type = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, type, &gPullCompType);
        return type ? 0 : 1;
    }
    int setupWindow() override {
        PSPushCompBase::setupWindow();
        PList<PRadioButton*> buttons;
        for (int id : {6104, 6100, 6102}) buttons.add(layoutControlOf<PRadioButton>(id));
        bindRadioGroup(type, buttons);
        return 1;
    }
    template <class T>
    T* layoutControlOf(int id) {
        for (int i = 0; i < getChildren().length(); ++i)
            if (auto* c = dynamic_cast<T*>(getChildren()[i]); c && c->getId() == id) return c;
        return nullptr;
    }
};

TEST_F(LayoutsTest, TheLastButtonOfAGroupWithEditsBetweenIsStoredAndWritten) {
    PSetBag segment;
    segment.add(new PListData(&gPullCompType, &gPullCompTypeData, 1));
    auto* page = new PushTypePage(nullptr, 0);
    std::vector<std::string> written = runBound(page, segment, [&](ModalDialog& d) {
        EXPECT_EQ(d.check(6100), BST_CHECKED);
        d.click(6102);
        EXPECT_EQ(d.check(6100), BST_UNCHECKED) << "the earlier choice is cleared";
        EXPECT_EQ(page->type->getSelectedInd(), 2);
        d.click(IDOK);
    });
    EXPECT_EQ(written, std::vector<std::string>{"Absolute"}) << "the clicked choice, not the old one";
}

// The complex fill page's custom connection end alone.
PCustomConnectionEndComboLabel& customEndLabel() {
    static PCustomConnectionEndComboLabel label(952, "Custom Connection End");
    return label;
}
class ConnectionEndPage : public Harness<PSFillBase> {
public:
    using Harness<PSFillBase>::Harness;
    PSetting* end = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, end, &customEndLabel());
        return end ? 0 : 1;
    }
    int setupWindow() override {
        PSFillBase::setupWindow();
        bindConnectionEndCombo(end, customConnectionEndCombo, customConnectionEndLabel, 0);
        return 1;
    }
    PCustomConnectionEndCombo* combo() const { return customConnectionEndCombo; }
};

TEST_F(LayoutsTest, AConnectionEndIsStoredByItsNameAndOneTheLibraryLostIsKept) {
    FakeToolApp app;
    app.workstation().setCustomConnectionEndPath(dir.str().c_str());
    // The library orders its names by their bytes, the list sorts them
    // without regard to case: "beta" stands last in one and second in the other.
    for (const char* name : {"Zeta", "Alpha", "Mid", "beta"})
        gCustomConnectionEndManager.add(PCustomConnectionEnd(name, PGUIDWrapper::roundEnd(), SimplePath()));
    struct Case {
        const char* what;
        const char* stored;
        const char* chosen;  // nullptr: left alone
        std::vector<std::string> listed;
        const char* written;
    };
    const Case cases[] = {
        {"a chosen end", "Zeta", "Mid", {"Alpha", "beta", "Mid", "Zeta"}, "Mid"},
        {"an end the library lost, left alone", "Gone", nullptr, {"Alpha", "beta", "Gone", "Mid", "Zeta"}, "Gone"},
        {"an end the library lost, replaced", "Gone", "beta", {"Alpha", "beta", "Gone", "Mid", "Zeta"}, "beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PSetBag segment;
        segment.add(new PChoiceStringData(&customEndLabel(), c.stored, &gCustomConnectionEndManager));
        auto* page = new ConnectionEndPage(nullptr, 0);
        std::vector<std::string> written = runBound(page, segment, [&](ModalDialog& d) {
            std::vector<std::string> listed;
            for (int i = 0; i < page->combo()->getCount(); ++i) listed.push_back(page->combo()->getString(i).str());
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ(page->combo()->getSelString(), c.stored);
            if (c.chosen) {
                EXPECT_TRUE(d.select(4711, std::string(c.chosen)));
            }
            EXPECT_EQ(page->end->getString(), c.chosen ? c.chosen : c.stored);
            d.click(IDOK);
        });
        EXPECT_EQ(written, std::vector<std::string>{c.written});
    }
}

TEST_F(LayoutsTest, TheProgrammedPageNamesARunPatternSo) {
    getStringResManager()->setStringSource(shellstrings::getProgramString);
    for (int runPattern : {0, 1}) {
        SCOPED_TRACE(runPattern);
        PPropertyDlg dlg(nullptr, "Layouts");
        show(new Harness<PSProgFillBase>(&dlg, runPattern, 0), dlg, [&](ModalDialog& d, HWND) {
            EXPECT_EQ(d.text(5206), runPattern ? "Programmed Run pattern" : "Programmed Fill pattern");
        });
    }
}

TEST_F(LayoutsTest, APageWhoseWindowCannotBeMadeBindsNothing) {
    // A template whose control cannot be made hides the program's own.
    const DialogItem broken[] = {{"NoSuchClass", 1, "", WS_VISIBLE, 0, 0, 10, 10}};
    const DialogTemplate t{WS_CHILD, "Run", "MS Sans Serif", 8, 0, 0, 100, 50, broken, 1};
    for (int number : {91, 54}) {
        layoutTemplateName(number);
        platform::resources::addTestDialogTemplate(("#" + std::to_string(number)).c_str(), t);
    }
    for (PSPage* (*maker)(PWindowObject*) : {&make<PSWaveBase>, &make<PSRunBase>}) {
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = maker(&dlg);
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) { EXPECT_EQ(pageHwnd, nullptr); });
        EXPECT_EQ(page->getChildren().length(), 0) << "no control objects, no pictures";
        EXPECT_EQ(page->isSetup(), 0);
    }
}

// A programmed page over its real layout that shows the stitch length; the
// window library may leave its window in error when it sets it up.
struct ProgrammedPages {
    bool inError = false;
    PSPage* made = nullptr;
};
ProgrammedPages& programmedPages() { return platform::processState<ProgrammedPages>(); }
class ProgrammedPage : public PSProgFillBase {
public:
    using PSProgFillBase::PSProgFillBase;
    PSetting* length = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, length, &gStitchLength);
        return length ? 0 : 1;
    }
    int setupWindow() override {
        if (programmedPages().inError) setError(0);
        PSProgFillBase::setupWindow();
        bindEdit(length, stitchLengthEdit, stitchLengthLabel);
        return 1;
    }
    PStatic* patternLabel() const { return programmedFillPatternLabel; }
};
PSPage* makeProgrammedPage(PWindowObject* parent, const SettingsPageArgs& args) {
    return programmedPages().made = new ProgrammedPage(parent, args.runPattern, 0);
}

TEST_F(LayoutsTest, AProgrammedPageInErrorBindsNothingAndTheSheetRunsOn) {
    settingsPageMakers()[static_cast<size_t>(SettingsPage::Programmed)] =
        SettingsPageMaker{makeProgrammedPage, nullptr};
    struct Case {
        const char* what;
        bool brokenTemplate;  // else the window is made, in error
        bool runStyle;        // the segment has a run style: the page is told it serves run patterns
    };
    const Case cases[] = {
        {"window in error, fill pattern", false, false},
        {"window in error, run pattern", false, true},
        {"template that cannot be made, fill pattern", true, false},
        {"template that cannot be made, run pattern", true, true},
    };
    getStringResManager()->setStringSource(shellstrings::getProgramString);
    const DialogItem broken[] = {{"NoSuchClass", 1, "", WS_VISIBLE, 0, 0, 10, 10}};
    const DialogTemplate brokenTemplate{WS_CHILD, "Programmed", "MS Sans Serif", 8, 0, 0, 100, 50, broken, 1};
    PWindow owner(nullptr, "Owner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        programmedPages().inError = !c.brokenTemplate;
        layoutTemplateName(72);
        if (c.brokenTemplate) platform::resources::addTestDialogTemplate("#72", brokenTemplate);
        PSetBag segment;
        segment.add(new PSetting(&gStitchLength, 2.5));
        if (c.runStyle) segment.add(new PSetting(&gRunStyle, 0));
        PList<PSetting*> output;
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            auto* page = dynamic_cast<ProgrammedPage*>(programmedPages().made);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->getPageTitle(), c.runStyle ? "Programmed" : "Programmed Fill");
            auto pageHwnd = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            EXPECT_EQ(pageHwnd == nullptr, c.brokenTemplate);
            EXPECT_EQ(page->getChildren().length(), 0) << "no control objects";
            EXPECT_EQ(page->patternLabel(), nullptr);
            if (!c.brokenTemplate) {
                EXPECT_EQ(d.text(5206), "Programmed Fill pattern") << "the template's text, whatever the flag";
                EXPECT_EQ(d.text(5201), "") << "the length is shown nowhere";
            }
            d.click(IDOK);
        });
        EXPECT_EQ(showSegmentSettingsSheet(&owner, segment.getSettings(), output, 1.0, 0, 0), 0);
        EXPECT_TRUE(output.isEmpty()) << "a page that bound nothing gives nothing back";
        for (PSetting* s : output) delete s;
    }
}

TEST_F(LayoutsTest, APageNeverShownMakesNoControls) {
    PPropertyDlg dlg(nullptr, "Layouts");
    auto* page = make<PSTatamiBase>(&dlg);
    dlg.addPage(page);
    EXPECT_EQ(page->getChildren().length(), 0);
}

TEST(LetteringPreview, TheBoxTakesTheControlsAspectAboutItsCentre) {
    struct Case {
        double l, r, b, t;
        int w, h;
        double el, er, eb, et;
    };
    const Case cases[] = {
        {0, 10, 0, 10, 200, 100, -5, 15, 0, 10},  // wider control: x widens
        {0, 10, 0, 10, 100, 200, 0, 10, -5, 15},  // taller control: y widens
        {2, 4, 1, 5, 0, 100, 2, 4, 1, 5},         // no width: unchanged
        {2, 2, 1, 5, 100, 100, 2, 2, 1, 5},       // empty box: unchanged
        {0, 1, 0, 0.0000001, 100, 100, 0, 1, 0, 0.0000001},
    };
    for (const Case& c : cases) {
        double l = c.l, r = c.r, b = c.b, t = c.t;
        PCStaticImageTextPreview::fitBoxToAspect(l, r, b, t, c.w, c.h);
        EXPECT_DOUBLE_EQ(l, c.el);
        EXPECT_DOUBLE_EQ(r, c.er);
        EXPECT_DOUBLE_EQ(b, c.eb);
        EXPECT_DOUBLE_EQ(t, c.et);
    }
}

}  // namespace
