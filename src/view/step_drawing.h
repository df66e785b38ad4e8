// The walk drawn step by step: the grid, then one more step of the current walk at each beat of a
// pace the teacher chooses, while the hint bar names the step. Space holds the drawing and lets
// it go on, Escape ends it; any other key, click or turn of the wheel ends it first and then acts
// as always. However it ends, the surface shows the whole walk as "Weg" draws it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace korvanta {

class StepTable;
class WalkView;

class StepDrawing : public QObject {
public:
    // The paces to choose from, fastest first: the time between two steps.
    static constexpr std::chrono::milliseconds kFast{333};  // about 3 steps a second
    static constexpr std::chrono::milliseconds kNormal{1000};
    static constexpr std::chrono::milliseconds kSlow{2000};  // one step every 2 seconds

    // What the drawing shows now, for the hint bar.
    struct Step {
        enum class State { Drawing, Held, Done };
        int number = 0;   // the step drawn last, 1..count; 0 when the walk has no step
        int count = 0;    // the walk's steps
        double code = 0;  // its direction code
        QString length;   // the text of its length box
        State state = State::Drawing;
    };

    StepDrawing(WalkView& view, const StepTable& table);
    ~StepDrawing() override;
    StepDrawing(const StepDrawing&) = delete;
    StepDrawing& operator=(const StepDrawing&) = delete;

    // Starts afresh from the grid with the first step drawn; the next steps follow at the pace.
    void Start();
    // Holds the drawing, or lets it go on from where it was held (Space).
    void ToggleHold();
    // Ends the drawing: the whole walk as "Weg" draws it (Escape, or any other action).
    void Finish();

    bool running() const { return m_running; }
    bool held() const { return m_running && !m_timer.isActive(); }
    // How many steps the surface shows now.
    int stepsShown() const { return m_shown; }

    void SetPace(std::chrono::milliseconds interval);
    std::chrono::milliseconds pace() const { return m_pace; }
    // The beat that draws the next step (its interval is the pace).
    const QTimer& beat() const { return m_timer; }

    // Runs after each step drawn, on holding and going on, and when the drawing ends.
    std::function<void(const Step&)> onStep;

protected:
    // While the drawing runs: Space and Escape are its own; any other input ends it first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int stepCount() const;
    void drawNext();
    void report(Step::State state);
    void stop();

    WalkView& m_view;
    const StepTable& m_table;
    QTimer m_timer;
    std::chrono::milliseconds m_pace = kNormal;
    bool m_running = false;
    int m_shown = 0;
};

}  // namespace korvanta
