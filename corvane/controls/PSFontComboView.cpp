/*
 * Places the font combo in the ribbon as the editor of a font setting, with a button that switches
 * between TrueType and embroidery fonts when the label allows both. setData passes the setting's
 * possible texts to the combo through a container and filters the list to one family; refreshView
 * and the button filter it again. image_ tells which family is shown, 1 for TrueType and 2 for
 * embroidery, and switching_ keeps a refresh from undoing the button's choice. useInput writes the
 * selected name back to the setting.
 */
#include "corvane/PSFontComboView.h"
#include "corrith/corrith.h"
#include "corvane/PFontCombo.h"
#include "corvane/PictureFiles.h"
#include "fosmere/EmbFonts.h"
#include "kestrow/PCButton.h"
#include <new>

namespace {
// These serve both as bits of the label's font type and as masks for FilterFonts, so they have to
// agree with the flags of the combo's entries.
constexpr int kTrueType = 1;
constexpr int kEmbroidery = 8;
constexpr int kSwitchW = 23, kSwitchH = 22;
// With the terminating zero this makes the 260 characters of MAX_PATH.
constexpr size_t kPSFontComboViewMaxPath = 259;
constexpr int kPSFontComboViewTypeIconsResource = 30000;

// Hands a setting's possible texts to the font combo: embroidery fonts with
// their preview picture in the font folder, the rest as TrueType fonts.
class PFontComboContainer : public IChoicesContainer {
public:
    PFontComboContainer(PFontCombo* combo, const PString& folder) : combo_(combo), folder_(folder) {}
    void addChoice(const PString& name) override {
        // Font type 1 means an embroidery font; any other type is added as TrueType.
        if (gGTextFontData.getFontType(name) != 1) {
            combo_->AddFont(name.c_str(), CFontObj::kTrueType);
            return;
        }
        int index = getEmbFontIndex(name);
        // An embroidery font without an index is left out of the combo.
        if (index < 0) return;
        MonoInfo font = MonoInfo::monoinfo(index);
        PString picture;
        if (!font.fileName.isEmpty()) {
            std::string file = font.fileName.str();
            // Dots become underscores so that the old extension stays part of the name: A.FNT
            // leads to A_FNT.PCX.
            for (char& c : file)
                if (c == '.') c = '_';
            std::string path = folder_.str() + file + ".PCX";
            // A path that does not fit gives no picture rather than a cut one.
            if (path.size() <= kPSFontComboViewMaxPath) picture = path.c_str();
        }
        // 24 is 8 + 16 and 40 is 8 + 32, so both special kinds keep the embroidery bit 8 and pass
        // the same filter as plain fonts.
        int flags = font.kind == 1 ? 24 : font.kind == 2 ? 40 : 8;
        combo_->AddEmbroideryFont(name.c_str(), picture.c_str(), flags);
    }

private:
    PFontCombo* combo_;
    // A reference, so the folder string must live as long as the container; setData keeps both as
    // locals.
    const PString& folder_;
};
}  // namespace

PSVIEW_RUNTIME(PSFontComboView, "PFontComboLabel")

PSFontComboView::PSFontComboView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PSView(label, parent, designWin) {
    // A label without view data gets an edit width of 10 and TrueType fonts only.
    const PViewLabel* kind = PSView::viewLabel(label);
    editWidth_ = kind ? kind->getEditWidth() : 10;
    int types = kind ? kind->getFontType() : kTrueType;
    setStyle(WS_CHILD);
    // The combo first: it makes sure the font-type icons are there.
    auto* combo = new PFontCombo(this, PControl::getUniqueControlId(), 35, 4, 50, 20, 0, 2, types);
    control_ = combo;
    // The switch button is made only when both families are allowed. Elsewhere switch_ stays null,
    // and the methods test for that.
    if ((types & kEmbroidery) && (types & kTrueType)) {
        auto* console = dynamic_cast<IConsoleApp*>(getApp());
        GBitmap strip;
        if (!strip.load(console ? console->getInstance() : nullptr, kPSFontComboViewTypeIconsResource))
            strip.load(nullptr, kPSFontComboViewTypeIconsResource);
        icons_.add(strip, RGB(255, 0, 255));
        look_ = new PCLookXPThemeImageList(&icons_, 1, GPoint(4, 4));
        look_->setImageIndex(1);
        switch_ = new PCButton(this, PControl::getUniqueControlId(), 35, 4, kSwitchW, kSwitchH, look_);
    }
    if (kind && kind->getSorted()) combo->setSorted(1);
    combo->setFont(getRibbonFont());
    resizeControl();
}

PFontCombo* PSFontComboView::getFontCombo() const { return static_cast<PFontCombo*>(control_); }

