/*
 * Shows the active chart's position, orders, trade statistics and a painted picture in a window of
 * its own, with buttons that cancel a deal or remove the orders. The window follows one chart at a
 * time and refreshes its texts when that chart reports changes. The picture is repainted in such a
 * refresh only if a key of the drawn values differs from the last one painted, while scrolling,
 * resizing and showing redraw it directly. The drawing also feeds limits and positions back to the
 * scroll bars with their signals blocked. Closing saves the place and destroys the window.
 */
#include "debug_monitor/DebugMonitor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "chart/Candles.h"
#include "common/Colors.h"
#include "common/Dialogs.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "debug_monitor/MonitorPainter.h"
#include "statistics/MonitorTexts.h"
#include "trading/TradingSimulator.h"
#include "common/QtText.h"

using namespace volmerix;

namespace {

constexpr int PanelHeight = 75;
constexpr int StatisticsHeight = 217;
constexpr int FieldWidth = 46;
// The statistic rows stand in two blocks side by side.
constexpr int RowsPerBlock = 9;

const QColor Navy(0, 0, 128);
const QColor Red(255, 0, 0);


// Refreshes can follow each other quickly while a chart reports changes, so a label that already
// shows the text is left alone.
void SetTextIfChanged(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

void SetTextColor(QLabel* label, const QColor& color) {
  if (label->palette().color(QPalette::WindowText) == color) return;
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

QLabel* MakeField(QWidget* parent, const QString& name) {
  auto* field = new QLabel(QStringLiteral("0"), parent);
  field->setObjectName(name);
  field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  field->setFixedWidth(FieldWidth);
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A label does not fill its background by default. With filling on and the Base colour copied
  // into the Window role, the field looks like a text edit.
  field->setAutoFillBackground(true);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Base));
  palette.setColor(QPalette::WindowText, Navy);
  field->setPalette(palette);
  return field;
}

// The captions of the 18 statistic rows, as StatisticsTable gives them.
std::vector<MonitorRow> RowCaptions() { return StatisticsTable(TStatisticsRec{}); }

}  // namespace

// ---- MonitorImage

MonitorImage::MonitorImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Image"));
  // Tells Qt not to erase the background first. This holds because the picture is made as large as
  // the widget and paintEvent draws all of it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(160, 120);
}

void MonitorImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), Picture_);
}

void MonitorImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const qreal ratio = devicePixelRatioF();
  // The picture is allocated in device pixels: a 300 by 200 widget at a ratio of 1.5 gets 450 by
  // 300, and setting the ratio makes it draw at 300 by 200 again. The new pixels are
  // uninitialised, so Resized must lead to a repaint before they are shown.
  Picture_ = QImage(size() * ratio, QImage::Format_RGB32);
  Picture_.setDevicePixelRatio(ratio);
  emit Resized();
}

// ---- TDebugMonitor

TDebugMonitor::TDebugMonitor(TMainForm& main, QWidget* parent) : QWidget(parent, Qt::Window), Main_(main) {
  setObjectName(QStringLiteral("DebugMonitor"));
  setWindowTitle(QStringLiteral("Монитор отладки ТС"));
  // Closing does not delete through this attribute; closeEvent schedules the deletion itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(CreatePositionPanel());
  layout->addWidget(CreateStatisticsGroup());
  layout->addWidget(CreateChartArea(), 1);

  // The new chart is followed before the refresh, so its later changes arrive here and those of
  // the former chart no longer do.
  connect(&Main_, &TMainForm::ActiveChartChanged, this, [this](TCandles* chart) {
    FollowChart(chart);
    ShowStatistics();
  });
  connect(&Main_, &TMainForm::ChartStatisticsReset, this, [this](TCandles* chart) {
    // A reset of a chart in the background must not move the scroll bars, which belong to the
    // picture of the active one.
    if (chart == Main_.ActiveChart()) StatisticsReset();
  });
  // The signal above reports later changes only, so the chart that is already active is taken up
  // by hand.
  FollowChart(Main_.ActiveChart());
  SetPlace({});
  ApplyInfoBkColor();
  ShowStatistics();
}

TDebugMonitor::~TDebugMonitor() = default;

