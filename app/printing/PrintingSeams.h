// What the printing subsystem asks of the application and of subsystems
// built apart from it. Each is set by the side that provides it; unset, the
// step that needed it is unavailable (a 3-D view's Print button is
// disabled) or done at once (a drawing task runs to its end in one go).
#pragma once
#include "besko/PString.h"
#include <functional>

class PchWin;
class PTask;
class PWindow;
class PWindowObject;
struct View3DSettings;

struct PrintingSeams {
    // Prints the 3-D view's picture file for the design window, scaled to
    // the page when fitToPage is set, else at its true size; the owner is
    // the view. Answers the print job's result.
    std::function<int(PWindowObject* owner, PchWin* window, const PString& picturePath, int fitToPage)> print3DView;
    // The application's queue of time-sliced tasks: takes the task (owned
    // from then on) and answers 1.
    std::function<int(PTask*)> queueTask;
    // The print settings sheet for the owner window (unset: the print
    // dialogs' settings button is disabled).
    std::function<void(PWindow* owner)> showPrintSettingsSheet;
    // The main window's 3-D view settings, whose shading a worksheet's 3-D
    // picture takes (unset or null: the settings' defaults).
    std::function<const View3DSettings*()> view3DSettings;
};

PrintingSeams& printingSeams();
