/*
 * Recognises a design container from its first 12 bytes: size and magic are checked before an
 * integer is read, then the version at offset 4, and last the format at offset 8.
 */
#include "firrow/DesignContainer.h"
#include <cstring>

int readDesignContainerFormat(const uint8_t* bytes, size_t size) {
    if (!bytes || size < kDesignContainerHeadSize ||
        std::memcmp(bytes, kDesignContainerMagic, sizeof kDesignContainerMagic) != 0)
        return -1;
    auto le32 = [&](size_t at) {
        return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                                    static_cast<uint32_t>(bytes[at + 2]) << 16 |
                                    static_cast<uint32_t>(bytes[at + 3]) << 24);
    };
    if (le32(4) < kDesignContainerOldestVersion || le32(4) > kDesignContainerVersion) return -1;
    int32_t format = le32(8);
    // A negative stored format is folded into -1, the one failure answer.
    return format < 0 ? -1 : format;
}
