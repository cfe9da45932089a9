#include "documents/TravelZones.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "documents/DokMacros.h"
#include "launcher/NbxL13.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"

namespace documents {

namespace {

// The zone placeholder of the text macros ("{FZ}").
constexpr int kZoneMacro = 4;
constexpr int kLayoutLines = 12;
constexpr unsigned char kPilcrow = 182;  // CP1252 "¶": a line break in the texts

const TTravelZone kDefaultZones[kTravelZoneCount] = {
    {u'A', 10, 5, 10},    {u'B', 25, 10, 20},    {u'C', 50, 20, 40},  {u'D', 100, 40, 80},
    {u'E', 250, 90, 180}, {u'F', 500, 180, 360}, {u'G', 0, 250, 500},
};

struct State {
    TTravelCostSettings settings = DefaultTravelCostSettings();
    bool loaded = false;
};

State& TheState() {
    static State state;
    return state;
}

void DefaultZones(TTravelCostSettings& s) {
    for (int i = 0; i < kTravelZoneCount; ++i)
        s.Zones[static_cast<std::size_t>(i)] = kDefaultZones[i];
}

// Columns `from` to `to` (1-based, inclusive) of a line, as much of them as the line has.
std::string_view Columns(std::string_view line, std::size_t from, std::size_t to) {
    if (line.size() < from) return {};
    return line.substr(from - 1, to - from + 1);
}

std::string TextLine(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) == kPilcrow)
            out += "\r\n";
        else
            out += rtl::Cp1252ToUtf8(std::string_view(&c, 1));
    }
    return out;
}

bool Switch(std::string_view line, std::size_t col) {
    std::string_view c = Columns(line, col, col);
    return !c.empty() && std::string_view("1JTYjty").find(c[0]) != std::string_view::npos;
}

double Number(std::string_view field, double def) {
    double v = 0;
    return rtl::TryStrToFloat(rtl::Trim(field), v) ? v : def;
}

std::int32_t Integer(std::string_view field) {
    std::string t = rtl::Trim(field);
    std::int32_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : 0;
}

std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t e = bytes.find('\n', i);
        if (e == std::string_view::npos) e = bytes.size();
        std::string_view l = bytes.substr(i, e - i);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(l);
        i = e + 1;
    }
    return lines;
}

}  // namespace

TTravelCostSettings DefaultTravelCostSettings() {
    TTravelCostSettings s;
    s.TravelCaption = "Fahrtkosten";
    s.FreightCaption = "Frachtkosten";
    s.TravelLumpText = "Fahrtkosten-Pauschale Fahrzone " + MacroToken(kZoneMacro);
    s.FreightLumpText = "Frachtkosten-Pauschale Fahrzone " + MacroToken(kZoneMacro);
    DefaultZones(s);
    return s;
}

const TTravelCostSettings& TravelCostSettings() {
    return TheState().settings;
}

void LoadTravelZones() {
    State& state = TheState();
    state.loaded = true;
    TTravelCostSettings& s = state.settings;
    s = DefaultTravelCostSettings();
    const std::string file = runtime::Suite().DirEntry(runtime::deAdr) + kTravelCostFileName;
    if (!rtl::FileExists(file)) return;
    s.Zones = {};
    std::string bytes;
    bool ok = rtl::ReadFileBytes(file, bytes);
    const std::vector<std::string_view> lines = ok ? Lines(bytes) : std::vector<std::string_view>{};
    for (std::size_t n = 1; n <= lines.size() && n <= kLayoutLines; ++n) {
        std::string_view line = lines[n - 1];
        switch (n) {
            case 1:
                s.TravelCaption = TextLine(line);
                break;
            case 2:
                s.FreightCaption = TextLine(line);
                break;
            case 3:
                s.Switch1 = Switch(line, 1);
                s.Switch2 = Switch(line, 3);
                s.Factor1 = Number(Columns(line, 5, 12), 0.5);
                s.Factor2 = Number(Columns(line, 14, 21), 1.0);
                break;
            case 4:
                s.TravelLumpText = TextLine(line);
                break;
            case 5:
                s.FreightLumpText = TextLine(line);
                break;
            default: {
                TTravelZone& z = s.Zones[n - 6];
                std::string_view letter = Columns(line, 1, 1);
                z.Letter =
                    letter.empty()
                        ? u'\0'
                        : static_cast<char16_t>(rtl::Cp1252ToCodePoint(static_cast<std::uint8_t>(letter[0])));
                z.MaxKm = Integer(Columns(line, 3, 8));
                z.TravelCost = Number(Columns(line, 10, 17), 0);
                z.FreightCost = Number(Columns(line, 19, 26), 0);
            }
        }
    }
    // A file cut short would leave zones without letter or limit, and every distance in zone 1.
    if (!ok || lines.size() < kLayoutLines) {
        runtime::ShowRuntimeMessage(runtime::MsgType::Error,
                                    "Beim Einlesen der Fahrzonen\nist ein Fehler aufgetreten.");
        DefaultZones(s);
    }
}

void EnsureTravelZonesLoaded() {
    if (!TheState().loaded) LoadTravelZones();
}

void ResetTravelZones() {
    TheState() = State{};
}

int FindTravelZone(int km) {
    const TTravelCostSettings& s = TravelCostSettings();
    for (int i = 0; i < kTravelZoneCount - 1; ++i) {
        const TTravelZone& z = s.Zones[static_cast<std::size_t>(i)];
        if (z.MaxKm >= km || z.MaxKm <= 0) return i + 1;
    }
    return kTravelZoneCount;
}

std::string TravelZoneLetter(int km) {
    EnsureTravelZonesLoaded();
    const int zone = FindTravelZone(km);
    if (zone < 1 || zone > kTravelZoneCount) return "";
    char16_t letter = TravelCostSettings().Zones[static_cast<std::size_t>(zone - 1)].Letter;
    if (letter == 0) return "";
    std::string out;
    rtl::Utf8Append(out, letter);
    return out;
}

void InstallTravelZoneLookup() {
    launcher::SetTravelZoneLookup(&TravelZoneLetter);
}

}  // namespace documents
