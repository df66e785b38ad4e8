// The window's side of the worksheet: what the sheet shows, read from the window's controls, and
// the two ways out, "Arbeitsblatt…" (a PDF file) and "Drucken…" (the print dialog).
#include "lesson/worksheet_window.h"

#include "lesson/lesson_texts.h"
#include "walk/result_list.h"
#include "walk/step_table.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>
#include <functional>

namespace korvanta {

// The sheet of the current task. A row of the result list is drawn when it is a solution of that
// task: as many codes as active steps, each a direction code the step may take, and a walk that
// ends on the target. Other rows are left out and counted: a "Stop" row whose lowest combination
// misses the target, the row of a search ended by "Stop", a row typed into the list or one of a
// task whose step table has changed since.
Worksheet WorksheetActions::MakeWorksheet(bool solutions) const
{
    Worksheet sheet;
    sheet.solutions = solutions;
    sheet.title = solutions ? kWorksheetTitle : kWorksheetTitleBlank;
    sheet.task = TaskWords(m_in);
    sheet.areaPixels = m_in.picWeg.areaSize().width();
    const StepTable& table = m_in.table;
    const int last = table.last();
    const double targetX = m_in.txtZielx.number();
    const double targetY = m_in.txtZiely.number();
    const std::vector<ListRow> rows = ResultList::ReadRows(m_in.txtSammlung.text());
    double reach = 0;  // the farthest coordinate of the walks drawn
    for (const ListRow& row : rows) {
        if (qsizetype(row.values.size()) != last + 1)
            continue;
        Worksheet::Walk walk{row.label, row.codes, {QPointF(0, 0)}};
        double x = 0;
        double y = 0;
        bool allowed = true;
        for (int i = 0; i <= last && allowed; ++i) {
            const double code = row.values[std::size_t(i)];
            allowed = code >= 0 && code <= 3 && code == std::floor(code) && table.AllowsCode(i, int(code));
            MoveByCode(code, table.txtds[i].number(), x, y);
            walk.points.emplace_back(x, y);
        }
        if (!allowed || !EndsAtTarget(x, y, targetX, targetY))
            continue;
        for (const QPointF& point : walk.points)
            reach = std::max({reach, std::abs(point.x()), std::abs(point.y())});
        sheet.walks.push_back(std::move(walk));
    }
    const qsizetype leftOut = qsizetype(rows.size()) - qsizetype(sheet.walks.size());
    // One section for every grid, one unit beyond the farthest point, so that no dot is cut;
    // never smaller than the smallest section the window shows.
    sheet.extent = std::max(6.0, std::ceil(reach) + 1);
    const qsizetype count = qsizetype(sheet.walks.size());
    if (solutions) {
        sheet.intro = kWorksheetWalks.arg(count);
        if (leftOut > 0)
            sheet.leftOut = kWorksheetLeftOut.arg(leftOut);
    } else {
        sheet.intro = kWorksheetWalksBlank.arg(count);
        for (qsizetype i = 0; i < count; ++i)
            sheet.walks[std::size_t(i)] = {kWorksheetBlankCaption.arg(i + 1), QString(), {}};
    }
    return sheet;
}

// Writes the worksheet to `path` as PDF and returns where its grids lie; a failure is a message
// naming the file, and no pages.
WorksheetPages WorksheetActions::WriteWorksheet(const QString& path, bool solutions)
{
    const Worksheet sheet = MakeWorksheet(solutions);
    QPdfWriter writer(path);
    writer.setCreator(QString::fromUtf16(kWindowTitle));
    writer.setTitle(sheet.title);
    WorksheetPages pages = DrawWorksheet(sheet, writer);
    if (pages.empty())
        OpenWarning(m_in.window, QStringLiteral("lessonProblem"),
                    kWorksheetNotWritten.arg(QDir::toNativeSeparators(path)));
    return pages;
}

// The same pages on a printer.
WorksheetPages WorksheetActions::PrintWorksheet(QPrinter& printer, bool solutions)
{
    return DrawWorksheet(MakeWorksheet(solutions), printer);
}

// Asks "mit Lösungen" or "ohne Lösungen" in a window-modal box and hands the answer on; nothing
// happens when the box is closed otherwise.
void WorksheetActions::AskWorksheetKind(const QString& title, const std::function<void(bool solutions)>& then)
{
    auto* box =
        new QMessageBox(QMessageBox::Question, title, kWorksheetQuestion, QMessageBox::NoButton, &m_in.window);
    box->setObjectName(QStringLiteral("worksheetKind"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* with = box->addButton(kWithSolutions, QMessageBox::AcceptRole);
    QPushButton* without = box->addButton(kWithoutSolutions, QMessageBox::AcceptRole);
    box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(with);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [with, without, then](QAbstractButton* button) {
        if (button == with || button == without)
            then(button == with);
    });
    box->open();
}

// "Arbeitsblatt…": which kind, then the file (".pdf" is added when the name has no extension).
void WorksheetActions::WorksheetDialog()
{
    AskWorksheetKind(kWorksheetDialogTitle, [this](bool solutions) {
        QString path =
            m_in.remembered.AskInFolder(Remembered::Folder::Worksheet, [this](const QString& folder) {
                return QFileDialog::getSaveFileName(&m_in.window, kWorksheetDialogTitle, folder, kPdfFilter);
            });
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".pdf");
        WriteWorksheet(path, solutions);
    });
}

// "Drucken…": which kind, then Qt's print dialog, opened window-modal; accepting it prints the
// worksheet. The printer lives as long as the dialog.
void WorksheetActions::PrintDialog()
{
    AskWorksheetKind(kPrintDialogTitle, [this](bool solutions) {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        auto* dialog = new QPrintDialog(printer, &m_in.window);
        dialog->setObjectName(QStringLiteral("printDialog"));
        dialog->setWindowTitle(kPrintDialogTitle);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::accepted, dialog,
                         [this, printer, solutions] { PrintWorksheet(*printer, solutions); });
        QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
        dialog->open();
    });
}

}  // namespace korvanta
