/*
 * Runs the dialog that saves the selected outlines as a sequin shape, with one of them as the
 * hole. setSelection must come before the dialog opens: it gathers the paths in segment order, and
 * OnInitDialog fills the controls only when there is a selection. The sliders and the hole list do
 * no drawing themselves but invalidate the preview, and paintPreview reads their current state and
 * has sequinpreview::layout scale the paths. OnOK checks the name, writes the shape file and then
 * adds the shape to the shared shape manager.
 */
#include "exchange/SaveSequinDlg.h"
#include "corrith/corrith.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CDataExchange.h"
#include "mfc/CGdi.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/Sequins.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kStrSequin = 2098, kStrStandard = 2859, kStrEccentric = 3606, kStrSegment = 2220, kStrCircle = 2570,
              kStrOverwrite = 505, kSaveSequinDlgErrorSaving = 719, kStrInvalidValue = 9996, kStrMm = 1011,
              kStrIn = 1010;
// Slider steps, not millimetres: sliderMillimetres turns them into 3 to 15 mm for the sequin,
// starting at 9 mm, and 1 to 5 mm for the hole, starting at 1 mm.
constexpr int kSequinMin = 3, kSequinMax = 27, kSequinStart = 15, kHoleMin = 1, kHoleMax = 9, kHoleStart = 1;
// Pixels of the preview for each millimetre of the read-out.
constexpr double kPixelsPerMillimetre = 10.0;
// In pixels, because the paths are already scaled when they are flattened.
constexpr double kSaveSequinDlgFlatTolerance = 0.5;
// A name makes a file name of its own and a path within the usual bound.
constexpr size_t kMaxName = 200, kMaxPath = 259;
// "Sequin n" is looked for up to this n.
constexpr int kMaxDefaultNumber = 100000;
// The scroll codes for a released and a dragged thumb, as they arrive in the low word of wParam.
constexpr int kThumbPosition = 4, kThumbTrack = 5;

constexpr DWORD kTrackStyle = WS_VISIBLE | WS_TABSTOP | 0x0008 /* both ways */ | 0x0010 /* no ticks */;
constexpr DialogItem kSaveSequinItems[] = {
    {WC_BUTTON, -1, "Preview", WS_VISIBLE | BS_GROUPBOX, 7, 7, 164, 196},
    {WC_STATIC, SaveSequinDlg::kPreview, "", WS_VISIBLE | SS_WHITERECT | SS_SUNKEN, 14, 18, 150, 150},
    {WC_STATIC, -1, "Sequin Size:", WS_VISIBLE | SS_RIGHT, 9, 170, 59, 10},
    {TRACKBAR_CLASS, SaveSequinDlg::kSequinSize, "", kTrackStyle, 73, 168, 91, 15},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE | SS_RIGHT, 9, 188, 59, 10},
    {TRACKBAR_CLASS, SaveSequinDlg::kHoleSize, "", kTrackStyle, 73, 186, 91, 15},
    {WC_STATIC, -1, "Name:", WS_VISIBLE, 180, 12, 119, 10},
    {WC_EDIT, SaveSequinDlg::kName, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 192, 24, 96, 14},
    {WC_STATIC, -1, "Sequin Type:", WS_VISIBLE, 180, 52, 119, 10},
    {WC_COMBOBOX, SaveSequinDlg::kSequinType, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 192, 65, 96,
     88},
    {WC_STATIC, -1, "Hole Outline:", WS_VISIBLE, 180, 92, 119, 10},
    {WC_COMBOBOX, SaveSequinDlg::kHoleOutline, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 192, 105,
     96, 79},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 192, 189, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 249, 189, 50, 14},
};
constexpr DialogTemplate kSaveSequinTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                             "Save Sequin Shape",
                                             "MS Sans Serif",
                                             8,
                                             0,
                                             0,
                                             306,
                                             210,
                                             kSaveSequinItems,
                                             static_cast<int>(sizeof kSaveSequinItems / sizeof kSaveSequinItems[0])};

PString saveSequinDlgText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}