QWidget* TDebugMonitor::CreatePositionPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedHeight(PanelHeight);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);

  auto* position = new QGroupBox(QStringLiteral("Позиция"), panel);
  position->setObjectName(QStringLiteral("GroupBoxPosition"));
  auto* positionLayout = new QVBoxLayout(position);
  positionLayout->setContentsMargins(4, 2, 4, 2);
  positionLayout->setSpacing(2);
  PosInfo = new QLabel(position);
  PosInfo->setObjectName(QStringLiteral("PosInfo"));
  PosInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PosInfo->setMinimumWidth(230);
  positionLayout->addWidget(PosInfo);
  auto* buttons = new QHBoxLayout;
  CancelPositionButton = new QPushButton(QStringLiteral("Отменить сделку"), position);
  CancelPositionButton->setObjectName(QStringLiteral("CancelPositionButton"));
  DeleteOrdersButton = new QPushButton(QStringLiteral("Снять все ордера"), position);
  DeleteOrdersButton->setObjectName(QStringLiteral("DeleteOrdersButton"));
  buttons->addWidget(CancelPositionButton);
  buttons->addWidget(DeleteOrdersButton);
  positionLayout->addLayout(buttons);
  connect(CancelPositionButton, &QPushButton::clicked, this, &TDebugMonitor::CancelPosition);
  connect(DeleteOrdersButton, &QPushButton::clicked, this, &TDebugMonitor::DeleteOrders);

  auto* orders = new QGroupBox(QStringLiteral("Ордера"), panel);
  orders->setObjectName(QStringLiteral("GroupBoxOrders"));
  auto* ordersLayout = new QVBoxLayout(orders);
  ordersLayout->setContentsMargins(4, 2, 4, 2);
  OrdersValue = new QPlainTextEdit(orders);
  OrdersValue->setObjectName(QStringLiteral("OrdersValue"));
  OrdersValue->setReadOnly(true);
  OrdersValue->setLineWrapMode(QPlainTextEdit::NoWrap);
  ordersLayout->addWidget(OrdersValue);

  row->addWidget(position, 0);
  row->addWidget(orders, 1);
  return panel;
}

QGroupBox* TDebugMonitor::CreateStatisticsGroup() {
  auto* group = new QGroupBox(QStringLiteral("Статистика сделок"), this);
  group->setObjectName(QStringLiteral("GroupBoxStatistics"));
  group->setFixedHeight(StatisticsHeight);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(4, 2, 4, 2);

  auto* left = new QVBoxLayout;
  auto* account = new QGroupBox(QStringLiteral("Итоговый депозит"), group);
  account->setObjectName(QStringLiteral("GroupBoxAccount"));
  auto* accountLayout = new QHBoxLayout(account);
  QFont figures = font();
  figures.setBold(true);
  figures.setPointSize(16);
  Account = new QLabel(QStringLiteral("0"), account);
  Account->setObjectName(QStringLiteral("Account"));
  Account->setFont(figures);
  Account->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTextColor(Account, QColor(0, 128, 0));
  auto* dollar = new QLabel(QStringLiteral("$"), account);
  dollar->setFont(figures);
  SetTextColor(dollar, QColor(0, 128, 0));
  accountLayout->addWidget(Account, 1);
  accountLayout->addWidget(dollar);
  left->addWidget(account);
  // The action's button, its caption on two lines to keep the group narrow.
  QAction* clear = Main_.Action(QStringLiteral("acClearStatistic"));
  ClearStatisticButton = new QPushButton(clear->icon(), QStringLiteral("Сбросить статистику\nв журнал"), group);
  ClearStatisticButton->setObjectName(QStringLiteral("ClearStatisticButton"));
  ClearStatisticButton->setToolTip(clear->toolTip());
  ClearStatisticButton->setEnabled(clear->isEnabled());
  connect(clear, &QAction::changed, ClearStatisticButton,
          [this, clear] { ClearStatisticButton->setEnabled(clear->isEnabled()); });
  connect(ClearStatisticButton, &QPushButton::clicked, this,
          [this] { Main_.ExecuteAction(QStringLiteral("acClearStatistic")); });
  left->addWidget(ClearStatisticButton);
  left->addStretch(1);
  row->addLayout(left);

  // Two blocks: the counts (points only) and the money rows.
  const std::vector<MonitorRow> captions = RowCaptions();
  std::vector<int> counts, money;
  for (int r = 0; r < StatisticRows; ++r) {
    // Cells 1 and 2 are the "$" and "%" columns. A row with neither goes to the counts block with
    // one column, and a row with either goes to the money block with three.
    const auto& cells = captions[static_cast<size_t>(r)].Cells;
    (cells[1].Text.empty() && cells[2].Text.empty() ? counts : money).push_back(r);
  }
  row->addLayout(CreateFieldBlock(group, counts, 1));
  row->addLayout(CreateFieldBlock(group, money, 3));
  row->addStretch(1);
  return group;
}

