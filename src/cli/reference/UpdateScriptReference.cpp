// Rewrites the generated part of the script writers' reference from the
// program's own catalogue: update_script_reference docs/script-reference.md
#include <iostream>

#include "common/Cp1251.h"
#include "common/Errors.h"
#include "script_host/ScriptReference.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Использование: update_script_reference docs/script-reference.md\n";
    return 2;
  }
  try {
    const std::string before = volmerix::ReadFileBytes(argv[1]);
    const std::string after = volmerix::WithGeneratedReference(before);
    if (after != before) volmerix::WriteFileAtomically(argv[1], after);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
