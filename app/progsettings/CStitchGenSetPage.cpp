/*
 * Shows and stores the design density and four switches of a design context. The density passes
 * through the density member and the data exchange, which shows it in the user's unit, while the
 * switches are read and written straight on the check boxes by id. OnInitDialog fills both and
 * OnOK writes both back, each only when there is a context.
 */
#include "progsettings/CStitchGenSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "progsettings/UserSettingsTemplates.h"

using namespace usersettings;

IMPLEMENT_DYNCREATE(CStitchGenSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CStitchGenSetPage, CPropertyPage)
END_MESSAGE_MAP()

namespace {
// Upper limit for the density member, on the same scale as that member: 25 here is 250 in the
// context's tenths.
constexpr double kMaxDesignDensity = 25;
}  // namespace

CStitchGenSetPage::CStitchGenSetPage() : UserSettingsPage(kStitchGenPage) {}

CStitchGenSetPage::CStitchGenSetPage(PProfileDesignContext* design)
    : UserSettingsPage(kStitchGenPage), designContext(design) {}

void CStitchGenSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_GEN_BEADS, beadsCheck);
    DDX_Control(dx, IDC_GEN_ENVELOPE, envelopeCheck);
    DDX_Control(dx, IDC_GEN_NODE_EDIT, nodeEditCheck);
    DDX_Control(dx, IDC_GEN_RIGHT_CLICK, rightClickCheck);
    // Fetched once so that the exchange and the range check work in the same unit.
    const int unit = densityUnit();
    DDX_Density(dx, IDC_DESIGN_DENSITY, density, unit, IDC_DESIGN_DENSITY_LABEL);
    // Checks the value the line above has just read, so it must stay after it.
    DDV_MinMaxDensity(dx, density, 0, kMaxDesignDensity, unit, IDC_DESIGN_DENSITY_LABEL);
}

BOOL CStitchGenSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileDesignContext* design = designContext) {
        // The context keeps tenths: a stored 45 becomes 4.5. Dividing by 10.0 keeps the fraction,
        // and OnOK goes back through densityTenths.
        density = design->getDesignDensity() / 10.0;
        setChecked(IDC_GEN_RIGHT_CLICK, design->getGenStitch());
        setChecked(IDC_GEN_NODE_EDIT, design->getGenerateOnNodeEdit());
        setChecked(IDC_GEN_ENVELOPE, design->getGenerateOnEnvelopeEdit());
        setChecked(IDC_GEN_BEADS, design->getGenerateOnBeadEdit());
    }
    // Sends the density to its field; without this call the field would still show the value from
    // before the context was read.
    UpdateData(FALSE);
    return TRUE;
}

void CStitchGenSetPage::OnOK() {
    if (PProfileDesignContext* design = designContext) {
        design->setDesignDensity(densityTenths(density));
        design->setGenStitch(static_cast<unsigned char>(isChecked(IDC_GEN_RIGHT_CLICK)));
        design->setGenerateOnNodeEdit(isChecked(IDC_GEN_NODE_EDIT));
        design->setGenerateOnEnvelopeEdit(isChecked(IDC_GEN_ENVELOPE));
        design->setGenerateOnBeadEdit(isChecked(IDC_GEN_BEADS));
    }
    CPropertyPage::OnOK();
}
