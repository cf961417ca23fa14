// Embroidery font files: a fixed 2044-byte header (name, font type, letter
// count) followed by the letters, each a key code and the bytes of a design
// file. Reading is bounded (the whole file, the name and the letter count)
// and checked: a file that fails any check is no font and loads nothing.
#pragma once
#include "besko/PString.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The head of a font file as it lies on disk. The font type is the byte at
// offset 160 (5 chenille, 6 multi-outline); integers are little-endian.
struct FontFileHeader {
    char magic[4];
    uint8_t version[4];
    uint8_t letterCount[4];
    // 1 when the letters are design files, 0 when they are outline files.
    uint8_t v11Compatible;
    uint8_t reserved1[147];
    uint8_t fontType;
    uint8_t reserved2[95];
    // The font's name, NUL-terminated: 255 bytes at most.
    char name[256];
    uint8_t reserved3[1532];
};
static_assert(sizeof(FontFileHeader) == 2044, "the header is 2044 bytes on disk");
static_assert(offsetof(FontFileHeader, fontType) == 160, "the font type lies at offset 160");

// One letter of a font: its key code and the bytes of the design file it
// was read from.
class CLetterDesign {
public:
    // Reads the design file at path as the letter's drawing: 0, 2 when it
    // cannot be read, 13 when it is no design file or beyond the font's
    // bound. The key code stays.
    int Load(const PString& path);
    // The same over bytes in memory.
    int LoadBytes(const uint8_t* data, size_t size);
    uint16_t GetKeyCode() const { return key_; }
    void SetKeyCode(uint16_t key) { key_ = key; }
    const std::string& GetData() const { return data_; }

private:
    uint16_t key_ = 0;
    std::string data_;
};

class CFontFile {
public:
    // What one font file may hold.
    static constexpr size_t kMaxFileSize = 4u * 1024 * 1024;
    static constexpr int kMaxLetters = 65536;
    static constexpr size_t kMaxName = 255;
    static constexpr int32_t kVersion = 1;

    // Terminates the name inside its field and clears every byte the reader
    // does not use, so that a header read from anywhere is safe to look at.
    static void CleanFontHeader(FontFileHeader& header);

    // Reads only the header of the file: 0, 2 when it cannot be read, 13
    // when it is no font.
    int LoadFontHeader(const PString& path);
    // Reads the file; loadLetters 1 reads the letters too (0 the header
    // only). 0, 2 or 13 as above; on failure the font is empty.
    int Load(const PString& path, int loadLetters);
    // The same over bytes in memory (the path stays as it was).
    int LoadBytes(const uint8_t* data, size_t size, int loadLetters);
    // Forgets the file and the letters.
    void Close();

    // A new empty font, to be written with SaveAs. The name is cut to 255
    // bytes.
    void Create(const PString& name, int fontType, int v11Compatible);

    PString GetFontName() const { return name_; }
    int GetFontType() const { return fontType_; }
    int GetV11Compatible() const { return v11_; }
    const PString& GetPath() const { return path_; }

    // The index of the letter with that key code, -1 when there is none.
    int FindKeyCode(uint16_t key) const;
    int GetNumLetters() const { return static_cast<int>(letters_.size()); }
    // The letter at the index, null outside the font.
    const CLetterDesign* GetLetter(int index) const;
    // Stores the letter under the key code, replacing a letter of that key:
    // 0, or 13 when the font would pass its bound.
    int SetLetter(uint16_t key, const CLetterDesign& letter);

    // Writes the font to the file it was loaded from (SaveAs: to path, which
    // it then belongs to). The old file stays whole when the write fails. 0,
    // 13 beyond the bound, 29 when it cannot be written.
    int Save();
    int SaveAs(const PString& path);
    // The bytes Save writes.
    std::string GetBytes() const;

private:
    int readHeader(const uint8_t* data, size_t size, uint32_t& count);
    PString path_;
    PString name_;
    int fontType_ = 0;
    int v11_ = 1;
    // In key order.
    std::vector<CLetterDesign> letters_;
    // The bytes the letters take in the file, heads included: a font filled
    // letter by letter checks its bound without summing every letter again.
    size_t letterBytes_ = 0;
};
