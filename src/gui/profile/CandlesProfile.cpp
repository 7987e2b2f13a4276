/*
 * Edits a Profile through four pages of controls, each bound to a field by a pointer to member. A
 * user's change goes from the control's signal into the Profile and from there to a repaint or to
 * the chart's TSModified flag; the way back, from Profile to controls, runs with Loading_ raised,
 * so the signal handlers ignore it. The window works on the caller's Profile, either a chart's own
 * or, with a null chart, the default one edited modally. Table row 0 of the parameter grid is row
 * 1 of the model. Long engine runs hold an EngineCall guard on the chart.
 */
#include "profile/CandlesProfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Colors.h"
#include "common/Dialogs.h"
#include "common/Errors.h"
#include "common/KeyFilter.h"
#include "common/QtText.h"
#include "debug_monitor/DebugMonitor.h"
#include "market_data/PeriodTable.h"
#include "market_data/RandomHistory.h"
#include "optimisation/Optimizer.h"
#include "profile/SignalPicture.h"
#include "settings/ProfileKeys.h"

using namespace volmerix;

namespace {

// Adds the minus and the point to the digits, so that negative and fractional values can be typed
// into the grids.
const QString GridKeys = DigitKeys + QStringLiteral("-.");
const QString RenameTitle = QStringLiteral("Переименование параметра ТС");

// The key filter on the grids' cell editors, and the candle pictures of the
// signal map's column 0, painted only when a cell is shown.
class GridDelegate : public QStyledItemDelegate {
public:
  // The background is a function and not a colour, so every painted picture uses the colour set at
  // that moment. It is called just for pictures, which is why the parameter grid can pass an empty
  // function.
  GridDelegate(QObject* parent, bool pictures, std::function<QColor()> background)
      : QStyledItemDelegate(parent), Pictures_(pictures), Background_(std::move(background)) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The cell editor is a widget of its own that takes the keys while it is open, so the filter
    // on the table alone would not cover it.
    if (editor) InstallKeyFilter(editor, GridKeys);
    return editor;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!Pictures_ || index.column() != 0) return QStyledItemDelegate::paint(painter, option, index);
    const QAbstractItemModel* model = index.model();
    // The picture is derived from the texts of four other cells in the same row. An empty or
    // non-numeric text counts as 0.
    auto digit = [&](int column) { return model->index(index.row(), column).data().toString().toInt(); };
    PaintSignalClass(*painter, option.rect,
                     {digit(SignalTypeColumn), digit(SignalBodyColumn), digit(SignalUpperColumn), digit(SignalLowerColumn)},
                     Background_());
  }

private:
  bool Pictures_;
  std::function<QColor()> Background_;
};

// The item has no owner until the caller hands it to a table with setItem. A cell that is not
// editable can still be selected.
QTableWidgetItem* Cell(const std::string& text, bool editable) {
  auto* item = new QTableWidgetItem(Q(text));
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QToolButton* SmallButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

// AddPlainEdit takes an ordinary function pointer, to which a pointer to a member function does
// not convert; hence these two wrappers.
void LeaveWidths(Profile& p) { p.LeaveWidthEdits(); }
void LeaveFPCount(Profile& p) { p.LeaveShowFPCount(); }

// Tells Loop1RunClick to stay with one job. Just rows whose test mark is "1" count: a marked row
// with step -0.5 gives true, the same step in an unmarked row does not. Model row 0 is left out.
bool HasFallingStep(const ParameterGrid& grid) {
  for (int row = 1; row <= grid.ParameterCount(); ++row) {
    const ParamRow& cells = grid.Rows[static_cast<size_t>(row)];
    if (cells[ParameterGrid::TestMarkCell] == "1" && ParameterGrid::WorkingValueToReal(cells[ParameterGrid::StepCell]) < 0)
      return true;
  }
  return false;
}

}  // namespace

TCandlesProfile::TCandlesProfile(TMainForm& main, TCandles* chart, Profile& profile, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), Main_(main), Chart_(chart), Profile_(profile) {
  setObjectName(QStringLiteral("CandlesProfile"));
  setWindowTitle(QStringLiteral("Профиль истории"));
  setMinimumSize(446, 487);
  resize(660, 680);  // room for the signal map, the grid and the progress beside "A" and "S"
  // A null chart means the editor of the default profile. The actions that reach into a chart test
  // this flag or Chart_ before they run.
  Profile_.BelongsToChart = chart != nullptr;
  // Handlers return at once while Loading_ is above 0, so nothing that happens while the pages are
  // built can write into the profile.
  ++Loading_;
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  Pages->addTab(CreateSystemPage(), QStringLiteral("Конфигурация ТС"));
  Pages->addTab(CreateChartPage(), QStringLiteral("График"));
  Pages->addTab(CreateDealsPage(), QStringLiteral("Сделки"));
  Pages->addTab(CreateMonitorPage(), QStringLiteral("Отладочный монитор"));
  Pages->setCurrentIndex(0);

  CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  DefaultButton = new QPushButton(QStringLiteral("Сделать профилем по умолчанию"), this);
  DefaultButton->setObjectName(QStringLiteral("DefaultButton"));
  // The default-profile editor already edits the default, so the button is hidden there.
  DefaultButton->setVisible(chart != nullptr);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(DefaultButton, &QPushButton::clicked, this, &TCandlesProfile::MakeDefaultClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DefaultButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);
  layout->addLayout(buttons);
  --Loading_;
  // Must come before LoadControls, so that the grid opens with the result of applying the
  // defaults.
  Profile_.ForeignParams.ApplyDefaults();
  LoadControls();
}

// ---- Building the pages

QLineEdit* TCandlesProfile::AddEdit(const char* key, std::string Profile::*field, int maxLength, const QString& keys) {
  // Creates and registers the edit but connects no change handler; the caller has to do that, or
  // typing will not reach the profile. A maxLength of 0 leaves Qt's own limit and an empty keys
  // string installs no key filter. The event filter lets eventFilter see the focus changes.
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QLatin1String(key));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  if (!keys.isEmpty()) InstallKeyFilter(edit, keys);
  edit->installEventFilter(this);
  Texts_.push_back({edit, field});
  return edit;
}

