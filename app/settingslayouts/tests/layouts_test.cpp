// Every page layout built in a real property dialog: each bound id gets its
// typed control object, group boxes come before the radio buttons they carry
// and frame what they group, shared spots stay one spot, and a page whose
// window cannot be made binds nothing.
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "settingslayouts/LayoutTemplates.h"
#include "settingslayouts/PSPullCompBase.h"
#include "settingslayouts/PSWaveBase.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/dialog.h"
#include "win32/propsheet.h"
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace automation = platform::automation;
using automation::ModalDialog;

namespace {

// A page over the layout that binds no setting.
template <class Layout>
class Harness : public Layout {
public:
    explicit Harness(PWindowObject* parent) : Layout(parent, 0) {}
    int bindSettings(const PList<PSetting*>&) override { return 0; }
};

struct LayoutCase {
    int number;
    std::function<PSPage*(PWindowObject*)> make;
};
const LayoutCase kLayouts[] = {
    {77, [](PWindowObject* p) -> PSPage* { return new Harness<PSPullCompBase>(p); }},
    {91, [](PWindowObject* p) -> PSPage* { return new Harness<PSWaveBase>(p); }},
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
    case LayoutBind::None: return "";
    }
    return "";
}

RECT rectIn(HWND page, HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(page, &tl);
    ScreenToClient(page, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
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
    TempDir dir;
};

TEST_F(LayoutsTest, EveryBoundIdGetsItsTypedControlInTemplateOrder) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.number);
        const LayoutTemplateData& data = dataOf(c.number);
        PPropertyDlg dlg(nullptr, "Layouts");
        PSPage* page = c.make(&dlg);
        show(page, dlg, [&](ModalDialog& d, HWND pageHwnd) {
            ASSERT_NE(pageHwnd, nullptr);
            std::map<int, int> order;  // id -> index among the page's children
            for (int i = 0; i < page->getChildren().length(); ++i)
                if (auto* ctl = dynamic_cast<PControl*>(page->getChildren()[i])) order[ctl->getId()] = i;
            for (const LayoutControl& ctl : data.controls) {
                HWND h = GetDlgItem(pageHwnd, ctl.id);
                ASSERT_NE(h, nullptr) << ctl.id;
                EXPECT_EQ(IsWindowVisible(h) != 0, !(ctl.styles & kHidden)) << ctl.id;
                if (ctl.bind == LayoutBind::None) continue;
                auto* obj = PWindowObject::getWinPtr(h);
                ASSERT_NE(obj, nullptr) << ctl.id;
                EXPECT_STREQ(obj->getClassName(), expectedClass(ctl.bind)) << ctl.id;
                if (ctl.bind == LayoutBind::Radio && ctl.radioBox) {
                    auto* radio = dynamic_cast<PRadioButton*>(obj);
                    ASSERT_NE(radio->getGroup(), nullptr);
                    EXPECT_EQ(radio->getGroup()->getId(), ctl.radioBox);
                    EXPECT_LT(order[ctl.radioBox], order[ctl.id]) << "the group box is made first";
                }
            }
            for (const LayoutFrame& f : data.frames) {
                RECT box = rectIn(pageHwnd, GetDlgItem(pageHwnd, f.groupBox));
                for (int id : f.framed) {
                    RECT r = rectIn(pageHwnd, GetDlgItem(pageHwnd, id));
                    EXPECT_TRUE(r.left >= box.left && r.top >= box.top && r.right <= box.right &&
                                std::min(r.bottom, r.top + 14) <= box.bottom)
                        << f.groupBox << " frames " << id;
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
            (void)d;
        });
    }
}

TEST_F(LayoutsTest, ARadioWalkFollowsTheTemplatesGroups) {
    PPropertyDlg dlg(nullptr, "Layouts");
    PSPage* page = new Harness<PSPullCompBase>(&dlg);
    show(page, dlg, [&](ModalDialog& d, HWND pageHwnd) {
        auto* none = dynamic_cast<PControl*>(PWindowObject::getWinPtr(GetDlgItem(pageHwnd, 6016)));
        EXPECT_EQ(page->setRadioGroupChoice(none, 3), 3);
        EXPECT_EQ(d.check(6004), BST_CHECKED);
        EXPECT_EQ(page->setRadioGroupChoice(none, 4), -1) << "the caption after the radios starts a new group";
        d.click(6002);
        EXPECT_EQ(page->getRadioGroupChoice(none), 2);
    });
}

TEST_F(LayoutsTest, APageWhoseWindowCannotBeMadeBindsNothing) {
    // A template whose control cannot be made hides the program's own.
    const DialogItem broken[] = {{"NoSuchClass", 1, "", WS_VISIBLE, 0, 0, 10, 10}};
    const DialogTemplate t{WS_CHILD, "Wave", "MS Sans Serif", 8, 0, 0, 100, 50, broken, 1};
    layoutTemplateName(91);
    platform::resources::addTestDialogTemplate("#91", t);
    PPropertyDlg dlg(nullptr, "Layouts");
    auto* page = new Harness<PSWaveBase>(&dlg);
    show(page, dlg, [&](ModalDialog&, HWND pageHwnd) { EXPECT_EQ(pageHwnd, nullptr); });
    EXPECT_EQ(page->getChildren().length(), 0) << "no control objects";
    EXPECT_EQ(page->isSetup(), 0);
}

TEST_F(LayoutsTest, APageNeverShownMakesNoControls) {
    PPropertyDlg dlg(nullptr, "Layouts");
    auto* page = new Harness<PSPullCompBase>(&dlg);
    dlg.addPage(page);
    EXPECT_EQ(page->getChildren().length(), 0);
}

}  // namespace
