// Appending integers to a byte buffer in little-endian order, the order of
// every binary file the suite writes.
#pragma once
#include <cstdint>
#include <string>

namespace besko {
inline void appendLE16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline void appendLE32(std::string& out, uint32_t v) {
    appendLE16(out, static_cast<uint16_t>(v & 0xFFFF));
    appendLE16(out, static_cast<uint16_t>(v >> 16));
}
// The text cut to width − 1 bytes and padded with zero bytes to width.
inline void appendField(std::string& out, const std::string& text, size_t width) {
    std::string field = text.substr(0, width ? width - 1 : 0);
    field.resize(width, '\0');
    out += field;
}
}  // namespace besko
