// A device back end for the machine-format library's tests: it keeps every
// device record it is handed, lists the names a test gives, and answers the
// support questions as scripted. Installed for its lifetime.
#pragma once
#include "broskel/DeviceKinds.h"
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

    std::vector<DeviceRecord> records;
    std::vector<std::string> names;  // the devices that exist already
    int createAnswer = 0;
    int parallel = 1, class2 = 1, class5 = 0;
};
