#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "settings/Profile.h"

class ColorBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TCandles;
class TMainForm;

// "Профиль истории": the window over a chart's Profile (or, without a chart,
// over the default profile the settings dialog edits). The model holds every
// value and every edit rule; the window shows the fields, hands each change
// and each leave to the model's operation for that field, shows the result
// back (a replaced text selected) and redraws what the field affects while it
// is visible: the chart for the "График" and "Сделки" pages, the debug
// monitor for its page.
//
// "A" runs the engine's optimiser on the chart: in parallel on every core when
// the setting ParallelOptimisation is on and no test row steps down, else
// sequentially with every pass shown on the chart. A progress bar and
// "Тест k из n" beside the buttons follow it.
class TCandlesProfile : public QWidget {
  Q_OBJECT
public:
  // `chart` null: the free-standing editor of `profile` (BelongsToChart off,
  // no default button, generator and loop buttons do nothing).
  TCandlesProfile(TMainForm& main, TCandles* chart, volmerix::Profile& profile, QWidget* parent = nullptr);

  volmerix::Profile& Model() const { return Profile_; }
  TCandles* Chart() const { return Chart_; }

  // Shows every field of the model in its control (the model changed outside).
  void LoadControls();
  // Centred over the chart (or the screen), shown and raised.
  void ShowOverOwner();

  // ---- The components, named as their keys
  QTabWidget* Pages = nullptr;
  QPushButton* CloseButton = nullptr;    // "Закрыть"
  QPushButton* DefaultButton = nullptr;  // "Сделать профилем по умолчанию"
  QLineEdit* Edit(const QString& key) const;
  QCheckBox* Check(const QString& key) const;
  ColorBox* Colour(const QString& key) const;
  QComboBox* Code_Mode = nullptr;
  QComboBox* ShowFPType = nullptr;
  QComboBox* BGPeriod = nullptr;
  QTableWidget* Signals = nullptr;
  QTableWidget* ForeignParams = nullptr;
  QToolButton* AddButton = nullptr;       // "+"
  QToolButton* RemoveButton = nullptr;    // "-"
  QToolButton* RenameButton = nullptr;    // "R"
  QToolButton* UpButton = nullptr;        // "Переместить вверх"
  QToolButton* DownButton = nullptr;      // "Переместить вниз"
  // "A" and "S"; the main window's action state enables them by these names.
  QToolButton* Loop1Run = nullptr;        // "A"
  QToolButton* Loop1Stop = nullptr;       // "S"
  QProgressBar* LoopProgress = nullptr;
  QLabel* LoopText = nullptr;             // "Тест k из n"
  QPushButton* GenerateButton = nullptr;  // "Сгенерировать случайную историю"

  // ---- Commands, as their buttons run them
  void AddParameterClick();
  void RemoveParameterClick();
  void RenameParameterClick();
  void MoveUpClick();
  void MoveDownClick();
  void Loop1RunClick();
  void Loop1StopClick();
  void GenerateClick();
  void MakeDefaultClick();
  // A parallel "A" runs: "Остановить" has no single test to end.
  bool ParallelLoopRunning() const { return ParallelRunning_; }

  // The current parameter row of the grid (1 = the first parameter).
  int CurrentParameter() const;

signals:
  // The window was closed ("Закрыть" or its close box).
  void Closed();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  enum class Redraws { Nothing, Chart, Monitor };
  struct TextBinding {
    QLineEdit* Edit;
    std::string volmerix::Profile::*Field;
  };
  QWidget* CreateSystemPage();
  QWidget* CreateChartPage();
  QWidget* CreateDealsPage();
  QWidget* CreateMonitorPage();
  QWidget* CreateGenerator();
  QWidget* CreateParameterButtons();
  QLineEdit* AddEdit(const char* key, std::string volmerix::Profile::*field, int maxLength, const QString& keys);
  QLineEdit* AddPlainEdit(const char* key, std::string volmerix::Profile::*field, Redraws redraws,
                          void (*leave)(volmerix::Profile&));
  QCheckBox* AddCheck(const char* key, const QString& caption, bool volmerix::Profile::*field, Redraws redraws);
  ColorBox* AddColour(const char* key, std::uint32_t volmerix::Profile::*field, Redraws redraws);
  void SetText(QLineEdit* edit, const std::string& text, bool select);
  void ShowSignals();
  void ShowParameters();
  void Redraw(Redraws what);
  void TSChanged();
  void RestartTest();
  void FillRandomDefaults();
  void KeepOnScreen();
  void SetLoopProgress(std::int64_t done, std::int64_t total);
  bool Showing() const;

  TMainForm& Main_;
  QPointer<TCandles> Chart_;
  volmerix::Profile& Profile_;
  std::vector<TextBinding> Texts_;
  std::vector<std::pair<QCheckBox*, bool volmerix::Profile::*>> Checks_;
  std::vector<std::pair<ColorBox*, std::uint32_t volmerix::Profile::*>> Colours_;
  int Loading_ = 0;  // controls are being filled from the model: no change handlers
  bool ParallelRunning_ = false;
};

// The default-profile editor of the settings dialog: the default profile of
// the one settings store in a free-standing window, modal like the dialog
// that opens it, written back however the window was closed.
void EditDefaultProfile(TMainForm& main, QWidget* parent);
