/*
 * Holds the form's strings and dialog template as constant tables and draws the two header logos
 * in memory. Text is looked up by id straight from the table. The template and logos become
 * resources of the program when registerFormResources runs, so that call has to come before the
 * dialog or a logo is asked for by its resource name. The edition flag picks both a logo's pixels
 * and its resource name, which keeps the two paired.
 */
#include "register/resource.h"
#include "win32/windows.h"
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The ids are searched for one by one, so rows may stand in any order, but an id used twice would
// answer with its first row.
struct StringRow {
    int id;
    const char* text;
};
// The rows 104 to 108 follow IDS_YEARS_FIRST without a gap. The form title begins with a space
// because it follows the product title: "Brindlemar" gives "Brindlemar Registration Form". The %s
// places are part of the contract with the code that formats them: one in the survey title, two in
// the file error, the second for the file.
constexpr StringRow kStrings[] = {
    {104, "0 - 1"},
    {105, "1 - 2"},
    {106, "2 - 3"},
    {107, "3 - 5"},
    {108, "5+"},
    {IDS_FORM_TITLE, " Registration Form"},
    {IDS_SURVEY_TITLE, "How did you find out about %s ?"},
    {IDS_NO_MAIL_SERVICE, "No default Internet Mail Service was found on this computer."},
    {IDS_CANNOT_WRITE, "%s can not write to file %s."},
    {IDS_APP_TITLE, "register"},
    {IDS_MAIL_NOT_LOADED, "Unable to load mail system support."},
    {IDS_MAIL_INVALID, "Mail system DLL is invalid."},
};

