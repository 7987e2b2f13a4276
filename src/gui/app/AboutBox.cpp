/*
 * Builds a fixed-size dialog from a panel of labels and an OK button, and follows the mouse on the
 * contact label through an event filter instead of a label class of its own. The constructor takes
 * the panel colour from the main window's settings, so these must be loaded before a box is made.
 * Constructor and destructor both report to the main window through SetAboutBoxShown, which hands
 * the flag on to the charts. Closing the box deletes it, so a pointer kept elsewhere must not be
 * relied on afterwards.
 */
#include "app/AboutBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "common/Colors.h"
#include "common/Launcher.h"

// The resources live in a static library: registered before the first read.
static void InitResources() { Q_INIT_RESOURCE(app); }

namespace {

const char* const ProductLine = "Автоматизация\r\nторговли на\r\nвалютном\r\nрынке\r\nForex";

}  // namespace

// Gives a null image when the picture cannot be read; the constructor then shows an empty label
// and no error appears.
QImage ProductPicture(QByteArray* format) {
  InitResources();
  QImageReader reader(QStringLiteral(":/app/Product.jpg"));
  // Asked before read(), because the reader reports no format once the image has been consumed.
  if (format) *format = reader.format();
  return reader.read();
}

QString TAboutBox::ContactAddress() { return QStringLiteral("volmerix@example.org"); }

bool TAboutBox::WriteToContact() {
  return Desktop().OpenUrl(QUrl(QStringLiteral("mailto:") + ContactAddress()));
}

TAboutBox::TAboutBox(TMainForm& main) : QDialog(&main), Main_(main) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("О программе..."));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The shown flag changes in the destructor, not in close(), so it depends on the box really
  // being destroyed.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameShape(QFrame::StyledPanel);
  // A child frame paints no background of its own by default; without this the Window colour set
  // below would not show.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, ToQColor(main.Settings().InfoBkColor));
  // Fixed rather than taken from the theme, because the background comes from the settings and a
  // light theme text could vanish on it.
  palette.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(palette);

  Picture = new QLabel(panel);
  Picture->setObjectName(QStringLiteral("ProgramIcon"));
  Picture->setPixmap(QPixmap::fromImage(ProductPicture()));
  auto* title = new QLabel(QStringLiteral("Volmerix"), panel);
  title->setObjectName(QStringLiteral("ProductName"));
  QFont big = title->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  title->setFont(big);
  // The label shows line breaks, not carriage returns.
  auto* line = new QLabel(QString::fromUtf8(ProductLine).remove(QLatin1Char('\r')), panel);
  line->setObjectName(QStringLiteral("Comments"));
  auto* version = new QLabel(QStringLiteral("Версия 3.0."), panel);
  version->setObjectName(QStringLiteral("Version"));
  Contact = new QLabel(ContactAddress(), panel);
  Contact->setObjectName(QStringLiteral("Contact"));
  Contact->setCursor(Qt::PointingHandCursor);
  Contact->installEventFilter(this);
  SetContactHover(false);

  auto* texts = new QVBoxLayout;
  texts->addWidget(title);
  texts->addWidget(line);
  texts->addStretch();
  texts->addWidget(version);
  texts->addWidget(Contact);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(Picture, 0, Qt::AlignTop);
  panelLayout->addLayout(texts);

  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, [this] {
    Main_.activateWindow();
    close();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(OkButton, 0, Qt::AlignHCenter);
  // The size is taken after the layouts are filled, so it fits the texts in the current font; the
  // centring below works with this final size.
  adjustSize();
  setFixedSize(size());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  Main_.SetAboutBoxShown(true);
}

// The splash and the box of "О программе..." may exist together.
TAboutBox::~TAboutBox() { Main_.SetAboutBoxShown(Main_.findChildren<TAboutBox*>().size() > 1); }

void TAboutBox::SetContactHover(bool hover) {
  QFont font = Contact->font();
  font.setUnderline(true);
  font.setBold(hover);
  Contact->setFont(font);
}

// Enter and Leave still reach the base class after the font change, while a mouse release ends
// here because it has already opened the e-mail.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Contact) {
    switch (event->type()) {
      case QEvent::Enter: SetContactHover(true); break;
      case QEvent::Leave: SetContactHover(false); break;
      case QEvent::MouseButtonRelease: WriteToContact(); return true;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}
