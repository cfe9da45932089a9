// The text fields of a document: texts computed from the attached data, fields inserted into
// a text control and filled, the field list stored and read back.

#include "tables/TXFields.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <sstream>

#include "platform/vcl/Application.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/VrOptions.h"
#include "tables/FieldOptDlg.h"
#include "tables/TXBlobs.h"
#include "tables/TXLibrary.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

// Stands in for the owner window of the text control and keeps its notifications in arrival order.
// The control passes the value before the code, but the pairs are stored code first, so expected
// lists in the tests read {code, value}.
struct TNotes : textcontrol::TextControlHost {
    std::vector<std::pair<int, int>> notes;  // code, value
    void OnTextControlNotify(textcontrol::TextControl&, int value, int code) override {
        notes.emplace_back(code, value);
    }
};

// Builds a record holding just a kind and its parameter. It carries no id: Add takes the id from
// the caller, while InsertField returns the one it gave the field.
TTXFieldRecord Rec(TTX_FieldTypes kind, std::string_view data = "") {
    TTXFieldRecord r;
    r.Typ = kind;
    r.Data = data;
    return r;
}

// The member order matters. `fields` keeps plain pointers to the control and to `options`, and
// members are destroyed in reverse order, so both must stay declared before it. The control in
// turn reports to `host`, which is therefore declared before `tx`.
class TXFieldsTest : public TablesTest {
  protected:
    // Fills the address, dunning and contract records but attaches none of them to `fields`. Each
    // test sets the pointers it needs, which lets it look at the captions shown without data first
    // and at the real texts afterwards.
    void SetUp() override {
        TablesTest::SetUp();
        options.SetVarloIni(new runtime::TVrIniFile(services.mainIni));
        options.SetStringEntry(runtime::seFirmenname, "Muster Bau GmbH");
        options.SetStringEntry(runtime::seOrt, "Bonn");
        options.SetStringEntry(runtime::seSerienNummer, "S/N: {S/N}");
        options.SetStringEntry(runtime::seZSSerienNummer, "Zählerstand {S/N}");
        options.SetIntEntry(runtime::ieFieldColor, 0x0000FF);
        options.SetIntEntry(runtime::ieFieldColorFreeStyle, 0x00FF00);
        tx = NewTextControl(&host, 1, nullptr, 0);
        fields = std::make_unique<TTXFields>(tx.get());
        fields->Options = &options;
        // The fixed day makes the date texts predictable: an offset of 14 gives 15.02.2024, and an
        // offset of -3 crosses the month end and gives 29.01.2024.
        fields->Today = [] { return rtl::StrToDate("01.02.2024"); };

        adr.Nr = "10042";
        adr.Fa_Titel = "Meier & Söhne";
        adr.Name = "Meier";
        adr.HerrFrau = "Herr";
        adr.Funk_Priv = "0171 123";
        adr.Ort = "Köln";
        adr.SEPAMandatDat = rtl::StrToDate("15.01.2024");
        mahn.RechNr = "R-2024-17";
        // The four amounts differ so that a total shows which of them was read: 100,00 alone,
        // 102,50 with interest, 110,00 with the fee, and 112,50 with both.
        mahn.Betrag = "100,00";
        mahn.Gesamt = "112,50";
        mahn.Gesamt_Zins = "102,50";
        mahn.Gesamt_MahnGeb = "110,00";
        vertrag.VertragNr = "V-7";
    }
    std::string Text() { return tx->GetText(); }

    runtime::TVrOptions options;
    TNotes host;
    std::unique_ptr<textcontrol::TextControl> tx;
    std::unique_ptr<TTXFields> fields;
    runtime::TAdressenRec adr{};
    TMahnFieldContents mahn;
    TVertragFieldContents vertrag;
};

