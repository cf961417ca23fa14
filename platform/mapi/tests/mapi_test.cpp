// The mail client as a program finds it: "MAPI32.DLL" loads by name once
// installed, its MAPISendMail records the mail and answers as scripted.
#include "mapi/mapi.h"
#include "testing/platform/FileText.h"
#include "testing/platform/TempDir.h"
#include "win32/module.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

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

// The running program's mail client: the mail goes to the desktop's through
// xdg-email (here the test's recorder, first on PATH), every part an
// argument of its own, with its attachment; without xdg-email there is no
// mail library at all.
TEST(Mapi, TheDesktopMailClientGetsTheMailWithItsAttachmentThroughXdgEmail) {
    TempDir temp;
    const fs::path log = temp.path / "args.txt";
    const fs::path recorder = temp.path / "xdg-email";
    std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << log.string()
                            << "\"\nexit ${MAIL_EXIT:-0}\n";
    fs::permissions(recorder, fs::perms::owner_all);
    {
        ScopedEnv noMail("PATH", (temp.path / "none").string());
        EXPECT_FALSE(platform::mapi::installDesktopMail());
        EXPECT_EQ(LoadLibrary("MAPI32.DLL"), nullptr);
    }
    const char* oldPath = std::getenv("PATH");
    ScopedEnv path("PATH", temp.str() + ":" + (oldPath ? oldPath : ""));
    ASSERT_TRUE(platform::mapi::installDesktopMail());
    HMODULE lib = LoadLibrary("MAPI32.DLL");
    ASSERT_NE(lib, nullptr);
    auto send = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(lib, "MAPISendMail"));
    ASSERT_NE(send, nullptr);
    const fs::path attachment = temp.path / "report.zip";
    std::ofstream(attachment) << "zip";
    char name[] = "Reports", address[] = "SMTP:reports@example.test", copy[] = "--cc@example.test";
    MapiRecipDesc to[] = {{0, MAPI_TO, name, address, 0, nullptr}};
    char subject[] = "Failure \xe9 Report", body[] = "line 1\r\n$(x) `y`";
    std::string file = attachment.string();
    MapiFileDesc files[] = {{0, 0, 0, file.data(), nullptr, nullptr}};
    MapiMessage m{0, subject, body, nullptr, nullptr, nullptr, 0, nullptr, 1, to, 1, files};
    EXPECT_EQ(send(0, 0, &m, MAPI_LOGON_UI, 0), SUCCESS_SUCCESS);
    EXPECT_EQ(readFile(log), "--utf8\n--subject\nFailure \xc3\xa9 Report\n--body\nline 1\r\n$(x) `y`\n--attach\n" +
                                 attachment.string() + "\nreports@example.test\n");
    // The mail client refusing is a failure; an address that would be an
    // option, or a missing attachment, is refused before anything starts.
    {
        ScopedEnv refuse("MAIL_EXIT", "4");
        EXPECT_EQ(send(0, 0, &m, MAPI_LOGON_UI, 0), MAPI_E_FAILURE);
    }
    fs::remove(log);
    MapiRecipDesc option[] = {{0, MAPI_TO, copy, copy, 0, nullptr}};
    MapiMessage bad{0, subject, body, nullptr, nullptr, nullptr, 0, nullptr, 1, option, 0, nullptr};
    EXPECT_NE(send(0, 0, &bad, MAPI_LOGON_UI, 0), SUCCESS_SUCCESS);
    fs::remove(attachment);
    EXPECT_NE(send(0, 0, &m, MAPI_LOGON_UI, 0), SUCCESS_SUCCESS);
    EXPECT_FALSE(fs::exists(log));
    FreeLibrary(lib);
}
