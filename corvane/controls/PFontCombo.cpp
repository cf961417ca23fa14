/*
 * Runs an owner-drawn combo box of font names with a type icon on each row, a recently used
 * section on top and a tip beside the open list. AddFont and AddEmbroideryFont collect entries in
 * a map keyed by name, and Initialize or FilterFonts then copies names from the map to the list. A
 * row holds just its text and an item data of 1 when it belongs to the recent section, so drawing
 * and tips look the entry up again by name. Embroidery previews are loaded or generated when a tip
 * first needs them, and stay with their entry until the combo is destroyed.
 */
#include "corvane/PFontCombo.h"
#include "fosmere/CTextGenerator.h"
#include "kestrow/GContext.h"
#include "kestrow/PPicture.h"
#include "kestrow/PStringResManager.h"
#include "mfc/mfc.h"
#include "ostrane/ostrane.h"
#include "win32/fonts.h"
#include "win32/resource.h"
#include "win32/resourcepictures.h"
#include <algorithm>
#include <cairo.h>
#include <set>
#include <sys/stat.h>

namespace {
constexpr int kFontComboTypeIconsResource = 30000;
constexpr int kIconWidth = 15;
constexpr int kIconHeight = 12;
// Leaves two pixels between the 15-pixel icon and the text.
constexpr int kTextIndent = 17;
constexpr int kGeneratingPreview = 2023;
const COLORREF kFontComboMagenta = RGB(255, 0, 255);
const COLORREF kPreviewBackground = RGB(248, 252, 224);
constexpr int kSampleSize = 80;

// The library's own font-type icons, 15 x 12 each on magenta: a printer, a
// TrueType double T, and a bold "A" over a stitched line for the embroidery
// fonts (blue, green and purple for the plain and the two special kinds).
void paintTypeIcons(uint32_t* pixels, int width, int height, int cellWidth, const void*) {
    // Magenta marks the pixels that drawItem leaves out, so whatever is not painted below stays
    // see-through.
    std::fill(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF00FFu);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    auto colour = [cr](uint32_t rgb) {
        cairo_set_source_rgb(cr, double(rgb >> 16 & 0xFF) / 255, double(rgb >> 8 & 0xFF) / 255,
                             double(rgb & 0xFF) / 255);
    };
    cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Printer: body, paper and tray.
    cairo_set_line_width(cr, 1);
    // Coordinates ending in .5 put the one-pixel outline on whole pixels instead of smearing it
    // over two.
    cairo_rectangle(cr, 1.5, 4.5, 12, 5);
    colour(0xD3D7CF);
    cairo_fill_preserve(cr);
    colour(0x555753);
    cairo_stroke(cr);
    cairo_rectangle(cr, 4.5, 1.5, 6, 3);
    cairo_rectangle(cr, 4.5, 9.5, 6, 2);
    colour(0xFFFFFF);
    cairo_fill_preserve(cr);
    colour(0x555753);
    cairo_stroke(cr);
    // TrueType: a grey T behind a dark one.
    cairo_set_font_size(cr, 11);
    colour(0x888A85);
    cairo_move_to(cr, cellWidth + 5, 11);
    cairo_show_text(cr, "T");
    colour(0x2E3436);
    cairo_move_to(cr, cellWidth + 1, 9);
    cairo_show_text(cr, "T");
    // Embroidery fonts.
    const uint32_t inks[] = {0x204A87, 0x4E9A06, 0x5C3566};
    for (int k = 0; k < 3; ++k) {
        // The first two cells hold the printer and the T, so with 15-pixel cells the three letters
        // start at 30, 45 and 60, in the order that iconOf numbers them.
        const double left = (2 + k) * cellWidth;
        colour(inks[k]);
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, left + 3, 9);
        cairo_show_text(cr, "A");
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, left + 1, 11.5);
        // Zigzags between y 10 and 11.5 in steps of two pixels, which gives the look of a stitched
        // line.
        for (int x = 0; x < 6; ++x) cairo_line_to(cr, left + 3 + 2 * x, x % 2 ? 11.5 : 10);
        colour(0xCC0000);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Cairo may still hold back drawing; the pixels can be read directly only after the flush.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t px = row[x], a = px >> 24;
            // Faint edges stay transparent; the rest is the colour over white.
            if (a < 96) continue;
            uint32_t out = 0;
            // Cairo's colours are already multiplied by alpha, so laying them over white just adds
            // 255 - a to each channel: alpha 128 with a stored 64 gives 64 + 127 = 191.
            for (int shift : {16, 8, 0}) out |= std::min<uint32_t>(((px >> shift) & 0xFF) + (255 - a), 255) << shift;
            // A painted pixel that came out as exact magenta would vanish when drawn, so its red
            // is lowered by one.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                out == 0xFF00FFu ? 0xFE00FFu : out;
        }
    }
    cairo_surface_destroy(surface);
}

