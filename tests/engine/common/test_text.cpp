/*
 * Tests the text layer: conversion between UTF-8 in memory and Windows-1251 in files, line
 * splitting, file access, case folding and the texts of currency rates. DecodeText chooses the
 * encoding from the bytes alone, and ReadTextFile gives back UTF-8 from a 1251 file. File failures
 * are reported as FileError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "common/Cp1251.h"
#include "common/Currency.h"
#include "common/Errors.h"
#include "common/Text.h"

using namespace volmerix;

TEST(Cp1251, RoundTripsRussianText) {
  const std::string utf8 = "Загрузка данных истории: ОК! Ёё №";
  const std::string bytes = Utf8ToCp1251(utf8);
  // Windows-1251 uses one byte for a character, so the byte count must equal the number of code
  // points and not the UTF-8 length.
  EXPECT_EQ(bytes.size(), CodePointCount(utf8));
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC7);  // З
  EXPECT_EQ(Cp1251ToUtf8(bytes), utf8);
}

TEST(Cp1251, UnmappableCharactersBecomeQuestionMarks) {
  // The literal is split because the b would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x88\x9E" "b"), "a?b");  // ∞
  EXPECT_EQ(Utf8ToCp1251("\xF0\x9F\x98\x80"), "?");
}

// Byte 0x98 has no character in Windows-1251, so it needs a mapping of its own to come back
// unchanged.
TEST(Cp1251, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, DecodeTextDetectsTheEncoding) {
  EXPECT_EQ(DecodeText("plain ascii"), "plain ascii");
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFx = 5;"), "x = 5;");
  EXPECT_EQ(DecodeText("Цикл"), "Цикл");                    // UTF-8 stays
  // In 1251 the word starts with D6 E8, and E8 cannot follow D6 in UTF-8, so the bytes are
  // recognised as 1251.
  EXPECT_EQ(DecodeText(Utf8ToCp1251("Цикл")), "Цикл");      // 1251 converts
}

TEST(Cp1251, SplitLinesAcceptsEveryLineEnd) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (V{"a", "b", "c"}));
  // A line end closes a line and does not open another, so the final one adds no empty entry.
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\rb"), (V{"a", "b"}));
  EXPECT_EQ(SplitLines(""), V{});
  EXPECT_EQ(SplitLines("\n"), V{""});
}

TEST(Cp1251, WritesAtomicallyIn1251WithCrLf) {
  const auto dir = std::filesystem::temp_directory_path() / "volmerix_cp1251_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "out.txt").string();
  WriteTextFile1251(path, {"Цикл", "x = 5;"});
  EXPECT_EQ(ReadFileBytes(path), Utf8ToCp1251("Цикл") + "\r\nx = 5;\r\n");
  EXPECT_EQ(ReadTextFile(path), "Цикл\r\nx = 5;\r\n");
  // One entry in the directory means that no temporary file was left beside the result.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_THROW(ReadFileBytes((dir / "missing.txt").string()), FileError);
  EXPECT_THROW(ReadFileBytes(dir.string()), FileError);
  EXPECT_THROW(WriteTextFile1251((dir / "no" / "such" / "dir.txt").string(), {"x"}), FileError);
  std::filesystem::remove_all(dir);
}

TEST(Text, CaseFoldingAndTrim) {
  EXPECT_EQ(UpperCase("Config ёлка"), "CONFIG ЁЛКА");
  EXPECT_EQ(LowerCase("ПРИВЕТ Ё"), "привет ё");
  EXPECT_TRUE(SameText("[config]", "[CONFIG]"));
  EXPECT_TRUE(SameText("Цикл", "цИКЛ"));
  // These two differ by 0x20, just as upper and lower case letters do, so folding by that bit
  // alone would wrongly match them.
  EXPECT_FALSE(SameText("@", "`"));
  EXPECT_FALSE(SameText("abc", "abd"));
  EXPECT_EQ(Trim("  x y \t\r"), "x y");
}

TEST(Currency, PointFactorAndRateTexts) {
  EXPECT_EQ(PointFactor("USD/JPY"), 100);
  EXPECT_EQ(PointFactor("usd/jpy"), 10000);  // names compare exactly
  EXPECT_EQ(PointFactor("GBP/USD"), 10000);
  EXPECT_EQ(PointFactor(""), 10000);
  // The row 123.45678 keeps six significant digits, 123.457, and is then filled to four decimals.
  // A negative rate that rounds to zero loses its minus, and thousands are set apart by a blank.
  const struct { double rate; const char* currency; const char* text; } cases[] = {
      {1.57601, "GBP/USD", "1.5760"}, {110.2549, "USD/JPY", "110.25"}, {1.5, "EUR/USD", "1.5000"},
      {0.8, "NZD/USD", "0.8000"}, {110.255, "USD/JPY", "110.26"}, {1.57605, "GBP/USD", "1.5761"},
      {123.45678, "EUR/USD", "123.4570"}, {-0.00001, "EUR/USD", "0.0000"}, {-1.25, "EUR/USD", "-1.2500"},
      {0, "USD/JPY", "0.00"}, {1234.5, "USD/JPY", "1 234.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRate(c.rate, c.currency), c.text) << c.rate;
  EXPECT_EQ(FormatRate(std::numeric_limits<double>::quiet_NaN(), "EUR/USD"), "NAN");
  EXPECT_EQ(FormatRate(-std::numeric_limits<double>::infinity(), "USD/JPY"), "-INF");
}