// Puts in a separator only where the folder lacks one. An empty folder gives the bare file name,
// which is then relative to the working folder.
std::string shapePath(const PString& folder, const std::string& name, const char* extension) {
    std::string path = folder.str();
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + name + extension;
}

// The error_code form does not throw; a path that cannot be examined counts as not there.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(platform::files::hostPath(path), ec);
}

// A name that stays a file of the folder: no folder parts, not too long.
bool acceptableName(const std::string& name, const PString& folder) {
    if (name.size() > kMaxName || shapePath(folder, name, ".pss").size() > kMaxPath) return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

// A bounding box that grows path by path. The first usable path sets both corners, and until then
// any is false and the corners mean nothing. Paths without points leave it unchanged.
struct Extent {
    DPoint lo, hi;
    bool any = false;
    void add(const SimplePath& p) {
        DPoint a, b;
        if (p.numTriples() == 0 || p.getMinMax(a, b) == 0) return;
        if (!any) lo = a, hi = b, any = true;
        lo.x = std::min(lo.x, a.x), lo.y = std::min(lo.y, a.y);
        hi.x = std::max(hi.x, b.x), hi.y = std::max(hi.y, b.y);
    }
    DPoint centre() const { return DPoint((lo.x + hi.x) / 2, (lo.y + hi.y) / 2); }
    // Fits the longer side to the target: a box 40 wide and 20 high with target 90 gives 2.25. A
    // box with no size in either direction gives 1, which avoids dividing by zero.
    double scaleFor(double target) const {
        const double w = hi.x - lo.x, h = hi.y - lo.y;
        if (h <= w && std::fabs(w) > 1e-9) return target / w;
        if (std::fabs(h) > 1e-9) return target / h;
        return 1.0;
    }
};

SimplePath scaledAbout(const SimplePath& p, const DPoint& c, double s) {
    std::vector<SimplePathVertexTriple> triples = p.getTripleList();
    auto move = [&](DPoint& q) { q = DPoint(c.x + s * (q.x - c.x), c.y + s * (q.y - c.y)); };
    // The handles move together with their vertex; scaling the vertices alone would change the
    // shape of the curves.
    for (SimplePathVertexTriple& t : triples) move(t.in), move(t.vertex), move(t.out);
    return SimplePath(triples, p.isClosedSimplePath());
}

// Appends to out, so several paths end up joined in one polyline.
void flatten(const SimplePath& p, const DPoint& offset, std::vector<POINT>& out) {
    if (p.numTriples() == 0) return;
    for (const DPoint& q : p.getCurve().getPolyline(kSaveSequinDlgFlatTolerance)) {
        const double x = q.x + offset.x, y = q.y + offset.y;
        // Points that are not finite or far out of range are left out, since casting them to LONG
        // could be undefined.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) continue;
        out.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
    }
}

}  // namespace

