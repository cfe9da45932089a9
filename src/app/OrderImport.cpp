/*
 * Turns one parsed shop order into a document of the suite: customer address, register row,
 * document lines, totals, and at the end a status row and a status message for the shop.
 * ImportOrder drives it all; it first asks LookUpOrder whether the order is known, then fills the
 * document record and hands the builder to a TLineWriter for the lines. The builder, that record
 * and the name of the register row are shared along the way, and a failure after the row exists
 * gives up both the builder and the row. The status and register tables are opened on first use
 * and stay open only within BeginBatch and EndBatch. Number reading and percentages sit in two
 * helpers that the line phase leans on throughout.
 */
#include "app/OrderImport.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/ShopStatus.h"
#include "app/TabShopDokStats.h"
#include "app/TarnekLager.h"
#include "app/VelconConst.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "documents/DokMaker.h"
#include "documents/TabDok.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "tables/TXBlobs.h"
#include "tables/XBaseLiteral.h"

namespace app {

namespace so = shopformats::orders;

namespace {

// Below this an amount counts as zero. PercentFor uses the same tolerance to accept a percentage,
// and ImportOrder uses it to compare tax rates.
constexpr double kEps = 1e-7;
// Decides the letter of the register key, the title, the text blocks and the type of the record.
// The name range in LookUpOrder is spelled out in literals and does not follow a change here.
constexpr runtime::TAllDokTyp kOrderKind = runtime::dtFrei;

bool IsSet(double v) {
    return std::fabs(v) >= kEps;
}

// The suite's options may not be set, so an empty set stands in and callers need no null test. The
// pointer is tested at each call, so options set later are picked up.
const runtime::TVrOptions& Options() {
    static const runtime::TVrOptions empty;
    return runtime::VrOptions ? *runtime::VrOptions : empty;
}

// Upper case of the letters a to z only, as the suite's search names are made.
std::string AsciiUpper(std::string s) {
    // Bytes outside a to z stay as they are, which keeps multi-byte letters whole: "Käse GmbH"
    // becomes "KäSE GMBH".
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A text of the shop as plain text: control characters other than tab and line breaks go, so
// that no text passes for a formatted-text blob (whose marks begin with such a byte).
std::string ShopText(std::string s) {
    std::erase_if(s, [](char c) {
        // The cast matters: where char is signed, the bytes of an umlaut are negative, would
        // compare as less than 0x20 and be dropped.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
    return s;
}

// The value of the attribute of `alias` and `type` (both without regard to case) whose value is
// not blank: the first or the last that matches.
template <typename List>
std::optional<std::string> Attribute(const std::shared_ptr<List>& list, std::string_view alias,
                                     std::string_view type, bool first) {
    std::optional<std::string> found;
    if (!list) return found;
    for (int i = 0; i < list->Count(); ++i) {
        auto a = list->Item(i);
        if (!rtl::SameText(rtl::Trim(a->Alias()), alias) || !rtl::SameText(rtl::Trim(a->Type()), type))
            continue;
        const std::string v = a->Value();
        // A blank value neither ends the search for the first match nor replaces an earlier match
        // when the last one is wanted.
        if (rtl::Trim(v).empty()) continue;
        found = v;
        if (first) break;
    }
    return found;
}

// An amount kept as an attribute of type "Money". No value means that the attribute is missing or
// blank, and callers then keep the price they read from the element itself; an explicit 0 does
// count as a value.
template <typename Item>
std::optional<double> Money(const std::shared_ptr<Item>& item, std::string_view alias, bool first) {
    if (!item->HasAttributes()) return std::nullopt;
    auto v = Attribute(item->Attributes(), alias, "Money", first);
    if (!v) return std::nullopt;
    return runtime::StrToFloatLenient(*v);
}

// The key for Seek under order 1: the letter of the document kind, then the name filled to 12
// places, all in upper case. An 8-character name thus gets four blanks and gives a 13-character
// key.
std::string DocKey(const std::string& name) {
    return rtl::UpperCase(std::string(1, runtime::DokTypLetter(kOrderKind)) + rtl::PadRight(name, 12));
}

// A register row made by this import and not to be kept.
void RemoveRegisterRow(const std::string& name) {
    if (rtl::Trim(name).empty()) return;
    // Works on a table object of its own, so it needs nothing of the importer's cached register
    // and leaves that one's filter and order alone.
    documents::TNbxDokumentTable reg;
    if (!RegisterExists(reg) || !reg.Open(0)) return;
    reg.SetSpeedMode(true);
    reg.SetOrder(1);
    // A row that is not there leaves nothing to do; the same goes for a register that is missing
    // or does not open.
    if (!reg.Seek(DocKey(name))) return;
    try {
        reg.Delete();
    } catch (const std::exception& e) {
        // A failed delete is shown and not thrown, because this runs while another failure is
        // being reported, partly from within a catch block, and that first reason has to reach the
        // caller.
        runtime::ShowRuntimeMessage(
            runtime::MsgType::Error,
            "Der Eintrag des Dokuments " + name + " konnte nicht entfernt werden.\n" + e.what());
    }
}

// The line phase: the lines of one order appended to the open document.
class TLineWriter {
  public:
    // Keeps references to the builder and the record, so both must outlive the writer. The record
    // is read again in Totals, when the lines are already written.
    TLineWriter(documents::TDokMaker& maker, runtime::TDokumentRec& dok, bool gross,
                const std::string& orderNo)
        : maker_(maker), dok_(dok), gross_(gross), orderNo_(orderNo) {}

    bool Write(const so::IXMLOrders_Order& order);
    const std::string& Failure() const { return failure_; }

  private:
    // Keeps the first reason only, so a later one cannot hide the cause. The fixed false lets
    // callers write "step || Fail(...)" and return the result at once.
    bool Fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why);
        return false;
    }
    bool Floskel(const std::string& number);
    bool FreePosition(const std::string& text, double price, double priceSet);
    bool Products(const so::IXMLLineItemContainer_t& c);
    bool Coupons(const so::IXMLLineItemContainer_t& c);
    bool BasketDiscounts(const so::IXMLLineItemContainer_t& c);
    bool ShippingAndPayment(const so::IXMLLineItemContainer_t& c);
    bool Totals(const so::IXMLLineItemContainer_t& c);
    bool Comments(const so::IXMLOrders_Order& order);
    // A discount of `amount` on `base` as a percentage line; a base of 0 gives no line.
    bool Discount(double amount, double base, const std::string& text, const char* what);

    documents::TDokMaker& maker_;
    runtime::TDokumentRec& dok_;
    bool gross_;
    std::string orderNo_;
    std::string failure_;
    TTXConvertObject converter_;
};

// Writes a text block by its number, cut to 3 characters. An empty number or a block that cannot
// be read counts as success, since an order can do without its opening or closing text; only a
// failed write stops the import.
bool TLineWriter::Floskel(const std::string& number) {
    const std::string nr = rtl::Utf8Left(rtl::Trim(number), 3);
    if (nr.empty()) return true;
    runtime::TFloskelRec rec{};
    rec.Nr = nr;
    if (!runtime::BraskoData().BraskoReadFloskel(rec, true)) return true;
    return maker_.AddFloskel(&rec) || Fail("Der Textbaustein " + nr + " konnte nicht geschrieben werden.");
}

// A line of quantity 1 without an article. `price` is what the builder gets as the price of the
// line, while `priceSet` fills the cost fields of the record; for shipping in a gross order the
// two differ.
bool TLineWriter::FreePosition(const std::string& text, double price, double priceSet) {
    runtime::TPositionRec pos{};
    pos.ID = 'M';
    pos.Kurztext = ShopText(text);
    pos.Menge = 1;
    runtime::TPosCurKosten& k = pos.Kosten[1];
    k.Pauschal = k.MatEK = priceSet;
    for (double& vk : k.MatVK)
        vk = priceSet;
    return maker_.AddPosLine(&pos, documents::dlfNoArticle, false, "", 0, false, &price) > 0 ||
           Fail("Die Position \"" + text + "\" konnte nicht geschrieben werden.");
}

bool TLineWriter::Discount(double amount, double base, const std::string& text, const char* what) {
    if (!IsSet(base)) {
        // Nothing to take a percentage of: the shop's amount cannot be shown as one.
        runtime::ShowRuntimeMessage(
            runtime::MsgType::Warning,
            rtl::Format("In der OrderNr %s ist ein %s ohne Betrag, auf den er sich bezieht; "
                        "er wird nicht übernommen.",
                        orderNo_, what));
        // True although no line was written: the order loses this discount line, with a warning,
        // but the import goes on.
        return true;
    }
    return maker_.AddPreviousRabattLinie(PercentFor(amount, base), text) ||
           Fail(std::string("Der ") + what + " konnte nicht geschrieben werden.");
}

// Writes one line for each product and, where the shop gives one, its discount directly behind it.
// The discount line refers to the line before it, so nothing may be written in between.
bool TLineWriter::Products(const so::IXMLLineItemContainer_t& c) {
    if (!c->HasProductLineItems()) return true;
    auto items = c->ProductLineItems();
    runtime::IBraskoMasterData& lib = runtime::BraskoData();
    for (int i = 0; i < items->Count(); ++i) {
        auto item = items->Item(i);
        runtime::TPositionRec pos{};
        std::uint32_t flags = 0;
        const rtl::AnsiString sku(item->SKU());
        const std::string& skuBytes = sku.Bytes();
        bool supplier = false;
        // A SKU such as "ABC-4711" is read as supplier "ABC" and article "4711", but only if that
        // supplier exists. Otherwise, as with "ABC-" that has nothing after the dash, the whole
        // SKU is taken as a number of kind 'J'.
        if (skuBytes.size() > 4 && skuBytes[3] == '-') {
            runtime::TLieferantRec lief{};
            lief.Nr.AssignBytes(skuBytes.substr(0, 3));
            if (lib.BraskoReadLieferant(lief)) {
                pos.ID = 'M';
                pos.Lief_Gew.AssignBytes(skuBytes.substr(0, 3));
                pos.Nr.AssignBytes(skuBytes.substr(4));
                supplier = true;
            }
        }
        if (!supplier) {
            pos.ID = 'J';
            pos.Nr.AssignBytes(skuBytes);
        }
        // The library hands no long text over this interface; the article's short text stands in.
        if (!lib.BraskoReadArtikel(pos, true)) {
            // An article the library does not know still becomes a line, with the shop's name as
            // its text and the flag that tells the builder there is no article behind it.
            pos.ME = "???";
            pos.Kurztext = ShopText(item->Name());
            flags = documents::dlfNoArticle;
        }
        documents::TPositionData data;
        if (item->HasAttributes()) {
            // Uses pos.Kurztext, so it has to come after the article was read or the shop's name
            // put in its place.
            if (auto extra = Attribute(item->Attributes(), "QZ_DLLegibleString", "String", true))
                data.LangText = converter_.ConvertExtTXtoTXAdd(ShopText(std::string(pos.Kurztext.Bytes())),
                                                               ShopText(*extra));
        }
        // Set after the library read, so that the shop's number, quantity and prices stand,
        // whatever the read left in the record.
        pos.PosNr = item->PositionNo();
        pos.Menge = XmlStrToFloatDef(item->Quantity(), 0);
        double price = XmlStrToFloatDef(item->BasePrice(), 0);
        runtime::TPosCurKosten& k = pos.Kosten[1];
        k.Pauschal = k.MatEK = price;
        for (double& vk : k.MatVK)
            vk = price;
        // Only the price of the line turns gross; the cost fields above keep the base price.
        // Without the attribute the base price is used for the line as well.
        if (gross_)
            if (auto g = Money(item, "QZ_BasePriceGross", true)) price = *g;
        const double total = pos.Menge * price;
        if (maker_.AddPosLine(&pos, flags, false, "", 0, false, &price,
                              data.LangText.empty() ? nullptr : &data) <= 0)
            return Fail("Die Position " + item->SKU() + " konnte nicht geschrieben werden.");
        // The shop gives the discount as a negative amount, the builder's percentage is signed:
        // both lower the line.
        const double discount = XmlStrToFloatDef(item->Discount(), 0);
        // Example: 2 pieces at 10 make a total of 20, and a discount of -2 gives a line of -10
        // percent.
        if (IsSet(discount) && !Discount(discount, total, "", "Rabatt")) return false;
    }
    return true;
}

// Coupons come after the products, under one subtotal that is written before the first coupon with
// a value. If all of them are zero, neither subtotal nor line appears.
bool TLineWriter::Coupons(const so::IXMLLineItemContainer_t& c) {
    if (!c->HasCouponLineItems()) return true;
    auto items = c->CouponLineItems();
    bool first = true;
    for (int i = 0; i < items->Count(); ++i) {
        auto item = items->Item(i);
        double v = XmlStrToFloatDef(item->LineItemPrice(), 0);
        if (gross_)
            if (auto g = Money(item, "QZ_LineItemPriceGross", false)) v = *g;
        if (!IsSet(v)) continue;
        if (first && !maker_.AddZwischenSumme("", true))
            return Fail("Die Zwischensumme konnte nicht geschrieben werden.");
        first = false;
        // A coupon lowers the total: a position of its own with the negative amount (the
        // builder's fixed line changes no sum).
        const std::string name = rtl::Trim(item->Name()).empty() ? std::string("Gutschein") : item->Name();
        // The sign in the shop's data does not matter: 5 and -5 both give a position of -5.
        if (!FreePosition(name, -std::fabs(v), -std::fabs(v))) return false;
    }
    return true;
}

// Each basket discount gets a subtotal of its own, which gives its percentage line something to
// refer to. With a base of 200 and a value of 10 the line says -5 percent, whichever signs the
// shop used.
bool TLineWriter::BasketDiscounts(const so::IXMLLineItemContainer_t& c) {
    if (!c->HasGlobalValueDiscountLineItems()) return true;
    auto items = c->GlobalValueDiscountLineItems();
    for (int i = 0; i < items->Count(); ++i) {
        auto item = items->Item(i);
        double b = XmlStrToFloatDef(item->BasePrice(), 0);
        double v = XmlStrToFloatDef(item->LineItemPrice(), 0);
        if (gross_) {
            if (auto g = Money(item, "QZ_BasePriceGross", false)) b = *g;
            if (auto g = Money(item, "QZ_LineItemPriceGross", false)) v = *g;
        }
        if (!IsSet(v)) continue;
        if (!maker_.AddZwischenSumme("", true))
            return Fail("Die Zwischensumme konnte nicht geschrieben werden.");
        if (!Discount(-std::fabs(v), std::fabs(b), "Warenkorbrabatt", "Warenkorbrabatt")) return false;
    }
    return true;
}

bool TLineWriter::ShippingAndPayment(const so::IXMLLineItemContainer_t& c) {
    if (c->HasShippingLineItem()) {
        auto s = c->ShippingLineItem();
        const std::string text = rtl::Trim(s->LineItemPrice());
        const double v = XmlStrToFloatDef(text, 0);
        // A missing or zero price gives no line. The name of the shipping method is not lost by
        // that: ImportOrder puts it into the register row on its own.
        if (!text.empty() && IsSet(v)) {
            double price = v;
            if (gross_)
                if (auto g = Money(s, "QZ_LineItemPriceGross", false)) price = *g;
            const std::string name = s->Name();
            if (!FreePosition(name.empty() ? std::string("Versandkosten") : "Versandkosten : " + name, price,
                              v))
                return false;
        }
    }
    if (c->HasPaymentLineItem()) {
        auto p = c->PaymentLineItem();
        const std::string text = rtl::Trim(p->LineItemPrice());
        double price = XmlStrToFloatDef(text, 0);
        if (!text.empty() && IsSet(price)) {
            if (gross_)
                if (auto g = Money(p, "QZ_LineItemPriceGross", false)) price = *g;
            const std::string name = p->Name();
            if (!FreePosition(name.empty() ? std::string("Zahlgebühr") : "Zahlgebühr : " + name, price,
                              price))
                return false;
        }
    }
    return true;
}

// Closes the document in one of two ways. A gross order shows the payment discount as a subtotal
// and a percentage line; a net order hands the percentage to the builder, which works it in with
// the net sum and tax. Both end with the grand total.
bool TLineWriter::Totals(const so::IXMLLineItemContainer_t& c) {
    std::string paymentText;
    if (c->HasPaymentLineItem() && !rtl::Trim(c->PaymentLineItem()->Name()).empty())
        paymentText = c->PaymentLineItem()->Name();
    // Holds two things in turn: an amount while the discount items are read, and from the reset
    // below on a percentage.
    double a = 0;
    if (c->HasPaymentDiscountLineItems()) {
        auto items = c->PaymentDiscountLineItems();
        std::optional<double> d, e;
        for (int i = 0; i < items->Count(); ++i) {
            auto item = items->Item(i);
            a = XmlStrToFloatDef(item->LineItemPrice(), 0);
            d = Money(item, gross_ ? "QZ_LineItemPriceGross" : "QZ_LineItemPriceNet", false);
            e = Money(item, gross_ ? "QZ_BasePriceGross" : "QZ_BasePriceNet", false);
        }
        // The discount is an amount; without the shop's base it is taken of the document so far.
        const double amount = -std::fabs(d ? *d : a);
        // The document's own sums serve as base only if the shop names none, gross or net to match
        // the order. This needs the product, coupon, discount and cost lines to be written
        // already.
        const double base = std::fabs(e ? *e : (gross_ ? dok_.Betrag : dok_.Netto));
        // Without this reset the raw amount would go on as a percentage when there is no base to
        // reckon with.
        a = 0;
        if (IsSet(amount)) {
            if (IsSet(base))
                a = PercentFor(amount, base);
            else
                runtime::ShowRuntimeMessage(
                    runtime::MsgType::Warning,
                    rtl::Format("In der OrderNr %s ist ein Zahlungsrabatt ohne Betrag, auf "
                                "den er sich bezieht; er wird nicht übernommen.",
                                orderNo_));
        }
    }
    if (gross_) {
        if (IsSet(a)) {
            if (!maker_.AddZwischenSumme("Zwischensumme", true))
                return Fail("Die Zwischensumme konnte nicht geschrieben werden.");
            if (!maker_.AddPreviousRabattLinie(a, paymentText))
                return Fail("Der Zahlungsrabatt konnte nicht geschrieben werden.");
        }
        if (!maker_.AddLinie(false)) return Fail("Die Summenlinie konnte nicht geschrieben werden.");
    } else {
        // Has to come before AddNettoAndUSt, which writes the net sum. Without a payment discount
        // the value is 0.
        maker_.SetNettoRabatt(a);
        if (!maker_.AddNettoAndUSt("", paymentText))
            return Fail("Die Nettosumme konnte nicht geschrieben werden.");
    }
    return maker_.AddGesamtSumme("") || Fail("Die Gesamtsumme konnte nicht geschrieben werden.");
}

// Each customer comment becomes a text line of its own, after the totals.
bool TLineWriter::Comments(const so::IXMLOrders_Order& order) {
    if (!order->HasAttributes()) return true;
    auto list = order->Attributes();
    std::string heading = "Bemerkungen zur Bestellung und Lieferung:\n";
    for (int i = 0; i < list->Count(); ++i) {
        auto a = list->Item(i);
        if (!rtl::SameText(rtl::Trim(a->Alias()), "CustomerComment") ||
            !rtl::SameText(rtl::Trim(a->Type()), "String"))
            continue;
        const std::string v = ShopText(a->Value());
        if (rtl::Trim(v).empty()) continue;
        if (!maker_.AddTextLine(rtl::AnsiString(heading + v)))
            return Fail("Die Bemerkung konnte nicht geschrieben werden.");
        // The heading travels with the first comment that has a text and is empty from then on, so
        // several comments share one heading and an order without comments shows none.
        heading.clear();
    }
    return true;
}

// The order of the calls is the order in the document, and it counts: discounts refer to what
// stands before them and the totals to all lines. The chain stops at the first step that fails. An
// order without a line container still gets its totals.
bool TLineWriter::Write(const so::IXMLOrders_Order& order) {
    if (!Floskel(Options().GetDokVorText(kOrderKind))) return false;
    if (order->HasLineItemContainer()) {
        auto c = order->LineItemContainer();
        if (!Products(c) || !Coupons(c) || !BasketDiscounts(c) || !ShippingAndPayment(c)) return false;
        if (!Totals(c)) return false;
    } else if (!maker_.AddNettoAndUSt("", "") || !maker_.AddGesamtSumme("")) {
        return Fail("Die Summen konnten nicht geschrieben werden.");
    }
    if (!Comments(order)) return false;
    return Floskel(Options().GetDokNachText(kOrderKind));
}

std::string Betreff(std::string text, const std::string& orderNo, const std::string& created) {
    // With a creation date like "2000-01-31T14:30:00", characters 1 to 10 give the date and the 5
    // from the 12th on give "14:30".
    const std::pair<const char*, std::string> parts[] = {{"{B_Nr}", orderNo},
                                                         {"{B_Date}", rtl::Utf8Copy(created, 1, 10)},
                                                         {"{B_Time}", rtl::Utf8Copy(created, 12, 5)}};
    for (const auto& [token, value] : parts)
        text = rtl::Utf8Left(rtl::StringReplace(text, token, value, rtl::rfReplaceAll), 80);
    return text;
}

}  // namespace

// The default is for blank text only. Text that is not a number throws, and ImportOrder turns that
// into a failed import, so a garbled price does not slip in as 0. The reading does not depend on
// the locale: the decimal sign is a point.
double XmlStrToFloatDef(std::string_view text, double def) {
    const std::string t = rtl::Trim(text);
    if (t.empty()) return def;
    double v = 0;
    const char* begin = t.data();
    // from_chars takes no leading plus sign, so it is stepped over.
    if (*begin == '+') ++begin;
    auto r = std::from_chars(begin, t.data() + t.size(), v, std::chars_format::fixed);
    // The end of the number must be the end of the text. "12,50" stops at the comma and "1e3" at
    // the letter, as the fixed format knows no exponent; both are refused.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        throw rtl::EConvertError("'" + t + "' ist keine gültige Zahl");
    return v;
}

// Finds the percentage with the fewest decimals, up to three, that gives the amount back after
// rounding. For -1 on 8, no decimals give -12 and thus -0.96, which misses if cents are kept; one
// decimal gives -12.5 and exactly -1. If none fits, the value with three decimals is returned. A
// base of 0 gives 0.
double PercentFor(double amount, double base) {
    if (!IsSet(base)) return 0;
    double p = 0;
    for (int k = 0; k <= 3; ++k) {
        const double scale = std::pow(10.0, k);
        p = std::nearbyint(amount / base * 100 * scale) / scale;
        if (std::fabs(runtime::RoundByOption(0, p * base / 100) - amount) < kEps) break;
    }
    return p;
}

// Fills a record from an address of the shop, for both the customer and the delivery address. It
// leaves the number alone, so the caller sets Nr itself.
void AddressToRecord(runtime::TAdressenRec& rec, const so::IXMLAddress_t& a) {
    // This value stands unless GetCountryName sets another. For the billing address it later picks
    // the revenue account and goes into the lookup of the tax rate.
    char region = kRegionOther;
    std::string land;
    GetCountryName(a->CountryID(), region, land);
    rec.ID = 'K';
    rec.Strasse = a->Street();
    rec.PLZ = a->Zipcode();
    rec.Ort = a->City();
    rec.SteuerKZ = region;
    rec.Land = land;
    rec.eMail = a->EMail();
    rec.WWW = a->URL();
    rec.Tel = a->Phone();
    rec.Fax = a->Fax();
    rec.Funk_Priv = a->PhoneCell();
    rec.UstIDNr = a->VATID();
    rec.HerrFrau = a->Salutation();
    rec.Ansprech = a->Title() + " " + (a->FirstName() + " " + a->LastName());
    rec.Name2 = a->AddressExtension();
    rec.Fa_Titel = a->Company();
    // With a company, its name leads and makes the search name, and the department fills Name. For
    // a person the search name is "last, first", and Fa_Titel, set above from the empty company,
    // is overwritten with the title.
    if (!rtl::Trim(a->Company()).empty()) {
        rec.Such = AsciiUpper(rec.Fa_Titel.Str());
        rec.Name = a->Department();
    } else {
        rec.Such = AsciiUpper(a->LastName() + ", " + a->FirstName());
        rec.Name = a->FirstName() + " " + a->LastName();
        rec.Fa_Titel = a->Title();
    }
}

// Reserve starts as the suite's own function but can be replaced, or emptied to reserve nothing.
// Settings and queue are held by reference and must outlive the importer.
TOrderImporter::TOrderImporter(TVelconSettings& settings, IFileQueue& queue)
    : Reserve(ReserveDocumentMaterial), settings_(settings), queue_(queue) {}

TOrderImporter::~TOrderImporter() = default;

// Opens the status table on first use and keeps it until ReleaseTables. On failure the pointer is
// emptied again, so the next call makes a new attempt; callers must be ready for null and carry on
// without the table.
TNbxShopDokStatTable* TOrderImporter::Stats() {
    if (stats_) return stats_.get();
    stats_ = std::make_unique<TNbxShopDokStatTable>();
    if (!stats_->Open(0)) {
        stats_.reset();
        return nullptr;
    }
    stats_->SetSpeedMode(true);
    return stats_.get();
}

// As with Stats, but a register that does not exist also gives null.
documents::TNbxDokumentTable* TOrderImporter::Register() {
    if (register_) return register_.get();
    register_ = std::make_unique<documents::TNbxDokumentTable>();
    if (!RegisterExists(*register_) || !register_->Open(0)) {
        register_.reset();
        return nullptr;
    }
    register_->SetSpeedMode(true);
    return register_.get();
}

// Outside a batch the tables are closed again right after the answer; within one they stay open
// for the next order.
std::string TOrderImporter::FindKnownOrder(const std::string& orderNo) {
    std::string known = LookUpOrder(orderNo);
    if (batch_ == 0) ReleaseTables();
    return known;
}

// Batches may nest: the tables are released when the outermost one ends.
void TOrderImporter::BeginBatch() {
    ++batch_;
}

void TOrderImporter::EndBatch() {
    // A call without a matching BeginBatch has no effect, and the counter cannot fall below 0.
    if (batch_ > 0 && --batch_ == 0) ReleaseTables();
}

void TOrderImporter::ReleaseTables() {
    stats_.reset();
    register_.reset();
}

// Returns the name of the document that already holds this order, or an empty text. The status
// table is asked first, then the register, which also finds documents without a status row. Empty
// is also the answer for a blank number and when neither table can be opened.
std::string TOrderImporter::LookUpOrder(const std::string& orderNo) {
    const std::string order = rtl::Trim(rtl::Utf8Left(orderNo, kShopOrderWidth));
    if (order.empty()) return {};
    if (TNbxShopDokStatTable* stats = Stats()) {
        // The engine picks the rows holding the number anywhere; the comparison stays the exact one.
        std::string known;
        if (stats->Query(tables::XBaseLiteral(order) + "$ORDER", false) > 0)
            for (stats->GoTop(); !stats->EOF_(); stats->Skip())
                if (stats->GetTrimString("ORDER") == order) {
                    known = stats->GetTrimString("NR");
                    break;
                }
        stats->Query("", false);  // the status row goes to the whole table
        if (!known.empty()) return known;
    }
    documents::TNbxDokumentTable* kept = Register();
    if (!kept) return {};
    documents::TNbxDokumentTable& reg = *kept;
    reg.SetOrder(3);
    // One pass over the register, the order number tested first: it rules out nearly every row
    // before the name range is computed.
    const std::string query =
        "TRIM(ZUSATZ_5)==" + tables::XBaseLiteral(order) + ".and..not.deleted().and.UPPER(NAME)>=PADR(" +
        tables::XBaseLiteral("X0000000") + ",12," + tables::XBaseLiteral(" ") + ").and.UPPER(NAME)<=PADR(" +
        tables::XBaseLiteral("XZZZZZZZZZZZ") + ",12," + tables::XBaseLiteral("Z") + ")";
    if (reg.Query(query, false) <= 0) return {};
    reg.GoTop();
    return reg.EOF_() ? std::string() : reg.GetTrimString("NAME");
}

// Addresses come first, then the register row, the document with its lines, the row again, and
// last the follow-up steps. Failures, exceptions of the standard kind included, come back as
// Failed with a reason for the user.
TImportResult TOrderImporter::ImportOrder(const so::IXMLOrders_Order& order) {
    // The lookup's status table serves the status row as well; outside a batch nothing stays
    // open afterwards.
    struct TClose {
        TOrderImporter& importer;
        ~TClose() {
            if (importer.batch_ == 0) importer.ReleaseTables();
        }
    } close{*this};
    TImportResult result;
    const std::string orderNo = order->OrderNo();
    auto fail = [&](std::string why) {
        result.Outcome = TImportOutcome::Failed;
        result.Reason = std::move(why);
        return result;
    };

    if (std::string known = LookUpOrder(orderNo); !known.empty()) {
        result.Outcome = TImportOutcome::AlreadyKnown;
        result.DokName = known;
        result.Reason =
            rtl::Format("Die Bestellung %s ist bereits als Dokument %s übernommen und wird übersprungen.",
                        orderNo, known);
        return result;
    }

    std::string registered;  // the register row made here, removed again on failure
    // The builder outlives the document's close: a failure after it still abandons the file.
    std::unique_ptr<documents::TDokMaker> maker;
    // Can be called at any stage: a builder not yet made is skipped, and an empty row name makes
    // the removal return at once. It does not take back the customer's address.
    auto discard = [&]() {
        if (maker) maker->Abandon();
        RemoveRegisterRow(registered);
    };
    try {
        runtime::TDokumentRec dok{};
        runtime::TAdressenRec kunde{}, lief{};
        runtime::IBraskoMasterData& lib = runtime::BraskoData();

        std::string customer = order->Customer();
        // Only the part behind the last slash is the customer number, cut to 7 characters:
        // "shop/1001234" gives "1001234".
        if (auto slash = customer.rfind('/'); slash != std::string::npos)
            customer = customer.substr(slash + 1);
        customer = rtl::Trim(rtl::Utf8Left(customer, 7));
        kunde.Nr = customer;
        const std::string kundeNr = kunde.Nr.Str();

        auto billing = order->BillingAddress();
        AddressToRecord(kunde, billing);
        // Done before anything is registered, so a refused or failed address can return without
        // discard.
        switch (lib.BraskoWriteAdresseEx(kunde, 1)) {
            case runtime::TBraskoAdrWrite::Created:
            case runtime::TBraskoAdrWrite::Refreshed:
                break;
            case runtime::TBraskoAdrWrite::Refused: {
                runtime::TAdressenRec other{};
                other.Nr = kundeNr;
                // The number stands in for the name if the other customer's address cannot be
                // read.
                std::string otherName = kundeNr;
                if (lib.BraskoReadAdresse(other, 0))
                    otherName =
                        rtl::Trim(rtl::Trim(other.Fa_Titel.Str()) + " " + rtl::Trim(other.Name.Str()));
                return fail(rtl::Format(
                    "Die Kundennummer %s der Bestellung %s gehört bereits dem Kunden %s.\n"
                    "Die Adresse von %s wird dort nicht eingetragen, die Bestellung wird nicht "
                    "übernommen.",
                    kundeNr, orderNo, otherName, rtl::Trim(kunde.Fa_Titel.Str() + " " + kunde.Name.Str())));
            }
            case runtime::TBraskoAdrWrite::Failed:
                return fail(rtl::Format(
                    "Die Adresse des Kunden %s der Bestellung %s konnte nicht gespeichert werden.", kundeNr,
                    orderNo));
        }
        lief.Nr = kundeNr;
        AddressToRecord(lief, order->ShippingAddress());

        const runtime::TVrOptions& opt = Options();
        const rtl::TDateTime today = rtl::Date();
        dok.DokTyp = kOrderKind;
        dok.Kunde = kundeNr;
        dok.Betreff = Betreff(settings_.BetreffText, orderNo, order->CreationDate());
        dok.TypUndNr = opt.GetDokTitel(kOrderKind) + " " + "- neu -";
        dok.Datum = dok.ErstellDat = dok.Changed = today;
        dok.IsEuro = true;
        dok.ProjName = settings_.PrjName;
        dok.ProjNummer = runtime::DokNrKeyToDisplay(settings_.PrjName, opt.GetDokNrMasks(runtime::dtProj));
        dok.BezugTyp = runtime::dtProj;
        dok.BezugName = settings_.PrjName;

        std::string konto;
        // Goes by the country of the billing address, not by where the goods are sent. Within the
        // EU a VAT number on the billing address decides between the two accounts.
        switch (kunde.SteuerKZ) {
            case kRegionInland:
                konto = settings_.EKontoDt;
                break;
            case kRegionEU:
                konto = rtl::Trim(billing->VATID()).empty() ? settings_.EKontoEUohneUStID
                                                            : settings_.EKontoEUmitUStID;
                break;
            default:
                konto = settings_.EKontoDrittL;
                break;
        }
        dok.Konto = konto;
        std::string steuerKz;
        double rate = 0;
        lib.BraskoKontoSteuer(dok.Konto.Str(), 5, steuerKz, today, static_cast<unsigned char>(kunde.SteuerKZ),
                              rate, 2);

        bool gross = false;
        if (order->HasLineItemContainer()) {
            auto c = order->LineItemContainer();
            gross = rtl::SameText(rtl::Trim(c->TaxModel()), "gross");
            // With several tax lines there is no single rate to compare. The shop gives a
            // fraction, so 0.19 becomes 19 before the comparison, and a difference only warns.
            if (c->HasTaxLineItems() && c->TaxLineItems()->Count() == 1) {
                const double shopRate = XmlStrToFloatDef(c->TaxLineItems()->Item(0)->TaxRate(), 0) * 100;
                if (std::fabs(shopRate - rate) >= kEps)
                    runtime::ShowRuntimeMessage(
                        runtime::MsgType::Warning,
                        rtl::Format("In der OrderNr %s ist ein von Varlo\nnicht erwarteter "
                                    "Steuersatz enthalten!",
                                    orderNo));
            }
        }

        dok.Status = settings_.FirstShopOrderState;
        // The register search in LookUpOrder goes by this number, so a later import recognises the
        // order even without a status row.
        dok.Zusatz5 = orderNo;
        // This first write gives the record its name, which the document needs. From here on each
        // failure has to go through discard, or the row would stay behind without a document.
        if (!lib.BraskoWriteDokument(dok, 0, true) || rtl::Trim(dok.Name.Str()).empty())
            return fail(rtl::Format(
                "Die Bestellung %s konnte nicht im Dokumentenverzeichnis eingetragen werden.", orderNo));
        registered = rtl::Trim(dok.Name.Str());
        result.DokName = registered;

        maker = std::make_unique<documents::TDokMaker>();
        if (!maker->CreateNewDok(&dok, &kunde, nullptr, &lief, gross, false, true)) {
            discard();
            return fail(rtl::Format("Das Dokument %s der Bestellung %s konnte nicht angelegt werden.",
                                    registered, orderNo));
        }
        TLineWriter lines(*maker, dok, gross, orderNo);
        bool linesOk = false;
        std::string lineFailure;
        try {
            linesOk = lines.Write(order);
            lineFailure = lines.Failure();
        } catch (const std::exception& e) {
            lineFailure = e.what();
        }
        if (!linesOk) {
            // The builder is given up before its totals: its file goes with the register row.
            discard();
            return fail(
                rtl::Format("Die Bestellung %s konnte nicht übernommen werden:\n%s", orderNo, lineFailure));
        }
        if (!maker->CloseDok()) {
            discard();
            return fail(rtl::Format("Das Dokument %s der Bestellung %s konnte nicht abgeschlossen werden.",
                                    registered, orderNo));
        }

        if (order->HasLineItemContainer()) {
            auto c = order->LineItemContainer();
            if (c->HasPaymentLineItem() && !rtl::Trim(c->PaymentLineItem()->Name()).empty())
                dok.Zusatz1 = c->PaymentLineItem()->Name();
            if (c->HasShippingLineItem() && !rtl::Trim(c->ShippingLineItem()->Name()).empty())
                dok.Zusatz2 = c->ShippingLineItem()->Name();
        }
        // The second write updates the same row and belongs after CloseDok, when the sums are
        // complete.
        if (!lib.BraskoWriteDokument(dok, 0, false)) {
            discard();
            return fail(
                rtl::Format("Das Dokument %s der Bestellung %s konnte nicht mit seinen Summen eingetragen "
                            "werden.",
                            registered, orderNo));
        }

        const std::string dokName = registered;
        if (settings_.Reservieren && Reserve) Reserve(dokName, settings_.LagerOrt, settings_.TageReservieren);

        const int status = dok.Status;
        // The document stands without its status row, so a table that does not open or take a new
        // row does not fail the import.
        if (TNbxShopDokStatTable* stats = Stats()) {
            if (stats->AppendBlank()) {
                stats->ReplaceString("NR", PadDokNr(dokName));
                stats->ReplaceString("ORDER", orderNo);
                stats->ReplaceInteger("CURSTATUS", status);
                // The status picks the name of a date field, so a value outside the known range
                // must not get that far.
                if (status >= 0 && status < kShopDokStatusCount)
                    stats->ReplaceDouble(DStatusField(status), rtl::Now());
                stats->Commit();
            }
        }
        TStateMask mask = 1u << osInProcess;
        AddStateBit(settings_, settings_.FirstShopOrderState, mask);
        // Adds the document's own status only if it differs from the first state, whose bit is
        // already in the mask.
        if (status != settings_.FirstShopOrderState) AddStateBit(settings_, status, mask);
        WriteOrderUpdate(settings_, queue_, orderNo, mask);

        result.Outcome = TImportOutcome::Imported;
        result.Reason.clear();
        return result;
    } catch (const std::exception& e) {
        // Also reached by an exception from the follow-up steps above, so even a finished document
        // is given up then.
        discard();
        return fail(rtl::Format("Die Bestellung %s konnte nicht übernommen werden:\n%s", orderNo, e.what()));
    }
}

}  // namespace app
