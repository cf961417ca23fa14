#include "settingslayouts/LayoutTemplates.h"
#include "corvane/PCustomConnectionEndCombo.h"
#include "corvane/PFillPatCombo.h"
#include "corvane/PFontCombo.h"
#include "corvane/PSequinShapeCombo.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "settingslayouts/LayoutIcons.h"
#include "settingslayouts/PCStaticImageTextPreview.h"
#include "win32/controlstyles.h"
#include "win32/dialog.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {
using K = LayoutKind;

bool isCaption(K k) { return k == K::LText || k == K::RText || k == K::CText; }
bool isField(K k) {
    return k == K::EditText || k == K::ComboBox || k == K::AutoCheckBox || k == K::CheckBox || k == K::State3 ||
           k == K::UpDown;
}

// The window class and style a kind stands for.
std::pair<const char*, DWORD> classAndStyle(const LayoutControl& c) {
    DWORD extra = c.styles & ~kHidden;
    switch (c.kind) {
    case K::GroupBox: return {WC_BUTTON, BS_GROUPBOX};
    case K::LText: return {WC_STATIC, SS_LEFT | WS_GROUP | extra};
    case K::RText: return {WC_STATIC, SS_RIGHT | WS_GROUP | extra};
    case K::CText: return {WC_STATIC, SS_CENTER | WS_GROUP | extra};
    case K::Static: return {WC_STATIC, SS_LEFT | SS_NOTIFY | extra};
    case K::EditText: return {WC_EDIT, WS_BORDER | WS_TABSTOP | extra};
    case K::ComboBox: return {WC_COMBOBOX, WS_TABSTOP | ((extra & 0x3) ? extra : extra | CBS_DROPDOWN)};
    case K::AutoCheckBox: return {WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | extra};
    case K::CheckBox: return {WC_BUTTON, BS_CHECKBOX | WS_TABSTOP | extra};
    case K::State3: return {WC_BUTTON, BS_3STATE | WS_TABSTOP | extra};
    case K::AutoRadio: return {WC_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP | extra};
    case K::PushButton: return {WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | extra};
    case K::Frame: return {WC_STATIC, SS_BLACKFRAME | SS_NOTIFY | extra};
    case K::UpDown:
        return {UPDOWN_CLASS,
                UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS | extra};
    case K::Absent: break;
    }
    return {WC_STATIC, extra};
}

// Where a control stands towards the radio groups of its template.
enum GroupPlace { kNoGroup, kGroupStart, kInGroup };
// A group box's radio buttons are one group whatever stands between them in
// tab order; buttons that no box frames make a group per unbroken run. The
// first button of a group starts it; every control after it up to the
// group's last button lies in it.
std::vector<int> radioGroupSpans(const LayoutTemplateData& data) {
    const size_t n = data.controls.size();
    std::map<int, std::pair<size_t, size_t>> groups;  // key: the box, or -1 - the run's first index
    int run = 0;
    for (size_t i = 0; i < n; ++i) {
        const LayoutControl& c = data.controls[i];
        if (c.kind == K::Absent) continue;
        if (c.kind != K::AutoRadio) {
            run = 0;
            continue;
        }
        if (!c.frame && !run) run = -1 - static_cast<int>(i);
        int key = c.frame ? c.frame : run;
        auto [at, added] = groups.try_emplace(key, i, i);
        if (!added) at->second.second = i;
    }
    std::vector<int> place(n, kNoGroup);
    for (const auto& [key, span] : groups)
        for (size_t i = span.first + 1; i <= span.second; ++i) place[i] = kInGroup;
    for (const auto& [key, span] : groups) place[span.first] = kGroupStart;
    return place;
}

// A built template: its rows and the template over them.
struct Built {
    std::vector<DialogItem> items;
    std::string name;
    DialogTemplate dlg{};
};

constexpr short kMargin = 7, kCaptionWidth = 62;
// The pages' font, which their templates name.
constexpr const char* kFontName = "MS Sans Serif";
constexpr int kFontPoints = 8;
// A marked place is as high as four rows of a grid.
constexpr short kFrameHeight = 60;
// A picture's place is as high as its icon.
constexpr short kIconHeight = 26;
// The lettering preview is a picture a column wide, tall enough to read.
constexpr short kPreviewHeight = 60;

// Column width and row pitch, roomiest first: a template takes the first that fits it.
struct LayoutTemplatesSpacing {
    short column, pitch;
};
constexpr LayoutTemplatesSpacing kSpacings[] = {{140, 14}, {128, 13}, {116, 12}, {104, 12}, {96, 11}, {88, 11}};

