// The manual window ("Anleitung", F1) and the about box ("Über Korvanta") of the menu "Hilfe": the
// manual opens beside the window without blocking it, shows its pictures from the program's
// resources, names only captions the window has and describes every entry of the menu bar; the
// about box names the project's version, the licence and the credit line of the hint bar.
#include "app/form1.h"
#include "lesson/manual_window.h"
#include "window_checks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace korvanta;

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void helpMenu();
    void manualOpensBesideTheWindow();
    void manualPicturesComeFromTheResources();
    void manualNamesTheWindowsCaptions();
    void manualDescribesEveryMenuEntry();
    void aboutNamesVersionLicenceAndCredit();
};

namespace {

ManualWindow* manualOf(Form1& form)
{
    return form.findChild<ManualWindow*>(QStringLiteral("manual"));
}

QMessageBox* aboutOf(Form1& form)
{
    return form.findChild<QMessageBox*>(QStringLiteral("about"));
}

// Every picture the document shows, by the name it links it with.
QStringList imageNames(const QTextDocument& document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

// The manual's Markdown, as the program has it.
QString manualText()
{
    QFile file(QStringLiteral(":/manual/manual.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A shortcut as the manual writes it: "Strg+Q", "F1".
QString germanKeys(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::PortableText)
        .replace(QLatin1String("Ctrl+"), QLatin1String("Strg+"))
        .replace(QLatin1String("Shift+"), QLatin1String("Umschalt+"));
}

QString withoutAccelerator(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The plain text a label shows, also when it holds rich text.
QString shownText(const QLabel& label)
{
    return label.textFormat() == Qt::PlainText ? label.text()
                                               : QTextDocumentFragment::fromHtml(label.text()).toPlainText();
}

}  // namespace

// "Hilfe" holds "Anleitung" on F1 and "Über Korvanta", which open the manual and the about box.
void TestHelp::helpMenu()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList entries;
    for (const QAction* action : form.menus.menuHilfe->actions())
        entries << action->text();
    QCOMPARE(entries, QStringList({"&Anleitung", "Über &Korvanta"}));

    auto* manualEntry = form.findChild<QAction*>(QStringLiteral("actionAnleitung"));
    QVERIFY(manualEntry);
    QCOMPARE(manualEntry->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(manualEntry->shortcuts().contains(QKeySequence(QKeySequence::HelpContents)));

    auto* aboutEntry = form.findChild<QAction*>(QStringLiteral("actionUeberKorvanta"));
    QVERIFY(aboutEntry);
    QVERIFY(!aboutOf(form));
    aboutEntry->trigger();
    QVERIFY(aboutOf(form) && aboutOf(form)->isVisible());
}

// F1 opens the manual in a window of its own, titled and not modal, on its first heading; the
// main window goes on working while it is open, and opening it again shows the same window.
void TestHelp::manualOpensBesideTheWindow()
{
    Form1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!manualOf(form));

    // F1 works wherever the keyboard focus stands in the window: here in the target box.
    QTest::keyClick(form.txtZielx.widget(), Qt::Key_F1);
    ManualWindow* manual = manualOf(form);
    QVERIFY(manual);
    QVERIFY(manual->isWindow());
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    QCOMPARE(manual->windowTitle(), QStringLiteral("Korvanta – Anleitung"));
    QVERIFY(!manual->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    const QTextBlock first = manual->text()->document()->firstBlock();
    QCOMPARE(first.blockFormat().headingLevel(), 1);
    QCOMPARE(first.text(), QStringLiteral("Korvanta – Anleitung"));
    // The whole manual is there, down to its last section.
    QVERIFY(manual->text()->toPlainText().contains(QStringLiteral("Über Korvanta")));

    // The window still answers while the manual is open: "x/y zeigen" logs the walk once more.
    const QString logBefore = form.txtProtokoll.text();
    click(form.cmdLauf);
    QCOMPARE(form.txtProtokoll.text(), logBefore + logBefore);

    form.help.ShowManual();
    QCOMPARE(form.findChildren<ManualWindow*>(QStringLiteral("manual")).size(), 1);
    QCOMPARE(manualOf(form), manual);

    // Closed by the user, it opens again.
    manual->close();
    QVERIFY(!manual->isVisible());
    form.help.ShowManual();
    QVERIFY(manualOf(form)->isVisible());
}

// Every picture of the manual is a picture of the window from the guide, loaded from the
// program's resources (a wrong link or a picture missing from the resources loads nothing).
void TestHelp::manualPicturesComeFromTheResources()
{
    Form1 form;
    form.help.ShowManual();
    QVERIFY(manualOf(form));
    QTextBrowser* manual = manualOf(form)->text();
    QTextDocument* document = manual->document();

    const QStringList names = imageNames(*document);
    QVERIFY2(names.size() >= 5, qPrintable(names.join(QLatin1Char(' '))));
    for (const QString& name : names) {
        const QUrl url = manual->source().resolved(QUrl(name));
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(resource.isValid(), qPrintable(name));
        const QImage image = resource.typeId() == QMetaType::QByteArray
            ? QImage::fromData(resource.toByteArray())
            : resource.value<QImage>();
        QCOMPARE(image.size(), QSize(852, 666));
    }
}

// Every caption the manual quotes as a control's (bold, in German quotation marks) is the caption
// of a control of the window or an entry of its menu, so the manual cannot name a button the
// window does not have.
void TestHelp::manualNamesTheWindowsCaptions()
{
    Form1 form;
    QSet<QString> captions;
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QLineEdit* box : form.findChildren<QLineEdit*>())
        captions << box->text();
    for (const QLabel* label : form.findChildren<QLabel*>())
        captions << label->text().trimmed();
    for (const QAction* action : form.findChildren<QAction*>())
        captions << QString(action->text()).remove(QLatin1Char('&'));

    const QString markdown = manualText();
    const QRegularExpression quoted(QStringLiteral("\\*\\*„([^“]+)“\\*\\*"));
    QStringList unknown;
    int seen = 0;
    for (auto it = quoted.globalMatch(markdown); it.hasNext(); ++seen) {
        const QString caption = it.next().captured(1);
        if (!captions.contains(caption))
            unknown << caption;
    }
    QVERIFY(seen > 0);
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(" | "))));
}

