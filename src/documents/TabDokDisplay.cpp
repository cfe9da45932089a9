// How a register list shows one kind: column optics, the texts of the keyed fields and the sort
// orders of the kind's tag group.
#include <algorithm>

#include "documents/TabDok.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "ui/ColorItemFiles.h"
#include "ui/ItemFiles.h"

namespace documents {

using runtime::TAllDokTyp;
using tables::TField;

namespace {

// The options may not be loaded. The number conversions then get an empty mask.
std::string Mask(TAllDokTyp kind) {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(kind) : std::string();
}

// Stands in for the number of a foreign file: "/daten/fremd/skizze_garten.pdf" becomes "SKIZZE_G".
std::string FileStem8(const std::string& path) {
    std::string name = rtl::ExtractFileName(rtl::Trim(path));
    return rtl::UpperCase(name.substr(0, std::min<std::size_t>(8, name.size())));
}

// Both ends of a range count, so {10, 10} means field 10 alone.
bool In(int n, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [a, b] : ranges)
        if (n >= a && n <= b) return true;
    return false;
}

}  // namespace

// File kinds show their title field, because their number says nothing to the user. For the rest
// the kind name is followed by the number, and the name brings its own trailing blank: kind 1 with
// AV90001 and the mask jjmm-nnnn gives "Angebot 2109-0001". Kinds that keep free numbers, dteAnl
// and those above 21, skip the conversion, which expects a key.
std::string DokIdDisplayText(TAllDokTyp kind, const std::string& name, const std::string& typUndNr) {
    if (kind == runtime::dtText || kind == runtime::dteFrmd) return rtl::Trim(typUndNr);
    std::string nr = rtl::Trim(name);
    if (kind == runtime::dteAnl || kind > 21) return DokumentKindName(kind) + nr;
    return DokumentKindName(kind) + runtime::DokNrKeyToDisplay(nr, Mask(kind));
}

// The number column on its own, without the kind name. A foreign file shows its stored number if
// that contains a slash, as in "12/4711"; otherwise the start of its file name takes its place.
std::string DokNameDisplayText(TAllDokTyp kind, const std::string& name, const std::string& typUndNr) {
    std::string nr = rtl::Trim(name);
    if (kind == runtime::dteFrmd) return nr.find('/') != std::string::npos ? nr : FileStem8(typUndNr);
    if (kind == runtime::dteAnl || kind > 21) return nr;
    return runtime::DokNrKeyToDisplay(nr, Mask(kind));
}

// The way back from the shown number to the stored key: "2109-0001" typed for an offer becomes
// AV90001. Kinds without a masked number are stored as typed. The conversion can answer with an
// empty key when the input does not fit the mask, so callers must expect one.
std::string DokNameInputToKey(TAllDokTyp kind, const std::string& typed) {
    if (kind == runtime::dteFrmd || kind == runtime::dteAnl || kind == runtime::dteMahn || kind > 21)
        return typed;
    return runtime::DokNrDisplayToKey(kind, typed, Mask(kind));
}

// A reference to a foreign row whose number starts with a slash points to a project folder (see
// IsProjOrdner), not to a document, and counts as none. The test for an empty number has to come
// first, since nr[0] is read after it.
std::string DokBezugDisplayText(TAllDokTyp refKind, const std::string& refName) {
    std::string nr = rtl::Trim(refName);
    if (nr.empty()) return "nicht abgeleitet";
    if (refKind == runtime::dteFrmd && nr[0] == '/') return "nicht abgeleitet";
    return DokumentKindName(refKind) + DokNumberDisplayText(refKind, nr);
}

// A project key has at least seven characters, such as PV90001. Shorter leftovers like "PV92"
// count as no project and are not given to the conversion.
std::string DokProjDisplayText(const std::string& projName) {
    std::string nr = rtl::Trim(projName);
    if (nr.size() < 7) return "nicht zugeordnet";
    return runtime::DokNrKeyToDisplay(nr, Mask(runtime::dtProj));
}

// A mark that is not known here is shown as stored, and so is the empty one.
std::string DokTarDisplayText(const std::string& tar) {
    if (tar == "A") return "Abschlags-Rng";
    if (tar == "S") return "Schluss-Rng";
    if (tar == "T") return "Teil-Rng";
    return tar;
}

