/*
 * Carries out the strip menu's display commands: dots and bead entries are toggled, while a sequin
 * command sets its mode. An id that matches nothing returns 0 without a repaint.
 */
#include "outlinewin/DozWin.h"

int DozWin::handleStripMenuCommand(int id) {
    // Bead kinds: the command and its entry of the bead display.
    static const int kBeads[][2] = {{1050, 0}, {1051, 1}, {1052, 2}, {32818, 11}, {1053, 3}, {32809, 8}, {32804, 9}};
    // Sequin display: the command and its mode.
    static const int kSequins[][2] = {{32821, 0}, {32822, 1}, {32824, 2}, {32823, 3}};
    bool handled = false;
    if (id == 1071) {
        setShowOutlineDots(isOutlineDotsOn() ? 0 : 1, 1);
        handled = true;
    } else if (id == 1072) {
        setShowStitchDots(isStitchDotsOn() ? 0 : 1, 1);
        handled = true;
    }
    for (const auto& b : kBeads)
        if (!handled && b[0] == id) {
            // Flips the entry's present state: 32818 turns entry 11 off when it is on, and on
            // otherwise.
            setBeadDisplayEntry(b[1], getBeadDisplay().get(b[1]) ? 0 : 1);
            handled = true;
        }
    for (const auto& s : kSequins)
        if (!handled && s[0] == id) {
            setSequinValueDisplay(s[1], 1);
            handled = true;
        }
    if (!handled) return 0;
    repaint();
    return 1;
}
