/*
 * Moves the values one run leaves behind out of a session and back into it, and compares or hashes
 * such copies. CaptureState() fills the variables in catalogue order, and SameState() and
 * StateFingerprint() depend on that order. Both distinguish reals by their bits, so equal states
 * give equal fingerprints.
 */
#include "optimisation/ScriptState.h"

#include <bit>
#include <cstdio>

#include "optimisation/VariantIdentity.h"

namespace volmerix {

using script::Kind;
using script::Variant;

namespace {

// FNV-1a over a canonical byte form of the values.
class Hash {
public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) Value_ = (Value_ ^ p[i]) * 0x100000001b3ULL;
  }
  // Hashes the word's bytes as they lie in memory, so the result depends on the machine's byte
  // order.
  void Word(std::uint64_t w) { Bytes(&w, sizeof w); }
  void Text(std::string_view text) {
    // The length goes first, so that "ab" followed by "c" does not feed the same bytes as "a"
    // followed by "bc".
    Word(text.size());
    Bytes(text.data(), text.size());
  }
  void Value(const Variant& v) {
    // The kind keeps equal payloads apart: Integer 1 and Boolean true both go on to feed the word
    // 1.
    Word(static_cast<std::uint64_t>(v.kind()));
    switch (v.kind()) {
      case Kind::Empty:
      case Kind::Null: return;
      case Kind::Integer: return Word(static_cast<std::uint64_t>(v.asInt()));
      case Kind::Real: return Word(std::bit_cast<std::uint64_t>(v.asReal()));
      case Kind::Boolean: return Word(v.asBool() ? 1 : 0);
      case Kind::String: return Text(v.str());
      case Kind::Array: break;
    }
    Word(static_cast<std::uint64_t>(v.elemType()));
    Word(static_cast<std::uint64_t>(v.dimCount()));
    // Dimensions count from 1. The bounds are hashed too, so arrays with the same elements but
    // different index ranges differ.
    for (int d = 1; d <= v.dimCount(); ++d) {
      Word(static_cast<std::uint64_t>(v.bounds(d).low));
      Word(static_cast<std::uint64_t>(v.bounds(d).high));
    }
    // Elements are whole variants, so nested arrays are hashed by recursion.
    for (const Variant& e : v.elements()) Value(e);
  }
  std::uint64_t Result() const { return Value_; }

private:
  std::uint64_t Value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

ScriptState CaptureState(const ChartSession& session) {
  ScriptState state;
  for (const auto& v : session.Script.catalogue().variables)
    state.Variables.emplace_back(v.name, session.Script.getVariable(v.name));
  state.RandomSeed = session.Script.randomSeed();
  state.Layers = session.ScriptLayers;
  return state;
}

void RestoreState(ChartSession& session, const ScriptState& state) {
  for (const auto& [name, value] : state.Variables) session.Script.setVariable(name, value);
  session.Script.setRandomSeed(state.RandomSeed);
  session.ScriptLayers = state.Layers;
}

bool SameState(const ScriptState& a, const ScriptState& b) {
  if (a.Variables.size() != b.Variables.size() || a.RandomSeed != b.RandomSeed || !IdenticalValues(a.Layers, b.Layers))
    return false;
  // Compared pairwise by position: the same variables in another order count as different. The
  // size check above keeps the index valid for both lists.
  for (size_t i = 0; i < a.Variables.size(); ++i)
    if (a.Variables[i].first != b.Variables[i].first || !IdenticalValues(a.Variables[i].second, b.Variables[i].second))
      return false;
  return true;
}

std::string StateFingerprint(const ScriptState& state) {
  Hash h;
  h.Word(state.Variables.size());
  for (const auto& [name, value] : state.Variables) {
    h.Text(name);
    h.Value(value);
  }
  h.Word(state.RandomSeed);
  h.Value(state.Layers);
  // 16 digits and the terminating zero; %016llx pads a small hash with leading zeros.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.Result()));
  return text;
}

}  // namespace volmerix
