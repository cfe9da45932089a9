// The report of the stock history: the variables of a row, its article from the master data and
// its stock groups, and the labels a row's quantity asks for.

#include <cmath>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "tables/TableMessages.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaHist.h"
#include "warehouse/TabLaRef.h"

namespace warehouse {

using tables::TLLDefineMode;
using tables::TReportValue;

// Runs once per printed label, not once per row. LLActLabel and labelsCappedLL_ carry the state
// from one label to the next, and DoSkipLL tells whether the current row is finished.
void TNbxLaHistTable::DefineLLFields(tables::TReportTarget& ll, TLLDefineMode mode, bool isEuro) {
    TNbxArchivADSTable::DefineLLFields(ll, mode, isEuro);
    TLaHist h;
    std::string user;
    // In the other modes the same variables are defined from an empty record, so their names are
    // known without a row being read.
    const bool filled = mode == TLLDefineMode::lldmReal || mode == TLLDefineMode::lldmDummy;
    if (filled) {
        if (LLPrintLabel && LLPrintThisLabelRecNo > 0) Go(static_cast<std::uint32_t>(LLPrintThisLabelRecNo));
        ReadHist(h);
        user = GetTrimString("USER");
    }
    RecordToLL(ll, isEuro, &h, "Hist");
    ll.DefineField("User", TReportValue::Text(user), "Hist");
    if (!filled) return;
    // Outside label printing each row is used once, so it is finished straight away.
    if (!LLPrintLabel) {
        DoSkipLL = true;
        return;
    }
    if (LLPrintThisLabelRecNo > 0) Go(static_cast<std::uint32_t>(LLPrintThisLabelRecNo));
    ++LLActLabel;
    const double aend = h.Rec.BestandAend;
    const bool whole = std::fabs(aend - std::round(aend)) < 1e-7;
    // The sign does not matter: a change of -3 asks for 3 labels. A quantity such as 2.5 gives 0,
    // and since the counter already stands at 1, the row still gets exactly one label.
    LLMaxLabel = !LLOnlyOneLabel && whole ? static_cast<int>(std::fabs(std::round(aend))) : 0;
    // Asked once per row, on its first label; the answer holds for the row's other labels.
    if (LLActLabel == 1)
        labelsCappedLL_ = mode == TLLDefineMode::lldmReal &&
                          ConfirmedLabelCount(LLMaxLabel, rtl::Trim(h.Rec.Lief.Str()) + "/" +
                                                              rtl::Trim(h.Rec.Nr.Str())) < LLMaxLabel;
    if (labelsCappedLL_) LLMaxLabel = 1;
    // With 3 labels, the first two calls leave DoSkipLL false and the third sets it.
    DoSkipLL = LLOnlyOneLabel || LLActLabel >= LLMaxLabel;
    // The counter must return to 0 when a row is finished, or the next row would start in the
    // middle of its count and skip the question above. A dummy call resets it too, so that it does
    // not use up a label of the real run.
    if (mode == TLLDefineMode::lldmDummy || DoSkipLL) LLActLabel = 0;
    // The labels of one row: the walk ends after them.
    if (LLPrintThisLabelRecNo > 0 && mode == TLLDefineMode::lldmReal && DoSkipLL) GoBottom();
}

// Also called with an empty record while the variables are only being defined, so blank fields
// must pass through every step. The row's values go under `praefix`; those of the article go under
// the fixed names "Pos" and "Mat".
void TNbxLaHistTable::RecordToLL(tables::TReportTarget& ll, bool isEuro, const TLaHist* hist,
                                 std::string_view praefix) {
    if (!hist) return;
    const TLaHistRec& r = hist->Rec;
    auto text = [&](const char* name, const std::string& v) {
        ll.DefineField(name, TReportValue::Text(v), praefix);
    };
    auto number = [&](const char* name, double v) { ll.DefineField(name, TReportValue::Number(v), praefix); };
    const std::string kat = rtl::Trim(r.Kat.Str()), typ = rtl::Trim(r.Typ.Str());
    const bool order = !kat.empty() && kat[0] == 'X';
    const std::string fremd = rtl::Trim(r.Fremd.Str());
    const char orderLetter = runtime::DokTypPrefixLetter(runtime::dtBst);
    // Only a reference of at least 7 characters that begins with the order letter is treated as an
    // order number and formatted as one.
    const bool orderRef = order && rtl::Utf8Length(fremd) >= 7 && fremd[0] == orderLetter;

    text("Liste", ListNameLL);
    text("OrtAuswahl", OrtNameLL);
    text("ID", r.ID.Str());
    text("Kat", kat);
    text("Typ", typ);
    TLaKatTypRec name{};
    text("KatText", !kat.empty() && kat != "-" && GetLaKatName(kat, name) ? name.Name.Str() : std::string());
    std::string typText;
    // Tested before the name table: a row of type "A" with a change of +5 is shown as
    // "Rückbuchung", with -5 it gets the normal name of its type.
    if (typ == "A" && r.BestandAend > 1e-6)
        typText = "Rückbuchung";
    else if (!typ.empty() && GetLaTypName(typ, name))
        typText = name.Name.Str();
    text("TypText", typText);
    number("Details", r.Details);
    text("Ort", r.Ort.Str());
    text("Lief", r.Lief.Str());
    text("Nr", r.Nr.Str());
    ll.DefineField("LabelWithLief", TReportValue::Bool(LLLabelWithLief), praefix);
    text("ME", r.ME.Str());
    text("Kurztext", r.Bez.Str());
    text("Personal", r.Personal.Str());
    text("PersonalName", GetPersonalName(r.Personal.Str()));
    text("Dokument", FormatDokNrWithType(rtl::Trim(r.Dok.Str())));
    text("Projekt", FormatDokNr(rtl::Trim(r.Prj.Str())));
    text("Fremd", fremd);
    // The remark is held as Windows-1252 bytes and has to be converted; passed on unchanged, its
    // umlauts would be broken in UTF-8 text.
    text("Bemerkung", rtl::Cp1252ToUtf8(hist->Bemerkung.Bytes()));
    number("Alt", r.BestandAlt);
    number("Aenderung", r.BestandAend);
    number("Neu", r.BestandNeu);
    number("WertAlt", ToEuroIf(isEuro, 2, r.WertAlt));
    number("Mittl_EK", ToEuroIf(isEuro, 2, r.WertAend));
    ll.DefineField("Datum", TReportValue::Date(r.Wann), praefix);
    number("DokumentLineID", r.DokLineID);
    number("Lageranteil", r.LagerAnteil);
    const std::string masks =
        runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(runtime::dtBst) : std::string();
    text("Bestellung", orderRef ? runtime::DokNrKeyToDisplay(fremd, masks) : std::string());
    // An order row keeps its delivery date in BestandNeu. If that equals the change, it is a
    // quantity and no date: 45000 with a change of 10 is a delivery date, 10 with a change of 10
    // is none and gives 0.
    const bool delivery = order && r.BestandNeu > 0 && std::fabs(r.BestandNeu - r.BestandAend) >= 1e-7;
    ll.DefineField("LieferDatum", TReportValue::Date(delivery ? std::floor(r.BestandNeu) : 0), praefix);
    number("BestellMenge", r.BestandAend);
    number("BestellEK", ToEuroIf(isEuro, 2, r.WertAend));
    number("BestellLineID", r.BstLineID);
    double lieferEK = 0, geliefert = 0;
    // Runs a query on BstTable for each order row, without the buffer that DeliveredOfCurrentRow
    // keeps. Other rows report 0 for both values.
    if (order) GetDeliveredOfOrderLine(BstTable, r, lieferEK, geliefert);
    number("Geliefert", geliefert);
    number("LieferEK", ToEuroIf(isEuro, 2, lieferEK));
    // On these rows UmOrt carries a supplier code instead of a location. The name is found only if
    // InitializeListen has filled the supplier list before.
    text("RealLief", kat == "U" && typ == "Z" && rtl::Trim(r.ID.Str()) == "O"
                         ? GetSupplierText(rtl::Trim(r.UmOrt.Str()))
                         : std::string());
    number("VorgangsID", r.BuchID);
    text("UmOrt", r.UmOrt.Str());

    // The article of the master data.
    runtime::TPositionRec a{};
    a.ID = 'M';
    // The key is trimmed and in upper case; the record then serves as both the search key and the
    // result of the read.
    a.Lief_Gew = rtl::UpperCase(rtl::Trim(r.Lief.Str()));
    a.Nr = rtl::UpperCase(rtl::Trim(r.Nr.Str()));
    runtime::IBraskoMasterData& lib = runtime::BraskoData();
    // The long texts are read only if the report uses them, which spares the extra work for each
    // row.
    const bool longTexts = IsLongTextUsed(&ll, "Mat");
    const bool found = lib.BraskoReadArtikel(a, longTexts);
    TLaArticleTexts texts;
    if (!found) {
        // Clears the search key as well, so a missing article prints empty values and not its own
        // key; "InStamm" tells the report which case it is.
        a = {};
    } else if (longTexts) {
        // These two calls name no article, so they must directly follow the successful read above,
        // before another article is read.
        texts.Langtext = lib.BraskoArtikelLangtext();
        texts.Meldung = lib.BraskoArtikelMeldung();
    }
    const runtime::TPosCurKosten& k = a.Kosten[isEuro ? 1 : 0];
    ll.DefineField("InStamm", TReportValue::Bool(found), "Pos");
    ll.DefineField("EK", TReportValue::Number(k.MatEK), "Pos");
    ll.DefineField("VK1", TReportValue::Number(k.MatVK[0]), "Pos");
    ll.DefineField("VK2", TReportValue::Number(k.MatVK[1]), "Pos");
    ll.DefineField("VK3", TReportValue::Number(k.MatVK[2]), "Pos");
    ll.DefineField("Kurztext", TReportValue::Text(a.Kurztext.Str()), "Pos");
    ll.DefineField("ME", TReportValue::Text(a.ME.Str()), "Pos");
    ll.DefineField("VerpEinh", TReportValue::Text(a.VerpEinh.Str()), "Pos");
    DefineMatLLVariables(&ll, &a, "Mat", isEuro, &texts);

    // The stock groups of the position, only when the report uses them.
    std::string groups, bez, nrs;
    if (ll.IsFieldUsed("LagergruppenBezUndNr", praefix) || ll.IsFieldUsed("LagergruppenBez", praefix) ||
        ll.IsFieldUsed("LagergruppenNr", praefix)) {
        try {
            // Created once and kept for the following rows. If the file is missing or does not
            // open, the object stays and no further attempt is made; the check before the search
            // then leaves the groups empty.
            if (!refTableLL_) {
                refTableLL_ = std::make_unique<TNbxLaRefTable>(directory_);
                // Without a group file there are no groups to show.
                if (rtl::FileExists(refTableLL_->DBFFileName()) && refTableLL_->Open()) {
                    refTableLL_->SetSpeedMode(true);
                    refTableLL_->SetOrder(3);
                }
            }
            TLaPosRec p{};
            p.Ort = r.Ort.Str();
            p.Lief = r.Lief.Str();
            p.Nr = r.Nr.Str();
            rtl::TStringList list;
            // Sorting is switched on before the list is filled, so the groups are printed in the
            // order of their text.
            list.SetSorted(true);
            if (refTableLL_->Active() || refTableLL_->Engine().IsOpen())
                FindGroupsOfPosition(refTableLL_.get(), p, '1', true, &list, false, nullptr, nullptr,
                                     nullptr);
            for (int i = 0; i < list.Count(); ++i) {
                const std::string& line = list[i];
                // The object slot holds a number, not a pointer: how many characters of the line
                // belong to the group number. With 2, "12 Schrauben" is split into "12" and
                // "Schrauben"; a length that covers the whole line makes the line serve as both
                // number and text.
                const std::size_t nrLen = reinterpret_cast<std::uintptr_t>(list.Objects(i));
                const bool whole = nrLen >= rtl::Utf8Length(line);
                const std::string nr = whole ? line : rtl::Utf8Left(line, nrLen);
                const std::string text =
                    whole ? line : rtl::Trim(rtl::Utf8Copy(line, nrLen + 2, std::string::npos));
                // The line break goes before every entry but the first, so no text ends in an
                // empty line and the three lists stay parallel line by line.
                if (i > 0) {
                    groups += "\r\n";
                    bez += "\r\n";
                    nrs += "\r\n";
                }
                groups += line;
                bez += text;
                nrs += nr;
            }
        } catch (const std::exception& e) {
            // A failure here does not stop the report: the message is shown and the groups
            // collected up to then are printed.
            tables::ShowTableException(e.what());
        }
    }
    text("Lagergruppen", groups);
    text("LagergruppenBez", bez);
    text("LagergruppenNr", nrs);
}

}  // namespace warehouse
