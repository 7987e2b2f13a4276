#pragma once

#include <QAbstractTableModel>
#include <cstdint>

#include "statistics/StatisticLog.h"

// The table view's adapter over the engine's statistics log: the log's row 0
// is the view's horizontal header, its data rows 1.. are the view's rows
// 0.., every data cell is editable and an edit goes into the log through
// SetCell. The log changes behind the model's back (ClearStatistic, the
// optimiser); Sync brings the view up to date when the log's Revision()
// moved since the model last showed it.
class StatisticLogModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit StatisticLogModel(volmerix::StatisticLog& log, QObject* parent = nullptr);

  volmerix::StatisticLog& Log() const { return Log_; }

  // Re-reads the log when its revision moved: rows added or removed at the
  // end, every shown cell refreshed. True when something was re-read.
  bool Sync();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  volmerix::StatisticLog& Log_;
  int Rows_ = 0;  // the data rows the view knows
  std::uint64_t Shown_ = 0;
};
