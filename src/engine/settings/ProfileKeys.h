#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/IniStore.h"
#include "settings/Profile.h"

// The profile's keys in an INI store. The display keys live in a section of
// the settings file (a chart's "CH_n" section, or "Config" for the default
// profile); the trading-system keys live in section "Config" and the
// parameters in section "ForeignParams" of a trading-system file's block, or
// of the settings file for the default profile.
//
// Encodings: yes/no as "1"/"0" (any non-zero integer reads as yes), colours
// and integers in decimal (a colour as its signed 32-bit value, so the system
// colour 0xFF000018 is -16777192), texts as they stand. A missing key, or an
// integer key that does not read as one, takes the key's default.
namespace volmerix {

// The 37 display keys in the order they are written.
const std::vector<std::string_view>& DisplayKeyNames();

// Writes the display keys into `section`.
void SaveDisplayProfile(const Profile& profile, IniStore& store, std::string_view section);
// Reads the display keys from `section`; every missing key takes its default
// (Profile::DisplayDefaults()). A MinCandle below 1 or not a number reads as
// "1"; a LastCandle that is negative or not a number reads as "0".
void LoadDisplayProfile(Profile& profile, const IniStore& store, std::string_view section);

// Writes the trading-system keys into "Config" and the parameters into a
// fresh "ForeignParams" section (the old one is erased first; rows without a
// name are left out; of two rows with the same name the later one stays).
// SyntaxType and LayersCount come from the active chart; without one
// (`activeChart` null) they are left as they are.
void SaveTSProfile(const Profile& profile, IniStore& store, const ChartTSKeys* activeChart);

// Reads the trading-system keys. Without a section "Config" holding at least
// one key nothing changes and the result is false. `chart` receives
// SyntaxType and LayersCount when the profile belongs to a chart (null, or a
// profile with BelongsToChart off, applies neither). The signal map is read by SignalMap::ReadText; the parameter grid
// is replaced by the keys of "ForeignParams" in file order, unless that section
// holds no key, when the grid keeps what it held. A LoadCandles that is
// negative or not a number reads as "0"; a Code_Mode outside the list reads as
// 2, a LayersCount outside 0..20 as 5.
// A missing SyntaxType reads as `syntaxWithoutKey`.
bool LoadTSProfile(Profile& profile, const IniStore& store, ChartTSKeys* chart,
                   std::string_view syntaxWithoutKey = "PascalScript");

// The default profile in the settings file ("Volmerix.ini"): the display
// keys and the trading-system keys in "Config", the parameters in
// "ForeignParams".
//
// "Сделать профилем по умолчанию" and the end of the default-profile editor.
void SaveDefaultProfile(const Profile& profile, IniStore& settings, const ChartTSKeys* activeChart);
// The default-profile editor: the display keys of "Config", then the
// trading-system keys (no chart keys are applied).
void LoadDefaultProfile(Profile& profile, const IniStore& settings);
// Gives a chart's profile the default trading-system keys, and the chart the
// default dialect and layer count, when the settings file holds them. Used
// when a chart gets history without a trading-system file of its own.
bool ApplyDefaultTSProfile(Profile& profile, const IniStore& settings, ChartTSKeys* chart);

// File forms of the display-key operations on the settings file: the file
// is read (a missing one counts as empty), changed and written back.
void SaveDisplayProfile(const Profile& profile, const std::string& fileName, std::string_view section);
void LoadDisplayProfile(Profile& profile, const std::string& fileName, std::string_view section);

}  // namespace volmerix
