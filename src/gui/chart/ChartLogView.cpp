/*
 * Presents a vector of strings owned elsewhere as list rows and copies the selected ones to the
 * clipboard. Shown_ is the row count the view has been told about, and it may differ from
 * Lines_.size() until Sync announces the difference. MarkChanged only widens a pending row range,
 * which Sync reports and clears. The vector is held by reference, so it must outlive the model.
 */
#include "chart/ChartLogView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

ChartLogModel::ChartLogModel(const std::vector<std::string>& lines, QObject* parent)
    : QAbstractListModel(parent), Lines_(lines) {}

int ChartLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Shown_; }

QVariant ChartLogModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const auto row = static_cast<size_t>(index.row());
  // Between two Syncs the engine may have cleared the lines the view still counts.
  if (row >= Lines_.size()) return {};
  return QString::fromStdString(Lines_[row]);
}

void ChartLogModel::MarkChanged(int row) {
  // -1 means nothing is pending and must not enter the minimum, or it would stick. Marking 7 and
  // then 3 gives the range 3 to 7.
  FirstChanged_ = FirstChanged_ < 0 ? row : std::min(FirstChanged_, row);
  LastChanged_ = std::max(LastChanged_, row);
}

void ChartLogModel::Sync() {
  const int size = static_cast<int>(Lines_.size());
  const int firstChanged = FirstChanged_;
  // The view does not know rows from Shown_ onwards yet; the insertion below brings them with
  // their current text. With Shown_ at 5 and marks on 3 and 6, only 3 to 4 is reported as changed.
  const int lastChanged = std::min(LastChanged_, Shown_ - 1);
  FirstChanged_ = LastChanged_ = -1;
  if (size < Shown_) {
    beginResetModel();
    Shown_ = size;
    endResetModel();
    return;
  }
  if (firstChanged >= 0 && firstChanged <= lastChanged)
    emit dataChanged(index(firstChanged), index(lastChanged), {Qt::DisplayRole});
  if (size > Shown_) {
    // The last row is inclusive: growing from 5 to 8 lines inserts rows 5 to 7. Shown_ has to
    // change between the begin and end calls, because rowCount returns it.
    beginInsertRows({}, Shown_, size - 1);
    Shown_ = size;
    endInsertRows();
  }
}

ChartLogView::ChartLogView(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("Log"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);  // a long log lays out in constant time
  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction(QStringLiteral("Копировать"), this);
  copy->setObjectName(QStringLiteral("LogCopy"));
  copy->setShortcut(QKeySequence::Copy);
  // The shortcut works only while the list itself has the focus.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &ChartLogView::CopySelection);
  addAction(copy);
}

QString ChartLogView::SelectedText() const {
  QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  // The selection model does not promise row order, so the rows are sorted before joining.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList lines;
  for (const QModelIndex& row : rows) lines << row.data().toString();
  return lines.join(QLatin1Char('\n'));
}

void ChartLogView::CopySelection() const {
  const QString text = SelectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void ChartLogView::keyPressEvent(QKeyEvent* event) {
  // Caught ahead of the base class, whose own copy takes only the current item.
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}