namespace sequinpreview {

// Each step counts half a millimetre on top of the range's minimum, which is therefore counted
// twice: minimum 3 and position 15 give 9 mm.
double sliderMillimetres(int rangeMin, int position) { return (rangeMin + position) / 2.0; }

// The size always comes in millimetres and is converted here for inches, so 9 mm reads 9.00 or
// 0.35.
std::string sizeText(double millimetres, bool metric) {
    char buf[64];
    if (metric)
        std::snprintf(buf, sizeof buf, "%.2f %s", millimetres, saveSequinDlgText(kStrMm).c_str());
    else
        std::snprintf(buf, sizeof buf, "%.2f %s", millimetres / 25.4, saveSequinDlgText(kStrIn).c_str());
    return buf;
}

std::vector<SimplePath> selectionPaths(const PSelection& selection) {
    std::vector<const PathSeg*> segments;
    for (GenericSegment* s : selection.getSegments())
        if (s && s->isPathSeg()) segments.push_back(static_cast<const PathSeg*>(s));
    // Design order, whatever order the segments were picked in; stable, so equal indices keep
    // their selection order. The order matters because the hole is later named by its position in
    // the resulting list.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const PathSeg* a, const PathSeg* b) { return a->getIndex() < b->getIndex(); });
    std::vector<SimplePath> paths;
    for (const PathSeg* s : segments)
        for (const auto& p : s->getMemberSimplePaths())
            if (p.get()) paths.push_back(*p);
    return paths;
}

// Scales the outline and the hole separately, each to its own size in pixels, yet about one common
// point so that an off-centre hole stays off centre. With an outline scale of 2.25, a hole whose
// centre lies 8 units right of the outline's is drawn 18 pixels right of the middle.
Polylines layout(const std::vector<SimplePath>& paths, int holeIndex, double outlinePixels, double holePixels,
                 int width, int height) {
    Polylines out;
    // An index outside the list, such as -1 for no choice, means no hole, and every path then
    // belongs to the outline.
    const bool hasHole = holeIndex >= 0 && holeIndex < static_cast<int>(paths.size());
    Extent outline, hole;
    for (int i = 0; i < static_cast<int>(paths.size()); ++i)
        (hasHole && i == holeIndex ? hole : outline).add(paths[static_cast<size_t>(i)]);
    const double outlineScale = outline.scaleFor(outlinePixels), holeScale = hole.scaleFor(holePixels);
    // The hole's own centre is the fixed point, so changing the hole size alone leaves the hole
    // where it is.
    const DPoint about = hole.any ? hole.centre() : outline.centre();
    std::vector<SimplePath> scaled;
    Extent scaledOutline;
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
        const bool isHole = hasHole && i == holeIndex;
        scaled.push_back(scaledAbout(paths[static_cast<size_t>(i)], about, isHole ? holeScale : outlineScale));
        if (!isHole) scaledOutline.add(scaled.back());
    }
    // Measured again after scaling, because scaling about the hole moves the outline's centre.
    // This keeps the outline in the middle of the control.
    const DPoint middle = scaledOutline.any ? scaledOutline.centre() : about;
    const DPoint offset(width / 2.0 - middle.x, height / 2.0 - middle.y);
    for (int i = 0; i < static_cast<int>(scaled.size()); ++i)
        flatten(scaled[static_cast<size_t>(i)], offset, hasHole && i == holeIndex ? out.hole : out.outline);
    return out;
}

}  // namespace sequinpreview

BEGIN_MESSAGE_MAP(SaveSequinDlg, CDialog)
ON_WM_PAINT()
ON_CBN_SELCHANGE(SaveSequinDlg::kHoleOutline, OnSelChangeHoleOutline)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
END_MESSAGE_MAP()

SaveSequinDlg::SaveSequinDlg(PWindowObject* window) : CDialog(static_cast<UINT>(IDD), nullptr), window_(window) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kSaveSequinTemplate);
    // Null when there is no window or its application is of another kind; the folder then comes
    // from the fallback below.
    IConsoleApp* console = window ? dynamic_cast<IConsoleApp*>(window->getApp()) : nullptr;
    if (PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr)
        shapeFolder_ = ws->getSequinShapePath();
    // No folder chosen: the shapes go where the shape library reads them
    // (the shipped folder), never into the working folder.
    if (shapeFolder_.isEmpty()) shapeFolder_ = gSequinShapePath;
}

SaveSequinDlg::~SaveSequinDlg() = default;

void SaveSequinDlg::setSelection(PSelection* selection) {
    // The pointer is kept and read again in OnInitDialog, so the selection has to live until then.
    // The paths are copies and do not depend on it.
    selection_ = selection;
    shapePaths_ = selection ? sequinpreview::selectionPaths(*selection) : std::vector<SimplePath>();
}

void SaveSequinDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kPreview, preview_);
    DDX_Control(dx, kSequinSize, sequinSize_);
    DDX_Control(dx, kHoleSize, holeSize_);
    DDX_Control(dx, kSequinType, sequinType_);
    DDX_Control(dx, kHoleOutline, holeOutline_);
    DDX_Control(dx, kName, name_);
}

