#include "settingslayouts/LayoutTemplates.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "kestrow/PImgComboBox.h"
#include "win32/dialog.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {
using K = LayoutKind;
using LB = LayoutBind;
constexpr DWORD kPushLike = 0x1000;  // BS_PUSHLIKE
constexpr DWORD kLeftText = 0x20;    // BS_LEFTTEXT
constexpr DWORD kList = CBS_DROPDOWNLIST;

// ---- the templates ----
std::vector<LayoutTemplateData> makeTemplates() {
    std::vector<LayoutTemplateData> t;
    t.push_back({77,
                 "Pull Comp Settings",
                 280,
                 154,
                 {
                     {6008, K::GroupBox, "", 0, LB::GroupBox},
                     {6016, K::AutoRadio, "None", 0, LB::Radio, 6008},
                     {6000, K::AutoRadio, "Percentage", 0, LB::Radio, 6008},
                     {6002, K::AutoRadio, "Absolute", 0, LB::Radio, 6008},
                     {6004, K::AutoRadio, "Advanced", 0, LB::Radio, 6008},
                     {6013, K::RText, "Value(+/-):", 0, LB::Static},
                     {6003, K::EditText, "", 0, LB::Edit},
                     {6012, K::RText, "Value:", 0, LB::Static},
                     {6001, K::EditText, "", 0, LB::Edit},
                     {6017, K::RText, "Max. range:", 0, LB::Static},
                     {6018, K::EditText, "", 0, LB::Edit},
                     {6009, K::RText, "x(+/-):", 0, LB::Static},
                     {6005, K::EditText, "", 0, LB::Edit},
                     {6010, K::RText, "y(+/-):", 0, LB::Static},
                     {6006, K::EditText, "", 0, LB::Edit},
                     {6011, K::RText, "Angle:", kHidden, LB::Static},
                     {6007, K::EditText, "", kHidden, LB::Edit},
                     {6019, K::LText, "Side A", 0, LB::Static},
                     {6021, K::AutoCheckBox, "", kPushLike, LB::Check},
                     {6020, K::State3, " ", kLeftText, LB::Check},
                     {6022, K::LText, "Side B", 0, LB::Static},
                     {6024, K::AutoCheckBox, "", kPushLike, LB::Check},
                     {6023, K::State3, " ", kLeftText, LB::Check},
                 },
                 {{6008, {6016, 6000, 6002, 6004, 6013, 6003, 6012, 6001, 6017, 6018, 6009,
                          6005, 6010, 6006, 6011, 6007, 6019, 6021, 6020, 6022, 6024, 6023}}},
                 {{6021, 6020}, {6024, 6023}}});
    t.push_back({91,
                 "Wave",
                 304,
                 154,
                 {
                     {5400, K::RText, "Wave Number", 0, LB::Static},
                     {5401, K::EditText, "", 0, LB::Edit},
                     {5402, K::RText, "Stitch length", 0, LB::Static},
                     {5403, K::EditText, "", 0, LB::Edit},
                     {5404, K::RText, "Min. stitch length", 0, LB::Static},
                     {5405, K::EditText, "", 0, LB::Edit},
                     {5406, K::RText, "Graduated Stitch Length Profile", 0, LB::Static},
                     {5407, K::ComboBox, "", kList, LB::Combo},
                 },
                 {},
                 {}});
    return t;
}

// ---- turning a template into dialog rows ----
bool isCaption(K k) { return k == K::LText || k == K::RText || k == K::CText; }
bool isField(K k) {
    return k == K::EditText || k == K::ComboBox || k == K::AutoCheckBox || k == K::CheckBox || k == K::State3;
}

// The window class and style a kind stands for.
std::pair<const char*, DWORD> classAndStyle(const LayoutControl& c) {
    DWORD extra = c.styles & ~kHidden;
    switch (c.kind) {
    case K::GroupBox: return {WC_BUTTON, BS_GROUPBOX};
    case K::LText: return {WC_STATIC, SS_LEFT | WS_GROUP | extra};
    case K::RText: return {WC_STATIC, SS_RIGHT | WS_GROUP | extra};
    case K::CText: return {WC_STATIC, SS_CENTER | WS_GROUP | extra};
    case K::Static: return {WC_STATIC, SS_LEFT | extra};
    case K::EditText: return {WC_EDIT, WS_BORDER | WS_TABSTOP | extra};
    case K::ComboBox: return {WC_COMBOBOX, WS_TABSTOP | ((extra & 0x3) ? extra : extra | CBS_DROPDOWN)};
    case K::AutoCheckBox: return {WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | extra};
    case K::CheckBox: return {WC_BUTTON, BS_CHECKBOX | WS_TABSTOP | extra};
    case K::State3: return {WC_BUTTON, BS_3STATE | WS_TABSTOP | extra};
    case K::AutoRadio: return {WC_BUTTON, BS_AUTORADIOBUTTON | WS_TABSTOP | extra};
    case K::PushButton: return {WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP | extra};
    case K::UpDown: return {UPDOWN_CLASS, extra};
    }
    return {WC_STATIC, extra};
}

// A built template: its rows and the template over them.
struct Built {
    std::vector<DialogItem> items;
    std::string name;
    DialogTemplate dlg{};
};

constexpr short kMargin = 7, kRow = 14, kColumn = 140, kCaptionWidth = 62;

