// A language resource file: the texts and the version of one language,
// of the family of files the program and its libraries load per language.
//
// The resource file format (all integers little-endian):
//   magic "BLRS" (4 bytes), format version u16 (2; 1 is still read),
//   flags u16 = 0,
//   file version text: u16 length (at most 64) + printable ASCII bytes,
//   string count u32 (at most 65536),
//   per string: id u16 (strictly ascending), length u32 (at most 8192),
//               the text's bytes (CP1252, no NUL),
//   version 2 only: dialog text count u32 (at most 65536),
//   per dialog text: template name u16 length (1 to 64) + printable ASCII
//               bytes, control id i32 (-1 the caption), the pair strictly
//               ascending; the text as a string's,
//   CRC-32 (IEEE) u32 of every byte before it; the file ends there.
// A file larger than 4 MiB, truncated, with trailing bytes, a bad checksum or
// any field out of bounds is refused as a whole.
#pragma once
#include "besko/PString.h"
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The content of one language resource file.
struct LanguageResourceFile {
    PString fileVersion;             // e.g. "13.1.1.4155"
    std::map<int, PString> strings;  // id -> text
    // The dialogs' texts: by template name and control id (kCaption for the
    // dialog's caption).
    std::map<std::pair<std::string, int>, PString> dialogTexts;
    static constexpr int kCaption = -1;

    static constexpr char kMagic[4] = {'B', 'L', 'R', 'S'};
    static constexpr uint16_t kFormatVersion = 2;
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr uint16_t kMaxVersionBytes = 64;
    static constexpr uint32_t kMaxStrings = 65536;
    static constexpr uint32_t kMaxStringBytes = 8192;

    // The bytes of the file; empty when the content breaks a bound (id outside
    // 0..65535, a text too long or holding NUL, a version too long or not
    // printable ASCII, too many strings).
    std::string encode() const;
    // Reads the bytes; false (and `why` set) when they are refused.
    static bool decode(const std::string& bytes, LanguageResourceFile& out, std::string* why = nullptr);
    // Writes the file; false when the content is refused or writing fails.
    bool write(const PString& path) const;
    // Reads a regular file of at most kMaxFileBytes and decodes it.
    static bool read(const PString& path, LanguageResourceFile& out, std::string* why = nullptr);
    // The CRC-32 (IEEE 802.3) that closes a file.
    static uint32_t checksum(const void* data, size_t size);

    // The printf conversions a text carries, in order, each as what decides
    // the argument it takes ("*" for a width or precision read from the
    // arguments, the length and the conversion character; "%1$" for a
    // numbered one): "(%.1f %s)" gives {"f", "s"}; "%%" is none.
    static std::vector<std::string> conversionsOf(const std::string& text);
    // Makes every text of the file safe to use where the built-in text of
    // the same number is a format: a text that carries conversions other
    // than the built-in text's (the same ones, in the same order) is
    // replaced by the built-in text, or dropped when there is none. Texts
    // without conversions stay. Answers the numbers of the texts replaced.
    std::vector<int> keepConversionsOf(const std::map<int, PString>& builtIn);
};
