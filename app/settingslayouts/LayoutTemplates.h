// The dialog templates of the settings pages, kept as data in one place:
// each control's id, resource-script kind, text and style words in template
// (tab) order, the group box that frames it, the check boxes that share one
// spot, the captions whose field stands elsewhere in the order and a table.
// Positions come from one flow rule: a caption and the field after it (or the
// field named as its own) share a row, everything else takes a row of its
// own, rows run down a column and on into the next; a group box frames what
// it groups (placed together even where the template lists a framed control
// later), a shared spot is one rectangle, and a table stands as headed
// columns of equal width across the page where its first control comes.
#pragma once
#include "win32/windows.h"
#include <map>
#include <utility>
#include <vector>

// Resource-script kinds; Absent stands for an id a layout binds that its
// template lacks.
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
    UpDown,
    Frame,  // a black frame marking a place another control takes over
    Absent
};

// The control object a layout makes for a control id.
enum class LayoutBind {
    None,
    Static,
    Edit,
    Combo,
    ImgCombo,
    Check,
    Radio,
    GroupBox,
    Button,
    FontCombo,     // lettering fonts: TrueType and embroidery fonts
    FillPatCombo,  // arg: the pattern kind
    SequinShapeCombo,
    ConnectionEndCombo,  // the custom connection ends
    Image,               // arg: the icon it shows
    TextPreview          // made after every other control of its page
};

// One control of a template; styles are the style words the template sets
// beyond the kind's own (CBS_DROPDOWNLIST, BS_PUSHLIKE, kHidden ...). frame
// is the group box that frames the control (0: none); a radio button's object
// carries the group box of radioBox (0: none).
struct LayoutControl {
    int id;
    LayoutKind kind;
    const char* text;
    DWORD styles;
    LayoutBind bind;
    int frame = 0;
    int radioBox = 0;
    int arg = 0;
};
// A control the template creates invisible.
inline constexpr DWORD kHidden = 0x80000000u;
// A check box drawn as a push button (BS_PUSHLIKE).
inline constexpr DWORD kPushLike = 0x1000;

// Controls that stand as a table: a heading over each column (0: none) and
// the rows top to bottom, each with its cells by column (0: an empty cell).
struct LayoutTable {
    std::vector<int> headings;
    std::vector<std::vector<int>> rows;
};

struct LayoutTemplateData {
    int number;
    const char* caption;
    short cx, cy;
    std::vector<LayoutControl> controls;
    std::vector<std::pair<int, int>> sameSpot;
    // Captions and the fields they name where the template does not list the
    // field right after its caption: (caption, field), the field beside it.
    std::vector<std::pair<int, int>> captionOf = {};
    // At most one table; its controls stand in it, not in the flow.
    LayoutTable table = {};
};

// Every settings page template, by number.
const std::vector<LayoutTemplateData>& layoutTemplates();
// The template's resource name ("#77"), the templates added to the program's
// resources first; "" for a number without a template.
const char* layoutTemplateName(int number);

class PControl;
class PWindowObject;
using LayoutControls = std::map<int, PControl*>;
// Makes the control objects of the template's bound ids as children of the
// page: the group boxes first (so each comes before the radio buttons it
// carries), then the rest in template order, a preview last; answers them
// by id.
LayoutControls createLayoutControls(PWindowObject* page, int number);
// The object made for the id, as its class; null when none was made.
template <class T>
T* layoutControl(const LayoutControls& made, int id) {
    auto it = made.find(id);
    return it == made.end() ? nullptr : dynamic_cast<T*>(it->second);
}
template <class T>
void bindLayout(const LayoutControls& made, int id, T*& member) {
    member = layoutControl<T>(made, id);
}
