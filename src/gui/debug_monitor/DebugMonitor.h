#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "common/IniStore.h"
#include "settings/Desktop.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QGridLayout;
class TCandles;
class TMainForm;

// The canvas of the monitor: shows the picture its window paints and tells
// the window when its size changed.
class MonitorImage : public QWidget {
  Q_OBJECT
public:
  explicit MonitorImage(QWidget* parent = nullptr);
  const QImage& Picture() const { return Picture_; }
  QImage& Picture() { return Picture_; }

signals:
  void Resized();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QImage Picture_;
};

// "Монитор отладки ТС": the open position, the order book, every statistic
// and the chart of the trades and the account of the active chart. It exists
// while the main window's action "Монитор отладки ТС" is checked; its own
// close box unchecks the action.
//
// It keeps no data of its own: every refresh reads the active chart. The
// chart window gathers the engine's reports (at most every 50 ms and at the
// end of every command) and the monitor follows its ChangesShown; the text
// fields are set only when their text changed and the picture is painted
// again only when the trade records, the account or the deposit moved, so a
// running loop costs little more with the monitor open.
class TDebugMonitor : public QWidget {
  Q_OBJECT
public:
  explicit TDebugMonitor(TMainForm& main, QWidget* parent = nullptr);
  ~TDebugMonitor() override;

  static constexpr int StatisticRows = 18;

  // ---- The components (object names as the controls they stand for)
  QLabel* PosInfo = nullptr;
  QPushButton* CancelPositionButton = nullptr;  // "Отменить сделку"
  QPushButton* DeleteOrdersButton = nullptr;    // "Снять все ордера"
  QPlainTextEdit* OrdersValue = nullptr;
  QLabel* Account = nullptr;                    // "Итоговый депозит", without the "$"
  QPushButton* ClearStatisticButton = nullptr;  // the action "Сбросить статистику в журнал"
  MonitorImage* Image = nullptr;
  QScrollBar* HorzScroll = nullptr;  // 1..10000, large change 10
  QScrollBar* VertScroll = nullptr;  // 0..1000, large change 5
  // The statistic fields, by row of StatisticsTable and column (points, $, %).
  QLabel* Field(int row, int column) const { return Fields_[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

  // ---- Refreshing
  // The position, the account, every statistic field and the picture of the
  // active chart; without one the account shows the deposit and every other
  // field "0".
  void ShowStatistics();
  // PosInfo and OrdersValue.
  void ShowPosition();
  // Paints the picture again (the profile's chart settings changed, the
  // information colour changed).
  void Redraw();
  // The statistics of the chart were reset: the scroll bars go back to the
  // start (vertical 0, horizontal 1) and the window refreshes.
  void StatisticsReset();

  // ---- Place ([DebugMonitor] of the settings file)
  volmerix::WindowPlace Place() const;
  void SetPlace(const volmerix::WindowPlace& place);
  // Reads the place from the settings; moves and sizes the window.
  void RestorePlace(const volmerix::IniStore& settings);
  // Writes the four place keys and "Visible" (the action's state).
  void SavePlace(volmerix::IniStore& settings) const;

  // The window was closed and waits to be destroyed.
  bool Closed() const { return Closing_; }

  // The information colour of the settings as the background of the chart area.
  void ApplyInfoBkColor();

protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QWidget* CreatePositionPanel();
  QGroupBox* CreateStatisticsGroup();
  QGridLayout* CreateFieldBlock(QWidget* group, const std::vector<int>& rows, int columns);
  QWidget* CreateChartArea();
  void FollowChart(TCandles* chart);
  void ClearFields();
  void DrawCharts();
  void CancelPosition();
  void DeleteOrders();
  TCandles* Chart() const;

  // What the picture was last painted from: a change of any of these paints again.
  struct PictureKey {
    const void* Chart = nullptr;
    int TradeCount = -1;
    double LastExit = 0;
    double Account = 0, Peak = 0;
    std::string StartAccount;
    bool operator==(const PictureKey&) const = default;
  };
  PictureKey CurrentKey() const;

  TMainForm& Main_;
  QPointer<TCandles> Followed_;
  std::array<std::array<QLabel*, 3>, StatisticRows> Fields_{};
  PictureKey Painted_;
  bool Closing_ = false;
};