TEST_F(TXFieldsTest, FieldKindsGiveTheirTextsFromTheDocumentsData) {
    runtime::TDokumentRec dok{};
    dok.IsEuro = true;
    // The blanks around the number are deliberate: the field text must come out as "S/N: 4711", so
    // the number is trimmed before it replaces {S/N}. The blank belonging to the option text
    // stays, as the "S/N: " result without any number shows.
    std::string serial = "  4711  ";
    TTXDokTotals totals;
    struct Case {
        TTX_FieldTypes kind;
        const char* data;
        std::string text;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(fields->FieldText(c.kind, c.data), c.text) << int(c.kind);
    };
    // Nothing attached: the recipient and dunning kinds show their caption, the rest what the
    // options and the day give.
    check({
        {tft_Heute, "", "01.02.2024"},
        {tft_HeuteOffset, "14", "15.02.2024"},
        {tft_Firmenname, "", "Muster Bau GmbH"},
        {tft_Ort, "", "Bonn"},
        {tft_KuName1, "", "{Name1}"},
        {tft_MRngNummer, "", "{Rechnungs-Nr}"},
        {tft_VertragNr, "", " "},
        {tft_GesBetrag, "", " "},  // amounts come with the document's totals
        {tft_Seriennummer, "", "S/N: "},
    });

    // From here on the manager reads through these pointers at every FieldText call. Later changes
    // to `dok`, `totals`, `serial` or `adr` therefore show in the next text without attaching
    // anything again.
    fields->PDokRec = &dok;
    fields->PAdrRec = &adr;
    fields->PMahnFieldCont = &mahn;
    fields->PVertragFieldCont = &vertrag;
    fields->PSerienNr = &serial;
    check({
        {tft_CurrencyStr, "", options.GetWaehrung(true)},
        {tft_KuNr, "", "10042"},
        {tft_KuFirma, "", "Meier & Söhne"},
        {tft_KuName1, "", "Meier"},
        {tft_KuOrt, "", "Köln"},
        {tft_KuTel, "", "0171 123"},  // no telephone: the mobile one
        {tft_KuHerrFrau, "", "Herr"},
        {tft_KuHerrnFrau, "", "Herrn"},
        {tft_KuAnredeEndung, "", "er"},
        {tft_KuSepaMandatDat, "", "15.01.2024"},
        {tft_MRngNummer, "", "R-2024-17"},
        {tft_MGesamt, "", "100,00"},  // neither interest nor fee in the text
        {tft_VertragNr, "", "V-7"},
        {tft_VertragArt, "", " "},  // empty in the contract
        {tft_Seriennummer, "", "S/N: 4711"},
    });
    dok.IsEuro = false;
    EXPECT_EQ(fields->FieldText(tft_CurrencyStr, ""), options.GetWaehrung(false));
    fields->PDokData = &totals;
    totals.ZSSerienNummer = true;
    EXPECT_EQ(fields->FieldText(tft_Seriennummer, ""), "Zählerstand 4711");

    // One row is one address with the three texts derived from it. "HERR" is recognised whatever
    // its case, and the n is appended to the spelling found, giving "HERRn". Without a salutation
    // the result depends on the contact person: with none it is the general "Damen und Herren" and
    // ending "e"; with "Frau Lang" both salutation texts are empty and the ending is a single
    // blank.
    struct Salutation {
        const char* herrFrau;
        const char* ansprech;
        std::string herrFrauText, herrnText, ending;
    };
    for (const Salutation& s :
         {Salutation{"Frau", "", "Frau", "Frau", "e"}, Salutation{"HERR", "", "HERR", "HERRn", "er"},
          Salutation{"Familie", "", "Familie", "Familie", "e"},
          Salutation{"", "", "Damen und Herren", "Damen und Herren", "e"},
          Salutation{"", "Frau Lang", "", "", " "}}) {
        adr.HerrFrau = s.herrFrau;
        adr.Ansprech = s.ansprech;
        EXPECT_EQ(fields->FieldText(tft_KuHerrFrau, ""), s.herrFrauText) << s.herrFrau;
        EXPECT_EQ(fields->FieldText(tft_KuHerrnFrau, ""), s.herrnText) << s.herrFrau;
        EXPECT_EQ(fields->FieldText(tft_KuAnredeEndung, ""), s.ending) << s.herrFrau;
    }

    // The total follows the dunning kinds the text holds.
    struct Total {
        // The dunning kinds put into the field list before the total is asked for. The total is
        // chosen by looking through that list, not by the amounts: interest and fee together give
        // Gesamt, interest alone Gesamt_Zins, the fee alone Gesamt_MahnGeb. The earlier check with
        // an empty list got the bare Betrag.
        std::vector<TTX_FieldTypes> used;
        std::string text;
    };
    for (const Total& t : {Total{{tft_MZinsen, tft_MahnGeb}, "112,50"}, Total{{tft_MZinsen}, "102,50"},
                           Total{{tft_MahnGeb}, "110,00"}}) {
        // Without clearing, kinds from the previous row would still count as used and change the
        // total. The ids start again at 1 because element 0 is never a field.
        fields->Clear();
        int id = 1;
        for (TTX_FieldTypes k : t.used)
            fields->Add(Rec(k), id++);
        EXPECT_EQ(fields->FieldText(tft_MGesamt, ""), t.text);
    }

    // The owner's address wins while a document is attached.
    runtime::TAdressenRec other{};
    other.Name = "Schulz";
    // While PDokRec is set, the record from this callback goes before PAdrRec. Once PDokRec is
    // null the callback no longer decides, and the name comes from the attached `adr` again.
    fields->OnGetAssignedAdrRec = [&] { return &other; };
    EXPECT_EQ(fields->FieldText(tft_KuName1, ""), "Schulz");
    fields->PDokRec = nullptr;
    EXPECT_EQ(fields->FieldText(tft_KuName1, ""), "Meier");
}

