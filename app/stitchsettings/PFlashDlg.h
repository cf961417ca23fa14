// The style dialog: lists the stored styles by name, loads the chosen one
// into the form (name, description, hot key and a summary of its settings),
// lets the user change its settings in the settings sheet in style mode,
// save the form as a new style or over one, delete a style, bind a hot key,
// clear the form and copy the summary to the clipboard as text.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "designwin/PClipboardEdit.h"
#include "stitchsettings/FlashDlgBase.h"
#include "tamsic/PFStyle.h"
#include "tamsic/tamsic.h"

class ICellGrid;
class PHotKeyHandle;
class PHotTable;

class PFlashDlg : public FlashDlgBase {
public:
    // The style dialog's clipboard edit: it registers "STYLECLIPBOARD" for
    // itself and puts the summary on the clipboard as plain text, with its
    // terminating zero.
    class PStyleClipboardEdit : public PClipboardEdit {
    public:
        explicit PStyleClipboardEdit(PWindowObject* owner);
        ~PStyleClipboardEdit() override;
        void clearText() { text.empty(); }
        void setText(const PString& t) { text = t; }
        const PString& getText() const { return text; }
        // Empties the clipboard and puts the text there: what the clipboard
        // answers, 0 without an owner or when it cannot be opened or emptied.
        int copy() override;
        // Nothing: 0.
        int cut() override;
        // Opens the clipboard and reads the text without using it: 1, 0 when
        // the clipboard cannot be opened.
        int paste() override;
        int undoCut() override;
        int undoPaste() override;

    private:
        PString text;
    };

    // Messages and captions (string ids).
    enum : int {
        kStylesCaption = 599,
        kStyleSettingsCaption = 587,
        kNoSettingsText = 882,
        kCannotLocate = 600,
        kConfirmDelete = 601,
        kNoName = 602,
        kNoSettings = 603,
        kHotKeyNotAvailable = 1315,
        kSaveStyleCaption = 1563,
        kCloseUnsaved = 1564,
        kCannotSave = 61201,
        kCannotDelete = 61202,
        kHotKeyNotRegistered = 61203,
        kDropUnsaved = 61204
    };

    // allSettings: every setting of the program (copied); hotTable: the
    // application's hot-key table (not owned, may be null).
    PFlashDlg(const PSetBag& allSettings, PWindowObject* parent, PHotTable* hotTable, PAppInterface* app = nullptr);
    ~PFlashDlg() override;
    const char* getClassName() const override { return "PFlashDlg"; }

    // Loads the stored styles and shows "Normal" (or the box's first match).
    int setupWindow() override;
    // Done: asks first when the form's settings are not saved.
    void okEvent() override;
    int processNotificationEvent(PEvent& e) override;

    // The name box's notifications: 1 handled, 0 not.
    virtual int nameEvent(PEvent& e);
    virtual void fillNameList();
    virtual void saveEvent();
    virtual void deleteEvent();
    virtual void clearEvent();

    PHandle<PFStyle> findStyleByName(const PString& name) const;
    void lockStyleControls(int readOnly);
    void loadSelectedStyle();
    void editStyleSettings();
    void refreshSummary();
    void copySummaryToClipboard();
    // Binds the field's key to the style: 1 accepted or nothing to do, 0
    // refused (the field shows the style's previous key again).
    int applyHotKey(PHandle<PFStyle> style);
    int hotKeyEvent(PEvent& e);

    // ---- what the form holds, for tests ----
    const PList<PHandle<PFStyle>>& getStyles() const { return styles; }
    const PList<PSetting*>& getStyleSettings() const { return styleSettings; }
    const PSetBag& getAllSettings() const { return allSettings; }
    int isUnsaved() const { return unsaved; }
    ICellGrid* getGrid() const { return grid; }

private:
    // Shows a message on the dialog, captioned with the application's title:
    // the box's answer (0 OK, 1 Cancel, 2 Yes, 3 No).
    int message(int kind, const PString& text);
    PString formatString(int id, const PString& arg) const;
    // When the form has unsaved settings, whether the user lets them go.
    bool mayDropUnsaved();
    // The settings of the form, each label once (the last setting of a label
    // wins), in the order their labels first appear.
    PList<PSetting*> settingsByLabel() const;
    void dropStyleSettings();

    PList<PHandle<PFStyle>> styles;
    ICellGrid* grid = nullptr;  // a child window object of the summary's place
    PSetBag allSettings;
    PList<PSetting*> styleSettings;  // owned
    PHotTable* hotTable = nullptr;   // the application's; not owned
    int unsaved = 0;
    PString loadedName;
    double designDensity = 0;
};
