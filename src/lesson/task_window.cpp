// Task files in the window: "Neu", "Öffnen…", "Speichern", "Speichern unter…" and opening a file
// named on the command line. A file is read and checked whole (lesson/task_file.cpp) before any
// control changes; the task is then put into the window through the controls, in the order of
// docs/task-format.md, so the window is what the user gets by typing the task's texts.
#include "app/form1.h"
#include "lesson/designer_state.h"
#include "lesson/task_file.h"
#include "toolkit/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

#include <utility>

namespace korvanta {

static_assert(kTaskColumns == kStepColumns);

namespace {

// Every single-line text box of the window.
std::vector<TextBox*> singleLineBoxes(Form1& form)
{
    std::vector<TextBox*> boxes{&form.txtSchritte, &form.txtN,      &form.Text1,   &form.txtKommentar,
                                &form.txtZielx,    &form.txtZiely,  &form.txtxakt, &form.txtyakt,
                                &form.txtSkala,    &form.txtAnzahl, &form.txtHilfe};
    for (auto* row : {&form.txtBis, &form.txtVon, &form.txtSchritt, &form.txtds})
        row->each([&](int, TextBox& box) { boxes.push_back(&box); });
    form.txtKoordinate.each([&](int, TextBox& box) { boxes.push_back(&box); });
    return boxes;
}

// Assigns a text without running the box's change behaviour: restoring the designer state is no
// edit, and the change behaviours would run the step-count cascade against a half-restored window.
void restoreText(TextBox& box, const QString& text)
{
    std::function<void()> behaviour = std::exchange(box.onChange, nullptr);
    box.setText(text);
    box.onChange = std::move(behaviour);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The file dialog for task files, in the folder of the current file.
QString askWithDialog(QWidget* parent, const QString& current, bool forSaving)
{
    QFileDialog dialog(parent,
                       forSaving ? QStringLiteral("Aufgabe speichern") : QStringLiteral("Aufgabe öffnen"),
                       QFileInfo(current).path(), QStringLiteral("Korvanta-Aufgaben (*.korvanta)"));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QLatin1String(kTaskSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

void Form1::RememberDesign()
{
    m_design = std::make_unique<DesignerState>();
    for (TextBox* box : singleLineBoxes(*this)) {
        m_design->boxes.push_back({box, box->text(), box->backColor()});
        m_design->places.push_back({box, box->left(), box->top(), box->visible()});
    }
    for (MultiLineTextBox* list : {&txtSammlung, &txtProtokoll})
        m_design->lists.push_back({list, list->text()});
    Label14.each([&](int, Label& label) {
        m_design->places.push_back({&label, label.left(), label.top(), label.visible()});
    });
    m_design->laufZeigen = Check1.value();
    m_design->scale = hscSkala.value();
}

// Every control back to its designer state, with no change behaviour running, and the window
// state as a new window has it before its load behaviour.
void Form1::RestoreDesign()
{
    for (const DesignerState::Box& box : m_design->boxes) {
        restoreText(*box.box, box.text);
        box.box->setBackColor(box.back);
    }
    for (const DesignerState::Place& place : m_design->places) {
        place.control->setLeft(place.left);
        place.control->setTop(place.top);
        place.control->setVisible(place.visible);
    }
    for (const DesignerState::List& list : m_design->lists)
        list.box->setText(list.text);
    Check1.setValue(m_design->laufZeigen);
    {
        std::function<void()> change = std::exchange(hscSkala.onChange, nullptr);
        std::function<void()> scroll = std::exchange(hscSkala.onScroll, nullptr);
        hscSkala.setValue(m_design->scale);
        hscSkala.onChange = std::move(change);
        hscSkala.onScroll = std::move(scroll);
    }
    for (LineShape* line : {&Line5, &lineX, &lineY})
        line->setVisible(false);

    curX = curY = 0;
    lastStepCode = -1;
    lastStepLength.clear();
    handClick = 0;
    handStartX = handStartY = handEndX = handEndY = 0;
    digitIndex = 0;
    enumDone = 0;
    stopRequested = 0;
    foundCount = 0;
}

void Form1::RunAfterSearch(std::function<void()> action)
{
    if (searchDepth == 0) {
        action();
        return;
    }
    // Like "Stop": the search notices it at the end of its pass and records its row; the latest
    // action waiting wins.
    StopSearch();
    m_afterSearch = std::move(action);
}

void Form1::SearchEnded()
{
    if (std::function<void()> action = std::exchange(m_afterSearch, nullptr))
        action();
}

// "Neu": the designer state, then the load behaviour, as in a window just created; the endpoint
// tally is cleared by the load behaviour. The window forgets its file.
void Form1::NewTask()
{
    RunAfterSearch([this] {
        RestoreDesign();
        Load();
        taskPath.clear();
        txtZielx.widget()->setFocus();
    });
}

Task Form1::CurrentTask() const
{
    Task task;
    task.n = txtN.text();
    task.schritte = txtSchritte.text();
    for (int i = 0; i < kStepColumns; ++i)
        task.columns[std::size_t(i)] = {txtVon[i].text(), txtBis[i].text(), txtSchritt[i].text(),
                                        txtds[i].text()};
    task.zielX = txtZielx.text();
    task.zielY = txtZiely.text();
    task.skala = txtSkala.text();
    task.laufZeigen = Check1.value() == 1;
    task.liste = txtSammlung.text();
    task.anzahl = txtAnzahl.text();
    task.gefunden = foundCount;
    return task;
}

// The order matters, since texts run change behaviours: the step count first (its cascade resets
// the codes, the lengths' marking and clears the list), then every column's bounds and lengths (a
// changed "von" copies all lower bounds into the codes), then the codes, the target, the scale,
// "Lauf zeigen" and the list. Last the walk is evaluated (the click of "x/y zeigen"), drawn (the
// click of "zeigen"), its endpoint and its length boxes marked.
void Form1::ApplyTask(const Task& task)
{
    RestoreDesign();
    Load();

    // As "+ 1" and "- 1" do: txtN, whose change runs the cascade; the columns shown; the tally
    // cleared. The text of txtSchritte is taken as it stands in the file.
    txtN.setText(task.n);
    txtSchritte.setText(task.schritte);
    ShowStepColumns();
    ClearTally();

    for (int i = 0; i < kStepColumns; ++i) {
        const TaskColumn& column = task.columns[std::size_t(i)];
        txtVon[i].setText(column.von);
        txtBis[i].setText(column.bis);
        txtds[i].setText(column.ds);
    }
    for (int i = 0; i < kStepColumns; ++i)
        txtSchritt[i].setText(task.columns[std::size_t(i)].weg);
    txtZielx.setText(task.zielX);
    txtZiely.setText(task.zielY);

    // The scroll bar follows the scale up to its maximum 60 (its change writes the box); the box
    // then takes the file's text, which may lie above 60 or have a leading blank.
    hscSkala.setValue(std::min(int(ParseNumber(task.skala)), hscSkala.maximum()));
    txtSkala.setText(task.skala);
    Check1.setValue(task.laufZeigen ? 1 : 0);

    txtSammlung.setText(task.liste);
    txtAnzahl.setText(task.anzahl);
    foundCount = task.gefunden;

    cmdLauf.onClick();
    Command5.onClick();
    MarkEndpoint();
    MarkLengthBoxes();
    txtZielx.widget()->setFocus();
}

bool Form1::OpenTask(const QString& path)
{
    const QString opening = QStringLiteral("Die Aufgabe „%1“ kann nicht geöffnet werden. %2");
    const QFileInfo info(path);
    QString problem;
    QByteArray bytes;
    if (!info.exists())
        problem = QStringLiteral("Die Datei existiert nicht.");
    else if (info.isDir())
        problem = QStringLiteral("Sie ist ein Ordner, keine Datei.");
    else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            problem = QStringLiteral("Sie kann nicht gelesen werden (keine Leseberechtigung).");
        else {
            // One byte beyond the limit is enough for readTask to refuse a file that is too large.
            bytes = file.read(kMaxTaskFileBytes + 1);
            if (file.error() != QFileDevice::NoError)
                problem = QStringLiteral("Beim Lesen trat ein Fehler auf.");
        }
    }
    std::optional<Task> task;
    if (problem.isEmpty()) {
        TaskReading reading = readTask(bytes);
        task = std::move(reading.task);
        problem = reading.problem;
    }
    if (!task) {
        ShowTaskMessage(opening.arg(shown(path), problem));
        return false;
    }
    RunAfterSearch([this, task = std::move(*task), path] {
        ApplyTask(task);
        taskPath = path;
    });
    return true;
}

bool Form1::SaveTask(const QString& path)
{
    const QString saving = QStringLiteral("Die Aufgabe kann nicht in „%1“ gespeichert werden. %2");
    const Task task = CurrentTask();
    const QByteArray bytes = writeTask(task);
    // What is saved must open again as it is: a window whose texts exceed the file's limits is not
    // written at all.
    const TaskReading check = readTask(bytes);
    if (!check.task || *check.task != task) {
        ShowTaskMessage(saving.arg(shown(path), check.problem));
        return false;
    }
    // The file is written beside the old one and replaces it only when complete, so a failure
    // leaves the old file as it was.
    QSaveFile file(path);
    QString problem;
    if (!file.open(QIODevice::WriteOnly))
        problem = QStringLiteral(
            "Die Datei kann dort nicht angelegt werden (fehlender oder schreibgeschützter Ordner).");
    // A disk that fills up can take part of the bytes and report no error, so what arrived in the
    // new file is measured before it replaces the old one.
    else if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size())
        problem =
            QStringLiteral("Beim Schreiben trat ein Fehler auf (ist der Datenträger voll?). Eine vorhandene "
                           "Datei bleibt unverändert.");
    else if (!file.commit())
        problem = QStringLiteral(
            "Die Datei konnte nicht fertig geschrieben werden (ist der Datenträger voll?). Eine "
            "vorhandene Datei bleibt unverändert.");
    if (!problem.isEmpty()) {
        file.cancelWriting();
        ShowTaskMessage(saving.arg(shown(path), problem));
        return false;
    }
    taskPath = path;
    return true;
}

void Form1::OpenTaskDialog()
{
    const QString path = askTaskFile ? askTaskFile(false) : askWithDialog(this, taskPath, false);
    if (!path.isEmpty())
        OpenTask(path);
}

void Form1::SaveCurrentTask()
{
    if (taskPath.isEmpty())
        SaveTaskAs();
    else
        SaveTask(taskPath);
}

void Form1::SaveTaskAs()
{
    const QString path = askTaskFile ? askTaskFile(true) : askWithDialog(this, taskPath, true);
    if (!path.isEmpty())
        SaveTask(path);
}

void Form1::ShowTaskMessage(const QString& text)
{
    OpenWarning(QStringLiteral("taskMessage"), text);
}

void Form1::OpenWarning(const QString& name, const QString& text)
{
    auto* box =
        new QMessageBox(QMessageBox::Warning, QString::fromUtf16(kWindowTitle), text, QMessageBox::Ok, this);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace korvanta
