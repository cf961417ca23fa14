/*
 * Reads and writes files and the tagged binary records of serialised objects. CFile loads a whole
 * file on opening for reading, or passes writes to a SafeWriter that Close commits; CArchive sits
 * on top and encodes numbers little-endian, strings with a length prefix and objects with a class
 * record or an index. Storing and loading must number classes and objects in the same order, since
 * later records refer back by index. Failures after opening are thrown as pointers to exceptions
 * made with new. An archive being stored needs Close or Flush before it is destroyed, and its file
 * must then be closed too.
 */
#include "mfc/CArchive.h"
#include "besko/StringConv.h"
#include "core/SafeFile.h"
#include "win32/files.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// The head of the registered serialisable classes (built at start-up).
const AFX_CLASSINIT*& classListHead() {
    // A local static with a constant initial value is ready before any start-up constructor runs,
    // so classes may register from several source files in whatever order those start.
    static const AFX_CLASSINIT* head = nullptr;
    return head;
}

// Tags of object records.
constexpr uint32_t kNullTag = 0;
// This value has the class bit set and would also read as class index 0x7FFF, so it must be tested
// before the bit is.
constexpr uint32_t kNewClassTag = 0xFFFF;
constexpr uint32_t kClassTag = 0x8000;
constexpr uint32_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
// The longest class name a record may carry.
constexpr size_t kMaxClassName = 64;

[[noreturn]] void throwArchive(int cause) { throw new CArchiveException(cause); }

// UTF-16 code units as UTF-8; an unpaired surrogate becomes '?'.
std::string utf8FromUtf16(const std::vector<uint16_t>& units) {
    PWideString wide;
    wide.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        // A high surrogate followed by a low one makes one character: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The extra step of i skips the second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = '?';
        }
        wide += static_cast<wchar_t>(c);
    }
    return wideToUtf8(wide);
}

}  // namespace

// Puts the new entry in front of the list: next takes the old head before the body replaces it.
// The list links the entries themselves, so they have to live as long as lookups are made.
AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* c) : cls(c), next(classListHead()) { classListHead() = this; }

// Compares by length because the name comes from a file without a closing null. Gives null for an
// unknown name.
const CRuntimeClass* AfxFindSerialClass(const char* name, size_t length) {
    for (const AFX_CLASSINIT* i = classListHead(); i; i = i->next) {
        const char* n = i->cls->m_lpszClassName;
        if (std::strlen(n) == length && std::memcmp(n, name, length) == 0) return i->cls;
    }
    return nullptr;
}

// ---- CFile ----

struct CFile::Writer {
    explicit Writer(const std::string& path) : safe(path) {}
    platform::files::SafeWriter safe;
};

// Uses Abort and not Close, so a file destroyed while writing is not committed, and no exception
// leaves the destructor.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCTSTR path, UINT flags, CFileException* error) {
    // Reopening drops what was open before, including writes not yet committed.
    Abort();
    path_ = path ? path : "";
    const std::string host = platform::files::hostPath(path_.GetString());
    // Either write flag takes this path; reading is for an open with neither. A failure to open is
    // reported through FALSE and the optional error, not thrown.
    if (flags & (modeWrite | modeReadWrite)) {
        writer_ = new Writer(host);
        if (!writer_->safe.ok()) {
            if (error) *error = CFileException(CFileException::accessDenied, host);
            Abort();
            return FALSE;
        }
        reading_ = false;
        return TRUE;
    }
    std::string bytes;
    // The whole file is taken into memory here, with kMaxReadBytes as the limit. Any status
    // besides Ok and Missing is reported as accessDenied.
    const auto status = platform::files::readRegularFile(host, kMaxReadBytes, bytes);
    if (status != platform::files::ReadStatus::Ok) {
        if (error)
            *error = CFileException(status == platform::files::ReadStatus::Missing ? CFileException::fileNotFound
                                                                                   : CFileException::accessDenied,
                                    host);
        return FALSE;
    }
    setContent(std::move(bytes));
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!reading_ || pos_ >= data_.size()) return 0;
    // May deliver fewer bytes than asked for near the end; callers that need them all go through
    // ReadExact.
    const size_t n = std::min<size_t>(count, data_.size() - pos_);
    std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    return static_cast<UINT>(n);
}

