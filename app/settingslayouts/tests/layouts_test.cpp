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
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include "win32/scrollbar.h"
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
    // Passes on whatever arguments the layout takes, because the layouts' constructors differ:
    // most take a flag after the parent, one takes two and one takes none.
    template <class... Args>
    explicit Harness(PWindowObject* parent, Args... args) : Layout(parent, args...) {}
    // Reports success without binding anything, so the tests see the bare layout.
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
    // The template's number, which dataOf() looks up to find the description the page is checked
    // against.
    int number;
    // A plain function pointer, so that layouts of unrelated types fit in one table.
    PSPage* (*make)(PWindowObject*);
    size_t bytes;  // the layout class's size
};
// The size is taken here, where the layout type is still known. The tests hold the page as a
// PSPage, from which the size can no longer be had.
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
    // A layout without a template stops the test here, so the callers can use the reference
    // without checking it.
    throw std::out_of_range("no template");
}

const char* expectedClass(LayoutBind b) {
    // The switch has no default, so a compiler can warn about a new kind of control that is not
    // named here. The return after it covers a value outside the enumeration.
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
    // The icon handle is used as a bitmap here. If its size cannot be read, the icon counts as
    // drawing nothing.
    if (!GetObject(reinterpret_cast<HGDIOBJ>(icon), sizeof bm, &bm)) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(icon));
    bool drawn = false;
    // Both loops test the flag, so the scan ends at the first pixel that differs from the face
    // colour.
    for (int y = 0; y < bm.bmHeight && !drawn; ++y)
        for (int x = 0; x < bm.bmWidth && !drawn; ++x) drawn = GetPixel(dc, x, y) != GetSysColor(COLOR_BTNFACE);
    // The old object goes back before the context is deleted, so that the icon is not left
    // selected in it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return drawn;
}

// Gives the window's outer rectangle in the page's client coordinates. Controls and boxes have to
// pass through here before they can be compared, as GetWindowRect works in screen coordinates.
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
    // The page's children may hold other window objects too, and the cast leaves those out. The
    // order of the children is kept, since tests rely on it to tell what was made first.
    for (int i = 0; i < page->getChildren().length(); ++i)
        if (auto* c = dynamic_cast<PControl*>(page->getChildren()[i])) out.push_back(c);
    return out;
}

