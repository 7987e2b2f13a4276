/*
 * Builds the settings dialog from controls that write straight into the main window's live
 * settings, mostly through pointers to members. Loading runs the other way and sets off those same
 * writes, so it works from a copy. The ways out differ in how they treat the store: OK saves the
 * live values into it, cancelling reads them back from it, and the defaults button restores,
 * reloads and then saves. The page must be built before the controls are first loaded.
 */
#include "config/Config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Colors.h"
#include "common/KeyFilter.h"
#include "common/QtText.h"

using volmerix::ProgramSettings;

namespace {

// The spread edits in the group's order.
struct SpreadControl {
  const char* Name;
  const char* Caption;
  // The two member pointers let one loop bind the setting and also fill the dialog's public edit
  // pointer, so a new currency needs a row here and no further code in the page.
  std::string ProgramSettings::*Field;
  QLineEdit* TConfig::*Edit;
};
constexpr SpreadControl Spreads[] = {
    {"SpreadCHF", "CHF:", &ProgramSettings::SpreadCHF, &TConfig::SpreadCHF},
    {"SpreadEUR", "EUR:", &ProgramSettings::SpreadEUR, &TConfig::SpreadEUR},
    {"SpreadGBP", "GBP:", &ProgramSettings::SpreadGBP, &TConfig::SpreadGBP},
    {"SpreadJPY", "JPY:", &ProgramSettings::SpreadJPY, &TConfig::SpreadJPY},
    {"SpreadCAD", "CAD:", &ProgramSettings::SpreadCAD, &TConfig::SpreadCAD},
    {"SpreadNZD", "NZD:", &ProgramSettings::SpreadNZD, &TConfig::SpreadNZD},
    {"SpreadAUD", "AUD:", &ProgramSettings::SpreadAUD, &TConfig::SpreadAUD},
};

QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

TConfig::TConfig(TMainForm& mainForm) : QDialog(&mainForm), MainForm_(mainForm) {
  setObjectName(QStringLiteral("Config"));
  setWindowTitle(QStringLiteral("Параметры"));
  setWindowFlag(Qt::Tool);
  setModal(true);
  setMinimumSize(397, 488);

  auto* pages = new QTabWidget(this);
  pages->addTab(CreateGeneralPage(), QStringLiteral("Общие"));

  OkButton = new QPushButton(QStringLiteral("ОК"), this);
  CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
  DefaultButton = new QPushButton(QStringLiteral("По умолчанию"), this);
  DefaultProfileButton = new QPushButton(QStringLiteral("Профиль истории по умолчанию"), this);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &TConfig::OkClick);
  connect(CancelButton, &QPushButton::clicked, this, &TConfig::CancelClick);
  connect(DefaultButton, &QPushButton::clicked, this, &TConfig::DefaultClick);
  connect(DefaultProfileButton, &QPushButton::clicked, this, [this] {
    if (EditDefaultProfile) EditDefaultProfile();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DefaultProfileButton);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(DefaultButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addLayout(buttons);
  // Comes last because it dereferences the controls that CreateGeneralPage has made.
  LoadControls();
}

// Makes an edit tied to one string setting. A maxLength of 0 keeps QLineEdit's own limit, as the
// two folder paths do; digitsOnly filters the keyboard.
QLineEdit* TConfig::AddTextEdit(std::string ProgramSettings::*field, const char* name, int maxLength,
                                bool digitsOnly) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  if (digitsOnly) InstallKeyFilter(edit, DigitKeys);
  // A change is in force at once: the readers read the live settings.
  connect(edit, &QLineEdit::textChanged, this,
          [this, field](const QString& text) { MainForm_.Settings().*field = S(text); });
  // LoadControls walks this list, so an edit made here needs no line of its own there, unlike the
  // check boxes.
  TextEdits_.push_back({edit, field});
  return edit;
}

void TConfig::BindCheck(QCheckBox* box, bool ProgramSettings::*field) {
  connect(box, &QCheckBox::toggled, this, [this, field](bool on) { MainForm_.Settings().*field = on; });
}

QWidget* TConfig::CreateGeneralPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout;

  VisualLoop = AddTextEdit(&ProgramSettings::VisualLoop, "VisualLoop", 5, true);
  connect(VisualLoop, &QLineEdit::editingFinished, this, [this] {
    // The live setting already holds the typed text, because textChanged wrote it on every change.
    // LeaveVisualLoop works on that setting once the edit is finished, and setText then shows what
    // it left there.
    volmerix::LeaveVisualLoop(MainForm_.Settings());
    VisualLoop->setText(Q(MainForm_.Settings().VisualLoop));
  });
  form->addRow(QStringLiteral("Визуализация цикла:"), VisualLoop);

  StuckSize = AddTextEdit(&ProgramSettings::StuckSize, "StuckSize", 4, true);
  connect(StuckSize, &QLineEdit::editingFinished, this, [this] {
    volmerix::LeaveStuckSize(MainForm_.Settings());
    StuckSize->setText(Q(MainForm_.Settings().StuckSize));
  });
  form->addRow(QStringLiteral("Диапазон залипания:"), StuckSize);

  MinLot = new QComboBox(this);
  MinLot->setObjectName(QStringLiteral("MinLot"));
  // The list is filled before the signal is connected: the first item added to an empty combo box
  // becomes current, and a connected handler would overwrite the stored lot with it.
  for (std::string_view item : volmerix::MinLotItems) MinLot->addItem(Q(std::string(item)));
  connect(MinLot, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { MainForm_.Settings().MinLot = S(text); });
  form->addRow(QStringLiteral("Минимальный лот:"), MinLot);

