// Evaluation of a 28-step walk through the window's real call path (the click handler of
// "x/y zeigen"), with "Lauf zeigen" cleared and ticked, and the text box operations a search
// repeats millions of times: assigning a text with and without a change, reading a box's number.
// Each is measured beside a bare loop doing the same arithmetic on plain arrays.
#include "bare_walk.h"
#include "measure.h"

#include "app/form1.h"
#include "toolkit/event_loop.h"
#include "toolkit/numbers.h"

#include <QApplication>

#include <array>
#include <charconv>
#include <cstring>
#include <string>

using namespace korvanta;

namespace {

constexpr int kSteps = 28;

// The walk: 28 steps (N = 27), natural lengths, the codes 0, 1, 2, 3 in turn.
void setUpWalk(Form1& form)
{
    form.txtN.setText(FormatSigned(kSteps - 1));
    for (int i = 0; i < kStepColumns; ++i) {
        form.txtds[i].setText(FormatSigned(i + 1));
        form.txtSchritt[i].setText(FormatSigned(i % 4));
    }
}

struct BareWalk {
    std::array<double, kSteps> codes{};
    std::array<double, kSteps> lengths{};
    std::array<std::uint64_t, 1001 * 1001> tally{};
    BareWalk()
    {
        for (int i = 0; i < kSteps; ++i) {
            codes[i] = i % 4;
            lengths[i] = i + 1;
        }
    }
    // The arithmetic of one evaluation: the moves, the endpoint texts and the tally cell.
    void evaluate(std::string* log)
    {
        double x = 0;
        double y = 0;
        for (int i = 0; i < kSteps; ++i) {
            bench::bareMove(codes[i], lengths[i], x, y);
            if (log) {
                const NumberText length = FormatSignedText(lengths[i]);
                log->append("\r\n(-");
                log->append(length.data, std::size_t(length.size));
                log->append(", 0)");
                const NumberText fx = FormatSignedText(x);
                const NumberText fy = FormatSignedText(y);
                log->append(fx.data, std::size_t(fx.size));
                log->append(fy.data, std::size_t(fy.size));
            }
        }
        bench::bareRecord(x, y, tally.data());
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    Form1 form;
    setUpWalk(form);
    auto bare = std::make_unique<BareWalk>();

    // EvaluateWalk with "Lauf zeigen" cleared: moves, endpoint boxes, tally.
    form.Check1.setValue(0);
    const double cleared = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            form.cmdLauf.onClick();
    });
    const double clearedBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            bare->evaluate(nullptr);
    });
    bench::report("EvaluateWalk, 28 steps, Lauf cleared", cleared, clearedBare);

    // Ticked: every step is logged. The log is emptied before each evaluation, as the search's
    // odometer does, so it does not grow without bound.
    form.Check1.setValue(1);
    const double ticked = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            form.walker.ClearLog();
            form.cmdLauf.onClick();
        }
    });
    std::string log;
    const double tickedBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            log.clear();
            bare->evaluate(&log);
        }
    });
    bench::report("EvaluateWalk, 28 steps, Lauf ticked", ticked, tickedBare);

    // Assigning a text that differs each time (a direction code going " 1", " 2", " 1", ...).
    TextBox& code = form.txtSchritt[0];
    const NumberText texts[2] = {FormatSignedText(1), FormatSignedText(2)};
    const double assignChanged = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            code.setText(texts[k & 1].view());
    });
    std::string bareText;
    double bareNumber = 0;
    const double assignChangedBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            const NumberText& t = texts[k & 1];
            if (bareText.size() != std::size_t(t.size)
                || std::memcmp(bareText.data(), t.data, std::size_t(t.size)) != 0) {
                bareText.assign(t.data, std::size_t(t.size));
                std::from_chars(bareText.data() + 1, bareText.data() + bareText.size(), bareNumber);
            }
            bench::keep(bareNumber);
        }
    });
    bench::report("TextBox::setText, text changes", assignChanged, assignChangedBare);

    // Assigning the text the box already has: a comparison, nothing runs.
    const double assignSame = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            code.setText(texts[0].view());
    });
    const double assignSameBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            const NumberText& t = texts[0];
            const bool same = bareText.size() == std::size_t(t.size)
                && std::memcmp(bareText.data(), t.data, std::size_t(t.size)) == 0;
            bench::keep(same);
        }
    });
    bench::report("TextBox::setText, same text", assignSame, assignSameBare);

    // Reading the numbers of the 28 active code boxes.
    const double read = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            double sum = 0;
            for (int i = 0; i < kSteps; ++i)
                sum += form.txtSchritt[i].number();
            bench::keep(sum);
        }
    });
    const double readBare = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k) {
            double sum = 0;
            for (int i = 0; i < kSteps; ++i)
                sum += bare->codes[std::size_t(i)];
            bench::keep(sum);
        }
    });
    bench::report("TextBox::number, 28 boxes read", read, readBare);

    // The pending-events call, with nothing queued: the full call, and the pacer a long loop
    // calls on every pass, which lets events run about once a millisecond.
    form.show();
    const double pending = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            DoEvents();
    });
    bench::show("DoEvents, nothing queued", pending);
    EventPacer pacer;
    const double paced = bench::rate([&](long n) {
        for (long k = 0; k < n; ++k)
            pacer.pass();
    });
    bench::show("EventPacer::pass", paced);
    return 0;
}