class LayoutsTest : public ::testing::Test {
protected:
    // A script still waiting at the end means that a dialog the test counted on did not open.
    ~LayoutsTest() override { EXPECT_TRUE(automation::unusedDialogScripts().empty()); }
    // Runs a sheet with the page and the script on the shown page.
    void show(PSPage* page, PPropertyDlg& dlg, std::function<void(ModalDialog&, HWND)> script) {
        // The page must be in the dialog before create(), which shows the sheet and returns only
        // when it closes.
        dlg.addPage(page);
        automation::expectDialog("PropertySheet", [&](ModalDialog& d) {
            // This is null for a page whose window could not be made, so most scripts check it
            // first.
            auto pageHwnd = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            script(d, pageHwnd);
            // The helper closes the sheet itself. An ASSERT that fails in the script returns only
            // from the script, so the sheet still ends and the test does not hang.
            d.end(IDCANCEL);
        });
        // 2 is IDCANCEL, from the end() call above.
        EXPECT_EQ(dlg.create(), 2);
    }
    // Runs a sheet with the page bound to the segment's settings and the
    // script on it: the values OK wrote.
    std::vector<std::string> runBound(PSPage* page, const PSetBag& segment, std::function<void(ModalDialog&)> script) {
        PList<PSetting*> changed;
        PPropertyDlg dlg(nullptr, "Layouts");
        // The page is given the list for its changes before it binds and before it joins the
        // sheet, so that the list is there when OK writes.
        page->setSheetContext(&changed, nullptr, 0, 0);
        EXPECT_EQ(page->bindSettings(segment.getSettings()), 0);
        dlg.addPage(page);
        // Unlike show(), this leaves closing to the script, which has to click OK itself for the
        // check below to hold.
        automation::expectDialog("PropertySheet", std::move(script));
        EXPECT_EQ(dlg.create(), IDOK);
        std::vector<std::string> written;
        // The settings in the list belong to the caller, so each is deleted once its text has been
        // taken.
        for (PSetting* s : changed) {
            written.push_back(s->getString().str());
            delete s;
        }
        return written;
    }
    // Holds the pictures when no other folder is named, and the connection end library in the test
    // that needs one.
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
            // Compared further down to check that a group box was made before its radio buttons.
            std::map<int, size_t> order;  // id -> when its object was made
            std::vector<PControl*> made = controlsOf(page);
            for (size_t i = 0; i < made.size(); ++i) order[made[i]->getId()] = i;
            RECT client{};
            GetClientRect(pageHwnd, &client);
            // A page larger than the screen is cut to it and scrolls: its
            // controls lie within what the sheet's bars beside it reach.
            for (HWND bar = GetWindow(GetParent(pageHwnd), GW_CHILD); bar; bar = GetWindow(bar, GW_HWNDNEXT)) {
                char cls[32] = {};
                GetClassName(bar, cls, sizeof cls);
                // Asks for the range alone, which is enough to know how far the page scrolls.
                SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
                if (std::string(cls) != "SCROLLBAR" || !IsWindowVisible(bar) || !GetScrollInfo(bar, SB_CTL, &si))
                    continue;
                // A vertical bar extends the bottom edge and a horizontal one the right edge. The
                // reference lets the next line update whichever applies.
                LONG& reach = (GetWindowLong(bar, GWL_STYLE) & SBS_VERT) ? client.bottom : client.right;
                // The range counts from 0, so a bar with an nMax of 599 reaches 600 pixels. Taking
                // the larger value means that a bar can only extend the area, not shrink it.
                reach = std::max<LONG>(reach, si.nMax + 1);
            }
            for (const LayoutControl& ctl : data.controls) {
                // An id of -1 cannot be looked up, since several controls may share it, and an
                // absent control has no window to check.
                if (ctl.id == -1 || ctl.kind == LayoutKind::Absent) continue;
                HWND h = GetDlgItem(pageHwnd, ctl.id);
                ASSERT_NE(h, nullptr) << ctl.id;
                // A control the template marks hidden must exist and be hidden, and the others
                // must be visible.
                EXPECT_EQ(IsWindowVisible(h) != 0, !(ctl.styles & kHidden)) << ctl.id;
                RECT r = rectIn(pageHwnd, h);
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                    << ctl.id << " lies inside the page";
                if (ctl.frame) {
                    RECT box = rectIn(pageHwnd, GetDlgItem(pageHwnd, ctl.frame));
                    // The lower edge counts at most 14 pixels below the top, because a combo box's
                    // rectangle may include its dropped list. One from 100 to 220 is checked as if
                    // it ended at 114.
                    EXPECT_TRUE(r.left >= box.left && r.top >= box.top && r.right <= box.right &&
                                std::min(r.bottom, r.top + 14) <= box.bottom)
                        << ctl.frame << " frames " << ctl.id;
                }
                // Controls without an object are done here; their place and visibility were still
                // checked above.
                if (ctl.bind == LayoutBind::None) continue;
                auto* obj = PWindowObject::getWinPtr(h);
                ASSERT_NE(obj, nullptr) << ctl.id;
                // Compares the class of the object and not of the window, because several of the
                // object classes stand over the same kind of window.
                EXPECT_STREQ(obj->getClassName(), expectedClass(ctl.bind)) << ctl.id;
                if (ctl.bind == LayoutBind::Image) {
                    HICON icon = dynamic_cast<PCStaticImage*>(obj)->getIcon();
                    ASSERT_NE(icon, nullptr) << ctl.id << " shows icon " << ctl.arg;
                    // The object and its window must hold the same icon. Otherwise the page could
                    // report one picture and show another.
                    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, STM_GETIMAGE, IMAGE_ICON, 0)), icon);
                    EXPECT_TRUE(drawsSomething(icon)) << ctl.arg;
                }
                if (ctl.bind == LayoutBind::Radio) {
                    auto* radio = dynamic_cast<PRadioButton*>(obj);
                    // A template with no box for a radio button expects a button without a group,
                    // and no order of making is checked for it.
                    if (!ctl.radioBox) {
                        EXPECT_EQ(radio->getGroup(), nullptr) << ctl.id;
                        continue;
                    }
                    ASSERT_NE(radio->getGroup(), nullptr) << ctl.id;
                    EXPECT_EQ(radio->getGroup()->getId(), ctl.radioBox);
                    // A radio button carries its box, so the box's object has to exist by the time
                    // the button is made.
                    EXPECT_LT(order[ctl.radioBox], order[ctl.id]) << "the group box is made first";
                }
            }
            // These pairs are meant to lie exactly on top of each other, so all four edges must
            // agree.
            for (auto [a, b] : data.sameSpot) {
                RECT ra = rectIn(pageHwnd, GetDlgItem(pageHwnd, a)), rb = rectIn(pageHwnd, GetDlgItem(pageHwnd, b));
                EXPECT_TRUE(ra.left == rb.left && ra.top == rb.top && ra.right == rb.right && ra.bottom == rb.bottom)
                    << a << " and " << b << " share a spot";
            }
            // A person can look at the page: BRIND_LAYOUT_PNG_DIR keeps the pictures.
            const char* keep = std::getenv("BRIND_LAYOUT_PNG_DIR");
            // An unset or empty variable falls back to the test's temporary folder.
            std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : dir.path;
            std::string png = (folder / ("layout_" + std::to_string(c.number) + ".png")).string();
            // The picture is taken while the sheet is open, since the page's window does not
            // outlast it.
            EXPECT_TRUE(automation::renderWindowToPng(pageHwnd, png));
            EXPECT_GT(std::filesystem::file_size(png), 0u);
        });
    }
}