// Switches the whole list to one kind. StdFieldOptic is set first because GetStdFieldOptic and
// GetSortStrings choose by it, and the reload at the end must already find the new kind along with
// its ini sections.
void TNbxDokumentTable::SetStdFieldOptic(TAllDokTyp kind) {
    StdFieldOptic = kind;
    // The word tables may hold null pointers and padding blanks. Both are dealt with here before
    // the text is cut to at most n characters.
    auto cut = [](const char* s, std::size_t n) {
        std::string t = rtl::Trim(s ? s : "");
        return t.substr(0, std::min(n, t.size()));
    };
    // The word tables have kAllDokTypCount entries. For a kind beyond them they must not be read,
    // and the words set before stay in place.
    if (kind < runtime::kAllDokTypCount) {
        sArtikel = rtl::LowerCase(cut(runtime::DokTypArtikel[kind], 3));
        sEndung = cut(runtime::DokTypGenitiv[kind], 2);
        sName = rtl::Trim(DokumentKindName(kind));
        sEndungMehrzahl = cut(runtime::DokTypPlural[kind], 3);
    }
    // The section name ends in the letter of the kind, so that each kind keeps its own column
    // settings: "Dokument3" for invoices, "DokumentL" for the resource plan.
    SetIniSection(std::string("Dokument") + runtime::DokTypLetter(kind));
    switch (kind) {
        case runtime::dtProj:
            SetIniSectionDL("DisplayLabel_Proj");
            break;
        case runtime::dtBst:
            SetIniSectionDL("DisplayLabel_Best");
            break;
        case runtime::dtText:
            SetIniSectionDL("DisplayLabel_Text");
            break;
        default:
            SetIniSectionDL("DisplayLabel");
            break;
    }
    IDForQueryTable = kind == runtime::dtProj ? "PROJ" : "DOK";
    ReportMask = DokumentReportMask(kind);
    // An open list takes the kind's columns at once.
    if (Active()) LoadFieldConfig();
}

// Answers in layers: the base class fills in the static optic, the switch changes it for the
// current kind, and the last line settles hidden against visible. Field numbers start at 1; a
// number outside the table gives a hidden column and no error.
void TNbxDokumentTable::GetStdFieldOptic(int fieldNo, tables::TFieldOptic& o) {
    TNbxArchivADSTable::GetStdFieldOptic(fieldNo, o);
    if (fieldNo < 1 || fieldNo > kDokumentNumFields) {
        o.Hid = true;
        o.Vis = false;
        return;
    }
    const int n = fieldNo;
    // The name may be null for a field without a record; an empty string then matches none of the
    // comparisons below.
    const std::string field = o.FieldName ? o.FieldName : "";
    switch (StdFieldOptic) {
        case runtime::dtProj:
            if (In(n, {{3, 5}, {10, 10}, {13, 16}, {19, 20}, {22, 23}, {25, 27}, {35, 35}})) o.Hid = true;
            if (field == "DATUM") o.DL = "Beginn";
            if (field == "ABSNETTO") o.DL = "Budget", o.Hid = false;
            if (field == "POSTAUSDAT") o.DL = "Ende", o.Vis = true;
            if (field == "HATABLEIT") o.DL = "Buchungssperre", o.Hid = false;
            break;
        case runtime::dtRng:
        case runtime::dtGut:
            if (n == 8 || n == 9 || n == 41) o.Hid = false;
            if (n == 22) o.Hid = false, o.Vis = true;
            break;
        case runtime::dtBst:
            if (field == "KUNDE") o.DL = "Lief-Nr";
            if (field == "KUNDESUCH") o.DL = "Lieferant";
            break;
        case runtime::dtNaka:
            if (In(n, {{10, 10}, {13, 16}, {20, 20}})) o.Hid = true;
            break;
        case runtime::dtText:
            // Number and file name change roles: NAME is hidden and moves back to position 8,
            // while TYPUNDNR takes position 2 with the same heading.
            if (field == "NAME") o.DL = "Dateiname", o.Hid = true, o.Index = 8;
            if (field == "TYPUNDNR") o.DL = "Dateiname", o.Vis = true, o.Index = 2;
            if (In(n, {{13, 16}, {20, 20}})) o.Hid = true;
            break;
        case runtime::dtAufm:
        case runtime::dtHolz:
            if (In(n, {{13, 16}, {20, 20}})) o.Hid = true;
            break;
        case runtime::dteFrmd:
            if (n == 1) o.Hid = false, o.Vis = true;
            if (n == 2 || n == 6 || n == 7) o.Vis = false;
            if (n == 8 || n == 9) o.Hid = false;
            if (field == "DATUM") o.Index = 0;
            break;
        case runtime::dteVert:
            if (n == 2 || n == 6 || n == 7) o.Vis = false;
            if (field == "TYPUNDNR") o.DL = "Dateiname", o.Vis = true;
            if (field == "DATUM") o.Index = 0;
            if (In(n, {{13, 20}, {22, 40}})) o.Hid = true;
            break;
        case runtime::dteMahn:
            // Of the fields 1 to 40 the ones left alone are 3, 10, 11, 12, 16 and 23. Fields from
            // 41 on keep the static optic.
            if (n <= 40 && n != 3 && n != 16 && n != 23 && (n < 10 || n > 12)) o.Hid = true;
            if (n == 10) o.Vis = true;
            if (n == 11) o.Vis = false;
            if (n == 12) o.Index = 0;
            break;
        case runtime::dteBau:
            if (n == 1) o.Hid = false, o.Vis = true;
            if (n == 2) o.Vis = false;
            if (n == 8 || n == 9) o.Hid = false;
            if (field == "WVORLAGE") o.Index = 0, o.DW = 15, o.Vis = true;
            break;
        default:
            break;
    }
    // Has to stay last. Many cases set only Hid, and the static optic may have left Vis on;
    // without this line a column could be hidden and visible at once.
    if (o.Hid) o.Vis = false;
}

