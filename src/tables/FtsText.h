#pragma once
// The key text of the full-text indexes: what is stored for a record and what a search looks
// for are normalised the same way, so that umlauts, punctuation and numbers match.

#include <string>
#include <string_view>

namespace tables {

// CP1252 in, CP1252 out. A blank is kept only before a non-blank; "*" stays with `wildcards`,
// else becomes a blank; ",", ".", ":" become "p"; "-", "/", "\" become "s"; a run of digits is
// enclosed in "n" (with `wildcards` a "*" right before or after the run belongs to it);
// Ä ä Ö ö Ü ü ß become AE OE UE SS; everything else is upper-cased.
std::string NormalizeFTSText(std::string_view cp1252, bool wildcards);

}  // namespace tables
