/*
 * Stores a design, or its selection, as one letter of a font by way of a file on disk. saveToFont
 * works out a key text and a selection flag, lets the dialog change them and passes the answers to
 * saveDesignAsFontLetter. That function has the window save to a temporary file, loads the file as
 * a letter, puts the letter into the loaded font and saves the font. While the window saves, the
 * profile's selection-only flag is changed; it and the window's file name are put back before the
 * save's answer is looked at.
 */
#include "outlinewin/SaveToFont.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/SaveToFontDialog.h"
#include "fosmere/FontFile.h"
#include "fosmere/PSelection.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/GlobalLabels.h"
#include "tamsic/tamsic.h"
#include "win32/files.h"

namespace {
constexpr int kSavingText = 400, kSaveToFontSaveFailed = 3495;
// The design file format the font's design letters are written in.
constexpr int kSaveToFontDesignFileFormat = 33;

void showFontError(UnifiedWindow* window) {
    showAppMessageBox(window, getStringResManager()->get(kSaveToFontSaveFailed), 2);
}
}  // namespace

// The extension goes after the whole reserved name and replaces nothing: a reserved name N with
// ".tvx" gives N.tvx. No file of that name is made here.
PString makeTemporaryFileName(const PString& extension) {
    const PString reserved = PTemporaryFileServices::_getTemporaryFileName("QRD");
    if (reserved.isEmpty()) return PString();
    // The reserved name keeps the extended one unique in the private folder.
    DeleteFile(reserved.c_str());
    return PString(reserved.str() + extension.str());
}

int saveDesignAsFontLetter(UnifiedWindow* window, const PString& fontPath, uint16_t letterIndex, int selectionOnly) {
    if (!window) return 0;
    PWaitCursor wait(window);
    statusln(getStringResManager()->get(kSavingText).c_str(), 0);
    // This return comes before the selection-only flag is touched, so nothing has to be put back.
    if (window->getDesign()->numSegs() == 0) return 0;

    IConsoleApp* app = getConsoleApp();
    PProfileDesignContext* context = app ? app->getDesignContext() : nullptr;
    const int oldSelectionOnly = context ? context->getSelectionOnly() : 0;
    // Only one of the two saves below is handed selectionOnly as an argument; the context carries
    // it for both.
    if (context) context->setSelectionOnly(selectionOnly);
    const PString oldName = window->getFileName();
    auto restore = [&] {
        if (context) context->setSelectionOnly(oldSelectionOnly);
        window->setFileName(oldName);
    };

    // The font is loaded before anything is written, because GetV11Compatible decides which kind
    // of temporary file is needed.
    CFontFile font;
    if (font.Load(fontPath, 1) != 0) {
        font.Close();
        restore();
        return 0;
    }
    PString temp;
    int saved = 0;
    if (font.GetV11Compatible()) {
        temp = makeTemporaryFileName(".tvx");
        int format = kSaveToFontDesignFileFormat;
        // Without a temporary name the answer is -1, which takes the failure path below; nothing
        // is deleted there, as temp is empty.
        saved = temp.isEmpty() ? -1 : window->saveWithOwnFormat(temp, format, 0, selectionOnly, 1);
    } else {
        temp = makeTemporaryFileName(".tvo");
        // Written as a copy: the window neither takes the temporary name nor
        // counts its design as saved.
        saved = temp.isEmpty() ? -1 : window->saveOutline(temp, 0, 0, 1, 1);
    }
    restore();
    if (saved != 0) {
        font.Close();
        if (!temp.isEmpty()) DeleteFile(temp.c_str());
        return saved;
    }
    // The file is deleted as soon as it has been read, whether or not that worked, so no later
    // return has to do it. The test below stops at the first failure: a letter that did not load
    // never reaches SetLetter, and Save runs only after SetLetter answered 0.
    CLetterDesign letter;
    const int read = letter.Load(temp);
    DeleteFile(temp.c_str());
    // A letter that cannot be read back, or a font that cannot take or keep
    // it, stores nothing and says so.
    if (read != 0 || font.SetLetter(letterIndex, letter) != 0 || font.Save() != 0) {
        font.Close();
        showFontError(window);
        return 0;
    }
    font.Close();
    return 1;
}

int UnifiedWindow::saveToFont() {
    if (getDesign()->numSegs() == 0) return 0;
    PString keyText;
    int selectionFlag = 0;
    if (PSelection* selection = getSelection(0); selection && selection->getNumSegments() > 0) {
        selectionFlag = 1;
        // Only a selection of exactly one text segment supplies a key text; otherwise the dialog
        // starts with an empty one.
        GenericSegment* only = selection->getNumSegments() == 1 ? selection->getSegment(0) : nullptr;
        if (auto* text = only && only->isTextSeg() ? dynamic_cast<PGTextBase*>(only) : nullptr) {
            PList<PSetting*> settings;
            text->getTextSettings(settings);
            // With several texts, the last one.
            for (PSetting* s : settings) {
                if (s && s->getLabel() && *s->getLabel() == gTextLabel) keyText = s->getString();
                // The settings in the list are freed here, matching or not, after the text has
                // been taken from them.
                delete s;
            }
        }
    }
    PString fontPath;
    uint16_t letterIndex = 0;
    SaveToFontDialog dialog(this);
    // The dialog gets the addresses of these locals, and they are read only after execute answers
    // 1.
    dialog.setResults(&fontPath, &letterIndex, &selectionFlag);
    dialog.setKeyText(keyText);
    const int answer = dialog.execute();
    if (answer != 1) return answer;
    return saveDesignAsFontLetter(this, fontPath, letterIndex, selectionFlag);
}