// ES_AUTOHSCROLL lets an entry grow longer than its box is wide; without it typing would stop at
// the right edge.
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// BS_AUTOCHECKBOX makes the box change its own tick on a click, so a handler finds the new state
// already set.
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kLabel = WS_VISIBLE;
// Places and sizes are dialog units, given as left, top, width, height. The order of the rows is
// also the order in which Tab moves, so a new field belongs beside its neighbours on the form.
// Labels share the id -1 as nothing looks them up, while the equipment and survey boxes have ids
// of their own. The E-Mail button starts disabled and has to be enabled when a mail client is
// there. Print/Fax has id 1, that of IDOK, and is the default button, so Enter presses it.
constexpr DialogItem kItems[] = {
    {"STATIC", -1, "First Name:", kLabel, 20, 11, 55, 8},
    {"EDIT", IDC_FIRST_NAME, "", kEdit, 78, 9, 61, 12},
    {"STATIC", -1, "Last Name:", kLabel, 150, 11, 55, 8},
    {"EDIT", IDC_LAST_NAME, "", kEdit, 210, 9, 64, 12},
    {"STATIC", -1, "Years in Business:", kLabel, 285, 11, 62, 8},
    {"COMBOBOX", IDC_YEARS, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 352, 9, 45, 61},
    {"BUTTON", -1, "Business Address:", WS_VISIBLE | BS_GROUPBOX, 7, 24, 439, 56},
    {"STATIC", -1, "Street:", kLabel, 20, 36, 55, 8},
    {"EDIT", IDC_STREET, "", kEdit, 79, 34, 195, 12},
    {"STATIC", -1, "E-Mail Address:", kLabel, 285, 36, 62, 8},
    {"EDIT", IDC_EMAIL, "", kEdit, 351, 34, 88, 12},
    {"STATIC", -1, "City:", kLabel, 20, 50, 55, 8},
    {"EDIT", IDC_CITY, "", kEdit, 79, 48, 59, 12},
    {"STATIC", -1, "State/Prov.:", kLabel, 150, 50, 55, 8},
    {"EDIT", IDC_STATE, "", kEdit, 210, 48, 64, 12},
    {"STATIC", -1, "Zip/Postal Code:", kLabel, 285, 50, 62, 8},
    {"EDIT", IDC_ZIP, "", kEdit, 351, 48, 88, 12},
    {"STATIC", -1, "Country:", kLabel, 20, 64, 55, 8},
    {"EDIT", IDC_COUNTRY, "", kEdit, 79, 62, 59, 12},
    {"STATIC", -1, "Phone Number:", kLabel, 150, 64, 55, 8},
    {"EDIT", IDC_PHONE, "", kEdit, 210, 62, 63, 12},
    {"STATIC", -1, "Fax Number:", kLabel, 285, 64, 62, 8},
    {"EDIT", IDC_FAX, "", kEdit, 351, 62, 88, 12},
    {"BUTTON", IDC_EQUIPMENT_BOX, "Embroidery equipment:", WS_VISIBLE | BS_GROUPBOX, 7, 85, 439, 76},
    {"STATIC", -1, "Number of heads:", kLabel, 20, 99, 70, 8},
    {"EDIT", IDC_HEADS, "", kEdit, 92, 97, 48, 12},
    {"STATIC", -1, "Machine brands:", kLabel, 150, 99, 58, 8},
    {"EDIT", IDC_MACHINE_BRANDS, "", kEdit, 210, 97, 63, 12},
    {"STATIC", -1, "Software brands:", kLabel, 285, 97, 62, 8},
    {"EDIT", IDC_SOFTWARE_BRANDS, "", kEdit, 352, 95, 88, 12},
    {"STATIC", -1, "Number of Software Systems:", kLabel, 20, 117, 96, 10},
    {"STATIC", -1, "Lettering:", kLabel, 20, 131, 38, 8},
    {"EDIT", IDC_LETTERING, "", kEdit, 59, 129, 33, 12},
    {"STATIC", -1, "Basic Digitizing:", kLabel, 100, 131, 70, 8},
    {"EDIT", IDC_BASIC_DIGITIZING, "", kEdit, 172, 129, 34, 12},
    {"STATIC", -1, "Networking:", kLabel, 215, 131, 60, 8},
    {"EDIT", IDC_NETWORKING, "", kEdit, 277, 129, 34, 12},
    {"STATIC", -1, "Editing:", kLabel, 20, 145, 38, 8},
    {"EDIT", IDC_EDITING, "", kEdit, 59, 143, 33, 12},
    {"STATIC", -1, "Advanced Digitizing:", kLabel, 100, 145, 70, 8},
    {"EDIT", IDC_ADVANCED_DIGITIZING, "", kEdit, 172, 143, 34, 12},
    {"STATIC", -1, "Graphic Design:", kLabel, 215, 145, 60, 8},
    {"EDIT", IDC_GRAPHIC_DESIGN, "", kEdit, 277, 143, 34, 12},
    {"STATIC", -1, "Other:", kLabel, 320, 144, 30, 8},
    {"EDIT", IDC_SOFTWARE_OTHER, "", kEdit, 352, 142, 88, 12},
    {"BUTTON", IDC_SURVEY_BOX, "How did you find out about ... ?", WS_VISIBLE | BS_GROUPBOX, 7, 167, 439, 60},
    {"BUTTON", IDC_NEWSLETTER, "Distributor newsletter", kCheck, 19, 179, 66, 10},
    {"BUTTON", IDC_DISTRIBUTOR_WEB, "Distributor web site", kCheck, 99, 179, 65, 10},
    {"BUTTON", IDC_MAGAZINE_AD, "Magazine Ad:", kCheck, 172, 178, 65, 10},
    {"EDIT", IDC_MAGAZINE_AD_TEXT, "", kEdit, 244, 176, 67, 12},
    {"STATIC", -1, "Web site:", kLabel, 320, 179, 60, 8},
    {"EDIT", IDC_WEB_SITE, "", kEdit, 384, 177, 56, 12},
    {"BUTTON", IDC_MAGAZINE_ARTICLE, "Magazine article", kCheck, 19, 190, 65, 10},
    {"BUTTON", IDC_TAVIK_WEB, "Tavik web site", kCheck, 99, 191, 61, 10},
    {"BUTTON", IDC_TRADE_SHOW, "Trade Show:", kCheck, 172, 191, 64, 10},
    {"EDIT", IDC_TRADE_SHOW_TEXT, "", kEdit, 244, 190, 67, 12},
    {"STATIC", -1, "Other:", kLabel, 320, 193, 60, 8},
    {"EDIT", IDC_SURVEY_OTHER, "", kEdit, 384, 191, 56, 12},
    {"BUTTON", IDC_SALESPERSON, "Salesperson", kCheck, 19, 201, 64, 10},
    {"BUTTON", IDC_PUNCHER, "Your puncher", kCheck, 99, 203, 65, 10},
    {"BUTTON", IDC_SEMINAR, "Seminar:", kCheck, 172, 204, 64, 10},
    {"EDIT", IDC_SEMINAR_TEXT, "", kEdit, 244, 204, 67, 12},
    {"BUTTON", IDC_WORD_OF_MOUTH, "Word of mouth", kCheck, 19, 213, 64, 10},
    {"BUTTON", IDC_EMAIL_BUTTON, "E-Mail : ", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 155, 234, 133, 14},
    {"BUTTON", IDC_PRINT_BUTTON, "&Print/Fax : ", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 314, 234, 132, 14},
    {"BUTTON", IDCANCEL, "Close", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 7, 234, 50, 14},
};
// The item count is worked out from the table, so rows can be added without touching it. The size
// does not follow: the group boxes end at 7 + 439 = 446 of 453 and the buttons at 234 + 14 = 248
// of 254.
constexpr DialogTemplate kForm{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "Tavik ... Registration",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               453,
                               254,
                               kItems,
                               static_cast<int>(sizeof kItems / sizeof kItems[0])};

