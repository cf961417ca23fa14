// A person at the test X server, with and without a window manager (twm),
// works the tips, lists and text fields of the
// real program started on the bundled "shapes.tvx": the pointer resting on a
// tool-bar button shows the button's tip after the hover delay, unframed by
// any window manager, and moving away hides it. In the Filters dialog (the outline strip's filter button)
// the stitch types' list moves its selection by Down and by a typed first
// letter, and ">>" hides the type chosen so; the filter name's list, dropped
// by its arrow, is closed by Escape while the dialog stays; a name typed over
// "[None]" shows as typed, selected by Shift+Home it reaches other programs
// as the primary selection and, copied, as the clipboard's text (read with
// xclip), and Save keeps it under that name with the type the keys chose. Where the controls lie, and how the typed
// name looks, is read from the same program and dialog laid out in this process. Skipped without the test server, and
// when another test ran before it in its process.
#include "SelectionWalk.h"
#include "hestor/PProfile.h"
#include "kestrow/PCButton.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozRibbon.h"
#include "outlinewin/FilterDialog.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/OwnXServer.h"
#include "win32/controls.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

namespace automation = platform::automation;

// The Filters dialog as laid out here: where the person clicks (from the
// dialog's top-left corner), the stitch types its list shows, and the name
// field's pixels showing a typed name without the keyboard.
struct FiltersLaidOut {
    POINT firstTypeRow{}, typesToHide{}, nameField{}, nameArrow{}, save{}, ok{};
    std::vector<std::string> types;
    RECT nameArea{};  // the name's combo box, from the dialog's top-left corner
    std::vector<uint32_t> typedName;
};

constexpr const char* kTypedName = "Ab1";

// The walk's X server: the test display, or one of the walk's own with twm
// on it (a base, so that it outlives the program and the person).
struct FieldsServer {
    FieldsServer() {
        if (::testing::WithParamInterface<bool>::GetParam()) own = std::make_unique<OwnXServer>(true);
    }
    std::unique_ptr<OwnXServer> own;
};

class TextFieldsOnDisplay : private FieldsServer,
                            public apptest::SelectionWalk,
                            public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (own && !own->ok()) GTEST_SKIP() << "no X server with twm could be started";
        SelectionWalk::SetUp();
    }
    FiltersLaidOut layOutFilters() {
        FiltersLaidOut p;
        automation::expectDialog("FilterDlg", [&](automation::ModalDialog& d) {
            RECT dr;
            GetWindowRect(d.hwnd(), &dr);
            auto fromCorner = [&](HWND control, POINT client) {
                ClientToScreen(control, &client);
                return POINT{client.x - dr.left, client.y - dr.top};
            };
            const HWND list = d.item(FilterDialog::kShowTypes);
            for (int i = 0; i < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
                char buf[128] = {};
                SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
                p.types.emplace_back(buf);
            }
            p.firstTypeRow = fromCorner(list, POINT{10, 8});
            p.typesToHide = centreInDialog(d.hwnd(), d.item(FilterDialog::kTypesToHide));
            const HWND name = d.item(FilterDialog::kFilterName);
            RECT cr;
            GetClientRect(name, &cr);
            p.nameField = fromCorner(name, POINT{12, cr.bottom / 2});
            p.nameArrow = fromCorner(name, POINT{cr.right - 8, cr.bottom / 2});
            const POINT corner = fromCorner(name, POINT{0, 0});
            p.nameArea = RECT{corner.x, corner.y, corner.x + cr.right, corner.y + cr.bottom};
            p.save = centreInDialog(d.hwnd(), d.item(FilterDialog::kSave));
            p.ok = centreInDialog(d.hwnd(), d.item(IDOK));
            // The name typed, the keyboard gone on by Tab.
            SendMessage(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTypedName));
            SetFocus(GetNextDlgTabItem(d.hwnd(), name, FALSE));
            ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), (work / "filters.png").string()));
            for (int y = 0; y < cr.bottom; ++y)
                for (int x = 0; x < cr.right; ++x) p.typedName.push_back(automation::pixelAt(name, x, y));
            d.click(IDCANCEL);
        });
        FilterDialog dialog(laidOut, 0, &here->app);
        dialog.execute();
        return p;
    }

    // The pixels of an area of a shown window.
    std::vector<uint32_t> pixelsOf(uint32_t window, const RECT& area) {
        int w = 0, h = 0;
        const std::vector<uint32_t> all = person->screenshot(window, w, h);
        std::vector<uint32_t> part;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                part.push_back(x < w && y < h ? all[static_cast<size_t>(y * w + x)] : 0xFFFFFFFFu);
        return part;
    }
};

// The file code of the stitch type the Filters dialog names so; -1 for none.
int fileCodeOf(const std::string& name) {
    for (const FilterTypeRow& row : filterTypeRows())
        if (getStringResManager()->get(row.stringId).str() == name) return row.fileCode;
    return -1;
}

