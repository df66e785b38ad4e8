// The window of "Auswerten": the counts, "Warum nicht?" and the sorted walks.
#include "lesson/count_window.h"

#include "lesson/count_window_texts.h"
#include "toolkit/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace korvanta {

namespace {

constexpr QSize kWindowSize(760, 560);

}  // namespace

// The reset makes the proxy and the view drop their indexes, and with them the selection;
// showSource therefore chooses a row again afterwards. A null pointer is allowed and empties the
// table.
void SortedWalksModel::setWalks(std::shared_ptr<const SortedWalks> walks)
{
    beginResetModel();
    m_walks = std::move(walks);
    endResetModel();
}

int SortedWalksModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children. Without walks there are
    // no rows.
    return parent.isValid() || !m_walks ? 0 : int(m_walks->codes.size());
}

int SortedWalksModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Row i is read from several lists side by side: codes and labels of the walks, shapes and classOf
// of the sorting. They must have the same length and order, because only the number of codes is
// checked here.
QVariant SortedWalksModel::data(const QModelIndex& index, int role) const
{
    if (!m_walks || !index.isValid() || index.row() >= rowCount())
        return {};
    const std::size_t row = std::size_t(index.row());
    const WalkSorting& sorting = m_walks->sorting;
    const WalkShape& shape = sorting.shapes[row];
    const int classIndex = sorting.classOf[row];
    const WalkClass& walkClass = sorting.classes[std::size_t(classIndex)];
    // Answered alike for every column, so the filter may ask any one of them.
    if (role == kSimpleRole)
        return !shape.crossing;
    if (role == Qt::TextAlignmentRole)
        return index.column() == Codes || index.column() == Joins || index.column() == Crossing
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Display texts would sort as text, "10" before "9". The sort role therefore hands out numbers
    // where a column shows a figure.
    const bool forSorting = role == kSortRole;
    if (role != Qt::DisplayRole && !forSorting)
        return {};
    switch (index.column()) {
    case Number:
        // Labels are texts, so sorting by this column uses the row's place in the source, which
        // restores the original order.
        return forSorting ? QVariant(index.row()) : QVariant(m_walks->labels[row]);
    case Codes: {
        QString text;
        for (double code : m_walks->codes[row])
            text += FormatSigned(code);
        return text;
    }
    case Crossing:
        return forSorting ? QVariant(shape.crossing) : QVariant(shape.crossing ? kCellCrossing : kCellSimple);
    case Class:
        // Packs two keys into one number: the class first, then the row within it. Class index 2
        // in row 5 gives 2 * 2147483648 + 5 = 4294967301. A row is an int and stays below 2^31, so
        // it cannot spill into the next class. The shown number counts from 1.
        return forSorting ? QVariant(qint64(classIndex) * (qint64(1) << 31) + index.row()) : QVariant(classIndex + 1);
    case Joins:
        return JoinsText(walkClass.joins);
    case Area:
        // A walk without an area shows the placeholder text and sorts as -1, just below an area of
        // 0. The perimeter does the same for walks that are not closed.
        if (!shape.twiceArea)
            return forSorting ? QVariant(qint64(-1)) : QVariant(kCellNone);
        return forSorting ? QVariant(qint64(*shape.twiceArea)) : QVariant(AreaText(*shape.twiceArea, m_walks->lengths.scale));
    case Perimeter:
        if (!shape.closed)
            return forSorting ? QVariant(qint64(-1)) : QVariant(kCellNone);
        return forSorting ? QVariant(qint64(shape.perimeter)) : QVariant(ScaledText(shape.perimeter, m_walks->lengths.scale));
    default:
        return {};
    }
}

QVariant SortedWalksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by Column, so the order here must follow the enum; a new column needs its head at
    // the same place.
    static const QString* const kHeads[ColumnCount] = {&kColumnNumber, &kColumnCodes,     &kColumnCrossing, &kColumnClass,
                                                       &kColumnArea,   &kColumnPerimeter, &kColumnJoins};
    return section >= 0 && section < ColumnCount ? QVariant(*kHeads[section]) : QVariant();
}