void CFile::Write(const void* buffer, UINT count) {
    if (!writer_ || !writer_->safe.write(std::string_view(static_cast<const char*>(buffer), count)))
        throw new CFileException(CFileException::diskFull, path_.GetString());
    pos_ += count;
}

void CFile::Close() {
    if (writer_) {
        std::unique_ptr<Writer> w(writer_);
        // Cleared before the commit, so that if it throws, the unique_ptr alone frees the writer
        // and the destructor does not delete it again.
        writer_ = nullptr;
        if (!w->safe.commit()) throw new CFileException(CFileException::diskFull, path_.GetString());
    }
    data_.clear();
    pos_ = 0;
    reading_ = false;
}

void CFile::Abort() {
    delete writer_;
    writer_ = nullptr;
    data_.clear();
    pos_ = 0;
    reading_ = false;
}

// While writing, the position is also the number of bytes written so far.
ULONGLONG CFile::GetLength() const { return reading_ ? data_.size() : pos_; }

void CMemFile::Write(const void* buffer, UINT count) {
    written_.append(static_cast<const char*>(buffer), count);
    pos_ += count;
}

// ---- CArchive ----

CArchive::CArchive(CFile* file, UINT mode, int bufferSize) : file_(file), mode_(mode & load ? load : store) {
    (void)bufferSize;
    // Index 0 is the null object.
    loadMap_.push_back({});
}

// Does not flush: bytes still held in out_ reach the file through Flush or Close.
CArchive::~CArchive() = default;

void CArchive::Flush() {
    if (mode_ == store && file_ && !out_.empty()) {
        file_->Write(out_.data(), static_cast<UINT>(out_.size()));
        // Cleared after the write has returned, so the bytes are still held if it throws.
        out_.clear();
    }
}

void CArchive::Close() {
    Flush();
    file_ = nullptr;
}

ULONGLONG CArchive::GetBytesLeft() const {
    if (!file_ || mode_ != load) return 0;
    return file_->GetLength() - file_->GetPosition();
}

void CArchive::Write(const void* buffer, UINT count) {
    if (mode_ != store) throwArchive(CArchiveException::readOnly);
    out_.append(static_cast<const char*>(buffer), count);
    if (out_.size() >= 4096) Flush();
}

void CArchive::ReadExact(void* buffer, UINT count) {
    if (mode_ != load) throwArchive(CArchiveException::writeOnly);
    // The first test refuses a count beyond the end before a byte is consumed, so a short file
    // does not move the position.
    if (!file_ || count > GetBytesLeft() || file_->Read(buffer, count) != count)
        throwArchive(CArchiveException::endOfFile);
}

// Lowest byte first, whatever the machine's own order: 0x1234 in 2 bytes is 34 12. The buffer
// limits bytes to 4.
CArchive& CArchive::writeLE(uint32_t v, int bytes) {
    unsigned char b[4];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
    Write(b, static_cast<UINT>(bytes));
    return *this;
}

uint32_t CArchive::readLE(int bytes) {
    unsigned char b[4] = {};
    ReadExact(b, static_cast<UINT>(bytes));
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[i]) << (8 * i);
    return v;
}

CArchive& CArchive::operator>>(BYTE& v) {
    v = static_cast<BYTE>(readLE(1));
    return *this;
}
CArchive& CArchive::operator>>(WORD& v) {
    v = static_cast<WORD>(readLE(2));
    return *this;
}
CArchive& CArchive::operator>>(int32_t& v) {
    v = static_cast<int32_t>(readLE(4));
    return *this;
}
CArchive& CArchive::operator>>(DWORD& v) {
    v = readLE(4);
    return *this;
}

