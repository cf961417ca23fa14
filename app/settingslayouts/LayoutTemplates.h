// The dialog templates of the settings pages, kept as data in one place:
// each control's id, resource-script kind, text and style words in template
// (tab) order, which group box frames which controls and which check boxes
// share one spot. Positions come from one flow rule: a caption and the field
// after it share a row, everything else takes a row of its own, rows run
// down a column and on into the next; a group box frames what it groups and
// a shared spot is one rectangle.
#pragma once
#include "win32/windows.h"
#include <initializer_list>
#include <map>
#include <vector>

// Resource-script kinds.
enum class LayoutKind {
    GroupBox,
    LText,
    RText,
    CText,
    EditText,
    ComboBox,
    AutoCheckBox,
    CheckBox,
    State3,
    AutoRadio,
    PushButton,
    Static,
    UpDown
};

// The control object a layout makes for a control id.
enum class LayoutBind { None, Static, Edit, Combo, ImgCombo, Check, Radio, GroupBox, Button };

// One control of a template; styles are the style words the template sets
// beyond the kind's own (CBS_DROPDOWNLIST, BS_PUSHLIKE, kHidden ...); a radio
// button's object carries the group box of radioBox (0: none).
struct LayoutControl {
    int id;
    LayoutKind kind;
    const char* text;
    DWORD styles;
    LayoutBind bind;
    int radioBox = 0;
};
// A control the template creates invisible.
inline constexpr DWORD kHidden = 0x80000000u;

struct LayoutFrame {
    int groupBox;
    std::vector<int> framed;
};

struct LayoutTemplateData {
    int number;
    const char* caption;
    short cx, cy;
    std::vector<LayoutControl> controls;
    std::vector<LayoutFrame> frames;
    std::vector<std::pair<int, int>> sameSpot;
};

// Every settings page template, by number.
const std::vector<LayoutTemplateData>& layoutTemplates();
// The template's resource name ("#77"), the templates added to the program's
// resources first; "" for a number without a template.
const char* layoutTemplateName(int number);

class PControl;
class PWindowObject;
// Makes the control objects of the template's bound ids, in template order
// (so a group box comes before the radio buttons it carries), as children of
// the page; answers them by id.
std::map<int, PControl*> createLayoutControls(PWindowObject* page, int number);
// The object made for the id, as its class; null when none was made.
template <class T>
T* layoutControl(const std::map<int, PControl*>& made, int id) {
    auto it = made.find(id);
    return it == made.end() ? nullptr : dynamic_cast<T*>(it->second);
}
