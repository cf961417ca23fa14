/*
 * Shows the registration form, then mails or prints what the user entered. Values move from the
 * controls into two tables of members through UpdateData, and the text is built from those
 * members, so both output handlers refresh them first. Both then build the same list of lines and
 * save it as Registration.txt before they go on. Mailing joins the lines into one body, while
 * printing draws them under a framed header on a single page. The printing steps depend on each
 * other: the mapping set on the printer context gives the units, and the header leaves its font
 * selected for the body.
 */
#include "register/RegisterDialog.h"
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "mapi/mapi.h"
#include "mfc/CDataExchange.h"
#include "mfc/CGdi.h"
#include "mfc/CPrintDialog.h"
#include "register/resource.h"
#include "win32/module.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {
const char kDefaultMailbox[] = "registration@tavikon.com";
const char kDefaultFax[] = "+1 555 0100";
// Marks an empty row in the list of lines. formText adds a line end of its own, so in the file and
// the mail each mark gives two empty lines, while on paper it takes one row.
const char kBreak[] = "\r\n";
// The edit fields and their limits, in the form's order.
constexpr struct {
    // The limit is applied twice: to typing, through EM_LIMITTEXT, and again when the values are
    // read, through DDV_MaxChars.
    int id, limit;
} kFields[] = {{IDC_FIRST_NAME, 50},
               {IDC_LAST_NAME, 50},
               {IDC_STREET, 50},
               {IDC_EMAIL, 50},
               {IDC_CITY, 50},
               {IDC_STATE, 50},
               {IDC_ZIP, 20},
               {IDC_COUNTRY, 50},
               {IDC_PHONE, 30},
               {IDC_FAX, 30},
               {IDC_HEADS, 3},
               {IDC_MACHINE_BRANDS, 50},
               {IDC_SOFTWARE_BRANDS, 50},
               {IDC_LETTERING, 3},
               {IDC_BASIC_DIGITIZING, 3},
               {IDC_NETWORKING, 3},
               {IDC_EDITING, 3},
               {IDC_ADVANCED_DIGITIZING, 3},
               {IDC_GRAPHIC_DESIGN, 3},
               {IDC_SOFTWARE_OTHER, 50},
               {IDC_MAGAZINE_AD_TEXT, 50},
               {IDC_WEB_SITE, 50},
               {IDC_TRADE_SHOW_TEXT, 50},
               {IDC_SURVEY_OTHER, 50},
               {IDC_SEMINAR_TEXT, 50}};
constexpr int kChecks[] = {IDC_NEWSLETTER, IDC_DISTRIBUTOR_WEB, IDC_MAGAZINE_AD, IDC_MAGAZINE_ARTICLE,
                           IDC_TAVIK_WEB,  IDC_TRADE_SHOW,      IDC_SALESPERSON, IDC_PUNCHER,
                           IDC_SEMINAR,    IDC_WORD_OF_MOUTH};
}  // namespace

// The defaults above are handed to each lookup for a key that Config.ini does not set.
RegisterSettings RegisterSettings::read(const std::string& configPath) {
    PProfile config(configPath.c_str());
    return RegisterSettings{config.getString("Register", "Mailbox", kDefaultMailbox, 260).str(),
                            config.getString("Register", "Fax", kDefaultFax, 260).str()};
}

BEGIN_MESSAGE_MAP(CRegisterDialog, CDialog)
ON_BN_CLICKED(IDC_PRINT_BUTTON, OnPrintFax)
ON_BN_CLICKED(IDC_EMAIL_BUTTON, OnEMail)
ON_BN_CLICKED(IDC_MAGAZINE_AD, OnMagazineAd)
ON_BN_CLICKED(IDC_SEMINAR, OnSeminar)
ON_BN_CLICKED(IDC_TRADE_SHOW, OnTradeShow)
END_MESSAGE_MAP()

