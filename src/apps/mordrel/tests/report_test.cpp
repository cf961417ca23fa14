// The failure agent as a user meets it after a failed run: the stack log the
// exception handler really writes, the form, Save and Send against a
// loopback mail server, failures that keep the form, details kept between
// runs, and no run at all without a stack log.
#include "mordrel/ReportApp.h"
#include "mordrel/resource.h"
#include "sarvel/ExceptionHandler.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Golden.h"
#include "testing/platform/LoopbackPeer.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using platform::automation::ModalDialog;

namespace {

// A failed run's folders: the program folder with "Config.ini", the data
// folder with the profiles and the stack log the handler wrote, and a
// temporary folder of the test's.
struct FailedRun {
    // Prepares the disk before app gets its program path. Nothing here starts the app, so a test
    // can still change files or script dialogs before it calls InitInstance.
    explicit FailedRun(bool withStackLog = true, const std::string& mordrelSettings = "") {
        std::filesystem::create_directories(data());
        // mordrelSettings is appended directly after the [Paths] section, so it must open with its
        // own section header, or its keys would count as part of [Paths]. The stream is a
        // temporary, so the file is closed and complete when the statement ends.
        std::ofstream(dir.path / "Config.ini", std::ios::binary) << "[Paths]\r\nData=" << data().string() << "\r\n"
                                                                 << mordrelSettings;
        std::ofstream(data() / "qrdcfg.ini", std::ios::binary) << "[Paths]\r\nDesign=d\r\n";
        std::ofstream(data() / "qrdstate.ini", std::ios::binary) << "[State]\r\nx=1\r\n";
        // With false, the folders and both profiles still exist and the stack log is the one thing
        // absent, so a failed start can be put down to it.
        if (withStackLog) {
            // What the handler writes when the program fails.
            ExceptionHandler handler;
            int fd = ::open((data() / "stack.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The signal number is only passed in as a value. No signal is raised, so the test
            // process keeps running.
            handler.writeException(fd, SIGSEGV);
            ::close(fd);
        }
        app.SetProgramFilePath((dir.path / "Mordrel").string());
    }
    std::filesystem::path data() const { return dir.path / "data"; }
    // Computes the path without creating anything. For user id 1000 it is Tavik-1000/Crash.zip
    // under the temporary folder.
    std::filesystem::path archive() const { return tmp.path / ("Tavik-" + std::to_string(::getuid())) / "Crash.zip"; }
    // The order of these members matters. tmpEnv reads tmp, and app comes last, so TMPDIR is
    // already set when app is constructed, and app is destroyed while its folders still exist.
    TempDir dir, tmp;
    ScopedEnv tmpEnv{"TMPDIR", tmp.str()};
    CReportApp app;
};

// The comments hold a line with a single dot, which would end the message in SMTP if the sender
// did not escape it.
void fillDetails(ModalDialog& d, const std::string& name) {
    d.setText(IDC_USER_NAME, name);
    d.setText(IDC_USER_COMPANY, "Stitch Co");
    d.setText(IDC_USER_PHONE, "555 0100");
    d.setText(IDC_USER_EMAIL, "ann@example.test");
    d.setText(IDC_COMMENTS, "Saving a design.\r\n.\r\nThen it closed.");
}

}  // namespace

TEST(FailureAgent, WithoutAStackLogItSaysSoAndEndsAsAClosedForm) {
    FailedRun run(false);
    // The answer is queued before InitInstance because the box is modal and appears inside that
    // call.
    platform::automation::expectMessageBox("The program was unable to load the report file.", IDOK);
    EXPECT_FALSE(run.app.InitInstance());
    EXPECT_EQ(run.app.ExitCode(), 0);
    EXPECT_FALSE(std::filesystem::exists(run.dir.path / "qrdcfg.ini"));
}

TEST(FailureAgent, SaveWritesTheArchiveAndTheDetailsSurviveARestart) {
    FailedRun run;
    std::ofstream(run.dir.file("design.dst"), std::ios::binary) << std::string(300, 'd');
    std::string saved = run.dir.file("saved.zip");
    // The script runs later, inside InitInstance, and captures by reference, so run and saved must
    // outlive that call.
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        fillDetails(d, "Ann");
        d.setText(IDC_ATTACHMENT, run.dir.file("design.dst"));
        // Must be queued before the click, since the file dialog opens while the click on Save is
        // being handled.
        platform::automation::expectFileDialog(saved);
        d.click(IDC_SAVE);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(run.app.InitInstance());
    EXPECT_EQ(run.app.ExitCode(), 0);
    // The comparison fixes the order as well as the names: the log, the two profiles, then the
    // user's attachment, stored without its folder.
    EXPECT_EQ(zipListing(saved), "stack.log\nqrdcfg.ini\nqrdstate.ini\ndesign.dst\n");
    EXPECT_EQ(readFile(run.data() / "stack.log").find("USER NAME"), std::string::npos);  // Save appends nothing

    // The next run shows the details saved; Close stores nothing new.
    std::string shown;
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        shown = d.text(IDC_USER_NAME) + "|" + d.text(IDC_USER_EMAIL);
        d.setText(IDC_USER_NAME, "Changed");
        d.click(IDCANCEL);
    });
    // A fresh object over the same folders stands for a restart. Details it shows must come from
    // disk, as it shares no memory with run.app.
    CReportApp second;
    second.SetProgramFilePath((run.dir.path / "Mordrel").string());
    second.InitInstance();
    EXPECT_EQ(shown, "Ann|ann@example.test");
    // This qrdcfg.ini lies in the program folder and is not the profile of that name in the data
    // folder. Finding Ann shows that "Changed" was not stored when the form was cancelled.
    EXPECT_NE(readFile(run.dir.path / "qrdcfg.ini").find("USER NAME=Ann"), std::string::npos);
}

