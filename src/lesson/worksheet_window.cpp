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
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QElapsedTimer>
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
#include <memory>
#include <numeric>
#include <set>

namespace korvanta {

namespace {

// The progress of a sheet being read, laid out and drawn: Qt's progress dialog, window-modal.
// For a long list it is there from the start, and the window's events run every few milliseconds
// of the work, so the window never stands still and "Abbrechen" stops the work at once; a short
// sheet shows it only when it takes longer than a moment.
class Progress {
public:
    Progress(QWidget& window, const QString& label, bool atOnce)
        : m_window(window),
          m_label(label)
    {
        m_since.start();
        if (atOnce) {
            open();
            QCoreApplication::processEvents();
        }
    }
    ~Progress() { delete m_dialog; }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // The progress of one stretch of the work: its done/total moves the bar from `from` to `to`,
    // thousandths of the whole.
    WorksheetProgress stretch(int from, int to)
    {
        return [this, from, to](qint64 done, qint64 total) {
            const int value = from + int(double(to - from) * double(done) / double(std::max<qint64>(total, 1)));
            return tick(value);
        };
    }
    bool canceled() const { return m_canceled; }

private:
    static constexpr int kWhole = 1000;
    static constexpr int kEventsEveryMs = 15;
    static constexpr int kShowAfterMs = 250;

    void open()
    {
        m_dialog = new QProgressDialog(m_label, kCancel, 0, kWhole, &m_window);
        m_dialog->setObjectName(QStringLiteral("worksheetProgress"));
        m_dialog->setWindowTitle(QString::fromUtf16(kWindowTitle));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }

    bool tick(int value)
    {
        if (m_canceled)
            return false;
        if (m_since.elapsed() < kEventsEveryMs && !(m_dialog && value >= kWhole))
            return true;
        if (!m_dialog && m_watch.elapsed() >= kShowAfterMs)
            open();
        m_since.restart();
        if (m_dialog) {
            m_dialog->setValue(std::min(value, kWhole));
            // The dialog is window-modal: the window repaints, its controls wait.
            QCoreApplication::processEvents();
            m_canceled = !m_dialog || m_dialog->wasCanceled();
        }
        return !m_canceled;
    }

