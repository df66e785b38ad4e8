// The window's side of the worksheet: what the sheet shows, read from the window's controls, the
// dialog before writing, the preview, the progress of long sheets and the file written whole.
#include "lesson/worksheet_window.h"

#include "lesson/lesson_texts.h"
#include "lesson/worksheet_texts.h"
#include "lesson/worksheet_words.h"
#include "toolkit/file_dialog.h"
#include "walk/result_list.h"
#include "walk/step_table.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace korvanta {

namespace {

// The progress of a sheet being drawn: Qt's progress dialog, window-modal, shown when the sheet
// takes longer than a moment; "Abbrechen" stops the drawing after the page at hand.
class Progress {
public:
    Progress(QWidget& window, const QString& label)
        : m_window(window),
          m_label(label)
    {
    }
    ~Progress() { delete m_dialog; }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    WorksheetProgress callback()
    {
        return [this](int done, int total) {
            if (!m_dialog && total > 1) {
                m_dialog = new QProgressDialog(m_label, kCancel, 0, total, &m_window);
                m_dialog->setObjectName(QStringLiteral("worksheetProgress"));
                m_dialog->setWindowTitle(QString::fromUtf16(kWindowTitle));
                m_dialog->setWindowModality(Qt::WindowModal);
                m_dialog->setMinimumDuration(250);
                m_dialog->setAutoClose(false);
                m_dialog->setAutoReset(false);
                m_dialog->setValue(0);
            }
            if (m_dialog) {
                m_dialog->setValue(done);  // lets the window's events run: it stays responsive
                m_canceled = m_dialog->wasCanceled();
            }
            return !m_canceled;
        };
    }
    bool canceled() const { return m_canceled; }

private:
    QWidget& m_window;
    QString m_label;
    QPointer<QProgressDialog> m_dialog;
    bool m_canceled = false;
};

// Why a file could not be opened for writing, in words.
QString OpenProblem(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return kReasonIsFolder;
    if (!folder.isDir())
        return kReasonNoFolder;
    if (file.exists() && !file.isWritable())
        return kReasonFileLocked;
    // The folder refuses the file, whatever its rights say.
    return kReasonFolderLocked;
}

// The bounds of the plane a walk passes through, the origin included.
QRectF ReachOf(const std::vector<QPointF>& points)
{
    double left = 0, right = 0, bottom = 0, top = 0;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    return QRectF(left, bottom, right - left, top - bottom);
}

// The bounds any walk of the table can reach: each step as far as its directions take it.
QRectF ReachOfTable(const TaskShape& task)
{
    double left = 0, right = 0, bottom = 0, top = 0;
    for (std::size_t i = 0; i < task.lengths.size(); ++i) {
        const double length = std::abs(task.lengths[i]);
        const DirectionSet set = task.directions[i];
        if (set & 0b0011) {
            left -= length;
            right += length;
        }
        if (set & 0b1100) {
            bottom -= length;
            top += length;
        }
    }
    const double most = 1e12;  // beyond any grid a page can show sensibly
    return QRectF(std::max(left, -most), std::max(bottom, -most),
                  std::min(right, most) - std::max(left, -most),
                  std::min(top, most) - std::max(bottom, -most));
}

// A device to measure the sheet's text on, as the PDF writer measures it.
struct MeasuringDevice {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
};

}  // namespace