TEST_F(TXFieldsTest, ADocumentTextWithPlaceholdersIsFilledFromTheDocument) {
    tx->SetText("Sehr geehrt");
    tx->SetCaret(tx->TextLength());
    // The text "ignored" has no effect because this kind is computed. No blank is added either, so
    // that the ending joins "geehrt" directly; the blank before the next word is typed separately.
    const int ending = fields->InsertField(Rec(tft_KuAnredeEndung), "ignored", "", true, false);
    tx->ReplaceSelection(" ");
    const int herrn = fields->InsertField(Rec(tft_KuHerrnFrau), "", "", false, false);
    const int name = fields->InsertField(Rec(tft_KuName1), "", ",", true, false);
    tx->ReplaceSelection("\nwir mahnen die Rechnung ");
    const int nr = fields->InsertField(Rec(tft_MRngNummer), "", "", false, false);
    tx->ReplaceSelection("vom ");
    // This field shows its date at once, since it needs only its own parameter and the current
    // day. The recipient and dunning fields around it show captions until their data is attached.
    const int today = fields->InsertField(Rec(tft_HeuteOffset, "-3"), "", ".", true, false);
    const int free = fields->InsertField(Rec(tft_FreeStyle), "", "", false, false);
    EXPECT_EQ(std::vector<int>({ending, herrn, name, nr, today, free}), std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Text(),
              "Sehr geehrt{-er/-e} {Herrn/Frau} {Name1},\nwir mahnen die Rechnung {Rechnungs-Nr} vom "
              "29.01.2024.  ");
    EXPECT_EQ(fields->FieldArray[6].Typ, tft_FreeStyle);
    EXPECT_EQ(fields->GetFieldText(6), " ");  // a free field with no text holds a blank
    EXPECT_EQ(tx->Document().FormatAt(0).color, textcontrol::kAutoColor);
    // Stored positions count from 1 and include the last character. "Sehr geehrt" takes 1 to 11,
    // so the eight characters of "{-er/-e}" take 12 to 19.
    EXPECT_EQ(int(fields->FieldArray[1].Pos), 12);
    EXPECT_EQ(int(fields->FieldArray[1].PosEnd), 19);

    fields->PAdrRec = &adr;
    fields->PMahnFieldCont = &mahn;
    // The texts change length, so each replacement moves the fields behind it. Afterwards "er"
    // lies at 12 to 13, "Herrn" at 15 to 19 and "Meier" at 21 to 25. The chain may be suspended
    // during the update but must be running again when it returns.
    fields->UpdateFields(true);
    EXPECT_EQ(Text(), "Sehr geehrter Herrn Meier,\nwir mahnen die Rechnung R-2024-17 vom 29.01.2024.  ");
    EXPECT_FALSE(tx->ChainSuspended());
    // The stored positions follow the new texts.
    EXPECT_EQ(int(fields->FieldArray[3].Pos), 21);
    EXPECT_EQ(int(fields->FieldArray[3].PosEnd), 25);
    EXPECT_EQ(fields->GetFieldText(3), "Meier");
    EXPECT_EQ(fields->EndOfLastField(), int(fields->FieldArray[6].PosEnd) + 1);

    // Stored with the plain text and read back: the fields come back over their ranges.
    const std::string stored = fields->SaveToAnsiString();
    ASSERT_EQ(stored.size(), 6 * TXFieldRecordSize);
    const std::string plain = Text();
    // The stored positions are offsets into exactly this text. Any other text, even one character
    // longer at the front, would put the re-created fields over the wrong words.
    tx->SetText(plain);
    TTXFields again(tx.get());
    again.LoadFromAnsiString(stored);
    again.ReCreateFields();
    ASSERT_EQ(again.Count(), 6);
    EXPECT_EQ(again.GetFieldText(3), "Meier");
    EXPECT_EQ(again.GetFieldText(4), "R-2024-17");
    // No data is attached to `again`, and none is needed: the captions follow from kind and
    // parameter. That "-3" appears in the date caption also shows that the parameter survived
    // storing.
    again.ResetFields();  // every field shows what it stands for
    EXPECT_EQ(Text(),
              "Sehr geehrt{-er/-e} {Herrn/Frau} {Name1},\nwir mahnen die Rechnung {Rechnungs-Nr} vom "
              "{heutiges Datum + -3 Tage}.{} ");  // the free field has no parameter
    again.AllFieldsToText();
    EXPECT_EQ(again.Count(), 0);
    EXPECT_TRUE(tx->Document().Fields().empty());
    EXPECT_NE(Text().find("{Name1}"), std::string::npos);  // the texts stay
}

