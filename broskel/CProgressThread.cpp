#include "broskel/CProgressThread.h"
#include "broskel/COutputProgress.h"
#include "broskel/MachineOutput.h"
#include "broskel/SendToMachine.h"
#include "core/SafeFile.h"
#include "core/platform.h"
#include "hestor/PTemporaryFileManager.h"
#include "win32/files.h"
#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The progress threads that run: each is listed from its preparation until
// it ends, and only touched under the lock.
struct ThreadList {
    std::vector<CProgressThread*> threads;  // not owned: each deletes itself
};
using ProgressThreads = platform::Guarded<ThreadList>;
ProgressThreads& progressThreads() { return platform::processState<ProgressThreads>(); }

// Keeps the library loaded for the rest of the process: code of its own runs
// on the progress threads, so unloading it under them would crash them.
void keepLibraryLoaded() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&keepLibraryLoaded), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

constexpr DWORD kQuitCode = 995;  // the operation was aborted
constexpr unsigned kShutdownWaitMs = 5000;
constexpr unsigned kShutdownRoundMs = 100;

struct ShutdownWait {
    unsigned ms = kShutdownWaitMs;
};

}  // namespace

IMPLEMENT_DYNCREATE(CProgressThread, CWinThread)

CProgressThread::CProgressThread() = default;
CProgressThread::~CProgressThread() = default;

bool CProgressThread::prepare(const CString& device, const CString& path, const char* displayName, int format) {
    if (displayName && !*displayName) return false;
    temporary_ = std::make_unique<PTemporaryFileManager>(PString("Brosk"), 1);
    std::string source = path.GetString();
    size_t dot = source.find_last_of('.'), slash = source.find_last_of("\\/");
    std::string extension = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                ? source.substr(dot)
                                : std::string(".tmp");
    // Only a regular file of a stitch file's size is taken: a FIFO or a
    // device in its place is refused at once, never waited on, and a file
    // over the bound by its size, before any of it is read.
    std::string host = platform::files::hostPath(source), bytes;
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) > machineoutput::kMaxSendBytes)
        return false;
    if (platform::files::readRegularFile(host, machineoutput::kMaxSendBytes, bytes) != platform::files::ReadStatus::Ok)
        return false;
    PString copy = temporary_->getFilePathWithExtension(PString(extension), 0);
    if (copy.isEmpty() || !platform::files::writeFileSafely(copy.str(), bytes)) return false;
    device_ = device;
    m_filePath = CString(copy.c_str());
    m_format = format;
    displayName_ = displayName ? CString(displayName) : m_filePath;
    prepared_ = true;
    return true;
}

BOOL CProgressThread::InitInstance() {
    if (!prepared_) return FALSE;
    auto* dialog = new COutputProgress(device_, m_filePath, displayName_, m_format);
    if (!dialog->create()) {
        if (dialog->m_hWnd)
            dialog->DestroyWindow();  // deletes it
        else
            delete dialog;
        return FALSE;
    }
    m_pMainWnd = dialog;
    dialog_ = dialog->m_hWnd;
    dialog->ShowWindow(SW_SHOW);
    dialog->startOutput();
    return TRUE;
}

int CProgressThread::ExitInstance() {
    if (dialog_ && IsWindow(dialog_)) ::DestroyWindow(dialog_);
    dialog_ = nullptr;
    auto& list = progressThreads();
    {
        std::lock_guard<std::mutex> g(list.m);
        list.threads.erase(std::remove(list.threads.begin(), list.threads.end(), this), list.threads.end());
    }
    return CWinThread::ExitInstance();
}

unsigned getShutdownWaitMs() { return platform::processState<ShutdownWait>().ms; }

void setShutdownWaitMs(unsigned ms) { platform::processState<ShutdownWait>().ms = ms; }

int runningProgressThreads() {
    auto& list = progressThreads();
    std::lock_guard<std::mutex> g(list.m);
    return static_cast<int>(list.threads.size());
}

extern "C" int OutputFileWithProgressDlg(CString device, CString path, const char* displayName, int format) {
    if (device.IsEmpty() || path.IsEmpty()) return 0;
    auto& list = progressThreads();
    std::lock_guard<std::mutex> g(list.m);
    auto* thread = static_cast<CProgressThread*>(
        AfxBeginThread(RUNTIME_CLASS(CProgressThread), THREAD_PRIORITY_NORMAL, 128000, CREATE_SUSPENDED));
    if (!thread) return 0;
    bool prepared = thread->prepare(device, path, displayName, format);
    if (prepared) {
        keepLibraryLoaded();
        list.threads.push_back(thread);
    }
    // An unprepared thread runs only to end and delete itself.
    thread->ResumeThread();
    return prepared ? 1 : 0;
}

extern "C" void ShutdownBroskelDll() {
    auto& list = progressThreads();
    {
        std::lock_guard<std::mutex> g(list.m);
        if (list.threads.empty()) return;
        for (CProgressThread* t : list.threads) t->PostThreadMessage(WM_QUIT, kQuitCode, 0);
    }
    const unsigned bound = getShutdownWaitMs();
    for (unsigned waited = 0; waited < bound; waited += kShutdownRoundMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kShutdownRoundMs, bound - waited)));
        std::lock_guard<std::mutex> g(list.m);
        if (list.threads.empty()) return;
    }
}
