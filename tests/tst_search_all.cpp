// "Alle Wege suchen" against pressing "(Weiter) Suche" until the row after "Stop": the same rows,
// count, tally and final state; and "Stop" ending it with the window answering meanwhile.
#include "app/form1.h"
#include "lesson_checks.h"
#include "window_checks.h"

#include <QAction>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace korvanta;

namespace {

// What the window shows after a search: the list, the count, the tally, the codes, the endpoint.
QStringList stateOf(Form1& form)
{
    return {form.txtSammlung.text(),
            form.txtAnzahl.text(),
            QString::number(form.results.foundCount()),
            QString::number(TallyTotal(form)),
            TextsOf(form.txtSchritt, 0, form.table.last()).join(' '),
            form.txtxakt.text() + ' ' + form.txtyakt.text(),
            QString::number(form.search.enumDone())};
}

std::unique_ptr<Form1> windowFor(const QString& task)
{
    if (task == "startup") {
        auto form = std::make_unique<Form1>();
        form->show();
        return form;
    }
    if (task == "90, 8 steps")
        return taskWindow(8, kPreset90, "0", "0", false);
    if (task == "0 - 3, 6 steps, drawn")
        return taskWindow(6, 3, "3", "0", true);
    // "90", 8 steps, one search pressed first: the run starts from a combination in the middle.
    auto form = taskWindow(8, kPreset90, "0", "0", false);
    click(form->cmdSuche);
    return form;
}

}  // namespace

class TestSearchAll : public QObject {
    Q_OBJECT

private slots:
    void sameAsPressingUntilStop_data()
    {
        QTest::addColumn<QString>("task");
        for (const char* task : {"startup", "90, 8 steps", "0 - 3, 6 steps, drawn", "from the middle"})
            QTest::newRow(task) << QString::fromUtf8(task);
    }
    void sameAsPressingUntilStop()
    {
        QFETCH(QString, task);
        auto pressed = windowFor(task);
        int presses = 0;
        do {
            click(pressed->cmdSuche);
            ++presses;
        } while (!pressed->txtSammlung.text().split("\r\n", Qt::SkipEmptyParts).last().startsWith("Stop")
                 && presses < 100000);
        auto all = windowFor(task);
        auto* action = all->findChild<QAction*>("actionAlleWegeSuchen");
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
        action->trigger();
        QCOMPARE(stateOf(*all), stateOf(*pressed));
        QVERIFY(presses > 1);
    }

    // "Stop" during a long run: the run ends after the row of the search it stopped, and the
    // window handled the click meanwhile.
    void stopEndsTheRun()
    {
        auto form = taskWindow(24, kPreset90, "0", "0", false);
        qint64 stoppedAt = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (stoppedAt == 0 && form->results.foundCount() >= 20) {
                stoppedAt = form->results.foundCount();
                click(form->Command1);
            }
        });
        poll.start(0);
        form->search.SearchAll();
        poll.stop();
        QVERIFY(stoppedAt > 0);
        const QStringList rows = form->txtSammlung.text().split("\r\n", Qt::SkipEmptyParts);
        // The search running at the click records its row; no other starts.
        QCOMPARE(rows.size(), int(stoppedAt) + 1);
        QVERIFY(!rows.last().startsWith("Stop"));
        QCOMPARE(form->search.searchDepth(), 0);
    }
};

QTEST_MAIN(TestSearchAll)
#include "tst_search_all.moc"
