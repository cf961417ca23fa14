// The main of every test program: a clean process before and after each test,
// the recorded-call log on, fatal errors that end the test rather than the
// program, and a failure for anything a test left unfinished (the layers
// register those checks themselves).
#include "core/platform.h"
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
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    platform::setRecording(true);
    platform::setFatalExitOverride([](const std::string& text) { throw FatalErrorShown(text); });
    return RUN_ALL_TESTS();
}
