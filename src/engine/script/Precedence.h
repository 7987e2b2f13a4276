#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "script/Ast.h"
#include "script/FrontEnd.h"

// The operators of an expression, parsed by one precedence-climbing routine
// over a table per dialect (each front end keeps its table beside its
// parser, keyed by its own tokens). The routine builds the shared nodes
// (BinaryExpr, UnaryExpr, ConditionalExpr at the operator's position) and
// owns the nesting guard of the operators: each prefix operator and each `?`
// is one level for the scope of its operand, each operator of a chain one
// more level (Слишком сложное выражение at the operator that is one too
// many, see MaxNesting in FrontEnd.h).
//
// The front end gives the routine, as a small Front type:
//   using Key = ...;             how its tokens name an operator
//   const T& token();            the current token (lexical errors throw here, as anywhere)
//   static bool is(const T&, Key);   that token is that operator
//   ast::Pos pos();              the current token's position
//   void take();                 consumes the current token
//   ast::ExprPtr operand();      a primary with its postfix forms (calls, indices, members)
//   void expect(Key);            consumes it or fails as the front end reports a missing token
//                                (only the conditional's ':')
//   int& depth();                its nesting counter
// and calls ParseExpression (the whole expression) or ParseOperators (the
// binary operators from a level up, e.g. Pascal's Simple for array bounds).
namespace volmerix::script::precedence {

// How the operators of one chain count against MaxNesting.
enum class Links : std::uint8_t {
  PerLevel,  // the operators of one level in a row: in a * b + c the + is one level deep
  PerClimb,  // every operator since the climb began: in a * b + c the + is two levels deep
};

template <typename Key>
struct BinaryRow {
  Key token;
  ast::BinaryOp op;
  int level;           // from 0 up, higher binds tighter; every level associates to the left
  bool chains = true;  // false: one operator of the level per operand (a = b = c stops at the second =)
};

// A prefix operator's operand: prefix operators of its level or above, then
// a primary, then the binary operators above its level. Where one token has
// rows at two levels, the lowest level the place allows is taken.
template <typename Key>
struct PrefixRow {
  Key token;
  ast::UnaryOp op;
  int level;
};

template <typename Key>
struct Grammar {
  std::span<const BinaryRow<Key>> binary;
  std::span<const PrefixRow<Key>> prefix;  // lowest level first
  Links links = Links::PerLevel;
  bool conditional = false;  // c ? a : b below every binary level, right to left
  Key question{}, colon{};
};

template <typename Front>
class Climber {
public:
  using Key = typename Front::Key;

  Climber(Front& front, const Grammar<Key>& grammar) : front_(front), grammar_(grammar) {}

  ast::ExprPtr expression() {
    ast::ExprPtr condition = climb(0);
    if (!grammar_.conditional || !Front::is(front_.token(), grammar_.question)) return condition;
    const ast::Pos pos = front_.pos();
    NestingGuard guard(front_.depth(), pos);
    take();
    auto node = std::make_unique<ast::ConditionalExpr>(pos);
    node->condition = std::move(condition);
    node->whenTrue = expression();
    front_.expect(grammar_.colon);
    known_ = false;
    node->whenFalse = expression();
    return node;
  }

  // An operand, then the binary operators of minLevel and above.
  ast::ExprPtr climb(int minLevel) {
    ast::ExprPtr left = operand(minLevel);
    NestingChain chain(front_.depth());
    int runLevel = -1;        // the level of the operators in a row (PerLevel)
    int maxLevel = INT_MAX;   // lowered past a level that does not chain
    for (;;) {
      const BinaryRow<Key>* row = binaryHere();
      if (!row || row->level < minLevel || row->level > maxLevel) return left;
      if (grammar_.links == Links::PerLevel && row->level != runLevel) {
        chain.unlinkAll();
        runLevel = row->level;
      }
      const ast::Pos pos = front_.pos();
      chain.link(pos);
      take();
      if (!row->chains) maxLevel = row->level - 1;
      ast::ExprPtr right = climb(row->level + 1);
      left = std::make_unique<ast::BinaryExpr>(pos, row->op, std::move(left), std::move(right));
    }
  }

private:
  // Prefix operators of minLevel and above, then the front end's operand.
  ast::ExprPtr operand(int minLevel) {
    const PrefixRow<Key>* row = prefixHere(minLevel);
    if (!row) {
      known_ = false;
      return front_.operand();
    }
    const ast::Pos pos = front_.pos();
    NestingGuard guard(front_.depth(), pos);
    take();
    return std::make_unique<ast::UnaryExpr>(pos, row->op, climb(row->level));
  }

  void take() {
    front_.take();
    known_ = false;
  }

  // The row of the current token, looked up once however many climbs end at it.
  const BinaryRow<Key>* binaryHere() {
    if (known_) return here_;
    here_ = nullptr;
    const auto& token = front_.token();
    for (const BinaryRow<Key>& row : grammar_.binary)
      if (Front::is(token, row.token)) {
        here_ = &row;
        break;
      }
    known_ = true;
    return here_;
  }

  const PrefixRow<Key>* prefixHere(int minLevel) {
    const auto& token = front_.token();
    for (const PrefixRow<Key>& row : grammar_.prefix)
      if (row.level >= minLevel && Front::is(token, row.token)) return &row;
    return nullptr;
  }

  Front& front_;
  const Grammar<Key>& grammar_;
  const BinaryRow<Key>* here_ = nullptr;
  bool known_ = false;  // here_ is the current token's row
};

template <typename Front>
ast::ExprPtr ParseExpression(Front& front, const Grammar<typename Front::Key>& grammar) {
  return Climber<Front>(front, grammar).expression();
}

template <typename Front>
ast::ExprPtr ParseOperators(Front& front, const Grammar<typename Front::Key>& grammar, int minLevel) {
  return Climber<Front>(front, grammar).climb(minLevel);
}

}  // namespace volmerix::script::precedence
