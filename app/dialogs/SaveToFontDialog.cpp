/*
 * Picks a font file, a one-character key and the selection choice for storing a design as a
 * letter, and hands them to the caller's three variables. setResults has to come before
 * setupWindow, which creates the controls only when the three pointers are set and fills the font
 * list from listFontFiles. While the user types, keyChanged cuts the key down to one accepted
 * character. okEvent pulls the controls into the fields through transfer, runs its checks in order
 * and writes the results only when they have passed. The chosen path lives in lastUsed, shared by
 * the dialogs of one run.
 */
#include "dialogs/SaveToFontDialog.h"
#include "besko/StringConv.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "fosmere/FontFile.h"
#include "kestrow/PImgComboBox.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"
#include "win32/files.h"
#include "win32/resource.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {
constexpr int kCaption = 40004, kNoFont = 40005, kNoFile = 40007, kNoKey = 40003, kBadKey = 40006, kBadFont = 40008,
              kOverwrite = 40009;
// The key edit holds at most this many characters; the text is read up to
// this many.
constexpr int kKeyLimit = 5, kKeyRead = 50;
constexpr int kPictureWidth = 15, kPictureHeight = 12, kPictures = 5, kFontPicture = 4;
const COLORREF kMagenta = RGB(255, 0, 255);

// CBS_SORT makes the combo place each name itself, so an entry's index is not the order of adding;
// setupWindow keeps paths_ in step for this reason.
const DialogItem kSaveToFontDialogItems[] = {
    {WC_STATIC, -1, "Font:", WS_VISIBLE | SS_LEFT, 7, 9, 40, 8},
    {WC_COMBOBOX, SaveToFontDialog::kFontList, "",
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS, 50, 7, 130,
     90},
    {WC_STATIC, -1, "Key Code:", WS_VISIBLE | SS_LEFT, 7, 28, 40, 8},
    {WC_EDIT, SaveToFontDialog::kKeyCode, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 26, 40, 12},
    {WC_BUTTON, SaveToFontDialog::kSelectionOnly, "Selection Only", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 50, 45,
     80, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 190, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 190, 25, 50, 14},
};
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "Save Design to Font",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               248,
                               62,
                               kSaveToFontDialogItems,
                               static_cast<int>(sizeof kSaveToFontDialogItems / sizeof kSaveToFontDialogItems[0])};

// Runs while the program starts, and after the items and template above, because objects of one
// source file are initialised in the order they are defined.
const bool kSaveToFontDialogResources = [] {
    platform::resources::addDialogTemplate(SaveToFontDialog::kTemplate, kTemplate);
    return true;
}();

PString& lastUsed() {
    static PString path;
    return path;
}

PString saveToFontDialogText(int id) { return getStringResManager()->get(id); }

// The five pictures of the font kinds' strip (the bitmap the lettering
// pages' font lists show too), 15 x 12 each.
void addPictures(PImgComboBox& list) {
    HBITMAP strip = LoadBitmap(nullptr, MAKEINTRESOURCE(SaveToFontDialog::kFontPictures));
    if (!strip) return;
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, strip);
    for (int i = 0; i < kPictures; ++i) {
        HBITMAP cell = CreateBitmap(kPictureWidth, kPictureHeight, 1, 32, nullptr);
        HDC dst = CreateCompatibleDC(nullptr);
        HGDIOBJ o = SelectObject(dst, cell);
        BitBlt(dst, 0, 0, kPictureWidth, kPictureHeight, src, i * kPictureWidth, 0, SRCCOPY);
        // The cell has to leave the device context before it is passed on: a bitmap can be
        // selected into only one at a time.
        SelectObject(dst, o);
        DeleteDC(dst);
        list.AddImage(cell);
        DeleteObject(cell);
    }
    // GDI does not delete a bitmap that is still selected, so the old one goes back first.
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(strip);
}
}  // namespace

