// The built library as a host loads it: only its three exports leave it, and
// the record it hands back is normalised as the protocol says.
#include "pellory/Pellory.h"
#include "testing/platform/TestPaths.h"
#include "win32/windows.h"
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Library {
    void* handle = dlopen(PELLORY_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ~Library() {
        if (handle) dlclose(handle);
    }
    template <class F>
    F get(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

long perform(const Library& lib, int operation, _BrowseCDDesignInfo* record, int* result) {
    auto f = lib.get<decltype(&PerformPelloryOperation)>("PerformPelloryOperation");
    return f(static_cast<BrowseCDOperations>(operation), record, nullptr, result);
}
}  // namespace

TEST(PelloryProtocol, TheBuiltLibraryExportsTheThreeCallsByName) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (const char* name : {"SetPelloryParentHWND", "SetPelloryInterface", "PerformPelloryOperation"})
        EXPECT_NE(lib.get<void*>(name), nullptr) << name;
    EXPECT_EQ(lib.get<void*>("_ZN7pellory19DefaultHostCallbackE18BrowseCDOperationsP19_BrowseCDDesignInfoPcPi"),
              nullptr);
}

TEST(PelloryProtocol, DesignNameIsTrimmedUpperCasedAndCut) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    struct Case {
        std::string in, out;
    } cases[] = {{"  abc  ", "ABC"}, {std::string(255, 'x'), std::string(254, 'X')}, {"", ""}, {"\tr1 ", "R1"}};
    for (const auto& c : cases) {
        _BrowseCDDesignInfo record{};
        memcpy(record.szDesignName, c.in.data(), c.in.size());
        int result = 77;
        EXPECT_EQ(perform(lib, 0, &record, &result), PELLORY_NOT_SUPPORTED);
        EXPECT_EQ(std::string(record.szDesignName), c.out);
        EXPECT_EQ(result, 77);
    }
}

TEST(PelloryProtocol, UnsupportedOperationsAnswer20002AndReterminateTheText) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    for (int op : {0, 2, 3}) {
        _BrowseCDDesignInfo record{};
        memset(record.szText, 'q', sizeof record.szText);  // no terminator within the field
        int result = 5;
        EXPECT_EQ(perform(lib, op, &record, &result), PELLORY_NOT_SUPPORTED) << op;
        EXPECT_EQ(result, 5);
        EXPECT_EQ(strnlen(record.szText, sizeof record.szText), 255u);
        EXPECT_EQ(perform(lib, op, nullptr, &result), PELLORY_NOT_SUPPORTED);
    }
}

// The host's round: its window and callback registered, then show; a
// second show while the viewer is open changes nothing; after the viewer
// is closed the next show makes a new window.
TEST(PelloryProtocol, TheBuiltLibraryShowsOneViewerAtATime) {
    Library lib;
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    auto setParent = lib.get<decltype(&SetPelloryParentHWND)>("SetPelloryParentHWND");
    auto setInterface = lib.get<decltype(&SetPelloryInterface)>("SetPelloryInterface");
    ASSERT_NE(setParent, nullptr);
    ASSERT_NE(setInterface, nullptr);
    const char* title = "Lorimane Catalog Viewer";
    std::vector<HWND> shown;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(setParent(nullptr), 0);
        EXPECT_EQ(setInterface(nullptr), 0);
        int result = 7;
        ASSERT_EQ(perform(lib, BrowseCDShowViewer, nullptr, &result), 0);
        EXPECT_EQ(result, 0);
        const HWND viewer = FindWindow(nullptr, title);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(IsWindowVisible(viewer));
        result = 7;
        EXPECT_EQ(perform(lib, BrowseCDShowViewer, nullptr, &result), 0);
        EXPECT_EQ(result, 7) << "the open viewer stays as it is";
        EXPECT_EQ(FindWindow(nullptr, title), viewer);
        shown.push_back(viewer);
        SendMessage(viewer, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(viewer));
    }
    EXPECT_NE(shown[0], shown[1]);
}
