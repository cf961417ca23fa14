/*
 * Turns a run of stitches into callback calls, deciding each from the stitch given and the one
 * kept before it. The thread goes out first, then a command, the line from the previous stitch and
 * last the dot, so a callback knows the colour before it draws. The previous stitch is kept as a
 * bare pointer and must stay alive until the next execute or reset.
 */
#include "ulmarex/StitchDrawState.h"
#include <algorithm>
#include <cmath>

StitchDrawState::StitchDrawState(Callback* callback, int mode) : callback_(callback), mode_(mode) {}

void StitchDrawState::reset() {
    last_ = nullptr;
    colour_ = -1;
}

int StitchDrawState::execute(const PStitch* s) {
    if (!s || !callback_) return 1;
    if (s->getColor() != colour_) {
        colour_ = s->getColor();
        callback_->setColor(static_cast<uint8_t>(colour_));
    }
    // Only a stitch with rare values can carry a sequin's size.
    if (s->extras) {
        const PStitchExtras& e = s->getExtras();
        maxSequinX_ = std::max<int>(maxSequinX_, e.sequinXRadius);
        maxSequinY_ = std::max<int>(maxSequinY_, e.sequinYRadius);
    }
    bool sewn = s->flags == PSF_Normal || s->flags == PSF_Slow || s->flags == PSF_Fast || s->isChain() || s->isMoss();
    if (!sewn && s->flags != PSF_Jump) callback_->drawCommand(s);
    if (last_) {
        if (s->flags == PSF_Jump) {
            callback_->draw(last_, s, 1);
        } else if (sewn) {
            double length = std::hypot(double(s->x) - last_->x, double(s->y) - last_->y);
            // A stitch into the same hole draws no line and pulls no thread:
            // no exception however short the shortest allowed.
            if ((length > 0 && length < minLength_) || length > maxLength_)
                callback_->drawExceptional(last_, s);
            else if (chenilleMode_ == 1 || s->isChain())
                callback_->drawChain(last_, s);
            else if (chenilleMode_ == 2 || s->isMoss())
                callback_->drawMoss(last_, s);
            else
                callback_->draw(last_, s, 0);
        }
    }
    if (sewn) callback_->drawDot(s);
    // Commands and jumps are kept here too, so the next line starts where they stood, not at the
    // last sewn stitch.
    last_ = s;
    return 1;
}
