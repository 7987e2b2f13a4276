#pragma once

#include <vector>

// One highlighted piece of a source line, as the dialect's own lexer reads it.
namespace volmerix::script {

struct Token {
  enum Type { Keyword, Ident, Number, String, Comment, Operator, Error } type;
  int column;  // 1-based, in code points
  int length;  // in code points
};

}  // namespace volmerix::script