// A width or count edit: stored as typed, redrawn when not empty, validated on leaving.
QLineEdit* TCandlesProfile::AddPlainEdit(const char* key, std::string Profile::*field, Redraws redraws,
                                         void (*leave)(Profile&)) {
  QLineEdit* edit = AddEdit(key, field, 0, DigitKeys);
  // The pointer to member is captured by value, so one handler serves whichever field it was made
  // for. An empty text is stored without a redraw, because the user is usually about to type the
  // new number.
  connect(edit, &QLineEdit::textChanged, this, [this, field, redraws](const QString& text) {
    if (Loading_) return;
    Profile_.*field = S(text);
    if (!text.isEmpty()) Redraw(redraws);
  });
  // leave may correct the stored text, so the edit is filled again from the field. SetText raises
  // Loading_, which keeps this from coming back as a user's change.
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, field, leave] {
    if (Loading_) return;
    leave(Profile_);
    SetText(edit, Profile_.*field, false);
  });
  return edit;
}

QCheckBox* TCandlesProfile::AddCheck(const char* key, const QString& caption, bool Profile::*field, Redraws redraws) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(QLatin1String(key));
  Checks_.push_back({box, field});
  // toggled also fires when LoadControls calls setChecked, so without the Loading_ test loading a
  // profile would write the fields back and redraw for every box.
  connect(box, &QCheckBox::toggled, this, [this, field, redraws](bool on) {
    if (Loading_) return;
    Profile_.*field = on;
    Redraw(redraws);
  });
  return box;
}

// Works as AddCheck does, for a colour: the pair in Colours_ serves loading, the handler serves
// the user's choice.
ColorBox* TCandlesProfile::AddColour(const char* key, std::uint32_t Profile::*field, Redraws redraws) {
  auto* box = new ColorBox(this);
  box->setObjectName(QLatin1String(key));
  Colours_.push_back({box, field});
  connect(box, &ColorBox::ValueChanged, this, [this, field, redraws](std::uint32_t value) {
    if (Loading_) return;
    Profile_.*field = value;
    Redraw(redraws);
  });
  return box;
}

QWidget* TCandlesProfile::CreateSystemPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);

  layout->addWidget(new QLabel(QStringLiteral("Карта свечных сигналов:"), page));
  Signals = new QTableWidget(SignalRows, SignalColumns, page);
  Signals->setObjectName(QStringLiteral("Signals"));
  Signals->horizontalHeader()->hide();
  Signals->verticalHeader()->hide();
  Signals->horizontalHeader()->setMinimumSectionSize(20);
  Signals->horizontalHeader()->setDefaultSectionSize(20);
  Signals->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Signals->verticalHeader()->setDefaultSectionSize(55);
  Signals->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Signals->setColumnWidth(SignalFirstColumn, 40);
  Signals->setColumnWidth(SignalSecondColumn, 40);
  // The delegate is owned by the table, and the lambda reads the settings at paint time, so a
  // changed information colour shows at the next repaint without a new delegate.
  Signals->setItemDelegate(new GridDelegate(Signals, true, [this] { return ToQColor(Main_.Settings().InfoBkColor); }));
  InstallKeyFilter(Signals, GridKeys);
  // 100 pixels for the 20-pixel columns, 80 for the two widened to 40, and 24 to spare: 204 in
  // all.
  Signals->setFixedWidth(20 * 5 + 80 + 24);
  connect(Signals, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Cells left of SignalFirstColumn describe the candle and are not signals, so their changes
    // are not sent to the profile.
    if (Loading_ || item->column() < SignalFirstColumn) return;
    Profile_.ChangeSignal(item->row(), item->column(), S(item->text()));
    TSChanged();
  });

  auto* coding = new QGroupBox(QStringLiteral("Параметры кодировки свечи по умолчанию"), page);
  auto* form = new QFormLayout(coding);
  Code_Mode = new QComboBox(coding);
  Code_Mode->setObjectName(QStringLiteral("Code_Mode"));
  for (std::string_view item : CodeModeItems) Code_Mode->addItem(Q(std::string(item)));
  connect(Code_Mode, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (Loading_) return;
    Profile_.ChangeCodeMode(index);
    TSChanged();
  });
  form->addRow(QStringLiteral("Режим кодировки:"), Code_Mode);
  // Builds one coding edit. percent limits it to three digits and puts a "%" behind it; otherwise
  // the length is left open. ChangeCoding gets the pointer to member, so it knows which of the
  // fields was typed.
  auto coded = [&](const char* key, std::string Profile::*field, const QString& caption, bool percent) {
    QLineEdit* edit = AddEdit(key, field, percent ? 3 : 0, DigitKeys);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      if (Loading_) return;
      Profile_.ChangeCoding(field, S(text));
      TSChanged();
    });
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      if (Loading_) return;
      // The check covers the coding fields together and not just the one being left, so the four
      // edits are filled again from the profile. They are found in Texts_ by object name, which is
      // the key given to AddEdit.
      Profile_.LeaveCodingEdits();
      for (auto* key : {"Code_Absent", "Code_Small", "Code_Average", "Code_Candles"})
        for (const TextBinding& b : Texts_)
          if (b.Edit->objectName() == QLatin1String(key)) SetText(b.Edit, Profile_.*b.Field, false);
    });
    if (!percent) return form->addRow(caption, edit);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(QStringLiteral("%"), coding));
    form->addRow(caption, row);
  };
  coded("Code_Candles", &Profile::Code_Candles, QStringLiteral("Число свечей N:"), false);
  coded("Code_Absent", &Profile::Code_Absent, QStringLiteral("Отсутствует до:"), true);
  coded("Code_Small", &Profile::Code_Small, QStringLiteral("Малый размер до:"), true);
  coded("Code_Average", &Profile::Code_Average, QStringLiteral("Средний размер до:"), true);

  QLineEdit* load = AddEdit("LoadCandles", &Profile::LoadCandles, 0, DigitKeys);
  connect(load, &QLineEdit::textChanged, this, [this, load](const QString& text) {
    if (Loading_) return;
    // A true result means that the profile replaced the typed number. The edit then takes the
    // stored text and selects it, so the next key typed overwrites it.
    const bool replaced = Profile_.ChangeLoadCandles(S(text));
    TSChanged();
    if (replaced) SetText(load, Profile_.LoadCandles, true);
  });
  auto* loadRow = new QFormLayout;
  loadRow->addRow(QStringLiteral("Загружать не более:"), load);

  layout->addWidget(new QLabel(QStringLiteral("Внешние параметры торговой системы:"), page));
  ForeignParams = new QTableWidget(0, 8, page);
  ForeignParams->setObjectName(QStringLiteral("ForeignParams"));
  QStringList header;
  for (const std::string& text : ParameterGrid::Header()) header << Q(text);
  ForeignParams->setHorizontalHeaderLabels(header);
  ForeignParams->verticalHeader()->hide();
  ForeignParams->horizontalHeader()->setDefaultSectionSize(50);
  ForeignParams->setColumnWidth(0, 100);
  ForeignParams->setColumnWidth(1, 212);
  ForeignParams->setSelectionMode(QAbstractItemView::SingleSelection);
  ForeignParams->setItemDelegate(new GridDelegate(ForeignParams, false, {}));
  InstallKeyFilter(ForeignParams, GridKeys);
  ForeignParams->installEventFilter(this);
  connect(ForeignParams, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (Loading_) return;
    // The table leaves out model row 0, so an edit in table row 0 goes to model row 1. Columns are
    // the same in both.
    Profile_.ChangeParamCell(item->row() + 1, static_cast<size_t>(item->column()), S(item->text()));
    TSChanged();
  });
  // The clicked parameter's description becomes the tooltip of the whole grid. The bounds test
  // covers a table row for which the model has no row.
  connect(ForeignParams, &QTableWidget::cellClicked, this, [this](int row, int) {
    const auto& rows = Profile_.ForeignParams.Rows;
    if (static_cast<size_t>(row + 1) < rows.size())
      ForeignParams->setToolTip(Q(rows[static_cast<size_t>(row + 1)][ParameterGrid::DescriptionCell]));
  });

  auto* top = new QHBoxLayout;
  top->addWidget(Signals, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(coding);
  side->addLayout(loadRow);
  side->addStretch();
  top->addLayout(side, 2);
  // At this point the layout holds the two labels, so index 1 puts the signal map and the coding
  // side between them. The parameter grid is added after the second label.
  layout->insertLayout(1, top, 3);
  layout->addWidget(ForeignParams, 1);
  layout->addWidget(CreateParameterButtons());
  return page;
}

