#pragma once
// Constants of the shop connector: the country table that turns the shop's numeric country
// codes into the suite's German country names and tax regions, and the settings keys of the
// FTP dialog's remote directories.

#include <string>
#include <string_view>

namespace app {

// Tax regions of the country table.
inline constexpr char kRegionInland = '0';
inline constexpr char kRegionEU = '1';
inline constexpr char kRegionOther = '2';

struct TCountryRow {
    const char* Code;  // three digits
    const char* Name;  // German, UTF-8
    char Region;
};

inline constexpr int kCountryCount = 249;
extern const TCountryRow CountryTable[kCountryCount];

// The shop's code (ISO numeric, blanks around it allowed, filled with "0" on the left to three
// digits, longer codes cut to three) looked up in the table; an unknown code gives region "2"
// and the text "<unbekannter LänderCode nnn>".
void GetCountryName(std::string_view code, char& region, std::string& name);

// Modes of the FTP dialog, in its order.
enum TTransferMode { tm_Config, tm_Download, tm_Upload, tm_Bilder };

// The settings key of a mode's remote directory; empty for tm_Config.
const char* RemoteDirKey(TTransferMode mode);

}  // namespace app
