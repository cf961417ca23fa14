/*
 * Renders one lettering segment into a bitmap and hands that bitmap to the picture control. An
 * update takes the selection of the active design window, builds a new segment from copies of the
 * selected one's settings and the bag's, stitches it in a temporary design and draws it scaled to
 * the control. When any step yields nothing, the plain background is painted instead. The control
 * owns the bitmap it shows, so pictures are swapped through setPreviewBitmap, which frees the one
 * before. The background colour is read once at construction, and later changes to the design do
 * not reach it.
 */
#include "settingslayouts/PCStaticImageTextPreview.h"
#include "fosmere/LetteringSegments.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "kestrow/PWindowObject.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/tamsic.h"
#include "win32/gdi.h"
#include <algorithm>
#include <cmath>

namespace {
// The main frame's active child when it is a unified design window.
UnifiedWindow* activeUnifiedWindow() {
    PAppInterface* app = getApplication();
    // A dynamic_cast of null gives null, so a missing application, a main window of another kind
    // and a child of another kind all end in a null answer.
    auto* frame = dynamic_cast<PFrame*>(app ? app->getMainWindow() : nullptr);
    return frame ? dynamic_cast<UnifiedWindow*>(frame->getActiveChild()) : nullptr;
}

// The background of the active design window's design; white without one.
GColor activeBackground() {
    GColor colour = GColor::White;
    if (UnifiedWindow* window = activeUnifiedWindow()) window->getBackgroundColour(colour);
    return colour;
}

// Keeps the library's missing-letters message off while it lives, then puts
// it back as it was (also when generation throws).
class SilentMissingLetters {
public:
    // The old state is read in the initializer, before the body switches the message off; the
    // other order would store 0 and leave the message off for good.
    SilentMissingLetters() : was_(isLettersMissingMsgBoxEnabled()) { enableLettersMissingMsgBox(0); }
    ~SilentMissingLetters() { enableLettersMissingMsgBox(was_); }
    SilentMissingLetters(const SilentMissingLetters&) = delete;
    SilentMissingLetters& operator=(const SilentMissingLetters&) = delete;

private:
    int was_;
};

// Settings handed out as copies, freed with the list.
struct OwnedSettings {
    PList<PSetting*> list;
    OwnedSettings() = default;
    // A copied list would delete the same settings twice, so copying is ruled out. Only lists
    // filled with copies belong in here.
    OwnedSettings(const OwnedSettings&) = delete;
    OwnedSettings& operator=(const OwnedSettings&) = delete;
    ~OwnedSettings() {
        for (int i = 0; i < list.length(); ++i) delete list[i];
    }
};
}  // namespace

PCStaticImageTextPreview::PCStaticImageTextPreview(PWindowObject* parent, int id)
    : PCStaticImage(parent, id, 0, 0, 0, nullptr), background_(activeBackground()) {
    // The template's placeholder shows pictures.
    if (HWND h = getHWND())
        SetWindowLong(h, GWL_STYLE,
                      static_cast<LONG>((static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & ~SS_TYPEMASK) | SS_BITMAP));
    // Does nothing while there is no window handle.
    clearPreview();
}

PCStaticImageTextPreview::~PCStaticImageTextPreview() {
    // The control lets go of the bitmap before it is deleted, so it never holds a dead handle.
    if (getHWND()) setBitmap(nullptr);
    if (bitmap_) DeleteObject(bitmap_);
}

void PCStaticImageTextPreview::clearPreview() {
    HWND h = getHWND();
    if (!h) return;
    RECT rc{};
    GetClientRect(h, &rc);
    HDC dc = GetDC(h);
    HDC mem = CreateCompatibleDC(dc);
    // Made compatible with the window's DC, not with mem: a new memory DC holds a monochrome
    // bitmap, and a bitmap made to match it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, rc.right - rc.left, rc.bottom - rc.top);
    if (bitmap) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        HBRUSH brush = CreateSolidBrush(background_.getColorRef());
        FillRect(mem, &rc, brush);
        DeleteObject(brush);
        // The bitmap must leave the memory DC before it is handed over, since GDI lets a bitmap be
        // selected into one DC at a time and does not delete a selected one.
        SelectObject(mem, old);
        setPreviewBitmap(bitmap);
    }
    DeleteDC(mem);
    ReleaseDC(h, dc);
}