std::unique_ptr<Built> build(const LayoutTemplateData& data) {
    auto b = std::make_unique<Built>();
    std::map<int, int> frameOfLast;  // last framed id -> group box id
    std::map<int, const LayoutFrame*> frames;
    for (const LayoutFrame& f : data.frames) {
        frames[f.groupBox] = &f;
        if (!f.framed.empty()) frameOfLast[f.framed.back()] = f.groupBox;
    }
    std::map<int, int> spotOf;
    for (auto [a, second] : data.sameSpot) spotOf[second] = a;
    std::map<int, size_t> at;

    short x = kMargin, y = kMargin, indent = 0;
    short captionRow = -1;  // the row a caption left open for its field
    short captionWidth = kCaptionWidth;
    auto newRow = [&](short h) {
        if (y + h > data.cy - kMargin && y > kMargin * 3) {
            x = static_cast<short>(x + kColumn);
            y = static_cast<short>(kMargin + (indent ? 10 : 0));
        }
        short top = y;
        y = static_cast<short>(y + std::max<short>(h, 10) + 4);
        return top;
    };
    bool inRadioRun = false;
    for (const LayoutControl& c : data.controls) {
        auto [cls, style] = classAndStyle(c);
        if (!(c.styles & kHidden)) style |= WS_VISIBLE;
        // The first radio button of a run starts its group; what follows a run starts the next.
        bool radio = c.kind == K::AutoRadio;
        if (radio != inRadioRun) style |= WS_GROUP;
        inRadioRun = radio;
        DialogItem item{cls, c.id, c.text, style, 0, 0, 0, 0};
        short h = c.kind == K::ComboBox ? 12 : c.kind == K::EditText ? 12 : 10;
        short w = static_cast<short>(kColumn - 8 - indent);
        if (auto s = spotOf.find(c.id); s != spotOf.end() && at.count(s->second)) {
            const DialogItem& first = b->items[at[s->second]];
            item.x = first.x;
            item.y = first.y;
            item.cx = first.cx;
            item.cy = first.cy;
        } else if (c.kind == K::GroupBox) {
            newRow(6);
            indent = static_cast<short>(indent + 6);
            captionRow = -1;
        } else if (isField(c.kind) && captionRow >= 0) {
            item.x = static_cast<short>(x + indent + captionWidth + 2);
            item.y = captionRow;
            item.cx = static_cast<short>(w - captionWidth - 2);
            item.cy = h;
            captionRow = -1;
        } else {
            short top = newRow(h);
            item.x = static_cast<short>(x + indent);
            item.y = top;
            // A caption as wide as its text, leaving its field at least 40.
            captionWidth = static_cast<short>(
                std::clamp<int>(static_cast<int>(std::strlen(c.text)) * 4 + 4, kCaptionWidth, w - 42));
            item.cx = isCaption(c.kind) ? captionWidth : w;
            item.cy = h;
            captionRow = isCaption(c.kind) ? top : -1;
        }
        at[c.id] = b->items.size();
        b->items.push_back(item);
        if (auto f = frameOfLast.find(c.id); f != frameOfLast.end()) {
            indent = static_cast<short>(std::max(0, indent - 6));
            y = static_cast<short>(y + 4);
            captionRow = -1;
        }
    }
    // Each group box frames what it groups.
    for (auto& [box, frame] : frames) {
        if (!at.count(box) || frame->framed.empty()) continue;
        short l = 32767, t = 32767, r = 0, btm = 0;
        for (int id : frame->framed) {
            if (!at.count(id)) continue;
            const DialogItem& i = b->items[at[id]];
            short ih = i.cy > 14 ? 12 : i.cy;
            l = std::min(l, i.x);
            t = std::min(t, i.y);
            r = std::max<short>(r, static_cast<short>(i.x + i.cx));
            btm = std::max<short>(btm, static_cast<short>(i.y + ih));
        }
        DialogItem& g = b->items[at[box]];
        g.x = static_cast<short>(l - 5);
        g.y = static_cast<short>(t - 10);
        g.cx = static_cast<short>(r - l + 10);
        g.cy = static_cast<short>(btm - t + 14);
    }
    b->name = "#" + std::to_string(data.number);
    b->dlg = DialogTemplate{WS_CHILD | DS_CONTROL,
                            data.caption,
                            "MS Sans Serif",
                            8,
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
}  // namespace

const std::vector<LayoutTemplateData>& layoutTemplates() {
    static const std::vector<LayoutTemplateData> all = makeTemplates();
    return all;
}

const char* layoutTemplateName(int number) {
    const char* name = "";
    for (const auto& b : builtTemplates()) {
        if (!platform::resources::findDialogTemplate(b->name.c_str()))
            platform::resources::addDialogTemplate(b->name.c_str(), b->dlg);
        if (b->name == "#" + std::to_string(number)) name = b->name.c_str();
    }
    return name;
}

std::map<int, PControl*> createLayoutControls(PWindowObject* page, int number) {
    std::map<int, PControl*> made;
    for (const LayoutTemplateData& d : layoutTemplates()) {
        if (d.number != number) continue;
        for (const LayoutControl& c : d.controls) {
            PControl* obj = nullptr;
            switch (c.bind) {
            case LayoutBind::None: break;
            case LayoutBind::Static: obj = new PStatic(page, c.id); break;
            case LayoutBind::Edit: obj = new PEdit(page, c.id); break;
            case LayoutBind::Combo: obj = new PComboBox(page, c.id, 0); break;
            case LayoutBind::ImgCombo: obj = new PImgComboBox(page, c.id, 0); break;
            case LayoutBind::Check: obj = new PCheckBox(page, c.id); break;
            case LayoutBind::GroupBox: obj = new PGroupBox(page, c.id); break;
            case LayoutBind::Button: obj = new PButton(page, c.id); break;
            case LayoutBind::Radio: {
                auto box = made.find(c.radioBox);
                obj = new PRadioButton(page, c.id, box != made.end() ? dynamic_cast<PGroupBox*>(box->second) : nullptr);
                break;
            }
            }
            if (obj) made[c.id] = obj;
        }
    }
    return made;
}
