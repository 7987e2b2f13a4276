#include "script/FrontEnd.h"

// Weak stand-ins for the front ends that live in other files of this module,
// so that the engine links while a dialect is being written. A front end's own
// (strong) definition replaces the stand-in at link time.
namespace volmerix::script {

namespace {

[[noreturn]] void Unavailable(std::string_view dialect) {
  throw ScriptError("Язык " + std::string(dialect) + " не поддерживается", 1, 1);
}

}  // namespace

__attribute__((weak)) std::unique_ptr<ast::Program> ParseCpp(const SourceText&) { Unavailable("C++Script"); }
__attribute__((weak)) std::unique_ptr<ast::Program> ParseJScript(const SourceText&) { Unavailable("JScript"); }
__attribute__((weak)) std::unique_ptr<ast::Program> ParseBasic(const SourceText&) { Unavailable("BasicScript"); }
__attribute__((weak)) std::vector<Token> TokenizeCppLine(std::string_view, int&) { return {}; }
__attribute__((weak)) std::vector<Token> TokenizeJScriptLine(std::string_view, int&) { return {}; }
__attribute__((weak)) std::vector<Token> TokenizeBasicLine(std::string_view, int&) { return {}; }

}  // namespace volmerix::script
