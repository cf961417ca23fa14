/*
 * Edits the program's folder paths and applies them when the user confirms. The path members sit
 * between the profile and the edit boxes: OnInitDialog copies the profile into them,
 * DoDataExchange moves them to and from the boxes, and OnOK writes them back. On the way out, five
 * kinds of pattern library are also pointed at their new folders and initialised again. OnBrowse
 * is a second way to change a member, using a table that ties each button to its member and label.
 * Without a workstation context the page still opens, but nothing is loaded or stored.
 */
#include "progsettings/CFileLocationsSetPage.h"
#include "corrith/corrith.h"
#include "corvane/DataExchange.h"
#include "dialogs/CBrowseForFolder.h"
#include "progsettings/UserSettingsTemplates.h"
#include "tamsic/PatternLibraries.h"
#include <string>

using namespace usersettings;

// The browse buttons' ids have gaps, so six ranges lead to the one handler: 11 ids, then 2, then
// four single ones, 17 in all. A button for a new folder needs an entry here as well as a row in
// folderOfButton.
IMPLEMENT_DYNCREATE(CFileLocationsSetPage, CPropertyPage)
BEGIN_MESSAGE_MAP(CFileLocationsSetPage, CPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, 30423, 30433, OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, 30438, 30439, OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, 30442, 30442, OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, 30445, 30445, OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, 30448, 30448, OnBrowse)
ON_CONTROL_RANGE(BN_CLICKED, 30451, 30451, OnBrowse)
END_MESSAGE_MAP()

namespace {
constexpr int kBrowseTitle = 487;
constexpr UINT kBrowseFlags = 5;

PString folderText(const CString& s) { return PString(s.GetString()); }
}  // namespace

// The dynamic-creation constructor leaves workstationContext null, which is why OnInitDialog and
// OnOK test it.
CFileLocationsSetPage::CFileLocationsSetPage() : UserSettingsPage(kFileLocationsPage) {}

CFileLocationsSetPage::CFileLocationsSetPage(PProfileWorkstationContext* workstation)
    : UserSettingsPage(kFileLocationsPage), workstationContext(workstation) {}

// Runs in both directions: UpdateData(FALSE) fills the edits from the members, and
// UpdateData(TRUE) reads the edits back.
void CFileLocationsSetPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    auto folder = [dx](const FolderControls& c, CString& value) {
        ::DDX_Text(dx, c.edit, value);
        // The check directly follows the transfer of its own edit, because MFC-style validation
        // returns the focus to the control exchanged last when it fails. The label id is passed
        // along to tell which folder is meant.
        DDV_Path(dx, value, c.label);
    };
    folder(kDesignFolder, designPath);
    folder(kArtworkFolder, artworkPath);
    folder(kCarveFolder, carveTilePath);
    folder(kConnectionEndFolder, connectionEndPath);
    folder(kDxfFolder, dxfHpglPath);
    folder(kFabricFolder, fabricPath);
    folder(kGarmentFolder, garmentPath);
    folder(kHoopFolder, hoopPath);
    folder(kLockStitchFolder, lockstitchPath);
    folder(kProgrammedFolder, programmedPath);
    folder(kSequinShapeFolder, sequinShapePath);
    folder(kStyleFolder, stylePath);
    folder(kSymbolFolder, symbolPath);
    folder(kThreadFolder, threadDBPath);
    folder(kPresetFolder, presetPath);
    folder(kFontFolder, fontPath);
    folder(kSequinPatternFolder, sequinPatternPath);
}

// The base call comes first and already runs one exchange, at which time the members are still
// empty. The second exchange at the end is what makes the loaded paths appear.
BOOL CFileLocationsSetPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (PProfileWorkstationContext* ws = workstationContext) {
        auto take = [](CString& member, const PString& value) { member = value.c_str(); };
        take(designPath, ws->getDesignPath());
        take(artworkPath, ws->getArtworkPath());
        take(hoopPath, ws->getHoopPath());
        take(threadDBPath, ws->getThreadDBPath());
        take(fabricPath, ws->getFabricPath());
        take(garmentPath, ws->getGarmentPath());
        take(dxfHpglPath, ws->getDxfHpglPath());
        take(symbolPath, ws->getSymbolPath());
        take(carveTilePath, ws->getCarveTilePatternPath());
        take(programmedPath, ws->getProgrammedPatternPath());
        take(lockstitchPath, ws->getLockstitchPath());
        take(fontPath, ws->getFontPath());
        take(stylePath, ws->getStylePath());
        take(presetPath, ws->getEffectPath());
        take(sequinShapePath, ws->getSequinShapePath());
        take(connectionEndPath, ws->getCustomConnectionEndPath());
        take(sequinPatternPath, ws->getSequinPatternPath());
    }
    UpdateData(FALSE);
    return TRUE;
}

