#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "script/Script.h"
#include "script/Signature.h"

// What a GlobalUnit holds: host constants and host functions.
namespace volmerix::script {

struct GlobalUnit::Impl {
  struct Constant {
    std::string name;
    Variant value;
  };
  struct Function {
    std::string name, upperName, declaration, category, description;
    HostFunction handler = nullptr;
    Signature signature;
  };
  std::vector<Constant> constants;
  std::vector<Function> functions;
  std::unordered_map<std::string, int> constantIndex;  // folded name
  std::unordered_map<std::string, int> functionIndex;  // folded name
  bool frozen = false;
};

}  // namespace volmerix::script
