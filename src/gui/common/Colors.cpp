/*
 * Converts stored 32-bit colours to and from QColor and lets the user pick one from a combo box.
 * ToQColor looks system colours up in the palette at the time of the call, while FromQColor yields
 * plain values only, so a system colour keeps its identity only as long as its stored value is
 * passed around. In the box, the constructor, SetValue and OnActivated all go through Select,
 * which sets Value_ and the current entry together. The entries keep a fixed order that the index
 * arithmetic relies on: the standard colours, at most one custom colour, then "Другой..." last.
 */
#include "common/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include "common/Dialogs.h"

namespace {

// The palette entry that stands for each system colour on this platform.
struct SystemRole {
  SystemColor Color;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
};

// ToQColor searches this table by Color, so the order of the rows does not matter, but each number
// needs its own row to avoid the fallback.
constexpr SystemRole SystemRoles[] = {
    {SystemColor::ScrollBar, QPalette::Active, QPalette::Button},
    {SystemColor::Background, QPalette::Active, QPalette::Window},
    {SystemColor::ActiveCaption, QPalette::Active, QPalette::Highlight},
    {SystemColor::InactiveCaption, QPalette::Inactive, QPalette::Highlight},
    {SystemColor::Menu, QPalette::Active, QPalette::Window},
    {SystemColor::Window, QPalette::Active, QPalette::Base},
    {SystemColor::WindowFrame, QPalette::Active, QPalette::Shadow},
    {SystemColor::MenuText, QPalette::Active, QPalette::WindowText},
    {SystemColor::WindowText, QPalette::Active, QPalette::Text},
    {SystemColor::CaptionText, QPalette::Active, QPalette::HighlightedText},
    {SystemColor::ActiveBorder, QPalette::Active, QPalette::Window},
    {SystemColor::InactiveBorder, QPalette::Inactive, QPalette::Window},
    {SystemColor::AppWorkSpace, QPalette::Active, QPalette::Mid},
    {SystemColor::Highlight, QPalette::Active, QPalette::Highlight},
    {SystemColor::HighlightText, QPalette::Active, QPalette::HighlightedText},
    {SystemColor::BtnFace, QPalette::Active, QPalette::Button},
    {SystemColor::BtnShadow, QPalette::Active, QPalette::Dark},
    {SystemColor::GrayText, QPalette::Disabled, QPalette::Text},
    {SystemColor::BtnText, QPalette::Active, QPalette::ButtonText},
    {SystemColor::InactiveCaptionText, QPalette::Inactive, QPalette::HighlightedText},
    {SystemColor::BtnHighlight, QPalette::Active, QPalette::Light},
    {SystemColor::DarkShadow3D, QPalette::Active, QPalette::Shadow},
    {SystemColor::Light3D, QPalette::Active, QPalette::Midlight},
    {SystemColor::InfoText, QPalette::Active, QPalette::ToolTipText},
    {SystemColor::InfoBk, QPalette::Active, QPalette::ToolTipBase},
};

// Packs red into the low byte and blue into the third, leaving the top byte zero so that the
// result is never taken for a system colour. Plain(166, 202, 240) gives 0x00F0CAA6.
constexpr std::uint32_t Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}

const QString OtherColorText = QStringLiteral("Другой...");

QIcon Swatch(std::uint32_t stored) {
  QPixmap pixmap(16, 16);
  pixmap.fill(ToQColor(stored));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel beyond the given width and height, so 15 puts the frame
  // on the last row and column of the 16-pixel swatch.
  painter.drawRect(0, 0, 15, 15);
  return QIcon(pixmap);
}

