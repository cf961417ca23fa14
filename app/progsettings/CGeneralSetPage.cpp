/*
 * Loads, shows and stores a mix of per-user and per-workstation settings. Combo boxes and the
 * image check box are filled straight from the contexts, while the company name and the cost
 * travel through members and DoDataExchange. Both lists are handled by text: the stored value's
 * name selects an entry on opening, and OnOK turns the selected text back into a value, so the
 * order of the lists carries no meaning. Each context is tested separately, so one being null does
 * not stop the other's settings from working.
 */
#include "progsettings/CGeneralSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"
#include <string>

using namespace usersettings;

IMPLEMENT_DYNCREATE(CGeneralSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CGeneralSetPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {
// Ids of the texts offered in the language list. A chosen text takes effect only if findLanguage
// recognises it.
constexpr int kLanguageTexts[] = {947, 2290, 2291, 1930, 948, 949, 951, 950, 1031, 2042, 2289, 2304, 2689, 2690, 3017};
constexpr int kDrawModeTexts[] = {2569, 2570, 2572, 2574, 2575};
constexpr int kGeneralSetPageRestartNotice = 2028;
constexpr int kMaxCompanyName = 50;
constexpr double kMaxCost = 10000;

// Gives an empty string when nothing is selected, as GetCurSel then returns -1.
CString generalSetPageSelectedText(const CComboBox& combo) {
    CString text;
    const int at = combo.GetCurSel();
    if (at >= 0 && at < combo.GetCount()) combo.GetLBText(at, text);
    return text;
}

// The notice's product words become the application's title.
PString restartNotice(const PString& title) {
    std::string text = UserSettingsPage::text(kGeneralSetPageRestartNotice).GetString();
    const std::string product = "Tavik Tessiwarp";
    // Only the first occurrence is replaced; a text without the product words is shown as it
    // stands.
    if (size_t at = text.find(product); at != std::string::npos) text.replace(at, product.size(), title.str());
    return PString(text.c_str());
}
}  // namespace

CGeneralSetPage::CGeneralSetPage() : UserSettingsPage(kGeneralPage) {}

CGeneralSetPage::CGeneralSetPage(PProfileUserContext* user, PProfileWorkstationContext* workstation)
    : UserSettingsPage(kGeneralPage), userContext(user), workstationContext(workstation) {}

// The combo boxes are attached here, during the exchange that the base OnInitDialog runs, so the
// lists can be filled only after that call.
void CGeneralSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_DRAWMODE, drawModeCombo);
    DDX_Control(dx, IDC_LANGUAGE, languageCombo);
    ::DDX_Text(dx, IDC_COMPANY, companyName);
    ::DDV_MaxChars(dx, companyName, kMaxCompanyName, IDC_COMPANY_GROUP);
    DDX_Currency(dx, IDC_COST, costPer1000, IDC_COST_LABEL);
    // Accepts costs from 0 to 10000 inclusive, and names the field by its label when the value is
    // refused.
    DDV_MinMaxCurrency(dx, costPer1000, 0, kMaxCost, IDC_COST_LABEL);
}

BOOL CGeneralSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (userContext) {
        for (int id : kLanguageTexts) languageCombo.AddString(text(id));
        // The selection is cleared first, so a language whose name is not in the list leaves the
        // box blank instead of showing a wrong one.
        languageCombo.SetCurSel(-1);
        if (PLanguageSettings* language = userContext->getLanguageSettings())
            languageCombo.SelectString(-1, language->getLanguageName(language->getLanguage()).c_str());
    }
    companyName = "";
    if (userContext)
        if (PCompanySetting* company = userContext->getCompanySetting())
            companyName = company->getCompanyName().c_str();
    if (workstationContext) costPer1000 = workstationContext->getCostPer1000Stitches();
    if (userContext) {
        for (int id : kDrawModeTexts) drawModeCombo.AddString(text(id));
        drawModeCombo.SetCurSel(-1);
        PDefaultDrawModeSettings* drawMode = userContext->getDefaultDrawModeSettings();
        // Unlike the language, the draw mode falls back to the first entry when there are no
        // settings or the name is not found.
        if (!drawMode || drawModeCombo.SelectString(-1, drawMode->getDrawModeName(drawMode->getDrawMode()).c_str()) < 0)
            drawModeCombo.SetCurSel(0);
        // The dialog holds two check boxes for saving images. This one is hidden and disabled, and
        // the other is remembered in saveImagesCheck as the one in use.
        hideItem(IDC_SAVE_IMAGES_LAS);
        enableItem(IDC_SAVE_IMAGES_LAS, false);
        saveImagesCheck = GetDlgItem(IDC_SAVE_IMAGES_TVX);
        setChecked(IDC_SAVE_IMAGES_TVX, userContext->getSaveImagesInTvx());
    }
    UpdateData(FALSE);
    return TRUE;
}

// The company name and cost come from members, so they must have been exchanged beforehand; the
// combo boxes and the check box are read directly.
void CGeneralSetPage::OnOK() {
    if (userContext) {
        PLanguageSettings* language = userContext->getLanguageSettings();
        const int at = languageCombo.GetCurSel();
        // With no language selected the stored one is kept.
        if (language && at >= 0 && at < languageCombo.GetCount()) {
            const int chosen = language->findLanguage(PString(generalSetPageSelectedText(languageCombo).GetString()));
            // A name the settings do not know is no language to change to.
            if (chosen >= 0 && chosen != language->getLanguage()) {
                const PString title = appTitle();
                showMessage(restartNotice(title), MB_OK | MB_ICONINFORMATION);
                language->setLanguage(chosen);
            }
        }
        if (PCompanySetting* company = userContext->getCompanySetting())
            company->setCompanyName(PString(companyName.GetString()));
    }
    if (workstationContext) workstationContext->setCostPer1000Stitches(costPer1000);
    if (userContext) {
        PDefaultDrawModeSettings* drawMode = userContext->getDefaultDrawModeSettings();
        const int at = drawModeCombo.GetCurSel();
        if (drawMode && at >= 0 && at < drawModeCombo.GetCount()) {
            const int chosen = drawMode->findDrawMode(PString(generalSetPageSelectedText(drawModeCombo).GetString()));
            // The setter is called only for a real change of mode.
            if (chosen != drawMode->getDrawMode()) drawMode->setDrawMode(chosen);
        }
        // The pointer is null if the page was never initialised with a user context, and then the
        // stored flag stays as it is.
        if (saveImagesCheck) userContext->setSaveImagesInTvx(isChecked(IDC_SAVE_IMAGES_TVX));
    }
    CPropertyPage::OnOK();
}
