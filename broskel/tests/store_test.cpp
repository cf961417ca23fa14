// The machine-format store on real files, under the manager lock that
// serialises every process.
#include "BroskelFixture.h"
#include "broskel/ComponentManager.h"
#include "firrow/StitchOptionsProfile.h"
#include "testing/platform/FileText.h"
#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Formats can be replaced and deleted unless canDelete is 0, which marks a protected one. The
// length is stored as a short, so n has to fit one.
StitchOptions withMaxLength(int n, int canDelete = 1) {
    StitchOptions o;
    o.setMaxLength(static_cast<short>(n));
    o.setCanDelete(canDelete);
    return o;
}

// Starts the component for each test and sends store calls through withComponentManager, so that
// each step takes the manager lock for itself.
class StoreTest : public BroskelTest {
protected:
    // A fatal gtest assertion cannot be used in a constructor, so a failed start is recorded here
    // and the test body still runs.
    StoreTest() { EXPECT_EQ(InitBroskel(), 1); }
    // Passes on what f returns. In these tests 0 is success, 2 a format that is not there, 4 a
    // refusal and 6 no manager to work with.
    template <class F>
    auto step(F f) {
        return withComponentManager(f);
    }
    // GetNext moves the position on before it returns the current name, and the position becomes
    // null after the last one, which ends the loop.
    std::vector<std::string> listed() {
        CStringList names;
        EXPECT_EQ(step([&](IIOComponentManager& m) { return m.ListMachineFormats(names); }), 0);
        std::vector<std::string> out;
        for (POSITION p = names.GetHeadPosition(); p;) out.push_back(names.GetNext(p).GetString());
        return out;
    }
};

TEST_F(StoreTest, SavedFormatsAreListedAndLoadBackInEitherLetterCase) {
    int error = -1;
    EXPECT_EQ(step([&](auto& m) { return m.SaveMachineFormat("Tajima", withMaxLength(100), error); }), 0);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(std::filesystem::exists(formats() + "/Tajima.INI"));
    // Written past the manager, because a save through it produces the upper-case .INI seen above.
    ASSERT_EQ(StitchOptionsProfile(formats() + "/lower.ini").saveOptions(withMaxLength(50)), 0);
    // A plain byte comparison would put the capital T first; the expected order is the other way
    // round.
    EXPECT_EQ(listed(), (std::vector<std::string>{"lower", "Tajima"}));
    StitchOptions back;
    EXPECT_EQ(step([&](auto& m) { return m.LoadMachineFormat("lower", back); }), 0);
    EXPECT_EQ(back, withMaxLength(50));
    EXPECT_EQ(step([&](auto& m) { return m.LoadMachineFormat("absent", back); }), 2);
}

TEST_F(StoreTest, TheWorkstationsFolderIsUsedOnlyWhenItHoldsFormats) {
    TempDir other;
    app_.workstation().setMachineFormatsPath(other.str());
    EXPECT_EQ(std::string(getFormatsFolder().GetString()), formats());  // empty: the program's
    // One format file is enough to switch folders. The setting did not change in between, so the
    // folder's content is examined at each call.
    ASSERT_EQ(StitchOptionsProfile(other.file("ONLY.INI")).saveOptions(StitchOptions()), 0);
    EXPECT_EQ(std::string(getFormatsFolder().GetString()), other.str());
    EXPECT_EQ(listed(), std::vector<std::string>{"ONLY"});
}

TEST_F(StoreTest, AProtectedFormatIsNeitherReplacedNorRemoved) {
    ASSERT_EQ(StitchOptionsProfile(formats() + "/Factory.INI").saveOptions(withMaxLength(90, 0)), 0);
    // The whole text is kept so that a refused save or delete can be shown to have left the file
    // untouched.
    std::string before = readFile(formats() + "/Factory.INI");
    int error = 0;
    EXPECT_EQ(step([&](auto& m) { return m.SaveMachineFormat("Factory", withMaxLength(10), error); }), 4);
    // Windows code 5, access denied, which tells a protected format from the bad names that get
    // 87.
    EXPECT_EQ(error, 5);
    EXPECT_EQ(step([&](auto& m) { return m.DeleteMachineFormat("Factory", error); }), 4);
    EXPECT_EQ(error, 5);
    EXPECT_EQ(readFile(formats() + "/Factory.INI"), before);
    // Deleting a format that does not exist counts as success, and error is reset from 5 to 0.
    EXPECT_EQ(step([&](auto& m) { return m.DeleteMachineFormat("Gone", error); }), 0);
    EXPECT_EQ(error, 0);
}