// The manual's section on the menu has a part for every menu of the menu bar, and each part names
// every entry of its menu in bold, followed by its shortcut where it has one: "**Anleitung** (F1)".
void TestHelp::manualDescribesEveryMenuEntry()
{
    Form1 form;
    const QString markdown = manualText();
    const qsizetype section = markdown.indexOf(QStringLiteral("\n## Das Menü\n"));
    QVERIFY(section >= 0);
    const QString menuSection = markdown.mid(section);

    QStringList missing;
    const QList<QAction*> menus = form.menuBar()->actions();
    QVERIFY(!menus.isEmpty());
    for (const QAction* menuAction : menus) {
        const QString title = QStringLiteral("\n### ") + withoutAccelerator(menuAction->text()) + u'\n';
        const qsizetype start = menuSection.indexOf(title);
        if (start < 0) {
            missing << title.trimmed();
            continue;
        }
        const qsizetype end = menuSection.indexOf(QStringLiteral("\n### "), start + 1);
        const QString part = menuSection.mid(start, end < 0 ? -1 : end - start);
        for (const QAction* entry : menuAction->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            QString described = QStringLiteral("**%1**").arg(withoutAccelerator(entry->text()));
            if (!entry->shortcut().isEmpty())
                described += QStringLiteral(" (%1)").arg(germanKeys(entry->shortcut()));
            if (!part.contains(described))
                missing << title.trimmed() + QStringLiteral(": ") + described;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
}

// The about box names the project's version, the licence by name and in a German sentence, and
// the credit line the hint bar shows over "c"; it does not block the window.
void TestHelp::aboutNamesVersionLicenceAndCredit()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The credit line, as the hint bar shows it.
    QTest::mouseMove(form.Text1.widget());
    const QString credit = form.txtHilfe.text();
    QVERIFY(credit.startsWith(QStringLiteral("Korvanta")));

    form.help.ShowAbout();
    QMessageBox* about = aboutOf(form);
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("Über Korvanta"));
    QVERIFY(!about->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    QString shown;
    for (const QLabel* label : about->findChildren<QLabel*>())
        shown += shownText(*label) + QLatin1Char('\n');

    const QString version = QStringLiteral(KORVANTA_TEST_VERSION);  // the project's version, from CMake
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)+$")).match(version).hasMatch(),
             qPrintable(version));
    QVERIFY2(shown.contains(QStringLiteral("Version ") + version), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Lizenz: GPL-3.0-or-later")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Korvanta ist freie Software")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("GNU General Public License")), qPrintable(shown));
    QVERIFY2(shown.contains(credit), qPrintable(shown));

    // A second call shows the same box; closed, it is gone and opens anew.
    form.help.ShowAbout();
    QCOMPARE(form.findChildren<QMessageBox*>(QStringLiteral("about")).size(), 1);
    about->close();
    QTRY_VERIFY(!aboutOf(form));
    form.help.ShowAbout();
    QVERIFY(aboutOf(form) && aboutOf(form)->isVisible());
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
