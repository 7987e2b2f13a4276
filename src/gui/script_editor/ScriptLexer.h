#pragma once

#include <string>

#include <Qsci/qscilexercustom.h>

// Highlighting of a trading system by the engine's own lexer of the chosen
// dialect (script::tokenizeLine), so that what the editor colours as code is
// exactly what the compiler reads.
//
// One style per token type, plus the default style for blanks. Each line's
// carried block-comment state is kept in the control's line state (the state
// after the line); restyling goes on past the edited range until the carried
// state equals what the next line already had. Tokens count code points, the
// control counts bytes: the lexer converts per line.
class TScriptLexer : public QsciLexerCustom {
  Q_OBJECT
public:
  enum Style { Default = 0, Keyword, Ident, Number, String, Comment, Operator, Error, StyleCount };

  explicit TScriptLexer(QObject* parent = nullptr);

  // "PascalScript", "C++Script", "JScript" or "BasicScript"; restyles the
  // whole text of the attached editor.
  void SetDialect(const std::string& dialect);
  const std::string& Dialect() const { return Dialect_; }

  // "Courier New" where the system has it, else the system's fixed-pitch face.
  static QFont EditorFont();
  // The style of a token type of the engine.
  static int StyleOf(int tokenType) { return tokenType + 1; }

  // Lines styled since the lexer was made: what an edit cost.
  long long LinesStyled() const { return LinesStyled_; }

  const char* language() const override { return Language_.c_str(); }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  QColor defaultPaper(int style) const override;
  void styleText(int start, int end) override;

private:
  int StyleLine(int line, int state);

  std::string Dialect_ = "PascalScript";
  std::string Language_ = "PascalScript";
  long long LinesStyled_ = 0;
};
