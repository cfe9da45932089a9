#pragma once
// The one way a value enters an xBase filter expression: as a string literal that it cannot
// end. The engine's parser takes "...", '...' and [...] literals without escapes; a value
// holding both quote characters becomes a concatenation of literals.

#include <string>
#include <string_view>

namespace tables {

// `value` (UTF-8) as an xBase character expression that yields exactly `value`.
std::string XBaseLiteral(std::string_view value);

}  // namespace tables
