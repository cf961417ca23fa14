// The running program's version block as the version functions read it:
// only the program's own file has one, and its values are found by the
// translation pair.
#include "win32/libresource.h"
#include "win32/module.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Win32Version, TheProgramsBlockGivesItsTranslationAndValues) {
    platform::resources::setVersionInfo(0x0409, 0x04b0, {{"ProductName", "Brindlemar"}, {"ProductVersion", "9.1"}});
    char self[1024];
    ASSERT_GT(GetModuleFileName(nullptr, self, sizeof self), 0u);
    DWORD handle = 7;
    DWORD size = GetFileVersionInfoSize(self, &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfo(self, 0, size, block.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    auto* pair = static_cast<const uint16_t*>(value);
    EXPECT_EQ(pair[0], 0x0409);
    EXPECT_EQ(pair[1], 0x04b0);
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904b0\\ProductName", &value, &length));
    EXPECT_EQ(std::string(static_cast<const char*>(value)), "Brindlemar");
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904b0\\LegalCopyright", &value, &length));
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040704b0\\ProductName", &value, &length));
    EXPECT_EQ(GetFileVersionInfoSize("/bin/sh", &handle), 0u);
    // A cut path stays terminated within the buffer.
    char small[4];
    EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(small[3], '\0');
}