TEST_P(TextFieldsOnDisplay, ATipShowsAndFilterListsAndNameTakeTheKeyboardAsTyped) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    // A tool-bar button with a tip, shown.
    PCButton* button = nullptr;
    for (PDockableToolBar* bar : here->app.getToolBars()) {
        PToolBar* inner = bar ? bar->getToolBar() : nullptr;
        for (int i = 0; inner && !button && i < inner->numTools(); ++i)
            if (PCButton* b = inner->getButtonAtIndex(i);
                b && b->getHWND() && IsWindowVisible(b->getHWND()) && !b->getTipText().isEmpty())
                button = b;
    }
    ASSERT_NE(button, nullptr) << "a tool bar shows a button with a tip";
    const std::string tip = button->getTipText().str();
    const FiltersLaidOut places = layOutFilters();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(places.types.size(), 3u);
    // Down from the first row, then the first letter of a type further down.
    const std::string afterDown = places.types[1];
    size_t lettered = places.types.size();
    for (size_t i = 2; i < places.types.size() && lettered == places.types.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(places.types[i][0])) !=
            std::toupper(static_cast<unsigned char>(afterDown[0])))
            lettered = i;
    ASSERT_LT(lettered, places.types.size());
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(places.types[lettered][0])));
    // The first type with that letter after the one Down reached.
    size_t expected = 2;
    while (std::tolower(static_cast<unsigned char>(places.types[expected][0])) != letter) ++expected;
    const int expectedCode = fileCodeOf(places.types[expected]);
    ASSERT_GE(expectedCode, 0) << places.types[expected];

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    settled();
    // Where the button lies on the screen, once the main window is there to
    // measure from (a window manager puts it below its own title).
    const auto onButton = screenCentreOf(button->getHWND());
    ASSERT_TRUE(onButton);

    // The pointer rests on the button: its tip shows after the delay, and
    // goes when the pointer leaves.
    person->moveTo(onButton->x - 1, onButton->y);
    person->moveTo(onButton->x, onButton->y);
    EXPECT_FALSE(person->isShown(tip)) << "not at once";
    EXPECT_TRUE(XClient::waitFor([&] { return person->isShown(tip); }, 5000))
        << "the tip \"" << tip << "\" shows" << program->standardError();
    if (const uint32_t shownTip = person->findWindow(tip, 1000)) {
        EXPECT_TRUE(person->unmanaged(shownTip)) << "no window manager frames the tip";
    }
    // It stays while the pointer does.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(person->isShown(tip)) << "the tip stays while the pointer rests";
    const XClient::Rect g = person->geometry(main);
    person->moveTo(g.x + g.width / 2, g.y + g.height / 2);
    EXPECT_TRUE(XClient::waitFor([&] { return !person->isShown(tip); }, 5000)) << "the tip goes";

    uint32_t dialog = openFilters(laidOut);
    ASSERT_NE(dialog, 0u) << "the filter button opens the Filters dialog" << program->standardError();
    // The types' list: its first row, Down, then a typed first letter.
    clickIn(dialog, places.firstTypeRow);
    person->type(keysym::kHome);
    person->type(keysym::kDown);
    ASSERT_TRUE(person->typeText(std::string(1, letter)));
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, places.typesToHide);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));

    // The name's list dropped by its arrow; Escape closes the list only.
    clickIn(dialog, places.nameArrow);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_TRUE(shownWindow(kFiltersCaption, 0)) << "Escape with the list open leaves the dialog open";

    // A name typed over "[None]": it shows as typed.
    clickIn(dialog, places.nameField);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->type(keysym::kEnd);
    for (int i = 0; i < 10; ++i) person->type(keysym::kBackSpace);
    ASSERT_TRUE(person->typeText(kTypedName));
    person->type(keysym::kTab);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_TRUE(XClient::waitFor([&] { return pixelsOf(dialog, places.nameArea) == places.typedName; }, 5000, [] {}))
        << "the name field shows \"" << kTypedName << "\"";

    // Selected by Shift+Home, the name is the desktop's primary selection;
    // copied, its clipboard's text: exactly what was typed.
    if (std::system("command -v xclip >/dev/null 2>&1") == 0) {
        clickIn(dialog, places.nameField);
        person->type(keysym::kEnd);
        person->type(keysym::kHome, {keysym::kShift});
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
        EXPECT_EQ(XClient::xclipOut("primary"), kTypedName);
        person->type(keysym::kC, {keysym::kControl});
        ASSERT_TRUE(person->caughtUp(dialog, 5000));
        EXPECT_EQ(XClient::xclipOut("clipboard"), kTypedName);
    }

    // Saved under the name as typed, with the type the keys chose.
    clickIn(dialog, places.save);
    const fs::path filters = program->folder().data() / "qrdflt.ini";
    EXPECT_TRUE(XClient::waitFor(
        [&] {
            return std::string(PProfile(PString(filters.string())).getString(kTypedName, "HIDETYPE", "-").c_str()) ==
                   std::to_string(expectedCode);
        },
        10000))
        << "Save keeps \"" << kTypedName << "\" hiding " << places.types[expected] << program->standardError();
    clickIn(dialog, places.ok);
    EXPECT_TRUE(XClient::waitFor([&] { return !shownWindow(kFiltersCaption, 0); }, 10000));
    person->close(main);
    EXPECT_EQ(program->wait(20000), 0) << program->standardError();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, TextFieldsOnDisplay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "UnderTwm" : "Bare"; });

}  // namespace