void PCStaticImageTextPreview::setPreviewBitmap(HBITMAP bitmap) {
    // Setting the same handle again must stop here, or the bitmap just given to the control would
    // be deleted below.
    if (bitmap == bitmap_) return;
    releaseIcon();
    // The control gets the new bitmap first and the old one is deleted afterwards, so there is no
    // moment at which it shows a freed picture.
    setBitmap(bitmap);
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = bitmap;
    if (getHWND()) InvalidateRect(getHWND(), nullptr, TRUE);
}

void PCStaticImageTextPreview::updatePreview(PSetBag* bag) {
    PWaitCursor wait(this);
    UnifiedWindow* window = activeUnifiedWindow();
    PSelection* selection = window ? window->getSelection(0) : nullptr;
    if (!selection) {
        clearPreview();
        return;
    }
    const ThreadPalette& palette = window->getUnifiedDesign()->getPalette();
    bool drawn = false;
    {
        // The message is silenced for this block only and comes back on every way out of it, the
        // break included.
        SilentMissingLetters silent;
        for (int i = 0; i < selection->getNumSegments(); ++i) {
            GenericSegment* selected = selection->getSegment(i);
            if (!selected || !selected->isTextSeg()) continue;
            UnifiedDesign temporary;
            // A selected lettering segment that gives no preview is passed over, and the loop goes
            // on to the next one. The design is declared before the segment, so the segment is
            // destroyed first if it was not handed over.
            std::unique_ptr<PGTextBase> built = buildPreviewSegment(temporary, selected, bag);
            if (!built) continue;
            if (bag) built->setAllSettings(bag->getSettings());
            temporary.setPalette(palette);
            // The plain pointer is taken before the move empties the unique_ptr; it stays usable
            // because the temporary design then holds the segment until the end of this pass.
            PGTextBase* segment = built.get();
            temporary.addSegment(std::move(built));
            temporary.generateStitches();
            // Stitches have to be generated before this call, which draws them. A false answer
            // means there was no window or no bitmap, and the background is painted below.
            drawn = drawSegment(*segment, temporary);
            // Only one lettering segment is ever drawn; the temporary design
            // takes it with it.
            break;
        }
    }
    if (!drawn) clearPreview();
}

