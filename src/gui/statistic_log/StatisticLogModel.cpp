/*
 * Presents the statistics log as an editable Qt table without copying its cells. The model
 * remembers just the row count announced to the views and the log revision they show; Sync
 * compares these with the log and signals the difference. Between a change of the log and the next
 * Sync the two can disagree, so cell access checks the log's own row count.
 */
#include "statistic_log/StatisticLogModel.h"

using namespace volmerix;

StatisticLogModel::StatisticLogModel(StatisticLog& log, QObject* parent)
    : QAbstractTableModel(parent), Log_(log), Rows_(log.RowCount() - 1), Shown_(log.Revision()) {}

bool StatisticLogModel::Sync() {
  if (Log_.Revision() == Shown_) return false;
  Shown_ = Log_.Revision();
  const int rows = Log_.RowCount() - 1;
  if (rows > Rows_) {
    // Going from 3 rows to 5 announces rows 3 to 4. Rows_ changes between the begin and end calls,
    // because views may ask rowCount as soon as the insertion ends.
    beginInsertRows({}, Rows_, rows - 1);
    Rows_ = rows;
    endInsertRows();
  } else if (rows < Rows_) {
    beginRemoveRows({}, rows, Rows_ - 1);
    Rows_ = rows;
    endRemoveRows();
  }
  // Any row may have changed (a deleted row moves the others up).
  if (Rows_ > 0) emit dataChanged(index(0, 0), index(Rows_ - 1, StatisticLogColumns - 1));
  emit headerDataChanged(Qt::Horizontal, 0, StatisticLogColumns - 1);
  return true;
}

int StatisticLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows_; }

int StatisticLogModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : StatisticLogColumns;
}

QVariant StatisticLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const int row = index.row() + 1;
  // The log may have shrunk since the last Sync, leaving views with indexes past its end.
  if (row >= Log_.RowCount()) return {};
  return QString::fromStdString(Log_.Row(row)[static_cast<size_t>(index.column())]);
}

bool StatisticLogModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.row() + 1 >= Log_.RowCount()) return false;
  Log_.SetCell(index.row() + 1, index.column(), value.toString().toStdString());
  // The view shows the edit already: only this cell is new.
  Shown_ = Log_.Revision();
  emit dataChanged(index, index);
  return true;
}

QVariant StatisticLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Numbering from 1 makes the label equal to the row's index in the log.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= StatisticLogColumns) return {};
  return QString::fromStdString(Log_.Row(0)[static_cast<size_t>(section)]);
}

Qt::ItemFlags StatisticLogModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
