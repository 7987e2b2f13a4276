/*
 * Moves a profile between memory and an INI store. Display keys run through one table that pairs
 * each name with a member pointer, and WriteKey and ReadKey pick the encoding from the member's
 * type. Trading-system keys are spelled out in both SaveTSProfile and LoadTSProfile, so the two
 * must be kept in step by hand. Parameters have a section of their own, rewritten whole on saving.
 * The default-profile functions run both groups on one store, and the file-name overloads wrap the
 * store versions in a load and, for saving, a write back.
 */
#include "settings/ProfileKeys.h"

#include <cstdint>
#include <type_traits>
#include <variant>

#include "settings/SettingsFile.h"

namespace volmerix {

namespace {

using Colour = std::uint32_t;
using DisplayField = std::variant<bool Profile::*, std::string Profile::*, Colour Profile::*, int Profile::*>;

// The alternative held in Field follows from the member's type, so a new display key of a type
// listed in DisplayField needs only a row in the table.
struct DisplayKey {
  std::string_view Name;
  DisplayField Field;
};

// The one list of the display keys; the order is the order they are written.
const std::vector<DisplayKey>& DisplayKeys() {
  // These names stand in saved files: after a rename the old value is no longer found and the key
  // reads as its default.
  static const std::vector<DisplayKey> keys = {
      {"ShowCandles", &Profile::ShowCandles},
      {"CandleWidth", &Profile::CandleWidth},
      {"WhiteColor", &Profile::WhiteColor},
      {"BlackColor", &Profile::BlackColor},
      {"BGCandleWidth", &Profile::BGCandleWidth},
      {"BGWhiteColor", &Profile::BGWhiteColor},
      {"BGBlackColor", &Profile::BGBlackColor},
      {"OrderWidth", &Profile::OrderWidth},
      {"ExOrderColor", &Profile::ExOrderColor},
      {"OrderColor", &Profile::OrderColor},
      {"ShowOrders", &Profile::ShowOrders},
      {"ShowPositions", &Profile::ShowPositions},
      {"ProfitColor", &Profile::ProfitColor},
      {"LossColor", &Profile::LossColor},
      {"ParitetColor", &Profile::ParitetColor},
      {"ProfitWidth", &Profile::ProfitWidth},
      {"LossWidth", &Profile::LossWidth},
      {"ParitetWidth", &Profile::ParitetWidth},
      {"PanelVisible", &Profile::PanelVisible},
      {"LoopFromFirst", &Profile::LoopFromFirst},
      {"LoopAfterHistoryLoaded", &Profile::LoopAfterHistoryLoaded},
      {"DebugWidth", &Profile::DebugWidth},
      {"DebugScale", &Profile::DebugScale},
      {"ShowGistBargains", &Profile::ShowGistBargains},
      {"ShowGistAccount", &Profile::ShowGistAccount},
      {"ShowMaxAccountValue", &Profile::ShowMaxAccountValue},
      {"ShowAccount", &Profile::ShowAccount},
      {"GistBargains_color", &Profile::GistBargains_color},
      {"MaxAccountValue_color", &Profile::MaxAccountValue_color},
      {"Account_color", &Profile::Account_color},
      {"GistAccount_positive_color", &Profile::GistAccount_positive_color},
      {"GistAccount_negative_color", &Profile::GistAccount_negative_color},
      {"ShowFPType", &Profile::ShowFPType},
      {"ShowFPCount", &Profile::ShowFPCount},
      {"ShowFPColor", &Profile::ShowFPColor},
      {"MinCandle", &Profile::MinCandle},
      {"LastCandle", &Profile::LastCandle},
  };
  return keys;
}

// Colours are written as the signed form of their 32 bits.
std::int32_t ColourAsInteger(Colour colour) { return static_cast<std::int32_t>(colour); }

void WriteKey(const Profile& profile, IniStore& store, std::string_view section, const DisplayKey& key) {
  std::visit(
      [&](auto field) {
        using Value = std::remove_cvref_t<decltype(profile.*field)>;
        // The branch is chosen per member type at compile time, as the store has a different call
        // for each encoding. Colours are split from int because they need the signed form:
        // 0xFFFFFFFF is written as -1.
        if constexpr (std::is_same_v<Value, bool>)
          store.WriteBool(section, key.Name, profile.*field);
        else if constexpr (std::is_same_v<Value, std::string>)
          store.WriteString(section, key.Name, SingleLine(profile.*field));
        else if constexpr (std::is_same_v<Value, Colour>)
          store.WriteInteger(section, key.Name, ColourAsInteger(profile.*field));
        else
          store.WriteInteger(section, key.Name, profile.*field);
      },
      key.Field);
}

void ReadKey(Profile& profile, const IniStore& store, std::string_view section, const DisplayKey& key) {
  // The fallback is the same member of DisplayDefaults, not the value the profile holds, so
  // loading replaces every field in the table. A missing ExOrderColor gives 16711680 even though a
  // new Profile starts with 8421504.
  const Profile& defaults = Profile::DisplayDefaults();
  std::visit(
      [&](auto field) {
        using Value = std::remove_cvref_t<decltype(profile.*field)>;
        if constexpr (std::is_same_v<Value, bool>)
          profile.*field = store.ReadBool(section, key.Name, defaults.*field);
        else if constexpr (std::is_same_v<Value, std::string>)
          profile.*field = store.ReadString(section, key.Name, defaults.*field);
        else if constexpr (std::is_same_v<Value, Colour>)
          profile.*field = static_cast<Colour>(store.ReadInteger(section, key.Name, ColourAsInteger(defaults.*field)));
        else
          profile.*field = store.ReadInteger(section, key.Name, defaults.*field);
      },
      key.Field);
}

// SaveDefaultProfile writes display and trading-system keys into this one section, so a new key's
// name must be unused in both groups.
constexpr std::string_view ConfigSection = "Config";
constexpr std::string_view ParamsSection = "ForeignParams";

// Out of range means the fallback, not the nearest bound: a LayersCount of 25 becomes 5, not 20.
int InRangeOr(int value, int low, int high, int fallback) { return value < low || value > high ? fallback : value; }

void ReadParameters(ParameterGrid& grid, const IniStore& store) {
  const auto keys = store.ReadSection(ParamsSection);
  if (keys.empty()) return;
  // The header goes back in first because ParameterGrid counts parameters from row 1; three keys
  // give four rows.
  grid.Rows.assign(1, ParameterGrid::Header());
  for (const auto& [name, value] : keys) grid.Rows.push_back(ParameterGrid::ParseEntry(name, value));
}

}  // namespace

const std::vector<std::string_view>& DisplayKeyNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const DisplayKey& key : DisplayKeys()) list.push_back(key.Name);
    return list;
  }();
  return names;
}

