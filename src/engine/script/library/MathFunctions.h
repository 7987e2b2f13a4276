#pragma once

#include <cstdint>

// The numeric functions of the script library that need more than a call of
// <cmath>: domain checks with the library's messages, conversions to Integer
// with overflow detection, and the per-script random generator.
namespace volmerix::script::library {

// x itself; an infinite or NaN x throws Переполнение при вычислении с плавающей точкой.
double CheckedReal(double x);

// Toward zero; outside 64 bits throws Переполнение целого числа.
std::int64_t TruncToInt(double x);

// Недопустимый аргумент функции 'Sqrt' for x < 0.
double SqrtValue(double x);
// Недопустимый аргумент функции 'Ln' for x <= 0.
double LnValue(double x);
double ExpValue(double x);

// Power(x, 0) = 1; zero to a negative power is Деление на ноль; a negative base
// with a fractional exponent is Недопустимый аргумент функции 'Power'.
double PowerValue(double base, double exponent);

// The generator of one script: seed := (seed * 134775813 + 1) mod 2^32 on every
// call, then Random(range) = (seed * range) div 2^32 with the exact product
// (0 when range < 1) and Random = seed / 2^32.
std::int64_t NextRandom(std::uint32_t& seed, std::int64_t range);
double NextRandomReal(std::uint32_t& seed);

// A seed from the clock, for Randomize.
std::uint32_t ClockSeed();

}  // namespace volmerix::script::library