CRegisterDialog::CRegisterDialog(const CString& title, bool edition, const RegisterSettings& settings, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD_REGISTER), parent), m_title(title), m_edition(edition), m_settings(settings) {
    registerFormResources();
    for (const auto& f : kFields) m_fields.push_back(Field{f.id, f.limit, CString()});
    for (int id : kChecks) m_checks.push_back(Check{id, 0});
    // Loads five strings with consecutive ids. The list box is filled from this vector in the same
    // order, so the selected index is also the index here.
    for (int id = IDS_YEARS_FIRST; id < IDS_YEARS_FIRST + 5; ++id) m_yearChoices.push_back(registerString(id));
    // The handle carries a resource id, not a loaded icon. OnInitDialog replaces it when the
    // edition flag is off.
    m_icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(IDI_VANTH));
}

// Returns the value as of the last UpdateData, not what the control shows now. An id outside the
// table gives a shared empty string, so the reference is valid in either case.
const CString& CRegisterDialog::field(int id) const {
    for (const Field& f : m_fields)
        if (f.id == id) return f.value;
    static const CString none;
    return none;
}

int* CRegisterDialog::checkOf(int id) {
    for (Check& c : m_checks)
        if (c.id == id) return &c.value;
    return nullptr;
}

// Reads the member, not the control. An id that is not in the table counts as unticked.
bool CRegisterDialog::ticked(int id) const {
    for (const Check& c : m_checks)
        if (c.id == id) return c.value != 0;
    return false;
}

void CRegisterDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_YEARS, m_years);
    for (Field& f : m_fields) {
        DDX_Text(dx, f.id, f.value);
        // Checks the value just moved, so it has to follow the DDX_Text of the same field.
        DDV_MaxChars(dx, f.value, f.limit);
    }
    for (Check& c : m_checks) DDX_Check(dx, c.id, c.value);
    DDX_CBIndex(dx, IDC_YEARS, m_yearIndex);
}

BOOL CRegisterDialog::OnInitDialog() {
    // Has to come first: the exchange it runs attaches m_years to its control, which the calls
    // below fill.
    CDialog::OnInitDialog();
    for (const Field& f : m_fields) SendDlgItemMessage(m_hWnd, f.id, EM_LIMITTEXT, static_cast<WPARAM>(f.limit), 0);
    if (!m_edition) m_icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(IDI_TAVIK));
    platform::record("register", "SetIcon", std::to_string(reinterpret_cast<uintptr_t>(m_icon)));
    for (const std::string& c : m_yearChoices) m_years.AddString(c.c_str());
    m_years.SetCurSel(0);
    char survey[512];
    // The resource string serves as the format and takes the title as its argument. A longer
    // result is cut to 511 characters.
    std::snprintf(survey, sizeof survey, registerString(IDS_SURVEY_TITLE), m_title.GetString());
    SetDlgItemText(m_hWnd, IDC_SURVEY_BOX, survey);
    SetWindowText((std::string(m_title.GetString()) + registerString(IDS_FORM_TITLE)).c_str());
    SetDlgItemText(m_hWnd, IDC_EMAIL_BUTTON, (std::string("E-Mail : ") + m_settings.mailbox).c_str());
    SetDlgItemText(m_hWnd, IDC_PRINT_BUTTON, (std::string("&Print/Fax : ") + m_settings.fax).c_str());
    // SearchPath returns 0 when the library is not found, and the mail button is then disabled.
    // OnEMail still checks the load itself.
    char found[260];
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EMAIL_BUTTON),
                   SearchPath(nullptr, "MAPI32.DLL", nullptr, sizeof found, found, nullptr) > 0 ? TRUE : FALSE);
    // All boxes start unticked, so these calls leave the three text fields empty and disabled at
    // first.
    keepInStep(IDC_MAGAZINE_AD, IDC_MAGAZINE_AD_TEXT);
    keepInStep(IDC_SEMINAR, IDC_SEMINAR_TEXT);
    keepInStep(IDC_TRADE_SHOW, IDC_TRADE_SHOW_TEXT);
    return TRUE;
}

