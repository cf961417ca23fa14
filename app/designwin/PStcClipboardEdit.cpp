#include "designwin/PStcClipboardEdit.h"
#include "corrith/corrith.h"
#include "designwin/PchWin.h"
#include "fosmere/PStcSelection.h"
#include "hestor/PProfile.h"
#include "kestrow/PClipboard.h"
#include "kestrow/PStringResManager.h"
#include "win32/clipboard.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kStcRecordSize = sizeof(PIndexedStitch);
// The most records a paste takes: a block beyond this is not one this
// program wrote.
constexpr size_t kStcMaxRecords = 1u << 20;
constexpr const char* kStcClipboardSection = "Clipboard";
constexpr const char* kStcClipStitchText = "ClipStitchText";
constexpr int kStcTextAbsent = 2147483647;
constexpr int kStcTextHeader = 531;

// The listing's name of each stitch kind; any other flags read as normal.
struct StcTypeName {
    int flags;
    int stringId;
};
constexpr StcTypeName kStcTypeNames[] = {{PSF_Jump, 83},       {PSF_ColorChange, 532}, {PSF_Trim, 73},
                                         {PSF_Slow, 142},      {PSF_Fast, 143},        {PSF_Stop, 80},
                                         {PSF_EndRewind, 156}, {PSF_BorerOn, 75},      {PSF_BorerOff, 76}};
constexpr int kStcNormalName = 155;

PString stcText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

PString stcTypeName(int flags) {
    for (const StcTypeName& t : kStcTypeNames)
        if (t.flags == flags) return stcText(t.stringId);
    return stcText(kStcNormalName);
}

int stcClipStitchText() {
    IConsoleApp* console = getConsoleApp();
    PProfile* profile = console ? console->getConfigProfile() : nullptr;
    return profile ? profile->getIntVal(kStcClipboardSection, kStcClipStitchText, 0) : 0;
}

}  // namespace

PStcClipboardEdit::PStcClipboardEdit(PchWin* window) : PClipboardEdit(window), window_(window) {
    registerFormat(kStitchClipboardFormatName);
}

std::string PStcClipboardEdit::makeStitchText(const std::vector<PIndexedStitch>& records) {
    std::string out = stcText(kStcTextHeader).str();
    char line[128];
    for (const PIndexedStitch& r : records) {
        const int n =
            std::snprintf(line, sizeof line, "%10d%10d%10d%15s%10d\n\r", static_cast<int>(r.index), r.stitch.xval(),
                          r.stitch.yval(), stcTypeName(r.stitch.getFlags()).c_str(), r.stitch.getColor());
        if (n > 0) out.append(line, std::min(static_cast<size_t>(n), sizeof line - 1));
    }
    out.push_back('\0');
    return out;
}

int PStcClipboardEdit::copy() {
    PStcSelection* selection = window_ ? window_->getStitchSelection() : nullptr;
    if (!selection) return 0;
    platform::clipboard::setCounter(PStcClipboardEdit::kRecordCounter, 0);
    std::vector<PIndexedStitch> records;
    for (const auto& n : selection->getIndexedSortedStitches()) {
        PIndexedStitch r;
        r.stitch = n.node->getStitch();
        r.index = n.index;
        records.push_back(r);
    }
    if (records.empty()) return 0;
    platform::clipboard::setCounter(PStcClipboardEdit::kRecordCounter, static_cast<long>(records.size()));

    PClipboard* clipboard = PClipboard::getClipboard();
    if (!clipboard->open(getOwner())) return 0;
    if (!clipboard->empty()) {
        clipboard->close();
        return 0;
    }
    // The stitch block is what a paste needs: without it the copy failed,
    // whatever the listing did.
    int stored = clipboard->setData(getFormat(), records.data(), records.size() * kStcRecordSize);
    const int wantText = stcClipStitchText();
    if (stored && wantText != 0 && wantText != kStcTextAbsent) {
        const std::string listing = makeStitchText(records);
        if (!listing.empty()) stored = clipboard->setData(PClipboard::kTextFormat, listing.data(), listing.size());
    }
    clipboard->close();
    return stored ? 1 : 0;
}

std::vector<PStitch> PStcClipboardEdit::getClipboardStitches() {
    std::vector<PStitch> stitches;
    const long count = platform::clipboard::getCounter(kRecordCounter);
    if (!window_ || count <= 0) return stitches;
    PClipboard* clipboard = PClipboard::getClipboard();
    if (!clipboard->open(getOwner())) return stitches;
    bool found = false;
    // The bytes are copied here, before the clipboard closes.
    const std::string block = clipboard->getData(getFormat(), &found);
    clipboard->close();
    // Clipboard data is anyone's: a block that is not whole records of
    // this layout pastes nothing.
    if (!found || block.empty() || block.size() % kStcRecordSize != 0 || block.size() / kStcRecordSize > kStcMaxRecords)
        return stitches;
    const size_t n = std::min(static_cast<size_t>(count), block.size() / kStcRecordSize);
    int32_t lastIndex = -1;
    for (size_t i = 0; i < n; ++i) {
        PIndexedStitch r;
        std::memcpy(&r, block.data() + i * kStcRecordSize, kStcRecordSize);
        if (r.index <= lastIndex || r.stitch.getFlags() > PSF_LastCommand) return {};
        lastIndex = r.index;
        // The command's values cross with it (a drop sequin keeps its shape,
        // size, proportional flag and angle); stitches that would lose them
        // to a full table of rare values are not pasted at all.
        PStitch s;
        if (r.stitch.makeStitch(s) != 0) return {};
        stitches.push_back(s);
    }
    return stitches;
}