QWidget* TCandlesProfile::CreateParameterButtons() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  AddButton = SmallButton(bar, "AddButton", QStringLiteral("+"), QStringLiteral("Добавить"));
  RemoveButton = SmallButton(bar, "RemoveButton", QStringLiteral("-"), QStringLiteral("Удалить"));
  RenameButton = SmallButton(bar, "RenameButton", QStringLiteral("R"), QStringLiteral("Переименовать"));
  UpButton = SmallButton(bar, "UpButton", QStringLiteral("↑"), QStringLiteral("Переместить вверх"));
  DownButton = SmallButton(bar, "DownButton", QStringLiteral("↓"), QStringLiteral("Переместить вниз"));
  Loop1Run = SmallButton(bar, "Loop1Run", QStringLiteral("A"), QStringLiteral("Запуск цикла автоподстановок"));
  Loop1Stop = SmallButton(bar, "Loop1Stop", QStringLiteral("S"), QStringLiteral("Остановка цикла автоподстановок"));
  Loop1Stop->setEnabled(false);
  connect(AddButton, &QToolButton::clicked, this, &TCandlesProfile::AddParameterClick);
  connect(RemoveButton, &QToolButton::clicked, this, &TCandlesProfile::RemoveParameterClick);
  connect(RenameButton, &QToolButton::clicked, this, &TCandlesProfile::RenameParameterClick);
  connect(UpButton, &QToolButton::clicked, this, &TCandlesProfile::MoveUpClick);
  connect(DownButton, &QToolButton::clicked, this, &TCandlesProfile::MoveDownClick);
  connect(Loop1Run, &QToolButton::clicked, this, &TCandlesProfile::Loop1RunClick);
  connect(Loop1Stop, &QToolButton::clicked, this, &TCandlesProfile::Loop1StopClick);
  for (QToolButton* b : {AddButton, RemoveButton, RenameButton, UpButton, DownButton, Loop1Run, Loop1Stop})
    row->addWidget(b);
  LoopProgress = new QProgressBar(bar);
  LoopProgress->setObjectName(QStringLiteral("LoopProgress"));
  LoopProgress->setTextVisible(false);
  // A range of 0 to 1 at value 0 shows an empty bar; 0 to 0 would show a busy one.
  LoopProgress->setRange(0, 1);
  LoopProgress->setValue(0);
  LoopText = new QLabel(bar);
  LoopText->setObjectName(QStringLiteral("LoopText"));
  row->addWidget(LoopProgress, 1);
  row->addWidget(LoopText);
  return bar;
}