// The first UpdateData is needed because ticked reads the member. The second brings the cleared
// text back into the members. Without it, a name typed for a trade show would stay in the field's
// value after its box was unticked.
void CRegisterDialog::keepInStep(int box, int fieldId) {
    UpdateData(TRUE);
    bool on = ticked(box);
    if (!on) SetDlgItemText(m_hWnd, fieldId, "");
    ::EnableWindow(::GetDlgItem(m_hWnd, fieldId), on ? TRUE : FALSE);
    UpdateData(TRUE);
}

void CRegisterDialog::OnMagazineAd() { keepInStep(IDC_MAGAZINE_AD, IDC_MAGAZINE_AD_TEXT); }
void CRegisterDialog::OnSeminar() { keepInStep(IDC_SEMINAR, IDC_SEMINAR_TEXT); }
void CRegisterDialog::OnTradeShow() { keepInStep(IDC_TRADE_SHOW, IDC_TRADE_SHOW_TEXT); }

// Uses the members alone, so the caller must have run UpdateData(TRUE). Contact lines and headings
// appear even when blank, equipment and software lines only when filled, and survey lines when
// their box is ticked or their field is filled.
void CRegisterDialog::buildFormLines(std::vector<std::string>& lines) const {
    auto text = [&](int id) { return std::string(field(id).GetString()); };
    // An index outside the list, such as -1 for no selection, falls back to the first choice.
    int year = m_yearIndex >= 0 && m_yearIndex < static_cast<int>(m_yearChoices.size()) ? m_yearIndex : 0;
    lines.push_back("First Name: " + text(IDC_FIRST_NAME));
    lines.push_back("Last Name: " + text(IDC_LAST_NAME));
    lines.push_back("Years in business: " + m_yearChoices[static_cast<size_t>(year)]);
    lines.push_back(kBreak);
    lines.push_back("Street: " + text(IDC_STREET));
    lines.push_back("City: " + text(IDC_CITY));
    lines.push_back("Zip/Postal Code: " + text(IDC_ZIP));
    lines.push_back("State/Prov: " + text(IDC_STATE));
    lines.push_back("Country: " + text(IDC_COUNTRY));
    lines.push_back(kBreak);
    lines.push_back("Phone Number: " + text(IDC_PHONE));
    lines.push_back("Fax Number: " + text(IDC_FAX));
    lines.push_back("E-Mail: " + text(IDC_EMAIL));
    lines.push_back(kBreak);
    lines.push_back(kBreak);
    lines.push_back("Embroidery equipment: ");
    lines.push_back(kBreak);
    auto ifFilled = [&](const char* label, int id) {
        if (!field(id).IsEmpty()) lines.push_back(label + text(id));
    };
    ifFilled("Number of heads: ", IDC_HEADS);
    ifFilled("Machine brands: ", IDC_MACHINE_BRANDS);
    ifFilled("Software brands: ", IDC_SOFTWARE_BRANDS);
    lines.push_back(kBreak);
    lines.push_back("Number of software systems: ");
    lines.push_back(kBreak);
    ifFilled("Lettering: ", IDC_LETTERING);
    ifFilled("Editing: ", IDC_EDITING);
    ifFilled("Basic Digitizing: ", IDC_BASIC_DIGITIZING);
    ifFilled("Advanced Digitizing: ", IDC_ADVANCED_DIGITIZING);
    ifFilled("Networking: ", IDC_NETWORKING);
    ifFilled("Graphic design: ", IDC_GRAPHIC_DESIGN);
    ifFilled("Other: ", IDC_SOFTWARE_OTHER);
    lines.push_back(kBreak);
    lines.push_back(kBreak);
    lines.push_back(std::string("How did you find out about ") + m_title.GetString() + " ? :");
    lines.push_back(kBreak);
    auto ifTicked = [&](const char* label, int id) {
        if (ticked(id)) lines.push_back(label);
    };
    ifTicked("Distributor newsletter,", IDC_NEWSLETTER);
    ifTicked("Magazine Article,", IDC_MAGAZINE_ARTICLE);
    ifTicked("Your puncher,", IDC_PUNCHER);
    ifTicked("Word of mouth,", IDC_WORD_OF_MOUTH);
    ifTicked("Salesperson,", IDC_SALESPERSON);
    ifTicked("Tavik web site,", IDC_TAVIK_WEB);
    ifTicked("Distributor web site,", IDC_DISTRIBUTOR_WEB);
    // The tick decides here, not the text: a ticked box with an empty field still gives the label.
    if (ticked(IDC_MAGAZINE_AD)) lines.push_back("Magazine Ad : " + text(IDC_MAGAZINE_AD_TEXT));
    if (ticked(IDC_SEMINAR)) lines.push_back("Seminar : " + text(IDC_SEMINAR_TEXT));
    if (ticked(IDC_TRADE_SHOW)) lines.push_back("Trade Show : " + text(IDC_TRADE_SHOW_TEXT));
    ifFilled("Web Site : ", IDC_WEB_SITE);
    ifFilled("Other : ", IDC_SURVEY_OTHER);
}