// What each group box of a page frames, as the pages are designed: a box
// framed by another box is listed among that box's controls. A page missing
// here has no group box.
struct Framing {
    // The same number as in kLayouts, by which the test matches the two tables.
    int page;
    // Each entry is a box's id with the ids it frames directly. On page 65 the box 4500 lists
    // 4561, itself a box with controls of its own, and those are not repeated under 4500.
    std::vector<std::pair<int, std::vector<int>>> boxes;
};
const Framing kFramings[] = {
    {79, {{5420, {5422, 5423, 5424, 5425}}}},
    {67, {{5387, {3000, 5181, 5223, 6016, 6017, 6018}}}},
    {53, {{4713, {4714, 4715, 4716, 4717, 4718, 4719, 4720, 4721, 4722, 4723, 4724}}}},
    {81, {{5681, {5682, 5683, 5684, 5685}}}},
    {87, {{1016, {1001, 1002, 1003, 1017}}}},
    {89, {{1079, {1080, 1081}}, {1063, {1061, 1062, 1064, 1065}}}},
    {77, {{6008, {6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6009, 6010, 6011,
                  6012, 6013, 6016, 6017, 6018, 6019, 6020, 6021, 6022, 6023, 6024}}}},
    {100, {{6107, {6100, 6101, 6102, 6103, 6104, 6105, 6106}}}},
    {213,
     {{8019, {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8024, 8025}},
      {8020, {8009, 8010, 8011, 8012, 8013, 8014, 8026, 8027, 8028, 8029, 8030, 8031}},
      {8021, {8017, 8018, 8022, 8023}}}},
    {68, {{5386, {5361, 5362, 5367, 5368, 5371, 5372, 5373, 5374}}}},
    {76, {{5300, {5301, 5302}}, {5303, {5304, 5305}}, {5306, {5307, 5308}}, {5309, {1000, 1001, 1002, 1003}}}},
    {60,
     {{4990, {4952, 4953, 4954, 4955, 4978, 4979}},
      {4992, {4957, 4958, 4959, 4960, 4961, 4962, 4963, 4964, 4965, 4966, 4967, 4968, 4969, 4970, 4971, 4972}},
      {4993, {4975, 4976, 4977, 4980, 4981}}}},
    {74,
     {{5303, {1000, 5250, 5251, 5256, 5263, 5265, 5266, 5269, 5280, 5281}},
      {5304, {1003, 1004, 1008, 1009, 1017, 1019, 5252, 5255, 5262, 5268, 5270,
              5271, 5275, 5276, 5277, 5278, 5291, 5292, 5293, 5296, 5306, 5307}},
      {5305, {1002, 1007, 1011, 1015, 1016, 1021, 5257, 5272, 5273, 5274, 5279,
              5282, 5283, 5284, 5286, 5288, 5289, 5298, 5301, 5302, 5308, 5309}}}},
    {52,
     {{4525, {4502, 4503, 4504, 4510, 4511, 4512, 4513, 4514, 4515, 4516, 4517, 4518, 4519, 4520, 4521,
              4522, 4523, 4524, 4577, 4578, 4579, 4580, 4581, 4582, 4590, 4591, 4592, 4596, 4597, 4598}},
      {4550, {4526, 4527, 4528, 4529}},
      {4551, {4505, 4530, 4531, 4532, 4533, 4534, 4535, 4536, 4537, 4538, 4539, 4540, 4541, 4542, 4543,
              4544, 4583, 4584, 4585, 4586, 4587, 4588, 4593, 4594, 4595, 4599, 4600, 4601, 4606, 4607}},
      {4552, {4548, 4555}},
      {4558, {4559, 4560}},
      {4545, {4546, 4547}}}},
    {93,
     {{4519, {4500, 4501, 4502, 4503, 4504, 4505, 4525, 4526}},
      {4520, {4508, 4509, 4510, 4511, 4512, 4513}},
      {4521, {4514, 4515}},
      {4518, {4516, 4517}}}},
    {65,
     {{4500, {4501, 4502, 4561}},
      {4561, {4562, 4570, 4571, 4572, 4573}},
      {4576, {4549, 4564, 4565, 4567, 4574, 4575}},
      {3577, {3578, 3579, 3580, 3581, 3582, 3583, 3584, 3585, 3586, 3587, 3588}},
      {3590, {3589, 3591, 3592}}}},
    {63, {{5145, {5102, 5103, 5104, 5105, 5106, 5107}}}},
    {61,
     {{5039, {5031, 5032, 5033, 5034, 5035, 5036, 5037, 5038}},
      {5049, {5050, 5051, 5052, 5053, 5054, 5055, 5056, 5057, 5058, 5059}}}},
    {215, {{1000, {5451, 5476, 5497, 5500}}, {1001, {5464, 5477, 5523, 5525, 5600, 5601, 5602, 5603}}}},
    {99,
     {{4570, {4571, 4572, 4573, 4574, 4575, 4576, 4577}},
      {4578, {4579, 4580, 4581, 4582, 4583, 4584, 4585, 4586, 4587, 4588, 4589, 4590, 4591, 4592, 4593, 4594, 4595}}}},
    {216,
     {{5915, {5916, 5917, 5918, 5919, 5920}},
      {5930, {5931, 5932}},
      {5921, {5922, 5923, 5924, 5925}},
      {5933, {5934, 5935}},
      {5936, {5937, 5938}},
      {5906, {5907, 5908, 5909, 5910, 5911, 5912, 5913, 5914}}}},
};

// Pages whose boxes hold more rows than one column of the flow takes: the box
// is drawn around the columns its rows run into, over controls it does not
// frame. They are to stand as tables, as the underlay page does.
const std::set<int> kBoxesAcrossColumns = {52, 60};

bool inside(const RECT& r, const RECT& box) {
    // A combo box counts by its edit field, not by its dropped list.
    return r.left >= box.left && r.top >= box.top && r.right <= box.right &&
           std::min(r.bottom, r.top + 14) <= box.bottom;
}

