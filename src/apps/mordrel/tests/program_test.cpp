// The failure agent as the real program a person meets: started as a process
// of its own, headless (its form rendered, nothing sent that nobody agreed
// to, no form without a stack log) and on the test X server (the form shows
// and Save writes the archive), and started by the main program's failure
// handler when the main program fails.
#include "testing/app/RealProgram.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAgentTitle = "Tavik Program Failure Agent";
const char kStackLog[] = "Product 2, version 4155\nSignal 11\nStack:\n";

// The agent installed in a program folder, beside a failed run's data.
std::unique_ptr<apptest::RealProgram> installedAgent(bool withStackLog) {
    auto agent = std::make_unique<apptest::RealProgram>(MORDREL_EXE);
    std::ofstream(agent->folder().data() / "qrdcfg.ini") << "[Paths]\r\nDesign=d\r\n";
    std::ofstream(agent->folder().data() / "qrdstate.ini") << "[State]\r\nx=1\r\n";
    if (withStackLog) std::ofstream(agent->folder().data() / "stack.log") << kStackLog;
    return agent;
}

// Whether the file is there before the time is up (it is written by
// another process).
bool appears(const fs::path& file, int timeoutMs = 20000) {
    return XClient::waitFor([&] { return fs::exists(file) && fs::file_size(file) > 0; }, timeoutMs,
                            [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
}

// A person at the test X server tabs to Save (past the four details, the
// description and Send), names the archive in the save dialog and closes
// the form.
void saveTheReportAs(XClient& person, uint32_t form, const fs::path& archive) {
    ASSERT_TRUE(person.waitForFocus(form, 20000));
    for (int i = 0; i < 6; ++i) person.type(keysym::kTab);
    person.type(keysym::kReturn);
    const uint32_t save = person.findWindow("Save As", 20000);
    ASSERT_NE(save, 0u);
    ASSERT_TRUE(person.waitForFocus(save, 20000));
    ASSERT_TRUE(person.typeText(archive.string()));
    person.type(keysym::kReturn);
    ASSERT_TRUE(appears(archive));
    person.close(form);
}

}  // namespace

TEST(AgentProgram, HeadlessItsFormRendersAndNothingNobodyAgreedToIsSent) {
    // Asked for a picture: the form is rendered and closed.
    auto agent = installedAgent(true);
    const fs::path png = agent->folder().root() / "form.png";
    agent->setEnv("PLATFORM_SNAPSHOT", png.string());
    ASSERT_EQ(agent->run(), 0) << agent->standardError();
    EXPECT_GT(fs::file_size(png), 1000u);

    // Answered by its defaults: the default button is Send, but a report
    // leaves the computer only when a person sends it.
    auto unattended = installedAgent(true);
    ASSERT_EQ(unattended->run(), 0) << unattended->standardError();
    EXPECT_NE(unattended->standardError().find("not sent"), std::string::npos) << unattended->standardError();
    EXPECT_EQ(readFile(unattended->folder().data() / "stack.log"), kStackLog);

    // No stack log: the agent says so and ends normally.
    auto nothing = installedAgent(false);
    EXPECT_EQ(nothing->run(), 0);
    EXPECT_NE(nothing->standardError().find("The program was unable to load the report file."), std::string::npos)
        << nothing->standardError();
}

TEST(AgentProgram, OnTheDisplayTheFormShowsAndSaveWritesTheArchive) {
    if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
    XClient person;
    ASSERT_TRUE(person.ok());
    auto agent = installedAgent(true);
    agent->setEnv("DISPLAY", XClient::testDisplay());
    ASSERT_TRUE(agent->start());
    const uint32_t form = person.findWindow(kAgentTitle, 20000);
    ASSERT_NE(form, 0u) << agent->standardError();
    const fs::path archive = agent->folder().root() / "report.zip";
    saveTheReportAs(person, form, archive);
    EXPECT_EQ(agent->wait(20000), 0) << agent->standardError();
    EXPECT_EQ(readFile(archive).substr(0, 2), "PK");
}

// The main program, told to use the failure agent, fails: its handler writes
// the stack log and starts the agent beside it, whose form the person uses.
TEST(AgentProgram, TheMainProgramsFailureStartsTheAgentWhoseFormSavesTheReport) {
    const bool display = !XClient::testDisplay().empty();
    apptest::RealProgram main(BRINDLEMAR_EXE, "[User Context::Mordrel]\r\nuseOldAgent=1\r\n");
    fs::copy_file(MORDREL_EXE, main.folder().root() / "Mordrel");
    // A user who has run the program before: the state profile is there.
    std::ofstream(main.folder().data() / "qrdstate.ini") << "[State]\r\nx=1\r\n";
    std::unique_ptr<XClient> person;
    if (display) {
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
        main.setEnv("DISPLAY", XClient::testDisplay());
    }
    ASSERT_TRUE(main.start());
    // Start-up writes the diagnostics report once the handler is in place.
    ASSERT_TRUE(appears(main.folder().data() / "Diagnostics.txt")) << main.standardError();
    if (display) {
        ASSERT_NE(person->findWindow("Tavik Brindlemar", 20000), 0u) << main.standardError();
    }
    ASSERT_EQ(::kill(main.pid(), SIGSEGV), 0);
    EXPECT_EQ(main.wait(20000), 128 + SIGSEGV);
    EXPECT_NE(readFile(main.folder().data() / "stack.log").find("Signal 11"), std::string::npos);
    if (!display) {
        // Headless the agent runs too, and says it sent nothing.
        EXPECT_TRUE(XClient::waitFor([&] { return main.standardError().find("not sent") != std::string::npos; }, 20000,
                                     [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }))
            << main.standardError();
        return;
    }
    const uint32_t form = person->findWindow(kAgentTitle, 20000);
    ASSERT_NE(form, 0u) << main.standardError();
    const fs::path archive = main.folder().root() / "report.zip";
    saveTheReportAs(*person, form, archive);
    EXPECT_TRUE(XClient::waitFor([&] { return !person->isShown(kAgentTitle); }, 20000));
    EXPECT_EQ(readFile(archive).substr(0, 2), "PK");
}