// Works from the members and not from the edits, so the exchange out of the controls must have
// taken place before this is called.
void CFileLocationsSetPage::OnOK() {
    if (PProfileWorkstationContext* ws = workstationContext) {
        ws->setDesignPath(folderText(designPath));
        ws->setArtworkPath(folderText(artworkPath));
        ws->setHoopPath(folderText(hoopPath));
        ws->setThreadDBPath(folderText(threadDBPath));
        ws->setFabricPath(folderText(fabricPath));
        ws->setGarmentPath(folderText(garmentPath));
        ws->setDxfHpglPath(folderText(dxfHpglPath));
        ws->setSymbolPath(folderText(symbolPath));
        ws->setCarveTilePatternPath(folderText(carveTilePath));
        // The pattern folders share one order of steps: store the path, copy what the profile now
        // returns into the global, then initialise the library. Initialising before the global is
        // set would run with the previous folder still in it. The global is read back through the
        // getter so that it equals the profile's own value.
        gCarveTilePatternPath = ws->getCarveTilePatternPath();
        initCarvePattern(nullptr, 0);
        ws->setProgrammedPatternPath(folderText(programmedPath));
        gProgrammedPatternPath = ws->getProgrammedPatternPath();
        initProgrammedPattern(nullptr, 0);
        ws->setLockstitchPath(folderText(lockstitchPath));
        gLockstitchPath = ws->getLockstitchPath();
        initLockStitch(nullptr, 1);
        ws->setFontPath(folderText(fontPath));
        ws->setStylePath(folderText(stylePath));
        ws->setEffectPath(folderText(presetPath));
        ws->setSequinShapePath(folderText(sequinShapePath));
        gSequinShapePath = ws->getSequinShapePath();
        initSequinShape(nullptr, 0);
        ws->setSequinPatternPath(folderText(sequinPatternPath));
        gSequinPatternPath = ws->getSequinPatternPath();
        initSequinPattern(nullptr, 0);
        ws->setCustomConnectionEndPath(folderText(connectionEndPath));
        gCustomConnectionEndPath = ws->getCustomConnectionEndPath();
        initCustomConnectionEnd(nullptr, 0);
    }
    CPropertyPage::OnOK();
}

// Looks the button up in a table built per call, since the rows hold addresses of this object's
// members. On a match it returns the member to change and sets labelId; otherwise it returns null
// and leaves labelId alone.
CString* CFileLocationsSetPage::folderOfButton(UINT buttonId, int& labelId) {
    const std::pair<const FolderControls*, CString*> folders[] = {
        {&kDesignFolder, &designPath},
        {&kArtworkFolder, &artworkPath},
        {&kLockStitchFolder, &lockstitchPath},
        {&kFontFolder, &fontPath},
        {&kDxfFolder, &dxfHpglPath},
        {&kSymbolFolder, &symbolPath},
        {&kThreadFolder, &threadDBPath},
        {&kFabricFolder, &fabricPath},
        {&kConnectionEndFolder, &connectionEndPath},
        {&kGarmentFolder, &garmentPath},
        {&kHoopFolder, &hoopPath},
        {&kCarveFolder, &carveTilePath},
        {&kProgrammedFolder, &programmedPath},
        {&kStyleFolder, &stylePath},
        {&kPresetFolder, &presetPath},
        {&kSequinShapeFolder, &sequinShapePath},
        {&kSequinPatternFolder, &sequinPatternPath},
    };
    for (const auto& [controls, member] : folders)
        if (static_cast<UINT>(controls->button) == buttonId) {
            labelId = controls->label;
            return member;
        }
    return nullptr;
}

void CFileLocationsSetPage::OnBrowse(UINT buttonId) {
    int labelId = 0;
    CString* folder = folderOfButton(buttonId, labelId);
    // An id inside a message-map range but without a table row ends here.
    if (!folder) return;
    std::string title = text(kBrowseTitle).GetString();
    char label[256] = "";
    if (HWND h = ::GetDlgItem(m_hWnd, labelId)) ::GetWindowText(h, label, sizeof label);
    std::string name = label;
    // The last character of the label is cut off whatever it is, so a label "Hoops:" adds ":
    // Hoops" to the title. The test for an empty name keeps size() - 1 from wrapping round; a
    // missing label leaves the plain title.
    if (!name.empty()) title += ": " + name.substr(0, name.size() - 1);
    CBrowseForFolder browse(m_hWnd, nullptr, CString(title));
    browse.setFlags(kBrowseFlags);
    browse.setStartFolder(*folder);
    // Cancelling leaves the member and the edits untouched.
    if (!browse.browse()) return;
    *folder = browse.getChosenPath();
    // The choice was put in the member only, so an exchange is needed to show it. It rewrites the
    // other folder edits from their members too.
    UpdateData(FALSE);
}