void CArchive::writeStringLength(size_t length) {
    // The prefix grows with the length: 5 is 05, 300 is FF 2C 01. From 0xFFFE on the 4-byte form
    // is needed, because 0xFFFE in the 16-bit field marks wide characters and 0xFFFF announces the
    // longer field.
    if (length < 0xFF) {
        writeLE(static_cast<uint32_t>(length), 1);
    } else if (length < 0xFFFE) {
        writeLE(0xFF, 1);
        writeLE(static_cast<uint32_t>(length), 2);
    } else {
        writeLE(0xFF, 1);
        writeLE(0xFFFF, 2);
        writeLE(static_cast<uint32_t>(length), 4);
    }
}

// Reverses writeStringLength and also accepts the mark FF FE FF, after which the length starts
// over and counts 16-bit units. So FF FE FF 03 means three units, that is 6 bytes.
size_t CArchive::readStringLength(bool& wide) {
    wide = false;
    for (int marks = 0;; ++marks) {
        const uint32_t b = readLE(1);
        if (b < 0xFF) return b;
        const uint32_t w = readLE(2);
        if (w == 0xFFFE) {
            // Only one mark of 16-bit characters may stand before a length.
            if (marks > 0) throwArchive(CArchiveException::genericException);
            wide = true;
            continue;
        }
        if (w < 0xFFFF) return w;
        const uint32_t d = readLE(4);
        // A 64-bit length never fits a file this reader takes.
        if (d == 0xFFFFFFFFu) throwArchive(CArchiveException::endOfFile);
        return d;
    }
}

CArchive& CArchive::operator<<(const CString& s) {
    const size_t n = static_cast<size_t>(s.GetLength());
    writeStringLength(n);
    if (n) Write(s.GetString(), static_cast<UINT>(n));
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    bool wide = false;
    const size_t n = readStringLength(wide);
    // The characters must be in the file before anything is made for them.
    if (n > GetBytesLeft() || (wide && n > GetBytesLeft() / 2)) throwArchive(CArchiveException::endOfFile);
    if (!wide) {
        std::string text(n, '\0');
        if (n) ReadExact(text.data(), static_cast<UINT>(n));
        s = CString(text);
        return *this;
    }
    std::vector<uint16_t> units(n);
    for (size_t i = 0; i < n; ++i) units[i] = static_cast<uint16_t>(readLE(2));
    s = CString(utf8FromUtf16(units));
    return *this;
}

void CArchive::WriteCount(DWORD_PTR count) {
    // 0xFFFF is the sign for the long form, so a count of exactly 65535 is written as FF FF
    // followed by 4 bytes.
    if (count < 0xFFFF) {
        writeLE(static_cast<uint32_t>(count), 2);
    } else {
        writeLE(0xFFFF, 2);
        writeLE(static_cast<uint32_t>(count), 4);
    }
}

DWORD_PTR CArchive::ReadCount() {
    const uint32_t w = readLE(2);
    if (w != 0xFFFF) return w;
    return readLE(4);
}

// Writes a null tag, the index of an object already stored, or a class record followed by the
// object's own data. The first object of the first class gives that class index 1 and takes index
// 2; a second object of the class is written as 0x8001 and takes index 3.
void CArchive::WriteObject(const CObject* object) {
    if (!object) {
        writeLE(kNullTag, 2);
        return;
    }
    // Indexes count from 1, classes and objects together.
    auto writeIndex = [this](uint32_t index, bool isClass) {
        // Small indexes fit in the tag: object 5 is 0x0005 and class 5 is 0x8005. Index 40000 is
        // written as 0x7FFF and then 4 bytes, with the top bit set for a class.
        if (index < kBigObjectTag) {
            writeLE(isClass ? (kClassTag | index) : index, 2);
        } else {
            writeLE(kBigObjectTag, 2);
            writeLE(isClass ? (kBigClassTag | index) : index, 4);
        }
    };
    if (auto it = storeMap_.find(object); it != storeMap_.end()) {
        writeIndex(it->second, false);
        return;
    }
    const CRuntimeClass* cls = object->GetRuntimeClass();
    if (auto it = storeMap_.find(cls); it != storeMap_.end()) {
        writeIndex(it->second, true);
    } else {
        writeLE(kNewClassTag, 2);
        const size_t n = std::strlen(cls->m_lpszClassName);
        writeLE(cls->m_wSchema, 2);
        writeLE(static_cast<uint32_t>(n), 2);
        Write(cls->m_lpszClassName, static_cast<UINT>(n));
        // The right side is evaluated before the new entry is made, so size() does not count it
        // yet.
        storeMap_[cls] = static_cast<uint32_t>(storeMap_.size() + 1);
    }
    // Entered before Serialize runs, so an object that refers back to itself, directly or through
    // others, is written as an index and does not recurse without end.
    storeMap_[object] = static_cast<uint32_t>(storeMap_.size() + 1);
    const_cast<CObject*>(object)->Serialize(*this);
}