// Clears bit 0 of the style before the kind is merged in: a style ending in 1 with kind 2 gives
// CBS_DROPDOWN (2), not CBS_DROPDOWNLIST (3). CBS_HASSTRINGS makes the owner-drawn list keep its
// texts, which drawItem and the searches by name read back.
DWORD codeStyle(uint16_t style, int kind) {
    return (static_cast<DWORD>(style) & ~1u) | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | static_cast<DWORD>(kind);
}

// The icon of an entry's flags, -1 for none.
int iconOf(unsigned flags) {
    // The order decides for entries with several flags: TrueType wins over embroidery, and
    // embroidery over printer. The result is the cell number in the icon strip.
    if (flags & CFontObj::kTrueType) return 1;
    if (flags & CFontObj::kEmbroidery) {
        // The whole mask has to match, so sharing a single bit with a special kind is not enough
        // to get its icon.
        if ((flags & CFontObj::kEmbroideryKind1) == CFontObj::kEmbroideryKind1) return 3;
        if ((flags & CFontObj::kEmbroideryKind2) == CFontObj::kEmbroideryKind2) return 4;
        return 2;
    }
    if (flags & CFontObj::kPrinter) return 0;
    return -1;
}
}  // namespace

PFontCombo::PFontCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                       int fontTypes, PAppInterface* app)
    : PComboBox(parent, id, x, y, w, h, static_cast<uint16_t>(codeStyle(style, kind)), kind, app),
      fontTypes_(fontTypes) {
    makeTypeIcons();
}

// Hands the style on unchanged, whereas the constructor above adds the owner-draw bits through
// codeStyle.
PFontCombo::PFontCombo(PWindowObject* parent, int id, uint16_t style, int fontTypes, PAppInterface* app)
    : PComboBox(parent, id, style, app), fontTypes_(fontTypes) {
    makeTypeIcons();
}

PFontCombo::~PFontCombo() {
    // Copies of an entry share its preview: free each preview once.
    std::set<CBitmap*> previews;
    for (auto& [name, font] : fonts_)
        if ((font->GetFlags() & CFontObj::kEmbroidery) && font->GetBitmap()) previews.insert(font->GetBitmap());
    for (CBitmap* b : previews) delete b;
    if (typeIcons_) DeleteObject(typeIcons_);
}

void PFontCombo::makeTypeIcons() {
    // The program's own strip when it has one, else the library's copy.
    HINSTANCE module = getApp() ? getApp()->getInstance() : nullptr;
    typeIcons_ = LoadBitmap(module, MAKEINTRESOURCE(kFontComboTypeIconsResource));
    if (!typeIcons_) typeIcons_ = LoadBitmap(nullptr, MAKEINTRESOURCE(kFontComboTypeIconsResource));
    // Neither place has the strip: register the painted one, 75 x 12 pixels for five cells, and
    // repeat the load that just failed.
    if (!typeIcons_) {
        platform::resources::addPaintedBitmap(MAKEINTRESOURCE(kFontComboTypeIconsResource), 5 * kIconWidth, kIconHeight,
                                              kIconWidth, paintTypeIcons, nullptr);
        typeIcons_ = LoadBitmap(nullptr, MAKEINTRESOURCE(kFontComboTypeIconsResource));
    }
}