QGridLayout* TDebugMonitor::CreateFieldBlock(QWidget* group, const std::vector<int>& rows, int columns) {
  const std::vector<MonitorRow> captions = RowCaptions();
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(1);
  grid->setHorizontalSpacing(2);
  const char* headers[] = {"пункты", "$", "%"};
  for (int c = 0; c < columns; ++c) {
    auto* header = new QLabel(QString::fromUtf8(headers[c]), group);
    header->setAlignment(Qt::AlignCenter);
    grid->addWidget(header, 0, c + 1);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const MonitorRow& caption = captions[static_cast<size_t>(rows[i])];
    const int line = static_cast<int>(i) + 1;
    grid->addWidget(new QLabel(QString::fromUtf8(caption.Caption.data(), static_cast<qsizetype>(caption.Caption.size())), group),
                    line, 0);
    for (int c = 0; c < 3; ++c) {
      // A label is made even for an empty cell and then hidden, so ClearFields can write to all of
      // Fields_ without testing for null. This also covers the counts block, where the loop still
      // runs over three cells though only one column has a header.
      QLabel* field = MakeField(group, QStringLiteral("Field_%1_%2").arg(rows[i]).arg(c));
      Fields_[static_cast<size_t>(rows[i])][static_cast<size_t>(c)] = field;
      // A row without a field in a column leaves its place empty.
      if (caption.Cells[static_cast<size_t>(c)].Text.empty()) {
        field->hide();
        continue;
      }
      grid->addWidget(field, line, c + 1);
    }
  }
  // The row after the last one takes the spare height, which keeps the lines together at the top.
  grid->setRowStretch(static_cast<int>(rows.size()) + 1, 1);
  return grid;
}

QWidget* TDebugMonitor::CreateChartArea() {
  auto* area = new QWidget(this);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  Image = new MonitorImage(area);
  HorzScroll = new QScrollBar(Qt::Horizontal, area);
  HorzScroll->setObjectName(QStringLiteral("HorzScroll"));
  // These limits are starting values; DrawCharts replaces the maximums with what the painter
  // reports.
  HorzScroll->setRange(1, 10000);
  HorzScroll->setPageStep(10);
  HorzScroll->setValue(1);
  VertScroll = new QScrollBar(Qt::Vertical, area);
  VertScroll->setObjectName(QStringLiteral("VertScroll"));
  VertScroll->setRange(0, 1000);
  VertScroll->setPageStep(5);
  grid->addWidget(Image, 0, 0);
  grid->addWidget(VertScroll, 0, 1);
  grid->addWidget(HorzScroll, 1, 0);
  // Connected after both bars have their ranges and values. setRange moves the horizontal bar from
  // 0 to 1, and a redraw at that moment would use VertScroll before it exists.
  connect(Image, &MonitorImage::Resized, this, &TDebugMonitor::Redraw);
  connect(HorzScroll, &QScrollBar::valueChanged, this, &TDebugMonitor::Redraw);
  connect(VertScroll, &QScrollBar::valueChanged, this, &TDebugMonitor::Redraw);
  return area;
}

TCandles* TDebugMonitor::Chart() const { return Main_.ActiveChart(); }

void TDebugMonitor::FollowChart(TCandles* chart) {
  if (Followed_ == chart) return;
  // Without this the former chart would go on refreshing the window, and returning to it would add
  // a second connection and refresh twice for each change.
  if (Followed_) disconnect(Followed_, &TCandles::ChangesShown, this, nullptr);
  Followed_ = chart;
  if (chart) connect(chart, &TCandles::ChangesShown, this, &TDebugMonitor::ShowStatistics);
}

// ---- Refreshing

void TDebugMonitor::ShowStatistics() {
  TCandles* chart = Chart();
  if (!chart) {
    ClearFields();
    DrawCharts();
    return;
  }
  ShowPosition();
  const TStatisticsRec& stats = chart->Session().Trading.Statistics;
  SetTextIfChanged(Account, Q(FloatToStr(stats.Account)));
  const std::vector<MonitorRow> rows = StatisticsTable(stats);
  // Stops at the shorter of the two, so a table with more rows than there are labels cannot write
  // past Fields_.
  for (size_t r = 0; r < rows.size() && r < Fields_.size(); ++r)
    for (size_t c = 0; c < 3; ++c) {
      const MonitorCell& cell = rows[r].Cells[c];
      // The label of an empty cell is hidden, so its text and colour do not matter.
      if (cell.Text.empty()) continue;
      SetTextIfChanged(Fields_[r][c], Q(cell.Text));
      SetTextColor(Fields_[r][c], cell.Red ? Red : Navy);
    }
  // Texts are cheap to refresh but the picture is not, so it is repainted only when something
  // recorded in the key has changed.
  if (CurrentKey() != Painted_) DrawCharts();
}

