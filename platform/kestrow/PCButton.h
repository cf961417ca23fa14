// The buttons of a command bar: child windows that report presses to their
// bar. A push button reports each press; a check button toggles; a radio
// button becomes the selected one of its group. A greyed button ignores the
// mouse and the select message.
#pragma once
#include "kestrow/GBitmap.h"
#include "kestrow/PWindowObject.h"

class PImageList;
class PCommandBar;

// How a button looks in each state.
class PCLook {
public:
    virtual ~PCLook() = default;
    // state: 0 unselected, 1 selected, 2 active (held down).
    virtual void draw(HDC dc, const RECT& r, int state, int greyed) const = 0;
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

// One image of an image list (not owned), drawn in every state.
class PCLookImageList : public PCLook {
public:
    PCLookImageList(PImageList* list, int index) : list_(list), index_(index) {}
    PImageList* getImageList() const { return list_; }
    int getImageIndex() const { return index_; }
    void draw(HDC dc, const RECT& r, int state, int greyed) const override;

private:
    PImageList* list_;
    int index_;
};

class PCButton : public PWindow {
public:
    // The message that makes a button act as if pressed.
    static constexpr UINT kSelectMessage = 0x500;

    // The button owns its look. It becomes a window when its bar has one.
    PCButton(int id, int x, int y, int width, int height, PCLook* look = nullptr);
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
    void setTipText(const PString& text) { tip_ = text; }
    const PString& getTipText() const { return tip_; }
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

    int processEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int mouseLDownEvent(PEvent& e) override;
    int mouseLUpEvent(PEvent& e) override;
    int mouseRUpEvent(PEvent& e) override;

protected:
    // Sends the bar a notification (PNotifyData through WM_NOTIFY).
    void notifyBar(int messageId, const GPoint& location);
    void setSelectedState(int on);

private:
    PCLook* look_ = nullptr;
    bool selected_ = false;
    bool greyed_ = false;
    bool pressed_ = false;
    bool groupStart_ = false;
    PString tip_;
};

// A button that toggles between selected and unselected at each press.
class PCCheck : public PCButton {
public:
    using PCButton::PCButton;
    const char* getClassName() const override { return "PCCheck"; }
    void activation() override;
};

// A button that is the selected one of its group once pressed.
class PCRadio : public PCButton {
public:
    PCRadio(int id, int x, int y, int width, int height, PCLook* look = nullptr, int groupStart = 0);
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
    const char* getClassName() const override { return "PCImageListRadio"; }
};
