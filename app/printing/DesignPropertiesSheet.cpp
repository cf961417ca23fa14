/*
 * Shows four property pages for one design window in a modal sheet titled with the design's bare
 * name. The pages are locals that share the window and live until the modal loop returns.
 */
#include "printing/DesignPropertiesSheet.h"
#include "corvane/PToolWin.h"
#include "kestrow/PStringResManager.h"
#include "printing/stc_property_page_general.h"
#include "printing/stc_property_page_needles.h"
#include "printing/stc_property_page_sewtime.h"
#include "printing/stc_property_page_statistics.h"
#include <string>

namespace {
constexpr int kCaption = 1544;
}  // namespace

int showDesignPropertiesSheet(CWnd* owner, PWindowObject* window) {
    auto* w = dynamic_cast<IDesignWin*>(window);
    if (!w) return -1;
    std::string name = w->getFileName().str();
    // The folder goes first, so a dot in a folder name is not taken for the extension:
    // "C:\a.b\rose.v2.dst" gives "rose.v2".
    if (size_t slash = name.find_last_of("\\/:"); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    const PString caption = getStringResManager()->getFormatMsg(kCaption, PString(name));
    stc_property_page_general general(window);
    stc_property_page_needles needles(window);
    stc_property_page_statistics statistics(window);
    stc_property_page_sewtime production(window);
    // The General page reads the needle rows from this page when it builds its report.
    general.setNeedlesPage(&needles);
    CPropertySheet sheet(caption.c_str(), owner);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
    sheet.AddPage(&general);
    sheet.AddPage(&needles);
    sheet.AddPage(&statistics);
    sheet.AddPage(&production);
    return static_cast<int>(sheet.DoModal());
}