// Decodes a tag into a class. For a reference to an earlier object it sets isObjectRef and
// objectIndex and returns that object's actual class, so ReadObject can check the type in both
// cases.
const CRuntimeClass* CArchive::readClass(uint32_t tag, uint32_t& objectIndex, bool& isObjectRef) {
    isObjectRef = false;
    uint32_t index = 0;
    bool isClass = false;
    if (tag == kBigObjectTag) {
        const uint32_t d = readLE(4);
        isClass = (d & kBigClassTag) != 0;
        index = d & ~kBigClassTag;
    } else if (tag == kNewClassTag) {
        const uint32_t schema = readLE(2);
        const uint32_t length = readLE(2);
        // The limit protects the fixed buffer below, which the length from the file is read into.
        if (length == 0 || length > kMaxClassName) throwArchive(CArchiveException::badClass);
        char name[kMaxClassName];
        ReadExact(name, length);
        const CRuntimeClass* cls = AfxFindSerialClass(name, length);
        if (!cls) throwArchive(CArchiveException::badClass);
        if (cls->m_wSchema != schema) throwArchive(CArchiveException::badSchema);
        // The class takes its index here, before its object does, matching the order in
        // WriteObject.
        loadMap_.push_back({cls, nullptr});
        schema_ = schema;
        return cls;
    } else {
        isClass = (tag & kClassTag) != 0;
        index = tag & ~kClassTag;
    }
    if (index >= loadMap_.size()) throwArchive(CArchiveException::badIndex);
    if (!isClass) {
        // The slot may be the null entry 0, a class, or an object whose reading failed; none of
        // these can be referred to as an object.
        if (!loadMap_[index].object) throwArchive(CArchiveException::badIndex);
        isObjectRef = true;
        objectIndex = index;
        return loadMap_[index].object->GetRuntimeClass();
    }
    if (!loadMap_[index].cls) throwArchive(CArchiveException::badIndex);
    schema_ = loadMap_[index].cls->m_wSchema;
    return loadMap_[index].cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
    lastWasNew_ = false;
    const uint32_t tag = readLE(2);
    if (tag == kNullTag) return nullptr;
    uint32_t objectIndex = 0;
    bool isObjectRef = false;
    const CRuntimeClass* cls = readClass(tag, objectIndex, isObjectRef);
    // Checked before anything is created, so a file cannot bring in an object of a type the caller
    // did not ask for.
    if (requested && !cls->IsDerivedFrom(requested)) throwArchive(CArchiveException::badClass);
    if (isObjectRef) return loadMap_[objectIndex].object;
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object) throwArchive(CArchiveException::badClass);
    // The object takes its index before its body is read, as when it was
    // stored.
    const size_t index = loadMap_.size();
    // The map holds a plain pointer and does not own the object. The caller gets ownership on
    // return, and the object has to stay alive while later records may refer to it.
    loadMap_.push_back({nullptr, object.get()});
    try {
        object->Serialize(*this);
    } catch (...) {
        // The unique_ptr destroys the object as the exception passes, so its slot is emptied. The
        // slot itself stays, which keeps the other indexes valid.
        loadMap_[index].object = nullptr;
        throw;
    }
    // Set after Serialize, because nested ReadObject calls in there change the flag too.
    lastWasNew_ = true;
    return object.release();
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* requested) {
    CObject* object = ReadObject(requested);
    // For callers that take sole ownership: a null or a repeated object is refused. The repeated
    // one is not deleted here, since it was already handed out by an earlier read.
    if (!object || !lastWasNew_) throwArchive(CArchiveException::badIndex);
    return object;
}
