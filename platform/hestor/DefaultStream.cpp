#include "hestor/DefaultStream.h"

std::string hestor::nativePath(const PString& path) {
    std::string p = path.str();
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

namespace {
std::ios_base::openmode toOpenMode(int mode, std::ios_base::openmode base) {
    std::ios_base::openmode m = base;
    if (mode & hestor::MODE_BINARY) m |= std::ios_base::binary;
    return m;
}
}  // namespace

DefaultInStream::DefaultInStream(const PString& path, int mode)
    : in_(hestor::nativePath(path), toOpenMode(mode, std::ios_base::in)) {}

DefaultOutStream::DefaultOutStream(const PString& path, int mode)
    : out_(hestor::nativePath(path), toOpenMode(mode, std::ios_base::out | std::ios_base::trunc)) {}

bool DefaultOutStream::close() {
    if (!out_.is_open()) return false;
    out_.flush();
    bool ok = out_.good();
    out_.close();
    return ok && !out_.fail();
}
