#include "engine/platform/desktop/FramePacer.h"

namespace sk {

int FramePacer::Due(double now) {
    if (!started_) Start(now);
    if (now < next_) return 0;
    int n = static_cast<int>((now - next_) / step_) + 1;
    if (n > maxCatchUp_) {
        // Too far behind (a stall, a debugger): carry on from now instead of racing.
        next_ = now + step_;
        return maxCatchUp_;
    }
    next_ += step_ * n;
    return n;
}

}  // namespace sk
