// The buttons of a command bar: child windows that report presses to their
// bar. A push button reports each press; a check button toggles; a radio
// button becomes the selected one of its group. A greyed button ignores the
// mouse and the select message.
#pragma once
#include "kestrow/GBitmap.h"
#include "kestrow/PWindowObject.h"

class PImageList;
class PCommandBar;
class PTooltip;

// How a button looks in each state.
class PCLook {
public:
    virtual ~PCLook() = default;
    // state: 0 unselected, 1 selected, 2 active (held down).
    virtual void draw(HDC dc, const RECT& r, int state, int greyed) const = 0;
    // Nonzero when the look paints the whole button, face and edge, in the
    // full client rectangle; otherwise it paints inside the raised edge.
    virtual int drawsWholeButton() const { return 0; }
};

// Three pictures: unselected, selected and active.
class PCLookBitmap : public PCLook {
public:
    PCLookBitmap(const GBitmap& unselected, const GBitmap& selected, const GBitmap& active)
        : unselected_(unselected), selected_(selected), active_(active) {}
    const GBitmap& getUnselected() const { return unselected_; }
    const GBitmap& getSelected() const { return selected_; }
    const GBitmap& getActive() const { return active_; }
    void setBitmaps(const GBitmap& unselected, const GBitmap& selected, const GBitmap& active);
    void draw(HDC dc, const RECT& r, int state, int greyed) const override;

private:
    GBitmap unselected_;
    GBitmap selected_;
    GBitmap active_;
};

// One image of an image list (not owned), drawn in every state: centred, or
// at an offset from the button's top-left corner when one is given.
class PCLookImageList : public PCLook {
public:
    PCLookImageList(PImageList* list, int index) : list_(list), index_(index) {}
    PCLookImageList(PImageList* list, int index, const GPoint& offset)
        : list_(list), index_(index), offset_(offset), hasOffset_(true) {}
    PImageList* getImageList() const { return list_; }
    int getImageIndex() const { return index_; }
    void setImageIndex(int index) { index_ = index; }
    void draw(HDC dc, const RECT& r, int state, int greyed) const override;

private:
    PImageList* list_;
    int index_;
    GPoint offset_;
    bool hasOffset_ = false;
};

// The themed look: one image of a list (not owned) at an offset from the
// button's corner, on the button face; a flat button shows its edge only
// while it is selected or held down.
class PCLookXPThemeImageList : public PCLook {
public:
    // style: 1 draws the image over the face colour.
    PCLookXPThemeImageList(PImageList* list, int style, const GPoint& offset)
        : list_(list), style_(style), offset_(offset) {}
    void setIsFlat(int flat) { flat_ = flat != 0; }
    int isFlat() const { return flat_ ? 1 : 0; }
    void setImageIndex(int index) { index_ = index; }
    int getImageIndex() const { return index_; }
    PImageList* getImageList() const { return list_; }
    int getStyle() const { return style_; }
    void draw(HDC dc, const RECT& r, int state, int greyed) const override;
    int drawsWholeButton() const override { return 1; }

private:
    PImageList* list_;
    int style_;
    GPoint offset_;
    int index_ = 0;
    bool flat_ = false;
};

// The themed look over a picture strip that the look fills from a bitmap
// resource of square pictures, as high as the strip.
class PCLookXPThemeCImageList : public PCLookXPThemeImageList {
public:
    using PCLookXPThemeImageList::PCLookXPThemeImageList;
    // Replaces the list's pictures with the strip of the bitmap resource
    // (the module's, else the program's); 1 when it was found.
    int loadResourceForImageList(HINSTANCE module, int resourceId, COLORREF transparent);
};

class PCButton : public PWindow {
public:
    // The message that makes a button act as if pressed.
    static constexpr UINT kSelectMessage = 0x500;

    // The button owns its look. It becomes a window when its bar has one.
    PCButton(int id, int x, int y, int width, int height, PCLook* look = nullptr);
    // A button on any window: it is made with its parent's window, and a
    // press reaches the parent as a click (WM_COMMAND with code 0 and the
    // button's window), as an ordinary push button's does.
    PCButton(PWindowObject* parent, int id, int x, int y, int width, int height, PCLook* look = nullptr);
    PCButton(const PCButton&) = delete;
    PCButton& operator=(const PCButton&) = delete;
    ~PCButton() override;
    const char* getClassName() const override { return "PCButton"; }

    PCLook* getLook() const { return look_; }
    void setLook(PCLook* look);

