#pragma once

#include <QImage>
#include <QMainWindow>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>

#include "chart_view/ViewMetrics.h"
#include "script_host/ChartSession.h"
#include "test_driver/TestDriver.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWheelEvent;
class ChartImage;
class ChartLogModel;
class ChartLogView;
class TCandlesProfile;
class TMainForm;
class UpDown;

// A chart window: one history with its test. It owns the chart's session and
// the driver of its test, shows the chart image, the log and the status bar,
// and is the engine's observer and prompter for this chart. Commands reach it
// through the main window, which keeps the active chart.
//
// What the engine reports is collected and shown at most every 50 ms and at
// the end of every command (ShowChanges), so a run that reports every candle
// repaints about twenty times a second, not per candle.
class TCandles : public QMainWindow,
                 public volmerix::ChartObserver,
                 public volmerix::StatisticsObserver,
                 public volmerix::SessionPrompts {
  Q_OBJECT
public:
  explicit TCandles(TMainForm& main);
  ~TCandles() override;

  TMainForm& Main() const { return Main_; }
  volmerix::ChartSession& Session() { return *Session_; }
  volmerix::Chart& Chart() { return Session_->Chart; }
  const volmerix::Chart& Chart() const { return Session_->Chart; }
  volmerix::TestDriver& Driver() { return *Driver_; }

  // The components (object names as the controls they stand for).
  QToolBar* ToolBar = nullptr;
  QComboBox* ScaleValue = nullptr;        // "М": "300" … "10", typed text up to 4 characters
  UpDown* UpDownScale = nullptr;          // 1..10000, 100
  QLineEdit* StepRatesValue = nullptr;    // "Ш": the grid step, read-only
  UpDown* UpDownStepRates = nullptr;      // 1..1000, 1
  QLineEdit* RatesDelimValue = nullptr;   // "С": the compression, read-only
  UpDown* UpDownRatesDelim = nullptr;     // 0..99, 5
  QToolButton* VertAutoCorrect = nullptr; // down by default
  QSplitter* Splitter = nullptr;          // image area above, log below
  ChartImage* Image = nullptr;
  QScrollBar* HorzScroll = nullptr;       // 1..100000, large change 5
  QScrollBar* VertScroll = nullptr;
  QGroupBox* TSLog = nullptr;             // caption: the trading system's title
  ChartLogView* Log = nullptr;
  ChartLogModel* LogModel = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  static constexpr int StatusPanelCount = 9;
  std::array<QLabel*, StatusPanelCount> StatusPanels{};

  // The chart's own "Профиль истории" over its Profile, created on first use
  // (the window is a child of the chart and goes with it); null when not yet.
  TCandlesProfile* ProfileWindow(bool create = true);

  // The chart background: the program setting InfoBkColor.
  std::uint32_t InfoBkColor() const;
  // Gives the information colour to the log and the two read-only texts, and repaints.
  void ApplyInfoBkColor();

  // Shows everything the engine reported since the last call: log lines,
  // status bar, log caption, window caption, and the main window's readouts
  // when this is the active chart.
  void ShowChanges();
  // The text of status panel 0..8.
  QString StatusText(int panel) const;

  // True while an engine call of this chart is on the stack (see EngineCall).
  bool InEngineCall() const { return EngineDepth_ > 0; }
  // The window is closing or closed: it is out of the main window's list and
  // waits only to be destroyed.
  bool Closed() const { return Closed_; }

  // Marks an engine call of this chart for its lifetime. A chart closed while
  // one runs (the close arrives through the loop's event delivery) is
  // destroyed after the outermost call has returned.
  class EngineCall {
  public:
    explicit EngineCall(TCandles& chart);
    ~EngineCall();
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;

  private:
    TCandles& Chart_;
  };

  // "Остановить" was pressed for this chart: a script stuck inside one candle
  // ends at its next question (StopRequested). Cleared when the next command starts.
  void RequestStop() { StopPressed_ = true; }

  // ---- The picture and the view (CandlesView.cpp)
  // The view fields of the last UpdateViewMetrics (FirstVisible, BodyWidth, ...).
  const volmerix::ViewMetrics& Metrics() const { return Metrics_; }
  // The picture the image area shows: the image size at the screen's pixel ratio.
  const QImage& Picture() const { return Picture_; }
  int HintCandle = 0;  // the candle whose readout is shown, 0: none
  int DragX = 0, DragY = 0;
  bool Dragging = false;
  // The crosshair through the mouse while the readout shows; null: none.
  QPoint CrossHair() const { return CrossHair_; }

  // The view controls as the engine reads them.
  volmerix::ChartViewControls ViewControls() const;
  // Recomputes the view fields from the controls and the image size, fills
  // an empty scale box and sets the scroll bars' ranges.
  void UpdateViewMetrics();
  // Draws the picture anew and shows it at once.
  void RepaintCandles();
  // The engine's ScrollToCandle applied to the scroll bars, then a repaint.
  void ScrollToCandle(bool stepRight, bool toCurrent);
  // With a sender, the automatic correction on and no drag: the view is
  // corrected on the middle candle; otherwise only repainted.
  void DoVertAutoCorrect(QObject* sender);
  // The tool-bar events; each ends with DoVertAutoCorrect.
  void ScaleValueChange();
  void ScaleValueEnter();
  void UpDownScaleClick();
  void UpDownStepRatesClick();
  void UpDownRatesDelimClick();
  void VertAutoCorrectClick();
  // The image area changed its size (window or splitter).
  void FormResize();
  // The image's mouse: drag, readout, wheel.
  void ImageMouseDown(QPoint at);
  void ImageMouseUp();
  void MouseMove(QPoint at);
  void ImageMouseLeave();
  void ImageWheel(QWheelEvent* event);

  // ---- ChartObserver
  void ScrollToCurrentWanted(bool stepRight) override;
  void LogLineAppended(const std::string& line) override;
  void LogLineChanged(int index, const std::string& line) override;
  void LogCleared() override;
  void StatusStatisticsChanged() override;
  void OrdersChanged() override;
  void PositionChanged() override;
  void CurrentCandleMoved(int num) override;
  void RepaintWanted() override;
  void RunningChanged(bool running) override;

  // ---- StatisticsObserver
  void StatisticsReset() override;
  void StatisticLogRowWritten(int row) override;

  // ---- SessionPrompts
  void CompileErrorBox(const std::string& text) override;
  bool RuntimeErrorBox(const std::string& text) override;
  void ErrorBox(const std::string& text) override;
  void OpenScriptEditor() override;
  // At most every 25 ms lets through painting and the stop commands (F4, the
  // "II" button, the profile's "S") and answers whether a stop was pressed.
  bool StopRequested() override;
  void ShowMessage(const std::string& text) override;

signals:
  // The engine reported something of this chart and it has now been shown
  // (the debug monitor and other windows follow the chart here).
  void ChangesShown();
  // The engine wants the current candle in view (stepRight: a step or a run
  // the view follows). The chart's scrolling answers it.
  void CurrentCandleScrollWanted(bool stepRight);

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void CreateToolBar();
  void CreateImageArea(QWidget* area);
  void CreateStatusBar();
  void ConnectView();
  void HideReadout();
  void Changed();
  void DeliverEvents();
  void Wait(int milliseconds);
  void ShowLoadProgress(int position, int maximum);
  void DestroyWhenIdle();

  TMainForm& Main_;
  std::unique_ptr<volmerix::ChartSession> Session_;
  std::unique_ptr<volmerix::TestDriver> Driver_;
  QTimer ShowTimer_;
  bool StatusDirty_ = true;
  bool StopPressed_ = false;
  QElapsedTimer StopClock_;
  QElapsedTimer DeliveryClock_;
  static constexpr qint64 DeliveryIntervalNs = 1000000;
  int EngineDepth_ = 0;
  bool Closed_ = false;
  volmerix::ViewMetrics Metrics_;
  QImage Picture_;
  bool PictureDirty_ = false;
  QPoint HintPos_;
  QPoint CrossHair_;
  TCandlesProfile* ProfileWindow_ = nullptr;
};
