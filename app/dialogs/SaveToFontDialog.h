// "Save Design to Font": the font file of the fonts folder, the key of the
// letter (one character) and whether only the selection is stored. The
// dialog checks the font and the key; the caller writes the letter.
#pragma once
#include "besko/PString.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include <cstdint>
#include <vector>

class PImgComboBox;

// One font of the fonts folder as the list shows it: its name, made unique
// among the fonts before it ("Name", "Name (1)", "Name (2)" ...), and its
// file.
struct FontFileEntry {
    PString name;
    PString path;
};
// The fonts of the folder: each "*.fon" file, in name order, whose header
// reads and names a font (the others are left out).
std::vector<FontFileEntry> listFontFiles(const PString& folder);

class SaveToFontDialog : public PDialog {
public:
    enum : int { kFontList = 1000, kKeyCode = 1002, kSelectionOnly = 1003 };
    static constexpr const char* kTemplate = "SAVETOFONTDLG";
    // The pictures of the font list: five of 15 x 12 on magenta (the font
    // kinds' strip); picture 4 marks an embroidery font.
    static constexpr int kFontPictures = 30000;
    // What checkFontKey finds.
    enum : int { kKeyFree = 0, kUnusableFont = 1, kKeyExists = 2 };

    explicit SaveToFontDialog(PWindowObject* parent, PAppInterface* app = nullptr);
    ~SaveToFontDialog() override;
    const char* getClassName() const override { return "SaveToFontDialog"; }

    // The caller's variables (not owned), all three needed: the font's path
    // (in: the font to preselect; out: the chosen one), the key code (out)
    // and the selection-only flag (in: 1 when there is a selection; out).
    void setResults(PString* fontPath, uint16_t* keyCode, int* selectionOnly);
    // The key proposed (its first character is taken).
    void setKeyText(const PString& text) { keyText_ = text; }

    int setupWindow() override;
    void transfer(int direction) override;
    // Refuses (with a message, the dialog staying open) a missing font, a
    // missing or refused key and an unusable font; asks before a key of the
    // font is replaced.
    void okEvent() override;
    int processNotificationEvent(PEvent& e) override;

    // The key code of a text: its first character (of the program's code
    // page) as one UTF-16 unit; 0 for an empty text, a space, "~", "<" or
    // ">".
    static uint16_t keyCodeFromText(const PString& text);
    // The character of the code as text in the program's code page ("?"
    // for one the code page lacks; empty for 0).
    static PString textFromKeyCode(uint16_t code);
    // kKeyFree, kKeyExists, or kUnusableFont when the font does not load.
    static int checkFontKey(const PString& fontPath, uint16_t key);
    // The font chosen last in this run (empty at start).
    static const PString& lastUsedFont();
    static void forgetLastUsedFont();

private:
    void keyChanged();
    void error(int text);
    PImgComboBox* fontList_ = nullptr;
    PEdit* keyEdit_ = nullptr;
    int updating_ = 0;
    PCheckBox* selectionOnlyBox_ = nullptr;
    PButton* ok_ = nullptr;
    PButton* cancel_ = nullptr;
    uint16_t keyCode_ = 0;
    int selectionOnly_ = 0;
    std::vector<PString> paths_;
    PString keyText_;
    PString* fontPathOut_ = nullptr;
    uint16_t* keyCodeOut_ = nullptr;
    int* selectionOnlyOut_ = nullptr;
};
