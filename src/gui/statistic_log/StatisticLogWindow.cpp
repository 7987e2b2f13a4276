/*
 * Shows the program's statistics log as a table and gives the user commands to delete, copy,
 * export and clear its rows. The constructor builds the toolbar and the table, then wires three
 * triggers for Sync: a written record, a repeating timer and the window being shown. Sync asks the
 * model to re-read the log and, if something changed, moves the selection to the log's current
 * row; a selection made in the table travels back into the log. The log counts rows from 1 and the
 * table from 0, so each crossing adds or subtracts one.
 */
#include "statistic_log/StatisticLogWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "common/Colors.h"
#include "common/Dialogs.h"
#include "common/Errors.h"
#include "common/Launcher.h"
#include "reports/StatisticsWorkbook.h"
#include "statistic_log/StatisticLogModel.h"
#include "common/QtText.h"

using namespace volmerix;

namespace {

// Rows written outside the window's notice (the parallel optimiser) show
// within this time.
constexpr int SyncIntervalMs = 100;

constexpr const char* Section = "StatisticLog";


}  // namespace

TStatisticLog::TStatisticLog(TMainForm& main, QWidget* parent) : QWidget(parent, Qt::Window), Main_(main) {
  setObjectName(QStringLiteral("StatisticLog"));
  setWindowTitle(QStringLiteral("Журнал статистики ТС"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));
  ToolBar->setIconSize(QSize(16, 16));
  layout->addWidget(ToolBar);
  // CreateActions adds to ToolBar, so the toolbar has to exist by now.
  CreateActions();

  Log = new QTableView(this);
  Log->setObjectName(QStringLiteral("Log"));
  Model = new StatisticLogModel(Main_.Statistics(), Log);
  Log->setModel(Model);
  Log->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Log->setSelectionBehavior(QAbstractItemView::SelectItems);
  Log->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
  Log->setWordWrap(false);
  Log->verticalHeader()->hide();
  // Fixed stops the user from dragging row heights; with the default size below, every row stays
  // RowHeight pixels high.
  Log->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Log->verticalHeader()->setMinimumSectionSize(RowHeight);
  Log->verticalHeader()->setDefaultSectionSize(RowHeight);
  QHeaderView* header = Log->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultSectionSize(DefaultColumnWidth);
  header->setMinimumSectionSize(4);
  header->setHighlightSections(false);
  layout->addWidget(Log);

  // With word wrap off a narrow column cuts its text, so a click puts the full cell text into the
  // tooltip.
  connect(Log, &QTableView::clicked, this, [this](const QModelIndex& index) {
    Log->setToolTip(index.data(Qt::DisplayRole).toString());
  });
  // Connected after setModel, because setModel gives the view a new selection model and a
  // connection to the earlier one would be lost. Table row 0 is row 1 of the log.
  connect(Log->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) Model->Log().SetCurrentRow(current.row() + 1);
          });
  connect(&Main_, &TMainForm::StatisticLogRowWritten, this, [this] { Sync(); });
  SyncTimer_.setInterval(SyncIntervalMs);
  connect(&SyncTimer_, &QTimer::timeout, this, &TStatisticLog::Sync);
  // The timer also runs while the window is hidden, so the selection keeps following the log.
  SyncTimer_.start();

  SetPlace({});
  ApplyInfoBkColor();
  // Sync moves the selection only after a change, so the first selection is made here.
  ShowCurrentRow();
}

TStatisticLog::~TStatisticLog() = default;

