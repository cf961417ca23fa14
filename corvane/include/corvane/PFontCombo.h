// The owner-drawn combo box in which the user picks a lettering font:
// TrueType fonts of the screen, fonts of the default printer and embroidery
// fonts the caller adds with the path of a preview picture. Each entry shows
// an icon of its kind; in a list of more than six fonts up to six recently
// chosen ones stand at the top (item data 1) above a double line. While the
// list is open a tip beside the selected entry shows the font's name in that
// font, or an embroidery font's preview, made once and saved when missing.
#pragma once
#include "corvane/CTipWnd.h"
#include "corvane/corvane_export.h"
#include "kestrow/PComboBox.h"
#include "mfc/CString.h"
#include <map>
#include <memory>
#include <string>

// One font of the combo's table.
class CORVANE_API CFontObj : public CObject {
public:
    // Entry flags: kinds of font.
    enum : unsigned {
        kTrueType = 1,
        kPrinter = 2,
        kEmbroidery = 8,
        kEmbroideryKind1 = 24,
        kEmbroideryKind2 = 40,
    };
    explicit CFontObj(unsigned flags) : flags_(flags) {}
    // Copies every field; the preview is then shared (the combo frees it once).
    CFontObj(const CFontObj& o) = default;
    CFontObj& operator=(const CFontObj&) = delete;

    unsigned GetFlags() const { return flags_; }
    int GetFontInUse() const { return inUse_; }
    void SetFontInUse(int inUse) { inUse_ = inUse; }
    CBitmap* GetBitmap() const { return preview_; }
    // The preview bitmap; the combo that holds the entry frees it.
    void SetBitmap(CBitmap* preview) { preview_ = preview; }
    const CString& GetFileName() const { return fileName_; }
    void SetFileName(const CString& name) { fileName_ = name; }

private:
    CString fileName_;
    unsigned flags_;
    int inUse_ = 0;
    CBitmap* preview_ = nullptr;
};

class CORVANE_API PFontCombo : public PComboBox {
public:
    // Families the combo serves.
    enum : int { kServesTrueType = 1, kServesPrinter = 4, kServesEmbroidery = 8 };
    // The most fonts in the recently-used section.
    static constexpr int kRecentFonts = 6;

    // A combo made by code: kind 2 an editable drop-down, 3 a drop-down list.
    PFontCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind, int fontTypes,
               PAppInterface* app = nullptr);
    // The combo of the parent's dialog template with the id.
    PFontCombo(PWindowObject* parent, int id, uint16_t style, int fontTypes, PAppInterface* app = nullptr);
    PFontCombo(const PFontCombo&) = delete;
    PFontCombo& operator=(const PFontCombo&) = delete;
    // Frees the previews and the table.
    ~PFontCombo() override;
    const char* getClassName() const override { return "PFontCombo"; }

    // Creates the tip window; unless the combo serves embroidery fonts or
    // enumerate is 0, lists the screen's (and the printer's) fonts.
    void Initialize(int enumerate);
    // Puts a font into the table (not the list); a known name keeps its entry.
    void AddFont(const CString& name, unsigned flags);
    void AddEmbroideryFont(const CString& name, const CString& fileName, int flags);
    // Fills the list with the table's fonts sharing a bit with the mask.
    void FilterFonts(int mask);
    int GetFontTypes() const { return fontTypes_; }
    // The table's entry of the name, or null.
    CFontObj* findFont(const CString& name) const;
    CTipWnd& getTipWindow() { return tip_; }

    // Empties the list; the recently-used section goes with it.
    void clearList() override;
    int drawItem(DRAWITEMSTRUCT& di) override;
    int measureItem(MEASUREITEMSTRUCT& mi) override;
    // The combo's own notifications: focus, kill focus and close-up.
    int onChildCommand(int code) override;
    // A change of the system's metrics measures the items again.
    int processEvent(PEvent& e) override;

protected:
    // Lists the screen's fonts (and the default printer's); 1 on success.
    int EnumerateFonts();
    static int EnumFamScreenCallBackEx(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM combo);
    static int EnumFamPrinterCallBackEx(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM combo);
    // Moves the name to the top of the recently-used section.
    void SetFontInUse(const CString& name);
    int CalcItemHeight();
    // A text matching no entry goes back to the text at focus.
    void SetCurrentFont();
    void OnSetfocus();
    void OnKillfocus();
    void OnCloseUp();
    void ShowTips(const CString& name, CFontObj& font);
    // The saved preview, or null (the caller frees a bitmap it gets).
    CBitmap* LoadEmbroideryTextBitmap(const CString& fileName);
    // Generates the preview, saves it to the file and answers it, or null.
    CBitmap* CreateEmbroideryTextBitmap(const CString& name, const CString& fileName, CProgressCtrl* progress);

    // Marks a preview as being made (tests ask for another meanwhile).
    void generatingForTest(int on) { generating_ = on; }

private:
    void makeTypeIcons();

    CTipWnd tip_;
    CString textAtFocus_;
    HBITMAP typeIcons_ = nullptr;  // owned: five icons of 15 x 12
    std::map<std::string, std::unique_ptr<CFontObj>> fonts_;
    int fontTypes_;
    int generating_ = 0;
};
