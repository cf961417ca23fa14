// Setting views: the small windows of a settings ribbon that each show and
// edit one setting label for one or more settings. A view owns its input
// control and its own copy of the shown value; a committed entry goes to the
// ribbon's updateSettings with the settings the view stands for. The registry
// maps a label's kind to the view kind that shows it.
#pragma once
#include "besko/PHandle.h"
#include "corvane/corvane_export.h"
#include "kestrow/PControl.h"
#include "tamsic/tamsic.h"

class PSView;
class PSRibbon;

// Makes a view for the label: (label, parent window (the ribbon), design
// window whose settings are shown).
using PSViewFactory = PSView* (*)(const PLabel& label, PWindow* parent, PWindow* designWin);

// One registry entry: a view kind, the label kind it shows and its factory.
// Entries are static objects that link themselves in front of one list while
// the library starts; lookup finds the entry registered last first.
class CORVANE_API PSViewRuntimeInfo {
public:
    PSViewRuntimeInfo(const char* viewKind, const char* labelKind, PSViewFactory factory);
    PSViewRuntimeInfo(const PSViewRuntimeInfo&) = default;
    PSViewRuntimeInfo& operator=(const PSViewRuntimeInfo&) = default;
    // The entry for the label kind, or null.
    static const PSViewRuntimeInfo* findRuntimeInfo(const PString& labelKind);
    // The factory's view; null without a factory.
    PSView* createView(const PLabel& label, PWindow* parent, PWindow* designWin) const;
    const PString& getViewKind() const { return viewKind_; }
    const PString& getLabelKind() const { return labelKind_; }

private:
    PString viewKind_;
    PString labelKind_;
    PSViewFactory factory_;
    const PSViewRuntimeInfo* next_;
};

// The font every view draws its label with and most give their control.
CORVANE_API const GFont& getRibbonFont();

class CORVANE_API PSView : public PWindow {
public:
    // The prototype form: no parent, no design window, no control.
    PSView(const PLabel& label, PAppInterface* app);
    // A view on the ribbon; the concrete view makes the control.
    PSView(const PLabel& label, PWindow* parent, PWindow* designWin);
    PSView(const PSView& o);
    PSView& operator=(const PSView&) = delete;
    ~PSView() override;
    const char* getClassName() const override { return "PSView"; }
    static PSViewRuntimeInfo classPSView;

    // The view for the label's kind, or null when the kind has none.
    static PSView* createView(const PLabel& label, PWindow* parent, PWindow* designWin);

    // Moves the control's content into the value: 0, or an error code.
    virtual int useInput() = 0;
    // The view kind's registry entry.
    virtual const PSViewRuntimeInfo* getRuntimeInfo() const { return &classPSView; }
    // The view's width: the label text (a display label's) + the control + 4.
    virtual int size();
    using PWindow::size;  // sizes the window
    // The size the control wants.
    virtual GPoint getInputSize() = 0;
    // Sizes the control to getInputSize.
    virtual void resizeControl();
    // Takes a copy of the setting as the value and fills the control.
    virtual void setData(const PSetting& setting) = 0;
    // One more setting the view stands for (not owned).
    virtual void addSetting(PSetting* setting);
    // Shows the settings the view stands for.
    virtual void refreshView() = 0;
    // Whether the view shows the label.
    virtual int isCompatible(const PLabel& label);

    int setupWindow() override;
    int resizeEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int processEvent(PEvent& e) override;
    // The commit rules by the control's notification code.
    int processNotificationEvent(PEvent& e) override;

    const PLabel* getLabel() const { return label_; }
    PList<PSetting*> getSettings() const { return settings_; }
    PControl* getControl() const { return control_; }
    // The window of the view's input: the control, or a view's own button.
    virtual PWindow* getControlWindow() const { return control_; }
    PSetting* getValue() const { return value_.get(); }
    // The design window whose settings are shown, or null.
    PWindow* getDesignWindow() const { return designWin_; }
    void set3D(int on);
    // The commit: the value goes to the ribbon for every shown setting.
    void updateRibbon();
    // Asks the ribbon to release the focus.
    void releaseFocus();

    // The label as a kind of label a view shows, or null for a plain one.
    static const PViewLabel* viewLabel(const PLabel& label) { return dynamic_cast<const PViewLabel*>(&label); }

protected:
    // The label's input width in cells (10 for a plain label) and sorting.
    static int labelEditWidth(const PLabel& label) { return viewLabel(label) ? viewLabel(label)->getEditWidth() : 10; }
    static int labelSorted(const PLabel& label) { return viewLabel(label) ? viewLabel(label)->getSorted() : 0; }
    // Whether the text is among the list's.
    static bool containsText(const PList<PString>& list, const PString& text);
    // 1 when the shown settings disagree (or there are none).
    int viewShouldBlank() const;
    // The ribbon this view sits on, or null.
    PSRibbon* getRibbon() const;
    // The value becomes a copy of the setting.
    void takeValue(const PSetting& setting) { value_ = PHandle<PSetting>(setting.copy()); }
    // A character cell of the control's font on the parent's device.
    GPoint cellSize() const;
    // (cells x character width, the height of a drop list of the control's
    // entries within the screen); before the control's window exists the
    // cell height + extra.
    GPoint dropListSize(int cells, int extraWithoutWindow) const;
    // The control at the right end of the view, vertically centred.
    void recalcPosition(int w, int h);

    PControl* control_ = nullptr;  // a child window: the view's window library frees it

private:
    const PLabel* label_;
    PWindow* designWin_;
    PHandle<PSetting> value_;
    int committing_ = 0;
    PList<PSetting*> settings_;

    friend class PSRibbon;
};

// Registers a view kind: its factory and its class entry.
#define PSVIEW_RUNTIME(View, LabelKind)                                                                           \
    PSViewRuntimeInfo View::class##View(#View, LabelKind,                                                         \
                                        [](const PLabel& label, PWindow* parent, PWindow* designWin) -> PSView* { \
                                            return new (std::nothrow) View(label, parent, designWin);             \
                                        });                                                                       \
    const PSViewRuntimeInfo* View::getRuntimeInfo() const { return &class##View; }
