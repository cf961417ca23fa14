// The New Design dialog: the recipe of a new design (its style, effect
// preset, start and stop location and machine format), and "Make Default",
// which makes the current choices the next new design's. The caller's
// strings, options and start/stop choice are its targets: the recipe and the
// preset follow the selection, the rest is taken out on OK.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "broskel/CMachineFormatsComboBox.h"
#include "broskel/CMachineFormatsEditButton.h"
#include "firrow/StitchOptions.h"
#include "seltools/RecipeDlgBase.h"

class PComboBox;
class PFStyle;
class PProfileMachineContext;
class PProfileUserContext;
class PProfileWorkstationContext;

class PRecipeDlg : public RecipeDlgBase {
public:
    // The mark of an entry that is a current default.
    static constexpr int kDefaultMark = 2614;

    PRecipeDlg(PString* recipe, PString* preset, PProfileUserContext* user, PProfileMachineContext* machine,
               PWindowObject* parent, PAppInterface* app);
    // Frees the loaded styles and lets go of the two machine-format controls.
    ~PRecipeDlg() override;
    const char* getClassName() const override { return "PRecipeDlg"; }

    // The machine-format targets: a name without options changes nothing, a
    // null name clears both.
    void setFormatTarget(PString* name, StitchOptions* options);
    void setStartStopTarget(int* startStop) { startStop_ = startStop; }
    void setRecipe(const PString& text);

    int setupWindow() override;
    int processNotificationEvent(PEvent& e) override;
    void transfer(int direction) override;

    // The loaded styles, in the style library's order.
    const PList<PHandle<PFStyle>>& getStyles() const { return styles_; }
    CMachineFormatsComboBox& getMachineFormats() { return formats_; }

private:
    PString markText() const;
    PString withoutMark(const PString& text) const;
    bool hasMark(const PString& text) const;
    void fillRecipeList(const PString& id, int mark);
    void fillStartStop();
    void fillPresets();
    void updateMakeDefault();
    void makeDefault();
    void markSelectedAsDefault(PComboBox& combo, const PString& text);
    void unmarkDefaultEntry(PComboBox& combo);
    PFStyle* findLoadedStyleByName(const PString& name) const;
    PProfileWorkstationContext* workstation() const;

    CMachineFormatsComboBox formats_;
    CMachineFormatsEditButton formatEdit_;
    PString* recipe_;
    PString* preset_;
    PList<PHandle<PFStyle>> styles_;
    PString* formatName_ = nullptr;
    StitchOptions* formatOptions_ = nullptr;
    int* startStop_ = nullptr;
    PAppInterface* app_;
    PProfileUserContext* user_;
    PProfileMachineContext* machine_;
};