QWidget* TCandlesProfile::CreateChartPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* main = new QGroupBox(page);
  auto* mainForm = new QFormLayout(main);
  mainForm->addRow(AddCheck("ShowCandles", QStringLiteral("Основной график"), &Profile::ShowCandles, Redraws::Chart));
  mainForm->addRow(QStringLiteral("Толщина линий:"),
                   AddPlainEdit("CandleWidth", &Profile::CandleWidth, Redraws::Chart, LeaveWidths));
  mainForm->addRow(QStringLiteral("Белые свечи:"), AddColour("WhiteColor", &Profile::WhiteColor, Redraws::Chart));
  mainForm->addRow(QStringLiteral("Черные свечи:"), AddColour("BlackColor", &Profile::BlackColor, Redraws::Chart));
  layout->addWidget(main);

  auto* bg = new QGroupBox(QStringLiteral("Фоновый график"), page);
  auto* bgForm = new QFormLayout(bg);
  BGPeriod = new QComboBox(bg);
  BGPeriod->setObjectName(QStringLiteral("BGPeriod"));
  // LoadControls clears and refills this list, which moves the index to -1 and back. The Loading_
  // test keeps those passing values out of the profile.
  connect(BGPeriod, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (Loading_) return;
    Profile_.BGPeriodIndex = index;
    Redraw(Redraws::Chart);
  });
  bgForm->addRow(QStringLiteral("Период:"), BGPeriod);
  bgForm->addRow(QStringLiteral("Толщина линий:"),
                 AddPlainEdit("BGCandleWidth", &Profile::BGCandleWidth, Redraws::Chart, LeaveWidths));
  bgForm->addRow(QStringLiteral("Белые свечи:"), AddColour("BGWhiteColor", &Profile::BGWhiteColor, Redraws::Chart));
  bgForm->addRow(QStringLiteral("Черные свечи:"), AddColour("BGBlackColor", &Profile::BGBlackColor, Redraws::Chart));
  layout->addWidget(bg);

  auto* options = new QHBoxLayout;
  auto* show = new QGroupBox(QStringLiteral("Отображать:"), page);
  auto* showBox = new QVBoxLayout(show);
  QCheckBox* panel = AddCheck("PanelVisible", QStringLiteral("Панель инструментов"), &Profile::PanelVisible, Redraws::Nothing);
  // clicked comes from the user and not from setChecked, so loading a profile leaves the chart's
  // tool bar alone. The field itself is stored by the toggled handler of AddCheck.
  connect(panel, &QCheckBox::clicked, this, [this](bool on) {
    if (Chart_ && Profile_.BelongsToChart) Chart_->ToolBar->setVisible(on);
  });
  showBox->addWidget(panel);
  auto* loop = new QGroupBox(QStringLiteral("Цикл:"), page);
  auto* loopBox = new QVBoxLayout(loop);
  loopBox->addWidget(AddCheck("LoopFromFirst", QStringLiteral("Цикл от начала истории"), &Profile::LoopFromFirst,
                              Redraws::Nothing));
  loopBox->addWidget(AddCheck("LoopAfterHistoryLoaded", QStringLiteral("Запускать цикл после загрузки истории"),
                              &Profile::LoopAfterHistoryLoaded, Redraws::Nothing));
  options->addWidget(show);
  options->addWidget(loop);
  layout->addLayout(options);
  layout->addWidget(CreateGenerator());
  layout->addStretch();
  return page;
}

QWidget* TCandlesProfile::CreateGenerator() {
  auto* group = new QGroupBox(QStringLiteral("Генератор случайной истории"), this);
  auto* grid = new QGridLayout(group);
  auto rnd = [&](const char* key, std::string Profile::*field, int maxLength, const QString& keys) {
    QLineEdit* edit = AddEdit(key, field, maxLength, keys);
    // This property is the mark by which eventFilter and FillRandomDefaults recognise the
    // generator's edits. An edit without it would not be refilled with defaults.
    edit->setProperty("random", true);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      // The text is just stored: it neither repaints the chart nor marks the trading system as
      // changed.
      if (!Loading_) Profile_.*field = S(text);
    });
    return edit;
  };
  grid->addWidget(new QLabel(QStringLiteral("Волатильность тела свечи:"), group), 0, 0);
  grid->addWidget(rnd("RndVolatile", &Profile::RndVolatile, 4, DigitKeys), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral(", гэп:"), group), 0, 2);
  grid->addWidget(rnd("RndGap", &Profile::RndGap, 2, DigitKeys), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Соотношение тела к тени свечи:"), group), 1, 0);
  grid->addWidget(rnd("RndShadowDelim", &Profile::RndShadowDelim, 3, DigitKeys + QStringLiteral(".")), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral(", баланс:"), group), 1, 2);
  auto* balance = new QHBoxLayout;
  balance->addWidget(rnd("RndBalWhite", &Profile::RndBalWhite, 1, DigitKeys));
  balance->addWidget(rnd("RndBalBlack", &Profile::RndBalBlack, 1, DigitKeys));
  grid->addLayout(balance, 1, 3);
  GenerateButton = new QPushButton(QStringLiteral("Сгенерировать случайную историю"), group);
  GenerateButton->setObjectName(QStringLiteral("GenerateButton"));
  connect(GenerateButton, &QPushButton::clicked, this, &TCandlesProfile::GenerateClick);
  grid->addWidget(GenerateButton, 2, 0, 1, 4);
  return group;
}

