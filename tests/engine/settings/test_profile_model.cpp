/*
 * Pins down the editing rules of a chart profile in memory, with no file or window involved. A
 * profile holds a signal map, a parameter grid and a set of edit texts, and nearly all of it is
 * kept as strings, so much of the checking is about what empty, blank or non-numeric text becomes.
 * Row 0 of the parameter grid is its header, hence parameter indices start at 1. Edits made
 * through the profile's methods may set TSChanged, which TakeTSChange returns and clears, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "settings/Profile.h"

using namespace volmerix;

// Rows 0 to 63 are type 0, numbered body * 16 + upper * 4 + lower; type 1 follows from 64 with
// body - 1 in place of body. Class 1333 is thus 64 + 32 + 12 + 3 = 111, the last row.
TEST(SignalMap, ClassColumnsRunWithTheLowerShadowFastest) {
  const SignalMap map;
  // The cells are strings, so + joins digits instead of adding them: row 4 gives "0010", not 1.
  const auto classOf = [&](int row) {
    const SignalRow& r = map.Cells[static_cast<size_t>(row)];
    return r[1] + r[2] + r[3] + r[4];
  };
  EXPECT_EQ(classOf(0), "0000");
  EXPECT_EQ(classOf(1), "0001");
  EXPECT_EQ(classOf(4), "0010");
  EXPECT_EQ(classOf(16), "0100");
  EXPECT_EQ(classOf(63), "0333");
  EXPECT_EQ(classOf(64), "1100");  // type 1 has no body class 0
  EXPECT_EQ(classOf(111), "1333");
  for (int type = 0; type <= 1; ++type)
    for (int body = 0; body <= 3; ++body)
      for (int upper = 0; upper <= 3; ++upper)
        for (int lower = 0; lower <= 3; ++lower) {
          const int row = SignalMap::RowOfClass(type, body, upper, lower);
          if (type == 1 && body == 0) {
            EXPECT_EQ(row, -1);
            continue;
          }
          // A fatal check, because classOf casts the row to size_t and a negative one would index
          // far outside the map.
          ASSERT_GE(row, 0);
          EXPECT_EQ(classOf(row), std::to_string(type) + std::to_string(body) + std::to_string(upper) +
                                      std::to_string(lower));
        }
  // By the formula body 4 of type 0 would land on row 64, which belongs to class 1100, so
  // out-of-range arguments have to be refused before computing.
  EXPECT_EQ(SignalMap::RowOfClass(0, 4, 0, 0), -1);
  EXPECT_EQ(SignalMap::RowOfClass(2, 1, 0, 0), -1);
  EXPECT_EQ(map.Cell(5, SignalFirstColumn), "0");
  EXPECT_EQ(map.Cell(5, SignalSecondColumn), "0");
}

TEST(SignalMap, DefaultMapRoundTripsThroughItsText) {
  SignalMap map;
  map.SetDefault();
  EXPECT_EQ(map.Cell(0, 5), "0");
  EXPECT_EQ(map.Cell(3, 5), "3");
  EXPECT_EQ(map.Cell(3, 6), "-3");
  // Row 18 is 1 * 16 + 0 * 4 + 2, class 0102.
  EXPECT_EQ(map.Cell(18, 5), "1");  // black small body, no upper shadow, average lower shadow
  EXPECT_EQ(map.Cell(18, 6), "-2");
  EXPECT_EQ(map.Cell(111, 5), "1");
  EXPECT_EQ(map.Cell(111, 6), "1");
  // Comparing the whole text covers the rows that the spot checks above leave out.
  EXPECT_EQ(map.ToText(), DefaultSignalsText);
}

TEST(SignalMap, EmptyCellsAreWrittenAsZero) {
  SignalMap map;
  map.Cell(0, 5) = "";
  map.Cell(0, 6) = "2.5";
  map.Cell(1, 6) = "";
  // Fifteen characters span exactly three rows; the third was not edited and shows the initial
  // zeros.
  EXPECT_EQ(map.ToText().substr(0, 15), "0/2.5; 0/0; 0/0");
}

TEST(SignalMap, ShortAndLongTextsAndSloppySeparators) {
  struct Case {
    const char* Text;
    // The closing "7" pair in a case is the first row behind the text and proves that reading
    // stopped there.
    std::vector<std::pair<std::string, std::string>> FirstRows;  // expected rows 0..n-1
  };
  const Case cases[] = {
      {"1/2; 3/4", {{"1", "2"}, {"3", "4"}, {"7", "7"}}},  // later rows keep what they held
      {" 1 / 2 ;  3/4", {{"1", "2"}, {"3", "4"}, {"7", "7"}}},
      {"1/2;3/4", {{"1", "2"}, {"3", "4"}, {"7", "7"}}},  // no blank after ";" loses nothing
      {"5", {{"5", ""}, {"7", "7"}}},                     // no "/": all of it is the first signal
      {"1/2;", {{"1", "2"}, {"7", "7"}}},
      {"", {{"7", "7"}}},
  };
  for (const Case& c : cases) {
    SignalMap map;
    // A filler that is neither "0" nor empty tells an untouched row from one that was reset.
    for (auto& row : map.Cells) row[5] = row[6] = "7";
    map.ReadText(c.Text);
    for (size_t i = 0; i < c.FirstRows.size(); ++i) {
      EXPECT_EQ(map.Cells[i][5], c.FirstRows[i].first) << c.Text << " row " << i;
      EXPECT_EQ(map.Cells[i][6], c.FirstRows[i].second) << c.Text << " row " << i;
    }
  }
  std::string longText;
  // 130 entries for 112 rows: the surplus must be dropped, not written past the end.
  for (int i = 0; i < 130; ++i) longText += (i ? "; " : "") + std::to_string(i) + "/-" + std::to_string(i);
  SignalMap map;
  map.ReadText(longText);
  EXPECT_EQ(map.Cell(111, 5), "111");
  EXPECT_EQ(map.Cell(111, 6), "-111");
  EXPECT_EQ(map.Cell(111, 1), "1");  // the class columns are never touched
}

TEST(ParameterGrid, NewGridHoldsOneDefaultParameter) {
  const ParameterGrid grid;
  ASSERT_EQ(grid.Rows.size(), 2u);
  EXPECT_EQ(grid.Rows[0], ParameterGrid::Header());
  EXPECT_EQ(grid.Rows[0][0], "имя");
  EXPECT_EQ(grid.Rows[0][7], "тестовое");
  // Cell order is name, description, working value, then five more numbers. The default name
  // carries the row index plus one, so row 1 is Opt2 and row 2 becomes Opt3.
  EXPECT_EQ(grid.Rows[1], (ParamRow{"Opt2", "", "0", "0", "0", "0", "0", "0"}));
}

TEST(ParameterGrid, DefaultsFillOnlyEmptyCells) {
  ParameterGrid grid;
  grid.Rows.push_back({"", "d", " ", "", "1", "\t", "x", ""});
  grid.Rows.push_back({"Named", "", "5", "1", "", "", "", ""});
  grid.ApplyDefaults();
  // Blanks and tabs count as empty, while "x" stays although it is no number. An empty description
  // is left empty, as the next row shows.
  EXPECT_EQ(grid.Rows[2], (ParamRow{"Opt3", "d", "0", "0", "1", "0", "x", "0"}));
  EXPECT_EQ(grid.Rows[3], (ParamRow{"Named", "", "5", "1", "0", "0", "0", "0"}));
}

// Both moves return the index where the row ends up, so getting the argument back means that
// nothing moved.
TEST(ParameterGrid, RemoveAndMoveKeepRowsTogether) {
  ParameterGrid grid;
  grid.Rows = {ParameterGrid::Header(),
               {"A", "a", "1", "1", "0", "9", "1", "0"},
               {"B", "b", "2", "0", "1", "8", "2", "1"},
               {"C", "c", "3", "1", "2", "7", "3", "2"}};
  // Copies, since the moves below change what the grid holds at these indices.
  const auto rowB = grid.Rows[2];
  const auto rowC = grid.Rows[3];

  EXPECT_EQ(grid.MoveUp(1), 1);  // the first parameter does not move
  EXPECT_EQ(grid.Rows[1][0], "A");
  EXPECT_EQ(grid.MoveDown(3), 3);  // nor the last one down
  // The order goes from A B C to B A C, and MoveUp(2) then restores it. Remove(2) takes out B,
  // leaving A C.
  EXPECT_EQ(grid.MoveDown(1), 2);
  EXPECT_EQ(grid.Rows[1], rowB);
  EXPECT_EQ(grid.MoveUp(2), 1);
  EXPECT_EQ(grid.Rows[2], rowB);

  EXPECT_TRUE(grid.Remove(2));
  ASSERT_EQ(grid.ParameterCount(), 2);
  EXPECT_EQ(grid.Rows[2], rowC);
  EXPECT_FALSE(grid.Remove(0));  // the header is no parameter
  EXPECT_FALSE(grid.Remove(5));
  EXPECT_TRUE(grid.Remove(1));
  EXPECT_FALSE(grid.Remove(1));  // the last parameter stays
  EXPECT_EQ(grid.Rows[1], rowC);
}

TEST(ParameterGrid, AddRenameAndDescribe) {
  ParameterGrid grid;
  EXPECT_EQ(grid.Add(), 2);
  EXPECT_EQ(grid.Rows[2][0], "Opt3");
  EXPECT_TRUE(grid.SetName(2, " a b = c "));  // stored as typed
  EXPECT_TRUE(grid.SetDescription(2, "канал, длина // тест"));
  EXPECT_EQ(grid.Rows[2][0], " a b = c ");
  EXPECT_EQ(grid.Rows[2][1], "канал, длина // тест");
  // Rows 0 to 2 exist here: 0 is the header and 3 the first index past the end.
  EXPECT_FALSE(grid.SetName(0, "x"));
  EXPECT_FALSE(grid.SetName(3, "x"));
}

TEST(ParameterGrid, WorkingValueToReal) {
  // Only a point separates decimals, and text that is a number just in part gives 0, not its
  // leading part: "1.2.3" is 0, not 1.2.
  const std::pair<const char*, double> cases[] = {{"25", 25}, {"-1.5", -1.5}, {"0.1", 0.1}, {" 3 ", 3},
                                                  {"", 0},    {"abc", 0},     {"1,5", 0},   {"1.2.3", 0}};
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ParameterGrid::WorkingValueToReal(text), value) << text;

  ParameterGrid grid;
  // ApplyDefaults is not called, so this name stays empty. The next row has a bad value but a
  // name, and still yields a variable, with value 0.
  grid.Rows.push_back({"", "", "7", "0", "0", "0", "0", "0"});
  grid.Rows.push_back({"Len", "", "x", "0", "0", "0", "0", "0"});
  grid.Rows[1][2] = "2.5";
  const auto vars = grid.ScriptVariables();
  ASSERT_EQ(vars.size(), 2u);  // the row without a name gives no variable
  EXPECT_EQ(vars[0], (std::pair<std::string, double>{"Opt2", 2.5}));
  EXPECT_EQ(vars[1], (std::pair<std::string, double>{"Len", 0}));
}

TEST(ParameterGrid, EntryFormAndItsReading) {
  // The description is cell 1 in the row but comes last in the entry; the six numbers are cells 2
  // to 7. The name is passed separately, being the key of the entry.
  const ParamRow row{"Opt3", "channel length", "25", "1", "10", "40", "5", "30"};
  EXPECT_EQ(ParameterGrid::EntryValue(row), "25, 1, 10, 40, 5, 30 // channel length");
  EXPECT_EQ(ParameterGrid::ParseEntry("Opt3", "25, 1, 10, 40, 5, 30 // channel length"), row);

  struct Case {
    const char* Value;
    ParamRow Expected;
  };
  // The first "//" ends the numbers, so later slashes and commas belong to the description.
  // Numbers that are missing stay empty here instead of becoming "0".
  const Case cases[] = {
      {"1, 0, 0, 9, 1, 0 // a // b, c", {"P", "a // b, c", "1", "0", "0", "9", "1", "0"}},
      {"1, 0, 0, 9, 1, 0 //", {"P", "", "1", "0", "0", "9", "1", "0"}},
      {"1,0,0,9,1,0 //x", {"P", "x", "1", "0", "0", "9", "1", "0"}},  // hand-written without blanks
      {"7", {"P", "", "7", "", "", "", "", ""}},                       // no " //": all numbers, no description
      {"", {"P", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParameterGrid::ParseEntry("P", c.Value), c.Expected) << c.Value;
}

TEST(Profile, EditRules) {
  struct Case {
    const char* Text;
    const char* Count;      // LoadCandles / LastCandle
    const char* Min;        // MinCandle with 500 candles
    const char* AtLeastOne;  // Code_Candles and the widths
  };
  // The three rules differ on purpose-made texts: "007" is kept as a count but becomes "1" under
  // AtLeastOneText, which in turn lets "abc" through. 99999999999 does not fit 32 bits and counts
  // as no number.
  const Case cases[] = {
      {"", "0", "1", "1"},         {"0", "0", "1", "1"},      {"007", "007", "007", "1"},
      {"-5", "0", "1", "1"},       {"abc", "0", "1", "abc"},  {"12", "12", "12", "12"},
      {"501", "501", "500", "501"}, {"1", "1", "1", "1"},     {"99999999999", "0", "1", "99999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountEditValue(c.Text), c.Count) << c.Text;
    EXPECT_EQ(MinCandleValue(c.Text, 500), c.Min) << c.Text;
    EXPECT_EQ(AtLeastOneText(c.Text), c.AtLeastOne) << c.Text;
  }
  EXPECT_EQ(MinCandleValue("50", 0), "50");  // before any history is loaded the range is kept
  EXPECT_EQ(MinCandleValue("0", 0), "1");
  EXPECT_EQ(ZeroWhenEmpty(""), "0");
  EXPECT_EQ(ZeroWhenEmpty("5"), "5");
}

TEST(Profile, EditsMarkTheTradingSystemChangedOnlyWhereTheyShould) {
  Profile p;
  // True reports that the typed text was replaced, here by "0"; "300" below is kept and gives
  // false. Of these two edits just LoadCandles marks the system changed.
  EXPECT_TRUE(p.ChangeLastCandle("x"));
  EXPECT_EQ(p.LastCandle, "0");
  EXPECT_FALSE(p.TSChanged);
  EXPECT_FALSE(p.ChangeLoadCandles("300"));
  EXPECT_TRUE(p.TakeTSChange());
  EXPECT_FALSE(p.TSChanged);

  // The text is held within 1 and the 200 candles. With the other arguments equal, a result of 1
  // asks for no restart of the test and 200, cut down from 900, does.
  const auto min = p.ChangeMinCandle("0", 200, 50, true);
  EXPECT_TRUE(min.Replaced);
  EXPECT_EQ(p.MinCandle, "1");
  EXPECT_FALSE(min.RestartTest);
  EXPECT_TRUE(p.ChangeMinCandle("900", 200, 50, true).RestartTest);
  EXPECT_EQ(p.MinCandle, "200");
  EXPECT_FALSE(p.ChangeMinCandle("100", 200, 50, false).RestartTest);  // set by the program
  EXPECT_FALSE(p.TSChanged);

  // The member pointer selects the field to edit. An empty text is accepted while typing and
  // becomes "0" in LeaveCodingEdits.
  p.ChangeCoding(&Profile::Code_Absent, "");
  EXPECT_TRUE(p.TakeTSChange());
  // Assigned directly to bypass the edit method, so the correction to "1" must come from
  // LeaveCodingEdits.
  p.Code_Candles = "05";
  p.LeaveCodingEdits();
  EXPECT_EQ(p.Code_Absent, "0");
  EXPECT_EQ(p.Code_Candles, "1");
  p.ChangeCodeMode(1);
  EXPECT_TRUE(p.TakeTSChange());

  EXPECT_EQ(p.MoveParameterUp(1), 1);
  EXPECT_FALSE(p.TSChanged);  // nothing moved
  EXPECT_FALSE(p.RemoveParameter(1));
  EXPECT_FALSE(p.TSChanged);
  EXPECT_EQ(p.AddParameter(), 2);
  EXPECT_TRUE(p.TakeTSChange());
  p.ChangeSignal(3, SignalFirstColumn, "-1");
  EXPECT_TRUE(p.TakeTSChange());

  Profile standalone;
  standalone.BelongsToChart = false;  // the default-profile editor marks nothing
  standalone.ChangeLoadCandles("5");
  standalone.AddParameter();
  EXPECT_FALSE(standalone.TSChanged);
}

TEST(Profile, WidthsAndCountsOnLeaving) {
  Profile p;
  p.CandleWidth = "";
  p.DebugScale = "0";
  p.ParitetWidth = "3";
  p.ShowFPCount = "";
  p.LeaveWidthEdits();
  p.LeaveShowFPCount();
  EXPECT_EQ(p.CandleWidth, "1");
  EXPECT_EQ(p.DebugScale, "1");
  EXPECT_EQ(p.ParitetWidth, "3");
  // Unlike the widths, this count may be zero, so an empty text gives "0" and not "1".
  EXPECT_EQ(p.ShowFPCount, "0");
}

TEST(Profile, TypedReadersAndBackgroundPeriod) {
  Profile p;
  EXPECT_EQ(p.MinCandleNumber(), 1);
  EXPECT_EQ(p.LastCandleNumber(), 0);
  p.LastCandle = "";
  // Empty text reads as 0, whereas "8x" below throws and is not taken as 8.
  EXPECT_EQ(p.LastCandleNumber(), 0);
  p.LastCandle = "250";
  EXPECT_EQ(p.LastCandleNumber(), 250);
  p.Code_Average = "8x";
  EXPECT_THROW(p.CodeAverageNumber(), ConversionError);
  EXPECT_EQ(p.CodeCandlesNumber(), 20);

  EXPECT_EQ(p.BGPeriod(), "");
  p.BGPeriodItems = {"H1", "H4", "D1"};
  // Matching ignores case, and BGPeriod returns the spelling of the list. An unknown period clears
  // the selection, so H4 does not linger.
  p.SelectBGPeriod("h4");
  EXPECT_EQ(p.BGPeriodIndex, 1);
  EXPECT_EQ(p.BGPeriod(), "H4");
  p.SelectBGPeriod("W1");
  EXPECT_EQ(p.BGPeriod(), "");
}

TEST(Profile, RandomGeneratorDefaultsFillOnlyEmptyFields) {
  Profile p;
  p.RndBalWhite = "5";
  p.FillRandomDefaults("40", "3");
  EXPECT_EQ(p.RndVolatile, "40");
  EXPECT_EQ(p.RndShadowDelim, "1.3");
  EXPECT_EQ(p.RndGap, "3");
  EXPECT_EQ(p.RndBalWhite, "5");
  EXPECT_EQ(p.RndBalBlack, "2");
  Profile none;
  // The two passed values go through even when empty; the built-in ones, such as "2", are filled
  // in regardless.
  none.FillRandomDefaults("", "");  // no active chart
  EXPECT_EQ(none.RndVolatile, "");
  EXPECT_EQ(none.RndBalBlack, "2");
}
