// The manual's window (F1): a dialog with a title to assistive technology, its headings as a list
// that shows the manual at each of them, Strg+F to find a word (on, back, round, not found), and
// numbered lists that count on after a picture as the manual's text numbers them.
#include "app/form1.h"
#include "lesson/manual_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>
#include <QtTest>

using namespace korvanta;

class TestManualWindow : public QObject {
    Q_OBJECT

private slots:
    void isADialogToAssistiveTechnology();
    void contentsShowEveryHeading();
    void contentsFollowTheKeys();
    void findsAWord();
    void numberedListsCountOnAfterPictures();
};

namespace {

// The main window with the manual opened by F1.
struct OpenManual {
    Form1 form;
    ManualWindow* manual = nullptr;
    bool open()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        QTest::keyClick(form.txtZielx.widget(), Qt::Key_F1);
        manual = form.findChild<ManualWindow*>(QStringLiteral("manual"));
        if (!manual || !QTest::qWaitForWindowExposed(manual))
            return false;
        // Keys go to the manual's window, as when the user works in it.
        manual->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == manual; });
    }
};

QString selected(const ManualWindow& manual)
{
    return manual.text()->textCursor().selectedText();
}

}  // namespace

// The manual is a dialog of its own with the manual's title, not a bare text view: that is what
// assistive technology announces. Its parts have names too.
void TestManualWindow::isADialogToAssistiveTechnology()
{
    OpenManual shown;
    QVERIFY(shown.open());
    ManualWindow* manual = shown.manual;
    QVERIFY(manual->isWindow());
    QVERIFY(!manual->isModal());
    QCOMPARE(manual->windowTitle(), QStringLiteral("Korvanta – Anleitung"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(manual);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Korvanta – Anleitung"));
    QAccessibleInterface* contents = QAccessible::queryAccessibleInterface(manual->contents());
    QVERIFY(contents);
    QCOMPARE(contents->role(), QAccessible::List);
    QCOMPARE(contents->text(QAccessible::Name), QStringLiteral("Inhalt"));
    // The text is inside the dialog, not a window beside it.
    QCOMPARE(manual->text()->window(), manual);
}

// The contents list every heading of the manual in order, indented by level; choosing a row puts
// the text cursor on that heading and shows it at the top of the view (or as far down as the view
// scrolls at the end of the manual).
void TestManualWindow::contentsShowEveryHeading()
{
    OpenManual shown;
    QVERIFY(shown.open());
    ManualWindow* manual = shown.manual;
    QTextDocument* document = manual->text()->document();
    QStringList headings;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (const int level = block.blockFormat().headingLevel())
            headings << QString(2 * (level - 1), QLatin1Char(' ')) + block.text();
    }
    QStringList rows;
    for (int row = 0; row < manual->contents()->count(); ++row)
        rows << manual->contents()->item(row)->text();
    QCOMPARE(rows, headings);
    QVERIFY(rows.contains(QStringLiteral("  Die Tastatur")));
    QVERIFY(rows.contains(QStringLiteral("    Hilfe")));

    QScrollBar* scroll = manual->text()->verticalScrollBar();
    // Backwards, so that each row has to scroll up from a later place.
    for (int row = int(rows.size()) - 1; row >= 0; --row) {
        manual->contents()->setCurrentRow(row);
        const QTextBlock block = manual->text()->textCursor().block();
        QCOMPARE(QString(2 * (block.blockFormat().headingLevel() - 1), QLatin1Char(' ')) + block.text(),
                 rows[row]);
        const int top = int(document->documentLayout()->blockBoundingRect(block).top());
        QCOMPARE(scroll->value(), std::min(top, scroll->maximum()));
    }
}

// With the keyboard: the arrow keys in the list show each heading in turn, Enter goes into the text.
void TestManualWindow::contentsFollowTheKeys()
{
    OpenManual shown;
    QVERIFY(shown.open());
    ManualWindow* manual = shown.manual;
    QListWidget* contents = manual->contents();
    contents->setFocus();
    contents->setCurrentRow(0);
    const int before = manual->text()->verticalScrollBar()->value();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(contents, Qt::Key_Down);
    QCOMPARE(contents->currentRow(), 4);
    QCOMPARE(manual->text()->textCursor().block().text(), contents->item(4)->text().trimmed());
    QVERIFY(manual->text()->verticalScrollBar()->value() > before);
    QTest::keyClick(contents, Qt::Key_Return);
    QVERIFY(manual->text()->hasFocus());
}

// Strg+F opens the search bar with the focus in its box; typing selects the first place of the word,
// Enter the next, Umschalt+Enter the one before, and past the last place the search goes round to
// the first. A word the manual lacks says so and leaves the selection; Escape closes only the bar.
void TestManualWindow::findsAWord()
{
    OpenManual shown;
    QVERIFY(shown.open());
    ManualWindow* manual = shown.manual;
    QVERIFY(!manual->findBar()->isVisible());
    QTest::keyClick(manual->text(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(manual->findBar()->isVisible());
    QVERIFY(manual->findBox()->hasFocus());

    const QString plain = manual->text()->toPlainText();
    const QString word = QStringLiteral("Bilanz");
    QList<int> places;
    for (int at = plain.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = plain.indexOf(word, at + 1, Qt::CaseInsensitive))
        places << at;
    QVERIFY2(places.size() >= 3, qPrintable(QString::number(places.size())));

    QTest::keyClicks(manual->findBox(), word);
    QCOMPARE(selected(*manual).toLower(), word.toLower());
    QCOMPARE(manual->text()->textCursor().selectionStart(), places[0]);
    QTest::keyClick(manual->findBox(), Qt::Key_Return);
    QCOMPARE(manual->text()->textCursor().selectionStart(), places[1]);
    QTest::keyClick(manual->findBox(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(manual->text()->textCursor().selectionStart(), places[0]);
    // Backwards from the first place: round to the last.
    QTest::keyClick(manual->findBox(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(manual->text()->textCursor().selectionStart(), places.last());
    // On from the last place: round to the first.
    QTest::keyClick(manual->findBox(), Qt::Key_Return);
    QCOMPARE(manual->text()->textCursor().selectionStart(), places[0]);

    QLabel* notFound = nullptr;
    for (QLabel* label : manual->findBar()->findChildren<QLabel*>()) {
        if (!label->buddy())
            notFound = label;
    }
    QVERIFY(notFound);
    QVERIFY(notFound->text().isEmpty());
    manual->findBox()->selectAll();
    QTest::keyClicks(manual->findBox(), QStringLiteral("Xylophon"));
    QCOMPARE(notFound->text(), QStringLiteral("„Xylophon“ nicht gefunden"));
    QVERIFY(!manual->findNext());

    QTest::keyClick(manual->findBox(), Qt::Key_Escape);
    QVERIFY(!manual->findBar()->isVisible());
    QVERIFY(manual->isVisible());
    QVERIFY(manual->text()->hasFocus());
}

// Every numbered item of the manual shows the number its Markdown gives it, also the items after a
// picture inside a list ("5." after the picture of a search, not "1.").
void TestManualWindow::numberedListsCountOnAfterPictures()
{
    OpenManual shown;
    QVERIFY(shown.open());
    QFile source(QStringLiteral(":/manual/manual.md"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QStringList written;
    static const QRegularExpression item(QStringLiteral("^ {0,3}(\\d+)\\. "));
    for (const QString& line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = item.match(line);
        if (match.hasMatch())
            written << match.captured(1) + QLatin1Char('.');
    }
    QVERIFY(written.contains(QStringLiteral("5.")));
    QStringList shownNumbers;
    const QTextDocument* document = shown.manual->text()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        if (list && list->format().style() == QTextListFormat::ListDecimal && list->itemNumber(block) >= 0)
            shownNumbers << list->itemText(block);
    }
    QCOMPARE(shownNumbers, written);
}

QTEST_MAIN(TestManualWindow)
#include "tst_manual_window.moc"