// The flow rule over one template: positions by template index.
class Flow {
public:
    Flow(const LayoutTemplateData& data, LayoutTemplatesSpacing spacing)
        : data_(data), spacing_(spacing), at_(data.controls.size()), placed_(at_.size()) {
        for (auto [a, b] : data.sameSpot) {
            partner_[a] = b;
            partner_[b] = a;
        }
        for (size_t i = 0; i < at_.size(); ++i) index_.try_emplace(data.controls[i].id, i);
        for (auto [caption, field] : data.captionOf) {
            fieldOf_[caption] = field;
            captionOf_[field] = caption;
        }
        for (int id : data.table.headings) inTable_.insert(id);
        for (const auto& row : data.table.rows) inTable_.insert(row.begin(), row.end());
        inTable_.erase(0);
    }
    std::vector<DialogItem> run() {
        for (size_t i = 0; i < at_.size(); ++i)
            if (!data_.controls[i].frame || !index_.count(data_.controls[i].frame)) place(i);
        // Anything framed by a box that was itself never placed.
        for (size_t i = 0; i < at_.size(); ++i) place(i);
        return at_;
    }

private:
    short width() const { return static_cast<short>(spacing_.column - 8 - indent_); }
    // Rows a group box's content needs, roughly: captions share with fields, pairs one spot.
    int rowsOf(int box) const {
        int rows = 1;
        for (size_t i = 0; i < at_.size(); ++i) {
            const LayoutControl& c = data_.controls[i];
            if (c.frame != box || c.kind == K::Absent) continue;
            if (c.kind == K::GroupBox)
                rows += rowsOf(c.id) + 1;
            else if (!isField(c.kind))
                rows += c.kind == K::Frame ? kFrameHeight / 10 : 1;
        }
        return rows;
    }
    // Whether everything the box frames stands in the table (a check box
    // sharing a spot with one there counts as there).
    bool framesOnlyTable(int box) const {
        bool any = false;
        for (const LayoutControl& c : data_.controls) {
            if (c.frame != box || c.kind == K::Absent) continue;
            auto p = partner_.find(c.id);
            if (!inTable_.count(c.id) && (p == partner_.end() || !inTable_.count(p->second))) return false;
            any = true;
        }
        return any;
    }
    void nextColumn() {
        x_ = static_cast<short>(x_ + spacing_.column);
        y_ = static_cast<short>(top_ + (indent_ ? 10 : 0));
    }
    short newRow(short h) {
        if (y_ + h > data_.cy - kMargin && y_ > top_ + kMargin * 2) nextColumn();
        short top = y_;
        y_ = static_cast<short>(y_ + std::max<short>(h, 10) + spacing_.pitch - 10);
        return top;
    }
    // The control's window class, style and text, placed nowhere yet.
    DialogItem& start(size_t i) {
        placed_[i] = true;
        const LayoutControl& c = data_.controls[i];
        auto [cls, style] = classAndStyle(c);
        if (!(c.styles & kHidden)) style |= WS_VISIBLE;
        DialogItem& item = at_[i];
        item = DialogItem{cls, c.id, c.text, style, 0, 0, 0, 0};
        return item;
    }
    // The height in dialog units of a caption's text wrapped between words
    // into the width, as the page's static draws it in the page's font
    // (the template's); at least a row's.
    static short captionHeight(const char* text, short width) {
        RECT units{0, 0, 4, 8};
        MapDialogRect(nullptr, &units);  // one character cell in pixels
        if (units.right <= 0 || units.bottom <= 0) return 10;
        LOGFONT lf{};
        lf.lfHeight = -(kFontPoints * GetDeviceCaps(nullptr, LOGPIXELSY) + 36) / 72;
        lf.lfWeight = FW_NORMAL;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", kFontName);
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        RECT r{0, 0, width * units.right / 4, 0};
        DrawText(dc, text, -1, &r, DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK | DT_CALCRECT);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        const int tall = ((r.bottom - r.top) * 8 + units.bottom - 1) / units.bottom;
        return static_cast<short>(std::max(10, tall + 2));
    }
    static short heightOf(const LayoutControl& c) {
        return c.kind == K::Frame                               ? kFrameHeight
               : c.bind == LayoutBind::TextPreview              ? kPreviewHeight
               : c.bind == LayoutBind::Image                    ? kIconHeight
               : c.kind == K::ComboBox || c.kind == K::EditText ? 12
                                                                : 10;
    }
    // The table across the rest of the page's width: the headings' row, then
    // a row for each of its rows, a cell a column. A table stands whole: one
    // that does not fit below what is placed starts at the top of the next
    // column.
    void placeTable() {
        const LayoutTable& t = data_.table;
        const short columns = static_cast<short>(t.headings.size());
        if (columns == 0) return;
        constexpr short kGap = 4;
        // Columns without headings take no headings' row.
        const bool headed = std::any_of(t.headings.begin(), t.headings.end(), [](int id) { return id != 0; });
        const int need = (static_cast<int>(t.rows.size()) + (headed ? 1 : 0)) * spacing_.pitch;
        if (y_ + need > data_.cy - kMargin && y_ > top_ + kMargin * 2) nextColumn();
        const short left = static_cast<short>(x_ + indent_);
        const short cell = static_cast<short>((data_.cx - kMargin - left - (columns - 1) * kGap) / columns);
        auto lay = [&](const std::vector<int>& ids, short top) {
            for (size_t k = 0; k < ids.size() && k < static_cast<size_t>(columns); ++k) {
                auto at = index_.find(ids[k]);
                if (!ids[k] || at == index_.end() || placed_[at->second]) continue;
                DialogItem& item = start(at->second);
                if (data_.controls[at->second].kind == K::Absent) continue;
                item.x = static_cast<short>(left + k * (cell + kGap));
                item.y = top;
                item.cx = cell;
                item.cy = heightOf(data_.controls[at->second]);
            }
        };
        // Row after row, never wrapping into another column.
        auto row = [&](short h) {
            const short top = y_;
            y_ = static_cast<short>(y_ + std::max<short>(h, 10) + spacing_.pitch - 10);
            return top;
        };
        if (headed) lay(t.headings, row(10));
        for (const auto& cells : t.rows) lay(cells, row(12));
        captionRow_ = -1;
        // What follows flows in columns beneath the table, which spans the page.
        top_ = y_;
    }
    void place(size_t i) {
        if (placed_[i]) return;
        const LayoutControl& c = data_.controls[i];
        if (inTable_.count(c.id)) {
            placeTable();
            if (placed_[i]) return;
        }
        // A field named by a caption stands beside it, wherever it is listed.
        if (auto named = captionOf_.find(c.id);
            named != captionOf_.end() && index_.count(named->second) && !placed_[index_[named->second]]) {
            place(index_[named->second]);
            if (placed_[i]) return;
        }
        DialogItem& item = start(i);
        if (c.kind == K::Absent) return;
        const bool preview = c.bind == LayoutBind::TextPreview;
        short h = heightOf(c);
        short w = width();
        if (auto p = partner_.find(c.id);
            p != partner_.end() && index_.count(p->second) && placed_[index_[p->second]]) {
            const DialogItem& first = at_[index_[p->second]];
            item.x = first.x;
            item.y = first.y;
            item.cx = first.cx;
            item.cy = first.cy;
        } else if (c.kind == K::GroupBox) {
            // A box around rows of the table takes no place in the flow.
            const bool aroundTable = framesOnlyTable(c.id);
            const short flowX = x_, flowY = y_;
            int need = rowsOf(c.id) * spacing_.pitch + 14;
            if (!aroundTable && y_ + need > data_.cy - kMargin && y_ > top_ + kMargin * 2 && need < data_.cy)
                nextColumn();
            short top = newRow(6);
            short left = static_cast<short>(x_ + indent_);
            indent_ = static_cast<short>(indent_ + 6);
            captionRow_ = -1;
            short l = 32767, t = 32767, r = 0, b = 0;
            // What the box frames is placed now (a caption with the field
            // it names); around the table it takes in the rows placed there.
            const std::vector<bool> before = placed_;
            for (size_t j = 0; j < at_.size(); ++j)
                if (data_.controls[j].frame == c.id) place(j);
            for (size_t j = 0; j < at_.size(); ++j) {
                if (data_.controls[j].frame != c.id || (before[j] && !aroundTable)) continue;
                const DialogItem& in = at_[j];
                if (data_.controls[j].kind == K::Absent) continue;
                l = std::min(l, in.x);
                t = std::min(t, in.y);
                r = std::max<short>(r, static_cast<short>(in.x + in.cx));
                // A combo box counts by its edit field; a box inside by its whole frame.
                const short tall = data_.controls[j].kind == K::GroupBox ? in.cy : std::min<short>(in.cy, 12);
                b = std::max<short>(b, static_cast<short>(in.y + tall));
            }
            indent_ = static_cast<short>(std::max(0, indent_ - 6));
            y_ = static_cast<short>(y_ + 4);
            if (aroundTable) {
                x_ = flowX;
                y_ = flowY;
            }
            captionRow_ = -1;
            if (r == 0) {  // nothing framed: a frame of its own row
                item.x = left;
                item.y = top;
                item.cx = w;
                item.cy = 12;
            } else {
                item.x = static_cast<short>(l - 5);
                item.y = static_cast<short>(t - 10);
                item.cx = static_cast<short>(r - l + 10);
                item.cy = static_cast<short>(b - t + 14);
            }
        } else if (isField(c.kind) && captionRow_ >= 0 && fieldFits(c.id)) {
            item.x = static_cast<short>(captionX_ + captionWidth_ + 2);
            item.y = captionRow_;
            item.cx = static_cast<short>(w - captionWidth_ - 2);
            item.cy = c.kind == K::UpDown ? 12 : h;
            captionRow_ = -1;
            captionId_ = 0;
        } else {
            // A caption as wide as its text, leaving its field at least 40;
            // one that wraps there is as tall as its lines.
            captionWidth_ = static_cast<short>(
                std::clamp<int>(static_cast<int>(std::strlen(c.text)) * 4 + 4, kCaptionWidth, w - 42));
            if (isCaption(c.kind) && !preview) h = std::max(h, captionHeight(c.text, captionWidth_));
            short top = newRow(h);
            item.x = static_cast<short>(x_ + indent_);
            item.y = top;
            item.cx = isCaption(c.kind) && !preview ? captionWidth_ : w;
            item.cy = h;
            captionRow_ = isCaption(c.kind) && !preview ? top : -1;
            captionX_ = item.x;
            captionId_ = captionRow_ >= 0 ? c.id : 0;
            // The field this caption names comes beside it at once.
            if (auto f = fieldOf_.find(c.id); captionRow_ >= 0 && f != fieldOf_.end() && index_.count(f->second))
                place(index_[f->second]);
        }
    }
    // Whether the field may take the row of the caption before it: a field
    // named by another caption, or a caption naming another field, keeps
    // the two apart.
    bool fieldFits(int field) const {
        auto named = captionOf_.find(field);
        if (named != captionOf_.end()) return named->second == captionId_;
        auto wants = fieldOf_.find(captionId_);
        return wants == fieldOf_.end() || wants->second == field;
    }

