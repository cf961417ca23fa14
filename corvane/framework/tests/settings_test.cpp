// The library's string settings, its exported entry points and its
// process-wide constants.
#include "core/platform.h"
#include "corvane/CorvaneSettings.h"
#include "corvane/PToolWin.h"
#include "corvane/Seg2CommandId.h"
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(CorvaneSettings, FirstValueWinsAndUnknownKeysReadEmpty) {
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> sets;
        const char* key;
        const char* before;  // what the out argument held before
        const char* want;
    };
    // Each row starts with no settings and applies its own in order: "async" and then "sync" for
    // one key reads back "async". In the last row an empty first value still blocks "later", so
    // being set is not judged by the text.
    for (const Row& r : {
             Row{"never set", {}, "Loader", "stale text", ""},
             Row{"set once", {{"Loader", "sync"}}, "Loader", "", "sync"},
             Row{"set twice keeps the first", {{"Loader", "async"}, {"Loader", "sync"}}, "Loader", "x", "async"},
             Row{"keys are exact", {{"Loader", "sync"}}, "loader", "x", ""},
             Row{"other keys untouched", {{"A", "1"}, {"B", "2"}}, "B", "", "2"},
             Row{"an empty value is a value", {{"K", ""}, {"K", "later"}}, "K", "x", ""},
         }) {
        SCOPED_TRACE(r.name);
        // The settings belong to the process and the first value wins, so without this reset the
        // "sync" of one row would block the "async" of the next.
        platform::resetForTests();
        for (auto& [k, v] : r.sets) CORVANE_SetSetting(k, v);
        // The argument starts with old text in several rows, which shows that an unknown key
        // overwrites it with an empty string.
        PString out(r.before);
        CORVANE_GetSetting(r.key, out);
        EXPECT_EQ(out, PString(r.want));
    }
}

// A host finds both functions by their plain names in the library itself.
TEST(CorvaneSettings, ExportedByTheSharedLibrary) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&getToolApp), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    std::string path = info.dli_fname;
    EXPECT_NE(path.find("libcorvane"), std::string::npos) << path;
    // RTLD_NOLOAD only yields a handle to a library that is already loaded, so the lookup below
    // cannot land in a second copy with settings of its own.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr) << dlerror();
    // dlsym compares exact symbol names, so a function exported under a mangled C++ name would not
    // be found. The cast must match the real signature, since nothing checks it.
    auto* set = reinterpret_cast<void (*)(const PString&, const PString&)>(dlsym(lib, "CORVANE_SetSetting"));
    auto* get = reinterpret_cast<void (*)(const PString&, PString&)>(dlsym(lib, "CORVANE_GetSetting"));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(set, &CORVANE_SetSetting);
    set("Host", "switch");
    PString out;
    get("Host", out);
    EXPECT_EQ(out, PString("switch"));
    // Gives back the reference that dlopen added.
    dlclose(lib);
}

TEST(Seg2CommandId, LibraryConstants) {
    EXPECT_EQ(Seg2CommandId::Null.getId(), 0);
    EXPECT_EQ(Seg2CommandId::Delete.getId(), 1);
    EXPECT_NE(Seg2CommandId::Null, Seg2CommandId::Delete);
    // An identifier built from the enumerator equals the shared constant, so the comparison goes
    // by value and not by object.
    EXPECT_EQ(Seg2CommandId(Seg2CommandId::kDelete), Seg2CommandId::Delete);
}

}  // namespace
