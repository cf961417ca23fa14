// What the needle bar needs of the thread and editing subsystems built later:
// the thread bar, the palette commands and the dialogs its palette menu
// opens. Each is set by the subsystem that builds it, as the program does at
// start-up; without one, the step that needed it does nothing.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include <functional>
#include <vector>

class DozWin;
class INeedleBar;
class PCommand;
class PWindowObject;
class UnifiedDesign;

// The main window's thread bar as the needle bar sees it.
class IThreadBar {
public:
    virtual ~IThreadBar() = default;
    // The brand the bar shows (1: the custom brand) and that brand's threads.
    virtual int getBrand() const = 0;
    virtual const ThreadPalette& getPalette() const = 0;
    // Reads the brand's threads again from the thread database and repaints.
    virtual void reload() = 0;
    // The needle bar that sits in the thread bar (not owned).
    virtual void setNeedleBar(INeedleBar* bar) = 0;
};

struct NeedleBarSeams {
    // The thread command in its add form: execute appends the thread as a
    // new needle of the bar, undo takes it back with the bar's view as it
    // was. The command is the caller's.
    std::function<PCommand*(DozWin*, INeedleBar*, const ThreadProperty&)> makeAddThreadCmd;
    // The thread command in its replace form: execute gives the needle at
    // the index the new thread, undo the old one.
    std::function<PCommand*(DozWin*, INeedleBar*, const ThreadProperty& oldThread, const ThreadProperty& newThread,
                            int index)>
        makeReplaceThreadCmd;
    // Deletes the palette entries no segment uses and renumbers the rest;
    // undoable.
    std::function<PCommand*(DozWin*, UnifiedDesign*, const PList<int>& usedNeedles)> makeRemoveNeedlesCmd;
    // Replaces the design's palette by the edited one, moving each needle by
    // the mapping (entry i: the edited row of old needle i, -1 for a needle
    // no segment uses); undoable.
    std::function<PCommand*(DozWin*, UnifiedDesign*, const std::vector<int>& mapping, const ThreadPalette& edited)>
        makeChangePaletteCmd;
    // The thread chart over the palette, starting at index (-1 none), titled
    // caption: 1 when the user chose a thread (index then names it).
    // databaseChanged is set when the chart added to or cleared the custom
    // threads.
    std::function<int(PWindowObject* parent, ThreadPalette& palette, const PString& brand, int& index,
                      const PString& caption, int& databaseChanged)>
        runThreadChart;
    // The thread's property dialog titled caption with one page captioned
    // pageCaption, read-only when asked: 1 when confirmed.
    std::function<int(PWindowObject* parent, const ThreadProperty& thread, int readOnly, const PString& caption,
                      const PString& pageCaption)>
        runThreadProperties;
    // The rename dialog showing the name: 1 (OK, name then holds the text)
    // or 2 (cancelled).
    std::function<int(PWindowObject* parent, PString& name)> runRenamePalette;
    // The palette editor on the window's palette: 1 (OK: edited and mapping
    // filled) or 2 (cancelled).
    std::function<int(PWindowObject* parent, ThreadPalette& edited, std::vector<int>& mapping)> runEditPalette;
    // The laser settings of the needle of the window's design: -1 when the
    // design's plotter chart has no entry for the needle, else the dialog's
    // answer.
    std::function<int(DozWin*, int needle, double masterDensity, PWindowObject* parent)> runPlotterSettings;
};

// The process's seams.
NeedleBarSeams& needleBarSeams();