TEST_F(LayoutsTest, EveryGroupBoxFramesWhatItGroupsAndNothingElse) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.number);
        // Built afresh for each layout. A page that has no entry in kFramings leaves both maps
        // empty, and the test then expects it to show no group box.
        std::map<int, std::vector<int>> boxes;  // box -> what it frames
        std::map<int, int> frameOf;             // control -> the box framing it
        for (const Framing& f : kFramings)
            if (f.page == c.number)
                for (const auto& [box, ids] : f.boxes) {
                    boxes[box] = ids;
                    // Turns the table round, so that the test can climb from a control to the box
                    // around it.
                    for (int id : ids) frameOf[id] = box;
                }
        const LayoutTemplateData& data = dataOf(c.number);
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = c.make(&dlg);
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) {
            ASSERT_NE(pageHwnd, nullptr);
            // The page's group boxes are the ones it is designed with.
            std::set<int> shownBoxes;
            for (HWND h = GetWindow(pageHwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
                char cls[32] = {};
                GetClassName(h, cls, sizeof cls);
                // The low four bits of a button's style hold its type, so they are masked out
                // before the comparison. Group boxes, check boxes and radio buttons share one
                // window class and differ only there.
                if (std::string(cls) == WC_BUTTON && (GetWindowLongPtr(h, GWL_STYLE) & 0xF) == BS_GROUPBOX)
                    shownBoxes.insert(GetDlgCtrlID(h));
            }
            std::set<int> designed;
            for (const auto& [box, ids] : boxes) designed.insert(box);
            // Checks both ways: a designed box that is not shown fails, and so does a shown one
            // that the table does not have.
            EXPECT_EQ(shownBoxes, designed);
            std::map<int, RECT> boxRects;
            for (int box : shownBoxes) boxRects[box] = rectIn(pageHwnd, GetDlgItem(pageHwnd, box));
            for (const LayoutControl& ctl : data.controls) {
                HWND h = ctl.id == -1 ? nullptr : GetDlgItem(pageHwnd, ctl.id);
                // Controls without an id or without a window have no place to check.
                if (!h) continue;
                // The boxes around the control: its own and the boxes around that.
                std::set<int> around;
                // Climbs box by box until one has no frame. On page 65 control 4570 leads to 4561
                // and then to 4500, so both must enclose it. The table must not let two boxes
                // frame each other, or the climb would not end.
                for (auto at = frameOf.find(ctl.id); at != frameOf.end(); at = frameOf.find(at->second))
                    around.insert(at->second);
                RECT r = rectIn(pageHwnd, h);
                for (const auto& [box, rect] : boxRects) {
                    // A box's rectangle lies inside itself, which would fail the check for
                    // controls that do not belong to it.
                    if (box == ctl.id) continue;
                    if (around.count(box)) {
                        EXPECT_TRUE(inside(r, rect)) << box << " frames " << ctl.id;
                    } else if (!kBoxesAcrossColumns.count(c.number)) {
                        EXPECT_FALSE(inside(r, rect)) << ctl.id << " lies outside " << box;
                    }
                }
            }
        });
    }
}

TEST_F(LayoutsTest, CaptionsStandBesideTheirFieldsAndTheUnderlayKindsStandAsATable) {
    // Captions whose field the template lists elsewhere, as the pages are designed.
    const std::map<int, std::vector<std::pair<int, int>>> beside = {
        {216, {{5910, 5909}, {5913, 5912}, {5939, 5940}}},
        {61,
         {{5010, 5011},
          {5016, 5014},
          {5028, 5026},
          {5033, 5031},
          {5035, 5034},
          {5054, 5050},
          {5055, 5056},
          {5057, 5051},
          {5058, 5052},
          {5059, 5053}}},
        {63, {{5108, 5109}, {5110, 5111}, {5112, 5113}}},
        {98, {{4102, 4103}, {4104, 4105}, {4107, 4106}}},
    };
    // The underlay page: five kinds a row each under the column headings
    // Underlay, Sequence, Stitch length, Inset A and Density, each row ending
    // in its Advanced button.
    const std::vector<int> headings = {1156, 1155, 1154, 1153, 1152};
    // The cells run from left to right, and 0 marks a cell the row does not have: the first row
    // has none under Density. The sixth entry is the button, for which there is no heading.
    const std::vector<std::vector<int>> rows = {{1116, 1145, 1144, 1140, 0, 1117},
                                                {1115, 1146, 1143, 1139, 1131, 1118},
                                                {1114, 1147, 1142, 1138, 1132, 1120},
                                                {1113, 1148, 1141, 1137, 1133, 1119},
                                                {1112, 1149, 1135, 1136, 1134, 1151}};
    for (const LayoutCase& c : kLayouts) {
        // Leaves the layouts that neither the table of pairs nor the underlay check, for page 56,
        // covers.
        if (!beside.count(c.number) && c.number != 56) continue;
        SCOPED_TRACE(c.number);
        PPropertyDlg dlg(nullptr, "Layouts");
        show(c.make(&dlg), dlg, [&](ModalDialog&, HWND pageHwnd) {
            auto at = [&](int id) { return rectIn(pageHwnd, GetDlgItem(pageHwnd, id)); };
            if (c.number != 56) {
                for (auto [caption, field] : beside.at(c.number)) {
                    RECT a = at(caption), b = at(field);
                    // Allows 3 pixels, since a caption and an edit field on one row need not start
                    // at exactly the same height.
                    EXPECT_LE(std::abs(a.top - b.top), 3) << caption << " stands on the row of " << field;
                    EXPECT_LE(a.right, b.left) << caption << " stands left of " << field;
                }
                // Leaves the script only; what follows applies to the underlay page.
                return;
            }
            // Starting from the headings makes the first row answer to the same rule as the
            // others: it has to lie below what came before.
            int lastTop = at(headings[0]).top;
            for (const auto& row : rows) {
                const int top = at(row[0]).top;
                EXPECT_GT(top, lastTop) << row[0] << " stands below the row before";
                lastTop = top;
                // Starts at -1 so that a first cell at the page's left edge still passes.
                int lastRight = -1;
                for (size_t k = 0; k < row.size(); ++k) {
                    // An empty cell leaves lastRight alone, so the next cell is compared with the
                    // last one that exists.
                    if (!row[k]) continue;
                    RECT r = at(row[k]);
                    EXPECT_LE(std::abs(r.top - top), 3) << row[k] << " stands on the row of " << row[0];
                    EXPECT_GE(r.left, lastRight) << row[k] << " stands right of the cell before";
                    lastRight = r.right;
                    // The sixth cell has index 5 and there are five headings, so the button stops
                    // here, before the heading checks.
                    if (k >= headings.size()) continue;
                    RECT head = at(headings[k]);
                    // The heading may reach up to 2 pixels below the top of the cell and still
                    // count as above it.
                    EXPECT_LT(head.bottom, r.top + 3) << headings[k] << " heads " << row[k];
                    // The two spans must overlap sideways. A heading from 10 to 60 and a cell from
                    // 40 to 90 do, since 40 is less than 60.
                    EXPECT_TRUE(std::max(head.left, r.left) < std::min(head.right, r.right))
                        << row[k] << " stands under " << headings[k];
                }
            }
        });
    }
}

