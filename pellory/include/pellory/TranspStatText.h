// A label that paints only its letters, so that the picture of the form it
// stands on shows around and between them.
#pragma once
#include "mfc/CControls.h"

class CTranspStatText : public CStatic {
protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