QWidget* TCandlesProfile::CreateDealsPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* orders = new QGroupBox(QStringLiteral("Ордера"), page);
  auto* ordersForm = new QFormLayout(orders);
  ordersForm->addRow(QStringLiteral("Толщина линий:"),
                     AddPlainEdit("OrderWidth", &Profile::OrderWidth, Redraws::Chart, LeaveWidths));
  ordersForm->addRow(QStringLiteral("По исполнении:"), AddColour("ExOrderColor", &Profile::ExOrderColor, Redraws::Chart));
  ordersForm->addRow(QStringLiteral("Прочие:"), AddColour("OrderColor", &Profile::OrderColor, Redraws::Chart));
  layout->addWidget(orders);
  auto* positions = new QGroupBox(QStringLiteral("Позиции"), page);
  auto* grid = new QGridLayout(positions);
  // Puts the colour and the width of one kind of position on one grid row. Both go through the
  // usual binding helpers, so LoadControls fills them with the rest.
  auto position = [&](int row, const QString& caption, const char* colour, std::uint32_t Profile::*colourField,
                      const char* width, std::string Profile::*widthField) {
    grid->addWidget(new QLabel(caption, positions), row, 0);
    grid->addWidget(AddColour(colour, colourField, Redraws::Chart), row, 1);
    grid->addWidget(AddPlainEdit(width, widthField, Redraws::Chart, LeaveWidths), row, 2);
  };
  position(0, QStringLiteral("Прибыльные:"), "ProfitColor", &Profile::ProfitColor, "ProfitWidth", &Profile::ProfitWidth);
  position(1, QStringLiteral("Убыточные:"), "LossColor", &Profile::LossColor, "LossWidth", &Profile::LossWidth);
  position(2, QStringLiteral("Паритетные:"), "ParitetColor", &Profile::ParitetColor, "ParitetWidth", &Profile::ParitetWidth);
  layout->addWidget(positions);
  auto* show = new QGroupBox(QStringLiteral("Отображать:"), page);
  auto* showBox = new QVBoxLayout(show);
  showBox->addWidget(AddCheck("ShowPositions", QStringLiteral("Позиции"), &Profile::ShowPositions, Redraws::Chart));
  showBox->addWidget(AddCheck("ShowOrders", QStringLiteral("Ордера"), &Profile::ShowOrders, Redraws::Chart));
  layout->addWidget(show);
  layout->addStretch();
  return page;
}

QWidget* TCandlesProfile::CreateMonitorPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  // The controls in this form pass Redraws::Monitor, so a change repaints the debug monitor, if
  // one is open, and leaves the candles alone.
  form->addRow(QStringLiteral("Масштаб:"),
               AddPlainEdit("DebugScale", &Profile::DebugScale, Redraws::Monitor, LeaveWidths));
  form->addRow(QStringLiteral("Толщина линий:"),
               AddPlainEdit("DebugWidth", &Profile::DebugWidth, Redraws::Monitor, LeaveWidths));
  form->addRow(AddCheck("ShowGistBargains", QStringLiteral("Гистограмма сделок:"), &Profile::ShowGistBargains, Redraws::Monitor),
               AddColour("GistBargains_color", &Profile::GistBargains_color, Redraws::Monitor));
  form->addRow(AddCheck("ShowMaxAccountValue", QStringLiteral("Максимумы депозита:"), &Profile::ShowMaxAccountValue,
                        Redraws::Monitor),
               AddColour("MaxAccountValue_color", &Profile::MaxAccountValue_color, Redraws::Monitor));
  form->addRow(AddCheck("ShowAccount", QStringLiteral("Значения депозита:"), &Profile::ShowAccount, Redraws::Monitor),
               AddColour("Account_color", &Profile::Account_color, Redraws::Monitor));
  form->addRow(AddCheck("ShowGistAccount", QStringLiteral("Гистограмма депозита"), &Profile::ShowGistAccount, Redraws::Monitor));
  form->addRow(QStringLiteral("Позитивная:"),
               AddColour("GistAccount_positive_color", &Profile::GistAccount_positive_color, Redraws::Monitor));
  form->addRow(QStringLiteral("Негативная:"),
               AddColour("GistAccount_negative_color", &Profile::GistAccount_negative_color, Redraws::Monitor));
  layout->addLayout(form);

  auto* params = new QGroupBox(QStringLiteral("Отображение внешних параметров на графике"), page);
  auto* paramsForm = new QFormLayout(params);
  ShowFPType = new QComboBox(params);
  ShowFPType->setObjectName(QStringLiteral("ShowFPType"));
  for (std::string_view item : ShowFPTypeItems) ShowFPType->addItem(Q(std::string(item)));
  connect(ShowFPType, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (Loading_) return;
    Profile_.ShowFPType = index;
    Redraw(Redraws::Monitor);
  });
  paramsForm->addRow(ShowFPType);
  paramsForm->addRow(QStringLiteral("Кол-во:"),
                     AddPlainEdit("ShowFPCount", &Profile::ShowFPCount, Redraws::Monitor, LeaveFPCount));
  paramsForm->addRow(QStringLiteral("Цвет:"), AddColour("ShowFPColor", &Profile::ShowFPColor, Redraws::Monitor));
  layout->addWidget(params);

  QLineEdit* first = AddEdit("MinCandle", &Profile::MinCandle, 0, DigitKeys);
  connect(first, &QLineEdit::textChanged, this, [this, first](const QString& text) {
    if (Loading_) return;
    // The profile judges the typed number against the chart's candle count and current candle;
    // without a chart both are 0.
    const int count = Chart_ ? Chart_->Chart().CandleCount : 0;
    const int current = Chart_ ? Chart_->Chart().Num : 0;
    const Profile::MinCandleResult result = Profile_.ChangeMinCandle(S(text), count, current, true);
    // The edit is corrected before the test restarts, so it already shows the value in force while
    // the engine works.
    if (result.Replaced) SetText(first, Profile_.MinCandle, true);
    if (result.RestartTest) RestartTest();
  });
  QLineEdit* last = AddEdit("LastCandle", &Profile::LastCandle, 0, DigitKeys);
  connect(last, &QLineEdit::textChanged, this, [this, last](const QString& text) {
    if (Loading_) return;
    if (Profile_.ChangeLastCandle(S(text))) SetText(last, Profile_.LastCandle, true);
  });
  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel(QStringLiteral("Обрабатывать свечи с"), page));
  range->addWidget(first);
  range->addWidget(new QLabel(QStringLiteral("по"), page));
  range->addWidget(last);
  layout->addLayout(range);
  layout->addStretch();
  return page;
}

// ---- Showing the model

QLineEdit* TCandlesProfile::Edit(const QString& key) const { return findChild<QLineEdit*>(key); }
// The key is the object name given when the control was created, the same as the name of the
// profile field. An unknown key gives null.
QCheckBox* TCandlesProfile::Check(const QString& key) const { return findChild<QCheckBox*>(key); }
ColorBox* TCandlesProfile::Colour(const QString& key) const { return findChild<ColorBox*>(key); }