// The logos of the print-out's header, black on white: a hoop with the
// edition's initial across it.
constexpr int kLogoWidth = 163, kLogoHeight = 190;

// Centred coordinates: dx across, dy down from the middle.
bool tavikInitial(double dx, double dy) {
    // A bar 14 high on a stem 14 wide. The point (30, -40) lies in the bar and is black; (30, 0)
    // is beside the stem and stays white.
    return (dy > -45 && dy < -31 && std::abs(dx) < 41) || (dy >= -31 && dy < 50 && std::abs(dx) < 7);
}
// Two strokes that start 40 either side of the middle and meet at the bottom.
bool varroweInitial(double dx, double dy) {
    // t runs from 0 at the top (dy = -45) to 1 at the bottom (dy = 50). Halfway, at dy = 2.5, the
    // strokes are centred 20 from the middle, so points between 13 and 27 out on either side are
    // black.
    double t = (dy + 45) / 95.0;
    return t >= 0 && t <= 1 && std::abs(std::abs(dx) - 40 * (1 - t)) < 7;
}

// Answers one 32-bit value per pixel, row after row from the top, 163 * 190 = 30970 in all.
std::vector<uint32_t> drawLogo(bool (*initial)(double dx, double dy)) {
    std::vector<uint32_t> p(kLogoWidth * kLogoHeight, 0xFFFFFFu);
    for (int y = 0; y < kLogoHeight; ++y)
        for (int x = 0; x < kLogoWidth; ++x) {
            // The middle is (81.5, 95), so column 81 has dx = -0.5 and column 82 has dx = 0.5,
            // which keeps the drawing even on both sides.
            double dx = x - kLogoWidth / 2.0, dy = y - kLogoHeight / 2.0;
            double r = std::sqrt(dx * dx + dy * dy);
            // The ring's outer radius of 76 fits the half width of 81.5. Both initials stay inside
            // its inner radius of 66: the farthest corner, about (47, -45), is some 65 from the
            // middle. A larger initial would run into the ring.
            if ((r > 66 && r < 76) || initial(dx, dy)) p[y * kLogoWidth + x] = 0;
        }
    return p;
}

const std::vector<uint32_t>& logoPixels(bool edition) {
    // Both logos are drawn on the first call, whichever is asked for, and kept until the program
    // ends. Pointers into their pixels therefore stay good after the caller returns.
    static const std::vector<uint32_t> tavik = drawLogo(tavikInitial), varrowe = drawLogo(varroweInitial);
    return edition ? varrowe : tavik;
}

}  // namespace

// The answer points to constant text that lives as long as the program; the caller neither frees
// nor changes it, and it is not null even for an unknown id.
const char* registerString(int id) {
    for (const StringRow& r : kStrings)
        if (r.id == id) return r.text;
    return "";
}

void registerFormResources() {
    // The template is named by its number, which is why it can also be addressed as "#102".
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD_REGISTER), kForm);
    for (bool edition : {false, true}) {
        // The descriptor holds a pointer to the pixels, and the size handed over below is that of
        // the descriptor alone. The pixels must therefore outlive this loop, as those of
        // logoPixels do.
        ResourceBitmap logo{kLogoWidth, kLogoHeight, 0, logoPixels(edition).data()};
        platform::resources::addModuleResource(
            RT_BITMAP, edition ? "VARROWE_EMBROIDERY_PLATFORM_BMP" : "TAVIK_EMBROIDERY_PLATFORM_BMP", &logo,
            sizeof logo);
    }
}
