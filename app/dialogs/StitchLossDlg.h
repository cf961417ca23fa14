// The stitch-loss warning, asked before an action throws away stitches the
// user edited by hand: "Yes", "No", "Yes to All Future Actions" and "Tell Me
// More", which explains the choice in a dialog of its own and leaves the
// warning open.
#pragma once
#include "besko/PString.h"
#include "mfc/CWnd.h"
#include <vector>

class StitchLossDlg : public CDialog {
public:
    enum { IDD = 7000, kTellMeMore = 1000, kYesToAll = 1001, kMessage = 1002, kIcon = 1003 };
    // The name a test scripts the dialog by.
    static constexpr const char* kTemplate = "#7000";
    // The caption becomes the window's title, the text the question.
    StitchLossDlg(const PString& caption, const PString& text);
    // DoModal answers 6 "Yes", 7 "No", 1001 "Yes to All Future Actions", or
    // 2 when the dialog is closed with Escape or its close box.
    const PString& getCaption() const { return caption_; }
    const PString& getText() const { return text_; }
    // The explanation "Tell Me More" shows: the nine string resources of its
    // table, in order, one text.
    static std::vector<PString> moreInfoStrings();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    PString caption_;
    PString text_;
};

// "Tell Me More": a long explanation and "Close".
class MoreInfoDlg : public CDialog {
public:
    enum { IDD = 7001, kText = 1002, kClose = 8 };
    static constexpr const char* kTemplate = "#7001";
    // The text is the strings one after the other.
    explicit MoreInfoDlg(const std::vector<PString>& strings, CWnd* parent = nullptr);
    const PString& getText() const { return text_; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    PString text_;
};
