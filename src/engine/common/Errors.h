#pragma once

#include <stdexcept>
#include <string>

// The engine's exceptions. Every message is Russian and readable as it stands:
// the windows show it in an error box, the CLI prints it, the script host turns
// it into a run-time error of the script.
namespace volmerix {

class VolmerixError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A text that does not read as the number, date or time it should be.
class ConversionError : public VolmerixError {
public:
  using VolmerixError::VolmerixError;
};

// A file that cannot be opened, read or written.
class FileError : public VolmerixError {
public:
  using VolmerixError::VolmerixError;
};

}  // namespace volmerix
