// The registration form as a customer uses it: no form without both
// arguments, Registration.txt of a filled and an empty form, the mail handed
// to the mail client (and its refusals), the survey fields kept in step with
// their boxes.
#include "mapi/mapi.h"
#include "register/RegisterApp.h"
#include "register/resource.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/printdialog.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using platform::automation::ModalDialog;

namespace {

// The test's own current folder, where the form writes its file.
struct InFolder {
    // The old folder is noted while the members are set up, before the body changes to the
    // temporary one.
    InFolder() : old(std::filesystem::current_path()) { std::filesystem::current_path(dir.path); }
    // Runs before dir is destroyed, so the temporary folder is no longer the current one when it
    // goes.
    ~InFolder() { std::filesystem::current_path(old); }
    TempDir dir;
    std::filesystem::path old;
};

// Fills some fields and leaves others empty, so the reviewed text covers both. The clicks toggle
// the boxes: a second call on the same form would untick them again. Any change here changes what
// "filled.txt" must hold.
void fill(ModalDialog& d) {
    d.setText(IDC_FIRST_NAME, "Ann");
    d.setText(IDC_LAST_NAME, "Lee");
    d.select(IDC_YEARS, 3);
    d.setText(IDC_STREET, "1 Loop Road");
    d.setText(IDC_CITY, "Hoopton");
    d.setText(IDC_ZIP, "12345");
    d.setText(IDC_STATE, "ST");
    d.setText(IDC_COUNTRY, "Nowhere");
    d.setText(IDC_PHONE, "555 0101");
    d.setText(IDC_FAX, "555 0102");
    d.setText(IDC_EMAIL, "ann@example.test");
    d.setText(IDC_HEADS, "4");
    d.setText(IDC_MACHINE_BRANDS, "Stitcher");
    d.setText(IDC_LETTERING, "2");
    d.setText(IDC_GRAPHIC_DESIGN, "1");
    d.click(IDC_PUNCHER);
    d.click(IDC_MAGAZINE_AD);  // ticked, no text
    d.click(IDC_SEMINAR);
    d.setText(IDC_SEMINAR_TEXT, "Spring");
    d.setText(IDC_WEB_SITE, "example.test");
}

// Reads from the tests' own folder by the path the build gives, so it still works after InFolder
// has changed the current folder.
std::string reviewedText(const char* name) {
    return readFile(std::filesystem::path(BRIND_REGISTER_TESTS) / "golden" / name);
}

}  // namespace

// The refusal comes back as a false InitInstance, yet the exit code stays 0. The edition word is
// compared without regard to case.
TEST(RegistrationForm, FewerThanTwoArgumentsShowNoForm) {
    CRegisterApp none({}), one({"Brindlemar"});
    EXPECT_FALSE(none.InitInstance());
    EXPECT_FALSE(one.InitInstance());
    EXPECT_EQ(none.ExitInstance(), 0);
    EXPECT_TRUE(platform::automation::shownDialogs().empty());
    EXPECT_TRUE(CRegisterApp::isEdition("VANTH"));
    EXPECT_TRUE(CRegisterApp::isEdition("vanth"));
    EXPECT_FALSE(CRegisterApp::isEdition("Tavik"));
}

TEST(RegistrationForm, PrintFaxWritesTheFormTextOfAFilledAndAnEmptyForm) {
    InFolder here;
    std::string caption, survey;
    // "#102" is IDD_REGISTER. The steps are set up first because InitInstance does not return
    // while the form is open; they run inside it, and must end by closing the form.
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        caption = d.caption();
        survey = d.text(IDC_SURVEY_BOX);
        // The file is written even when the print is then cancelled.
        platform::automation::expectPrintDialogCancel();
        // One cancel for each of the two clicks on Print/Fax below.
        platform::automation::expectPrintDialogCancel();
        d.click(IDC_PRINT_BUTTON);
        // Read before the form is filled, as the second click writes the same file over.
        std::string empty = readFile(here.dir.path / "Registration.txt");
        EXPECT_EQ(empty, reviewedText("empty.txt"));
        fill(d);
        d.click(IDC_PRINT_BUTTON);
        d.click(IDCANCEL);
    });
    CRegisterApp app({"Brindlemar", "Tavik"});
    app.InitInstance();
    EXPECT_EQ(caption, "Brindlemar Registration Form");
    EXPECT_EQ(survey, "How did you find out about Brindlemar ?");
    EXPECT_EQ(readFile(here.dir.path / "Registration.txt"), reviewedText("filled.txt"));
}

