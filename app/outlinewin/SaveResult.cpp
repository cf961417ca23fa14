// How a save of the design window ends: the picture file a failed save wrote
// put back with the picture's marks, and the status line saying how it went.
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/PBackdrop.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/SaveBackup.h"

namespace {
constexpr int kSaveResultSaved = 401;       // "Saved %1"
constexpr int kSaveResultSaveFailed = 402;  // "Error saving %1"
constexpr int kSaveFailedWhy = 403;         // "Error saving %1: %2"
constexpr int kNotPutBack = 404;            // "The save failed, and these files could not be put back ...:\n%1"
}  // namespace

DozWin::PictureMarks DozWin::keepPictureFile(SaveBackup& backup) {
    PBackdrop* backdrop = getBackdrop();
    // The same test as the design file's writer makes before it writes the
    // picture's own file.
    if (!backdrop || !(backdrop->isModified() || backdrop->isInDesignOnly()) || !backdrop->isLoaded() ||
        backdrop->filename(0).isEmpty())
        return PictureMarks();
    backup.keep(hostPath(backdrop->filename(0)));
    return PictureMarks{backdrop, backdrop->isModified(), backdrop->isInDesignOnly()};
}

void DozWin::restoreAfterFailedSave(SaveBackup& backup, const PictureMarks& marks) {
    const std::vector<std::string> lost = backup.restore();
    // The picture is again one the design file does not name in its new form.
    if (marks.backdrop && marks.backdrop == getBackdrop()) {
        marks.backdrop->setModified(marks.modified);
        marks.backdrop->setInDesignOnly(marks.inDesignOnly);
    }
    if (lost.empty()) return;
    std::string list;
    for (const std::string& line : lost) list += line + "\n";
    showAppMessageBox(this, getStringResManager()->getFormatMsg(kNotPutBack, PString(list)), 0);
}

void DozWin::showSaveResult(const PString& path, int result) {
    PStringResManager* texts = getStringResManager();
    if (result == 0) {
        statusln(texts->getFormatMsg(kSaveResultSaved, path).c_str(), 0);
        return;
    }
    const platform::files::WriteFailure failure = platform::files::lastWriteFailure();
    const PString text = failure.inWords.empty() ? texts->getFormatMsg(kSaveResultSaveFailed, path)
                                                 : texts->getFormatMsg(kSaveFailedWhy, path, PString(failure.inWords));
    statusln(text.c_str(), 0);
}
