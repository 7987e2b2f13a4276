#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <vector>

// The chart's log shown without a copy: a list model over the engine's own
// lines (Chart.Log.Lines()). The engine appends to the lines at any pace; the
// model tells the view about them only when Sync() is called, so a run that
// logs on every candle costs the view one update per refresh, not per line.
class ChartLogModel : public QAbstractListModel {
  Q_OBJECT
public:
  explicit ChartLogModel(const std::vector<std::string>& lines, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The line at `row` was replaced since the last Sync ("... ОК!").
  void MarkChanged(int row);
  // Brings the view up to the lines: new rows inserted, changed rows
  // refreshed, a cleared or shortened log reset.
  void Sync();

private:
  const std::vector<std::string>& Lines_;
  int Shown_ = 0;
  int FirstChanged_ = -1;
  int LastChanged_ = -1;
};

// The log list: read-only, several lines can be selected and copied (Ctrl+C
// or the context menu) as text, one line each.
class ChartLogView : public QListView {
  Q_OBJECT
public:
  explicit ChartLogView(QWidget* parent = nullptr);
  // The selected lines, in log order, joined by line breaks.
  QString SelectedText() const;
  void CopySelection() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