std::vector<FontFileEntry> listFontFiles(const PString& folder) {
    std::vector<std::string> files;
    const std::string base = folder.str();
    // The folder's own separator joins it to its files.
    const char separator = base.find('\\') == std::string::npos && base.find('/') != std::string::npos ? '/' : '\\';
    // Joined so that a file name can follow directly: "C:/Fonts" gives "C:/Fonts/", while a folder
    // that already ends in a separator, or an empty one, is left as it is.
    const std::string prefix =
        base.empty() || base.back() == '\\' || base.back() == '/' ? base : base + std::string(1, separator);
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((prefix + "*.fon").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.emplace_back(data.cFileName);
        } while (FindNextFile(find, &data));
        FindClose(find);
    }
    // The order in which the system finds files is not fixed; sorting makes the numbers given to
    // equal names come out the same each time.
    std::sort(files.begin(), files.end());
    // Every name shown so far, and for each font name the next number to
    // try: many fonts of one name are named in one pass, not one pass each.
    std::unordered_set<std::string> shown;
    std::unordered_map<std::string, int> next;
    std::vector<FontFileEntry> fonts;
    for (const std::string& f : files) {
        const PString path(prefix + f);
        CFontFile font;
        // Only the header is read here, which is enough for the name. Whether the whole font loads
        // is found out by checkFontKey on OK.
        if (font.LoadFontHeader(path) != 0) continue;
        const std::string name = font.GetFontName().str();
        font.Close();
        if (name.empty()) continue;
        std::string unique = name;
        // With three fonts named "Script", the first keeps the name, the second takes n = 1 and
        // becomes "Script (1)", leaving n at 2 for the third. The loop goes on while a name is
        // taken, for instance by a font really called "Script (1)".
        if (shown.count(unique)) {
            int& n = next.try_emplace(name, 1).first->second;
            do {
                unique = name + " (" + std::to_string(n++) + ")";
            } while (shown.count(unique));
        }
        shown.insert(unique);
        fonts.push_back({PString(unique), path});
    }
    return fonts;
}

SaveToFontDialog::SaveToFontDialog(PWindowObject* parent, PAppInterface* app) : PDialog(parent, kTemplate) {
    (void)app;
    (void)kSaveToFontDialogResources;
}

SaveToFontDialog::~SaveToFontDialog() {
    fontPathOut_ = nullptr;
    keyCodeOut_ = nullptr;
    selectionOnlyOut_ = nullptr;
}

void SaveToFontDialog::setResults(PString* fontPath, uint16_t* keyCode, int* selectionOnly) {
    fontPathOut_ = fontPath;
    keyCodeOut_ = keyCode;
    selectionOnlyOut_ = selectionOnly;
}

const PString& SaveToFontDialog::lastUsedFont() { return lastUsed(); }
void SaveToFontDialog::forgetLastUsedFont() { lastUsed() = PString(); }

uint16_t SaveToFontDialog::keyCodeFromText(const PString& saveToFontDialogText) {
    // The program's code page to Unicode; every character of it lies within
    // 16 bits.
    const PWideString wide = strToWide(PString(saveToFontDialogText.str().substr(0, kKeyRead)));
    if (wide.empty()) return 0;
    const wchar_t c = wide[0];
    // 0 doubles as the answer for "no usable key", so callers need only one test. The comparison
    // with 0xFFFF matters where wchar_t is wider than 16 bits.
    if (c == L' ' || c == L'~' || c == L'<' || c == L'>' || c > 0xFFFF) return 0;
    return static_cast<uint16_t>(c);
}

PString SaveToFontDialog::textFromKeyCode(uint16_t code) {
    if (code == 0) return PString();
    return wideToStr(PWideString(1, static_cast<wchar_t>(code)));
}

int SaveToFontDialog::checkFontKey(const PString& fontPath, uint16_t key) {
    CFontFile font;
    if (font.Load(fontPath, 1) != 0) {
        font.Close();
        return kUnusableFont;
    }
    // FindKeyCode answers -1 for a key the font lacks.
    const int answer = font.FindKeyCode(key) == -1 ? kKeyFree : kKeyExists;
    font.Close();
    return answer;
}

