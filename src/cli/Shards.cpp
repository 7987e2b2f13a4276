/*
 * Turns one slice of an optimisation into a JSON shard file and back, and joins a full set of such
 * files into one statistics log. Writing goes from ShardJson through the value, state and text
 * helpers; ReadShardFile takes the same path backwards and checks the result before it hands it
 * on. MergeShards builds on ReadShardFile: it first settles that the files belong to one run, then
 * that no slice is missing, then that the script's state runs on from slice to slice, and fills
 * the log last. A failed check leaves as a CliError, so the log stays untouched until all of them
 * have passed.
 */
#include "cli/Shards.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>

#include "cli/CliSession.h"
#include "common/Cp1251.h"
#include "common/Text.h"

namespace volmerix::cli {

using nlohmann::ordered_json;
using script::Kind;
using script::Variant;

namespace {

// ReadShardFile refuses a file whose format or version differs from these two, so a change in the
// layout of the JSON needs a new Version.
constexpr const char* Format = "volmerix-shard";
constexpr int Version = 1;

// Two digits per byte, high half first: "A" (0x41) becomes "41". Names, notes and cells pass
// through here because the JSON library refuses to dump a string that is not UTF-8, while plain
// ASCII digits keep each byte.
std::string Hex(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += Digits[c >> 4];
    out += Digits[c & 15];
  }
  return out;
}

// The inverse of Hex. An odd length is refused first, as the last byte would lack a digit; what
// std::stoi throws on a pair it cannot read ends, like this exception, in ReadShardFile's handler.
std::string Unhex(const std::string& hex) {
  if (hex.size() % 2) throw std::invalid_argument("hex");
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// A value to the bit: reals by their bits, texts by their bytes (a script's
// text need not be UTF-8).
ordered_json ValueJson(const Variant& v) {
  switch (v.kind()) {
    case Kind::Empty: return {"e"};
    case Kind::Null: return {"n"};
    case Kind::Integer: return {"i", v.asInt()};
    case Kind::Real: return {"r", std::bit_cast<std::uint64_t>(v.asReal())};
    case Kind::Boolean: return {"b", v.asBool()};
    case Kind::String: return {"s", Hex(v.str())};
    case Kind::Array: break;
  }
  ordered_json bounds = ordered_json::array(), elements = ordered_json::array();
  for (int d = 1; d <= v.dimCount(); ++d) bounds.push_back({v.bounds(d).low, v.bounds(d).high});
  for (const Variant& e : v.elements()) elements.push_back(ValueJson(e));
  return {"a", static_cast<int>(v.elemType()), bounds, elements};
}

Variant ValueFromJson(const ordered_json& j) {
  const std::string kind = j.at(0).get<std::string>();
  if (kind == "e") return Variant();
  if (kind == "n") return Variant::null();
  if (kind == "i") return Variant(j.at(1).get<std::int64_t>());
  if (kind == "r") return Variant(std::bit_cast<double>(j.at(1).get<std::uint64_t>()));
  if (kind == "b") return Variant(j.at(1).get<bool>());
  if (kind == "s") return Variant(Unhex(j.at(1).get<std::string>()));
  if (kind != "a") throw std::invalid_argument("kind");
  std::vector<script::Bounds> bounds;
  for (const auto& b : j.at(2)) bounds.push_back({b.at(0).get<std::int64_t>(), b.at(1).get<std::int64_t>()});
  Variant array = Variant::array(bounds, static_cast<script::ElemType>(j.at(1).get<int>()));
  const auto elements = array.mutableElements();
  const auto& items = j.at(3);
  // The bounds alone decide how many elements the array has; a list of another length would be
  // read past its end or leave elements unset.
  if (items.size() != elements.size()) throw std::invalid_argument("elements");
  for (size_t i = 0; i < elements.size(); ++i) elements[i] = ValueFromJson(items[i]);
  return array;
}

ordered_json StateJson(const ScriptState& state) {
  ordered_json variables = ordered_json::array();
  for (const auto& [name, value] : state.Variables) variables.push_back({Hex(name), ValueJson(value)});
  return {{"variables", variables}, {"random_seed", state.RandomSeed}, {"layers", ValueJson(state.Layers)}};
}

// Variables keep their order from the file, since they are appended one by one as StateJson listed
// them.
ScriptState StateFromJson(const ordered_json& j) {
  ScriptState state;
  for (const auto& v : j.at("variables")) state.Variables.emplace_back(Unhex(v.at(0).get<std::string>()), ValueFromJson(v.at(1)));
  state.RandomSeed = j.at("random_seed").get<std::uint32_t>();
  state.Layers = ValueFromJson(j.at("layers"));
  return state;
}

ordered_json TextsJson(const std::vector<std::string>& texts) {
  ordered_json list = ordered_json::array();
  for (const auto& t : texts) list.push_back(Hex(t));
  return list;
}

std::vector<std::string> TextsFromJson(const ordered_json& j) {
  std::vector<std::string> texts;
  for (const auto& t : j) texts.push_back(Unhex(t.get<std::string>()));
  return texts;
}

[[noreturn]] void NotOneRun(const std::string& message) { throw CliError{ExitUsage, message}; }

}  // namespace

// Digits alone are accepted, so "+1/3", "1 /3" and "1/2/3" (whose second part is "2/3") give
// nullopt. The limit of six digits keeps std::stoi from overflowing, and K >= 1 with K <= N also
// rules out N = 0.
std::optional<std::pair<int, int>> ParseShard(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  auto number = [](const std::string& t) -> std::optional<int> {
    if (t.empty() || t.size() > 6 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    return std::stoi(t);
  };
  const auto k = number(text.substr(0, slash)), n = number(text.substr(slash + 1));
  if (!k || !n || *k < 1 || *k > *n) return std::nullopt;
  return std::make_pair(*k, *n);
}

// Neighbouring slices meet without gap or overlap, which MergeShards relies on. For 10
// combinations in 4 shards base is 2 and extra is 2: [0,3), [3,6), [6,8), [8,10). With more shards
// than combinations the last ones are empty. n must not be 0, and k counts from 1.
std::pair<std::uint64_t, std::uint64_t> ShardSlice(std::uint64_t total, int k, int n) {
  const auto shards = static_cast<std::uint64_t>(n), index = static_cast<std::uint64_t>(k - 1);
  const std::uint64_t base = total / shards, extra = total % shards;
  const std::uint64_t first = index * base + std::min(index, extra);
  return {first, first + base + (index < extra ? 1 : 0)};
}

std::string TextFingerprint(const std::vector<std::string>& parts) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const auto& part : parts) {
    // The length in front of each part keeps the borders between parts in the hash: {"ab", "c"} is
    // hashed as "2:ab1:c" and {"a", "bc"} as "1:a2:bc".
    for (unsigned char c : std::to_string(part.size()) + ":" + part) h = (h ^ c) * 0x100000001b3ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

ordered_json ShardJson(const ShardFile& s) {
  ordered_json tests = ordered_json::array();
  for (const auto& t : s.Tests) {
    ordered_json test;
    test["note"] = Hex(t.Note);
    // A test without a record is written as null, which is not the same as a record of empty
    // cells; MergeShards passes the difference on to the log.
    test["record"] = t.Record ? TextsJson(std::vector<std::string>(t.Record->begin(), t.Record->end())) : ordered_json();
    test["errors"] = TextsJson(t.Errors);
    tests.push_back(std::move(test));
  }
  ordered_json j;
  j["format"] = Format;
  j["version"] = Version;
  j["run"] = s.Run;
  j["shard"] = s.Shard;
  j["of"] = s.Of;
  j["total"] = s.Total;
  j["first"] = s.First;
  j["last"] = s.Last;
  j["carried"] = s.Carried;
  j["stopped"] = s.Stopped;
  j["start_state"] = s.StartState;
  j["end_state"] = s.EndState;
  j["end"] = s.End ? StateJson(*s.End) : ordered_json();
  j["tests"] = std::move(tests);
  return j;
}

ShardFile ReadShardFile(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const VolmerixError& e) {
    throw CliError{ExitFileError, e.what()};
  }
  // Whatever goes wrong from here on, be it broken JSON, an absent key, a wrong type or a failed
  // check, becomes the one message that names the file.
  try {
    const ordered_json j = ordered_json::parse(bytes);
    if (j.at("format") != Format || j.at("version") != Version) throw std::invalid_argument("format");
    ShardFile s;
    s.Run = j.at("run").get<std::string>();
    s.Shard = j.at("shard").get<int>();
    s.Of = j.at("of").get<int>();
    s.Total = j.at("total").get<std::uint64_t>();
    s.First = j.at("first").get<std::uint64_t>();
    s.Last = j.at("last").get<std::uint64_t>();
    s.Carried = j.at("carried").get<bool>();
    s.Stopped = j.at("stopped").get<bool>();
    s.StartState = j.at("start_state").get<std::string>();
    s.EndState = j.at("end_state").get<std::string>();
    if (!j.at("end").is_null()) s.End = StateFromJson(j.at("end"));
    for (const auto& t : j.at("tests")) {
      ShardTest test;
      test.Note = Unhex(t.at("note").get<std::string>());
      if (!t.at("record").is_null()) {
        const auto cells = TextsFromJson(t.at("record"));
        StatisticRow row;
        // The row has a fixed size, so the count must match before the copy.
        if (cells.size() != row.size()) throw std::invalid_argument("record");
        std::copy(cells.begin(), cells.end(), row.begin());
        test.Record = row;
      }
      test.Errors = TextsFromJson(t.at("errors"));
      s.Tests.push_back(std::move(test));
    }
    // First > Last is tested before the subtraction, which would wrap around in unsigned
    // arithmetic. Fewer tests than the slice holds are accepted here, because an interrupted shard
    // is still a readable file; MergeShards is stricter.
    if (s.Of < 1 || s.Shard < 1 || s.Shard > s.Of || s.First > s.Last || s.Tests.size() > s.Last - s.First)
      throw std::invalid_argument("slice");
    return s;
  } catch (const std::exception&) {
    throw CliError{ExitFileError, "Файл не является файлом части оптимизации volmerix-cli: " + QuotedInput(path)};
  }
}

void MergeShards(const std::vector<std::string>& paths, MergedRun& merged) {
  // Ordered by shard number, so the order of the paths does not matter and the loops below walk
  // the slices in sequence.
  std::map<int, std::pair<ShardFile, std::string>> shards;  // by number, with its file
  for (const auto& path : paths) {
    ShardFile s = ReadShardFile(path);
    if (!shards.empty()) {
      const ShardFile& any = shards.begin()->second.first;
      if (s.Run != any.Run || s.Of != any.Of || s.Total != any.Total)
        NotOneRun("Части " + QuotedInput(shards.begin()->second.second) + " и " + QuotedInput(path) +
                  " получены из разных запусков оптимизации");
    }
    if (shards.count(s.Shard))
      NotOneRun("Часть " + std::to_string(s.Shard) + " задана дважды: " + QuotedInput(shards[s.Shard].second) +
                " и " + QuotedInput(path));
    const int k = s.Shard;
    shards.emplace(k, std::make_pair(std::move(s), path));
  }
  if (shards.empty()) NotOneRun("Не заданы файлы частей");
  const int n = shards.begin()->second.first.Of;
  const std::uint64_t total = shards.begin()->second.first.Total;
  std::string missing;
  // Numbers lie in 1..Of and Of is the same in all files, so once none is missing the map holds
  // exactly 1..n and shards[k] below cannot create an entry.
  for (int k = 1; k <= n; ++k)
    if (!shards.count(k)) missing += (missing.empty() ? "" : ", ") + std::to_string(k);
  if (!missing.empty()) NotOneRun("Не хватает частей " + missing + " из " + std::to_string(n));
  std::uint64_t next = 0;
  for (const auto& [k, entry] : shards) {
    const ShardFile& s = entry.first;
    if (s.Stopped) NotOneRun("Часть " + std::to_string(k) + " (" + QuotedInput(entry.second) + ") была прервана: запустите её заново");
    // Slices must join end to end, from 0 up to the total, with one test for each combination.
    if (s.First != next || s.Last < s.First || s.Tests.size() != s.Last - s.First)
      NotOneRun("Часть " + std::to_string(k) + " (" + QuotedInput(entry.second) + ") не продолжает предыдущую");
    next = s.Last;
  }
  if (next != total) NotOneRun("Части не покрывают все " + std::to_string(total) + " комбинаций");
  // Each shard must start in the state the one before it ended in; from the
  // first that does not, every later shard runs again in order, each carried
  // from the one before it.
  for (int k = 2; k <= n; ++k) {
    if (shards[k].first.StartState == shards[k - 1].first.EndState) continue;
    std::string steps;
    // With n = 4 and a break at shard 3, the list is 3/4 carried from the given file of shard 2,
    // then 4/4 carried from the file that the new run of shard 3 will print.
    for (int j = k; j <= n; ++j)
      steps += "\n  часть " + std::to_string(j) + "/" + std::to_string(n) + ": --shard " + std::to_string(j) + "/" +
               std::to_string(n) + " --carry " + (j == k ? shards[j - 1].second : "<новый файл части " + std::to_string(j - 1) + ">");
    NotOneRun("Состояние скрипта в начале части " + std::to_string(k) + " не совпадает с концом части " +
              std::to_string(k - 1) + ": система переносит состояние от теста к тесту. Запустите заново по порядку:" +
              steps);
  }
  for (const auto& [k, entry] : shards) {
    for (const ShardTest& t : entry.first.Tests) {
      AddTestToLog(merged.Log, t.Record ? &*t.Record : nullptr, t.Note);
      merged.RuntimeErrors.insert(merged.RuntimeErrors.end(), t.Errors.begin(), t.Errors.end());
    }
  }
}

}  // namespace volmerix::cli