    const LayoutTemplateData& data_;
    LayoutTemplatesSpacing spacing_;
    std::vector<DialogItem> at_;
    std::vector<bool> placed_;
    std::map<int, size_t> index_;  // the first control of an id
    std::map<int, int> partner_;
    std::map<int, int> fieldOf_, captionOf_;  // the captions that name their field, both ways
    std::set<int> inTable_;
    short x_ = kMargin, y_ = kMargin, indent_ = 0;
    short top_ = kMargin;  // where a new column starts
    short captionRow_ = -1, captionX_ = 0, captionWidth_ = kCaptionWidth;
    int captionId_ = 0;  // the caption whose row a field may take
};

// A marked place (the laser control page's grid of six columns) takes the
// page's width to its right when nothing stands there, its box growing with
// it: cut to one flow column its cells are too narrow to show a value with
// its unit.
void widenMarkedPlaces(const LayoutTemplateData& data, std::vector<DialogItem>& all) {
    auto overlaps = [](const DialogItem& a, LONG left, LONG top, LONG right, LONG bottom) {
        return a.cx > 0 && a.cy > 0 && a.x < right && a.x + a.cx > left && a.y < bottom && a.y + a.cy > top;
    };
    for (size_t i = 0; i < all.size(); ++i) {
        if (data.controls[i].kind != K::Frame) continue;
        size_t box = all.size();
        for (size_t j = 0; j < all.size(); ++j)
            if (data.controls[j].kind == K::GroupBox && data.controls[j].id == data.controls[i].frame) box = j;
        const DialogItem& outer = box < all.size() ? all[box] : all[i];
        const LONG left = outer.x + outer.cx, right = data.cx - kMargin;
        if (right <= left) continue;
        bool clear = true;
        for (size_t j = 0; j < all.size() && clear; ++j)
            if (j != i && j != box && data.controls[j].kind != K::Absent)
                clear = !overlaps(all[j], left, outer.y, right, outer.y + outer.cy);
        if (!clear) continue;
        const auto grow = static_cast<short>(right - left);
        all[i].cx = static_cast<short>(all[i].cx + grow);
        if (box < all.size()) all[box].cx = static_cast<short>(all[box].cx + grow);
    }
}

