// File streams opened with the library's open modes: 33 (input, binary) and
// 34 (output, binary; the file is created or replaced). Paths may use '\' or
// '/' as separator.
#pragma once
#include "besko/PString.h"
#include <fstream>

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
    bool good() const { return out_.good(); }
    DefaultOutStream& write(const char* buf, std::streamsize n) {
        out_.write(buf, n);
        return *this;
    }
    DefaultOutStream& flush() {
        out_.flush();
        return *this;
    }
    // Closes the file; answers whether everything written reached it.
    bool close();

private:
    std::ofstream out_;
};
