// When to run the next fixed simulation step. The window asks once per loop: how many
// steps are due now (at most maxCatchUp; a longer stall is dropped, not replayed), and
// how long it may sleep before the next one is due.
#pragma once

namespace sk {

class FramePacer {
public:
    explicit FramePacer(double step, int maxCatchUp = 4) : step_(step), maxCatchUp_(maxCatchUp) {}

    // Starts the clock at `now` (seconds): the first step is due at once.
    void Start(double now) {
        next_ = now;
        started_ = true;
    }
    // Steps due at `now`; moves the schedule on by as many steps.
    int Due(double now);
    // Seconds until the next step is due (0 when one is due already).
    double SleepTime(double now) const { return next_ > now ? next_ - now : 0.0; }
    double step() const { return step_; }

private:
    double step_;
    int maxCatchUp_;
    double next_ = 0.0;
    bool started_ = false;
};

}  // namespace sk
