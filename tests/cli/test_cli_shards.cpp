/*
 * Runs the command-line program's optimize in shards and checks that merge rebuilds the log of a
 * single unsharded run from their output. The fixture gives each test an empty scratch directory
 * and a script variant whose state carries over from one test to the next. A shard prints its part
 * to stdout, the shell redirects that into a file, and merge or --carry reads it back, so part K-1
 * must be finished before part K can carry it. The remaining tests pin the exit status and exact
 * message for part sets and options that are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CliRunner.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, including \r\n. A file that cannot be opened gives an
// empty string, which the searches in SetUp then report.
std::string ReadAll(const fs::path& path) {
  std::stringstream s;
  s << std::ifstream(path, std::ios::binary).rdbuf();
  return s.str();
}

class Shards : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart; the removal clears what
    // an earlier process with the same id may have left.
    Dir = fs::temp_directory_path() / ("volmerix_shards_" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    // Channel.pas with a counter that goes on from one test to the next and moves the channel.
    std::string text = ReadAll(SamplePath("Channel.pas"));
    // A failed ASSERT leaves only the lambda, so SetUp runs on, but GoogleTest skips the test body
    // after a fatal failure in SetUp.
    auto replace = [&](const std::string& from, const std::string& to) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    replace("Len, ExLen: integer;", "Len, ExLen, Runs: integer;");
    // With ChannelLen 20 the length stays within 20 to 23: Runs = 3 gives 23, Runs = 4 gives 20
    // again.
    replace("Len := ChannelLen;", "if Num = MinCandle then Runs := Runs + 1;\r\n  Len := ChannelLen + Runs mod 4;");
    std::ofstream(Dir / "Remembers.pas", std::ios::binary) << text;
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Part(int k) const { return (Dir / ("part" + std::to_string(k) + ".json")).string(); }
  std::vector<std::string> Optimize(const std::string& system) const {
    return {"optimize", SamplePath("GBPUSD60.txt"), "--system", system, "--param", "ChannelLen=20"};
  }
  // Quotes each argument on its own, for runs that need a shell to redirect their output.
  static std::string Line(const std::vector<std::string>& args) {
    std::string line = ShellQuote(VOLMERIX_CLI_PATH);
    for (const auto& a : args) line += " " + ShellQuote(a);
    return line;
  }
  // Four shards through GNU parallel, two jobs each.
  CliResult RunFourShards(const std::string& system) const {
    // The quoted '>' reaches parallel as an argument, so each job redirects its own output;
    // unquoted, the outer shell would send everything to one file. Input 3 runs --shard 3/4 into
    // part3.json, the name Part(3) returns.
    return RunShell("parallel --will-cite -j4 " + Line(Optimize(system)) + " --jobs 2 --shard {}/4 '>' " +
                 ShellQuote((Dir / "part").string()) + "{}.json ::: 1 2 3 4");
  }
  // The parts are given out of order, so merge has to order them itself.
  CliResult Merge() const { return RunCli({"merge", Part(3), Part(1), Part(4), Part(2)}); }

  fs::path Dir;
};

TEST_F(Shards, FourShardsThroughGnuParallelMergeIntoTheLogOfOneRun) {
  struct Case {
    const char* Name;
    std::string System;
    bool CarriesState;
  } cases[] = {{"stateless", SamplePath("Channel.pas"), false}, {"stateful", (Dir / "Remembers.pas").string(), true}};
  // Filled by the first case and compared in the second, so the stateless case must stay first.
  std::string statelessLog;
  for (const auto& c : cases) {
    auto single = Optimize(c.System);
    single.insert(single.end(), {"--jobs", "1"});
    const CliResult one = RunCli(single);
    ASSERT_EQ(one.Status, 0) << c.Name << one.Err;
    if (c.CarriesState)
      EXPECT_NE(one.Out, statelessLog);  // the counter really changes the results
    else
      statelessLog = one.Out;

    const CliResult shards = RunFourShards(c.System);
    ASSERT_EQ(shards.Status, 0) << c.Name << shards.Err;
    CliResult merged = Merge();
    if (c.CarriesState) {
      // Part 2 replayed its way to a state the real loop never reached: merge
      // refuses and names the shards to run again, in order, with --carry.
      EXPECT_EQ(merged.Status, 2) << merged.Out;
      EXPECT_EQ(merged.Out, "");
      EXPECT_NE(merged.Err.find("части 2 не совпадает с концом части 1"), std::string::npos) << merged.Err;
      EXPECT_NE(merged.Err.find("--shard 2/4 --carry " + Part(1)), std::string::npos) << merged.Err;
      EXPECT_NE(merged.Err.find("--shard 4/4 --carry"), std::string::npos) << merged.Err;
      // Ascending order matters: part 3 must carry the part 2 just rerun, and part 4 the new part
      // 3. Part 1 has nothing before it and is kept.
      for (int k = 2; k <= 4; ++k) {
        const CliResult again = RunShell(Line(Optimize(c.System)) + " --shard " + std::to_string(k) + "/4 --carry " +
                                      ShellQuote(Part(k - 1)) + " > " + ShellQuote(Part(k) + ".new"));
        ASSERT_EQ(again.Status, 0) << again.Err;
        // The old part is replaced only after the rerun succeeded.
        fs::rename(Part(k) + ".new", Part(k));
      }
      merged = Merge();
    }
    EXPECT_EQ(merged.Status, 0) << c.Name << merged.Err;
    EXPECT_EQ(merged.Out, one.Out) << c.Name;  // byte for byte
  }
}

TEST_F(Shards, MergeRefusesShardsThatDoNotMakeOneRun) {
  const std::string system = SamplePath("Channel.pas");
  for (int k = 1; k <= 3; ++k) {
    auto args = Optimize(system);
    args.insert(args.end(), {"--shard", std::to_string(k) + "/3"});
    ASSERT_EQ(RunShell(Line(args) + " > " + ShellQuote(Part(k))).Status, 0);
  }
  // Also shard 2/3, but with another deposit, so it fits the gap between parts 1 and 3 by number
  // and differs only in its run. Number 9 just keeps its file name free.
  auto other = Optimize(system);
  other.insert(other.end(), {"--deposit", "5000", "--shard", "2/3"});
  ASSERT_EQ(RunShell(Line(other) + " > " + ShellQuote(Part(9))).Status, 0);
  std::ofstream(Dir / "junk.json") << "{\"format\": \"something else\"}";
  struct Case {
    std::vector<std::string> Files;
    int Status;
    std::string Message;
  } cases[] = {
      {{Part(1), Part(3)}, 2, "Не хватает частей 2 из 3\n"},
      {{Part(1), Part(2), Part(2), Part(3)}, 2, "Часть 2 задана дважды: '" + Part(2) + "' и '" + Part(2) + "'\n"},
      {{Part(1), Part(9), Part(3)}, 2, "Части '" + Part(1) + "' и '" + Part(9) + "' получены из разных запусков оптимизации\n"},
      {{Part(1), (Dir / "junk.json").string()}, 1,
       "Файл не является файлом части оптимизации volmerix-cli: '" + (Dir / "junk.json").string() + "'\n"},
  };
  // Status 2 stands for parts that do not fit together, 1 for a file that is no part at all.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"merge"};
    args.insert(args.end(), c.Files.begin(), c.Files.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, c.Status) << c.Message;
    EXPECT_EQ(r.Err, c.Message);
    EXPECT_EQ(r.Out, "");
  }
  // The same three parts merge when complete, so the refusals above come from the combinations.
  const CliResult whole = RunCli({"merge", Part(1), Part(2), Part(3)});
  EXPECT_EQ(whole.Status, 0) << whole.Err;
}

TEST_F(Shards, ShardOptionsAreChecked) {
  const std::string system = SamplePath("Channel.pas");
  struct Case {
    std::vector<std::string> Extra;
    std::string Message;
  } cases[] = {
      {{"--shard", "0/4"}, "Неверное значение --shard '0/4': нужно K/N, где 1 ≤ K ≤ N\n"},
      {{"--shard", "5/4"}, "Неверное значение --shard '5/4': нужно K/N, где 1 ≤ K ≤ N\n"},
      {{"--shard", "x"}, "Неверное значение --shard 'x': нужно K/N, где 1 ≤ K ≤ N\n"},
      {{"--carry", "part.json"}, "--carry задаётся для части 2 и дальше (--shard K/N): файл части K-1\n"},
      {{"--shard", "1/2", "--carry", "part.json"}, "--carry задаётся для части 2 и дальше (--shard K/N): файл части K-1\n"},
      {{"--shard", "1/2", "--json"}, "С --shard журнал не выводится: его выводит merge (--json, --xlsx там)\n"},
  };
  for (const auto& c : cases) {
    auto args = Optimize(system);
    args.insert(args.end(), c.Extra.begin(), c.Extra.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.Status, 2) << c.Message;
    EXPECT_EQ(r.Err, c.Message);
  }
  // A carried file must be the shard before, of the same run.
  auto first = Optimize(system);
  first.insert(first.end(), {"--shard", "1/3"});
  ASSERT_EQ(RunShell(Line(first) + " > " + ShellQuote(Part(1))).Status, 0);
  // Part 1 is a finished part of this same run, yet part 3 needs part 2, the one directly before
  // it.
  auto third = Optimize(system);
  third.insert(third.end(), {"--shard", "3/3", "--carry", Part(1)});
  const CliResult r = RunCli(third);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err, "Файл '" + Part(1) + "' не является законченной частью 2 из 3 этого запуска\n");
}

}  // namespace
