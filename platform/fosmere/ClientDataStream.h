// The bytes of one stitch client's stored data: 32-bit integers and doubles,
// little-endian, and raw bytes. Reads are bounded: a read past the end answers 1, leaves
// the value as it was and fails every later read.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class ClientDataStream {
public:
    ClientDataStream() = default;
    explicit ClientDataStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // Reads bytes where they lie, without a copy: a whole design file is
    // read once, not held twice while its records are read. The bytes must
    // outlive the stream; such a stream is for reading only.
    ClientDataStream(const uint8_t* data, size_t size) : borrowed_(data), borrowedSize_(size) {}
    // Reads the first size bytes of an open file a window at a time: a
    // large design file is never held whole while it opens. The stream
    // neither owns nor closes the descriptor; a read error or a file
    // shorter than size fails the read as the end of the data would.
    static ClientDataStream fromFile(int fd, size_t size) {
        ClientDataStream s;
        s.fd_ = fd;
        s.fileSize_ = size;
        return s;
    }

    void writeLong(int32_t v);
    void writeDouble(double v);
    // Raw bytes, as they stand.
    void writeBytes(const uint8_t* data, size_t n);
    // Room for n more bytes, so that a long run of writes grows the stream
    // once; it grows at least twofold, so many short runs stay linear.
    void reserveMore(size_t n) {
        if (bytes_.size() + n > bytes_.capacity()) bytes_.reserve(std::max(bytes_.size() + n, 2 * bytes_.capacity()));
    }
    // 0 when the value was read, 1 when the data ended first.
    int readLong(int32_t& v);
    int readDouble(double& v);
    int readBytes(uint8_t* out, size_t n);

    // Doubles that must be finite: 1 when the data ended first or one is
    // not (a stored place or size is never infinite or not a number).
    int readDoubles(std::initializer_list<double*> values);
    // A count of entries, refused (1) when negative, over the bound or more
    // than the bytes left could hold at the least size of one entry: no
    // count may make a reader allocate beyond its data.
    int readCount(int32_t& n, int32_t bound, size_t entrySize);
    // The bytes not read yet.
    size_t bytesLeft() const { return size() - (pos_ < size() ? pos_ : size()); }
    // Every byte there is to read, read or not.
    size_t size() const { return fd_ >= 0 ? fileSize_ : borrowed_ ? borrowedSize_ : bytes_.size(); }

    // The bytes the stream owns: what was written to it, or given to it to
    // read (none for a stream reading bytes it borrows).
    const std::vector<uint8_t>& getBytes() const { return bytes_; }
    size_t tell() const { return pos_; }
    void seek(size_t pos) { pos_ = pos; }
    int failed() const { return failed_ ? 1 : 0; }

private:
    int take(void* out, size_t n);
    const uint8_t* data() const { return borrowed_ ? borrowed_ : bytes_.data(); }
    // Brings the n bytes at the read place into the file's window.
    bool fill(size_t n);
    std::vector<uint8_t> bytes_;
    const uint8_t* borrowed_ = nullptr;
    size_t borrowedSize_ = 0;
    int fd_ = -1;
    size_t fileSize_ = 0;
    std::vector<uint8_t> window_;  // the file's bytes from windowStart_
    size_t windowStart_ = 0;
    size_t pos_ = 0;
    bool failed_ = false;
};