int SaveToFontDialog::setupWindow() {
    // Held for the whole setup, since the header of each font file in the folder is read below.
    PWaitCursor wait(this);
    int ok = PDialog::setupWindow();
    // Returning here leaves fontList_ null; transfer and okEvent test for that before they touch a
    // control.
    if (isError() || !fontPathOut_ || !keyCodeOut_ || !selectionOnlyOut_) return ok;
    if (!fontPathOut_->isEmpty()) lastUsed() = *fontPathOut_;
    selectionOnly_ = *selectionOnlyOut_;

    fontList_ = new PImgComboBox(this, kFontList, 0);
    fontList_->SetImgTransparentColor(kMagenta);
    addPictures(*fontList_);
    keyEdit_ = new PEdit(this, kKeyCode);
    selectionOnlyBox_ = new PCheckBox(this, kSelectionOnly);
    ok_ = new PButton(this, IDOK);
    cancel_ = new PButton(this, IDCANCEL);

    // The fonts folder of the workstation (none without the program's
    // console).
    PString folder;
    if (IConsoleApp* console = getConsoleApp())
        if (PProfileWorkstationContext* ws = console->getWorkstationContext()) folder = ws->getFontPath();
    int selected = -1;
    for (const FontFileEntry& font : listFontFiles(folder)) {
        // The answer is the sorted place. Adding "Alpha" to a list holding only "Beta" gives 0:
        // its path goes in at 0 too, and a selection at 0 moves to 1 along with its font.
        const int at = fontList_->AddString(font.name, kFontPicture);
        if (at < 0) continue;
        // The paths follow the sorted list's entries.
        paths_.insert(paths_.begin() + std::min<size_t>(static_cast<size_t>(at), paths_.size()), font.path);
        if (selected >= at) ++selected;
        if (font.path == lastUsed()) selected = at;
    }
    fontList_->setSelIndex(selected >= 0 ? selected : 0);

    keyEdit_->limitText(kKeyLimit);
    if (!keyText_.isEmpty()) {
        const uint16_t code = keyCodeFromText(keyText_);
        if (code != 0) {
            keyText_ = textFromKeyCode(code);
            // setText raises EN_CHANGE, which would lead back into keyChanged; the flag makes that
            // call return at once.
            updating_ = 1;
            keyEdit_->setText(keyText_);
            updating_ = 0;
        }
    }
    if (selectionOnly_ == 1)
        selectionOnlyBox_->setCheck(0);
    else
        selectionOnlyBox_->enable(0);
    return ok;
}

void SaveToFontDialog::keyChanged() {
    if (updating_ || !keyEdit_) return;
    const uint16_t code = keyCodeFromText(keyEdit_->getText());
    // "AB" becomes "A". A refused first character has code 0 and so an empty text, which clears
    // the edit.
    keyText_ = textFromKeyCode(code);
    updating_ = 1;
    keyEdit_->setText(keyText_);
    updating_ = 0;
    // Setting the text puts the caret at its start, so it is moved back behind the character.
    const int end = keyEdit_->getText().length();
    keyEdit_->setSelection(end, end);
}

int SaveToFontDialog::processNotificationEvent(PEvent& e) {
    if (e.getMessage() == WM_COMMAND && e.getCommandId() == kKeyCode && e.getNotifyCode() == EN_CHANGE) {
        keyChanged();
        return 1;
    }
    return PDialog::processNotificationEvent(e);
}

void SaveToFontDialog::transfer(int direction) {
    if (direction != 1 || !fontList_) return;
    const int at = fontList_->getSelIndex();
    // Cleared first, so that a list without a selection leaves an empty path for okEvent to
    // report. From here on the choice is remembered, even if a later check refuses the key.
    lastUsed() = PString();
    if (at >= 0 && static_cast<size_t>(at) < paths_.size()) lastUsed() = paths_[static_cast<size_t>(at)];
    keyText_ = keyEdit_->getText();
    selectionOnly_ = selectionOnlyBox_->getCheck() == 0 ? 1 : 0;
}

void SaveToFontDialog::error(int id) {
    MessageBox(getHWND(), saveToFontDialogText(id).c_str(), saveToFontDialogText(kCaption).c_str(),
               MB_OK | MB_ICONERROR);
}

void SaveToFontDialog::okEvent() {
    if (!fontPathOut_ || !keyCodeOut_ || !selectionOnlyOut_ || !fontList_) return PDialog::okEvent();
    transfer(1);
    if (lastUsed().isEmpty()) return error(kNoFont);
    if (GetFileAttributes(lastUsed().c_str()) == INVALID_FILE_ATTRIBUTES) return error(kNoFile);
    if (keyText_.isEmpty()) {
        error(kNoKey);
        SetFocus(keyEdit_->getHWND());
        return;
    }
    keyCode_ = keyCodeFromText(keyText_);
    if (keyCode_ == 0) {
        error(kBadKey);
        keyText_ = PString();
        updating_ = 1;
        keyEdit_->setText(keyText_);
        updating_ = 0;
        return;
    }
    // A free key goes straight on, an existing one only after Yes. The refusals above and in here
    // return before the caller's variables are written.
    switch (checkFontKey(lastUsed(), keyCode_)) {
    case kUnusableFont: return error(kBadFont);
    case kKeyExists:
        if (MessageBox(getHWND(), saveToFontDialogText(kOverwrite).c_str(), saveToFontDialogText(kCaption).c_str(),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        break;
    default: break;
    }
    *fontPathOut_ = lastUsed();
    *keyCodeOut_ = keyCode_;
    *selectionOnlyOut_ = selectionOnly_;
    PDialog::okEvent();
}
