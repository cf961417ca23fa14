// A library loaded at first use gives its functions as the header declares
// them, and a missing library or name is an answer, not a crash.
#include "core/LazyLibrary.h"
#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace {

platform::LazyLibrary& lazyTestZlib() {
    static platform::LazyLibrary library("libz.so.1");
    return library;
}

TEST(LazyLibrary, APresentLibraryGivesItsFunctionsByTheirDeclaredType) {
    ASSERT_TRUE(lazyTestZlib().available()) << lazyTestZlib().error();
    EXPECT_TRUE(lazyTestZlib().error().empty());
    auto version = PLATFORM_LAZY_FUNCTION(lazyTestZlib(), zlibVersion);
    ASSERT_NE(version, nullptr);
    // The library's own version, not a value of this program: its major
    // number is the header's.
    EXPECT_EQ(std::string(version()).substr(0, 2), std::string(ZLIB_VERSION).substr(0, 2));
    // The same call site answers the same function every time.
    EXPECT_EQ(PLATFORM_LAZY_FUNCTION(lazyTestZlib(), zlibVersion), version);
    EXPECT_EQ(lazyTestZlib().find("no_such_function_in_zlib"), nullptr);
}

TEST(LazyLibrary, AMissingLibraryIsUnavailableWithAReasonAndNoFunctions) {
    platform::LazyLibrary missing("libbrind-not-installed.so.9");
    EXPECT_FALSE(missing.available());
    EXPECT_NE(missing.error().find("libbrind-not-installed.so.9"), std::string::npos) << missing.error();
    EXPECT_EQ(missing.find("zlibVersion"), nullptr);
}

}  // namespace
