// Dialogs of the window library over the window system's dialogs: the
// template names the controls; control objects made with the dialog as
// parent attach to them by id when the dialog is set up.
#pragma once
#include "kestrow/PWindowObject.h"

class PDialog : public PWindow {
public:
    // The dialog of the template resource of that name.
    PDialog(PWindowObject* parent, const PString& templateName, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PDialog"; }
    const PString& getTemplateName() const { return template_; }

    // Runs the dialog modally: 1 OK, 2 Cancel (or what closeWindow was
    // given); -1 when it cannot be made.
    virtual int execute();
    // Moves data into the controls (0, at set-up) or out of them (1, at OK).
    virtual void transfer(int direction) { (void)direction; }
    // OK: takes the controls' data and closes with 1. Cancel: closes with 2.
    virtual void okEvent();
    virtual void cancelEvent();
    // Ends a modal dialog with the result; destroys a modeless one.
    void closeWindow(int result);
    using PWindowObject::closeWindow;
    int isModal() const { return modal_ ? 1 : 0; }

    // The units the dialog shows values in, as the settings library reads
    // them: density unit, measure unit (2 millimetres, 4 inches), embroidery
    // unit and whether densities are absolute. A dialog without units of its
    // own answers those of the dialog it stands in (a page, its sheet's).
    int getDensityUnits() const;
    int getMeasureUnits() const;
    int getEmbroideryUnits() const;
    int isAbsoluteDensity() const;
    void setUnits(int densityUnits, int measureUnits, int embroideryUnits, int absoluteDensity);

    // Transfers data into the controls.
    int setupWindow() override;
    // IDOK and IDCANCEL (commands, or clicks through the default handling
    // of notifications) end the dialog.
    int processCommandEvent(PEvent& e) override;

    // The dialog procedure of every dialog object.
    static INT_PTR dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

protected:
    HWND makeHandle(HWND parent) override;

private:
    struct Units {
        int density = 1;
        int measure = 2;
        int embroidery = 0;
        int absoluteDensity = 0;
    };
    const Units& units() const;
    PString template_;
    bool modal_ = false;
    bool ownUnits_ = false;
    Units units_;
};