// Ends each entry, including the last, with CRLF. The entries "a", kBreak, "b" become a, two empty
// lines, then b.
std::string CRegisterDialog::formText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// Writes to the current directory and replaces an earlier file. A failure is reported but not
// returned, so both callers carry on with mailing or printing.
void CRegisterDialog::saveRegistrationFile(const std::string& text) {
    std::ofstream f("Registration.txt", std::ios::binary | std::ios::trunc);
    if (f) f << text;
    if (!f) {
        char message[600];
        std::snprintf(message, sizeof message, registerString(IDS_CANNOT_WRITE), m_title.GetString(),
                      "Registration.txt");
        AfxMessageBox(message, MB_ICONERROR);
    }
}

void CRegisterDialog::OnEMail() {
    UpdateData(TRUE);
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    std::vector<std::string> lines;
    buildFormLines(lines);
    std::string text = formText(lines);
    saveRegistrationFile(text);
    // The library must stay loaded until the send call has returned, because the function pointer
    // leads into it. Both paths after a successful load free it.
    HMODULE mail = LoadLibrary("MAPI32.DLL");
    if (!mail) {
        AfxMessageBox(registerString(IDS_MAIL_NOT_LOADED), MB_ICONERROR);
        return;
    }
    auto send = reinterpret_cast<LPMAPISENDMAIL>(GetProcAddress(mail, "MAPISendMail"));
    if (!send) {
        FreeLibrary(mail);
        AfxMessageBox(registerString(IDS_MAIL_INVALID), MB_ICONERROR);
        return;
    }
    // The body and subject are bounded as the mail system takes them.
    std::string body = text.substr(0, 32767);
    std::string subject = (std::string(m_title.GetString()) + registerString(IDS_FORM_TITLE)).substr(0, 255);
    std::string address = m_settings.mailbox;
    // The mail structures take writable char pointers, hence an array instead of a literal. They
    // point into local strings, which must stay alive and unchanged until send returns.
    char empty[] = "";
    MapiRecipDesc originator{0, MAPI_ORIG, empty, empty, 0, nullptr};
    MapiRecipDesc to{0, MAPI_TO, address.data(), address.data(), 0, nullptr};
    // The counts belong to the pointers beside them: one recipient and no attached files.
    MapiMessage message{0, subject.data(), body.data(), nullptr, nullptr, nullptr, 0, &originator, 1, &to, 0, nullptr};
    ::EnableWindow(m_hWnd, FALSE);
    // MAPI_LOGON_UI lets the mail system ask for a sign-in. The form is disabled around the call
    // so that its buttons cannot start a second mail meanwhile.
    ULONG result = send(0, reinterpret_cast<uintptr_t>(m_hWnd), &message, MAPI_LOGON_UI, 0);
    ::EnableWindow(m_hWnd, TRUE);
    FreeLibrary(mail);
    // Cancelling or failing to sign in ends quietly, as the user has already seen it happen. Other
    // failures get a message.
    if (result != SUCCESS_SUCCESS && result != MAPI_USER_ABORT && result != MAPI_E_LOGON_FAILURE)
        AfxMessageBox(registerString(IDS_NO_MAIL_SERVICE), MB_ICONERROR);
}

