// A modal that nobody can answer (no display, no script, not a test's strict
// mode) never stops the program: it takes its default answer and says so on
// standard error.
#include "core/platform.h"
#include "testing/platform/StandardError.h"
#include "win32/automation.h"
#include "win32/tests/win32_test_util.h"
#include "win32/windows.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace w32test;

// Lenient modals and a willing dialog procedure for one test; the process's
// later tests get back what they had.
struct Lenient {
    bool wasStrict = platform::automation::strictModals();
    Lenient() {
        platform::automation::setStrictModals(false);
        editDialog() = EditDialog{};
    }
    ~Lenient() {
        platform::automation::setStrictModals(wasStrict);
        editDialog() = EditDialog{};
    }
};

TEST(Unanswered, AMessageBoxTakesItsDefaultButton) {
    Lenient lenient;
    struct Case {
        UINT type;
        int answer;
        const char* said;
    } cases[] = {
        {MB_OK | MB_ICONERROR, IDOK, "OK"},
        {MB_YESNO, IDYES, "Yes"},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, "Cancel"},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL, "Cancel"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY, "Retry"},
        {MB_YESNO | MB_DEFBUTTON3, IDYES, "Yes"},  // no third button: the first
    };
    for (const Case& c : cases) {
        StandardError err;
        EXPECT_EQ(MessageBox(nullptr, "Line one\r\nline two\n", "Question", c.type), c.answer) << c.said;
        EXPECT_EQ(err.text(), std::string("Question: Line one\nline two [") + c.said + "]\n");
    }
    EXPECT_EQ(platform::automation::shownMessageBoxes().size(), std::size(cases));
}

const DialogItem kWin32UnansweredItems[] = {
    {WC_EDIT, 11, "12", WS_TABSTOP | WS_VISIBLE, 4, 4, 40, 12},
    {WC_BUTTON, IDOK, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 4, 20, 40, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 48, 20, 40, 14},
};
const DialogTemplate kWin32UnansweredTemplate{WS_POPUP | WS_CAPTION, "Size", "MS Sans Serif", 8, 0, 0, 100, 40,
                                              kWin32UnansweredItems, 3};

TEST(Unanswered, ADialogTakesItsDefaultButtonOrIsCancelled) {
    Lenient lenient;
    {
        StandardError err;
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kWin32UnansweredTemplate, nullptr, editDialogProc, 0), IDOK);
        EXPECT_EQ(err.text(), "Size: a dialog nobody can answer here [OK]\n");
    }
    EXPECT_EQ(editDialog().onOk, "12") << "pressed as Return presses it, with what the dialog shows";
    editDialog().stubborn = true;
    {
        StandardError err;
        EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kWin32UnansweredTemplate, nullptr, editDialogProc, 0), IDCANCEL)
            << "a dialog that stays after its default button is cancelled";
    }
    EXPECT_EQ(FindWindow(nullptr, "Size"), nullptr);
}

}  // namespace