void SaveDisplayProfile(const Profile& profile, IniStore& store, std::string_view section) {
  for (const DisplayKey& key : DisplayKeys()) WriteKey(profile, store, section, key);
}

void LoadDisplayProfile(Profile& profile, const IniStore& store, std::string_view section) {
  for (const DisplayKey& key : DisplayKeys()) ReadKey(profile, store, section, key);
  // The bounds match the two entries of ShowFPTypeItems and must grow with that list.
  profile.ShowFPType = InRangeOr(profile.ShowFPType, 0, 1, 0);
  // The edits hold these two only in their validated form.
  profile.MinCandle = MinCandleValue(profile.MinCandle, 0);
  profile.LastCandle = CountEditValue(profile.LastCandle);
}

void SaveTSProfile(const Profile& profile, IniStore& store, const ChartTSKeys* activeChart) {
  if (activeChart) {
    store.WriteString(ConfigSection, "SyntaxType", SingleLine(activeChart->SyntaxType));
    store.WriteInteger(ConfigSection, "LayersCount", activeChart->LayersCount);
  }
  store.WriteString(ConfigSection, "Code_Absent", SingleLine(profile.Code_Absent));
  store.WriteString(ConfigSection, "Code_Small", SingleLine(profile.Code_Small));
  store.WriteString(ConfigSection, "Code_Average", SingleLine(profile.Code_Average));
  store.WriteString(ConfigSection, "Code_Candles", SingleLine(profile.Code_Candles));
  store.WriteInteger(ConfigSection, "Code_Mode", profile.Code_Mode);
  store.WriteString(ConfigSection, "Signals", SingleLine(profile.Signals.ToText()));
  store.WriteString(ConfigSection, "LoadCandles", SingleLine(profile.LoadCandles));
  // Without the erase, parameters that were removed or renamed would stay in the section under
  // their old keys and come back on the next load.
  store.EraseSection(ParamsSection);
  for (size_t row = 1; row < profile.ForeignParams.Rows.size(); ++row) {
    const ParamRow& cells = profile.ForeignParams.Rows[row];
    if (cells[ParameterGrid::NameCell].empty()) continue;
    // For example, working value 5, test mark 0, minimum 1, maximum 10, step 1, test value 0 and
    // description "stop" are stored as "5, 0, 1, 10, 1, 0 // stop".
    store.WriteString(ParamsSection, SingleLine(cells[ParameterGrid::NameCell]),
                      SingleLine(ParameterGrid::EntryValue(cells)));
  }
}

