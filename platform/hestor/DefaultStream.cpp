/*
 * Opens files for input through a checked descriptor, and passes output to a writer that replaces
 * its target on commit. Both constructors convert the path with nativePath first, so either
 * separator works. Once an output stream is closed, good() answers false and later writes are
 * dropped.
 */
#include "hestor/DefaultStream.h"
#include "core/SafeFile.h"
#include <string>
#include <unistd.h>

std::string hestor::nativePath(const PString& path) {
    std::string p = path.str();
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

DefaultInStream::DefaultInStream(const PString& path, int mode) {
    std::ios_base::openmode m = std::ios_base::in;
    if (mode & hestor::MODE_BINARY) m |= std::ios_base::binary;
    // The checked descriptor is opened again through its own entry, which
    // names the very file checked, whatever happens to the path meanwhile.
    int fd = platform::files::openRegularFile(hestor::nativePath(path));
    if (fd < 0) {
        // Nothing was opened, so the fail bit is what makes good() answer false.
        in_.setstate(std::ios_base::failbit);
        return;
    }
    in_.open("/proc/self/fd/" + std::to_string(fd), m);
    ::close(fd);
}

DefaultOutStream::DefaultOutStream(const PString& path, int)
    : out_(std::make_unique<platform::files::SafeWriter>(hestor::nativePath(path))) {}

DefaultOutStream::~DefaultOutStream() = default;

bool DefaultOutStream::good() const { return !closed_ && out_->ok(); }

DefaultOutStream& DefaultOutStream::write(const char* buf, std::streamsize n) {
    if (!closed_ && n > 0) out_->write(std::string_view(buf, static_cast<size_t>(n)));
    return *this;
}

bool DefaultOutStream::close() {
    if (closed_) return false;
    // Set before the commit, so a second close() answers false even when the first succeeded.
    closed_ = true;
    return out_->commit();
}

std::string DefaultOutStream::error() const { return out_->error(); }