  InfoBkColor = new ColorBox(this);
  InfoBkColor->setObjectName(QStringLiteral("InfoBkColor"));
  connect(InfoBkColor, &ColorBox::ValueChanged, this, [this](std::uint32_t stored) {
    // Stored before ApplyColour, which passes no colour along, so the main window has to find the
    // new value in the settings.
    MainForm_.Settings().InfoBkColor = stored;
    ApplyColour();
  });
  form->addRow(QStringLiteral("Фон информационных окон:"), InfoBkColor);

  AutoRunIDLoader = NewCheck("AutoRunIDLoader", QStringLiteral("Запускать IDLoader после загрузки программы"), this);
  BindCheck(AutoRunIDLoader, &ProgramSettings::AutoRunIDLoader);
  form->addRow(AutoRunIDLoader);
  IDLoaderPath = AddTextEdit(&ProgramSettings::IDLoaderPath, "IDLoaderPath", 0, false);
  form->addRow(QStringLiteral("Каталог IDLoader:"), IDLoaderPath);
  ParallelOptimisation = NewCheck("ParallelOptimisation", QStringLiteral("Оптимизация на всех ядрах"), this);
  BindCheck(ParallelOptimisation, &ProgramSettings::ParallelOptimisation);
  form->addRow(ParallelOptimisation);

  auto* script = new QGroupBox(QStringLiteral("Скрипт ТС"), page);
  auto* scriptForm = new QFormLayout(script);
  CreateBackup = NewCheck("CreateBackup", QStringLiteral("Создавать резервный файл (.bak) скрипта ТС"), script);
  BindCheck(CreateBackup, &ProgramSettings::CreateBackup);
  scriptForm->addRow(CreateBackup);
  ScriptsPath = AddTextEdit(&ProgramSettings::ScriptsPath, "ScriptsPath", 0, false);
  scriptForm->addRow(QStringLiteral("Каталог автозагрузки скрипта:"), ScriptsPath);

  auto* spreads = new QGroupBox(QStringLiteral("Спреды"), page);
  auto* grid = new QGridLayout(spreads);
  int index = 0;
  for (const SpreadControl& spread : Spreads) {
    QLineEdit* edit = AddTextEdit(spread.Field, spread.Name, 2, true);
    edit->setMaximumWidth(40);
    this->*spread.Edit = edit;
    auto* label = new QLabel(QString::fromLatin1(spread.Caption), spreads);
    label->setBuddy(edit);
    // Four label and edit pairs stand in a row. NZD has index 5, so it goes to row 5 / 4 = 1, with
    // its label in column (5 % 4) * 2 = 2 and its edit in column 3.
    grid->addWidget(label, index / 4, (index % 4) * 2);
    grid->addWidget(edit, index / 4, (index % 4) * 2 + 1);
    ++index;
  }

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(script);
  layout->addWidget(spreads);
  layout->addStretch();
  return page;
}

void TConfig::LoadControls() {
  // Copy first: setting a control writes it back into the live settings.
  const ProgramSettings values = MainForm_.Settings();
  for (const TextBinding& binding : TextEdits_) binding.Edit->setText(Q(values.*binding.Field));
  CreateBackup->setChecked(values.CreateBackup);
  AutoRunIDLoader->setChecked(values.AutoRunIDLoader);
  ParallelOptimisation->setChecked(values.ParallelOptimisation);
  MinLot->setCurrentText(Q(values.MinLot));
  InfoBkColor->SetValue(values.InfoBkColor);
  // The writes set off above may not equal what was loaded. A stored StuckSize of "12345" is cut
  // to "1234" by the edit's limit of 4, and that shorter text reaches the live settings; assigning
  // the copy brings "12345" back.
  MainForm_.Settings() = values;
  ApplyColour();
}

void TConfig::ApplyColour() { MainForm_.ApplyInfoBkColor(); }

// The controls have already updated the live settings, so nothing is gathered here: the values go
// into the store first, and then the store itself is saved.
void TConfig::OkClick() {
  volmerix::SaveProgramSettings(MainForm_.Settings(), MainForm_.SettingsStore());
  MainForm_.SaveSettingsStore();
  accept();
}

void TConfig::CancelClick() {
  // Replaces the live values with the stored ones, which undoes edits made since the last save.
  // LoadControls then brings the controls and the colour in line with them.
  MainForm_.Settings() = volmerix::LoadProgramSettings(MainForm_.SettingsStore(), S(MainForm_.ProgramFolder()));
  LoadControls();
  // The base version is named outright because this class's reject calls CancelClick, and a
  // virtual call here would recurse without end.
  QDialog::reject();
}

void TConfig::reject() { CancelClick(); }

void TConfig::showEvent(QShowEvent* event) {
  // Centred on the screen, as the dialog always opens.
  if (QScreen* screen = MainForm_.screen()) {
    // Uses the frame rather than the client area, because move places a window by its frame's
    // corner.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

void TConfig::DefaultClick() {
  // Without an active chart both pointers passed on stay null. With one, the profile is the
  // session's own object, while the keys are a local copy that lives until this method returns.
  TCandles* chart = MainForm_.ActiveChart();
  const volmerix::Profile* profile = nullptr;
  volmerix::ChartTSKeys keys;
  if (chart) {
    auto& session = chart->Session();
    profile = &session.Chart.Profile;
    keys = {std::string(session.Script.dialect()), session.Chart.LayersCount};
  }
  MainForm_.Settings() = volmerix::RestoreDefaultSettings(MainForm_.SettingsStore(), S(MainForm_.ProgramFolder()),
                                                          profile, chart ? &keys : nullptr);
  // Shows the restored values and applies the colour before OkClick saves them and closes the
  // dialog, so a later cancel reads the defaults back.
  LoadControls();
  OkClick();
}