bool LoadTSProfile(Profile& profile, const IniStore& store, ChartTSKeys* chart, std::string_view syntaxWithoutKey) {
  if (!store.HasSection(ConfigSection)) return false;
  if (chart && profile.BelongsToChart) {
    chart->SyntaxType = store.ReadString(ConfigSection, "SyntaxType", syntaxWithoutKey);
    chart->LayersCount = InRangeOr(store.ReadInteger(ConfigSection, "LayersCount", 5), 0, 20, 5);
  }
  // The coding texts are taken as read; one that is not a number shows up only when its typed
  // reader throws ConversionError. The fallbacks are literals here and do not follow Profile's
  // initializers.
  profile.Code_Absent = store.ReadString(ConfigSection, "Code_Absent", "20");
  profile.Code_Small = store.ReadString(ConfigSection, "Code_Small", "50");
  profile.Code_Average = store.ReadString(ConfigSection, "Code_Average", "90");
  profile.Code_Candles = store.ReadString(ConfigSection, "Code_Candles", "20");
  profile.Code_Mode = InRangeOr(store.ReadInteger(ConfigSection, "Code_Mode", 2), 0, 2, 2);
  profile.Signals.ReadText(store.ReadString(ConfigSection, "Signals", DefaultSignalsText));
  profile.LoadCandles = CountEditValue(store.ReadString(ConfigSection, "LoadCandles", "0"));
  ReadParameters(profile.ForeignParams, store);
  return true;
}

void SaveDefaultProfile(const Profile& profile, IniStore& settings, const ChartTSKeys* activeChart) {
  SaveDisplayProfile(profile, settings, ConfigSection);
  SaveTSProfile(profile, settings, activeChart);
}

void LoadDefaultProfile(Profile& profile, const IniStore& settings) {
  LoadDisplayProfile(profile, settings, ConfigSection);
  // Without a Config section the display keys above still fall back to their defaults, while the
  // trading-system keys and parameters keep what the profile held.
  LoadTSProfile(profile, settings, nullptr);
}

bool ApplyDefaultTSProfile(Profile& profile, const IniStore& settings, ChartTSKeys* chart) {
  return LoadTSProfile(profile, settings, chart);
}

void SaveDisplayProfile(const Profile& profile, const std::string& fileName, std::string_view section) {
  // The whole file is read first so that its other sections and keys are still there when it is
  // written back.
  IniStore store = IniStore::Load(fileName);
  SaveDisplayProfile(profile, store, section);
  SaveSettingsFile(store, fileName);
}

void LoadDisplayProfile(Profile& profile, const std::string& fileName, std::string_view section) {
  // The temporary store lives until the call ends; its type selects the store overload, so this
  // does not call itself.
  LoadDisplayProfile(profile, IniStore::Load(fileName), section);
}

}  // namespace volmerix