Worksheet WorksheetActions::MakeWorksheet(const WorksheetOptions& options) const
{
    Worksheet sheet;
    sheet.title = options.title.trimmed().isEmpty() ? kWorksheetDefaultTitle : options.title.trimmed();
    sheet.nameLine = options.nameLine;
    const double targetX = m_in.txtZielx.number();
    const double targetY = m_in.txtZiely.number();
    const TaskShape task = ShapeOfTask(m_in.table, targetX, targetY);
    sheet.task = TaskSentences(task, m_in.directionNames);
    sheet.key = kWorksheetKey;

    // The rows that solve the task: as many codes as steps, each a code 0..3 the step may take,
    // and a walk that ends on the target. Each walk once, in the order of the list.
    const std::size_t steps = task.lengths.size();
    qsizetype notATask = 0;
    qsizetype repeats = 0;
    std::set<std::vector<int>> seen;
    QRectF reachAll;
    for (const ListRow& row : ResultList::ReadRows(m_in.txtSammlung.text())) {
        std::vector<int> codes;
        std::vector<QPointF> points{QPointF(0, 0)};
        double x = 0;
        double y = 0;
        bool solves = row.values.size() == steps;
        for (std::size_t i = 0; i < steps && solves; ++i) {
            const double code = row.values[i];
            solves = code >= 0 && code <= 3 && code == std::floor(code)
                && (task.directions[i] & (1u << int(code)));
            MoveByCode(code, task.lengths[i], x, y);
            codes.push_back(int(code));
            points.emplace_back(x, y);
        }
        if (!solves || !EndsAtTarget(x, y, targetX, targetY) || !std::isfinite(x) || !std::isfinite(y)) {
            ++notATask;
            continue;
        }
        if (!seen.insert(codes).second) {
            ++repeats;
            continue;
        }
        Worksheet::Walk walk;
        walk.label = kWorksheetWalk.arg(sheet.walks.size() + 1);
        walk.codes = CodesOf(codes);
        walk.arrows = ArrowsOf(codes);
        walk.reach = ReachOf(points);
        walk.points = std::move(points);
        reachAll = reachAll.isNull() ? walk.reach : reachAll.united(walk.reach);
        sheet.walks.push_back(std::move(walk));
    }

    if (options.solutions) {
        const qsizetype shown = qsizetype(sheet.walks.size());
        sheet.notes << (shown == 0       ? kWorksheetShowsNone
                            : shown == 1 ? kWorksheetShowsOne
                                         : kWorksheetShowsMany.arg(shown));
        if (notATask > 0)
            sheet.notes << (notATask == 1 ? kWorksheetNotATaskOne : kWorksheetNotATaskMany.arg(notATask));
        if (repeats > 0)
            sheet.notes << (repeats == 1 ? kWorksheetRepeatOne : kWorksheetRepeatMany.arg(repeats));
        return sheet;
    }

    // Without solutions: empty grids that hold any walk of the list, or any walk of the table
    // when the list has none; their number says nothing about how many solutions there are.
    sheet.task << kWorksheetDraw;
    Worksheet::Walk empty;
    empty.reach = sheet.walks.empty() ? ReachOfTable(task) : reachAll;
    int count = options.blankGrids;
    if (count <= 0) {
        MeasuringDevice device;
        sheet.walks.clear();
        count = GridsOnOnePage(sheet, empty, device.writer);
    }
    sheet.walks.clear();
    for (int i = 0; i < count; ++i) {
        empty.label = kWorksheetWalk.arg(i + 1);
        sheet.walks.push_back(empty);
    }
    return sheet;
}

int WorksheetActions::DefaultBlankGrids(const WorksheetOptions& options) const
{
    WorksheetOptions blank = options;
    blank.solutions = false;
    blank.blankGrids = 0;
    return int(MakeWorksheet(blank).walks.size());
}

// The sheet as PDF through a QSaveFile: nothing replaces `path` until every byte is written and
// the file's size on disk is what the writer wrote.
WorksheetPages WorksheetActions::WritePdf(const QString& path, const Worksheet& sheet, int resolution)
{
    QString reason;
    WorksheetPages pages;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = OpenProblem(path);
    } else {
        Progress progress(m_in.window, kProgressWriting);
        {
            QPdfWriter writer(&file);
            writer.setCreator(QString::fromUtf16(kWindowTitle));
            writer.setTitle(sheet.title);
            if (resolution > 0)
                writer.setResolution(resolution);
            pages = DrawWorksheet(sheet, writer, progress.callback());
        }
        if (progress.canceled())
            return {};  // the save file is dropped unwritten
        const qint64 written = file.pos();
        if (file.error() != QFileDevice::NoError)
            reason = kReasonFull;
        else if (pages.empty())
            reason = kReasonPainter;
        else if (!file.flush() || file.size() != written)
            reason = kReasonShort;
        else if (!file.commit())
            reason = file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError
                ? kReasonFull
                : kReasonShort;
        else if (QFileInfo(path).size() != written)
            reason = kReasonShort;
    }
    if (reason.isEmpty())
        return pages;
    OpenWarning(m_in.window, QStringLiteral("lessonProblem"),
                kWorksheetFileProblem.arg(QDir::toNativeSeparators(path), reason));
    return {};
}

WorksheetPages WorksheetActions::WriteWorksheet(const QString& path, const WorksheetOptions& options)
{
    return WritePdf(path, MakeWorksheet(options), 0);
}