    virtual void select();
    virtual void unselect();
    int isSelected() const { return selected_ ? 1 : 0; }
    // Greyed buttons ignore presses, right clicks and the select message.
    void setGreyed(int on);
    int isGreyed() const { return greyed_ ? 1 : 0; }
    // Also the text the tip window (when attached) shows for the button.
    void setTipText(const PString& text);
    const PString& getTipText() const { return tip_; }
    // The tip window the button shows its text in (not owned); attachToTip
    // registers the button there with its text.
    void setTipWindow(PTooltip* tip) { tipWindow_ = tip; }
    PTooltip* getTipWindow() const { return tipWindow_; }
    void attachToTip();
    // The chosen one: a selected radio or check button.
    int isActive() const { return isSelected(); }
    // Radio buttons: a group runs from a group-start button to the next.
    int isGroupStart() const { return groupStart_ ? 1 : 0; }
    void setGroupStart(int on) { groupStart_ = on != 0; }
    // The bar the button belongs to, or null.
    PCommandBar* getBar() const;

    // What a completed press does: a push button reports it to its bar.
    virtual void activation();
    // A right-button release at the point (button coordinates): reported to
    // the bar with the point in the bar's coordinates.
    virtual void rClick(const GPoint& point);

    // Continuous mode for the left (right) mouse button: a press acts at
    // once (activation, rClick) and again every kRepeatInterval ms while the
    // button is held; letting go ends the press with release() and acts no
    // more. Off by default.
    void setContinuousMode(int on) { continuous_ = on != 0; }
    void setRightContinuousMode(int on) { rightContinuous_ = on != 0; }
    int isContinuousMode() const { return continuous_ ? 1 : 0; }
    int isRightContinuousMode() const { return rightContinuous_ ? 1 : 0; }
    // The end of a held press in continuous mode; nothing here.
    virtual void release() {}
    // Whether a continuous press is under way: 0 none, 1 left, 2 right.
    int getHeldButton() const { return held_; }
    // A held button acts at once, again after a pause that a click never
    // lasts, then at the repeat rate.
    static constexpr UINT kRepeatDelay = 400;
    static constexpr UINT kRepeatInterval = 100;
    static constexpr UINT_PTR kRepeatTimer = 0x5C01;

    int processEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int mouseLDownEvent(PEvent& e) override;
    int mouseLUpEvent(PEvent& e) override;
    int mouseRUpEvent(PEvent& e) override;
    int mouseRDownEvent(PEvent& e) override;
    int timerEvent(PEvent& e) override;

protected:
    // Sends the bar a notification (PNotifyData through WM_NOTIFY); a button
    // outside a bar tells its parent of a click only.
    void notifyBar(int messageId, const GPoint& location);
    void setSelectedState(int on);
    int autoCreate() const override { return standalone_ ? 1 : 0; }

private:
    PCLook* look_ = nullptr;
    PTooltip* tipWindow_ = nullptr;
    bool standalone_ = false;
    bool selected_ = false;
    bool greyed_ = false;
    bool pressed_ = false;
    bool groupStart_ = false;
    bool continuous_ = false;
    bool rightContinuous_ = false;
    int held_ = 0;
    bool repeating_ = false;  // past the first pause of a held press
    PString tip_;
    void startHeld(int button);
    void endHeld();
};

// A button that toggles between selected and unselected at each press.
class PCCheck : public PCButton {
public:
    using PCButton::PCButton;
    const char* getClassName() const override { return "PCCheck"; }
    // Off: a press only reports itself, the state stays (the owner sets it).
    void setStrongCheck(int on) { strong_ = on != 0; }
    int isStrongCheck() const { return strong_ ? 1 : 0; }
    void activation() override;

private:
    bool strong_ = true;
};

// A button that is the selected one of its group once pressed.
class PCRadio : public PCButton {
public:
    PCRadio(int id, int x, int y, int width, int height, PCLook* look = nullptr, int groupStart = 0);
    PCRadio(PWindowObject* parent, int id, int x, int y, int width, int height, PCLook* look, int groupStart = 0);
    const char* getClassName() const override { return "PCRadio"; }
    // Selecting a radio button unselects the others of its group.
    void select() override;
    void activation() override;
};

// A radio button drawn from three pictures.
class PCBitmapRadio : public PCRadio {
public:
    PCBitmapRadio(int id, const GBitmap& unselected, const GBitmap& selected, const GBitmap& active, int x, int y,
                  int width, int height, int groupStart = 0);
    const char* getClassName() const override { return "PCBitmapRadio"; }
    PCLookBitmap* getBitmapLook() const { return dynamic_cast<PCLookBitmap*>(getLook()); }
};

// A radio button drawn from one image of an image list.
class PCImageListRadio : public PCRadio {
public:
    PCImageListRadio(int id, PImageList* list, int imageIndex, int width, int height, int groupStart = 0);
    // On any window, its image drawn at the offset inside the button.
    PCImageListRadio(PWindowObject* parent, int id, PImageList* list, int imageIndex, int x, int y, int width,
                     int height, const GPoint& imageOffset);
    const char* getClassName() const override { return "PCImageListRadio"; }
};

// A push button drawn from one image of an image list, on any window.
class PCImageListButton : public PCButton {
public:
    PCImageListButton(PWindowObject* parent, int id, PImageList* list, int imageIndex, int x, int y, int width,
                      int height, const GPoint& imageOffset);
    const char* getClassName() const override { return "PCImageListButton"; }
};
