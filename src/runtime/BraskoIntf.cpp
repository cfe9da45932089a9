#include "runtime/BraskoIntf.h"

namespace runtime {

namespace {

class NoBrasko : public IBraskoLibrary {
  public:
    void BraskoInit(TVrOptions*, std::uintptr_t) override {}
    void BraskoReleaseTables() override {}
    bool BraskoLogin(int, bool) override { return false; }
    std::string BraskoLieferantenText() override { return {}; }
    std::string BraskoZeitRegimeText() override { return {}; }
    std::string BraskoPersonalText(std::uint8_t) override { return {}; }
    std::string BraskoKostenstellenText() override { return {}; }
};

IBraskoLibrary* g_library = nullptr;

IBraskoLibrary& StandIn() {
    static NoBrasko none;
    return none;
}

bool FillAsIs(rtl::TStringList* list, const std::string& text) {
    if (!list) return false;
    list->SetText(text);
    return true;
}

}  // namespace

IBraskoLibrary& Brasko() {
    // Decided anew on each call; a reference kept from earlier still points to the library of that
    // time.
    return g_library ? *g_library : StandIn();
}

IBraskoLibrary* SetBraskoLibrary(IBraskoLibrary* library) {
    IBraskoLibrary* previous = g_library;
    g_library = library;
    return previous;
}

bool FillLieferantenList(rtl::TStringList* list) {
    if (!list) return false;
    rtl::TStringList lines;
    lines.SetText(Brasko().BraskoLieferantenText());
    // Built separately and assigned at the end, which replaces the old entries. "!A01 Alt" becomes
    // "A01 Alt" with 1, " B02 Schmidt" becomes "B02 Schmidt" with 0.
    rtl::TStringList result;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const bool marked = !line.empty() && line[0] == '!';
        // The first character is a marker position; it goes in any case.
        const std::string text = line.empty() ? std::string() : line.substr(1);
        result.AddInteger(text, marked ? 1 : 0);
    }
    list->Assign(result);
    return true;
}

bool FillZeitRegimeList(rtl::TStringList* list) {
    // The test comes first so that a null list does not cost a library call: the text argument is
    // evaluated before FillAsIs can check.
    return list && FillAsIs(list, Brasko().BraskoZeitRegimeText());
}
bool FillPersonalList(rtl::TStringList* list, std::uint8_t kind) {
    return list && FillAsIs(list, Brasko().BraskoPersonalText(kind));
}
bool FillKostenstellenList(rtl::TStringList* list) {
    return list && FillAsIs(list, Brasko().BraskoKostenstellenText());
}

}  // namespace runtime
