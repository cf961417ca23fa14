/*
 * Runs the dialog that asks for a connection end's name and reference point and draws the
 * selection's outline with that point marked. setSelection copies the outlines into the dialog,
 * and OnPaint passes them through layout and markerAt to get pixel positions. The reference point
 * goes to the caller's variable as soon as it is chosen, while the name is handed back only in
 * OnOK. The control members are usable only once DoDataExchange has attached them, which the base
 * OnInitDialog brings about.
 */
#include "exchange/SaveAsConnectionEndDialog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "mfc/CGdi.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include <algorithm>
#include <cmath>

namespace {

// Added to the list in this order, so that the row numbers 0, 1 and 2 are the choices markerAt
// understands.
constexpr int kStrFirst = 3647, kStrMiddle = 3648, kStrLast = 3649;
constexpr double kSaveAsConnectionEndDialogFlatTolerance = 0.5, kFill = 0.9, kMarkerRadius = 5.0;
// A typed name is read up to this length (the check for it is the caller's).
constexpr int kNameBuffer = 1024;

// Positions and sizes are in dialog units, and the tab stops are reached in the order of the rows.
constexpr DialogItem kConnectionEndItems[] = {
    {WC_STATIC, 8101, "File name:", WS_VISIBLE | SS_RIGHT, 18, 24, 71, 14},
    {WC_EDIT, SaveAsConnectionEndDialog::kName, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 100, 22, 107,
     14},
    {WC_STATIC, 8103, "Reference point:", WS_VISIBLE | SS_RIGHT, 18, 50, 71, 14},
    {WC_COMBOBOX, SaveAsConnectionEndDialog::kReferencePoint, "",
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 100, 49, 107, 84},
    {WC_STATIC, SaveAsConnectionEndDialog::kPreview, "", WS_VISIBLE | SS_WHITERECT | SS_SUNKEN, 101, 77, 106, 90},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 136, 181, 45, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 189, 181, 45, 14},
};
constexpr DialogTemplate kConnectionEndTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Save As Connection End",
    "MS Sans Serif",
    8,
    0,
    0,
    252,
    209,
    kConnectionEndItems,
    static_cast<int>(sizeof kConnectionEndItems / sizeof kConnectionEndItems[0])};

PString saveAsConnectionEndDialogText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

}  // namespace

namespace connectionendpreview {

std::vector<POINT> layout(const std::vector<SimplePath>& paths, int width, int height) {
    std::vector<POINT> out;
    DPoint lo, hi;
    bool any = false;
    for (const SimplePath& p : paths) {
        DPoint a, b;
        // Paths without points or without a box are skipped, as their corners would distort the
        // extent.
        if (p.numTriples() == 0 || p.getMinMax(a, b) == 0) continue;
        if (!any) lo = a, hi = b, any = true;
        lo.x = std::min(lo.x, a.x), lo.y = std::min(lo.y, a.y);
        hi.x = std::max(hi.x, b.x), hi.y = std::max(hi.y, b.y);
    }
    if (!any) return out;
    const double ew = hi.x - lo.x, eh = hi.y - lo.y;
    const double fx = std::fabs(ew) > 1e-9 ? width / ew : 1.0, fy = std::fabs(eh) > 1e-9 ? height / eh : 1.0;
    const double s = kFill * std::min(fx, fy);
    const DPoint c((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    // Scaled about the middle, which then lies on the control's middle.
    const DPoint offset(width / 2.0 - c.x, height / 2.0 - c.y);
    for (const SimplePath& p : paths) {
        if (p.numTriples() == 0) continue;
        // The curve is flattened before scaling, so the tolerance is divided by the scale to stay
        // half a pixel on the screen. At scale 0.45 that is about 1.1 design units.
        for (const DPoint& q : p.getCurve().getPolyline(kSaveAsConnectionEndDialogFlatTolerance / (s > 0 ? s : 1))) {
            const double x = c.x + s * (q.x - c.x) + offset.x, y = c.y + s * (q.y - c.y) + offset.y;
            // Converting a value that is not finite or does not fit into LONG is undefined, so
            // such points are dropped before the cast.
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) continue;
            out.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
        }
    }
    return out;
}

POINT markerAt(const std::vector<POINT>& polyline, int choice) {
    if (polyline.empty()) return POINT{0, 0};
    const POINT a = polyline.front(), b = polyline.back();
    if (choice == 2) return b;
    // Halfway between the ends, not along the outline: ends at (0, 0) and (80, 40) give (40, 20)
    // wherever the line runs between them. On a closed outline whose ends meet, all three choices
    // mark the same spot.
    if (choice == 1) return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
    return a;
}

}  // namespace connectionendpreview

BEGIN_MESSAGE_MAP(SaveAsConnectionEndDialog, CDialog)
ON_WM_PAINT()
ON_CBN_SELCHANGE(SaveAsConnectionEndDialog::kReferencePoint, OnSelChangeReferencePoint)
ON_EN_CHANGE(SaveAsConnectionEndDialog::kName, OnChangeFileName)
END_MESSAGE_MAP()

SaveAsConnectionEndDialog::SaveAsConnectionEndDialog(PString* name, int* referencePoint)
    : CDialog(static_cast<UINT>(IDD), nullptr), nameBuffer_(name), referencePoint_(referencePoint) {
    // The template has to be registered under IDD before the dialog is opened, because the window
    // is built from it.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kConnectionEndTemplate);
}

SaveAsConnectionEndDialog::~SaveAsConnectionEndDialog() = default;

void SaveAsConnectionEndDialog::setSelection(PSelection* selection) {
    if (!selection) return;
    shapePaths_.clear();
    for (GenericSegment* s : selection->getSegments()) {
        // The kind test must come before the static_cast, which checks nothing itself.
        if (!s || !s->isPathSeg()) continue;
        for (const auto& p : static_cast<PathSeg*>(s)->getMemberSimplePaths())
            if (p.get()) shapePaths_.push_back(*p);
    }
}

void SaveAsConnectionEndDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kPreview, preview_);
    DDX_Control(dx, kName, name_);
    DDX_Control(dx, kReferencePoint, referenceList_);
}