// Returns nullptr for an unknown name. The map keeps ownership, so callers must not delete the
// result.
CFontObj* PFontCombo::findFont(const CString& name) const {
    auto it = fonts_.find(name.GetString());
    return it == fonts_.end() ? nullptr : it->second.get();
}

// The first entry under a name stays. A font reported for both character sets, or by the screen
// and then by the printer, keeps the flags it got first.
void PFontCombo::AddFont(const CString& name, unsigned flags) {
    fonts_.try_emplace(name.GetString(), std::make_unique<CFontObj>(flags));
}

// The file name is set on a new entry only. A repeated call with the same name therefore keeps a
// preview already made, and does not bring back a file name that ShowTips emptied after a failure.
void PFontCombo::AddEmbroideryFont(const CString& name, const CString& fileName, int flags) {
    auto [it, added] = fonts_.try_emplace(name.GetString(), std::make_unique<CFontObj>(static_cast<unsigned>(flags)));
    if (added) it->second->SetFileName(fileName);
}

// Creates the tip once, then fills the list from the installed fonts. With enumerate 0, or for a
// combo that serves embroidery fonts, it stops after the tip, and the caller adds the fonts and
// calls FilterFonts. The names are appended, as the list is not cleared here.
void PFontCombo::Initialize(int enumerate) {
    if (!tip_.GetSafeHwnd()) tip_.Create(CWnd::FromHandle(getHWND()));
    if ((fontTypes_ & kServesEmbroidery) || enumerate == 0) return;
    EnumerateFonts();
    for (const auto& [name, font] : fonts_) addString(PString(name));
}

// Adds screen fonts first, then printer fonts, to the map but not to the list. Both callbacks
// return 1 for skipped fonts too, so a result of 0 comes from a failed enumeration and not from a
// callback that stopped it. Fonts found before a failure stay in the map.
int PFontCombo::EnumerateFonts() {
    HDC screen = GetDC(nullptr);
    for (BYTE charset : {BYTE(ANSI_CHARSET), BYTE(SYMBOL_CHARSET)}) {
        // The zeroed structure has an empty face name, which asks for every family in the
        // character set.
        LOGFONT all{};
        all.lfCharSet = charset;
        if (!EnumFontFamiliesEx(screen, &all, &EnumFamScreenCallBackEx, reinterpret_cast<LPARAM>(this), 0)) {
            ReleaseDC(nullptr, screen);
            return 0;
        }
    }
    ReleaseDC(nullptr, screen);
    // The default printer's device fonts; a machine without a printer has none.
    CWinApp* app = AfxGetApp();
    if (app && app->GetPrinterDeviceDefaults(nullptr)) {
        HDC printer = CreateCompatibleDC(nullptr);
        for (BYTE charset : {BYTE(ANSI_CHARSET), BYTE(SYMBOL_CHARSET)}) {
            LOGFONT all{};
            all.lfCharSet = charset;
            if (!EnumFontFamiliesEx(printer, &all, &EnumFamPrinterCallBackEx, reinterpret_cast<LPARAM>(this), 0)) {
                DeleteDC(printer);
                return 0;
            }
        }
        DeleteDC(printer);
    }
    return 1;
}

// Leaves out raster fonts, and TrueType fonts unless the combo serves them. A font that is
// neither, such as a vector font, is stored with flags 0: Initialize lists it, but no FilterFonts
// mask can match it.
int PFontCombo::EnumFamScreenCallBackEx(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM combo) {
    auto* self = reinterpret_cast<PFontCombo*>(combo);
    if (type & RASTER_FONTTYPE) return 1;
    if ((type & TRUETYPE_FONTTYPE) && !(self->fontTypes_ & kServesTrueType)) return 1;
    self->AddFont(font->lfFaceName, (type & TRUETYPE_FONTTYPE) ? unsigned(CFontObj::kTrueType) : 0u);
    return 1;
}