std::unique_ptr<PGTextBase> PCStaticImageTextPreview::buildPreviewSegment(UnifiedDesign& design,
                                                                          GenericSegment* selected, PSetBag* bag) {
    // The cast is unchecked and relies on isTextSeg being true just for PGTextBase segments.
    auto* source = selected && selected->isTextSeg() ? static_cast<PGTextBase*>(selected) : nullptr;
    if (!source || source->getTextType() < 0) return nullptr;
    // Copies: the bottom text written into the text setting below must not
    // reach the selected segment, which only a command may change.
    OwnedSettings settings;
    source->getSettingCopies(settings.list);
    PString text, decorations;
    PSetting* textSetting = nullptr;
    for (int i = 0; i < settings.list.length(); ++i) {
        PSetting* s = settings.list[i];
        const PLabel* label = s->getLabel();
        if (!label) continue;
        if (*label == gTextLabel) {
            text = s->getString();
            textSetting = s;
        } else if (*label == gBottomTextLabel) {
            // The bottom text counts only while no text has been read. It is also written into the
            // copied text setting, because the copies are applied to the new segment below and
            // would otherwise carry the empty text along.
            if (!text.isEmpty()) continue;
            text = s->getString();
            if (textSetting) textSetting->setString(text);
        } else if (*label == g3LetterDecorationsLabel) {
            decorations = s->getString();
        }
    }
    // For text type 3 the first line that is not empty replaces the text; when all lines are empty
    // the text found above stays.
    if (source->getTextType() == 3) {
        OwnedSettings lines;
        source->getTextSettings(lines.list);
        for (int i = 0; i < lines.list.length(); ++i)
            if (!lines.list[i]->getString().isEmpty()) {
                text = lines.list[i]->getString();
                break;
            }
    }
    if (bag) {
        PList<PSetting*> own = bag->getSettingsMatching(&g3LetterDecorationsLabel);
        // A decoration setting in the bag wins over the segment's own, and the first match is the
        // one used.
        if (own.length() > 0) decorations = own[0]->getString();
    }
    // Arcs and circles are previewed on a straight line.
    const DPoint a(0, 0), b(1, 0);
    std::unique_ptr<PGTextBase> built;
    if (source->getTextType() == 4) {
        built = std::make_unique<PGText3Seg>(&design, text, decorations, a, b, -1);
    } else {
        SimplePath line;
        line.addTriple(SimplePathVertexTriple(a, a, a));
        line.addTriple(SimplePathVertexTriple(b, b, b));
        built = std::make_unique<PGTextSeg>(&design, text, line, -1, 0);
    }
    // The order matters: the segment's own settings go in first and the bag's after them, so the
    // page's values have the last word.
    built->setAllSettings(settings.list);
    if (bag) built->setAllSettings(bag->getSettings());
    return built;
}

bool PCStaticImageTextPreview::drawSegment(PGTextBase& segment, const UnifiedDesign& design) {
    HWND h = getHWND();
    if (!h) return false;
    RECT rc{};
    GetClientRect(h, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    HDC dc = GetDC(h);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (!bitmap) {
        DeleteDC(mem);
        ReleaseDC(h, dc);
        return false;
    }
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{rc.left, rc.top, rc.right + 1, rc.bottom + 1};
    HBRUSH brush = CreateSolidBrush(background_.getColorRef());
    FillRect(mem, &all, brush);
    DeleteObject(brush);

    DPoint lo, hi;
    double left = 0, right = 0, bottom = 0, top = 0;
    // The corners are sorted here, so it does not matter which one getMinMax calls low. Without an
    // extent the box stays at zero and fitBoxToAspect leaves it alone.
    if (segment.getMinMax(lo, hi)) {
        left = std::min(lo.x, hi.x);
        right = std::max(lo.x, hi.x);
        bottom = std::min(lo.y, hi.y);
        top = std::max(lo.y, hi.y);
    }
    fitBoxToAspect(left, right, bottom, top, width, height);
    // A margin of 2.5 per cent of the fitted box on every side.
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    const double halfW = (right - left) / 2 * 1.05, halfH = (top - bottom) / 2 * 1.05;
    left = cx - halfW;
    right = cx + halfW;
    bottom = cy - halfH;
    top = cy + halfH;
    {
        // The block ends the device's life before the memory DC it draws on is given up below.
        GDevice device(mem);
        device.setDeviceArea(RECT{0, 0, width, height});
        device.setWindow(left, right, top, bottom);
        segment.drawBitmapWithStitches(device, design.getPalette(), 0);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(h, dc);
    setPreviewBitmap(bitmap);
    return true;
}

void PCStaticImageTextPreview::fitBoxToAspect(double& left, double& right, double& bottom, double& top, int width,
                                              int height) {
    constexpr double kTiny = 0.000001;
    if (width <= 0 || height <= 0) return;
    double w = right - left, h = top - bottom;
    if (std::fabs(w) < kTiny || std::fabs(h) < kTiny) return;
    // One scale for both directions: the looser one, so the box fits whole.
    double scale = std::max(w / width, h / height);
    if (std::fabs(scale) < kTiny) return;
    double cx = (left + right) / 2, cy = (bottom + top) / 2;
    left = cx - scale * width / 2;
    right = cx + scale * width / 2;
    bottom = cy - scale * height / 2;
    top = cy + scale * height / 2;
}
