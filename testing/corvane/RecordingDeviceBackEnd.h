// A device back end for the machine-format library's tests: it keeps every
// device record it is handed, lists the names a test gives, and answers the
// support questions as scripted; it keeps the outputs started and cancelled
// (progress threads call it) and posts progress messages to an output's
// window. Installed for its lifetime.
#pragma once
#include "broskel/DeviceKinds.h"
#include "broskel/SendToMachine.h"
#include "win32/memory.h"
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class RecordingDeviceBackEnd : public IDeviceBackEnd {
public:
    RecordingDeviceBackEnd() { setDeviceBackEnd(this); }
    ~RecordingDeviceBackEnd() override { setDeviceBackEnd(nullptr); }

    int createDeviceEntry(const DeviceRecord& record) override {
        records.push_back(record);
        return createAnswer;
    }
    int enumerateDeviceNames(CStringList& list) override {
        list.RemoveAll();
        for (const std::string& n : names) list.AddTail(n.c_str());
        return 0;
    }
    int isParallelPortSupported() override { return parallel; }
    int isKindClass2Supported() override { return class2; }
    int isKindClass5Supported() override { return class5; }
    int startDeviceOutput(const CString& device, const CString& path, HWND window,
                          const CString& machineFile) override {
        std::unique_lock<std::mutex> g(m_);
        ++startAttempts_;
        changed_.notify_all();
        changed_.wait(g, [&] { return !holdStarts_; });
        if (startAnswer_ != 0) return startAnswer_;
        starts_.push_back({device.GetString(), path.GetString(), window, machineFile.GetString()});
        changed_.notify_all();
        return 0;
    }
    int cancelDeviceOutput(const CString& device) override {
        std::lock_guard<std::mutex> g(m_);
        cancels_.push_back(device.GetString());
        return 0;
    }

    struct Output {
        std::string device, path;
        HWND window;
        std::string machineFile;
    };
    // What start answers from now on (0: the output runs).
    void setStartAnswer(int answer) {
        std::lock_guard<std::mutex> g(m_);
        startAnswer_ = answer;
    }
    // Holds every start until released, as a device that does not answer.
    void holdStarts(bool hold) {
        std::lock_guard<std::mutex> g(m_);
        holdStarts_ = hold;
        changed_.notify_all();
    }
    // Waits until that many outputs have started (at most five seconds):
    // the started ones.
    std::vector<Output> waitForStarts(size_t count) {
        std::unique_lock<std::mutex> g(m_);
        changed_.wait_for(g, std::chrono::seconds(5), [&] { return starts_.size() >= count; });
        return starts_;
    }
    // Waits until that many start attempts were made (at most five seconds).
    int waitForAttempts(int count) {
        std::unique_lock<std::mutex> g(m_);
        changed_.wait_for(g, std::chrono::seconds(5), [&] { return startAttempts_ >= count; });
        return startAttempts_;
    }
    int attempts() {
        std::lock_guard<std::mutex> g(m_);
        return startAttempts_;
    }
    std::vector<std::string> cancels() {
        std::lock_guard<std::mutex> g(m_);
        return cancels_;
    }
    // Posts a progress message of the type to the window, with a record
    // when withRecord: false when it cannot be posted (the record is freed).
    static bool post(HWND window, int type, bool withRecord, uint32_t sent = 0, uint32_t total = 0,
                     uint32_t error = 0) {
        HGLOBAL block = nullptr;
        if (withRecord) {
            block = GlobalAlloc(GPTR, sizeof(ProgressRecord));
            *static_cast<ProgressRecord*>(GlobalLock(block)) = ProgressRecord{sent, total, error};
            GlobalUnlock(block);
        }
        if (PostMessage(window, progressMessageId(), static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(block)))
            return true;
        if (block) GlobalFree(block);
        return false;
    }

    std::vector<DeviceRecord> records;
    std::vector<std::string> names;  // the devices that exist already
    int createAnswer = 0;
    int parallel = 1, class2 = 1, class5 = 0;

private:
    std::mutex m_;
    std::condition_variable changed_;
    std::vector<Output> starts_;
    std::vector<std::string> cancels_;
    int startAttempts_ = 0;
    int startAnswer_ = 0;
    bool holdStarts_ = false;
};
