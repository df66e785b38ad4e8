// Helpers of the lesson tests: a window set up with a task, and a PDF read back with poppler's
// pdftotext and pdftoppm.
#pragma once

#include "app/form1.h"
#include "window_checks.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include <memory>

inline void typeInto(korvanta::TextBox& box, const QString& text)
{
    QLineEdit* edit = box.lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A window with `steps` steps (raised with "+ 1"), a preset, natural lengths, "Lauf zeigen" as
// asked and the target typed in.
inline std::unique_ptr<korvanta::Form1> taskWindow(int steps, int preset, const QString& x, const QString& y,
                                                   bool showRun = true)
{
    auto form = std::make_unique<korvanta::Form1>();
    form->show();
    while (form->txtN.number() < steps - 1)
        click(form->cmdPlus);
    if (preset >= 0)
        click(form->cmdOption[preset]);
    click(form->cmdNatZ);
    if ((form->Check1.value() == 1) != showRun)
        click(form->Check1);
    typeInto(form->txtZielx, x);
    typeInto(form->txtZiely, y);
    return form;
}

inline constexpr int kPreset90 = 2;

// Runs a tool of poppler-utils; its standard output.
inline QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qWarning() << program << arguments << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// The lines of the PDF's text, each with its blanks simplified.
inline QStringList pdfLines(const QString& pdf)
{
    QStringList lines;
    for (const QString& line :
         QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})).split('\n'))
        lines << line.simplified();
    return lines;
}

// The PDF's pages as pictures at `dpi`.
inline QList<QImage> pdfImages(const QString& pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-page");
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), pdf, prefix});
    QFileInfo info(prefix);
    QStringList names =
        info.dir().entryList({info.fileName() + QStringLiteral("*.ppm")}, QDir::Files, QDir::Name);
    QList<QImage> images;
    for (const QString& name : names) {
        images << QImage(info.dir().filePath(name)).convertToFormat(QImage::Format_RGB32);
        QFile::remove(info.dir().filePath(name));
    }
    return images;
}

// The PDF's text as one line: its words with single blanks, so a sentence wrapped over lines
// reads whole.
inline QString pdfText(const QString& pdf)
{
    return pdfLines(pdf).join(QLatin1Char(' ')).simplified();
}
