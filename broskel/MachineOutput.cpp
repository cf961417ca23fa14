/*
 * Sends a machine file to a stored device, which is a folder, a serial port or a TCP server, on a
 * detached thread per transfer. startDeviceOutput registers an Output in a mutex-guarded list and
 * starts the thread; Transfer::run looks up the device, reads the whole file and picks the route.
 * Ports and servers share pump, while a folder gets a file copy. The window learns of progress and
 * the outcome through posted messages, since the caller has long returned. Cancelling sets a flag
 * in the Output, which the transfer polls between steps. machineOutputFinish takes the entry off
 * the list at the end.
 */
#include "broskel/MachineOutput.h"
#include "broskel/DeviceStore.h"
#include "broskel/SendToMachine.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "win32/comm.h"
#include "win32/memory.h"
#include "win32/windows.h"
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The system error numbers an output fails with (the progress window shows
// the system's text for them).
enum : uint32_t {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kAccessDenied = 5,
    kInvalidData = 13,
    kWriteFault = 29,
    kSharingViolation = 32,
    kDeviceGone = 55,
    kBadParameter = 87,
    kDiskFull = 112,
    kBusy = 170,
    kIoDevice = 1117,
    kNotConnected = 1167,
    kNoOutput = 1168,
    kTimeout = 1460,
    kConnectionTimedOut = 10060,
    kConnectionRefused = 10061,
};
// Progress message types.
enum : int {
    kMachineOutputWaiting = 2,
    kMachineOutputProgress = 3,
    kFinished = 4,
    kMachineOutputCancelled = 5,
    kMachineOutputFailed = 6
};
// How often a waiting output looks at its cancel flag, and how often it
// tells the window how far it got.
constexpr milliseconds kSlice{50};
constexpr milliseconds kProgressEvery{100};

// Shared by the running list and the worker thread, so it lives until both let go. device is set
// before the thread starts and not changed later; cancel is atomic because the worker reads it
// without the list's lock.
struct Output {
    std::string device;
    std::atomic<bool> cancel{false};
};

// Read and changed under the Guarded mutex. timeout is the limit given to transfers that start
// after it is set.
struct OutputList {
    std::vector<std::shared_ptr<Output>> running;
    milliseconds timeout{30000};
};
using Outputs = platform::Guarded<OutputList>;
Outputs& outputs() { return platform::processState<Outputs>(); }

milliseconds timeout() {
    auto& o = outputs();
    std::lock_guard<std::mutex> g(o.m);
    return o.timeout;
}

// Posts a progress message with its record; a window that is gone gets none.
void post(HWND window, int type, uint32_t sent = 0, uint32_t total = 0, uint32_t error = 0, bool record = true) {
    HGLOBAL block = nullptr;
    // If the allocation fails the message still goes out with a zero lParam, so the receiver must
    // accept a message without a record.
    if (record && (block = GlobalAlloc(GPTR, sizeof(ProgressRecord)))) {
        *static_cast<ProgressRecord*>(GlobalLock(block)) = ProgressRecord{sent, total, error};
        GlobalUnlock(block);
    }
    // A posted block belongs to the receiver; it is freed here only when the post failed, as
    // nobody else would then know of it.
    if (!PostMessage(window, progressMessageId(), static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(block)) && block)
        GlobalFree(block);
}

uint32_t errorOfOpen(int e) {
    switch (e) {
    case ENOENT:
    case ENXIO:
    case ENODEV: return kFileNotFound;
    case EACCES:
    case EPERM: return kAccessDenied;
    // A port that another program holds exclusively answers EBUSY, which is what TIOCEXCL in
    // toPort brings about for later opens.
    case EBUSY: return kSharingViolation;
    default: return kIoDevice;
    }
}

uint32_t errorOfWrite(int e) {
    switch (e) {
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return kAccessDenied;
    case EIO:
    case EPIPE:
    case ECONNRESET:
    case ENXIO: return kNotConnected;
    default: return kWriteFault;
    }
}

// One transfer: the device's entry, the bytes, where progress goes.
class Transfer {
public:
    Transfer(std::shared_ptr<Output> output, std::string path, HWND window, std::string machineFile)
        : output_(std::move(output)), path_(std::move(path)), window_(window), machineFile_(std::move(machineFile)) {}

    void run() {
        DeviceEntry device;
        // The lookup happens on the worker thread, so a device removed after the start was
        // accepted fails here and not in startDeviceOutput.
        if (!devicestore::find(output_->device, device)) return fail(kDeviceGone);
        std::string bytes;
        switch (platform::files::readRegularFile(path_, machineoutput::kMaxSendBytes, bytes)) {
        case platform::files::ReadStatus::Ok: break;
        case platform::files::ReadStatus::Missing: return fail(kFileNotFound);
        case platform::files::ReadStatus::TooLarge: return fail(kBadParameter);
        default: return fail(kAccessDenied);
        }
        data_ = std::move(bytes);
        // Taken once per transfer: a later setTimeout does not change an output that has got this
        // far.
        limit_ = timeout();
        // The folder test comes first, as a folder device keeps its path in portName and needs
        // neither port nor address.
        if (device.kindClass == kFolderKindClass) return toFolder(device.portName);
        if (device.network) return toServer(device);
        return toPort(device);
    }

private:
    void fail(uint32_t error) { post(window_, kMachineOutputFailed, sent_, total(), error); }
    // data_ is empty until the file has been read, so earlier failures report 0 of 0 bytes.
    uint32_t total() const { return static_cast<uint32_t>(data_.size()); }
    // Tells the window itself, so a caller that gets true must clean up and return without posting
    // another outcome.
    bool cancelled() {
        if (!output_->cancel) return false;
        post(window_, kMachineOutputCancelled, sent_, total());
        return true;
    }
    // Limits messages to one per kProgressEvery, so that fast writes do not flood the window's
    // queue; force skips the limit.
    void progress(bool force = false) {
        auto now = Clock::now();
        if (!force && now - lastPost_ < kProgressEvery) return;
        lastPost_ = now;
        post(window_, kMachineOutputProgress, sent_, total());
    }
    void finished() {
        // The last chunk's message may have been held back by the interval, so the full count is
        // forced out before the finish message, which carries no record.
        progress(true);
        post(window_, kFinished, 0, 0, 0, false);
    }

    // The copy in the folder: written beside the old file of that name and
    // renamed over it only when whole, so a cancel or a full stick leaves
    // the old file as it was.
    void toFolder(const std::string& folder) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail(kPathNotFound);
        platform::files::SafeWriter writer(folder + "/" + machineFile_);
        post(window_, kMachineOutputWaiting, 0, total());
        constexpr size_t kChunk = 64 * 1024;
        while (sent_ < data_.size()) {
            if (cancelled()) return;
            size_t n = std::min(kChunk, data_.size() - sent_);
            // Cleared so that a failure which sets no errno maps to kWriteFault and not to some
            // older error.
            errno = 0;
            if (!writer.write(std::string_view(data_).substr(sent_, n))) return fail(errorOfWrite(errno));
            sent_ += n;
            progress();
        }
        // The last point where a cancel counts: after commit the new file has replaced the old
        // one. An empty file skips the loop and has its one check here.
        if (cancelled()) return;
        errno = 0;
        if (!writer.commit()) return fail(errorOfWrite(errno));
        finished();
    }

    void toPort(const DeviceEntry& device) {
        // Checked before the port is opened, so an unsupported rate fails without touching the
        // device.
        unsigned speed = machineoutput::speedOf(device.baud);
        if (speed == 0) return fail(kBadParameter);
        std::string path = platform::ports::devicePath(static_cast<int>(device.port));
        if (path.empty()) return fail(kFileNotFound);
        // O_NONBLOCK keeps open from waiting for a carrier and keeps write in pump from blocking
        // past a cancel. O_NOCTTY stops the port from becoming the program's controlling terminal.
        int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return fail(errorOfOpen(errno));
        // Raw bytes at the device's speed: 8 data bits, no parity, one stop
        // bit, no translation of line ends, the carrier line not waited on;
        // paced the way the device's kind asks. A device that holds the line
        // (XOFF, or clear-to-send dropped) longer than the time-out fails the
        // output like one that takes nothing.
        termios t{};
        if (::tcgetattr(fd, &t) != 0) {
            ::close(fd);
            return fail(kIoDevice);
        }
        ::ioctl(fd, TIOCEXCL);
        ::cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        // The settings start from what tcgetattr found, so stop bits, parity and flow control left
        // by an earlier user are cleared before the device's own handshake is switched on.
        t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (device.handshake == Handshake::XonXoff || device.handshake == Handshake::Both) {
            // IXON makes the driver pause output when the device sends the stop character and
            // resume on the start character; pump then just sees no room for more bytes.
            t.c_iflag |= IXON;
            t.c_cc[VSTART] = 0x11;
            t.c_cc[VSTOP] = 0x13;
        }
        if (device.handshake == Handshake::RtsCts || device.handshake == Handshake::Both) t.c_cflag |= CRTSCTS;
        ::cfsetispeed(&t, static_cast<speed_t>(speed));
        ::cfsetospeed(&t, static_cast<speed_t>(speed));
        if (::tcsetattr(fd, TCSANOW, &t) != 0) {
            ::close(fd);
            return fail(kIoDevice);
        }
        bool sentAll = pump(fd, true);
        ::close(fd);
        if (sentAll) finished();
    }

    void toServer(const DeviceEntry& device) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(device.tcpPort));
        // inet_pton takes a dotted IPv4 address and does no name lookup, so a host name fails here
        // with kBadParameter, as port 0 does.
        if (device.tcpPort == 0 || ::inet_pton(AF_INET, device.address.c_str(), &to.sin_addr) != 1)
            return fail(kBadParameter);
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return fail(kNotConnected);
        // A non-blocking connect normally reports EINPROGRESS, which means it is still under way
        // and the loop below waits for it.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
            // Saved first because close may overwrite errno.
            int e = errno;
            ::close(fd);
            return fail(e == ECONNREFUSED ? kConnectionRefused : kNotConnected);
        }
        // Connected when writable; its error tells a refusal.
        auto start = Clock::now();
        for (;;) {
            if (cancelled()) return (void)::close(fd);
            pollfd p{fd, POLLOUT, 0};
            // Waits at most one 50 ms slice, so a cancel is noticed quickly. A failed connect also
            // ends the wait, and SO_ERROR then tells the two apart.
            if (::poll(&p, 1, static_cast<int>(kSlice.count())) > 0) break;
            if (Clock::now() - start > limit_) {
                ::close(fd);
                return fail(kConnectionTimedOut);
            }
        }
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            ::close(fd);
            return fail(error == ECONNREFUSED ? kConnectionRefused : kNotConnected);
        }
        bool sentAll = pump(fd, false);
        ::close(fd);
        if (sentAll) finished();
    }

    // Writes every byte to the descriptor as fast as the device takes them;
    // false (the window told) on a cancel, an error, or no byte taken for the
    // time-out. A serial port's output queue is waited on, bounded the same way.
    bool pump(int fd, bool port) {
        post(window_, kMachineOutputWaiting, 0, total());
        constexpr size_t kChunk = 4096;
        // The limit runs from the last byte taken, not from the start: with 30 seconds, a slow
        // transfer may last an hour as long as no single gap exceeds it.
        auto lastTaken = Clock::now();
        while (sent_ < data_.size()) {
            if (cancelled()) {
                // Drops what the driver still holds; otherwise the machine would go on receiving
                // queued bytes after the cancel.
                if (port) ::tcflush(fd, TCOFLUSH);
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            int r = ::poll(&p, 1, static_cast<int>(kSlice.count()));
            if (r < 0 && errno != EINTR) return fail(kIoDevice), false;
            // Tested before POLLOUT, since poll can report both at once and a write to a broken
            // line would be pointless.
            if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return fail(kNotConnected), false;
            if (r > 0 && (p.revents & POLLOUT)) {
                ssize_t n = sendOrWrite(fd, data_.data() + sent_, std::min(kChunk, data_.size() - sent_), port);
                if (n > 0) {
                    // A write may take fewer bytes than offered; the next round goes on from the
                    // new sent_.
                    sent_ += static_cast<size_t>(n);
                    lastTaken = Clock::now();
                    progress();
                    continue;
                }
                // A full buffer or an interrupted call is no failure: the loop tries again until
                // the time-out below ends it.
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    return fail(errorOfWrite(errno)), false;
            }
            if (Clock::now() - lastTaken > limit_) {
                if (port) ::tcflush(fd, TCOFLUSH);
                return fail(kTimeout), false;
            }
        }
        if (!port) return true;
        // The bytes still queued go out at the line's speed.
        int queued = 0, before = -1;
        // The driver accepts bytes faster than the line carries them. At 9600 baud with 10 bits
        // per byte, 4096 queued bytes need about 4.3 seconds more, and finishing earlier would
        // report success too soon.
        while (::ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
            if (cancelled()) return ::tcflush(fd, TCOFLUSH), false;
            // A changed count shows the line is moving and restarts the limit; before starts at
            // -1, so the first pass always does so.
            if (queued != before) lastTaken = Clock::now(), before = queued;
            if (Clock::now() - lastTaken > limit_) return ::tcflush(fd, TCOFLUSH), fail(kTimeout), false;
            std::this_thread::sleep_for(milliseconds(10));
        }
        return true;
    }

    static ssize_t sendOrWrite(int fd, const char* p, size_t n, bool port) {
        // MSG_NOSIGNAL turns a write to a closed connection into EPIPE, which becomes
        // kNotConnected, where SIGPIPE could end the whole process.
        return port ? ::write(fd, p, n) : ::send(fd, p, n, MSG_NOSIGNAL);
    }

    std::shared_ptr<Output> output_;
    std::string path_;
    HWND window_;
    std::string machineFile_;
    std::string data_;
    size_t sent_ = 0;
    milliseconds limit_{30000};
    Clock::time_point lastPost_{};
};