void TDebugMonitor::ShowPosition() {
  TCandles* chart = Chart();
  // With no chart both texts become empty, which is why ClearFields can call this method as well.
  const QString position =
      chart ? Q(PositionInfo(chart->Chart(), chart->Session().Trading.Position)) : QString();
  SetTextIfChanged(PosInfo, position);
  // The memo keeps its lines apart with LF.
  QString orders = chart ? Q(OrdersText(chart->Session().Trading.Orders)) : QString();
  orders.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Setting the text again would drop the reader's selection and scroll position, so an equal text
  // is not written.
  if (OrdersValue->toPlainText() != orders) OrdersValue->setPlainText(orders);
}

void TDebugMonitor::ClearFields() {
  ShowPosition();
  // With no chart there is no session to ask, so the starting deposit is shown as it stands in the
  // main window's field.
  SetTextIfChanged(Account, Main_.StartAccount->text());
  for (size_t r = 0; r < Fields_.size(); ++r)
    for (QLabel* field : Fields_[r]) SetTextIfChanged(field, QStringLiteral("0"));
}

void TDebugMonitor::Redraw() { DrawCharts(); }

void TDebugMonitor::StatisticsReset() {
  {
    // Unblocked, each setValue would redraw at once, the first time with one bar reset and the
    // other still at its old position.
    const QSignalBlocker blockVert(VertScroll);
    const QSignalBlocker blockHorz(HorzScroll);
    VertScroll->setValue(0);
    HorzScroll->setValue(1);
  }
  ShowStatistics();
  // Needed besides ShowStatistics because the scroll positions are not part of the key: a reset
  // that changes nothing but them would otherwise leave the old picture.
  DrawCharts();
}

// Collects the values that tell one picture from another. Scroll positions and the background
// colour are left out, so code that changes those has to call DrawCharts itself. With no chart the
// key keeps its default state.
TDebugMonitor::PictureKey TDebugMonitor::CurrentKey() const {
  PictureKey key;
  TCandles* chart = Chart();
  if (!chart) return key;
  const ChartSession& s = chart->Session();
  key.Chart = chart;
  key.TradeCount = s.Chart.TradeCount;
  // The element at index TradeCount itself is read, so the count must be strictly below the size:
  // with a count of 3 the vector needs at least 4 elements. A count of 0 leaves LastExit at its
  // default.
  if (s.Chart.TradeCount > 0 && s.Chart.TradeCount < static_cast<int>(s.Chart.Trades.size()))
    key.LastExit = s.Chart.Trades[static_cast<size_t>(s.Chart.TradeCount)].ExitCandle;
  key.Account = s.Trading.Statistics.Account;
  key.Peak = s.Trading.Statistics.AccountPeak;
  key.StartAccount = s.Inputs.StartAccount;
  return key;
}

void TDebugMonitor::DrawCharts() {
  QImage& picture = Image->Picture();
  // The picture is null until the widget has had its first resize, so calls made while the window
  // is being built end here. The Resized signal brings the drawing back later.
  if (picture.isNull()) return;
  TCandles* chart = Chart();
  MonitorPictureInputs in;
  in.Background = Main_.Settings().InfoBkColor;
  in.GroupSeparator = QLocale().groupSeparator();
  // For a hidden window or a missing chart the painter gets just the background and the separator.
  // in.Chart then stays null, and the scroll bars below keep their limits and positions.
  if (chart && isVisible()) {
    in.Chart = &chart->Chart();
    in.Statistics = &chart->Session().Trading.Statistics;
    in.StartAccount = chart->Session().Inputs.StartAccount;
    in.HorzPosition = HorzScroll->value();
    in.VertPosition = VertScroll->value();
    in.HorzMax = HorzScroll->maximum();
  }
  const MonitorLayout layout = PaintMonitorPicture(picture, in);
  Painted_ = CurrentKey();
  if (in.Chart) {
    // The bars are connected to Redraw, so setting them unblocked would enter this method again
    // from within itself.
    const QSignalBlocker blockVert(VertScroll);
    const QSignalBlocker blockHorz(HorzScroll);
    // Limits go before positions because a scroll bar clamps its value to its range: with a
    // maximum of 100, a position of 150 set before the new maximum of 200 would end at 100. The
    // lower bound of 1 matches the bar's minimum, and an empty HorzMax leaves the limit alone.
    if (layout.HorzMax) HorzScroll->setMaximum(std::max(1, *layout.HorzMax));
    VertScroll->setMaximum(layout.VertMax);
    HorzScroll->setValue(layout.HorzPosition);
    VertScroll->setValue(layout.VertPosition);
  }
  Image->update();
}

