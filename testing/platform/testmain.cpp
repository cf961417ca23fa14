// The main of every test program: a clean process before and after each test,
// the recorded-call log on, fatal errors that end the test rather than the
// program, a failure for anything a test left unfinished (the layers
// register those checks themselves), a runtime folder of its own, and the
// pinned fonts, so that what a test renders is the same on every machine.
#include "core/platform.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
struct FatalErrorShown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::resetForTests(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& s : platform::runTestEndChecks()) ADD_FAILURE() << s;
        platform::resetForTests();
    }
};
}  // namespace

int main(int argc, char** argv) {
    // The windows other processes publish (other test programs, a running
    // copy of the program) live in the user's runtime folder; a test program
    // that shared it would find them and take itself for a second start.
    TempDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.str().c_str(), 1);
    // Only the fonts and font settings the repository names, whatever the
    // machine's desktop has; the programs a test starts inherit them.
    ::setenv("FONTCONFIG_FILE", brind_test_paths::fontsConf, 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    platform::setRecording(true);
    platform::setFatalExitOverride([](const std::string& text) { throw FatalErrorShown(text); });
    return RUN_ALL_TESTS();
}