TEST(FailureAgent, SendMailsTheReportAndDeletesTheArchive) {
    TempDir out;
    // The server starts before the run is set up because its port number has to be written into
    // Config.ini.
    LoopbackPeer server("smtp_peer.py", {"--mode", "ok", "--out", out.str()}, out.file("port"));
    FailedRun run(true, "[Mordrel]\r\nMailServer=127.0.0.1\r\nMailPort=" + std::to_string(server.port()) +
                            "\r\nMailbox=failures@example.test\r\n");
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        fillDetails(d, "Ann");
        platform::automation::expectMessageBox("The report has been sent successfully.", IDOK);
        d.click(IDOK);
    });
    run.app.InitInstance();
    // The server must have ended before its output is read, or the files could be half written.
    ASSERT_TRUE(server.waitForExit());
    std::string parts = readFile(out.path / "parts.txt");
    EXPECT_NE(parts.find("text/plain"), std::string::npos);
    EXPECT_NE(parts.find("stack.log"), std::string::npos);
    EXPECT_NE(parts.find("Crash.zip"), std::string::npos);
    std::string message = readFile(out.path / "message.eml");
    EXPECT_NE(message.find("Subject: Failure Report - Ann\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.archive()));
    std::string stack = readFile(run.data() / "stack.log");
    // The details are appended as a heading line followed by a value indented with a tab. The
    // leading line break in the pattern proves that the block starts on a line of its own.
    EXPECT_NE(stack.find("\nUSER NAME\n\tAnn\nUSER COMPANY\n\tStitch Co"), std::string::npos);
}

TEST(FailureAgent, FailuresShowTheirStringAndKeepTheForm) {
    TempDir out;
    LoopbackPeer refusing("smtp_peer.py", {"--mode", "data503", "--out", out.str()}, out.file("port"));
    FailedRun run(
        true, "[Mordrel]\r\nMailServer=127.0.0.1\r\nMailPort=" + std::to_string(refusing.port()) + "\r\nTimeout=5\r\n");
    // The form's state is noted after each failure and compared once the form has closed, so one
    // check covers the three attempts in order.
    std::vector<std::string> order;
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        fillDetails(d, "Bo");
        platform::automation::expectMessageBox("unable to send the report file", IDOK);
        d.click(IDOK);
        order.push_back(d.ended() ? "ended" : "open");
        // Nobody listens any more: no connection.
        refusing.stop();
        platform::automation::expectMessageBox("unable to connect", IDOK);
        d.click(IDOK);
        order.push_back(d.ended() ? "ended" : "open");
        // A profile gone: the archive cannot be made.
        std::filesystem::remove(run.data() / "qrdstate.ini");
        platform::automation::expectMessageBox("unable to save the report file", IDOK);
        d.click(IDOK);
        order.push_back(d.ended() ? "ended" : "open");
        d.click(IDCANCEL);
    });
    run.app.InitInstance();
    EXPECT_EQ(order, (std::vector<std::string>{"open", "open", "open"}));
    // Two failed sends appended the details twice; the archive waits.
    std::string stack = readFile(run.data() / "stack.log");
    // The second search starts one past the first hit. If there were no hit at all, npos + 1 wraps
    // to 0, the search fails again and the next check reports it. The third attempt stops at the
    // archive and adds no details, hence exactly two.
    size_t first = stack.find("USER NAME"), second = stack.find("USER NAME", first + 1);
    EXPECT_NE(second, std::string::npos);
    EXPECT_EQ(stack.find("USER NAME", second + 1), std::string::npos);
}

TEST(FailureAgent, TheFormLooksAsReviewed) {
    FailedRun run;
    const std::string png = run.tmp.file("dialog-failure-report.png");
    platform::automation::expectDialog("#102", [&](ModalDialog& d) {
        // The picture is taken while the window exists and before a field is filled in, so no
        // typed text gets into the comparison.
        ASSERT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(run.app.InitInstance());
    EXPECT_GOLDEN(png, "dialog-failure-report");
}