// Prints the same filled form on two pages of different height, so a line missing from the smaller
// one is missing for want of room.
TEST(RegistrationForm, ThePrintOutIsOnePageWithTheHeaderAndTheLinesThatFit) {
    InFolder here;
    const std::string a4 = (here.dir.path / "a4.pdf").string(), small = (here.dir.path / "small.pdf").string();
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        fill(d);
        platform::automation::expectPrintDialog({a4});
        d.click(IDC_PRINT_BUTTON);
        // A page a third as high holds the header and the first lines only.
        platform::automation::expectPrintDialog({small, 600, 600, 4961, 2339});
        d.click(IDC_PRINT_BUTTON);
        d.click(IDCANCEL);
    });
    CRegisterApp app({"Brindlemar", "vanth"});
    app.InitInstance();
    std::string text = pdfText(a4);
    EXPECT_EQ(pdfInfo(a4, "Pages"), "1");
    EXPECT_EQ(pdfInfo(a4, "Title"), "register");
    for (const char* expected :
         {"Brindlemar Registration Form", "Date: ", "Time: ", "Fax:+1 555 0100", "E-Mail: registration@tavikon.com"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Every line of the form, in its order.
    std::istringstream form(reviewedText("filled.txt"));
    // The search goes on from the end of the last line found, so a line printed out of order fails
    // even though its text is somewhere on the page.
    size_t at = 0;
    for (std::string line; std::getline(form, line);) {
        // Line breaks in the file are CR LF and getline takes only the LF. The CR and trailing
        // blanks are dropped because the text read back from a PDF need not keep them.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (line.empty()) continue;
        size_t found = text.find(line, at);
        // Has to stop the test: going on with npos would make the next start position meaningless.
        ASSERT_NE(found, std::string::npos) << line << "\n" << text;
        at = found + line.size();
    }
    std::string cut = pdfText(small);
    EXPECT_EQ(pdfInfo(small, "Pages"), "1");
    EXPECT_NE(cut.find("First Name: Ann"), std::string::npos) << cut;
    // The full page above proved that this line is printed in just this spelling, so its absence
    // here means it was cut.
    EXPECT_EQ(cut.find("Web Site : example.test"), std::string::npos) << cut;
}

TEST(RegistrationForm, EMailHandsOneMailToTheMailClientAndShowsItsRefusals) {
    InFolder here;
    // Comes before the form opens, since the E-Mail button is already checked as the first step in
    // the dialog.
    platform::mapi::install();
    // Each answer of the mail client with whether the form shows a message for it. A user who
    // aborts and a failed logon are passed over in silence; a general failure is told.
    struct {
        ULONG answer;
        bool message;
    } answers[] = {
        {SUCCESS_SUCCESS, false}, {MAPI_USER_ABORT, false}, {MAPI_E_LOGON_FAILURE, false}, {MAPI_E_FAILURE, true}};
    // Starts as the opposite of what is expected, so the check fails if the dialog steps never
    // ran.
    bool enabled = false;
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        enabled = IsWindowEnabled(d.item(IDC_EMAIL_BUTTON));
        fill(d);
        for (const auto& a : answers) {
            platform::mapi::setAnswer(a.answer);
            if (a.message) platform::automation::expectMessageBox("No default Internet Mail Service", IDOK);
            d.click(IDC_EMAIL_BUTTON);
        }
        d.click(IDCANCEL);
    });
    CRegisterApp app({"Brindlemar", "Vanth"});
    app.InitInstance();
    EXPECT_TRUE(enabled);
    // The mails are counted by attempt: those answered with an abort or an error are recorded as
    // well, one per click.
    ASSERT_EQ(platform::mapi::sentMails().size(), 4u);
    const auto& mail = platform::mapi::sentMails()[0];
    EXPECT_EQ(mail.subject, "Brindlemar Registration Form");
    EXPECT_EQ(mail.body, reviewedText("filled.txt"));
    ASSERT_EQ(mail.recipients.size(), 1u);
    EXPECT_EQ(mail.recipients[0].recipClass, MAPI_TO);
    EXPECT_EQ(mail.recipients[0].address, "registration@tavikon.com");
    // The flags must be exactly this one: the client may ask for a logon, but MAPI_DIALOG is not
    // set, so no window for editing the mail is requested.
    EXPECT_EQ(mail.flags, MAPI_LOGON_UI);
    EXPECT_EQ(readFile(here.dir.path / "Registration.txt"), reviewedText("filled.txt"));
}

// Does not install a mail client, which is what leaves the E-Mail button disabled.
TEST(RegistrationForm, WithoutAMailClientEMailIsOffAndSurveyFieldsFollowTheirBoxes) {
    InFolder here;
    // Both flags start true, against the expected false, so steps that never ran cannot pass.
    bool enabled = true, fieldOn = true;
    std::string text;
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        enabled = IsWindowEnabled(d.item(IDC_EMAIL_BUTTON));
        d.click(IDC_TRADE_SHOW);
        // The text is entered while the box is ticked, so that unticking it has something to
        // clear.
        d.setText(IDC_TRADE_SHOW_TEXT, "Expo");
        d.click(IDC_TRADE_SHOW);  // cleared: the text goes, the field is off
        text = d.text(IDC_TRADE_SHOW_TEXT);
        fieldOn = IsWindowEnabled(d.item(IDC_TRADE_SHOW_TEXT));
        d.click(IDCANCEL);
    });
    CRegisterApp app({"Brindlemar", "Tavik"});
    app.InitInstance();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(fieldOn);
}

TEST(RegistrationForm, LooksAsReviewed) {
    InFolder here;
    const std::string png = here.dir.file("dialog-register.png");
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        // The picture is taken while the form is still open, as its window is gone after Close.
        ASSERT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    CRegisterApp app({"Brindlemar", "Tavik"});
    app.InitInstance();
    EXPECT_GOLDEN(png, "dialog-register");
}
