// Message boxes of the window library. execute answers 0 OK, 1 Cancel, 2 Yes,
// 3 No.
#pragma once
#include "besko/PString.h"

class PWindowObject;

class PMessageBox {
public:
    enum Answer { OK = 0, Cancel = 1, Yes = 2, No = 3 };
    // kind: 0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel; the last argument
    // is the icon style (1 warning, 2 information).
    PMessageBox(PWindowObject* parent, int kind = 0, int style = 1) : parent_(parent), kind_(kind), style_(style) {}
    virtual ~PMessageBox() = default;
    int execute(const PString& caption, const PString& text);
    PWindowObject* getParent() const { return parent_; }

private:
    PWindowObject* parent_;
    int kind_;
    int style_;
};

class PMBYesNo : public PMessageBox {
public:
    PMBYesNo(PWindowObject* parent, int a = 0, int style = 1) : PMessageBox(parent, 2, style) { (void)a; }
};
class PMBYesNoCancel : public PMessageBox {
public:
    PMBYesNoCancel(PWindowObject* parent, int a = 0, int style = 1) : PMessageBox(parent, 3, style) { (void)a; }
};
class PMBOkayCancel : public PMessageBox {
public:
    PMBOkayCancel(PWindowObject* parent, int a = 0, int style = 1) : PMessageBox(parent, 1, style) { (void)a; }
};