void TCandlesProfile::SetText(QLineEdit* edit, const std::string& text, bool select) {
  const QString shown = Q(text);
  // Skipping an equal text keeps the cursor where the user left it, which matters when this is
  // called during typing or on leaving an edit.
  if (edit->text() != shown) {
    // Loading_ is a counter and not a flag because the calls nest: LoadControls raises it and then
    // calls this method, which must not switch the handlers on again when it is done.
    ++Loading_;
    edit->setText(shown);
    --Loading_;
  }
  if (select) edit->selectAll();
}

void TCandlesProfile::LoadControls() {
  // Stays raised until the last control is filled. Otherwise a control filled early could write to
  // the profile, or redraw, while later controls still show old values.
  ++Loading_;
  for (const TextBinding& b : Texts_) SetText(b.Edit, Profile_.*b.Field, false);
  for (auto& [box, field] : Checks_) box->setChecked(Profile_.*field);
  for (auto& [box, field] : Colours_) box->SetValue(Profile_.*field);
  Code_Mode->setCurrentIndex(Profile_.Code_Mode);
  ShowFPType->setCurrentIndex(Profile_.ShowFPType);
  BGPeriod->clear();
  for (const std::string& item : Profile_.BGPeriodItems) BGPeriod->addItem(Q(item));
  BGPeriod->setCurrentIndex(Profile_.BGPeriodIndex);
  ShowSignals();
  ShowParameters();
  --Loading_;
}

void TCandlesProfile::ShowSignals() {
  ++Loading_;
  for (int row = 0; row < SignalRows; ++row)
    for (int column = 0; column < SignalColumns; ++column) {
      const std::string& text = Profile_.Signals.Cell(row, column);
      QTableWidgetItem* item = Signals->item(row, column);
      // Items are created on the first pass and reused afterwards, and a text is set just where it
      // differs. The table owns the items given to it.
      if (!item)
        Signals->setItem(row, column, Cell(text, column >= SignalFirstColumn));
      else if (item->text() != Q(text))
        item->setText(Q(text));
    }
  --Loading_;
}

void TCandlesProfile::ShowParameters() {
  ++Loading_;
  // Remembered before the row count changes, because shrinking the table can move or drop the
  // current cell.
  const int current = ForeignParams->currentRow();
  const auto& rows = Profile_.ForeignParams.Rows;
  // Model row 0 is not shown, so four model rows make three table rows. The model must therefore
  // hold at least that first row.
  ForeignParams->setRowCount(static_cast<int>(rows.size()) - 1);
  for (size_t row = 1; row < rows.size(); ++row)
    for (size_t column = 0; column < rows[row].size(); ++column) {
      QTableWidgetItem* item = ForeignParams->item(static_cast<int>(row - 1), static_cast<int>(column));
      const QString text = Q(rows[row][column]);
      // Columns 0 and 1 cannot be typed into; the cells from column 2 on are open for editing.
      if (!item)
        ForeignParams->setItem(static_cast<int>(row - 1), static_cast<int>(column), Cell(rows[row][column], column >= 2));
      else if (item->text() != text)
        item->setText(text);
    }
  // After a removal the cursor may point past the end: with row 2 current and two rows left,
  // min(2, 1) selects row 1. With no rows left the result is -1, which means no current cell.
  if (current >= 0) ForeignParams->setCurrentCell(std::min(current, ForeignParams->rowCount() - 1), 0);
  --Loading_;
}

// Gives a model row: table row 2 becomes 3. With nothing selected currentRow is -1 and the answer
// is 1, even when the grid is empty, so callers must be ready for a row that does not exist.
int TCandlesProfile::CurrentParameter() const { return std::max(0, ForeignParams->currentRow()) + 1; }

// ---- Reactions

bool TCandlesProfile::Showing() const { return isVisible() && Chart_ && Profile_.BelongsToChart; }

void TCandlesProfile::Redraw(Redraws what) {
  // Changes made while the window is hidden, or in the default-profile editor, are stored but not
  // painted.
  if (!Showing()) return;
  if (what == Redraws::Chart) Chart_->RepaintCandles();
  if (what == Redraws::Monitor)
    if (TDebugMonitor* monitor = Main_.DebugMonitor()) monitor->Redraw();
}

void TCandlesProfile::TSChanged() {
  // TakeTSChange stands on the left so that it is called without a chart too. The chart is marked
  // just when the profile reports a change, so this can be called after any edit.
  if (Profile_.TakeTSChange() && Chart_) Chart_->Chart().TSModified = true;
}

void TCandlesProfile::RestartTest() {
  if (!Chart_) return;
  // The guard lasts to the end of the method, so it also covers the error box and ShowChanges.
  // ShowChanges comes after the catch, so the chart is brought up to date even when the command
  // failed.
  TCandles::EngineCall guard(*Chart_);
  try {
    Chart_->Driver().acFirstExecute();
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  Chart_->ShowChanges();
}

void TCandlesProfile::FillRandomDefaults() {
  // The period comes from the main window's active chart, which need not be the chart of this
  // window. Without an active chart the period defaults are passed as empty strings.
  TCandles* active = Main_.ActiveChart();
  const std::string period = active ? active->Chart().Period : std::string();
  Profile_.FillRandomDefaults(active ? PeriodRndVolatility(period) : std::string(),
                              active ? PeriodRndGap(period) : std::string());
  // Just the marked edits are refreshed, so a text being typed elsewhere in the window is left
  // alone.
  for (const TextBinding& b : Texts_)
    if (b.Edit->property("random").toBool()) SetText(b.Edit, Profile_.*b.Field, false);
}

bool TCandlesProfile::eventFilter(QObject* watched, QEvent* event) {
  const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
  // Runs on entering and on leaving a generator edit, so an edit left empty gets its default back
  // without a button. The event itself goes on to the edit.
  if (focus && watched->property("random").toBool()) FillRandomDefaults();
  if (watched == ForeignParams && event->type() == QEvent::FocusOut) {
    // The grid's own cell editor takes the focus too: only a real leave counts.
    QTimer::singleShot(0, this, [this] {
      // Asked one turn of the event loop later, when the new focus widget is known. A null widget
      // means that the focus left the program, and that counts as leaving the grid too. The timer
      // is tied to this window, so it does not fire after the window is destroyed.
      QWidget* now = QApplication::focusWidget();
      if (now == ForeignParams || (now && ForeignParams->isAncestorOf(now))) return;
      Profile_.ForeignParams.ApplyDefaults();
      ShowParameters();
    });
  }
  return QWidget::eventFilter(watched, event);
}

bool TCandlesProfile::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // A window of no chart (the default-profile editor) leaves the program without an active chart.
    if (Chart_) Main_.ActivateChart(Chart_);
    else Main_.DeactivateChart();
    KeepOnScreen();
  }
  return QWidget::event(event);
}