TEST_F(TXFieldsTest, SlotsAndTheirEdges) {
    EXPECT_EQ(fields->Count(), 0);
    EXPECT_EQ(fields->EndOfLastField(), 0);
    fields->Add(Rec(tft_Heute), 0);  // no slot 0
    EXPECT_EQ(fields->Count(), 0);
    // Adding id 5 to an empty list grows it to five elements and leaves 1 to 4 as free slots.
    // Count is therefore the highest element, not the number of fields in use.
    fields->Add(Rec(tft_Heute), 5);
    EXPECT_EQ(fields->Count(), 5);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(fields->FieldArray[static_cast<std::size_t>(i)].Typ, tft_None);
    fields->Add(Rec(tft_KuNr), 2);
    fields->DeleteField(5);  // the highest: the array shrinks to the last slot in use
    EXPECT_EQ(fields->Count(), 2);
    fields->DeleteField(2);
    EXPECT_EQ(fields->Count(), 0);

    // A slot whose field the control no longer holds is dropped when asked.
    tx->SetText("abc");
    // Add writes the record only and creates nothing in the control. IDOK then finds no field 3
    // there, frees the slot, and the list shrinks back to empty.
    fields->Add(Rec(tft_KuNr), 3);
    EXPECT_FALSE(fields->IDOK(3));
    EXPECT_EQ(fields->Count(), 0);

    for (std::size_t n :
         {std::size_t{0}, std::size_t{64}, std::size_t{65}, std::size_t{130}, std::size_t{150}}) {
        // A record takes 65 bytes and an incomplete one at the end is ignored: 64 bytes give no
        // record, 150 bytes give two with 20 left over. Records of free slots still count here,
        // unlike after DeleteField, which trims them from the end.
        fields->LoadFromAnsiString(std::string(n, '\0'));
        EXPECT_EQ(fields->Count(), static_cast<int>(n / 65)) << n;
    }
}

