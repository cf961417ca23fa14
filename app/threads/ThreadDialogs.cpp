/*
 * Hands the needle bar two callbacks that open the modal thread dialogs, adapting its arguments to
 * what those dialogs take.
 */
#include "threads/ThreadDialogs.h"
#include "threads/ThreadDatabase.h"

void installThreadDialogs() {
    NeedleBarSeams& seams = needleBarSeams();
    seams.runThreadChart = [](PWindowObject* parent, ThreadPalette& palette, const PString& brand, int& index,
                              const PString& caption, int& databaseChanged) {
        PString chart = brand;
        // Cleared first, so that the value read after the dialog tells of this run and not of an
        // earlier change.
        gThreadDBChanged() = 0;
        const int answer = runThreadChartDialog(parent, palette, chart, index, caption);
        databaseChanged = gThreadDBChanged();
        return answer;
    };
    seams.runThreadProperties = [](PWindowObject* parent, const ThreadProperty& thread, int readOnly, const PString&,
                                   const PString&) {
        // The property dialog can change the thread it is given, so it works on a copy.
        ThreadProperty copy = thread;
        return runThreadPropertyDialog(parent, copy, readOnly ? 1 : 0);
    };
}