void TCandlesProfile::KeepOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  QRect frame = frameGeometry();
  // Right and bottom are corrected first, left and top last, so a frame larger than the screen
  // keeps its title bar in view. With the screen's right edge at 1919, a frame 800 wide at 1500
  // moves to 1120; one 2000 wide would land at -80 and is then set to 0.
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < 0) frame.moveLeft(0);
  if (frame.top() < 0) frame.moveTop(0);
  // Moves just when a correction was made, since this runs at every activation.
  if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

void TCandlesProfile::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FillRandomDefaults();
}

void TCandlesProfile::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // EditDefaultProfile waits for this signal to leave its event loop.
  emit Closed();
  // Called directly and not through Redraw, whose visibility test should not decide about this
  // last repaint.
  if (Chart_ && Profile_.BelongsToChart) Chart_->RepaintCandles();
}

void TCandlesProfile::ShowOverOwner() {
  // The profile can change while the window is hidden, so the controls are filled again before it
  // is shown.
  LoadControls();
  QWidget* owner = Chart_ ? static_cast<QWidget*>(Chart_) : nullptr;
  const QRect over = owner ? owner->frameGeometry()
                           : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect());
  // A window already open stays where the user put it. A hidden one is centred: over an owner
  // centred at (800, 500), a size of 660 by 680 starts at (470, 160). Without a chart the primary
  // screen takes the owner's place.
  if (!isVisible()) {
    resize(size().expandedTo(minimumSize()));
    move(over.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
}

// ---- The parameter grid's buttons

void TCandlesProfile::AddParameterClick() {
  ForeignParams->setFocus();
  // AddParameter returns a model row, so model row 5 is selected as table row 4. ShowParameters
  // has to come first, because the new table row does not exist before it; the selection has to
  // precede RenameParameterClick, which works on the current row.
  const int row = Profile_.AddParameter();
  ShowParameters();
  ForeignParams->setCurrentCell(row - 1, 0);
  TSChanged();
  RenameParameterClick();
}

void TCandlesProfile::RemoveParameterClick() {
  // A false result means that nothing was removed, so neither the grid nor the chart's flag is
  // touched.
  if (Profile_.RemoveParameter(CurrentParameter())) {
    ShowParameters();
    TSChanged();
  }
}

void TCandlesProfile::RenameParameterClick() {
  const int row = CurrentParameter();
  // CurrentParameter answers 1 even for an empty grid, so the row is checked before Rows is
  // indexed.
  if (!Profile_.ForeignParams.IsParameterRow(row)) return;
  const ParamRow& cells = Profile_.ForeignParams.Rows[static_cast<size_t>(row)];
  // The two questions are independent: cancelling the name still asks for the description, and
  // each accepted answer is stored at once.
  if (auto name = Dialogs().InputText(this, RenameTitle, QStringLiteral("Имя параметра:"),
                                      Q(cells[ParameterGrid::NameCell]))) {
    Profile_.RenameParameter(row, S(*name));
    TSChanged();
  }
  // Taken again from the model, because a dialog and possibly a rename lie between this and the
  // first reference.
  const ParamRow& again = Profile_.ForeignParams.Rows[static_cast<size_t>(row)];
  if (auto description = Dialogs().InputText(this, RenameTitle, QStringLiteral("Описание параметра:"),
                                             Q(again[ParameterGrid::DescriptionCell]))) {
    Profile_.DescribeParameter(row, S(*description));
    TSChanged();
  }
  ShowParameters();
}

void TCandlesProfile::MoveUpClick() {
  const int row = CurrentParameter();
  const int now = Profile_.MoveParameterUp(row);
  // The same row comes back when the parameter could not move, and then there is nothing to show
  // or mark.
  if (now == row) return;
  ShowParameters();
  // The selection follows the moved parameter, so repeated clicks carry it further: model row 3
  // moved to 2 is table row 1. The column is kept, or 0 if there was none.
  ForeignParams->setCurrentCell(now - 1, std::max(0, ForeignParams->currentColumn()));
  TSChanged();
}

void TCandlesProfile::MoveDownClick() {
  const int row = CurrentParameter();
  // The mirror of MoveUpClick: an unchanged row means no move, otherwise the selection goes along.
  const int now = Profile_.MoveParameterDown(row);
  if (now == row) return;
  ShowParameters();
  ForeignParams->setCurrentCell(now - 1, std::max(0, ForeignParams->currentColumn()));
  TSChanged();
}

// ---- The auto-substitution loop

void TCandlesProfile::SetLoopProgress(std::int64_t done, std::int64_t total) {
  if (total > 0) {
    // The bar counts in int, so a total beyond INT32_MAX is cut to that maximum.
    LoopProgress->setRange(0, static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
    LoopProgress->setValue(static_cast<int>(std::min(done, total)));
    // Names the test now running, counted from 1: with 4 of 10 done it shows 5. At the end the
    // limit keeps it at 10 and not 11.
    LoopText->setText(QStringLiteral("Тест %1 из %2").arg(std::min(done + 1, total)).arg(total));
  } else {
    LoopProgress->setRange(0, 0);  // no end known: a busy bar
    LoopText->setText(QStringLiteral("Тест %1").arg(done + 1));
  }
}

void TCandlesProfile::Loop1RunClick() {
  // LoopRunning also stops a second start that arrives through events processed during a run.
  if (!Chart_ || !Profile_.BelongsToChart || Profile_.LoopRunning || Chart_->Session().Running) return;
  TCandles* chart = Chart_;
  // A marked parameter with a negative step forces a single job, whatever the setting says.
  const bool parallel = Main_.Settings().ParallelOptimisation && !HasFallingStep(Profile_.ForeignParams);
  OptimizerOptions options;
  options.Jobs = parallel ? std::max(1, QThread::idealThreadCount()) : 1;
  options.RunUntilStopped = true;
  options.ProgressInterval = std::chrono::milliseconds(25);
  options.Progress = [this](std::int64_t done, std::int64_t total) {
    SetLoopProgress(done, total);
    // With several jobs, events are processed here so that the window repaints and the stop button
    // works during the run. Other handlers can therefore run inside this call, so the state they
    // touch must allow for it.
    if (ParallelRunning_) QCoreApplication::processEvents();
  };
  ParallelRunning_ = options.Jobs > 1;
  // The rows must not be edited, moved or removed while the optimiser works on them, so both ways
  // of changing the grid are closed until it returns.
  ForeignParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (QToolButton* b : {AddButton, RemoveButton, RenameButton, UpButton, DownButton}) b->setEnabled(false);
  SetLoopProgress(0, 0);
  Profile_.LoopRunning = true;  // the engine sets it too; the buttons follow now
  Main_.UpdateActions();
  {
    // Held for the optimiser's run and released at the end of this block, before ShowChanges is
    // called below.
    TCandles::EngineCall guard(*chart);
    try {
      const OptimizerResult result = RunOptimisation(chart->Driver(), options);
      SetLoopProgress(result.Tests, static_cast<std::int64_t>(result.Total));
      // Replaces the text that SetLoopProgress has just written, which names the next test: after
      // 10 of 20 tests it says 11, while the final text must say 10.
      LoopText->setText(result.Total > 0 ? QStringLiteral("Тест %1 из %2").arg(result.Tests).arg(result.Total)
                                         : QStringLiteral("Тестов: %1").arg(result.Tests));
    } catch (const VolmerixError& e) {
      // Without this an error would leave the flag up, and the test at the top would refuse every
      // later start.
      Profile_.LoopRunning = false;
      ErrorBox(this, Q(e.what()));
    }
  }
  ParallelRunning_ = false;
  // Reached after success and after a reported error alike, so the grid does not stay locked.
  ForeignParams->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
  for (QToolButton* b : {AddButton, RemoveButton, RenameButton, UpButton, DownButton}) b->setEnabled(true);
  // Shows the parameter cells as the run left them.
  ShowParameters();
  TSChanged();
  // The chart window can be closed while events are processed during the run, so it is asked
  // before it is refreshed.
  if (!chart->Closed()) chart->ShowChanges();
  Main_.UpdateActions();
}

void TCandlesProfile::Loop1StopClick() {
  if (!Chart_) return;
  // Asks for the stop in three places: the profile's flag, the chart and the engine's driver.
  // During a run this executes inside Loop1RunClick, which unlocks the grid once RunOptimisation
  // has returned.
  Profile_.LoopRunning = false;
  Chart_->RequestStop();
  Chart_->Driver().DoLoopCancel();
  Main_.UpdateActions();
}

// ---- The generator and the default profile

void TCandlesProfile::GenerateClick() {
  if (!Chart_ || !Profile_.BelongsToChart || !Main_.ActiveChart()) return;
  // Comes before the parameters are read, so that edits left empty already have their defaults.
  FillRandomDefaults();
  TCandles* chart = Chart_;
  RandomHistoryParams params;
  try {
    // Read before the engine is touched: an unusable value ends in a message and leaves the
    // present history as it was.
    params = ReadRandomHistoryParams(chart->Chart());
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
    return;
  }
  {
    TCandles::EngineCall guard(*chart);
    try {
      // The test goes back to its first candle before the history under it is replaced.
      chart->Driver().acFirstExecute();
      DefaultRandomSource source = DefaultRandomSource::FromClock();
      GenerateRandomHistory(chart->Chart(), params, source);
    } catch (const VolmerixError& e) {
      ErrorBox(this, Q(e.what()));
    }
  }
  // Runs after the guard is released and also after an error, so the window shows the state the
  // chart is really in.
  chart->ShowChanges();
  chart->ScrollToCandle(false, false);
}

void TCandlesProfile::MakeDefaultClick() {
  if (!Chart_) return;
  const ChartSession& s = Chart_->Session();
  // Passes the script's dialect and layer count along with the profile. EditDefaultProfile has no
  // chart to take them from and passes null.
  const ChartTSKeys keys{std::string(s.Script.dialect()), s.Chart.LayersCount};
  SaveDefaultProfile(Profile_, Main_.SettingsStore(), &keys);
  // SaveDefaultProfile changes the settings store; this call then saves the store itself.
  Main_.SaveSettingsStore();
}

void EditDefaultProfile(TMainForm& main, QWidget* parent) {
  // Declared before the window, which refers to it, so it is destroyed after the window.
  Profile profile;
  profile.BelongsToChart = false;
  LoadDefaultProfile(profile, main.SettingsStore());
  TCandlesProfile window(main, nullptr, profile, parent);
  window.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // The window lives on the stack, so Qt must not delete it when it closes.
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  QObject::connect(&window, &TCandlesProfile::Closed, &loop, &QEventLoop::quit);
  window.ShowOverOwner();
  // Entered just for a visible window: if it is already closed, its signal has passed and nothing
  // would end the loop.
  if (window.isVisible()) loop.exec();
  // There is no cancel: however the window is closed, the edited profile becomes the default.
  SaveDefaultProfile(profile, main.SettingsStore(), nullptr);
  main.SaveSettingsStore();
}
