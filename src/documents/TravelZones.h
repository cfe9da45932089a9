#pragma once
// The travel and freight cost settings of "Fahrkosten.tbl" in the address directory: captions,
// lump-sum texts, two switches, two factors and seven distance zones. One record per process.

#include <array>
#include <cstdint>
#include <string>

namespace documents {

#pragma pack(push, 1)
struct TTravelZone {
    char16_t Letter = 0;
    std::int32_t MaxKm = 0;  // upper distance limit in km; 0: no limit
    double TravelCost = 0;
    double FreightCost = 0;
};
#pragma pack(pop)
static_assert(sizeof(TTravelZone) == 22);

inline constexpr int kTravelZoneCount = 7;
inline constexpr const char* kTravelCostFileName = "Fahrkosten.tbl";

struct TTravelCostSettings {
    bool Switch1 = true;
    bool Switch2 = true;
    double Factor1 = 0.5;
    double Factor2 = 1.0;
    std::string TravelCaption;  // UTF-8; "\r\n" where the file has a pilcrow
    std::string FreightCaption;
    std::string TravelLumpText;  // with the zone placeholder "{FZ}"
    std::string FreightLumpText;
    std::array<TTravelZone, kTravelZoneCount> Zones{};
};
static_assert(sizeof(std::array<TTravelZone, kTravelZoneCount>) == 154);

// The settings with their defaults (no file read).
TTravelCostSettings DefaultTravelCostSettings();

// The process's settings (the defaults until a load).
const TTravelCostSettings& TravelCostSettings();

// (Re)loads the settings from the address directory's "Fahrkosten.tbl". A missing file keeps the
// defaults. A file that cannot be read or is shorter than its twelve lines is reported once with
// an error box and leaves the default zones (texts, switches and factors keep what was read).
void LoadTravelZones();
// Loads once per process: later calls keep what the first load gave, also when a zone letter in
// the file was empty.
void EnsureTravelZonesLoaded();
// For tests: back to the defaults, not loaded.
void ResetTravelZones();

// The zone number 1 to 7 of a distance: the first of zones 1 to 6 whose limit is at least the
// distance or is 0 or below, else 7.
int FindTravelZone(int km);
// The letter of the zone of a distance as text (loads the settings first when not loaded yet);
// "" when that zone's letter is empty.
std::string TravelZoneLetter(int km);
// Gives the report variables the zone letter ("Fahrzone"); the program calls it at start.
void InstallTravelZoneLookup();

}  // namespace documents