BOOL SaveAsConnectionEndDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(m_hWnd, kName, nameBuffer_ ? nameBuffer_->c_str() : "");
    for (int id : {kStrFirst, kStrMiddle, kStrLast})
        referenceList_.AddString(saveAsConnectionEndDialogText(id).c_str());
    referenceList_.SetCurSel(0);
    // Brought into line with the row just selected, so the first painting marks the point the list
    // shows.
    if (referencePoint_) *referencePoint_ = 0;
    // Sets the OK button for the starting name: with an empty name it begins disabled.
    OnChangeFileName();
    return TRUE;
}

void SaveAsConnectionEndDialog::OnChangeFileName() {
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK)) ::EnableWindow(ok, name_.GetWindowTextLength() > 0);
}

void SaveAsConnectionEndDialog::OnSelChangeReferencePoint() {
    const int choice = referenceList_.GetCurSel();
    // Stored at once because OnPaint reads the choice from here. GetCurSel answers -1 for no row,
    // which becomes 0.
    if (referencePoint_) *referencePoint_ = choice >= 0 && choice <= 2 ? choice : 0;
    preview_.Invalidate(TRUE);
}

void SaveAsConnectionEndDialog::OnOK() {
    char typed[kNameBuffer] = "";
    // The text is cut to 1023 characters and the closing zero.
    GetDlgItemText(m_hWnd, kName, typed, sizeof typed);
    if (nameBuffer_) *nameBuffer_ = PString(typed);
    EndDialog(IDOK);
}

void SaveAsConnectionEndDialog::OnPaint() {
    // Created even when nothing gets drawn, since it marks the dialog's area as painted; without
    // it WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!preview_.m_hWnd) return;
    RECT r;
    preview_.GetClientRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    CClientDC target(&preview_);
    // Everything is drawn into a bitmap in memory and copied over in one step, so the preview does
    // not flicker.
    CDC memory;
    memory.CreateCompatibleDC(&target);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&target, w, h);
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    const std::vector<POINT> line = connectionendpreview::layout(shapePaths_, w, h);
    if (line.size() > 1) {
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = memory.SelectObject(&black);
        Polyline(memory.m_hDC, line.data(), static_cast<int>(line.size()));
        // The reference point as a red disc.
        const POINT at = connectionendpreview::markerAt(line, referencePoint_ ? *referencePoint_ : 0);
        std::vector<POINT> disc;
        // Steps of 15 degrees give 25 points, the last falling on the first, for a disc of radius
        // 5 pixels.
        for (int a = 0; a <= 360; a += 15) {
            const double rad = a * M_PI / 180.0;
            disc.push_back(POINT{static_cast<LONG>(at.x + kMarkerRadius * std::cos(rad)),
                                 static_cast<LONG>(at.y + kMarkerRadius * std::sin(rad))});
        }
        CBrush red(RGB(255, 0, 0));
        CBrush* oldBrush = memory.SelectObject(&red);
        CPen redPen(PS_SOLID, 1, RGB(255, 0, 0));
        memory.SelectObject(&redPen);
        Polygon(memory.m_hDC, disc.data(), static_cast<int>(disc.size()));
        memory.SelectObject(oldBrush);
        // The original pen and brush go back before the local ones are destroyed, as GDI objects
        // must not be deleted while selected.
        memory.SelectObject(oldPen);
    }
    target.BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