std::unique_ptr<Built> build(const LayoutTemplateData& data) {
    auto b = std::make_unique<Built>();
    std::vector<DialogItem> all;
    for (LayoutTemplatesSpacing s : kSpacings) {
        all = Flow(data, s).run();
        bool fits = std::all_of(all.begin(), all.end(), [&](const DialogItem& i) {
            return i.x >= 0 && i.y >= 0 && i.x + i.cx <= data.cx && i.y + i.cy <= data.cy;
        });
        if (fits) break;
    }
    widenMarkedPlaces(data, all);
    // Radio groups in tab order: a group starts at its first radio button and
    // nothing up to its last one starts another (the captions and edits a box
    // puts between its buttons among them); what follows a group starts anew.
    std::vector<int> span = radioGroupSpans(data);
    bool afterGroup = false;
    for (size_t i = 0; i < all.size(); ++i) {
        if (data.controls[i].kind == K::Absent) continue;
        DWORD& style = all[i].style;
        if (span[i] == kGroupStart || (span[i] == kNoGroup && afterGroup))
            style |= WS_GROUP;
        else if (span[i] == kInGroup)
            style &= ~static_cast<DWORD>(WS_GROUP);
        afterGroup = span[i] != kNoGroup;
        b->items.push_back(all[i]);
    }
    b->name = "#" + std::to_string(data.number);
    b->dlg = DialogTemplate{WS_CHILD | DS_CONTROL,
                            data.caption,
                            kFontName,
                            kFontPoints,
                            0,
                            0,
                            data.cx,
                            data.cy,
                            b->items.data(),
                            static_cast<int>(b->items.size())};
    return b;
}