TEST_F(StoreTest, NamesThatLeaveTheFolderAreRefusedBeforeAnyPathIsMade) {
    // Both slash directions, a parent folder, a drive prefix and the empty name. Code 87 is the
    // Windows invalid parameter error.
    for (const char* name : {"", "..", "../evil", "..\\evil", "a/b", "C:evil", "sub\\x"}) {
        int error = 0;
        EXPECT_EQ(step([&](auto& m) { return m.SaveMachineFormat(name, StitchOptions(), error); }), 4) << name;
        EXPECT_EQ(error, 87) << name;
        EXPECT_EQ(step([&](auto& m) { return m.DeleteMachineFormat(name, error); }), 4) << name;
        EXPECT_EQ(error, 87) << name;
    }
    // Still empty, so no refused name was shortened or altered into a usable one and saved.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(formats()), {}), 0);
    EXPECT_FALSE(std::filesystem::exists(file("evil.INI")));
}

TEST_F(StoreTest, TheDefaultIsANameWhoseFileMayBeGone) {
    EXPECT_EQ(step([&](auto& m) { return m.MakeDefaultMachineFormat(""); }), 4);
    CString name;
    // With no default set the answer is 2, even when only the name is asked for.
    EXPECT_EQ(step([&](auto& m) { return m.QueryDefaultMachineFormat(name, nullptr); }), 2);
    int error = 0;
    step([&](auto& m) { return m.SaveMachineFormat("Mine", withMaxLength(77), error); });
    EXPECT_EQ(step([&](auto& m) { return m.MakeDefaultMachineFormat("Mine"); }), 0);
    EXPECT_EQ(app_.machine().getDefaultMachineFormat(), PString("Mine"));
    StitchOptions o;
    EXPECT_EQ(step([&](auto& m) { return m.QueryDefaultMachineFormat(name, &o); }), 0);
    EXPECT_EQ(o, withMaxLength(77));
    std::filesystem::remove(formats() + "/Mine.INI");
    // Asking for the options needs the file, so its loss gives 2 and clears the name. The default
    // itself stays stored: the next query passes null, needs no file and still gets "Mine".
    EXPECT_EQ(step([&](auto& m) { return m.QueryDefaultMachineFormat(name, &o); }), 2);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(step([&](auto& m) { return m.QueryDefaultMachineFormat(name, nullptr); }), 0);
    EXPECT_EQ(name, "Mine");
}

// A second process takes the lock: it holds it for a while (this process
// then waits its turn), or keeps it (this process gives up within the bound).
TEST_F(StoreTest, ProcessesAreSerialisedAndAStuckOneCostsOnlyTheBound) {
    // Files act as signals between the two processes, since after fork neither sees changes to the
    // other's variables.
    std::string inside = file("child-inside"), done = file("child-done");
    pid_t child = fork();
    if (child == 0) {
        IIOComponentManager m(lockComponentManager());
        std::ofstream(inside) << "1";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Written before the lock is released, so whoever gets the lock next must find it.
        std::ofstream(done) << "1";
        unlockComponentManager();
        while (!std::filesystem::exists(inside + "-turn")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lockComponentManager();  // and never lets go
        std::ofstream(inside + "-2") << "1";
        // Far longer than the 1500 ms allowed below, so the waiting process can only return in
        // time by giving up.
        std::this_thread::sleep_for(std::chrono::seconds(30));
        // Leaves at once, without running the test runner's clean-up a second time in the copied
        // process.
        _exit(0);
    }
    while (!std::filesystem::exists(inside)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int error = 0;
    EXPECT_EQ(step([&](auto& m) { return m.SaveMachineFormat("Turn", StitchOptions(), error); }), 0);
    EXPECT_TRUE(std::filesystem::exists(done));  // the child's step ended before ours began
    // Lets the child take the lock again, only now that the save in between is done.
    std::ofstream(inside + "-turn") << "1";
    while (!std::filesystem::exists(inside + "-2")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The bound, shortened for the test, is what a stuck holder costs.
    EXPECT_EQ(getManagerLockTimeoutMs(), kManagerLockTimeoutMs);
    setManagerLockTimeoutMs(200);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(step([&](auto& m) { return m.SaveMachineFormat("Stuck", StitchOptions(), error); }), 6);
    auto waited = std::chrono::steady_clock::now() - start;
    // Restored before the last save, so that neither it nor a later test runs with the short
    // bound.
    setManagerLockTimeoutMs(kManagerLockTimeoutMs);
    // The lower limit sits under the 200 ms bound to allow for timer slack; the upper one leaves
    // room for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    kill(child, SIGKILL);
    // Waits until the child is really gone before the lock is tried again.
    waitpid(child, nullptr, 0);
    // The killed holder's lock is gone with it.
    EXPECT_EQ(step([&](auto& m) { return m.SaveMachineFormat("After", StitchOptions(), error); }), 0);
}

}  // namespace
