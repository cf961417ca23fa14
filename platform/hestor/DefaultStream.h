// File streams opened with the library's open modes: 33 (input, binary) and
// 34 (output, binary; the file is created or replaced). Paths may use '\' or
// '/' as separator. An input stream opens only a regular file, without
// blocking on anything else; an output stream replaces its file safely: the
// file changes only when close() succeeds, and stays whole otherwise.
#pragma once
#include "besko/PString.h"
#include <fstream>
#include <memory>

namespace platform::files {
class SafeWriter;
}  // namespace platform::files

namespace hestor {
enum OpenMode : int { MODE_IN = 1, MODE_OUT = 2, MODE_BINARY = 32 };
// The path with '\' separators turned into '/'.
std::string nativePath(const PString& path);
}  // namespace hestor

class DefaultInStream {
public:
    DefaultInStream(const PString& path, int mode = hestor::MODE_IN | hestor::MODE_BINARY);
    bool good() const { return in_.good(); }
    DefaultInStream& seekg(std::streamoff off, std::ios_base::seekdir dir = std::ios_base::beg) {
        in_.seekg(off, dir);
        return *this;
    }
    std::streamoff tellg() { return static_cast<std::streamoff>(in_.tellg()); }
    DefaultInStream& read(char* buf, std::streamsize n) {
        in_.read(buf, n);
        return *this;
    }
    std::streamsize gcount() const { return in_.gcount(); }
    void close() { in_.close(); }

private:
    std::ifstream in_;
};

class DefaultOutStream {
public:
    DefaultOutStream(const PString& path, int mode = hestor::MODE_OUT | hestor::MODE_BINARY);
    // A stream destroyed without close() leaves the file as it was.
    ~DefaultOutStream();
    DefaultOutStream(const DefaultOutStream&) = delete;
    DefaultOutStream& operator=(const DefaultOutStream&) = delete;
    bool good() const;
    DefaultOutStream& write(const char* buf, std::streamsize n);
    DefaultOutStream& flush() { return *this; }
    // Puts the written content in the file's place; answers whether the file
    // now holds all of it.
    bool close();
    // Why the file could not be written ("" while nothing failed).
    std::string error() const;

private:
    std::unique_ptr<platform::files::SafeWriter> out_;
    bool closed_ = false;
};