// The built templates: constant data of the program, made once.
const std::vector<std::unique_ptr<Built>>& builtTemplates() {
    static const std::vector<std::unique_ptr<Built>> all = [] {
        std::vector<std::unique_ptr<Built>> r;
        for (const LayoutTemplateData& d : layoutTemplates()) r.push_back(build(d));
        return r;
    }();
    return all;
}

PControl* make(PWindowObject* page, const LayoutControl& c, const LayoutControls& made) {
    switch (c.bind) {
    case LayoutBind::None: return nullptr;
    case LayoutBind::Static: return new PStatic(page, c.id);
    case LayoutBind::Edit: return new PEdit(page, c.id);
    case LayoutBind::Combo: return new PComboBox(page, c.id, 0);
    case LayoutBind::ImgCombo: return new PImgComboBox(page, c.id, 0);
    case LayoutBind::Check: return new PCheckBox(page, c.id);
    case LayoutBind::GroupBox: return new PGroupBox(page, c.id);
    case LayoutBind::Button: return new PButton(page, c.id);
    case LayoutBind::Radio: return new PRadioButton(page, c.id, layoutControl<PGroupBox>(made, c.radioBox));
    case LayoutBind::FontCombo: return new PFontCombo(page, c.id, 0, 9);
    case LayoutBind::FillPatCombo: return new PFillPatCombo(page, c.id, 0, c.arg);
    case LayoutBind::SequinShapeCombo: return new PSequinShapeCombo(page, c.id, 0);
    case LayoutBind::ConnectionEndCombo: return new PCustomConnectionEndCombo(page, c.id, 0);
    case LayoutBind::Image: return new PCStaticImage(page, c.id, c.arg, 1, 1, nullptr);
    case LayoutBind::TextPreview: return new PCStaticImageTextPreview(page, c.id);
    }
    return nullptr;
}
}  // namespace

const char* layoutTemplateName(int number) {
    addLayoutIcons();
    const char* name = "";
    for (const auto& b : builtTemplates()) {
        platform::resources::ensureDialogTemplate(b->name.c_str(), b->dlg);
        if (b->name == "#" + std::to_string(number)) name = b->name.c_str();
    }
    return name;
}

LayoutControls createLayoutControls(PWindowObject* page, int number) {
    LayoutControls made;
    for (const LayoutTemplateData& d : layoutTemplates()) {
        if (d.number != number) continue;
        // Group boxes first (a template may list one after the radio buttons
        // it carries), the preview last.
        auto pass = [](const LayoutControl& c) {
            return c.bind == LayoutBind::GroupBox ? 0 : c.bind == LayoutBind::TextPreview ? 2 : 1;
        };
        for (int step : {0, 1, 2})
            for (const LayoutControl& c : d.controls)
                if (pass(c) == step)
                    if (PControl* obj = make(page, c, made)) made[c.id] = obj;
    }
    return made;
}