TEST_F(TXFieldsTest, UpdateLeavesATextDifferingOnlyInCaseAndDeleteClosesTheGap) {
    tx->SetText("Kunde ");
    tx->SetCaret(tx->TextLength());
    const int id = fields->InsertField(Rec(tft_KuName1), "", "", false, false);
    tx->ReplaceSelection("aus Köln");
    fields->UpdateSingleFieldWithStr(id, "meier");
    EXPECT_EQ(fields->GetFieldText(id), "meier");
    // The comparison ignores case, so "MEIER" counts as the text already shown and the field keeps
    // "meier".
    fields->UpdateSingleFieldWithStr(id, "MEIER");
    EXPECT_EQ(fields->GetFieldText(id), "meier");
    EXPECT_EQ(Text(), "Kunde meier aus Köln");

    // A serial-number field takes the position's serial numbers with it.
    std::string serial = "4711";
    runtime::TPositionRec pos{};
    fields->PPosRec = &pos;
    fields->PSerienNr = &serial;
    tx->SetCaret(tx->TextLength());
    tx->ReplaceSelection("\n");
    const int sn = fields->InsertField(Rec(tft_Seriennummer), "", "", true, false);
    EXPECT_EQ(Text(), "Kunde meier aus Köln\nS/N: 4711");

    host.notes.clear();
    // Although the flag is false, one of the two blanks around the field goes with it; otherwise
    // "Kunde" and "aus" would stand two blanks apart. The owner hears of the deleted field first,
    // with the field id, and then of the changed list, with the control's id.
    fields->DeleteTXField(id, false);
    EXPECT_EQ(Text(), "Kunde aus Köln\nS/N: 4711");
    EXPECT_EQ(host.notes, (std::vector<std::pair<int, int>>{{textcontrol::TXN_FIELDDELETED, id},
                                                            {textcontrol::TXN_FIELDSCHANGED, tx->Id()}}));
    EXPECT_FALSE(fields->IDOK(id));
    // Deleting this kind also empties the string behind PSerienNr, so the caller's own data
    // changes, not just the text.
    fields->DeleteTXField(sn, true);  // with the line feed before it
    EXPECT_EQ(Text(), "Kunde aus Köln");
    EXPECT_EQ(serial, "");
    EXPECT_EQ(fields->Count(), 0);
}

