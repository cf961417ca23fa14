// The connection-end combo: each entry shows the outline of the named custom
// connection end, read from its cached picture (<connection end
// folder>\<name>.pcx) or drawn from the end and saved there. The combo keeps
// a copy of every end it has listed.
#pragma once
#include "corvane/PPictureCombo.h"
#include "tamsic/Sequins.h"
#include <map>
#include <string>

class CORVANE_API PCustomConnectionEndCombo : public PPictureCombo {
public:
    PCustomConnectionEndCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                              int keepStrings, PAppInterface* app = nullptr);
    // The combo of the parent's dialog template, set up at once.
    PCustomConnectionEndCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app = nullptr);
    // Stops a worker that still runs.
    ~PCustomConnectionEndCombo() override;
    const char* getClassName() const override { return "PCustomConnectionEndCombo"; }

    // The base adds the entry; an end the settings library knows is kept.
    int InternalAddString(const PString& text, int image) override;
    int InternalInsertString(int position, const PString& text, int image) override;
    // Lists every kept end, after stopping a worker that still runs, and
    // loads them afresh; the argument is not used.
    void FilterConnectionEnds(int unused);
    // Starts loading the pictures (one worker at a time).
    void LoadCustomConnectionEnds() { startLoading(); }
    // The cached picture: the workstation context's connection end folder.
    PString GetCustomConnectionEndFileName(const PString& name) const;
    // The cached picture when trusted, else drawn and saved; null when
    // nothing is drawn.
    HBITMAP GetCustomConnectionEndBitmap(const PString& name);
    // The end's outline as an open line; the round end for the round end or
    // an invalid identifier; null for a name the settings library lacks.
    HBITMAP CreateCustomConnectionEndBitmap(const PString& name) const;
    // The round end: a half circle.
    HBITMAP CreateRoundBitmap() const;

protected:
    HBITMAP loadPicture(const PString& name) override { return GetCustomConnectionEndBitmap(name); }

private:
    void keep(const PString& name);
    std::map<std::string, PCustomConnectionEnd> ends_;
};