// Takes the printer's own fonts only; TrueType fonts are left to the screen pass.
int PFontCombo::EnumFamPrinterCallBackEx(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM combo) {
    auto* self = reinterpret_cast<PFontCombo*>(combo);
    if ((type & DEVICE_FONTTYPE) && !(type & TRUETYPE_FONTTYPE) && (self->fontTypes_ & kServesPrinter))
        self->AddFont(font->lfFaceName, CFontObj::kPrinter);
    return 1;
}

// Rebuilds the list from the entries that share a bit with the mask, which also drops the recent
// section. Mask 8 matches flags 8, 24 and 40 alike, so one call shows the three embroidery kinds.
void PFontCombo::FilterFonts(int mask) {
    clearList();
    for (const auto& [name, font] : fonts_)
        if (font->GetFlags() & static_cast<unsigned>(mask)) addString(PString(name));
}

// Resets the in-use mark of each font in the recent section before its row goes. With the mark
// left on, SetFontInUse would take the font's row in the full list for its section copy and move
// it away. The item data must be read before the base class empties the list.
void PFontCombo::clearList() {
    int n = std::min(kRecentFonts, getCount());
    for (int i = 0; i < n; ++i)
        if (getItemData(i) == 1)
            if (CFontObj* f = findFont(getString(i).c_str())) f->SetFontInUse(0);
    PComboBox::clearList();
}

// Puts a font at the top of the recent section and selects it. The section's rows are copies, so
// the font normally has a second row in the full list below. Nothing happens for an unknown name
// or for a list of at most kRecentFonts rows.
void PFontCombo::SetFontInUse(const CString& name) {
    CFontObj* font = findFont(name);
    if (getCount() <= kRecentFonts || !font) return;
    PString text(name.GetString());
    if (font->GetFontInUse()) {
        // The copy in the section stands above the full list.
        int at = findStringExact(text, -1);
        if (at < 0) return;
        deleteString(at);
        addString(text, 0);
        setItemData(0, 1);
        setSelIndex(0);
        return;
    }
    font->SetFontInUse(1);
    addString(text, 0);
    setItemData(0, 1);
    setSelIndex(0);
    // The insertion moved every row down by one, so a section that was already full now reaches
    // index kRecentFonts. A 1 there marks its oldest row, which must go; a 0 means the row belongs
    // to the full list and stays.
    if (getItemData(kRecentFonts) == 1) {
        PString last = getString(kRecentFonts);
        // Without this reset the dropped font would look as if it still had a copy, and its next
        // use would move its full-list row.
        if (!last.isEmpty())
            if (CFontObj* f = findFont(last.c_str())) f->SetFontInUse(0);
        deleteString(kRecentFonts);
    }
}

int PFontCombo::onChildCommand(int code) {
    switch (code) {
    case CBN_SETFOCUS: OnSetfocus(); return 1;
    case CBN_KILLFOCUS: OnKillfocus(); return 0;
    case CBN_CLOSEUP: OnCloseUp(); return 0;
    }
    return 0;
}

void PFontCombo::OnSetfocus() { textAtFocus_ = getText().c_str(); }

void PFontCombo::OnKillfocus() { SetCurrentFont(); }

// SetCurrentFont comes first so that an unknown typed text is undone before the selection is read.
// With an empty selection, SetFontInUse finds no entry and leaves the list alone.
void PFontCombo::OnCloseUp() {
    SetCurrentFont();
    SetFontInUse(getSelString().c_str());
    if (tip_.GetSafeHwnd()) tip_.ShowWindow(SW_HIDE);
}

