#pragma once
// How many rows of small commands a ribbon group of automatic rows gets.

namespace launcher {

// For a group holding `smallCount` commands that are neither separators nor large: one alone
// stands in one row; an even count not divisible by three fills two rows evenly; any other
// count keeps the ribbon's default of three rows (0).
int AutoGroupRows(int smallCount);

}  // namespace launcher