GPoint PSFontComboView::getInputSize() { return dropListSize(editWidth_, 2); }

// Adds the button's real width and the gap of 4, so a button 23 wide takes 27 more.
int PSFontComboView::size() {
    int w = PSView::size();
    if (switch_ && switch_->getHWND()) {
        RECT r;
        GetWindowRect(switch_->getHWND(), &r);
        w += static_cast<int>(r.right - r.left) + 4;
    }
    return w;
}

int PSFontComboView::resizeEvent(PEvent& e) {
    // The base class runs first, since the button is placed from the combo's position: a combo at
    // 60 puts it at 60 - 4 - 23 = 33.
    int r = PSView::resizeEvent(e);
    if (switch_ && control_ && control_->getHWND()) {
        RECT c;
        GetWindowRect(control_->getHWND(), &c);
        GPoint topLeft(c.left, c.top);
        screenToClient(topLeft);
        switch_->move(topLeft.x - 4 - kSwitchW, (getClientSize().y - kSwitchH) / 2);
    }
    return r;
}

void PSFontComboView::setData(const PSetting& setting) {
    takeValue(setting);
    const PViewLabel* kind = PSView::viewLabel(*getLabel());
    int filter = kind ? kind->getFontType() : kTrueType;
    // With the button present, the family of the current font decides what is listed, not the
    // label's full set.
    if (switch_) filter = gGTextFontData.getFontType(getValue()->getSelectedInd()) == 1 ? kEmbroidery : kTrueType;
    PFontCombo* combo = getFontCombo();
    // The 0 makes the tip without listing the installed fonts; the entries come from the setting
    // instead.
    combo->Initialize(0);
    PString folder;
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    if (PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr)
        folder = pictures::withBackslash(ws->getFontPath());
    PFontComboContainer container(combo, folder);
    // Fills the combo's map but not its visible list. Names already there from an earlier call are
    // kept as they are.
    getValue()->_getPossibleStrings(container);
    // Rebuilds the list, so it has to come before the text is set.
    combo->FilterFonts(filter);
    combo->setText(getValue()->getString());
    if (switch_) showSwitchImage(filter == kEmbroidery ? 2 : 1);
    resizeControl();
}

void PSFontComboView::refreshView() {
    PFontCombo* combo = getFontCombo();
    // Returns before the first setting is read, as a blank view may have none to show.
    if (viewShouldBlank()) {
        combo->clear();
        return;
    }
    PSetting* shown = getSettings()[0];
    // The list follows the family of the shown font, except during a switch by the button, when
    // that font may still be of the other family.
    if (switch_ && !switching_) {
        int embroidery = gGTextFontData.getFontType(shown->getSelectedInd()) == 1;
        combo->FilterFonts(embroidery ? kEmbroidery : kTrueType);
        showSwitchImage(embroidery ? 2 : 1);
    }
    combo->setText(shown->getString());
}

// Returns -1 without a value. If the setting does not take the name, the combo goes back to the
// setting's own text and the code is passed on.
int PSFontComboView::useInput() {
    if (!getValue()) return -1;
    int r = getValue()->setString(getFontCombo()->getSelString());
    if (r != 0) getFontCombo()->setText(getValue()->getString());
    return r;
}

int PSFontComboView::processNotificationEvent(PEvent& e) {
    if (e.getNotifyCode() != 0 || !switch_ || e.getCommandId() != switch_->getId())
        return PSView::processNotificationEvent(e);
    PFontCombo* combo = getFontCombo();
    PString name;
    // The selected name must be saved before FilterFonts, which clears the list. Each family thus
    // remembers its last font and gets it back on the next switch.
    if (image_ == 1) {
        gGTextFontData.setLastTTFont(combo->getSelString());
        combo->FilterFonts(kEmbroidery);
        showSwitchImage(2);
        name = gGTextFontData.getLastEmbFont();
    } else {
        gGTextFontData.setLastEmbFont(combo->getSelString());
        combo->FilterFonts(kTrueType);
        showSwitchImage(1);
        name = gGTextFontData.getLastTTFont();
    }
    // No font of this family has been remembered yet, so the first row is taken.
    if (name.isEmpty())
        combo->setSelIndex(0);
    else
        combo->setSelString(name);
    // The refresh this commit causes keeps the family just chosen.
    switching_ = 1;
    updateRibbon();
    switching_ = 0;
    return 1;
}

// image_ is more than the picture's number: the next click reads it to know which family to leave.
void PSFontComboView::showSwitchImage(int image) {
    image_ = image;
    if (look_) look_->setImageIndex(image);
    if (switch_ && switch_->getHWND()) switch_->repaint();
}