// Brings back the text saved by OnSetfocus when no row is selected and the typed text equals no
// row. Text that names a listed font is kept.
void PFontCombo::SetCurrentFont() {
    if (getSelIndex() < 0 && findStringExact(getText(), -1) < 0) setText(textAtFocus_.GetString());
}

int PFontCombo::processEvent(PEvent& e) {
    int r = PComboBox::processEvent(e);
    // A fixed-height owner-drawn combo is measured only when it is created, so a change of the
    // system fonts has to be passed on by hand: index -1 is the selection field, 0 the list rows.
    if (e.getMessage() == WM_SETTINGCHANGE && e.getWParam() == SPI_SETNONCLIENTMETRICS) {
        int h = CalcItemHeight();
        setItemHeight(-1, h);
        setItemHeight(0, h);
    }
    return r;
}

// Measures the combo's font, or the default GUI font if none is set. The minimum of 16 leaves two
// pixels above and below the 12-pixel icon: a cell height of 13 gives 16, one of 20 gives 22.
int PFontCombo::CalcItemHeight() {
    GContext gc(static_cast<PWindowObject*>(this));
    HGDIOBJ old = SelectObject(gc.getHDC(), getFont() ? getFont() : GetStockObject(DEFAULT_GUI_FONT));
    int cell = gc.getCellDimensions().y;
    SelectObject(gc.getHDC(), old);
    return std::max(16, cell + 2);
}

int PFontCombo::measureItem(MEASUREITEMSTRUCT& mi) {
    mi.itemHeight = static_cast<UINT>(CalcItemHeight());
    return 1;
}

int PFontCombo::drawItem(DRAWITEMSTRUCT& di) {
    HDC dc = di.hDC;
    int saved = SaveDC(dc);
    RECT r = di.rcItem;
    bool selected = di.itemState & ODS_SELECTED;
    HBRUSH fill = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor(dc));
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    if (selected) SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkMode(dc, TRANSPARENT);
    int item = static_cast<int>(di.itemID);
    // An empty combo is drawn with item number -1, and there is just the background to fill.
    if (item < 0) {
        RestoreDC(dc, saved);
        return 1;
    }
    PString text = getString(item);
    CFontObj* font = findFont(text.c_str());
    int icon = font ? iconOf(font->GetFlags()) : -1;
    if (icon >= 0 && typeIcons_) {
        HDC strip = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(strip, typeIcons_);
        // Centres the icon: a row 16 pixels high leaves 4, so the icon starts 2 pixels down.
        int top = r.top + (r.bottom - r.top - kIconHeight) / 2;
        for (int y = 0; y < kIconHeight; ++y)
            for (int x = 0; x < kIconWidth; ++x) {
                // Copies pixel by pixel to skip the magenta ones. Icon 2, for example, is read
                // from columns 30 to 44 of the strip.
                COLORREF c = GetPixel(strip, icon * kIconWidth + x, y);
                if (c != kFontComboMagenta) SetPixel(dc, r.left + x, top + y, c);
            }
        SelectObject(strip, old);
        DeleteDC(strip);
    }
    RECT textRect = r;
    textRect.left += kTextIndent;
    DrawText(dc, text.c_str(), -1, &textRect, DT_VCENTER);
    // True for the last row of the recent section: it is marked, and the row after it is not.
    if (getItemData(item) != 0 && getItemData(item + 1) == 0) {
        // The double line under the recently-used section.
        for (LONG y : {r.bottom - 1, r.bottom - 3}) {
            MoveToEx(dc, r.left, y, nullptr);
            LineTo(dc, r.right, y);
        }
    }
    RestoreDC(dc, saved);
    // Moving the highlight redraws the newly selected row, so the tip follows the highlight from
    // here.
    if (selected && font) ShowTips(text.c_str(), *font);
    return 1;
}