void TDebugMonitor::ApplyInfoBkColor() {
  QPalette palette = Image->palette();
  palette.setColor(QPalette::Window, ToQColor(Main_.Settings().InfoBkColor));
  Image->setPalette(palette);
  // The palette does not alter pixels already painted, so the picture is drawn again with the new
  // background, which DrawCharts reads from the settings.
  DrawCharts();
}

// ---- Buttons

void TDebugMonitor::CancelPosition() {
  TCandles* chart = Chart();
  if (!chart) return;
  ChartSession& s = chart->Session();
  // The guard lives until the method returns, so it also spans the error box and the refresh of
  // the chart.
  TCandles::EngineCall guard(*chart);
  try {
    TradingSimulator(s.Chart, Main_.Settings(), s.Trading).CancelPosition(true);
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  // Reached after a caught VolmerixError too, so the chart is refreshed whether or not the
  // cancelling succeeded. Other exceptions leave the method before this point.
  chart->RepaintCandles();
  chart->ShowChanges();
}

void TDebugMonitor::DeleteOrders() {
  TCandles* chart = Chart();
  if (!chart) return;
  ChartSession& s = chart->Session();
  TCandles::EngineCall guard(*chart);
  try {
    // Works on the session's own trading state, as CancelPosition does, but the candles are not
    // repainted afterwards.
    TradingSimulator(s.Chart, Main_.Settings(), s.Trading).DeleteOrders(0);
  } catch (const VolmerixError& e) {
    ErrorBox(this, Q(e.what()));
  }
  chart->ShowChanges();
}

// ---- Place and closing

WindowPlace TDebugMonitor::Place() const { return {x(), y(), height(), width()}; }

void TDebugMonitor::SetPlace(const WindowPlace& place) {
  // move counts the window frame, as x() and y() do, while resize leaves it out, as width() and
  // height() do. A place taken by Place therefore fits this method without correction.
  move(place.Left, place.Top);
  resize(place.Width, place.Height);
}

void TDebugMonitor::RestorePlace(const IniStore& settings) { SetPlace(LoadDebugMonitor(settings).Place); }

void TDebugMonitor::SavePlace(IniStore& settings) const {
  DebugMonitorSettings values;
  values.Place = Place();
  QAction* action = Main_.Action(QStringLiteral("acDebugMonitor"));
  // Visibility is taken from the action's check mark rather than from the window, and a missing
  // action counts as not visible.
  values.Visible = action && action->isChecked();
  SaveDebugMonitor(values, true, settings);
}

void TDebugMonitor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowStatistics();
  // While hidden, DrawCharts paints without the chart yet still records the current key.
  // ShowStatistics would then find the key unchanged and keep the empty picture, so the drawing is
  // forced here.
  DrawCharts();
}

void TDebugMonitor::closeEvent(QCloseEvent* event) {
  event->accept();
  // Unchecking the action below emits its signals, and a handler that closes this window would
  // come back here. The flag lets the place be saved and the deletion be scheduled just once.
  if (Closing_) return;
  Closing_ = true;
  // The place goes into the settings at once; "Visible" is the main window's to write.
  IniStore& settings = Main_.SettingsStore();
  // The stored values are read first so that "Visible" is written back as it was, with the place
  // alone replaced.
  DebugMonitorSettings values = LoadDebugMonitor(settings);
  values.Place = Place();
  SaveDebugMonitor(values, true, settings);
  Main_.SaveSettingsStore();
  if (QAction* action = Main_.Action(QStringLiteral("acDebugMonitor"))) action->setChecked(false);
  hide();
  // Deletion waits for the event loop, because a direct delete would destroy the window while its
  // own closeEvent is still running.
  deleteLater();
}
