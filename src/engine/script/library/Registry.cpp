#include "script/library/Library.h"

// The library's registration. Owned by script-library from the first commit
// on; script-core committed this empty body only so that the engine links.
namespace volmerix::script {

void RegisterLibrary(LibraryTable& table) { (void)table; }

}  // namespace volmerix::script
