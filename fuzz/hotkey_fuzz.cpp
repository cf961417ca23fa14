// Arbitrary bytes as the hot-key file. Reading must never crash, hang or
// leak; whatever a read binds must come back the same through a write and a
// second read; and a file that failed to load is never written over.
#include "FuzzFolder.h"
#include "corrith/corrith.h"
#include "corvane/PHotTable.h"
#include "kestrow/PWindowObject.h"
#include "tamsic/PFStyle.h"
#include "tamsic/tamsic.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// The least of an application: an in-process hot-key registration and a
// data folder.
class FuzzApp : public PAppInterface, public IConsoleApp {
public:
    explicit FuzzApp(std::string folder) : folder_(std::move(folder)) {}
    int registerHotKey(const PHotKeyHandle& key, const PEvent&) override {
        // Every seventh identifier is refused, so refused bindings are fuzzed too.
        if (key.getId() % 7 == 3) return 1;
        return registered_.insert(key.getId()).second ? 0 : 1;
    }
    int unregisterHotKey(const PHotKeyHandle& key) override { return registered_.erase(key.getId()) ? 0 : 1; }
    int isHotKeyUsed(const PHotKeyHandle& key) override {
        return key.getModifiers() == 0 || registered_.count(key.getId()) ? 1 : 0;
    }
    using IConsoleApp::getDataFolder;
    void getDataFolder(PString& folder) override { folder = folder_.c_str(); }
    PString getApplicationName() override { return "fuzz"; }
    size_t numRegistered() const { return registered_.size(); }

private:
    std::string folder_;
    std::set<uint16_t> registered_;
};

std::string firstPairs(const PPairDictionary<PHotKeyHandle, PString>& d, int limit) {
    PList<const PHotKeyHandle*> keys;
    PList<const PString*> names;
    d.getContentList(keys, names);
    std::string r;
    for (int i = 0; i < keys.length() && i < limit; ++i)
        r += std::to_string(keys[i]->getId()) + "=" + names[i]->str() + ";";
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzFolder();
    PFStyle::storeStyle(PFStyle("Satin", "STY-1"));
    PFStyle::storeStyle(PFStyle("Fill"));
    PFStyle::storeStyle(PFStyle("F\xFCllung & <Run>", "STY-\xC9"));
    for (const char* name : {"Shine", "Glow & Glitter",
                             "\xC9"
                             "clat"}) {
        PFEffect e;
        e.setName(name);
        PFEffect::storeEffect(e);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzFolder() + "/qrdhky.xml";
    {
        FILE* f = fopen(path.c_str(), "wb");
        if (!f) abort();
        if (size && fwrite(data, 1, size, f) != size) abort();
        fclose(f);
    }
    FuzzApp app(fuzzFolder());
    PHotTable table(&app);
    LONG r = table.read();
    if (r != 0 && r != PHotTable::kFail) abort();  // nothing else can come of a file that fits in memory
    if ((r == 0) == table.isFileKept()) abort();   // a file that is there either loads or is kept

    if (table.isFileKept()) {
        // Kept byte for byte, whatever was bound meanwhile.
        table.setHotKeyStyle(PHotKeyHandle(0x7B, 2), PHandle<PFStyle>(new PFStyle("Fill")));
        if (table.write() != PHotTable::kWriteFault) abort();
        FILE* f = fopen(path.c_str(), "rb");
        if (!f) abort();
        std::string back(size + 1, '\0');
        size_t n = fread(back.data(), 1, back.size(), f);
        fclose(f);
        if (n != size || (size && back.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)) abort();
        table.clearHotKeyTable();
        return 0;
    }

    // What was bound survives a write and a read. A binding made and taken
    // back makes the table write the file anew.
    const PHotKeyHandle spare(0x7B, 1 | 2 | 4);
    if (table.setHotKeyStyle(spare, PHandle<PFStyle>(new PFStyle("Fill"))) == 0) table.removeHotKeyStyle(spare);
    if (table.write() != 0) abort();
    FuzzApp again(fuzzFolder());
    PHotTable back(&again);
    if (back.read() != 0) abort();
    const int limit = PHotTable::kMaxWritten;
    if (firstPairs(back.getStyleBindings(), limit) != firstPairs(table.getStyleBindings(), limit)) abort();
    if (firstPairs(back.getEffectBindings(), limit) != firstPairs(table.getEffectBindings(), limit)) abort();

    table.clearHotKeyTable();
    if (app.numRegistered() != 0) abort();
    return 0;
}
