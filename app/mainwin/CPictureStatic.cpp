/*
 * Loads a picture or drawing and paints it fitted into a static control. loadPreview lets one
 * reader take the file, leaves its result in outlines_ or picture_ and records in mode_ which of
 * them may be drawn. Painting runs from OnPaint to drawPreview, which blits a scaled bitmap, hands
 * the outlines to drawOutlines or draws the cross. Outlines are measured along their curves and
 * not by their control points, so scale and centring follow what is really drawn.
 */
#include "mainwin/CPictureStatic.h"
#include "brevin/VeFileUtils.h"
#include "files/DxfOutlineReader.h"
#include "kestrow/GColor.h"
#include "mfc/CGdi.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Pixels left free around fitted outlines.
constexpr int kOutlineMargin = 10;
// Steps a Bezier piece is drawn in.
constexpr int kBezierSteps = 16;
constexpr COLORREF kPreviewWhite = 0xFFFFFF;

bool finitePoint(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double bezierAt(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// The parameters in (0, 1) where one coordinate of the piece turns.
void turningPoints(double a, double b, double c, double d, std::vector<double>& ts) {
    // The derivative's quadratic: qa t^2 + qb t + qc.
    const double qa = -a + 3 * b - 3 * c + d, qb = 2 * (a - 2 * b + c), qc = b - a;
    // Without a cubic term the derivative is a straight line with one root. Coordinates 0, 1, 1, 0
    // give qa 0, qb -2 and qc 1, so the turn is at t 0.5, where bezierAt gives 0.75. If qb is near
    // zero too, the coordinate has no single turn and its ends are its extremes.
    if (std::fabs(qa) < 1e-12) {
        if (std::fabs(qb) > 1e-12) ts.push_back(-qc / qb);
        return;
    }
    const double disc = qb * qb - 4 * qa * qc;
    // No real root means the coordinate never turns. The roots pushed below may lie outside 0 to
    // 1; outlineBox drops those.
    if (disc < 0) return;
    const double root = std::sqrt(disc);
    ts.push_back((-qb + root) / (2 * qa));
    ts.push_back((-qb - root) / (2 * qa));
}

// The top byte of a COLORREF is masked off before the test. Only exact white is replaced; a near
// white stays as it is.
COLORREF visibleOnWhite(COLORREF c) { return (c & 0xFFFFFF) == kPreviewWhite ? GColor::LightGrey.getColorRef() : c; }

// Halves go upward for negative values too: -2.5 gives -2 and 2.5 gives 3, so shapes do not shift
// where coordinates cross zero.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }
}  // namespace

BEGIN_MESSAGE_MAP(CPictureStatic, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPictureStatic::CPictureStatic() = default;
// Defined here because the unique_ptr needs the complete DxfOutlineReader to delete it, and the
// header only declares that class.
CPictureStatic::~CPictureStatic() = default;

int CPictureStatic::loadPreview(const PString& path) {
    if (path.isEmpty()) return 1;
    // The old result is dropped first, so a file that no reader takes ends as kNothing and not as
    // the previous drawing.
    outlines_ = PHandle<OutlineList>();
    mode_ = kNothing;
    std::string tail = path.str().size() >= 4 ? path.str().substr(path.str().size() - 4) : path.str();
    // The cast to unsigned char is needed: toupper is undefined for the negative values a plain
    // char can hold.
    for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tail == ".DXF") {
        dxfReader_ = std::make_unique<DxfOutlineReader>();
        // A DXF file that fails to load is not offered to the other readers; outlines_ stays null
        // and the cross shows.
        if (dxfReader_->load(path)) outlines_ = dxfReader_->getOutlines();
    } else if (VeFileUtils::IsVectorFile(path)) {
        outlines_ = VeFileUtils::CreateOutlinesFromVector(path);
    } else if (picture_.load(path)) {
        mode_ = kPicture;
    }
    // For a picture outlines_ is still null here and comes back null, so mode_ keeps kPicture.
    outlines_ = finiteOnly(outlines_);
    if (!outlines_.isNull()) mode_ = kOutlines;
    if (m_hWnd) Invalidate(TRUE);
    return 1;
}

// One bad point drops its whole outline, since an infinite coordinate would spoil the box and
// scale of all the others. The null handle for an empty result is what makes loadPreview leave
// mode_ at kNothing.
PHandle<CPictureStatic::OutlineList> CPictureStatic::finiteOnly(const PHandle<OutlineList>& in) {
    if (in.isNull()) return in;
    PHandle<OutlineList> out(new OutlineList);
    for (const auto& entry : *in) {
        bool finite = true;
        for (const SimplePathLocationTriple& t : entry.first)
            finite = finite && finitePoint(t.in) && finitePoint(t.vertex) && finitePoint(t.out);
        if (finite) out->add(entry);
    }
    return out->length() ? out : PHandle<OutlineList>();
}

void CPictureStatic::clearPreview() {
    // Only the mode changes: outlines_ and picture_ keep their contents, and drawPreview passes
    // them over until a load sets mode_ again.
    mode_ = kNothing;
    if (m_hWnd) Invalidate(TRUE);
}

RECT CPictureStatic::fitPicture(int w, int h, const RECT& area) {
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    int fw = w, fh = h;
    // An empty picture gets an empty rectangle at the area's corner; the divisions below need w
    // and h above zero.
    if (w <= 0 || h <= 0) return RECT{area.left, area.top, area.left, area.top};
    if (!(w < aw && h < ah)) {
        // The side with the smaller ratio limits the size. A 200 x 100 picture in a 100 x 100 area
        // has ratios 0.5 and 1, so it becomes 100 x 50 and starts 25 pixels down.
        if (static_cast<double>(ah) / h >= static_cast<double>(aw) / w) {
            fw = aw;
            fh = roundHalfUp(static_cast<double>(h) * aw / w);
        } else {
            fh = ah;
            fw = roundHalfUp(static_cast<double>(w) * ah / h);
        }
    }
    const int left = area.left + (aw - fw) / 2, top = area.top + (ah - fh) / 2;
    return RECT{left, top, left + fw, top + fh};
}

double CPictureStatic::outlineScale(double w, double h, const RECT& area) {
    // The margin is the total for both sides, so centring leaves half of it on each. An area
    // smaller than the margin gives a negative scale, which drawOutlines rejects.
    const double aw = area.right - area.left - kOutlineMargin, ah = area.bottom - area.top - kOutlineMargin;
    if (w == 0 && h == 0) return 0;
    // A flat or upright line has one zero side; only the other side decides, which avoids dividing
    // by zero.
    if (h == 0) return aw / w;
    if (w == 0) return ah / h;
    return std::min(aw / w, ah / h);
}

bool CPictureStatic::outlineBox(const OutlineList& outlines, DPoint& lo, DPoint& hi) {
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    bool any = false;
    for (const auto& entry : outlines) {
        const Outline& nodes = entry.first;
        if (nodes.length() < 2) continue;
        any = true;
        for (int i = 0; i + 1 < nodes.length(); ++i) {
            const SimplePathLocationTriple &from = nodes[i], &to = nodes[i + 1];
            const double xs[4] = {from.vertex.x, from.out.x, to.in.x, to.vertex.x};
            const double ys[4] = {from.vertex.y, from.out.y, to.in.y, to.vertex.y};
            // The ends are always tested. A turning point of x is also evaluated for y and the
            // reverse, which does no harm because every such point lies on the curve.
            std::vector<double> ts = {0.0, 1.0};
            turningPoints(xs[0], xs[1], xs[2], xs[3], ts);
            turningPoints(ys[0], ys[1], ys[2], ys[3], ts);
            for (double t : ts) {
                if (t < 0 || t > 1) continue;
                const double x = bezierAt(xs[0], xs[1], xs[2], xs[3], t);
                const double y = bezierAt(ys[0], ys[1], ys[2], ys[3], t);
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    // With nothing measured, lo and hi are left untouched, so the caller must test the result
    // first.
    if (!any) return false;
    lo = DPoint(minX, minY);
    hi = DPoint(maxX, maxY);
    return true;
}

void CPictureStatic::drawPreview(HDC dc, const RECT& client) const {
    HBRUSH white = CreateSolidBrush(kPreviewWhite);
    FillRect(dc, &client, white);
    DeleteObject(white);
    const RECT area{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    if (mode_ == kPicture && picture_.isValid()) {
        const RECT fit = fitPicture(picture_.getWidth(), picture_.getHeight(), area);
        const int fw = fit.right - fit.left, fh = fit.bottom - fit.top;
        // The bitmap belongs to this code and is deleted below. If none could be made, the control
        // stays plain white, without the cross.
        if (HBITMAP bitmap = picture_.makeBitmap(fw, fh)) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, bitmap);
            BitBlt(dc, fit.left, fit.top, fw, fh, source, 0, 0, SRCCOPY);
            // The bitmap must be selected out of the device context before it can be deleted.
            SelectObject(source, old);
            DeleteDC(source);
            DeleteObject(bitmap);
        }
        return;
    }
    if (mode_ == kOutlines && !outlines_.isNull()) {
        drawOutlines(dc, *outlines_, area);
        return;
    }
    HPEN black = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ old = SelectObject(dc, black);
    MoveToEx(dc, area.left, area.top, nullptr);
    LineTo(dc, area.right, area.bottom);
    MoveToEx(dc, area.right, area.top, nullptr);
    LineTo(dc, area.left, area.bottom);
    SelectObject(dc, old);
    DeleteObject(black);
}

void CPictureStatic::drawOutlines(HDC dc, const OutlineList& outlines, const RECT& area) {
    DPoint lo, hi;
    if (!outlineBox(outlines, lo, hi)) return;
    const double w = std::fabs(hi.x - lo.x), h = std::fabs(hi.y - lo.y);
    const double s = outlineScale(w, h, area);
    // Stops for a box shrunk to a point and for an area with no room inside the margin.
    if (s <= 0 || !std::isfinite(s)) return;
    const double cx = (area.left + area.right) / 2.0, cy = (area.top + area.bottom) / 2.0;
    const double bx = (lo.x + hi.x) / 2, by = (lo.y + hi.y) / 2;
    // Drawings keep y upward: the preview turns them right way up.
    auto toDevice = [&](double x, double y) {
        // The centre of the outlines' box lands on the centre of the area. With cy 50, by 0 and s
        // 2, a y of 10 goes to 30, above the middle.
        return POINT{roundHalfUp(cx + (x - bx) * s), roundHalfUp(cy - (y - by) * s)};
    };
    for (const auto& [nodes, colours] : outlines) {
        if (nodes.length() < 2) continue;
        // The first vertex is added once and each piece then adds its 16 steps, so three nodes
        // give 33 points and joints are not doubled.
        std::vector<POINT> points{toDevice(nodes[0].vertex.x, nodes[0].vertex.y)};
        for (int i = 0; i + 1 < nodes.length(); ++i) {
            const SimplePathLocationTriple &from = nodes[i], &to = nodes[i + 1];
            for (int k = 1; k <= kBezierSteps; ++k) {
                const double t = static_cast<double>(k) / kBezierSteps;
                points.push_back(toDevice(bezierAt(from.vertex.x, from.out.x, to.in.x, to.vertex.x, t),
                                          bezierAt(from.vertex.y, from.out.y, to.in.y, to.vertex.y, t)));
            }
        }
        const bool stroked = colours.present[0] != 0, filled = colours.present[1] != 0;
        if (!stroked && !filled) continue;
        HPEN pen = stroked ? CreatePen(PS_SOLID, 1, visibleOnWhite(colours.colour[0])) : nullptr;
        HBRUSH brush = filled ? CreateSolidBrush(visibleOnWhite(colours.colour[1])) : nullptr;
        // Stock null objects stand in for a missing pen or brush, so whatever the device had
        // selected does not draw. They are not deleted below.
        HGDIOBJ oldPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
        // Polygon joins the last point to the first; an outline that is only stroked stays open.
        if (filled)
            Polygon(dc, points.data(), static_cast<int>(points.size()));
        else
            Polyline(dc, points.data(), static_cast<int>(points.size()));
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        if (pen) DeleteObject(pen);
        if (brush) DeleteObject(brush);
    }
}

void CPictureStatic::OnPaint() {
    CPaintDC paint(this);
    RECT client{};
    GetClientRect(&client);
    drawPreview(paint.m_hDC, client);
}
