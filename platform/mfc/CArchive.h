// Files and archives of the framework. An archive stores values and objects
// into a file, or loads them back, in the framework's persistent-object
// format, byte for byte (little-endian):
// - a count is 16-bit below 0xFFFF, else 0xFFFF and 32 bits;
// - a string's length is one byte below 255, else 0xFF and 16 bits below
//   0xFFFE, else 0xFF, 0xFFFF and 32 bits; on load 0xFF 0xFFFE first marks
//   16-bit characters (a second length follows, in characters), converted
//   to UTF-8;
// - an object is a 16-bit tag then its body: 0xFFFF for a class seen for the
//   first time (schema, name length, name), 0x8000 + n for class n, 0x7FFF
//   and 32 bits for indexes from 0x7FFF on (bit 31 set for a class), a
//   smaller tag for an object already in the archive, 0 for null. Classes
//   and objects share one index that counts from 1.
// Loading is bounded by the file: a length or a count that the bytes left
// cannot hold fails at once, before anything is made for it. Failures throw
// a CArchiveException* or CFileException* (free them with Delete).
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CFileException : public CException {
public:
    enum { none = 0, genericException = 1, fileNotFound = 2, accessDenied = 5, diskFull = 13, endOfFile = 14 };
    explicit CFileException(int cause = genericException, const std::string& path = std::string())
        : m_cause(cause), m_strFileName(path) {}
    int m_cause;
    CString m_strFileName;
};

class CArchiveException : public CException {
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7
    };
    explicit CArchiveException(int cause = genericException) : m_cause(cause) {}
    int m_cause;
};

// A file. Opened for reading, the regular file is read whole (at most
// kMaxReadBytes; a larger one fails to open) and served from memory; opened
// for writing, the bytes go to a safe write that replaces the file only at
// Close, so a failure at any point keeps the old file whole.
typedef uint64_t ULONGLONG;

class CFile : public CObject {
public:
    enum : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000
    };
    static constexpr size_t kMaxReadBytes = 16u << 20;

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // An uncommitted write is dropped (the old file stays).
    ~CFile() override;

    // FALSE (and the cause in error, when given) when the file cannot be
    // opened: missing, not a regular file, unreadable or too large.
    virtual BOOL Open(LPCTSTR path, UINT flags, CFileException* error = nullptr);
    // Up to count bytes from the position; answers how many.
    virtual UINT Read(void* buffer, UINT count);
    // Appends the bytes; throws CFileException* once the write failed.
    virtual void Write(const void* buffer, UINT count);
    // Reading: forgets the content. Writing: makes the written bytes the
    // file; throws CFileException* when that fails (the old file stays).
    virtual void Close();
    // Closes without throwing; a write not yet made the file is dropped.
    virtual void Abort();
    ULONGLONG GetLength() const;
    ULONGLONG GetPosition() const { return pos_; }
    const CString& GetFilePath() const { return path_; }

protected:
    // For a file in memory: the bytes it reads.
    void setContent(std::string bytes) {
        data_ = std::move(bytes);
        pos_ = 0;
        reading_ = true;
    }
    std::string data_;
    size_t pos_ = 0;
    bool reading_ = false;
    CString path_;

private:
    struct Writer;
    Writer* writer_ = nullptr;  // owned while a write is open
};

// A file in memory: it reads the bytes it was given, and keeps what is
// written to it.
class CMemFile : public CFile {
public:
    CMemFile() { reading_ = false; }
    explicit CMemFile(const std::string& bytes) { setContent(bytes); }
    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    void Write(const void* buffer, UINT count) override;
    void Close() override {}
    void Abort() override {}
    // What was written.
    const std::string& written() const { return written_; }

private:
    std::string written_;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    // The buffer size is the framework's; bytes reach the file at Flush and
    // Close.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive();

    BOOL IsLoading() const { return mode_ == load; }
    BOOL IsStoring() const { return mode_ == store; }
    CFile* GetFile() const { return file_; }
    // Storing: hands the stored bytes to the file.
    void Flush();
    // Flushes a storing archive; the file stays open.
    void Close();
    void Abort() { file_ = nullptr; }
    // Loading: how many bytes of the file are still to be read.
    ULONGLONG GetBytesLeft() const;

    CArchive& operator<<(BYTE v) { return writeLE(v, 1); }
    CArchive& operator<<(WORD v) { return writeLE(v, 2); }
    CArchive& operator<<(int32_t v) { return writeLE(static_cast<uint32_t>(v), 4); }
    CArchive& operator<<(DWORD v) { return writeLE(v, 4); }
    CArchive& operator<<(const CString& s);
    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(DWORD& v);
    CArchive& operator>>(CString& s);

    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();
    // Writes the object's record (tag, class when new, then its body by
    // Serialize); an object already written is a reference to it.
    void WriteObject(const CObject* object);
    // Loads an object record; the object must be of the class or one derived
    // from it (else badClass). Null for a null record.
    CObject* ReadObject(const CRuntimeClass* requested);
    // For an owner that takes every object it reads: the record must make a
    // new object (a null or back reference is badIndex), of the class.
    CObject* ReadNewObject(const CRuntimeClass* requested);
    // The schema of the class whose object is being loaded.
    UINT GetObjectSchema() const { return schema_; }

    void Write(const void* buffer, UINT count);
    // Reads count bytes exactly; a short file throws endOfFile.
    void ReadExact(void* buffer, UINT count);

private:
    CArchive& writeLE(uint32_t v, int bytes);
    uint32_t readLE(int bytes);
    void writeStringLength(size_t length);
    // The length, and whether the characters are 16-bit.
    size_t readStringLength(bool& wide);
    const CRuntimeClass* readClass(uint32_t tag, uint32_t& objectIndexOut, bool& isObjectRef);

    CFile* file_;
    int mode_;
    std::string out_;
    UINT schema_ = 0xFFFF;
    // Storing: the index of each class and object written.
    std::map<const void*, uint32_t> storeMap_;
    // Loading: what each index names (a class, or an object).
    struct Loaded {
        const CRuntimeClass* cls = nullptr;
        CObject* object = nullptr;
    };
    std::vector<Loaded> loadMap_;
    bool lastWasNew_ = false;
};

inline CArchive& operator<<(CArchive& ar, const CObject* o) {
    ar.WriteObject(o);
    return ar;
}
