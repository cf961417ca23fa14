// The Three Letter Monogram tool: a base line and a height dragged with a
// text box; the tool asks for the monogram's letters and decorations when no
// text is set and sets the monogram. Without a drawn base line the monogram
// goes onto the window's stored text base line, which then moves on by a
// monogram and a quarter, so that the next one stands beside it.
// P3LetterDialog asks for the text and the decorations.
#pragma once
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include "texttools/PBaseLine.h"
#include "texttools/PGTextTool.h"
#include <memory>

class PAppInterface;

class P3LetterDialog : public PDialog {
public:
    static constexpr const char* kTemplate = "P3LETDLG";
    enum { kText = 24102, kDecorations = 24103 };
    static constexpr int kTextLimit = 42;

    // The tools pass no application.
    P3LetterDialog(PWindowObject* parent, PAppInterface* app);
    ~P3LetterDialog() override;
    // Where the texts come from and go on OK (not owned; decorations may be
    // null); set before execute.
    virtual void setTexts(PString* text, PString* decorations);
    int setupWindow() override;
    void transfer(int direction) override;

private:
    PEdit* textEdit_ = nullptr;
    PEdit* decorationsEdit_ = nullptr;
    PString* text_ = nullptr;
    PString* decorations_ = nullptr;
};

class P3Letter : public PGTextTool {
public:
    // The monogram's line when there is none: this long, centred on the press.
    static constexpr double kDefaultLine = 300.0;
    // How far the stored base line moves on, in monogram heights.
    static constexpr double kNextLineStep = 1.25;

    P3Letter();
    ~P3Letter() override;
    int processEvent(PEvent& e, int& done) override;
    // A fresh text box; done cleared.
    void cleanup(int flag) override;
    int beforeActivation() override;
    void setActiveWindow(PWindowObject* w) override { PGTextTool::setActiveWindow(w); }
    PTextBox* getTextBox() const { return textBox_.get(); }

private:
    void showMonogramStatus(DozWin* window);
    // The monogram as the pending command: 1 made.
    int buildMonogram(DozWin* window, int& produce);

    std::unique_ptr<PTextBox> textBox_;
    int monogramDone_ = 0;
    PSetting* decorations_;  // in the main list, which owns it
    PSetting* compress_;     // in the main list, which owns it
};