TEST_F(LayoutsTest, EveryCaptionIsTallEnoughForItsTextWrappedToItsWidth) {
    // A caption narrower than its text wraps between words, as its static
    // draws it in the page's font; every line must lie inside the control.
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.number);
        const LayoutTemplateData& data = dataOf(c.number);
        PPropertyDlg dlg(nullptr, "Layouts");
        show(c.make(&dlg), dlg, [&](ModalDialog&, HWND pageHwnd) {
            HDC dc = GetDC(pageHwnd);
            for (const LayoutControl& ctl : data.controls) {
                const bool caption =
                    ctl.kind == LayoutKind::LText || ctl.kind == LayoutKind::RText || ctl.kind == LayoutKind::CText;
                // Leaves out captions without text and the preview, which shows a picture in place
                // of its caption.
                if (!caption || ctl.id == -1 || !*ctl.text || ctl.bind == LayoutBind::TextPreview) continue;
                HWND h = GetDlgItem(pageHwnd, ctl.id);
                ASSERT_NE(h, nullptr) << ctl.id;
                RECT box{};
                GetClientRect(h, &box);
                // The measurement uses the font selected in the context, so the control's own font
                // goes in first. With the context's default font the line breaks and heights would
                // be those of other text.
                HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0)));
                // Only the width is given, and the height is what DrawText is to find.
                RECT text{0, 0, box.right, 0};
                // With DT_CALCRECT nothing is drawn: the call wraps the text at the given width
                // and sets the bottom to the height it needs.
                DrawText(dc, ctl.text, -1, &text, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
                // Puts the old font back before the next caption and before the context is
                // released.
                SelectObject(dc, old);
                EXPECT_LE(text.bottom, box.bottom)
                    << ctl.id << " \"" << ctl.text << "\" needs " << text.bottom << " pixels, has " << box.bottom;
            }
            ReleaseDC(pageHwnd, dc);
        });
    }
}

TEST_F(LayoutsTest, OnlyAKnownFewBoundIdsAreMissingFromTheirTemplates) {
    // Ids a layout binds although its template has no such control: their
    // objects exist, have no window and do nothing.
    const std::set<int> expected{5164, 5165, 5359, 5360, 5926, 5927, 5928, 5929, 4562};
    // Collected over all the layouts and compared once at the end, so the list of exceptions
    // covers them together.
    std::set<int> missing;
    for (const LayoutCase& c : kLayouts) {
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = c.make(&dlg);
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) {
            ASSERT_NE(pageHwnd, nullptr);
            std::multiset<int> ids;
            for (PControl* ctl : controlsOf(page)) {
                ids.insert(ctl->getId());
                // Controls that do have a window need nothing more here.
                if (GetDlgItem(pageHwnd, ctl->getId())) continue;
                missing.insert(ctl->getId());
                EXPECT_EQ(ctl->getHWND(), nullptr);
                // Setting text on an object without a window must be harmless, and the text must
                // not be kept as if it were shown.
                ctl->setText("nothing");
                EXPECT_EQ(ctl->getText(), "");
            }
            // An id bound twice would give two objects for one window, and the page could then
            // hold the one that is not connected to it.
            EXPECT_LE(ids.count(5219), 1u) << c.number << ": one object per id";
        });
    }
    // The sets must be equal: a newly missing id fails, and so does a listed one that has since
    // gained its control.
    EXPECT_EQ(missing, expected);
}

// What the layout's own members hold: the bytes of the layout class beyond
// its PSPage, read a pointer-sized slot at a time. A page class reads its
// controls through these members alone, so a control the layout made but
// never stored (a wrong id in its set-up), or a member it never set, is one
// the page cannot reach.
struct MemberValues {
    // Any non-null slot lands here, including ones that are no control's. The test only asks
    // whether a given control's address is among them.
    std::set<const void*> held;
    int empty = 0;  // slots holding null
};
MemberValues layoutMemberValues(PSPage* page, size_t layoutBytes) {
    MemberValues r;
    // The cast to void* gives the address of the whole object, so offsets count from its start.
    // This relies on the PSPage part lying first, with the layout's members after it.
    const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<void*>(page));
    // Reads only up to the layout's own size, so members that a class derived from it adds are not
    // counted. With 8-byte pointers, a PSPage of 200 bytes and a layout of 232, the slots are at
    // 200, 208, 216 and 224.
    for (size_t at = sizeof(PSPage); at + sizeof(void*) <= layoutBytes; at += alignof(void*)) {
        const void* value = nullptr;
        // Copies the bytes instead of reading through a pointer of another type, because a slot
        // need not hold a pointer at all.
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
            // emplace keeps the first object of an id, should there be more than one.
            for (PControl* ctl : controlsOf(page)) made.emplace(ctl->getId(), ctl);
            for (const LayoutControl& ctl : dataOf(c.number).controls) {
                if (ctl.id == -1 || ctl.bind == LayoutBind::None) continue;
                auto it = made.find(ctl.id);
                ASSERT_NE(it, made.end()) << ctl.id << " has its object";
                bool absent = ctl.kind == LayoutKind::Absent;
                // Having no window and being marked absent must go together: an absent control
                // with a window fails just as a present one without.
                EXPECT_EQ(it->second->getHWND() == nullptr, absent) << ctl.id;
                // A pointer to a class with several bases can differ in address from a pointer to
                // one of them. A member may hold either form, so both the PControl address and
                // that of the whole object are looked for.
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
        // Objects are listed in the order they were made, so the last entry is the one made last.
        auto* preview = dynamic_cast<PCStaticImageTextPreview*>(made.back());
        ASSERT_NE(preview, nullptr) << "the preview comes last";
        EXPECT_EQ(preview->getId(), 1083);
        EXPECT_EQ(preview->getBackground().getColorRef(), GColor::White.getColorRef()) << "no design window";
        ASSERT_NE(preview->getPreviewBitmap(), nullptr);
        // The picture must already be set on the control when the page comes up, before anything
        // asks for a preview.
        EXPECT_EQ(preview->getBitmap(), preview->getPreviewBitmap());
        // The handle is kept only to compare with the new one; after clearPreview() it must not be
        // used to draw.
        HBITMAP first = preview->getPreviewBitmap();
        preview->clearPreview();
        EXPECT_NE(preview->getPreviewBitmap(), first) << "a new picture replaces the old one";
    });
}

