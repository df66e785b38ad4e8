// The multi-line box cut to the beginning of a text or continued from it, as the undo and redo of a
// row put the result list back (MultiLineTextBox::setTextFrom): the box holds the text, its widget
// is exactly what showing that text anew gives (characters, lines, text cursor, view, no undo of
// its own), typing goes on from it, and the box's own text is cut and continued in place.
#include "toolkit/event_loop.h"
#include "toolkit/text_box.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace korvanta;

namespace {

// Two boxes as the window creates them: the one under test and one that shows texts anew.
struct Fixture {
    QWidget window;
    MultiLineTextBox box;
    MultiLineTextBox anew;

    Fixture()
    {
        window.resize(500, 300);
        box.create(&window, "box", {.left = 0, .top = 0, .width = 3600, .height = 2000});
        anew.create(&window, "anew", {.left = 0, .top = 2100, .width = 3600, .height = 2000});
        window.show();
    }
};

QString rawDocument(const QTextDocument* document)
{
    QString raw;
    for (int i = 0; i < document->characterCount() - 1; ++i)
        raw += document->characterAt(i);
    return raw;
}

// The box's widget against the other box's, which is shown the same text anew.
QString differenceFromShownAnew(Fixture& f)
{
    f.anew.setText(QStringLiteral("\uFFFF"));  // begins no text of the table: shown anew below
    Refresher::flush();
    f.anew.setText(f.box.text());
    Refresher::flush();
    const QPlainTextEdit* edit = f.box.textEdit();
    const QPlainTextEdit* shown = f.anew.textEdit();
    QStringList differences;
    const auto compare = [&](const char* what, const auto& got, const auto& want) {
        if (got != want)
            differences << QString::fromLatin1(what);
    };
    compare("characters", rawDocument(edit->document()), rawDocument(shown->document()));
    compare("lines", edit->document()->blockCount(), shown->document()->blockCount());
    compare("cursor", edit->textCursor().position(), shown->textCursor().position());
    compare("anchor", edit->textCursor().anchor(), shown->textCursor().anchor());
    compare("view", edit->verticalScrollBar()->value(), shown->verticalScrollBar()->value());
    compare("view left", edit->horizontalScrollBar()->value(), shown->horizontalScrollBar()->value());
    compare("undo", edit->document()->isUndoAvailable(), shown->document()->isUndoAvailable());
    return differences.join(u", ");
}

QString rows(int count)
{
    QString text;
    for (int row = 1; row <= count; ++row)
        text += QStringLiteral("%1.   0 1 2 3\r\n").arg(row, 3);
    return text;
}

}  // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void cutOrContinuedAsShownAnew_data();
    void cutOrContinuedAsShownAnew();
    void cutAndContinuationKeepTheBoxsText();
};

void TestTextBox::cutOrContinuedAsShownAnew_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("from");           // the box shows source's first `from` characters
    QTest::addColumn<QStringList>("steps");  // then, before one refresh
    QTest::addColumn<int>("length");         // it holds source's first `length` characters
    QTest::addColumn<bool>("rewritten");     // its count of rewrites went up

    // Steps: "from:N" setTextFrom(source, N); "grow:N" appends source's characters up to N;
    // "set:N" assigns a copy of source's first N characters; "restore" assigns the empty text and
    // then the box's own text again, as putting the window back does before setTextFrom; "type:c"
    // types c at the end of the widget, which is brought up to date first.
    const QString three = rows(3);
    const qsizetype one = rows(1).size();
    const qsizetype two = rows(2).size();
    const auto n = [](qsizetype length) { return int(length); };
    const auto step = [](const char* kind, qsizetype length) {
        return QStringLiteral("%1:%2").arg(QLatin1String(kind)).arg(length);
    };
    QTest::newRow("a row cut") << three << n(three.size()) << QStringList{step("from", two)} << n(two) << true;
    QTest::newRow("a row continued") << three << n(two) << QStringList{step("from", three.size())}
                                     << n(three.size()) << false;
    QTest::newRow("cut to nothing") << three << n(three.size()) << QStringList{step("from", 0)} << 0 << true;
    QTest::newRow("continued from nothing") << three << 0 << QStringList{step("from", three.size())}
                                            << n(three.size()) << false;
    QTest::newRow("the same length") << three << n(two) << QStringList{step("from", two)} << n(two) << false;

    const QString heldCr = QStringLiteral("a\r\nb\rc");
    QTest::newRow("cut to a CR held back") << heldCr << 6 << QStringList{step("from", 5)} << 5 << true;
    QTest::newRow("continued after a CR held back") << heldCr << 5 << QStringList{step("from", 6)} << 6 << false;
    const QString crLf = QStringLiteral("a\r\nb");
    QTest::newRow("cut between CR and LF") << crLf << 4 << QStringList{step("from", 2)} << 2 << true;
    QTest::newRow("continued between CR and LF") << crLf << 2 << QStringList{step("from", 4)} << 4 << false;
    const QString lone = QStringLiteral("a\r\nx\ry\nz\u2028w\u2029v\uFDD0u\r\r\nt\r\n");
    QTest::newRow("lone breaks in the tail cut") << lone << n(lone.size()) << QStringList{step("from", 3)} << 3
                                                 << true;
    QTest::newRow("lone breaks before the cut") << lone << n(lone.size()) << QStringList{step("from", 17)} << 17
                                                << true;
    QTest::newRow("cut to a lone CR before a CR LF") << lone << n(lone.size()) << QStringList{step("from", 15)}
                                                    << 15 << true;
    QTest::newRow("lone breaks continued") << lone << 3 << QStringList{step("from", lone.size())}
                                           << n(lone.size()) << false;

    QTest::newRow("two cuts before a refresh")
        << three << n(three.size()) << QStringList{step("from", two), step("from", one)} << n(one) << true;
    QTest::newRow("a cut, then continued before a refresh")
        << three << n(three.size()) << QStringList{step("from", one), step("from", three.size())}
        << n(three.size()) << true;
    QTest::newRow("continued, then cut before a refresh")
        << three << n(one) << QStringList{step("from", three.size()), step("from", two)} << n(two) << true;
    QTest::newRow("cut into rows not shown yet")
        << three << n(one) << QStringList{step("grow", three.size()), step("from", two)} << n(two) << true;
    QTest::newRow("cut after the box's own text was put back")
        << three << n(three.size()) << QStringList{QStringLiteral("restore"), step("from", one)} << n(one)
        << true;
    QTest::newRow("continued after the box's own text was put back")
        << three << n(one) << QStringList{QStringLiteral("restore"), step("from", three.size())}
        << n(three.size()) << true;
    QTest::newRow("cut after another text was assigned")
        << three << n(three.size()) << QStringList{step("set", two), step("from", one)} << n(one) << true;
    const QString typed = QStringLiteral("a\r\nb\r\nq\r\nc\r\n");
    QTest::newRow("cut after typing at the end")
        << typed << 6 << QStringList{QStringLiteral("type:q"), step("from", 3)} << 3 << true;
    QTest::newRow("continued after typing at the end")
        << typed << 6 << QStringList{QStringLiteral("type:q"), step("from", typed.size())} << n(typed.size())
        << false;
}