TEST_F(TXFieldsTest, FileCopyAndTheNextFreeField) {
    tx->SetText("");
    const int a = fields->InsertField(Rec(tft_FreeStyle, "eins"), "eins", "", false, false);
    const int b = fields->InsertField(Rec(tft_KuNr), "", "", false, false);
    const int c = fields->InsertField(Rec(tft_FreeStyle), "drei", "", false, false);
    ASSERT_EQ(Text(), "eins {Kunden-Nummer} drei ");
    // An arbitrary value in a flag byte, there to show after loading that the flags are stored
    // along with the parameter.
    fields->FieldArray[static_cast<std::size_t>(a)].FlagsX[6] = 9;

    // Free fields from a position: forward the nearest start, backward the nearest end.
    EXPECT_EQ(fields->FindNextFreeEditTXFieldID(2, false, false), c);
    EXPECT_EQ(fields->FindNextFreeEditTXFieldID(1, false, false), a);
    EXPECT_EQ(fields->FindNextFreeEditTXFieldID(30, true, false), c);
    EXPECT_EQ(fields->FindNextFreeEditTXFieldID(20, true, false), a);
    EXPECT_EQ(fields->FindNextFreeEditTXFieldID(30, false, false), 0);

    std::stringstream file;
    ASSERT_TRUE(fields->SaveToFile(file));
    const std::string bytes = file.str();
    // The list starts with its record count, low byte first, so three fields give 03 00.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x03\x00", 2));
    TTXFields loaded(tx.get());
    std::istringstream in(bytes);
    ASSERT_TRUE(loaded.LoadFromFile(in));
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_EQ(loaded.FieldArray[1].Data.Str(), "eins");
    EXPECT_EQ(loaded.FieldArray[1].FlagsX[6], 9);
    EXPECT_EQ(loaded.FieldArray[2].Typ, tft_KuNr);
    EXPECT_EQ(int(loaded.FieldArray[2].Pos), 0);  // positions are not stored
    std::istringstream cut(bytes.substr(0, bytes.size() - 3));
    EXPECT_FALSE(loaded.LoadFromFile(cut));
    EXPECT_EQ(loaded.FieldArray[1].Data.Str(), "eins");  // what was read stays

    // Copying a part of the text takes the fields it touches.
    fields->BeforeWMCopy(6, 8);
    // Copying takes two steps: BeforeWMCopy collects the records while the selection is known, and
    // AfterWMCopy puts them on the clipboard. Selection offsets count from 0, so 6 to 8 lies
    // inside the middle field, which runs from 5 to 20.
    EXPECT_EQ(fields->ClipFields(), FieldRecordBytes(fields->FieldArray[static_cast<std::size_t>(b)]));
    vcl::Application();
    fields->AfterWMCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(kTXFieldsClipboardFormat).toStdString(),
              FieldRecordBytes(fields->FieldArray[static_cast<std::size_t>(b)]));
    // The ends of a selection may come in either order. The range 4 to 5 is just the blank between
    // two fields, and bordering on a field does not count as touching it.
    EXPECT_TRUE(fields->IsSelectionPartOfAField(8, 6));
    EXPECT_FALSE(fields->IsSelectionPartOfAField(4, 5));
    // The enclosed field is only marked through its type code and can still be found in the
    // control. The first field ends at offset 4, where the range begins, and keeps its code.
    fields->BeforeWMClear(4, 22);  // the whole of the middle field
    EXPECT_EQ(tx->Document().FindField(b)->typeCode, textcontrol::kClearedFieldTypeCode);
    EXPECT_EQ(tx->Document().FindField(a)->typeCode, textcontrol::kTextFieldTypeCode);

    EXPECT_EQ(fields->GetStatusBarText(b), "Datenfeld: Empfänger - Kunden-Nummer");
    EXPECT_EQ(fields->GetStatusBarText(a, true),
              "Datenfeld: Position - freies Textfeld: eins   ID: 1/3  Pos: 1 - 4");
    EXPECT_EQ(fields->GetStatusBarText(9), "Datenfeld mit ungültiger ID: 9/3");
    EXPECT_TRUE(fields->AnyAdrFields());
    EXPECT_TRUE(fields->IsFieldUsed(tft_FreeStyle));
    EXPECT_FALSE(fields->IsFieldUsed(tft_Heute));

    // The field list lies inside a larger file: a field the control lost since (its text was
    // deleted) is left out, and the count says so, so that a load ends at the list's end.
    tx->DeleteField(c, true);
    std::stringstream withRest;
    ASSERT_TRUE(fields->SaveToFile(withRest));
    withRest << "REST";
    TTXFields reread(tx.get());
    ASSERT_TRUE(reread.LoadFromFile(withRest));
    EXPECT_EQ(reread.Count(), 2);
    std::string rest;
    withRest >> rest;
    EXPECT_EQ(rest, "REST");
}