TEST_F(LayoutsTest, ARadioWalkFollowsTheTemplatesGroups) {
    PPropertyDlg dlg(nullptr, "Layouts");
    PSPage* page = make<PSPullCompBase>(&dlg);
    show(page, dlg, [&](ModalDialog& d, HWND pageHwnd) {
        // 6016 is the first button of the group, and the page's radio methods take that one to
        // stand for the group.
        auto* none = dynamic_cast<PControl*>(PWindowObject::getWinPtr(GetDlgItem(pageHwnd, 6016)));
        // Choices count from 0 in the order 6016, 6000, 6002, 6004, so 3 checks the last of them.
        EXPECT_EQ(page->setRadioGroupChoice(none, 3), 3);
        EXPECT_EQ(d.check(6004), BST_CHECKED);
        EXPECT_EQ(page->setRadioGroupChoice(none, 4), -1) << "the caption after the radios starts a new group";
        d.click(6002);
        // A click by the user must be seen by the same walk: 6002 is the third button, so the
        // answer is 2.
        EXPECT_EQ(page->getRadioGroupChoice(none), 2);
    });
}

TEST_F(LayoutsTest, EveryRadioGroupIsOneGroupWhateverStandsBetweenItsButtons) {
    struct Case {
        int number;
        // The first id of each group is its leader, and a button's place in the list is the choice
        // it stands for.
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
    // Reads the templates themselves, so a radio button added to a page missing from the table
    // makes the test fail.
    for (const LayoutTemplateData& data : layoutTemplates())
        for (const LayoutControl& ctl : data.controls)
            if (ctl.kind == LayoutKind::AutoRadio) withRadios.insert(data.number);
    std::set<int> inTable;
    for (const Case& c : cases) inTable.insert(c.number);
    EXPECT_EQ(inTable, withRadios) << "every template with radio buttons is in the table";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Multisets, so that a button listed in two groups fails as surely as one that was left
        // out.
        std::multiset<int> radios, grouped;
        for (const LayoutControl& ctl : dataOf(c.number).controls)
            if (ctl.kind == LayoutKind::AutoRadio) radios.insert(ctl.id);
        for (const auto& g : c.groups) grouped.insert(g.begin(), g.end());
        EXPECT_EQ(grouped, radios) << "every button of the template is in one group of the table";
        const LayoutCase* layout = nullptr;
        for (const LayoutCase& l : kLayouts)
            if (l.number == c.number) layout = &l;
        // Checked before use, as a template number might have no layout in kLayouts.
        ASSERT_NE(layout, nullptr);
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = layout->make(&dlg);
        show(page, dlg, [&](ModalDialog& d, HWND pageHwnd) {
            auto objectOf = [&](int id) {
                return dynamic_cast<PControl*>(PWindowObject::getWinPtr(GetDlgItem(pageHwnd, id)));
            };
            // A page may have several groups, and each is walked by itself to show that it does
            // not run into the next.
            for (const auto& group : c.groups) {
                PControl* leader = objectOf(group[0]);
                for (size_t k = 0; k < group.size(); ++k) {
                    SCOPED_TRACE(group[k]);
                    d.click(group[k]);
                    // Looks at the whole group after each click, because a group split by the
                    // controls between its buttons would leave an earlier button checked.
                    for (int other : group)
                        EXPECT_EQ(d.check(other), other == group[k] ? BST_CHECKED : BST_UNCHECKED) << other;
                    // Both start with values that no right answer has, so what is compared below
                    // must come from the call.
                    int count = -1;
                    PControl* found = nullptr;
                    // Starts from the clicked button and must lead back to the group's first one,
                    // with the distance between them as the count.
                    ASSERT_EQ(page->findRadioGroupLeader(objectOf(group[k]), count, found), 1);
                    EXPECT_EQ(found, leader);
                    EXPECT_EQ(count, static_cast<int>(k));
                    EXPECT_EQ(page->getRadioGroupChoice(leader), static_cast<int>(k));
                }
                // One past the last choice must be refused. With three buttons that is choice 3,
                // and any other answer would mean that the walk went on into the next group.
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
    // Null until bindSettings finds it; the test reads it to see what a click stored.
    PSetting* type = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, type, &gPullCompType);
        return type ? 0 : 1;
    }
    int setupWindow() override {
        // The layout's own set-up must run first, because it makes the button objects that are
        // looked up next.
        PSPushCompBase::setupWindow();
        PList<PRadioButton*> buttons;
        // The order of the ids fixes the stored values: 6104 is index 0, 6100 is 1 and 6102 is 2.
        for (int id : {6104, 6100, 6102}) buttons.add(layoutControlOf<PRadioButton>(id));
        bindRadioGroup(type, buttons);
        return 1;
    }
    // Finds the page's own object for an id and gives null when there is none or when it is of
    // another type.
    template <class T>
    T* layoutControlOf(int id) {
        for (int i = 0; i < getChildren().length(); ++i)
            if (auto* c = dynamic_cast<T*>(getChildren()[i]); c && c->getId() == id) return c;
        return nullptr;
    }
};

TEST_F(LayoutsTest, TheLastButtonOfAGroupWithEditsBetweenIsStoredAndWritten) {
    PSetBag segment;
    // Starts at index 1, so button 6100 is checked when the page opens.
    segment.add(new PListData(&gPullCompType, &gPullCompTypeData, 1));
    // Made without a parent, as runBound() creates the dialog and adds the page to it.
    auto* page = new PushTypePage(nullptr, 0);
    std::vector<std::string> written = runBound(page, segment, [&](ModalDialog& d) {
        EXPECT_EQ(d.check(6100), BST_CHECKED);
        d.click(6102);
        EXPECT_EQ(d.check(6100), BST_UNCHECKED) << "the earlier choice is cleared";
        // The click stores the choice at once, before OK, which then only has to write it.
        EXPECT_EQ(page->type->getSelectedInd(), 2);
        d.click(IDOK);
    });
    EXPECT_EQ(written, std::vector<std::string>{"Absolute"}) << "the clicked choice, not the old one";
}

// The complex fill page's custom connection end alone.
PCustomConnectionEndComboLabel& customEndLabel() {
    // One object made on first use. The segment's setting and the page's binding both come here,
    // so they share the same label.
    static PCustomConnectionEndComboLabel label(952, "Custom Connection End");
    return label;
}
class ConnectionEndPage : public Harness<PSFillBase> {
public:
    using Harness<PSFillBase>::Harness;
    // The bound setting, which the test reads while the sheet is open to see the name stored.
    PSetting* end = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, end, &customEndLabel());
        return end ? 0 : 1;
    }
    int setupWindow() override {
        // Must come before the binding below, as it sets the combo box and label members that are
        // passed there.
        PSFillBase::setupWindow();
        bindConnectionEndCombo(end, customConnectionEndCombo, customConnectionEndLabel, 0);
        return 1;
    }
    // Opens the layout's member to the test, which reads the listed names and the selection from
    // it.
    PCustomConnectionEndCombo* combo() const { return customConnectionEndCombo; }
};

