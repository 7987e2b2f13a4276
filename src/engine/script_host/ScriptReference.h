#pragma once

#include <string>
#include <string_view>

// The part of the script writers' reference (docs/script-reference.md) that
// the program's own catalogue gives, in Russian Markdown: the interface
// variables in the order the script receives them, the seventeen functions
// with their declarations and categories, the constants with their values,
// and the library of every dialect. The short descriptions live in tables
// here, beside the catalogue they explain; a registered name without one
// throws std::logic_error, so no function or constant goes undocumented.
namespace volmerix {

// The generated text, ending with a line end.
std::string GeneratedScriptReference();

// The lines around the generated part of the reference.
inline constexpr std::string_view GeneratedReferenceBegin =
    "<!-- Начало части, созданной из каталога программы: не править вручную, обновляется целью "
    "update_script_reference -->";
inline constexpr std::string_view GeneratedReferenceEnd = "<!-- Конец созданной части -->";

// The text between the two marker lines of `document` (without them), or
// the document with that text replaced by GeneratedScriptReference().
// Both throw std::invalid_argument when a marker line is missing.
std::string GeneratedPartOf(std::string_view document);
std::string WithGeneratedReference(std::string_view document);

}  // namespace volmerix
