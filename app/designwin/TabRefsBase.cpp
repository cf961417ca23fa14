/*
 * Registers the template of the reference-points dialog and wraps its controls in objects for the
 * derived dialog. The template is registered under "TabRefs" while the program's statics are
 * initialised, and the constructor asks for it by that same name. setupWindow then attaches the
 * objects, which stay null until it has run without error.
 */
#include "designwin/TabRefsBase.h"
#include "win32/dialog.h"
#include "win32/resource.h"

namespace {
// Auto radio buttons clear the others of their group themselves, so no code here has to do it.
constexpr DWORD kRefsRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kRefsEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
using T = TabRefsBase;

// WS_GROUP starts a new group: the one on "by height" opens the radio group and the one on the
// height field closes it, so the order of these entries matters.
const DialogItem kRefsItems[] = {
    {WC_BUTTON, T::kPreview, "", WS_VISIBLE | BS_GROUPBOX, 10, 5, 115, 75},
    {WC_STATIC, T::kTabletSize, "Tablet size:", WS_VISIBLE | SS_LEFT, 10, 90, 123, 10},
    {WC_STATIC, T::kArtworkSize, "Artwork size:", WS_VISIBLE | SS_LEFT, 10, 102, 123, 10},
    {WC_BUTTON, T::kSizeGroup, "Size", WS_VISIBLE | BS_GROUPBOX, 135, 5, 132, 75},
    {WC_BUTTON, T::kByHeight, "by height", kRefsRadio | WS_GROUP, 138, 20, 70, 10},
    {WC_BUTTON, T::kByWidth, "by width", kRefsRadio, 138, 40, 70, 10},
    {WC_BUTTON, T::kByFactor, "by factor", kRefsRadio, 138, 60, 70, 10},
    {WC_EDIT, T::kHeight, "", kRefsEdit | WS_GROUP, 222, 20, 40, 12},
    {WC_EDIT, T::kWidth, "", kRefsEdit, 222, 40, 40, 12},
    {WC_COMBOBOX, T::kFactor, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 222, 60, 40, 60},
    {WC_BUTTON, T::kOk, "Ok", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 135, 95, 35, 15},
    {WC_BUTTON, T::kDisable, "Disable tablet", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 176, 95, 105, 15},
};
// The item count is derived from the array, so a control added above is counted without a change
// here.
const DialogTemplate kRefsTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   "Reference Points",
                                   "MS Sans Serif",
                                   8,
                                   7,
                                   17,
                                   285,
                                   126,
                                   kRefsItems,
                                   static_cast<int>(sizeof kRefsItems / sizeof kRefsItems[0])};

// The initialiser exists for its side effect, the registration. It stands below the items and the
// template because it uses both.
const bool kRefsResources = [] {
    platform::resources::addDialogTemplate("TabRefs", kRefsTemplate);
    return true;
}();
}  // namespace

TabRefsBase::TabRefsBase(PWindowObject* parent) : PDialog(parent, "TabRefs", nullptr) { (void)kRefsResources; }

TabRefsBase::~TabRefsBase() {
    tabletSize_ = artworkSize_ = nullptr;
    byHeight_ = byWidth_ = byFactor_ = nullptr;
    height_ = width_ = nullptr;
    factor_ = nullptr;
    sizeGroup_ = nullptr;
    disable_ = nullptr;
}

int TabRefsBase::setupWindow() {
    PDialog::setupWindow();
    // The result is 1 on an error too, so a derived setupWindow has to test isError() itself
    // before using a control.
    if (isError()) return 1;
    tabletSize_ = new PStatic(this, kTabletSize);
    artworkSize_ = new PStatic(this, kArtworkSize);
    // The group box comes before the radio buttons, which receive it in their constructors.
    sizeGroup_ = new PGroupBox(this, kSizeGroup);
    byHeight_ = new PRadioButton(this, kByHeight, sizeGroup_);
    byWidth_ = new PRadioButton(this, kByWidth, sizeGroup_);
    byFactor_ = new PRadioButton(this, kByFactor, sizeGroup_);
    height_ = new PEdit(this, kHeight);
    width_ = new PEdit(this, kWidth);
    factor_ = new PComboBox(this, kFactor, 0);
    disable_ = new PButton(this, kDisable);
    return 1;
}
