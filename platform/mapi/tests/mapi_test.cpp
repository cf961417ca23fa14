// The mail client as a program finds it: "MAPI32.DLL" loads by name once
// installed, its MAPISendMail records the mail and answers as scripted.
#include "mapi/mapi.h"
#include "win32/module.h"
#include <gtest/gtest.h>

TEST(Mapi, LoadsWhenInstalledRecordsTheMailAndAnswersAsScripted) {
    EXPECT_EQ(LoadLibrary("MAPI32.DLL"), nullptr);
    char found[260];
    EXPECT_EQ(SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof found, found, nullptr), 0u);
    platform::mapi::install();
    EXPECT_GT(SearchPath(nullptr, "mapi32.dll", nullptr, sizeof found, found, nullptr), 0u);
    HMODULE lib = LoadLibrary("mapi32.DLL");
    ASSERT_NE(lib, nullptr);
    auto send = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(lib, "MAPISendMail"));
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(GetProcAddress(lib, "MAPILogon"), nullptr);
    char name[] = "reg@example.test";
    MapiRecipDesc to{0, MAPI_TO, name, name, 0, nullptr};
    MapiRecipDesc from{0, MAPI_ORIG, nullptr, nullptr, 0, nullptr};
    char subject[] = "Form", body[] = "lines";
    MapiMessage m{0, subject, body, nullptr, nullptr, nullptr, 0, &from, 1, &to, 0, nullptr};
    EXPECT_EQ(send(0, 0, &m, MAPI_LOGON_UI, 0), SUCCESS_SUCCESS);
    platform::mapi::setAnswer(MAPI_E_LOGON_FAILURE);
    EXPECT_EQ(send(0, 0, &m, MAPI_LOGON_UI, 0), MAPI_E_LOGON_FAILURE);
    ASSERT_EQ(platform::mapi::sentMails().size(), 2u);
    const auto& mail = platform::mapi::sentMails()[0];
    EXPECT_EQ(mail.subject, "Form");
    EXPECT_EQ(mail.body, "lines");
    ASSERT_EQ(mail.recipients.size(), 1u);
    EXPECT_EQ(mail.recipients[0].address, "reg@example.test");
    EXPECT_EQ(mail.flags, MAPI_LOGON_UI);
    EXPECT_EQ(platform::modules::loadCount("MAPI32.DLL"), 1);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_EQ(platform::modules::loadCount("MAPI32.DLL"), 0);
}
