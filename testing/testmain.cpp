/*
 * Runs the GoogleTest suite with the platform layer reset before and after each test. A scripted
 * answer that a test leaves unused becomes a failure of that test, so the scripts are checked
 * before the closing reset.
 */
#include "PWindowObject.h"
#include "automation.h"
#include "filedialog.h"
#include <stdexcept>
#include "platform.h"
#include <gtest/gtest.h>

namespace {
struct FatalErrorShown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::resetForTests(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (auto& s : platform::automation::unusedScripts()) ADD_FAILURE() << "unused script: " << s;
        for (auto& s : platform::automation::unusedPopupMenuScripts()) ADD_FAILURE() << "unused script: " << s;
        for (auto& s : platform::automation::unusedFileDialogScripts()) ADD_FAILURE() << "unused script: " << s;
        platform::resetForTests();
    }
};
} // namespace

// GoogleTest owns the appended listener and sends end events in reverse order, so its failures are
// added before the default printer reports the test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    // A fatal error ends a test, not the test program.
    PError::setFatalExit([](const PString& text) { throw FatalErrorShown(text.str()); });
    return RUN_ALL_TESTS();
}
