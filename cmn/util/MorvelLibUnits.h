// Lengths in database units (10 nm) and angles in tenths of a degree: conversions, formatting
// in the display unit, and parsing of typed lengths and angles.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/geometry/AppPoint.h"
#include "gen/GenMath.h"

// Unit codes.
inline constexpr int32_t kUnitMil = 0;
inline constexpr int32_t kUnitInch = 1;
inline constexpr int32_t kUnitMm = 2;
inline constexpr int32_t kUnitCm = 3;
inline constexpr int32_t kUnitApp = 4;         // database units, suffix "app"
inline constexpr int32_t kUnitDisplay = 5;     // the configured display unit (UnitsToCString)
inline constexpr int32_t kUnitMetre = 8;       // parsing only
inline constexpr int32_t kUnitMicron = 9;      // parsing only
inline constexpr int32_t kUnitNanometre = 10;  // parsing only
inline constexpr int32_t kUnitAppPlain = 11;   // database units without suffix, parsing only

double UnitsToMils(int32_t units);
double DUnitsToMils(double units);
double UnitsToInches(int32_t units);
double DUnitsToInches(double units);
double UnitsToMm(int32_t units);
double DUnitsToMm(double units);
double UnitsToCm(int32_t units);
double DUnitsToCm(double units);
// Codes 0 to 3; any other is an internal error and gives 0.0.
double UnitsToDouble(int32_t unitCode, int32_t units);

// Both coordinates as doubles; always true.
bool PointToMils(const AppPoint& point, double* x, double* y);
bool PointToInches(const AppPoint& point, double* x, double* y);
bool PointToMm(const AppPoint& point, double* x, double* y);

// Each multiplies, rounds half away from zero and truncates to 32 bits (a product beyond the
// 32-bit range gives INT32_MIN, as the processor's conversion does).
int32_t MilsToUnits(double mils);
int32_t InchesToUnits(double inches);
int32_t MmToUnits(double mm);
int32_t CmToUnits(double cm);
int32_t MetresToUnits(double metres);
int32_t MicronsToUnits(double microns);
int32_t NanometresToUnits(double nanometres);
int32_t RoundToUnits(double units);
// Codes 0 to 3; any other is an internal error and gives 0.
int32_t DoubleToUnits(int32_t unitCode, double value);

// Formats a length (double, database units) in unit code 0 to 4. With useDecimals the caller's
// decimals apply where the unit allows them; else each unit's default. False, nothing written,
// when the text does not fit dstSize.
bool UnitsToTextEx(double value, char* dst, int32_t dstSize, int32_t unitCode, bool withSuffix,
                   int32_t decimals, bool useDecimals);
bool UnitsToText(int32_t value, char* dst, int32_t dstSize, int32_t unitCode, bool withSuffix);
// The configured display unit as a code 0 to 3, database units for any other setting, mil
// without a configuration manager.
int32_t ConfiguredDisplayUnit();
// Unit code 5 takes the configured display unit. "" when formatting fails.
std::string UnitsToCString(int32_t value, int32_t unitCode, bool withSuffix);
// The exact form in the display unit (mil and inch values off the 0.1 mil step are shown in
// millimetres with the suffix). dst, or null when the text does not fit.
char* UnitsToDesignText(int32_t value, char* dst, int32_t dstSize, bool withSuffix, bool withSpace);

// Parses a typed length; unitCode applies when the text has no suffix. result is written only
// on success.
bool TextToUnits(const char* text, int32_t* result, int32_t unitCode);

// Degrees (0 to 360) into tenths 0 to 3599.
bool TextToAngle(const char* text, int32_t* tenths);
// Tenths as "%.1f" degrees, optionally followed by the degree unit text (string 2362).
bool AngleToText(char* dst, int32_t tenths, int32_t dstSize, bool withUnit);

// Direction from `from` to `to` in tenths of a degree, 0 to 3599.
int32_t VectorAngle(const AppPoint& from, const AppPoint& to);
