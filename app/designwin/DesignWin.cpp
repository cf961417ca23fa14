#include "designwin/DesignWin.h"

bool isDesignWindowNotEditable(IDesignWin* window) {
    auto* w = dynamic_cast<DesignWin*>(window);
    return w && w->isNotEditable();
}
