// Every entry of the library table must parse as the engine parses it: the
// engine leaves out an entry whose signature it cannot read, so a slip in a
// declaration would silently remove a built-in.
#include <gtest/gtest.h>

#include "script/Signature.h"
#include "script/library/Library.h"

using namespace volmerix::script;

TEST(LibrarySignatures, EveryEntryParses) {
  for (const LibraryFunction& f : Library().functions) {
    const std::string_view text = f.parseAs.empty() ? f.declaration : f.parseAs;
    try {
      ParseSignature(text, {});
    } catch (const ScriptError& e) {
      ADD_FAILURE() << text << ": " << e.what() << " at " << e.column();
    }
  }
  std::size_t indexed = 0;
  for (const auto& [name, entries] : Libraries().functions) indexed += entries.size();
  EXPECT_EQ(indexed, Library().functions.size());
}
