/*
 * Builds the library table on first use and shares it read-only afterwards.
 */
#include "script/library/Library.h"

namespace volmerix::script {

const LibraryTable& Library() {
  static const LibraryTable table = [] {
    LibraryTable t;
    RegisterLibrary(t);
    return t;
  }();
  return table;
}

}  // namespace volmerix::script
