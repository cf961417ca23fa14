/*
 * Estimates machine time and cost from the design's counts and three editable figures.
 * OnInitDialog takes the counts from the design, then fills the fields from the configuration
 * profile; updateSewingTime reads the fields back and shows the result, and runs again on each
 * edit. The counts stay fixed while the page is open, and OnOK writes only the three figures.
 */
#include "printing/stc_property_page_sewtime.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "fosmere/DesignFigures.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "printing/PropertyTemplates.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace proptemplates;

namespace {
constexpr const char* kSection = "SewTime";
struct Figure {
    const char* key;
    const char* fallback;
    int id;
};
// Profile key, default and control of each figure, walked by both OnInitDialog and OnOK. The
// defaults must be nonzero numbers, because updateSewingTime shows no time when a figure is 0.
constexpr Figure kFigures[] = {
    {"TrimTime", "2", IDC_TRIM_TIME}, {"ColChangeTime", "4", IDC_COLOR_CHANGE_TIME}, {"RPM", "600", IDC_RPM}};
constexpr int kStcPropertyPageSewtimeNotAvailable = 1019;

// Null without an application; the page then starts from the defaults and OnOK stores nothing.
PProfile* configProfile() {
    IConsoleApp* app = getConsoleApp();
    return app ? app->getConfigProfile() : nullptr;
}
}  // namespace

BEGIN_MESSAGE_MAP(stc_property_page_sewtime, CPropertyPage)
ON_EN_CHANGE(IDC_TRIM_TIME, updateSewingTime)
ON_EN_CHANGE(IDC_COLOR_CHANGE_TIME, updateSewingTime)
ON_EN_CHANGE(IDC_RPM, updateSewingTime)
END_MESSAGE_MAP()

stc_property_page_sewtime::stc_property_page_sewtime(PWindowObject* w) : CPropertyPage(kSewTimePage), window(w) {
    registerTemplates();
}

stc_property_page_sewtime::~stc_property_page_sewtime() { window = nullptr; }

void stc_property_page_sewtime::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TRIM_TIME, trimTimeEdit);
    DDX_Control(dx, IDC_COLOR_CHANGE_TIME, colorChangeTimeEdit);
    DDX_Control(dx, IDC_RPM, rpmEdit);
    DDX_Control(dx, IDC_SEWING_TIME, sewingTimeText);
    DDX_Control(dx, IDC_COST, designCostText);
}

// 3725 seconds gives "1:2:5".
PString stc_property_page_sewtime::formatSewingTime(int seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%d:%d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return PString(buf);
}

int stc_property_page_sewtime::sewingSeconds(int stitches, int rpmValue, int trims, int trimSecs, int changes,
                                             int changeSecs) {
    // 12000 stitches at 600 rpm are 10 a second, so 1200 seconds; 8 trims of 2 and 5 changes of 4
    // add 16 and 20, giving 1236. Dividing by 60.0 keeps the rate fractional, and the products are
    // formed in double so that they cannot overflow an int.
    const double total = stitches / (rpmValue / 60.0) + double(trimSecs) * trims + double(changeSecs) * changes;
    // A figure typed beyond reason must not overflow the display.
    return total > 0 && total < 2e9 ? static_cast<int>(total) : 0;
}

BOOL stc_property_page_sewtime::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    auto* w = dynamic_cast<IDesignWin*>(window);
    UnifiedDesign* d = w ? w->getUnifiedDesign() : nullptr;
    // The counts must be set before the fields are filled, because setting a field's text can
    // already trigger updateSewingTime. Without a design they stay 0.
    if (d) {
        const DesignFigures f = countDesignFigures(d->getStcDesign());
        colorChangeCount = f.colorChanges;
        trimCount = f.trims;
        stitchCount = f.realStitches;
    }
    PProfile* profile = configProfile();
    for (const Figure& fig : kFigures) {
        PString text = profile ? profile->getString(kSection, fig.key, fig.fallback, 10) : PString(fig.fallback);
        ::SetDlgItemText(m_hWnd, fig.id, text.c_str());
    }
    updateSewingTime();
    IConsoleApp* app = getConsoleApp();
    if (PProfileWorkstationContext* ws = app ? app->getWorkstationContext() : nullptr) {
        const double per1000 = ws->getCostPer1000Stitches();
        PString text;
        // Zero, negative, NaN and infinite rates show the "not available" text instead. At 0.50
        // per 1000, 12000 stitches cost 6.00.
        if (per1000 > 0 && std::isfinite(per1000)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%4.2f", stitchCount * per1000 / 1000);
            text = PUserLocale().formatCurrency(PString(buf));
        } else {
            text = getStringResManager()->get(kStcPropertyPageSewtimeNotAvailable);
        }
        designCostText.SetWindowText(text.c_str());
    }
    return TRUE;
}

void stc_property_page_sewtime::updateSewingTime() {
    char buf[16];
    // All three reads share one buffer, which works because each returns a number before the next
    // overwrites it. Empty or non-numeric text reads as 0.
    auto read = [&](int id) {
        ::GetDlgItemText(m_hWnd, id, buf, sizeof buf);
        return std::atoi(buf);
    };
    trimSeconds = read(IDC_TRIM_TIME);
    colorChangeSeconds = read(IDC_COLOR_CHANGE_TIME);
    rpm = read(IDC_RPM);
    // This test also keeps a zero rpm out of the division in sewingSeconds. A negative figure
    // passes it, and a total that is not positive then shows as 0:0:0.
    if (trimSeconds && colorChangeSeconds && rpm) {
        sewingTime = sewingSeconds(stitchCount, rpm, trimCount, trimSeconds, colorChangeCount, colorChangeSeconds);
        ::SetDlgItemText(m_hWnd, IDC_SEWING_TIME, formatSewingTime(sewingTime).c_str());
    } else {
        ::SetDlgItemText(m_hWnd, IDC_SEWING_TIME, "");
    }
}

void stc_property_page_sewtime::OnOK() {
    PProfile* profile = configProfile();
    if (!profile) return;
    for (const Figure& fig : kFigures) {
        char buf[16];
        ::GetDlgItemText(m_hWnd, fig.id, buf, sizeof buf);
        // The typed text is stored, not the parsed number; atoi only decides whether it is usable.
        profile->setString(kSection, fig.key, std::atoi(buf) ? buf : fig.fallback);
    }
}
