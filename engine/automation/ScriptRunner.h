// Runs an automation scenario against the running game, one command after another, from
// the input stage of each frame. The first failed expectation ends the run with the line
// number and what was found instead.
#pragma once

#include <glm/glm.hpp>
#include <iosfwd>
#include <string>
#include <vector>

namespace sk {

class Engine;
class Input;

class ScriptRunner {
public:
    // Reads the scenario; false with a message when the file can't be read.
    // Bounds of the numbers a script gives: seconds of a wait or a gesture, frames, pixels.
    static constexpr double kMaxSeconds = 24.0 * 3600;
    static constexpr long long kMaxFrames = 10'000'000;
    static constexpr double kMaxCoordinate = 100'000.0;

    bool LoadFile(const std::string& file, std::string& error);
    void LoadText(const std::string& name, const std::string& text);
    // Hooks the runner into the engine's frame.
    void Attach(Engine& engine);

    bool finished() const { return finished_; }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    // Where dumps and messages go (standard output by default).
    void SetOutput(std::ostream* out) { out_ = out; }

    // Marks the run failed because time ran out before the scenario finished.
    void TimedOut(double seconds);

private:
    struct Line {
        int number;
        std::string text;
    };
    struct Check {
        bool ok = false;
        std::string found;
        std::string error;  // the condition itself is malformed
    };
    void Tick(Engine& engine);
    // Runs one command; returns false when the runner must wait before the next one.
    bool Execute(Engine& engine, const Line& line);
    Check Evaluate(Engine& engine, const std::vector<std::string>& words, const std::string& rest);
    void Fail(const Line& line, const std::string& message);
    void Print(const std::string& text);
    bool ContinueGesture(Engine& engine);

    std::string name_;
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    bool attached_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
    std::ostream* out_ = nullptr;

    // Waits.
    int waitFrames_ = 0;
    double waitUntil_ = -1.0;
    // A wait-for that re-checks every frame.
    bool waitingFor_ = false;
    std::size_t waitLine_ = 0;
    double waitDeadline_ = 0.0;
    // A gesture in progress.
    enum class Gesture { None, Tap, Swipe } gesture_ = Gesture::None;
    void BeginGesture(Input& in, glm::vec2 at, Gesture kind);
    glm::vec2 from_{0.0f}, to_{0.0f};
    int gestureFrame_ = 0;
    int gestureFrames_ = 0;
};

}  // namespace sk