TEST_F(LayoutsTest, AConnectionEndIsStoredByItsNameAndOneTheLibraryLostIsKept) {
    FakeToolApp app;
    // Points the library at the temporary folder before any end is added, so the test works apart
    // from a user's own ends.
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
    // The first case tells a name from an index. "Mid" is at 2 in the sorted list, but in the
    // library's byte order Alpha, Mid, Zeta, beta the entry at 2 is "Zeta". Taking the list's
    // index into the library would store the wrong end.
    const Case cases[] = {
        {"a chosen end", "Zeta", "Mid", {"Alpha", "beta", "Mid", "Zeta"}, "Mid"},
        {"an end the library lost, left alone", "Gone", nullptr, {"Alpha", "beta", "Gone", "Mid", "Zeta"}, "Gone"},
        {"an end the library lost, replaced", "Gone", "beta", {"Alpha", "beta", "Gone", "Mid", "Zeta"}, "beta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PSetBag segment;
        // The setting holds the name as text, so it can name an end that the library does not
        // have, as "Gone" does.
        segment.add(new PChoiceStringData(&customEndLabel(), c.stored, &gCustomConnectionEndManager));
        auto* page = new ConnectionEndPage(nullptr, 0);
        std::vector<std::string> written = runBound(page, segment, [&](ModalDialog& d) {
            std::vector<std::string> listed;
            for (int i = 0; i < page->combo()->getCount(); ++i) listed.push_back(page->combo()->getString(i).str());
            // A lost end is still listed, in its sorted place, so it can stay selected.
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ(page->combo()->getSelString(), c.stored);
            if (c.chosen) {
                EXPECT_TRUE(d.select(4711, std::string(c.chosen)));
            }
            // Checked before OK: a choice is stored as soon as it is made, and an untouched box
            // leaves the setting as it was.
            EXPECT_EQ(page->end->getString(), c.chosen ? c.chosen : c.stored);
            d.click(IDOK);
        });
        EXPECT_EQ(written, std::vector<std::string>{c.written});
    }
}

TEST_F(LayoutsTest, TheProgrammedPageNamesARunPatternSo) {
    // The caption comes from the program's strings, so their source has to be set before the page
    // is shown.
    getStringResManager()->setStringSource(shellstrings::getProgramString);
    for (int runPattern : {0, 1}) {
        SCOPED_TRACE(runPattern);
        PPropertyDlg dlg(nullptr, "Layouts");
        // The first number is the run-pattern flag that the caption depends on.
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
        // Called for its effect alone, ahead of the test template that is to stand under the same
        // number.
        layoutTemplateName(number);
        platform::resources::addTestDialogTemplate(("#" + std::to_string(number)).c_str(), t);
    }
    // Two layouts are enough to show the rule, and both must match the numbers whose templates
    // were replaced above.
    for (PSPage* (*maker)(PWindowObject*) : {&make<PSWaveBase>, &make<PSRunBase>}) {
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = maker(&dlg);
        // The sheet itself still opens and closes; only the page's window is missing.
        show(page, dlg, [&](ModalDialog&, HWND pageHwnd) { EXPECT_EQ(pageHwnd, nullptr); });
        EXPECT_EQ(page->getChildren().length(), 0) << "no control objects, no pictures";
        // The page must not count itself as set up, since its controls were not made.
        EXPECT_EQ(page->isSetup(), 0);
    }
}

// A programmed page over its real layout that shows the stitch length; the
// window library may leave its window in error when it sets it up.
struct ProgrammedPages {
    // Set by the test for each case and read when the page sets up its window.
    bool inError = false;
    // The sheet makes this page itself, so its maker leaves the pointer here for the dialog script
    // to find.
    PSPage* made = nullptr;
};
ProgrammedPages& programmedPages() { return platform::processState<ProgrammedPages>(); }
class ProgrammedPage : public PSProgFillBase {
public:
    using PSProgFillBase::PSProgFillBase;
    PSetting* length = nullptr;
    int bindSettings(const PList<PSetting*>& list) override {
        bindSetting(list, length, &gStitchLength);
        // Success depends only on the segment holding a stitch length, so the page is kept in the
        // sheet even when its window fails later.
        return length ? 0 : 1;
    }
    int setupWindow() override {
        // The error must be set before the layout's set-up, which is what has to notice it and
        // make no controls.
        if (programmedPages().inError) setError(0);
        PSProgFillBase::setupWindow();
        // Runs in the error case too, where the layout has made no control objects, so the binding
        // has to cope with that.
        bindEdit(length, stitchLengthEdit, stitchLengthLabel);
        return 1;
    }
    // Opens the layout's member to the test, which expects null there.
    PStatic* patternLabel() const { return programmedFillPatternLabel; }
};
PSPage* makeProgrammedPage(PWindowObject* parent, const SettingsPageArgs& args) {
    // Remembers the page and returns it in one step; the flag comes from the sheet, which sets it
    // by the segment's settings.
    return programmedPages().made = new ProgrammedPage(parent, args.runPattern, 0);
}

TEST_F(LayoutsTest, AProgrammedPageInErrorBindsNothingAndTheSheetRunsOn) {
    // There is no link function, as this page has no companion in the test.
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
        // Each case fails in just one way: either the window is made and then put in error, or its
        // template cannot be made at all.
        programmedPages().inError = !c.brokenTemplate;
        layoutTemplateName(72);
        if (c.brokenTemplate) platform::resources::addTestDialogTemplate("#72", brokenTemplate);
        PSetBag segment;
        // Without this setting bindSettings would report failure and the page would not be kept in
        // the sheet.
        segment.add(new PSetting(&gStitchLength, 2.5));
        // Only the presence of a run style matters for the page's kind, and its value of 0 plays
        // no part in the checks.
        if (c.runStyle) segment.add(new PSetting(&gRunStyle, 0));
        PList<PSetting*> output;
        automation::expectDialog("PStylePropertyDialog", [&](ModalDialog& d) {
            auto* page = dynamic_cast<ProgrammedPage*>(programmedPages().made);
            ASSERT_NE(page, nullptr);
            // The title shows that the flag reached the page, even though its controls were not
            // made.
            EXPECT_EQ(page->getPageTitle(), c.runStyle ? "Programmed" : "Programmed Fill");
            auto pageHwnd = reinterpret_cast<HWND>(SendMessage(d.hwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
            EXPECT_EQ(pageHwnd == nullptr, c.brokenTemplate);
            EXPECT_EQ(page->getChildren().length(), 0) << "no control objects";
            EXPECT_EQ(page->patternLabel(), nullptr);
            // Without a window there are no fields to read, so these two checks apply only to the
            // page in error.
            if (!c.brokenTemplate) {
                // The caption is changed through its control object. With no object made, the
                // template's own words remain, even for a run pattern.
                EXPECT_EQ(d.text(5206), "Programmed Fill pattern") << "the template's text, whatever the flag";
                EXPECT_EQ(d.text(5201), "") << "the length is shown nowhere";
            }
            d.click(IDOK);
        });
        // The sheet answers 0 when it is closed with OK.
        EXPECT_EQ(showSegmentSettingsSheet(&owner, segment.getSettings(), output, 1.0, 0, 0), 0);
        EXPECT_TRUE(output.isEmpty()) << "a page that bound nothing gives nothing back";
        // Leaves nothing behind if the check above fails and the list does hold settings.
        for (PSetting* s : output) delete s;
    }
}

TEST_F(LayoutsTest, APageNeverShownMakesNoControls) {
    PPropertyDlg dlg(nullptr, "Layouts");
    auto* page = make<PSTatamiBase>(&dlg);
    dlg.addPage(page);
    // Adding a page to the dialog does not make its window. The controls come with the set-up of
    // that window, and create() is not called here.
    EXPECT_EQ(page->getChildren().length(), 0);
}

TEST(LetteringPreview, TheBoxTakesTheControlsAspectAboutItsCentre) {
    struct Case {
        double l, r, b, t;
        // The control's size in pixels, of which only the proportion matters.
        int w, h;
        double el, er, eb, et;
    };
    // In the first case the control is twice as wide as it is high, so the height of 10 needs a
    // width of 20. About the centre 5 that is -5 to 15. The second case does the same for y. The
    // last box is almost flat and is left alone like an empty one.
    const Case cases[] = {
        {0, 10, 0, 10, 200, 100, -5, 15, 0, 10},  // wider control: x widens
        {0, 10, 0, 10, 100, 200, 0, 10, -5, 15},  // taller control: y widens
        {2, 4, 1, 5, 0, 100, 2, 4, 1, 5},         // no width: unchanged
        {2, 2, 1, 5, 100, 100, 2, 2, 1, 5},       // empty box: unchanged
        {0, 1, 0, 0.0000001, 100, 100, 0, 1, 0, 0.0000001},
    };
    for (const Case& c : cases) {
        // Copies, because the function changes the box it is given and the table is constant.
        double l = c.l, r = c.r, b = c.b, t = c.t;
        PCStaticImageTextPreview::fitBoxToAspect(l, r, b, t, c.w, c.h);
        EXPECT_DOUBLE_EQ(l, c.el);
        EXPECT_DOUBLE_EQ(r, c.er);
        EXPECT_DOUBLE_EQ(b, c.eb);
        EXPECT_DOUBLE_EQ(t, c.et);
    }
}

}  // namespace
