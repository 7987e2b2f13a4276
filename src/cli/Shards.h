#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "optimisation/Optimizer.h"
#include "statistics/StatisticLog.h"

// Shards of one optimisation: `optimize --shard K/N` tests the K-th of N
// consecutive slices of the combinations and prints a shard file (JSON);
// `merge` puts the shard files together into the statistics log one run
// would have printed. A system that carries its state from one test to the
// next must run its shards in order, each from the state the previous one
// ended in (`--carry`).
namespace volmerix::cli {

struct ShardTest {
  std::optional<StatisticRow> Record;
  std::string Note;
  std::vector<std::string> Errors;
};

struct ShardFile {
  std::string Run;  // the fingerprint of the inputs: history, system, settings, options
  int Shard = 0, Of = 0;
  std::uint64_t Total = 0, First = 0, Last = 0;
  bool Carried = false;
  bool Stopped = false;
  std::string StartState, EndState;  // StateFingerprint
  std::optional<ScriptState> End;
  std::vector<ShardTest> Tests;
};

// "K/N" with 1 <= K <= N; nullopt for any other text.
std::optional<std::pair<int, int>> ParseShard(const std::string& text);

// The slice [First, Last) of shard K of N over `total` combinations: the
// first total mod N shards take one combination more.
std::pair<std::uint64_t, std::uint64_t> ShardSlice(std::uint64_t total, int k, int n);

nlohmann::ordered_json ShardJson(const ShardFile& shard);
// Reads a shard file; CliError (ExitFileError) naming the file when it is none.
ShardFile ReadShardFile(const std::string& path);

// The merged log and the run-time errors in the order of the tests; CliError
// (ExitUsage) when the shards do not make one run: the message names what is
// missing or repeated, or the shards to run again with --carry.
struct MergedRun {
  StatisticLog Log;
  std::vector<std::string> RuntimeErrors;
};
void MergeShards(const std::vector<std::string>& paths, MergedRun& merged);

// A 64-bit hash of texts, as 16 hex digits.
std::string TextFingerprint(const std::vector<std::string>& parts);

}  // namespace volmerix::cli