void TStatisticLog::CreateActions() {
  if (QAction* clear = Main_.Action(QStringLiteral("acClearStatistic"))) ToolBar->addAction(clear);
  // Builds one toolbar button. The member pointer is captured by value because the lambda outlives
  // this call.
  auto make = [this](const char* name, const char* caption, QStyle::StandardPixmap icon, void (TStatisticLog::*run)()) {
    auto* action = new QAction(style()->standardIcon(icon), QString::fromUtf8(caption), this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    ToolBar->addAction(action);
    return action;
  };
  DeleteRecord = make("DeleteRecord", "Удалить запись", QStyle::SP_TrashIcon, &TStatisticLog::DeleteRecordExecute);
  CopyToClipBoard = make("CopyToClipBoard", "Скопировать в буфер обмена", QStyle::SP_FileDialogDetailedView,
                         &TStatisticLog::CopyToClipboard);
  PasteToExcel = make("PasteToExcel", "Отправить в MS Excel", QStyle::SP_FileDialogListView,
                      &TStatisticLog::SendToSpreadsheetExecute);
  ClearLog = make("ClearLog", "Очистить журнал", QStyle::SP_DialogResetButton, &TStatisticLog::ClearLogExecute);
}

// ---- The rows

void TStatisticLog::Sync() {
  // Selecting on every tick would collapse a range the user is marking, so it waits for a real
  // change.
  if (Model->Sync()) ShowCurrentRow();
}

void TStatisticLog::ShowCurrentRow() {
  const int row = Model->Log().CurrentRow() - 1;
  const QModelIndex current = Log->currentIndex();
  // Already on that row: a selected block of cells stays as it is.
  if (current.isValid() && current.row() == row) return;
  const QModelIndex index = Model->index(row, current.isValid() ? current.column() : 0);
  if (!index.isValid()) return;
  // This fires currentChanged, which writes the same number back: log row 4 is index 3, and 3 + 1
  // is 4 again.
  Log->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  Log->scrollTo(index);
}

void TStatisticLog::DeleteRecordExecute() {
  // Rows may have arrived since the last tick; the table catches up before the log changes.
  Sync();
  Model->Log().DeleteRecord();
  Sync();
}

void TStatisticLog::ClearLogExecute() {
  Model->Log().ClearLog();
  Sync();
}

// ---- Exports

void TStatisticLog::CopyToClipboard() {
  Sync();
  QApplication::clipboard()->setText(Q(Model->Log().ClipboardText()));
}

QString TStatisticLog::WorkbookFileName() {
  return QDir(QDir::tempPath()).filePath(QStringLiteral("Журнал статистики ТС.xlsx"));
}

// Drops the returned file name, since the button helper takes only void methods.
void TStatisticLog::SendToSpreadsheetExecute() { SendToSpreadsheet(); }

// The clipboard is filled first, so the table is available there even if the workbook cannot be
// written or opened. A failed opening still returns the name, because the file exists by then.
QString TStatisticLog::SendToSpreadsheet() {
  CopyToClipboard();
  const QString file = WorkbookFileName();
  try {
    WriteStatisticsWorkbook(file.toStdString(), Model->Log());
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
    return {};
  }
  if (!OpenDocument(file))
    ErrorBox(this, QStringLiteral("Не удалось открыть книгу программой электронных таблиц.\n"
                                  "Журнал записан в файл «%1»; таблица также скопирована в буфер обмена.")
                       .arg(QDir::toNativeSeparators(file)));
  return file;
}

// ---- Place and widths

WindowPlace TStatisticLog::Place() const { return {x(), y(), height(), width()}; }

void TStatisticLog::SetPlace(const WindowPlace& place) {
  move(place.Left, place.Top);
  resize(place.Width, place.Height);
}

ColumnWidths TStatisticLog::ColWidths() const {
  ColumnWidths widths{};
  // sectionSize takes the logical column, so widths stay with their columns after the user drags
  // them into another order.
  for (int c = 0; c < StatisticLogColumns; ++c)
    widths[static_cast<size_t>(c)] = Log->horizontalHeader()->sectionSize(c);
  return widths;
}

void TStatisticLog::SetColWidths(const ColumnWidths& widths) {
  for (int c = 0; c < StatisticLogColumns; ++c)
    Log->horizontalHeader()->resizeSection(c, widths[static_cast<size_t>(c)]);
}

bool TStatisticLog::RestorePlace(const IniStore& settings) {
  const StatisticLogSettings values = LoadStatisticLog(settings);
  SetPlace(values.Place);
  // Width by width over the columns as they stand: a shorter value leaves the rest.
  ColumnWidths widths = ColWidths();
  ReadColWidths(settings.ReadString(Section, "ColWidths", ColWidthsText(StatisticLogSettings{}.ColWidths)), widths);
  SetColWidths(widths);
  return values.Visible;
}

void TStatisticLog::SavePlace(IniStore& settings) const {
  StatisticLogSettings values;
  values.Place = Place();
  QAction* action = Main_.Action(QStringLiteral("acStatisticLog"));
  // Visibility comes from the action's check mark, not from the widget; without the action it is
  // stored as false.
  values.Visible = action && action->isChecked();
  values.ColWidths = ColWidths();
  SaveStatisticLog(values, settings);
}

// Reads the colour at the moment of the call, so it has to run again after the setting changes.
void TStatisticLog::ApplyInfoBkColor() {
  const QColor color = ToQColor(Main_.Settings().InfoBkColor);
  Log->horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background-color: %1; color: black; border: 1px solid gray; "
                     "padding: 1px; }")
          .arg(color.name()));
}

// ---- Showing and hiding

void TStatisticLog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Sync();
}

void TStatisticLog::closeEvent(QCloseEvent* event) {
  // Hidden, never freed: the rows live as long as the program.
  event->accept();
  hide();
  // SavePlace reads this check mark, so a window closed by its own button is also stored as
  // hidden.
  if (QAction* action = Main_.Action(QStringLiteral("acStatisticLog"))) action->setChecked(false);
}