WorksheetPages WorksheetActions::PrintWorksheet(QPrinter& printer, const WorksheetOptions& options)
{
    const Worksheet sheet = MakeWorksheet(options);
    // A printer that writes a PDF file (and is not drawing a preview) writes it whole or not at all.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
    if (toFile)
        return WritePdf(printer.outputFileName(), sheet, printer.resolution());
    Progress progress(m_in.window, kProgressPrinting);
    WorksheetPages pages = DrawWorksheet(sheet, printer, progress.callback());
    if (pages.empty() && !progress.canceled())
        OpenWarning(m_in.window, QStringLiteral("lessonProblem"), kNotPrinted);
    return pages;
}

void WorksheetActions::OpenPreview(const WorksheetOptions& options, QWidget* parent)
{
    // The print dialog's "Drucken in Datei" asks for a file with a dialog Qt opens itself.
    KeepAllFileDialogsSafe();
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(options.title.trimmed().isEmpty() ? kWorksheetDefaultTitle : options.title.trimmed());
    auto* preview = new QPrintPreviewDialog(printer, parent ? parent : &m_in.window);
    preview->setObjectName(QStringLiteral("worksheetPreview"));
    preview->setWindowTitle(kPreviewTitle);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [this, options](QPrinter* target) { PrintWorksheet(*target, options); });
    QObject::connect(preview, &QObject::destroyed, [printer] { delete printer; });
    preview->open();
}

// The dialog before writing or printing: the title, the line for name, class and date, with or
// without solutions and how many empty grids, a preview, then "Speichern…" or "Drucken…".
void WorksheetActions::OpenOptions(bool print)
{
    auto* dialog = new QDialog(&m_in.window);
    dialog->setObjectName(QStringLiteral("worksheetOptions"));
    dialog->setWindowTitle(print ? kPrintDialogTitle : kWorksheetDialogTitle);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);

    auto* title = new QLineEdit(kWorksheetDefaultTitle, dialog);
    title->setObjectName(QStringLiteral("worksheetTitle"));
    auto* nameLine = new QCheckBox(kOptionsNameLine, dialog);
    nameLine->setObjectName(QStringLiteral("worksheetNameLine"));
    nameLine->setChecked(true);
    auto* with = new QRadioButton(kOptionsWithSolutions, dialog);
    with->setObjectName(QStringLiteral("worksheetWithSolutions"));
    with->setChecked(true);
    auto* without = new QRadioButton(kOptionsWithout, dialog);
    without->setObjectName(QStringLiteral("worksheetWithoutSolutions"));
    auto* grids = new QSpinBox(dialog);
    grids->setObjectName(QStringLiteral("worksheetGrids"));
    grids->setRange(1, 999);
    grids->setValue(DefaultBlankGrids({}));
    grids->setEnabled(false);
    QObject::connect(without, &QRadioButton::toggled, grids, &QSpinBox::setEnabled);

    auto* form = new QFormLayout;
    form->addRow(kOptionsTitle, title);
    form->addRow(QString(), nameLine);
    form->addRow(QString(), with);
    form->addRow(QString(), without);
    form->addRow(kOptionsGrids, grids);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* previewButton = buttons->addButton(kOptionsPreview, QDialogButtonBox::ActionRole);
    previewButton->setObjectName(QStringLiteral("worksheetPreviewButton"));
    QPushButton* go = buttons->addButton(print ? kOptionsPrint : kOptionsSave, QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("worksheetGo"));
    go->setDefault(true);
    buttons->addButton(kCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);

    auto chosen = [title, nameLine, with, grids] {
        return WorksheetOptions{title->text(), nameLine->isChecked(), with->isChecked(), grids->value()};
    };
    QObject::connect(previewButton, &QPushButton::clicked, dialog,
                     [this, dialog, chosen] { OpenPreview(chosen(), dialog); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(go, &QPushButton::clicked, dialog, [this, dialog, chosen, print] {
        const WorksheetOptions options = chosen();
        if (print) {
            dialog->accept();
            OpenPreview(options, &m_in.window);
            return;
        }
        QString path =
            m_in.remembered.AskInFolder(Remembered::Folder::Worksheet, [dialog](const QString& folder) {
                return AskFileName(dialog, {.title = kWorksheetDialogTitle,
                                            .folder = folder,
                                            .filters = {kPdfFilter},
                                            .saving = true});
            });
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".pdf");
        if (!WriteWorksheet(path, options).empty())
            dialog->accept();
    });
    dialog->open();
}

// "Arbeitsblatt…": the dialog, then the file (".pdf" is added when the name has no extension).
void WorksheetActions::WorksheetDialog()
{
    OpenOptions(false);
}

// "Drucken…": the dialog, then the pages in Qt's print preview, whose print button prints them.
void WorksheetActions::PrintDialog()
{
    OpenOptions(true);
}

}  // namespace korvanta