    QWidget& m_window;
    QString m_label;
    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_since;  // since the events last ran
    QElapsedTimer m_watch{[] {
        QElapsedTimer started;
        started.start();
        return started;
    }()};
    bool m_canceled = false;
};

// A list this long shows its progress from the start.
constexpr qsizetype kRowsShownAtOnce = 300;

// The characters of the list read in one go: a few hundred rows.
constexpr qsizetype kReadAtOnce = 16384;

bool LongList(const QString& list)
{
    return list.count(QLatin1Char('\n')) >= kRowsShownAtOnce;
}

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

namespace {

// The whole lengths' greatest common divisor, of the steps that move; 0 when one is not whole.
qint64 LatticeOf(const TaskShape& task)
{
    qint64 lattice = 0;
    for (std::size_t i = 0; i < task.lengths.size(); ++i) {
        const double length = std::abs(task.lengths[i]);
        if (length == 0 || (task.directions[i] & 0b1111) == 0)
            continue;
        if (length != std::floor(length) || length > 9e15)
            return 0;
        lattice = std::gcd(lattice, qint64(length));
    }
    return lattice == 0 ? 1 : lattice;
}

}  // namespace

std::optional<WorksheetAndKey> WorksheetActions::MakeSheetAndKey(const WorksheetOptions& options,
                                                                 const WorksheetProgress& progress) const
{
    using Kind = WorksheetOptions::Kind;
    Worksheet sheet;
    sheet.title = options.title.trimmed().isEmpty() ? kWorksheetDefaultTitle : options.title.trimmed();
    sheet.nameLine = options.nameLine;
    const double targetX = m_in.txtZielx.number();
    const double targetY = m_in.txtZiely.number();
    const TaskShape task = ShapeOfTask(m_in.table, targetX, targetY);
    sheet.task = TaskSentences(task, m_in.directionNames);
    sheet.key = kWorksheetKey;
    sheet.steps = int(task.lengths.size());
    sheet.lattice = LatticeOf(task);
    sheet.compact = options.compact;

    // The rows that solve the task: as many codes as steps, each a code 0..3 the step may take,
    // and a walk that ends on the target. Each walk once, in the order of the list.
    const std::size_t steps = task.lengths.size();
    qsizetype notATask = 0;
    qsizetype repeats = 0;
    std::set<std::vector<int>> seen;
    QRectF reachAll;
    std::vector<Worksheet::Walk> walks;
    // The list is read a stretch of whole lines at a time, the progress told after each.
    const QString& list = m_in.txtSammlung.text();
    for (qsizetype from = 0; from < list.size();) {
        const qsizetype newline = list.indexOf(QLatin1Char('\n'), std::min(from + kReadAtOnce, list.size() - 1));
        const qsizetype to = newline < 0 ? list.size() : newline + 1;
        const std::vector<ListRow> rows = ResultList::ReadRows(list.sliced(from, to - from));
        from = to;
        for (const ListRow& row : rows) {
            std::vector<int> codes;
            codes.reserve(steps);
            std::vector<QPointF> points;
            points.reserve(steps + 1);
            points.emplace_back(0, 0);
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
            walk.label = kWorksheetWalk.arg(walks.size() + 1);
            walk.codes = CodesOf(codes);
            walk.arrows = ArrowsOf(codes);
            walk.reach = ReachOf(points);
            walk.points = std::move(points);
            reachAll = reachAll.isNull() ? walk.reach : reachAll.united(walk.reach);
            walks.push_back(std::move(walk));
        }
        if (progress && !progress(from, list.size()))
            return std::nullopt;
    }

    // How many walks are shown, and the rows left out.
    QStringList notes;
    const qsizetype shown = qsizetype(walks.size());
    notes << (shown == 0 ? kWorksheetShowsNone : shown == 1 ? kWorksheetShowsOne : kWorksheetShowsMany.arg(shown));
    if (notATask > 0)
        notes << (notATask == 1 ? kWorksheetNotATaskOne : kWorksheetNotATaskMany.arg(notATask));
    if (repeats > 0)
        notes << (repeats == 1 ? kWorksheetRepeatOne : kWorksheetRepeatMany.arg(repeats));

    WorksheetAndKey made;
    if (options.kind == Kind::Solutions) {
        sheet.notes = notes;
        sheet.walks = std::move(walks);
        made.sheet = std::move(sheet);
        return made;
    }
    const bool withKey = options.key != WorksheetOptions::Key::None;
    Worksheet key = sheet;
    key.title = kWorksheetKeyTitle.arg(sheet.title);
    key.notes = notes;
    if (options.kind == Kind::GivenCodes) {
        // The pupils draw the walks of the codes; the key is the same sheet with the walks drawn.
        sheet.task << kWorksheetDrawGiven;
        sheet.drawWalks = false;
        sheet.walks = walks;
        key.task = sheet.task;
        key.walks = std::move(walks);
        made.sheet = std::move(sheet);
        if (withKey)
            made.key = std::move(key);
        return made;
    }

    // Without solutions: empty grids that hold any walk of the list, or any walk of the table
    // when the list has none; their number says nothing about how many solutions there are. The
    // key draws the walks in grids of that same size.
    sheet.task << kWorksheetDraw;
    key.task = sheet.task;
    Worksheet::Walk empty;
    empty.reach = walks.empty() ? ReachOfTable(task) : reachAll;
    int count = options.blankGrids;
    if (count <= 0) {
        // As many as fit the first page under the taller of the two headers.
        MeasuringDevice device;
        Worksheet probe = sheet;
        if (withKey && key.notes.size() > probe.notes.size())
            probe.notes = key.notes;
        count = GridsOnOnePage(probe, empty, device.writer);
    }
    for (int i = 0; i < count; ++i) {
        empty.label = kWorksheetWalk.arg(i + 1);
        sheet.walks.push_back(empty);
    }
    for (Worksheet::Walk& walk : walks)
        walk.reach = empty.reach;
    key.walks = std::move(walks);
    made.sheet = std::move(sheet);
    if (withKey)
        made.key = std::move(key);
    return made;
}

Worksheet WorksheetActions::MakeWorksheet(const WorksheetOptions& options) const
{
    return MakeSheetAndKey(options)->sheet;
}

int WorksheetActions::DefaultBlankGrids(const WorksheetOptions& options) const
{
    WorksheetOptions blank = options;
    blank.kind = WorksheetOptions::Kind::Blank;
    blank.blankGrids = 0;
    return int(MakeWorksheet(blank).walks.size());
}

QString WorksheetActions::KeyPath(const QString& path)
{
    const QFileInfo file(path);
    const QString base = file.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0
        ? file.completeBaseName()
        : file.fileName();
    return file.dir().filePath(kWorksheetKeyFile.arg(base));
}

// What went wrong with a save file the writer has finished with; empty when every byte is in it.
QString WrittenProblem(QSaveFile& file, bool drawn)
{
    const qint64 written = file.pos();
    if (file.error() != QFileDevice::NoError)
        return kReasonFull;
    if (!drawn)
        return kReasonPainter;
    if (!file.flush() || file.size() != written)
        return kReasonShort;
    return {};
}

// Puts the save file in the place of `path`; what went wrong, empty when it is there whole.
QString CommitProblem(QSaveFile& file, const QString& path)
{
    const qint64 written = file.size();
    if (!file.commit())
        return file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError
            ? kReasonFull
            : kReasonShort;
    if (QFileInfo(path).size() != written)
        return kReasonShort;
    return {};
}

// The sheet and its key laid out on `device`, together when there is a key.
std::pair<WorksheetLayout, WorksheetLayout> LayOutBoth(const WorksheetAndKey& made, QPaintDevice& device,
                                                       const WorksheetProgress& progress)
{
    if (made.key)
        return LayOutWithKey(made.sheet, *made.key, device, progress);
    return {LayOutWorksheet(made.sheet, device, progress), {}};
}

// The sheet as PDF through a QSaveFile, and its key after it or in a second one: nothing replaces
// a file until every byte of both is written and each file's size on disk is what the writer
// wrote.
WorksheetPages WorksheetActions::WritePdf(const QString& path, const WorksheetOptions& options, int resolution,
                                          WorksheetPages* keyPages)
{
    Progress progress(m_in.window, kProgressWriting, LongList(m_in.txtSammlung.text()));
    const std::optional<WorksheetAndKey> made = MakeSheetAndKey(options, progress.stretch(0, 150));
    if (!made)
        return {};
    const bool second = made->key && options.key == WorksheetOptions::Key::SecondFile;
    const QString keyPath = KeyPath(path);
    QString reason;
    QString failed = path;
    std::pair<WorksheetLayout, WorksheetLayout> layouts;
    QSaveFile file(path);
    QSaveFile keyFile(keyPath);
    auto writer = [&](QSaveFile& into, const QString& title) {
        auto pdf = std::make_unique<QPdfWriter>(&into);
        pdf->setCreator(QString::fromUtf16(kWindowTitle));
        pdf->setTitle(title);
        if (resolution > 0)
            pdf->setResolution(resolution);
        return pdf;
    };
    if (!file.open(QIODevice::WriteOnly)) {
        reason = OpenProblem(path);
    } else if (second && !keyFile.open(QIODevice::WriteOnly)) {
        reason = OpenProblem(keyPath);
        failed = keyPath;
    } else {
        bool drawn = false;
        {
            const auto pdf = writer(file, made->sheet.title);
            layouts = LayOutBoth(*made, *pdf, progress.stretch(150, 250));
            if (progress.canceled())
                return {};  // the save files are dropped unwritten
            std::vector<WorksheetPart> parts{{&made->sheet, &layouts.first}};
            if (made->key && !second)
                parts.push_back({&*made->key, &layouts.second});
            drawn = DrawWorksheets(parts, *pdf, progress.stretch(250, second ? 650 : 1000));
        }
        if (progress.canceled())
            return {};
        reason = WrittenProblem(file, drawn);
        if (reason.isEmpty() && second) {
            {
                const auto pdf = writer(keyFile, made->key->title);
                drawn = DrawWorksheets({{&*made->key, &layouts.second}}, *pdf, progress.stretch(650, 1000));
            }
            if (progress.canceled())
                return {};
            reason = WrittenProblem(keyFile, drawn);
            failed = keyPath;
            if (reason.isEmpty())
                reason = CommitProblem(keyFile, keyPath);
        }
        if (reason.isEmpty()) {
            failed = path;
            reason = CommitProblem(file, path);
        }
    }
    if (reason.isEmpty()) {
        if (keyPages)
            *keyPages = made->key ? layouts.second.pages : WorksheetPages{};
        return layouts.first.pages;
    }
    OpenWarning(m_in.window, QStringLiteral("lessonProblem"),
                kWorksheetFileProblem.arg(QDir::toNativeSeparators(failed), reason));
    return {};
}

WorksheetPages WorksheetActions::WriteWorksheet(const QString& path, const WorksheetOptions& options,
                                                WorksheetPages* keyPages)
{
    return WritePdf(path, options, 0, keyPages);
}

WorksheetPages WorksheetActions::PrintWorksheet(QPrinter& printer, const WorksheetOptions& options)
{
    // A printer that writes a PDF file (and is not drawing a preview) writes it whole or not at all.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && printer.paintEngine() && printer.paintEngine()->type() == QPaintEngine::Pdf;
    if (toFile)
        return WritePdf(printer.outputFileName(), options, printer.resolution(), nullptr);
    Progress progress(m_in.window, kProgressPrinting, LongList(m_in.txtSammlung.text()));
    const std::optional<WorksheetAndKey> made = MakeSheetAndKey(options, progress.stretch(0, 150));
    if (!made)
        return {};
    const std::pair<WorksheetLayout, WorksheetLayout> layouts =
        LayOutBoth(*made, printer, progress.stretch(150, 250));
    if (progress.canceled())
        return {};
    // On paper the key follows the sheet, however it would be saved.
    std::vector<WorksheetPart> parts{{&made->sheet, &layouts.first}};
    if (made->key)
        parts.push_back({&*made->key, &layouts.second});
    const bool drawn = DrawWorksheets(parts, printer, progress.stretch(250, 1000));
    if (!drawn && !progress.canceled())
        OpenWarning(m_in.window, QStringLiteral("lessonProblem"), kNotPrinted);
    return drawn ? layouts.first.pages : WorksheetPages{};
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

// The dialog before writing or printing: the title, the line for name, class and date, with
// solutions, empty grids (how many) or given codes, the key and where it goes, compact or not, a
// preview, then "Speichern…" or "Drucken…". It opens with the choices it was last left with.
void WorksheetActions::OpenOptions(bool print)
{
    using Kind = WorksheetOptions::Kind;
    using Key = WorksheetOptions::Key;
    auto* dialog = new QDialog(&m_in.window);
    dialog->setObjectName(QStringLiteral("worksheetOptions"));
    dialog->setWindowTitle(print ? kPrintDialogTitle : kWorksheetDialogTitle);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);

    const SheetChoices kept =
        m_in.remembered.sheetChoices().value_or(SheetChoices{kWorksheetDefaultTitle, true, 0, 0, false});
    auto* title = new QLineEdit(kept.title, dialog);
    title->setObjectName(QStringLiteral("worksheetTitle"));
    auto* nameLine = new QCheckBox(kOptionsNameLine, dialog);
    nameLine->setObjectName(QStringLiteral("worksheetNameLine"));
    nameLine->setChecked(kept.nameLine);
    auto* with = new QRadioButton(kOptionsWithSolutions, dialog);
    with->setObjectName(QStringLiteral("worksheetWithSolutions"));
    auto* without = new QRadioButton(kOptionsWithout, dialog);
    without->setObjectName(QStringLiteral("worksheetWithoutSolutions"));
    auto* given = new QRadioButton(kOptionsGiven, dialog);
    given->setObjectName(QStringLiteral("worksheetGivenCodes"));
    QRadioButton* kinds[] = {with, without, given};
    kinds[kept.kind]->setChecked(true);
    auto* grids = new QSpinBox(dialog);
    grids->setObjectName(QStringLiteral("worksheetGrids"));
    grids->setRange(1, 999);
    auto* key = new QComboBox(dialog);
    key->setObjectName(QStringLiteral("worksheetKey"));
    key->addItems({kOptionsKeyNone, kOptionsKeyAfter, kOptionsKeyFile});
    key->setCurrentIndex(kept.key);
    auto* compact = new QCheckBox(kOptionsCompact, dialog);
    compact->setObjectName(QStringLiteral("worksheetCompact"));
    compact->setChecked(kept.compact);

    auto chosen = [title, nameLine, without, given, grids, key, compact] {
        WorksheetOptions options;
        options.title = title->text();
        options.nameLine = nameLine->isChecked();
        options.kind = without->isChecked() ? Kind::Blank : given->isChecked() ? Kind::GivenCodes : Kind::Solutions;
        options.blankGrids = grids->value();
        options.key = Key(key->currentIndex());
        options.compact = compact->isChecked();
        return options;
    };
    // The empty grids fill one page of the sheet as it is chosen when the dialog opens.
    WorksheetOptions first = chosen();
    first.blankGrids = 0;
    grids->setValue(DefaultBlankGrids(first));
    auto follow = [without, given, grids, key] {
        grids->setEnabled(without->isChecked());
        key->setEnabled(without->isChecked() || given->isChecked());
    };
    follow();
    for (QRadioButton* kind : kinds)
        QObject::connect(kind, &QRadioButton::toggled, dialog, follow);

    auto* form = new QFormLayout;
    form->addRow(kOptionsTitle, title);
    form->addRow(QString(), nameLine);
    form->addRow(QString(), with);
    form->addRow(QString(), without);
    form->addRow(kOptionsGrids, grids);
    form->addRow(QString(), given);
    form->addRow(kOptionsKey, key);
    form->addRow(QString(), compact);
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

    // What the dialog was left with is what it opens with next time.
    auto remember = [this, title, nameLine, without, given, key, compact] {
        m_in.remembered.SetSheetChoices(SheetChoices{title->text(), nameLine->isChecked(),
                                                     without->isChecked() ? 1 : given->isChecked() ? 2 : 0,
                                                     key->currentIndex(), compact->isChecked()});
    };
    QObject::connect(previewButton, &QPushButton::clicked, dialog, [this, dialog, chosen, remember] {
        remember();
        OpenPreview(chosen(), dialog);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(go, &QPushButton::clicked, dialog, [this, dialog, chosen, remember, print] {
        remember();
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