QString HexName(std::uint32_t stored) {
  // Pads to eight hex digits, so 0x000A0B0C reads "$000A0B0C".
  return QStringLiteral("$%1").arg(stored, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// All eight top bits must be set: 0x80000005 is still a plain colour.
bool IsSystemColor(std::uint32_t stored) { return (stored & SystemColorFlag) == SystemColorFlag; }

QColor ToQColor(std::uint32_t stored) {
  if (IsSystemColor(stored)) {
    const auto number = static_cast<std::uint8_t>(stored & 0xFFu);
    // The palette is fetched on each call, so a changed application palette shows in the next
    // conversion. As an example, 0xFF000011 has low byte 17, which is GrayText and gives the
    // disabled text colour.
    const QPalette palette = QApplication::palette();
    for (const SystemRole& entry : SystemRoles)
      if (static_cast<std::uint8_t>(entry.Color) == number) return palette.color(entry.Group, entry.Role);
    return palette.color(QPalette::Active, QPalette::Base);
  }
  return QColor(static_cast<int>(stored & 0xFFu), static_cast<int>((stored >> 8) & 0xFFu),
                static_cast<int>((stored >> 16) & 0xFFu));
}

std::uint32_t FromQColor(const QColor& color) {
  // A colour held in another form, such as HSV, is converted once before its three components are
  // read.
  const QColor rgb = color.toRgb();
  return Plain(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue()));
}

const std::vector<NamedColor>& StandardColors() {
  // Built on the first call and kept, so the returned reference stays valid. The number of entries
  // also tells CustomIndex where the fixed part of the box ends.
  static const std::vector<NamedColor> colors = {
      {Plain(0, 0, 0), "Чёрный"},
      {Plain(128, 0, 0), "Тёмно-красный"},
      {Plain(0, 128, 0), "Зелёный"},
      {Plain(128, 128, 0), "Оливковый"},
      {Plain(0, 0, 128), "Тёмно-синий"},
      {Plain(128, 0, 128), "Пурпурный"},
      {Plain(0, 128, 128), "Сине-зелёный"},
      {Plain(128, 128, 128), "Серый"},
      {Plain(192, 192, 192), "Серебряный"},
      {Plain(255, 0, 0), "Красный"},
      {Plain(0, 255, 0), "Салатовый"},
      {Plain(255, 255, 0), "Жёлтый"},
      {Plain(0, 0, 255), "Синий"},
      {Plain(255, 0, 255), "Фуксия"},
      {Plain(0, 255, 255), "Голубой"},
      {Plain(255, 255, 255), "Белый"},
      {Plain(192, 220, 192), "Денежный зелёный"},
      {Plain(166, 202, 240), "Небесно-голубой"},
      {Plain(255, 251, 240), "Кремовый"},
      {Plain(160, 160, 164), "Средне-серый"},
      {InfoBkColorValue, "Фон подсказки"},
      {StoredSystemColor(SystemColor::InfoText), "Текст подсказки"},
      {StoredSystemColor(SystemColor::Window), "Фон окна"},
      {StoredSystemColor(SystemColor::WindowText), "Текст окна"},
      {StoredSystemColor(SystemColor::BtnFace), "Поверхность кнопки"},
  };
  return colors;
}

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  for (const NamedColor& entry : StandardColors())
    addItem(Swatch(entry.Value), QString::fromUtf8(entry.Name), QVariant::fromValue(entry.Value));
  // This entry carries no data, and IndexOf skips it by the isValid test; an invalid variant would
  // otherwise read as 0, the value of black.
  addItem(OtherColorText);
  Select(0);
  // The activated signal comes from user choices only, so the setCurrentIndex in Select does not
  // lead back into OnActivated.
  connect(this, &QComboBox::activated, this, &ColorBox::OnActivated);
}

int ColorBox::IndexOf(std::uint32_t stored) const {
  for (int i = 0; i < count(); ++i) {
    const QVariant data = itemData(i);
    if (data.isValid() && data.value<std::uint32_t>() == stored) return i;
  }
  return -1;
}

// The entry of a free colour sits just before "Другой...", when there is one.
int ColorBox::CustomIndex() const {
  // With 25 standard colours and "Другой..." the count is 26, and index 24 is still a standard
  // colour, so the result is -1. With a custom entry the count is 27 and index 25 is that entry.
  const int index = count() - 2;
  return index >= static_cast<int>(StandardColors().size()) ? index : -1;
}

void ColorBox::Select(std::uint32_t stored) {
  Value_ = stored;
  int index = IndexOf(stored);
  if (index < 0) {
    const int custom = CustomIndex();
    // The old custom entry goes first, so that there is never more than one and the count below is
    // already correct.
    if (custom >= 0) removeItem(custom);
    // Inserting at the index of "Другой..." pushes it down and keeps it last: with 26 entries the
    // new one takes index 25.
    index = count() - 1;
    insertItem(index, Swatch(stored), HexName(stored), QVariant::fromValue(stored));
  }
  setCurrentIndex(index);
}

void ColorBox::SetValue(std::uint32_t stored) { Select(stored); }

void ColorBox::OnActivated(int index) {
  // Starting from the current value means a cancelled dialog changes nothing, and the Select below
  // moves the box from "Другой..." back to the previous entry.
  std::uint32_t chosen = Value_;
  if (index == count() - 1) {
    const auto color = Dialogs().ChooseColor(this, ToQColor(Value_));
    if (color) chosen = FromQColor(*color);
  } else {
    chosen = itemData(index).value<std::uint32_t>();
  }
  // Compared before Select overwrites Value_.
  const bool changed = chosen != Value_;
  Select(chosen);
  // Emitted after Select, so a slot that calls Value() already gets the new colour.
  if (changed) emit ValueChanged(chosen);
}