// Until this runs the device counts as busy. Entries are compared by pointer, so only this very
// output is removed.
void machineOutputFinish(const std::shared_ptr<Output>& output) {
    auto& o = outputs();
    std::lock_guard<std::mutex> g(o.m);
    o.running.erase(std::remove(o.running.begin(), o.running.end(), output), o.running.end());
}

// A name that stays inside the folder: no folder part, no control
// character, not "." or "..".
std::string plainFileName(const std::string& name) {
    std::string out;
    // Both kinds of slash end a folder part, so "C:\out\rose.dst" gives "rose.dst", and a name
    // ending in a slash gives an empty string.
    for (char c : name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out == "." || out == ".." ? std::string() : out;
}

}  // namespace

// Answers 87 for a record that cannot be read, or a folder device whose path is not an existing
// absolute directory. The parsed entry serves just for these checks; the record itself is stored.
int MachineBackEnd::createDeviceEntry(const DeviceRecord& record) {
    DeviceEntry entry;
    if (!readDeviceRecord(record, entry)) return 87;
    if (entry.kindClass == kFolderKindClass) {
        struct stat st {};
        if (entry.portName[0] != '/' || ::stat(entry.portName.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 87;
    }
    return devicestore::add(record);
}

int MachineBackEnd::enumerateDeviceNames(CStringList& names) {
    names.RemoveAll();
    std::vector<DeviceRecord> records;
    if (devicestore::read(records) != devicestore::Status::Ok) return -1;
    for (const DeviceRecord& r : records) {
        DeviceEntry e;
        // A record that cannot be read is left out without failing the list.
        if (readDeviceRecord(r, e)) names.AddTail(e.name.c_str());
    }
    return 0;
}

// Answers kBusy if the device already has an output, else 0, which means started and not sent:
// later failures reach the window as messages.
int MachineBackEnd::startDeviceOutput(const CString& device, const CString& path, HWND window,
                                      const CString& machineFile) {
    std::string name = plainFileName(machineFile.GetString());
    if (name.empty()) name = plainFileName(path.GetString());
    auto output = std::make_shared<Output>();
    output->device = device.GetString();
    {
        auto& o = outputs();
        std::lock_guard<std::mutex> g(o.m);
        // The search and the insertion share one lock, so two starts for the same device cannot
        // both pass.
        for (const auto& running : o.running)
            if (running->device == output->device) return kBusy;
        o.running.push_back(output);
    }
    // Everything is captured by value, because the detached thread outlives this call and its
    // reference parameters.
    std::thread([output, file = std::string(path.GetString()), window, name] {
        Transfer(output, file, window, name).run();
        machineOutputFinish(output);
    }).detach();
    return 0;
}

// Returns at once after setting the flag; the transfer posts the cancelled message when it next
// looks. With no output running for the device the answer is kNoOutput.
int MachineBackEnd::cancelDeviceOutput(const CString& device) {
    auto& o = outputs();
    std::lock_guard<std::mutex> g(o.m);
    int answer = kNoOutput;
    for (const auto& running : o.running)
        if (running->device == device.GetString()) {
            running->cancel = true;
            answer = 0;
        }
    return answer;
}

void machineoutput::setTimeout(std::chrono::milliseconds limit) {
    auto& o = outputs();
    std::lock_guard<std::mutex> g(o.m);
    o.timeout = limit;
}

int machineoutput::running() {
    auto& o = outputs();
    std::lock_guard<std::mutex> g(o.m);
    return static_cast<int>(o.running.size());
}

// Translates a baud rate to the termios speed code, which need not equal the number. A rate
// outside the table, such as 115200, gives 0, which toPort rejects.
unsigned machineoutput::speedOf(uint32_t baud) {
    static constexpr struct {
        uint32_t baud;
        speed_t speed;
    } kSpeeds[] = {{75, B75},     {110, B110},     {134, B134},     {150, B150},    {300, B300},
                   {600, B600},   {1200, B1200},   {1800, B1800},   {2400, B2400},  {4800, B4800},
                   {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}};
    for (const auto& s : kSpeeds)
        if (s.baud == baud) return s.speed;
    return 0;
}
