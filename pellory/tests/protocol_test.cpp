// The built library as a host loads it: only its three exports leave it, and
// the record it hands back is normalised as the protocol says.
#include "pellory/Pellory.h"
#include "testing/platform/TestPaths.h"
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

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