// The base class builds the list for the tag group of offers, and the result is then moved to the
// group of the current kind. Invoices start at tag 21 and offers at 9, so tag 9 becomes 9 + 21 - 9
// = 21, and so on up the list.
bool TNbxDokumentTable::GetSortStrings(rtl::TStringList* list) {
    // The flag is switched on just for the base call, so that the entries carry their tag numbers,
    // and gets its former value back.
    const bool objects = UseSortTabObjects;
    UseSortTabObjects = true;
    const bool ok = TNbxArchivADSTable::GetSortStrings(list);
    UseSortTabObjects = objects;
    if (!ok) return false;
    const TAllDokTyp kind = StdFieldOptic;
    // No tag group holds the rows of the module kinds: they offer no sort order of their own.
    if (kind > runtime::dtHolz) {
        list->Clear();
        return true;
    }
    // Reached only by kinds up to dtHolz, the ones with a tag group to look up.
    for (int i = 0; i < list->Count(); ++i)
        list->SetInteger(i, list->Integers(i) + kDokKindGroupTags[kind] - kDokKindGroupTags[runtime::dtAng]);
    // The offer list has six entries, and the kinds outside the first five cases drop the last
    // one. For projects the shift turns tags 9 to 14 into 4 to 9; without the drop, tag 9 of the
    // offer group would be offered too.
    switch (kind) {
        case runtime::dtAng:
        case runtime::dtAB:
        case runtime::dtRng:
        case runtime::dtGut:
            break;
        case runtime::dtBst:
            if (list->Count() > 1) list->SetString(1, "  Lief-Nr  ");
            break;
        case runtime::dtText:
            if (list->Count() > 0) list->SetString(0, "   Datei   ");
            [[fallthrough]];
        default:
            if (list->Count() > 0) list->Delete(list->Count() - 1);
            break;
    }
    return true;
}

// Hangs the display texts on the fields. A handler first answers the stored value and replaces it
// only when the text is meant for display, so that editing and saving work on the raw key. The
// kind is read from the row at the time of the call, as one list can mix kinds. The helpers are
// captured by value, because the handlers outlive this method.
void TNbxDokumentTable::InstallDisplayHandlers() {
    auto rowKind = [](TField& f) { return DokTypOfId(f.DataSet().FieldByName("ID").AsString()); };
    auto rowText = [](TField& f, const char* name) { return f.DataSet().FieldByName(name).AsString(); };
    if (TField* f = FindField("ID"))
        f->OnGetText = [=](TField& s, std::string& text, bool display) {
            text = s.AsString();
            if (!display || rtl::Trim(text).empty()) return;
            text = DokIdDisplayText(rowKind(s), rowText(s, "NAME"), rowText(s, "TYPUNDNR"));
        };
    if (TField* f = FindField("NAME"))
        f->OnGetText = [=](TField& s, std::string& text, bool display) {
            text = s.AsString();
            if (display) text = DokNameDisplayText(rowKind(s), text, rowText(s, "TYPUNDNR"));
        };
    if (BezugNameField)
        BezugNameField->OnGetText = [=](TField& s, std::string& text, bool display) {
            text = s.AsString();
            // A project has no reference to show, so it keeps the stored text and does not get
            // "nicht abgeleitet".
            if (!display || rowKind(s) == runtime::dtProj) return;
            text = DokBezugDisplayText(DokTypOfId(rowText(s, "BEZUGID")), text);
        };
    if (ProjNameField)
        ProjNameField->OnGetText = [](TField& s, std::string& text, bool display) {
            text = s.AsString();
            if (display) text = DokProjDisplayText(text);
        };
    if (StatusField) {
        // The field is numeric but shows a word, hence the left alignment.
        StatusField->LeftAligned = true;
        StatusField->OnGetText = [=](TField& s, std::string& text, bool display) {
            text = s.AsString();
            if (!display) return;
            // Work orders have a status list of their own: status 1 reads "teil-erledigt" there
            // and "in Bearbeitung" for a project.
            if (rowKind(s) == runtime::dteAuft)
                text = ui::GetAuftStati()->Name(s.AsInteger());
            else
                text = ui::GetDokStati()->Name(s.AsInteger());
        };
    }
    if (VersandArtField) {
        VersandArtField->LeftAligned = true;
        VersandArtField->OnGetText = [](TField& s, std::string& text, bool display) {
            text = s.AsString();
            if (display) text = ui::VersandArtenList()->Name(s.AsInteger());
        };
    }
    if (TField* f = FindField("TAR"))
        f->OnGetText = [](TField& s, std::string& text, bool display) {
            text = s.AsString();
            if (display) text = DokTarDisplayText(text);
        };
}

}  // namespace documents
