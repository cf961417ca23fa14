// Arbitrary bytes as the workspace bar's file "QRDOutBar.CFG". Reading must
// never crash, hang or leak: the file is read whole (version 8, every record
// of its class, nothing past the end), or refused with nothing of it kept
// (a version-8 file), and what was read has an open folder that exists and
// writes back to bytes that read the same.
#include "mainwin/OutBarData.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    OutBarContent content;
    const int read = readBarBytes(content, bytes);
    if (!read) {
        if (size >= 2 && data[0] == 8 && data[1] == 0 && (content.folderCount() || content.removedCount())) abort();
        return 0;
    }
    const int n = content.folderCount();
    if (n == 0 ? content.currentFolder != -1 : (content.currentFolder < 0 || content.currentFolder >= n)) abort();
    for (int i = 0; i < n; ++i)
        if (!content.folderAt(i)->IsKindOf(RUNTIME_CLASS(CBarFolder))) abort();
    for (int i = 0; i < content.removedCount(); ++i) {
        CRemovedFolder* r = content.removedAt(i);
        if (!r->IsKindOf(RUNTIME_CLASS(CRemovedFolder))) abort();
        for (int j = 0; j < r->itemCount(); ++j)
            if (!r->items.GetAt(j)->IsKindOf(RUNTIME_CLASS(CRemovedItem))) abort();
    }
    const std::string again = barBytes(content);
    OutBarContent back;
    if (!readBarBytes(back, again) || barBytes(back) != again) abort();
    return 0;
}