BOOL SaveSequinDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!selection_) return TRUE;
    // Proposes the lowest number whose .pss file does not exist yet: with files for 1 and 2
    // present it offers 3. If every number is taken, the name stays blank.
    for (int n = 1; n <= kMaxDefaultNumber; ++n) {
        const std::string name = saveSequinDlgText(kStrSequin).str() + " " + std::to_string(n);
        if (!fileExists(shapePath(shapeFolder_, name, ".pss"))) {
            SetDlgItemText(m_hWnd, kName, name.c_str());
            break;
        }
    }
    sequinType_.AddString(saveSequinDlgText(kStrStandard).c_str());
    sequinType_.AddString(saveSequinDlgText(kStrEccentric).c_str());
    sequinType_.SetCurSel(0);
    for (int n = 1; n <= selection_->getNumSegments(); ++n)
        holeOutline_.AddString((saveSequinDlgText(kStrSegment).str() + " " + std::to_string(n)).c_str());
    holeOutline_.SetCurSel(0);
    // The range is set before the position, as a trackbar forces a position into the range it has
    // at that moment.
    sequinSize_.SetRange(kSequinMin, kSequinMax, TRUE);
    sequinSize_.SetPos(kSequinStart);
    holeSize_.SetRange(kHoleMin, kHoleMax, TRUE);
    holeSize_.SetPos(kHoleStart);
    return TRUE;
}

LRESULT SaveSequinDlg::OnHScroll(WPARAM wp, LPARAM lp) {
    const int code = LOWORD(wp);
    // For a scroll message from a control, lParam holds that control's window handle, which tells
    // the two sliders apart.
    const HWND slider = reinterpret_cast<HWND>(lp);
    const bool sequin = slider == sequinSize_.m_hWnd;
    CSliderCtrl& control = sequin ? sequinSize_ : holeSize_;
    CRHTipWnd& tip = sequin ? sequinTip_ : holeTip_;
    if (slider == sequinSize_.m_hWnd || slider == holeSize_.m_hWnd) {
        // The tip exists only while the thumb is dragged. Other ways of moving the slider, such as
        // the arrow keys, just repaint the preview.
        if (code == kThumbTrack) {
            // This text is only a start and is replaced below by the real size.
            tip.createTip(sequin ? "9.00 mm " : "1.00 mm ");
            IConsoleApp* console = window_ ? dynamic_cast<IConsoleApp*>(window_->getApp()) : nullptr;
            PProfileUserContext* user = console ? console->getUserContext() : nullptr;
            PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
            const double mm = sequinpreview::sliderMillimetres(control.GetRangeMin(), control.GetPos());
            // The text goes through "%s" so that a percent sign in a unit name is not read as a
            // format. Without unit preferences the size is shown in millimetres.
            tip.setTipText("%s", sequinpreview::sizeText(mm, !units || units->isMetric()).c_str());
        } else if (code == kThumbPosition) {
            tip.removeTip();
        }
        preview_.Invalidate(TRUE);
    }
    return 0;
}

void SaveSequinDlg::OnSelChangeHoleOutline() { preview_.Invalidate(TRUE); }

void SaveSequinDlg::OnPaint() {
    CPaintDC dc(this);
    paintPreview();
}