// The widgets belong to the dialog as their parent, while the model and the filter are plain
// members. The actions may be left empty, as each is tested before it is called.
CountWindow::CountWindow(QWidget* parent, Actions actions)
    : QDialog(parent),
      m_actions(std::move(actions)),
      m_summary(new QPlainTextEdit(this)),
      m_source(new QComboBox(this)),
      m_onlySimple(new QCheckBox(kCountOnlySimple, this)),
      m_table(new QTableView(this)),
      m_showWalk(new QPushButton(kCountShowWalk, this)),
      m_drawTally(new QPushButton(kCountDrawTally, this)),
      m_refresh(new QPushButton(kCountRefresh, this)),
      m_close(new QPushButton(kCountClose, this))
{
    setModal(false);
    setWindowTitle(kCountWindowTitle);
    setAccessibleName(kCountWindowTitle);
    resize(kWindowSize);

    m_summary->setObjectName(QStringLiteral("zaehlung"));
    m_summary->setReadOnly(true);
    m_summary->setTabChangesFocus(true);
    // Has to follow setReadOnly, which sets the interaction flags itself and would overwrite
    // these. The keyboard flag lets the text be selected without a mouse.
    m_summary->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_summary->setAccessibleName(kCountSummaryName);
    m_summary->setMaximumHeight(200);

    auto* sourceLabel = new QLabel(kCountSourceLabel, this);
    sourceLabel->setBuddy(m_source);
    m_source->setObjectName(QStringLiteral("wegeAuswahl"));
    // The order of the two entries is fixed: showSource takes index 1 for the whole cycle and
    // anything else for the list.
    m_source->addItem(kCountSourceList);
    m_source->addItem(kCountSourceCycle);
    m_source->setAccessibleName(kCountSourceName);
    m_onlySimple->setObjectName(QStringLiteral("nurKreuzungsfrei"));
    m_onlySimple->setAccessibleName(QString(kCountOnlySimple).remove(QLatin1Char('&')));

    // The view sees only the filter, which sorts and hides rows without touching the model. Row
    // numbers of the view are therefore not those of the model and need mapToSource.
    m_filter.setSourceModel(&m_model);
    m_filter.setSortRole(SortedWalksModel::kSortRole);
    m_filter.setFilterRole(SortedWalksModel::kSimpleRole);
    m_filter.setFilterKeyColumn(SortedWalksModel::Number);
    m_table->setObjectName(QStringLiteral("wegeTabelle"));
    m_table->setAccessibleName(kCountTableName);
    m_table->setModel(&m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    // Tab leaves the table for the next control instead of moving from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->sortByColumn(SortedWalksModel::Class, Qt::AscendingOrder);
    m_table->installEventFilter(this);

    const std::pair<QPushButton*, const char*> buttons[] = {
        {m_showWalk, "wegZeigen"}, {m_drawTally, "bilanzZeichnen"}, {m_refresh, "neuAuswerten"}, {m_close, "schliessen"}};
    for (const auto& [button, name] : buttons) {
        button->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter elsewhere in the
        // window would then press one of them.
        button->setAutoDefault(false);
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    }
    m_showWalk->setAccessibleDescription(kCountShowWalkHint);
    m_showWalk->setToolTip(kCountShowWalkHint);
    m_drawTally->setAccessibleDescription(kCountDrawTallyHint);
    m_drawTally->setToolTip(kCountDrawTallyHint);
    m_refresh->setAccessibleDescription(kCountRefreshHint);
    m_refresh->setToolTip(kCountRefreshHint);

    auto* choice = new QHBoxLayout;
    choice->addWidget(sourceLabel);
    choice->addWidget(m_source, 1);
    choice->addWidget(m_onlySimple);
    auto* actionsRow = new QHBoxLayout;
    actionsRow->addWidget(m_showWalk);
    actionsRow->addWidget(m_drawTally);
    actionsRow->addStretch(1);
    actionsRow->addWidget(m_refresh);
    actionsRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addLayout(choice);
    layout->addWidget(m_table, 1);
    layout->addLayout(actionsRow);
    // Each call places the second widget right after the first, so the pairs have to form one
    // chain from top to bottom.
    setTabOrder(m_summary, m_source);
    setTabOrder(m_source, m_onlySimple);
    setTabOrder(m_onlySimple, m_table);
    setTabOrder(m_table, m_showWalk);
    setTabOrder(m_showWalk, m_drawTally);
    setTabOrder(m_drawTally, m_refresh);
    setTabOrder(m_refresh, m_close);

    // Connected only now: adding the first entry above already changed the current index, and
    // showSource would have run on a window still being built.
    connect(m_source, &QComboBox::currentIndexChanged, this, [this] { showSource(); });
    connect(m_onlySimple, &QCheckBox::toggled, this, [this](bool only) {
        // The filter compares texts, and the bool of kSimpleRole reads "true" or "false". An empty
        // pattern lets all rows through again.
        m_filter.setFilterFixedString(only ? QStringLiteral("true") : QString());
    });
    connect(m_table, &QTableView::activated, this, [this] { showChosenWalk(); });
    connect(m_showWalk, &QPushButton::clicked, this, [this] { showChosenWalk(); });
    connect(m_drawTally, &QPushButton::clicked, this, [this] {
        if (m_actions.drawTally)
            m_actions.drawTally();
    });
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (m_actions.refresh)
            m_actions.refresh();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
}

// The table lets go of its model before the model goes, as the members go before the children.
CountWindow::~CountWindow()
{
    m_table->setModel(nullptr);
}

// Keeps the answers, so that changing the source later only swaps the model's walks and needs no
// new count.
void CountWindow::showAnswers(CountAnswers answers)
{
    m_answers = std::move(answers);
    m_summary->setPlainText(m_answers.lines.join(QLatin1Char('\n')));
    showSource();
}

void CountWindow::showSource()
{
    m_model.setWalks(m_source->currentIndex() == 1 ? m_answers.cycleWalks : m_answers.listWalks);
    // As wide as the texts of the first rows (the header looks at a thousand of them).
    m_table->resizeColumnsToContents();
    // Asks the filter, not the model, since "only simple" may hide every row. Row 0 is the first
    // one shown in the current sort order, so the buttons have a walk to work on.
    if (m_filter.rowCount() > 0)
        m_table->selectRow(0);
}

std::vector<double> CountWindow::chosenCodes() const
{
    const QModelIndexList chosen = m_table->selectionModel()->selectedRows();
    if (chosen.isEmpty() || !m_model.walks())
        return {};
    // The chosen row counts in the sorted and filtered view: the top row there may be row 7 of the
    // model, and the codes are stored in the model's order.
    const QModelIndex row = m_filter.mapToSource(chosen.constFirst());
    return m_model.walks()->codes[std::size_t(row.row())];
}

void CountWindow::showChosenWalk()
{
    const std::vector<double> codes = chosenCodes();
    if (!codes.empty() && m_actions.showWalk)
        m_actions.showWalk(codes);
}

// Enter on a row of the table shows its walk (the table would otherwise only move down).
bool CountWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showChosenWalk();
            // Swallows the key, so the table does not handle it as well and the walk is shown
            // once.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace korvanta