void CRegisterDialog::OnPrintFax() {
    UpdateData(TRUE);
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    std::vector<std::string> lines;
    buildFormLines(lines);
    // Saved before the print dialog opens, so cancelling the print still leaves the file.
    saveRegistrationFile(formText(lines));
    // FALSE asks for the print dialog rather than printer setup. Page ranges and selection are
    // switched off because the form is one page.
    CPrintDialog dialog(
        FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION, this);
    if (dialog.DoModal() != IDOK) return;
    // The context belongs to this method from here on and is deleted at the end, whether or not
    // printing worked.
    HDC dc = dialog.GetPrinterDC();
    if (!dc) return;
    DOCINFO doc;
    doc.lpszDocName = registerString(IDS_APP_TITLE);
    bool ok = StartDoc(dc, &doc) > 0;
    if (ok) {
        // Must come before printPage, which converts the page size with this mapping.
        preparePrinterDC(dc);
        ok = StartPage(dc) > 0;
        if (ok) {
            printPage(dc, lines);
            ok = EndPage(dc) > 0;
        }
    }
    // A failure in any step clears ok, and the job is then aborted instead of being finished.
    if (ok)
        EndDoc(dc);
    else
        AbortDoc(dc);
    DeleteDC(dc);
}

// Averages the two resolutions and converts to pixels per centimetre in whole numbers: 600 dots
// per inch give 60000 / 254 = 236.
void CRegisterDialog::preparePrinterDC(HDC dc) {
    // One logical unit is a tenth of a millimetre.
    int pixelsPerCm = (GetDeviceCaps(dc, LOGPIXELSX) + GetDeviceCaps(dc, LOGPIXELSY)) / 2 * 100 / 254;
    // The mode has to be set before the extents, and the window extent before the viewport extent,
    // for an isotropic mapping to scale correctly. 100 units then cover one centimetre, with y
    // growing down the page.
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, pixelsPerCm, pixelsPerCm, nullptr);
}

namespace {
// The header's proportions of its height.
constexpr double kRule1 = 0.42857142857142855, kRule2 = 0.7142857142857143, kTitleBottom = 0.5714285714285714;

// Drops the fraction, so 212.77 becomes 212.
int truncated(double v) { return static_cast<int>(v); }

// The caller owns the font and must delete it after selecting another. A positive height asks for
// the height of the whole character cell.
HFONT makeFont(const char* face, int weight, int height) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    return CreateFontIndirect(&lf);
}

// DT_VCENTER works only together with DT_SINGLELINE. The rectangle is a copy, since DrawText takes
// a pointer it may write to.
void drawCentred(HDC dc, const std::string& text, RECT r) {
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The local time in a strftime format; empty when it cannot be formatted.
std::string localTime(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[128];
    if (!localtime_r(&now, &local) || std::strftime(text, sizeof text, format, &local) == 0) return "";
    return text;
}
}  // namespace