TEST_F(TXFieldsTest, FieldOptionsEditTheParameterAndTheFieldFollows) {
    struct Kind {
        TTX_FieldTypes kind;
        bool options;
    };
    for (const Kind k : {Kind{tft_Heute, false}, Kind{tft_KuNr, false}, Kind{tft_HeuteOffset, true},
                         Kind{tft_KuName1, true}, Kind{tft_FreeStyle, true}, Kind{tft_Seriennummer, true},
                         Kind{tft_SkontoSatz, true}, Kind{tft_DokDatum, false}})
        EXPECT_EQ(HasFieldOptions(k.kind), k.options) << int(k.kind);

    tx->SetText("Zahlbar bis ");
    tx->SetCaret(tx->TextLength());
    const int id = fields->InsertField(Rec(tft_HeuteOffset, "3"), "", "", true, false);
    const int free = fields->InsertField(Rec(tft_FreeStyle, "alt"), "alt", "", false, false);
    ASSERT_EQ(Text(), "Zahlbar bis 04.02.2024alt ");

    // The answer must be queued before SelectField opens the dialog. It returns mrCancel, yet the
    // change is accepted, because the successful click on Ok has already closed the dialog with
    // its own result.
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TFieldOptDlg&>(f);
        EXPECT_EQ(dlg.Edit_Value->Text(), "3");
        dlg.Edit_Value->SetText("x");
        dlg.Button_Ok->Click();  // no number of days: said so, the dialog stays
        EXPECT_EQ(f.ModalResult(), vcl::mrNone);
        dlg.Edit_Value->SetText("14");
        dlg.Button_Ok->Click();
        return vcl::mrCancel;
    });
    bool changed = false;
    EXPECT_EQ(fields->SelectField(id, true, &changed), tx.get());
    EXPECT_TRUE(changed);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Bitte eine ganze Zahl von Tagen eingeben."}));
    EXPECT_EQ(fields->FieldArray[static_cast<std::size_t>(id)].Data.Str(), "14");
    EXPECT_EQ(Text(), "Zahlbar bis 15.02.2024alt ");

    dialogs->QueueModal([&](vcl::TForm& f) -> int {
        auto& dlg = dynamic_cast<TFieldOptDlg&>(f);
        EXPECT_NE(dlg.Memo_Value, nullptr);  // a free text has several lines
        // The expectation above does not end the handler, so this return keeps a missing memo from
        // being dereferenced.
        if (!dlg.Memo_Value) return vcl::mrCancel;
        dlg.Memo_Value->SetText("neu");
        dlg.Button_Ok->Click();
        return vcl::mrCancel;
    });
    EXPECT_NE(fields->SelectField(free, true, &changed), nullptr);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Text(), "Zahlbar bis 15.02.2024neu ");

    dialogs->QueueModal(vcl::mrCancel);
    // `changed` is still true from the dialog before, so this also checks that SelectField writes
    // false after a cancel.
    fields->SelectField(id, true, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(Text(), "Zahlbar bis 15.02.2024neu ");
    // Selecting alone marks the field's text.
    fields->SelectField(id, false);
    // The selection counts from 0 with the end exclusive: twelve characters of "Zahlbar bis ",
    // then the ten of the date, give 12 to 22.
    EXPECT_EQ(tx->SelStart(), 12u);
    EXPECT_EQ(tx->SelEnd(), 22u);
    TTXFieldRecord locked = Rec(tft_HeuteOffset, "1");
    EXPECT_FALSE(ShowFieldOptDlg(locked, false));  // changes not allowed: no dialog
    EXPECT_TRUE(dialogs->AllAnswersUsed());
}

// Texts the suite stored with bookmarks come in as their text: bookmarks are not kept.
TEST(TXFieldsBookmarks, ATextWithBookmarksLoadsAsItsText) {
    // The bookmark marks stand directly before and after "geehrte". Neither their name nor an
    // extra blank may end up in the text, and the closing \par leaves no line break.
    TTXConvertObject conv;
    EXPECT_EQ(
        conv.ConvertRTFToASCII(
            R"({\rtf1\ansi\ansicpg1252 Sehr {\*\bkmkstart Anrede}geehrte{\*\bkmkend Anrede} Damen\par})"),
        "Sehr geehrte Damen");
}

}  // namespace
}  // namespace tables
