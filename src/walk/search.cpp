// The target search: "(Weiter) Suche" runs the odometer on from the current combination until a
// candidate ends at the target, the odometer is back at its lowest combination, or "Stop" was
// pressed, and records the combination it stands on as a numbered row of the result list.
#include "app/form1.h"
#include "toolkit/event_loop.h"
#include "toolkit/numbers.h"
#include "walk/step_table.h"

#include <QGuiApplication>

#include <chrono>
#include <cmath>

namespace korvanta {

namespace {

// One search while it runs. It counts the searches inside each other; while any runs, the mouse
// shows the busy cursor and the title shows how far the odometer has come through its cycle,
// refreshed a few times a second. Both return to normal when the outermost search ends.
class RunningSearch {
public:
    explicit RunningSearch(Form1& form)
        : m_form(form)
    {
        if (m_form.searchDepth++ == 0)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        showProgress();
    }

    ~RunningSearch()
    {
        if (--m_form.searchDepth == 0) {
            QGuiApplication::restoreOverrideCursor();
            m_form.setWindowTitle(QString::fromUtf16(kWindowTitle));
        }
    }

    RunningSearch(const RunningSearch&) = delete;
    RunningSearch& operator=(const RunningSearch&) = delete;

    // Called whenever the search let events run: refreshes the title when its time has come.
    void eventsRan()
    {
        constexpr auto kProgressEvery = std::chrono::milliseconds(250);
        if (Clock::now() - m_shown >= kProgressEvery)
            showProgress();
    }

private:
    using Clock = std::chrono::steady_clock;

    void showProgress()
    {
        m_shown = Clock::now();
        const int percent = int(std::floor(m_form.CycleShare() * 100));
        const QString title = QString::fromUtf16(kSearchTitle).arg(percent);
        if (title != m_form.windowTitle())
            m_form.setWindowTitle(title);
    }

    Form1& m_form;
    Clock::time_point m_shown;
};

} // namespace

// The click of "(Weiter) Suche". Every pass first lets pending events run (paced to about once a
// millisecond, always in the first pass), so any other action of the window can run between two
// candidates and the search goes on with the state it leaves; a click on "(Weiter) Suche" then
// starts a search inside this one. The candidate is evaluated twice (once by "next") and tested
// against the target typed now; the combination the search started on is never tested.
void Form1::SearchTarget()
{
    if (searchDepth >= kMaxSearchDepth)
        return;
    RunningSearch running(*this);
    enumDone = 0;
    stopRequested = 0;
    EventPacer pacer;
    for (;;) {
        if (pacer.pass())
            running.eventsRan();
        NextCombination();
        EvaluateWalk();
        if (Check1.value() == 1)
            DrawWalk();
        enumDone = AtLowestCombination() ? 1 : 0;
        if (enumDone == 1)
            txtSammlung.append(u"Stop");
        if (enumDone == 1 || stopRequested == 1)
            break;
        if (txtZielx.number() == txtxakt.number() && txtZiely.number() == txtyakt.number())
            break;
    }

    // The row: its number right-aligned in 3 characters (a longer number keeps every digit), a
    // full stop, two blanks, then the codes of columns 0..N, each with its leading blank or sign.
    ++foundCount;
    const NumberText count = FormatSignedText(double(foundCount));
    txtAnzahl.setText(count.view());
    QString row;
    AppendField(row, count, 3);
    row.append(u".  ");
    const int last = LastActiveColumn(txtN.number(), kStepColumns);
    for (int i = 0; i <= last; ++i)
        row.append(FormatSignedText(txtSchritt[i].number()).view());
    txtSammlung.append(row);
    DrawWalk();
    txtSammlung.append(u"\r\n");
    MarkLengthBoxes();
}

// The click of "Stop": the running search (and every search it runs inside) ends at the end of
// its current pass. Outside a search it changes nothing that shows, since a search clears both
// flags when it starts.
void Form1::StopSearch()
{
    stopRequested = 1;
    enumDone = 1;
}

} // namespace korvanta
