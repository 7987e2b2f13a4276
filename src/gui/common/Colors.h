#pragma once

#include <QColor>
#include <QComboBox>
#include <cstdint>
#include <vector>

// The stored colour values of the settings and the profiles, and the one
// control that chooses them.
//
// A stored colour is 0x00BBGGRR (red in the low byte); a value with 0xFF in
// the top byte is a system colour whose low byte numbers it (0xFF000018 is the
// information background). Conversion to QColor happens here and only here.

// The system colours the stored values may name, numbered as the stored low byte.
enum class SystemColor : std::uint8_t {
  ScrollBar = 0,
  Background = 1,
  ActiveCaption = 2,
  InactiveCaption = 3,
  Menu = 4,
  Window = 5,
  WindowFrame = 6,
  MenuText = 7,
  WindowText = 8,
  CaptionText = 9,
  ActiveBorder = 10,
  InactiveBorder = 11,
  AppWorkSpace = 12,
  Highlight = 13,
  HighlightText = 14,
  BtnFace = 15,
  BtnShadow = 16,
  GrayText = 17,
  BtnText = 18,
  InactiveCaptionText = 19,
  BtnHighlight = 20,
  DarkShadow3D = 21,
  Light3D = 22,
  InfoText = 23,
  InfoBk = 24,
};

inline constexpr std::uint32_t SystemColorFlag = 0xFF000000u;
constexpr std::uint32_t StoredSystemColor(SystemColor c) {
  return SystemColorFlag | static_cast<std::uint32_t>(c);
}
// The information background: the default chart and monitor background.
inline constexpr std::uint32_t InfoBkColorValue = StoredSystemColor(SystemColor::InfoBk);

// The colour a stored value shows now: system colours through the
// application's palette (information background → tool-tip base), plain ones
// by their bytes. An unknown system colour number gives the window colour.
QColor ToQColor(std::uint32_t stored);
// The stored value of a plain colour (alpha is dropped).
std::uint32_t FromQColor(const QColor& color);
bool IsSystemColor(std::uint32_t stored);

// A named entry of the colour box.
struct NamedColor {
  std::uint32_t Value;
  const char* Name;
};
// The sixteen standard colours, money green, sky blue, cream and medium grey,
// then the system colours the program's defaults use, in the box's order.
const std::vector<NamedColor>& StandardColors();

// The colour box of every settings and profile window: a list of swatches
// with the standard and system colours, the chosen free colour when it is not
// one of them, and "Другой..." which asks for any colour (through the
// program's dialogs, so tests can answer it). Value() is the stored value.
class ColorBox : public QComboBox {
  Q_OBJECT
public:
  explicit ColorBox(QWidget* parent = nullptr);

  std::uint32_t Value() const { return Value_; }
  // Selects the entry of this value, adding a custom entry when it has none.
  void SetValue(std::uint32_t stored);

signals:
  // The user chose a different colour (not emitted by SetValue).
  void ValueChanged(std::uint32_t stored);

private:
  void OnActivated(int index);
  int IndexOf(std::uint32_t stored) const;
  int CustomIndex() const;
  void Select(std::uint32_t stored);

  std::uint32_t Value_ = 0;
};
