// The registration form: a customer's details and survey answers, mailed
// through the system's mail client or saved, always also written to
// "Registration.txt" in the current folder.
#pragma once
#include "mfc/CControls.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include <string>
#include <vector>

// The maker's addresses: settings of "Config.ini" [Register] beside the
// program, defaulting to the maker's.
struct RegisterSettings {
    std::string mailbox;  // "Mailbox": where registrations are mailed
    std::string fax;      // "Fax": the fax number of the print-out
    static RegisterSettings read(const std::string& configPath);
};

class CRegisterDialog : public CDialog {
public:
    CRegisterDialog(const CString& title, bool edition, const RegisterSettings& settings, CWnd* parent = nullptr);

    // The form's lines (a break is an entry of CR LF).
    void buildFormLines(std::vector<std::string>& lines) const;
    // Every entry followed by CR LF.
    static std::string formText(const std::vector<std::string>& lines);
    // Writes "Registration.txt"; a failure is shown and the action goes on.
    void saveRegistrationFile(const std::string& text);
    // The printer's scale: one logical unit is a tenth of a millimetre.
    static void preparePrinterDC(HDC dc);
    // The one page: frames, logo, the header and as many form lines as fit.
    void printPage(HDC dc, const std::vector<std::string>& lines);
    // The header's title, date, time, fax and mail texts in a page w wide and
    // b high with header height h and logo width logo; answers the text font,
    // left selected (the caller deletes it).
    HFONT printHeader(HDC dc, int w, int b, double h, double logo);
    // The form lines below the header (area's top), in the selected font.
    static void printBody(HDC dc, const RECT& area, int b, const std::vector<std::string>& lines);
    HICON iconId() const { return m_icon; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPrintFax();
    void OnEMail();
    void OnMagazineAd();
    void OnSeminar();
    void OnTradeShow();
    DECLARE_MESSAGE_MAP()

private:
    void keepInStep(int box, int field);
    int* checkOf(int id);

    CString m_title;
    bool m_edition;
    RegisterSettings m_settings;
    HICON m_icon = nullptr;
    CComboBox m_years;
    std::vector<std::string> m_yearChoices;
    struct Field {
        int id;
        int limit;
        CString value;
    };
    std::vector<Field> m_fields;
    struct Check {
        int id;
        int value;
    };
    std::vector<Check> m_checks;
    int m_yearIndex = 0;

    const CString& field(int id) const;
    bool ticked(int id) const;
};