void SaveSequinDlg::paintPreview() {
    // The control is attached only when the dialog is initialised, so an earlier call has nothing
    // to draw on.
    if (!preview_.m_hWnd) return;
    RECT r;
    preview_.GetClientRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    CClientDC target(&preview_);
    CDC memory;
    memory.CreateCompatibleDC(&target);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&target, w, h);
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    // Ten pixels stand for a millimetre, so the starting sizes of 9 mm and 1 mm are drawn 90 and
    // 10 pixels long on their longer sides.
    const sequinpreview::Polylines lines = sequinpreview::layout(
        shapePaths_, holeOutline_.m_hWnd ? holeOutline_.GetCurSel() : 0,
        sequinpreview::sliderMillimetres(sequinSize_.GetRangeMin(), sequinSize_.GetPos()) * kPixelsPerMillimetre,
        sequinpreview::sliderMillimetres(holeSize_.GetRangeMin(), holeSize_.GetPos()) * kPixelsPerMillimetre, w, h);
    // The outline filled with the hole left open, then both drawn round.
    std::vector<POINT> both = lines.outline;
    // PolyPolygon wants the points of all polygons in one array, one after the other, with a count
    // for each.
    both.insert(both.end(), lines.hole.begin(), lines.hole.end());
    const int counts[2] = {static_cast<int>(lines.outline.size()), static_cast<int>(lines.hole.size())};
    CBrush yellow(RGB(255, 255, 0));
    CBrush* oldBrush = memory.SelectObject(&yellow);
    // No pen during the fill, as it would also draw the edges; they get their own colours
    // afterwards.
    CPen none(PS_NULL, 0, 0);
    CPen* oldPen = memory.SelectObject(&none);
    // Both polygons go into one call because the default alternate fill mode leaves the area
    // covered twice unfilled. A hole of fewer than three points is left out by passing a count of
    // 1, and its points at the end of the array are then ignored.
    if (counts[0] > 2) PolyPolygon(memory.m_hDC, both.data(), counts, counts[1] > 2 ? 2 : 1);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0)), black(PS_SOLID, 1, RGB(0, 0, 0));
    memory.SelectObject(&red);
    if (counts[1] > 1) Polyline(memory.m_hDC, lines.hole.data(), counts[1]);
    // The outline comes after the hole, so black covers red where the two lines cross.
    memory.SelectObject(&black);
    if (counts[0] > 1) Polyline(memory.m_hDC, lines.outline.data(), counts[0]);
    memory.SelectObject(oldPen);
    memory.SelectObject(oldBrush);
    target.BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory context before it is destroyed, and picture is destroyed
    // before memory.
    memory.SelectObject(old);
}

void SaveSequinDlg::OnOK() {
    PWaitCursor wait(window_);
    char typed[1024] = "";
    GetDlgItemText(m_hWnd, kName, typed, sizeof typed);
    const std::string name = typed;
    IConsoleApp* console = getConsoleApp();
    const std::string caption = console ? console->getApplicationName().str() : std::string("Error");
    // Checked before the name is used in any path. A refusal returns without EndDialog, so the
    // dialog stays open with the typed text.
    if (!acceptableName(name, shapeFolder_)) {
        ::MessageBox(m_hWnd, saveSequinDlgText(kStrInvalidValue).c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string path = shapePath(shapeFolder_, name, ".pss");
    // The name equal to the kStrCircle text asks for confirmation even when no such file exists.
    // Any answer but Yes goes back to the dialog with nothing written.
    if (fileExists(path) || name == saveSequinDlgText(kStrCircle).str()) {
        PStringResManager* strings = getStringResManager();
        const PString question = strings ? strings->getFormatMsg(kStrOverwrite, PString(path.c_str())) : PString();
        if (::MessageBox(m_hWnd, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) return;
    }
    CString chosenType;
    const int typeIndex = sequinType_.GetCurSel();
    if (typeIndex >= 0) sequinType_.GetLBText(typeIndex, chosenType);
    // The type is recognised by comparing the chosen row's text with the same string that filled
    // the list; no chosen row counts as 0.
    const int eccentric = typeIndex >= 0 && saveSequinDlgText(kStrEccentric).str() == chosenType.GetString() ? 1 : 0;
    PSequinShape shape;
    shape.init(PString(name.c_str()), shapePaths_, eccentric, holeOutline_.GetCurSel());
    // A result other than 0 is a failure. Returning here keeps the old picture file and leaves the
    // shape manager unchanged.
    if (shape.write(PString(path.c_str())) != 0) {
        ::MessageBox(m_hWnd, saveSequinDlgText(kSaveSequinDlgErrorSaving).c_str(), caption.c_str(),
                     MB_OK | MB_ICONERROR);
        return;
    }
    // No stale picture stands for the new shape.
    std::error_code ec;
    // The error code is ignored on purpose, since there is usually no picture to remove and the
    // shape itself is already saved.
    std::filesystem::remove(platform::files::hostPath(shapePath(shapeFolder_, name, ".pcx")), ec);
    // Listed at once, as the file reads back at the next start.
    gSequinShapeManager.add(shape);
    EndDialog(IDOK);
}
