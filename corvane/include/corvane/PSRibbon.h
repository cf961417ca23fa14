// The settings ribbon: a strip of one or more rows that shows one view per
// setting label of the current selection or tool, finding or making each view
// through the view registry. Views are laid out left to right; what does not
// fit hides behind the more button. A committed change reaches
// updateSettings, which a program's ribbon turns into an undoable command.
//
// The ribbon keeps raw pointers to the settings handed to add until the next
// clear: callers clear it before they free those settings.
#pragma once
#include "corvane/PSView.h"
#include "kestrow/PRibbon.h"

class IDesignWin;
class PSMore;

class CORVANE_API PSRibbon : public PRibbon {
public:
    // rowHeight, margin and gap go to the base ribbon; the ribbon is always
    // maxRows rows high.
    PSRibbon(PWindowObject* parent, int16_t rowHeight, int16_t margin, int16_t gap, uint16_t maxRows,
             PAppInterface* app);
    ~PSRibbon() override;
    const char* getClassName() const override { return "PSRibbon"; }

    // The base's set-up, then the more button.
    int setupWindow() override;
    // Appends the settings and makes the views they need: 0, or -1 when a
    // label's view cannot be made.
    virtual int add(PList<PSetting*>& settings, IDesignWin* designWin);
    // 0 and nothing changes when the list is the one shown; else clear and add.
    int clearAndReplaceWith(PList<PSetting*>& settings, IDesignWin* designWin);
    // Forgets the settings and closes every view.
    virtual void clear();
    // Writes the value into each setting; answers 0. Program ribbons make a
    // command of it.
    virtual int updateSettings(PSetting* value, const PList<PSetting*>& settings);
    // Lays the views out in the rows, the more button after what fits.
    void organize() override;
    // Pages to the settings that did not fit (nothing here).
    virtual void forward() {}
    // Ends an entry's keyboard focus (nothing here).
    virtual void releaseFocus() {}
    // The view of the setting shows it afresh; answers 0.
    int refreshView(const PSetting& setting);
    // Every view but the font views shows its settings afresh (not while the
    // ribbon updates); answers 0.
    int refreshAllViews();

    int processEvent(PEvent& e) override;
    int paintEvent(PEvent& e) override;
    int resizeEvent(PEvent& e) override;

    PSMore* getMoreButton() const { return more_; }
    int isMoreAllowed() const { return moreAllowed_; }
    const PList<PSetting*>& getSettingBag() const { return bag_; }

protected:
    // The first view, in display order, that shows the setting's label.
    PSView* getViewer(const PSetting& setting);

private:
    void sizeRibbon();
    int insertView(PSView* view);
    uint16_t maxRows_;
    PSMore* more_ = nullptr;
    PSView* startView_ = nullptr;
    PSView* stopView_ = nullptr;
    PSView* sequinShowView_ = nullptr;
    PList<PSetting*> bag_;
    int moreAllowed_ = 1;
};
