// Which design windows are being printed: such a window refuses to close
// until its print job ends (the job reads its design throughout).
#pragma once

class IDesignWin;

void setWindowPrinting(const IDesignWin* window, int on);
int isWindowPrinting(const IDesignWin* window);
