// The framework's animation control: opens a clip of the program's
// resources by number and plays, stops and closes it.
#pragma once
#include "mfc/CWnd.h"
#include "win32/animate.h"

class CAnimateCtrl : public CWnd {
public:
    BOOL Open(UINT clipId) { return SendMessage(ACM_OPEN, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(clipId))) != 0; }
    BOOL Play(UINT from, UINT to, UINT repeats) {
        return SendMessage(ACM_PLAY, static_cast<WPARAM>(repeats),
                           MAKELPARAM(static_cast<int>(from), static_cast<int>(to))) != 0;
    }
    BOOL Stop() { return SendMessage(ACM_STOP) != 0; }
    BOOL Close() { return SendMessage(ACM_OPEN) != 0; }
    BOOL IsPlaying() const { return SendMessage(ACM_ISPLAYING) != 0; }
};