// Whatever the widget showed and whatever was done before the refresh, the box then holds the
// source's beginning, its widget is the one showing that text anew gives, also after the user
// had moved the cursor and scrolled, and typing at the end goes on from the text.
void TestTextBox::cutOrContinuedAsShownAnew()
{
    QFETCH(QString, source);
    QFETCH(int, from);
    QFETCH(QStringList, steps);
    QFETCH(int, length);
    QFETCH(bool, rewritten);
    Fixture f;
    MultiLineTextBox& box = f.box;
    QPlainTextEdit* edit = box.textEdit();
    box.setText(QStringView(source).first(from).toString());
    Refresher::flush();
    edit->moveCursor(QTextCursor::End);
    edit->moveCursor(QTextCursor::StartOfLine, QTextCursor::KeepAnchor);
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    quint64 rewrites = box.rewrites();
    for (const QString& step : steps) {
        const QString kind = step.section(u':', 0, 0);
        const QString argument = step.section(u':', 1);
        if (kind == QLatin1String("from")) {
            box.setTextFrom(source, argument.toInt());
        } else if (kind == QLatin1String("grow")) {
            box.append(QStringView(source).sliced(box.text().size(), argument.toInt() - box.text().size()));
        } else if (kind == QLatin1String("set")) {
            box.setText(QStringView(source).first(argument.toInt()).toString());
        } else if (kind == QLatin1String("restore")) {
            const QString own = box.text();
            box.setText(QString());
            box.setText(own);
        } else if (kind == QLatin1String("type")) {
            edit->moveCursor(QTextCursor::End);
            QTest::keyClicks(edit, argument);
            rewrites = box.rewrites();  // the edit is no assignment
        } else {
            QFAIL(qPrintable(step));
        }
    }
    QCOMPARE(box.rewrites() != rewrites, rewritten);
    Refresher::flush();
    QCOMPARE(box.text(), source.first(length));
    const QString difference = differenceFromShownAnew(f);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_X);
    const QString held = source.first(length);
    QCOMPARE(box.text(), held.endsWith(u'\r') ? held.chopped(1) + QStringLiteral("x\r") : held + u'x');
}

// Undo and redo of a row copy no list: the box cuts its own text in place and continues it in the
// room it kept, also when putting the window back assigned the box its own text in between.
void TestTextBox::cutAndContinuationKeepTheBoxsText()
{
    Fixture f;
    MultiLineTextBox& box = f.box;
    const QString source = rows(2000);
    const qsizetype shorter = source.size() - rows(1).size();
    box.setText(QStringView(source).toString());  // a text of the box's own
    Refresher::flush();
    const QChar* own = box.text().constData();
    for (int round = 0; round < 3; ++round) {
        box.setTextFrom(source, shorter);
        Refresher::flush();
        QCOMPARE(box.text().size(), shorter);
        QCOMPARE(box.text().constData(), own);
        {
            const QString held = box.text();
            box.setText(QString());
            box.setText(held);
        }
        box.setTextFrom(source, source.size());
        Refresher::flush();
        QCOMPARE(box.text(), source);
        QCOMPARE(box.text().constData(), own);
    }
    const QString difference = differenceFromShownAnew(f);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestTextBox)
#include "tst_text_box.moc"