void PFontCombo::ShowTips(const CString& name, CFontObj& font) {
    int sel = getSelIndex();
    if (!getDroppedState() || sel < 0 || !tip_.GetSafeHwnd()) return;
    RECT list{};
    send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    // Five pixels to the right of the list, level with the lower edge of the selected row: with
    // rows of 16, selection 7 and top row 4, that is 16 * 4 = 64 below the list's top.
    CPoint at(list.right + 5, list.top + getItemHeight(0) * (sel - getTopIndex() + 1));
    if (!(font.GetFlags() & CFontObj::kEmbroidery)) {
        tip_.ShowTips(at, name);
        return;
    }
    // The entry came without a picture path, or an earlier attempt failed; a tip left from another
    // row must not stay.
    if (font.GetFileName().IsEmpty()) {
        tip_.ShowWindow(SW_HIDE);
        return;
    }
    if (!font.GetBitmap()) {
        // A picture saved earlier is tried first, because generating one is slow enough to need a
        // progress bar.
        CBitmap* preview = LoadEmbroideryTextBitmap(font.GetFileName());
        // Drawing a row while a preview is being made can lead back here; generating_ keeps a
        // second generation from starting inside the first.
        if (!preview && !generating_) {
            generating_ = 1;
            int silent = setErrorMessagesSilentMode(1);
            CProgressCtrl* bar = tip_.ShowProgress(at, getStringResManager()->get(kGeneratingPreview).c_str());
            preview = CreateEmbroideryTextBitmap(name, font.GetFileName(), bar);
            tip_.HideProgress();
            setErrorMessagesSilentMode(silent);
            generating_ = 0;
        }
        if (preview) {
            // From now on the entry holds the bitmap and the destructor frees it.
            font.SetBitmap(preview);
        } else if (!generating_) {
            // Neither saved nor made: never tried again.
            font.SetFileName("");
        }
        // A request while another preview is made skips only this time and
        // keeps the name, so that the font gets its preview later.
    }
    if (font.GetBitmap()) tip_.ShowTips(at, font.GetBitmap(), kFontComboMagenta);
}

// Returns a new bitmap that the caller owns, or nullptr when the name is empty, the file is
// missing or the picture cannot be read. Attach hands the GDI handle to the CBitmap, so deleting
// that object also deletes the bitmap.
CBitmap* PFontCombo::LoadEmbroideryTextBitmap(const CString& fileName) {
    struct stat st {};
    if (fileName.IsEmpty() || stat(fileName.GetString(), &st) != 0) return nullptr;
    PPicture picture;
    if (!picture.load(fileName.GetString())) return nullptr;
    HBITMAP bits = picture.makeBitmap();
    if (!bits) return nullptr;
    auto* bitmap = new CBitmap;
    bitmap->Attach(bits);
    return bitmap;
}

CBitmap* PFontCombo::CreateEmbroideryTextBitmap(const CString& name, const CString& fileName, CProgressCtrl* progress) {
    HWND bar = progress ? progress->GetSafeHwnd() : nullptr;
    CString upper = name;
    upper.MakeUpper();
    HBITMAP bits = nullptr;
    // Tries the font's name, then the name in capitals, then fixed letters, since a font may lack
    // the characters of the earlier samples. The first sample that yields stitches ends the
    // search.
    for (const CString& sample : {name, upper, CString("ABCD")}) {
        CTextGenerator generator(sample.GetString(), name.GetString(), kSampleSize);
        if (generator.GenerateStitches(bar)) {
            bits = generator.CreateBitmap(kPreviewBackground, 1);
            break;
        }
    }
    if (!bits) return nullptr;
    PPicture picture;
    // The saved file lets LoadEmbroideryTextBitmap answer next time. A failed save is ignored, as
    // the bitmap at hand can still be shown.
    if (picture.createFromBitmap(bits)) picture.save(fileName.GetString(), 1);
    auto* bitmap = new CBitmap;
    bitmap->Attach(bits);
    return bitmap;
}
