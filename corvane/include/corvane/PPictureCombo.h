// The picture combos' loading protocol: the list gets its texts at once and
// a worker thread fills in the pictures one by one, starting three entries
// above the selection and wrapping round. One worker at a time; the owner
// stops it with the stop event and pumps messages until its done event is
// set; a worker that ran to its end sends message 2024 to the control, on
// whose thread onLoadComplete then runs.
#pragma once
#include "corvane/corvane_export.h"
#include "kestrow/PImgComboBox.h"
#include <vector>

class PProfileWorkstationContext;

class CORVANE_API PPictureCombo : public PImgComboBox {
public:
    // The message a worker that ran to its end sends to its control.
    static constexpr UINT kLoadComplete = 2024;

    PPictureCombo(const PPictureCombo&) = delete;
    PPictureCombo& operator=(const PPictureCombo&) = delete;
    ~PPictureCombo() override;

    // The base's set-up, then the control's procedure becomes the combo's.
    int setupWindow() override;
    // The base adds every text; then the pictures start loading.
    void addStrings(const PList<PString>& texts) override;
    // Closes both events and forgets them and the worker.
    virtual void onLoadComplete();
    // Stops a running worker, then puts the control's procedure back.
    int destroyEvent(PEvent& e) override;

    // Whether a worker is recorded (tests and the filters look).
    int isLoading() const { return worker_ ? 1 : 0; }

protected:
    PPictureCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind, int keepStrings,
                  PAppInterface* app);
    PPictureCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app);

    // Image 0: a picture of w x h pixels in the transparent colour magenta.
    void addDefaultPicture(int w, int h);
    // The workstation context of the control's application, or null.
    PProfileWorkstationContext* appWorkstation() const;
    // Lists the names afresh: a running worker is stopped first (it would
    // put pictures on the new list by stale index), the shown entry stays
    // shown when it is listed again, and a fresh load starts.
    void refill(const std::vector<PString>& names);

    // Starts the worker unless one is recorded.
    void startLoading();
    // Stops a running worker (see the class comment) and forgets it.
    void KillWorkerThread();
    // Whether the owner asked the running worker to stop.
    int stopRequested() const;

    // The entry's picture (a new bitmap the caller frees) or null; called on
    // the worker thread.
    virtual HBITMAP loadPicture(const PString& name) = 0;
    // The image index for a picture the image list refused: each kind of
    // combo decides (-1: none; image 0 keeps the default picture).
    virtual int refusedPicture(const PString& name) {
        (void)name;
        return -1;
    }
    // Whether a loaded row of an open drop-down list is repainted at once.
    virtual int repaintsOpenList() const { return 0; }

private:
    static DWORD workerThreadProc(LPVOID combo);
    static LRESULT comboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void closeEvents();

    HANDLE stop_ = nullptr;
    HANDLE done_ = nullptr;
    HANDLE worker_ = nullptr;
    WNDPROC previous_ = nullptr;
};