void CRegisterDialog::printPage(HDC dc, const std::vector<std::string>& lines) {
    POINT page{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    // Turns the size from pixels into logical units, which the rest of the page is laid out in.
    DPtoLP(dc, &page, 1);
    RECT area{0, 0, page.x, page.y};
    const int w = page.x;
    // The header's height follows from the page width. A width of 2000 gives h = 212.77 and logo =
    // 182.55, drawn as 212 and 182, so the logo box starts at 1818.
    const double h = w / 9.4, logo = 0.858 * h;
    const int hi = truncated(h), logoi = truncated(logo);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT header{0, 0, w, hi}, logoBox{w - logoi, 0, w, hi};
    FrameRect(dc, &area, black);
    FrameRect(dc, &header, black);
    FrameRect(dc, &logoBox, black);

    CBitmap picture;
    // If the picture cannot be loaded, the page is still printed with an empty logo box.
    if (picture.LoadBitmap(m_edition ? "VARROWE_EMBROIDERY_PLATFORM_BMP" : "TAVIK_EMBROIDERY_PLATFORM_BMP")) {
        BITMAP bm{};
        picture.GetBitmap(&bm);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture.GetSafeHandle());
        SetStretchBltMode(dc, COLORONCOLOR);
        // Two units are left free on each side so that the picture does not cover the frame.
        StretchBlt(dc, w - logoi + 2, 2, logoi - 4, hi - 4, memory, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        // The old bitmap goes back in before the memory context is deleted, so that picture is no
        // longer selected when it is destroyed.
        SelectObject(memory, old);
        DeleteDC(memory);
    }

    // Two rules at 3/7 and 5/7 of the height split the part left of the logo into bands for title,
    // date and time, and fax and mail. At h = 212.77 they lie at 91 and 151.
    MoveToEx(dc, 0, truncated(kRule1 * h), nullptr);
    LineTo(dc, w - logoi, truncated(kRule1 * h));
    MoveToEx(dc, 0, truncated(kRule2 * h), nullptr);
    LineTo(dc, w - logoi, truncated(kRule2 * h));
    MoveToEx(dc, truncated((w - h) * 0.5), truncated(kRule1 * h), nullptr);
    LineTo(dc, truncated((w - h) * 0.5), hi);

    HFONT textFont = printHeader(dc, w, page.y, h, logo);
    // The header's height becomes the top of the area, and printBody also takes its margins from
    // it.
    area.top += hi;
    printBody(dc, area, page.y, lines);
    // A font must not be deleted while selected, so a stock font takes its place first.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(textFont);
}

// Returns the text font still selected, and the caller must delete it. Font sizes follow the page
// height b: 2970 gives 59 for the title and 44 for the text.
HFONT CRegisterDialog::printHeader(HDC dc, int w, int b, double h, double logo) {
    const int hi = truncated(h);
    HFONT titleFont = makeFont("Arial", FW_BOLD, truncated(0.02 * b));
    HFONT textFont = makeFont("Courier", FW_NORMAL, truncated(0.015 * b));
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, titleFont);
    std::string title = std::string(m_title.GetString()) + registerString(IDS_FORM_TITLE);
    RECT titleBox{0, truncated(0.08 * h), w - truncated(logo), truncated(kTitleBottom * h)};
    DrawText(dc, title.c_str(), static_cast<int>(title.size()), &titleBox, DT_CENTER);
    // Selecting the text font releases the title font, which can then be deleted.
    SelectObject(dc, textFont);
    DeleteObject(titleFont);
    const int middle = truncated((w - logo) * 0.5), right = truncated(w - logo);
    const int top1 = truncated(kRule1 * h + 0.05 * h), bottom1 = truncated(kRule2 * h),
              top2 = truncated(kRule2 * h + 0.05 * h);
    // If the time cannot be formatted, the label is printed alone.
    drawCentred(dc, "Date:" + localTime(" %B %d, %Y"), RECT{0, top1, middle, bottom1});
    drawCentred(dc, "Time:" + localTime(" %I:%M %p"), RECT{middle, top1, right, bottom1});
    drawCentred(dc, "Fax:" + m_settings.fax, RECT{0, top2, middle, hi});
    drawCentred(dc, "E-Mail: " + m_settings.mailbox, RECT{middle, top2, right, hi});
    return textFont;
}

void CRegisterDialog::printBody(HDC dc, const RECT& area, int b, const std::vector<std::string>& lines) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The line height is at least 1, so the division below cannot be by zero if no metrics come
    // back. With top 212, b 2970 and height 44, (2970 - 636) / 44 gives 53 lines. They start at
    // 424 and the last ends at 2756, above the margin at 2758.
    const int top = area.top, lineHeight = std::max<LONG>(1, tm.tmHeight);
    // Lines that do not fit above the bottom margin are left out.
    size_t n = std::min(lines.size(), static_cast<size_t>(std::max(0, (b - 3 * top) / lineHeight)));
    for (size_t i = 0; i < n; ++i) {
        // The row is skipped but its index still counts, so the gap stays and uses up one of the
        // lines that fit.
        if (lines[i] == kBreak) continue;  // an empty line
        int y = 2 * top + static_cast<int>(i) * lineHeight;
        // The header's height is also the left and right margin. Text wider than this box is
        // clipped, not wrapped.
        RECT r{top, y, area.right - top, y + lineHeight};
        DrawText(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &r, DT_LEFT);
    }
}
