// The readers of a document file's head over files laid out by hand: old and new down
// payments, partial entries, the swapped invoice address, time marks, the register row.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabVrDok.h"
#include "platform/rtl/DateTime.h"

namespace documents {
namespace {

using runtime::TAdressenRec;

template <typename Rec>
std::string Bytes(const Rec& r, std::size_t size = sizeof(Rec)) {
    return std::string(reinterpret_cast<const char*>(&r), size);
}

class TabVrDokTest : public testing::DocumentsTest {
  protected:
    // A file of ten blank head records and `lines` blank lines, open in `t`.
    std::unique_ptr<TNbxVrDokTable> NewFile(const std::string& name, int lines = 0) {
        auto t = std::make_unique<TNbxVrDokTable>(name);
        EXPECT_TRUE(t->CreateNewDBF());
        EXPECT_TRUE(t->Open());
        for (std::uint32_t i = 0; i < kDokHeaderRecords + static_cast<std::uint32_t>(lines); ++i)
            t->AppendBlank();
        t->Commit();
        return t;
    }
    void Put(TNbxVrDokTable& t, std::uint32_t rec, const char* field, std::string_view bytes) {
        ASSERT_TRUE(t.Go(rec));
        ASSERT_TRUE(t.AnsiStringToBlob(field, bytes));
        t.Commit();
    }
    void Set(TNbxVrDokTable& t, std::uint32_t rec, const char* field, std::string_view text) {
        ASSERT_TRUE(t.Go(rec));
        ASSERT_TRUE(t.ReplaceString(field, text));
        t.Commit();
    }
    static TAdressenRec Address(const char* nr, char useRechAnschr = 0) {
        TAdressenRec a{};
        a.Nr = nr;
        a.Name = std::string("Adresse ") + nr;
        a.UseRechAnschr = useRechAnschr;
        a.SuchALT = "ALT";
        a.BlobSize = 5;
        return a;
    }
};

TEST_F(TabVrDokTest, DownPaymentsOfOldAndNewFilesAndPartialEntries) {
    struct Case {
        std::int32_t version;
        std::size_t entrySize;
        std::size_t kontoBytes;
        std::size_t wantKonten;
    };
    const Case cases[] = {{32033, 284, 220, 2}, {32035, 320, 216, 2}, {32035, 320, 107, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto t = NewFile("R0001.DBF");
        t->Go(1);
        t->ReplaceInteger("LINEID", c.version);
        TDokumentKontoRec k[3]{};
        k[0].ErlKonto = "8400";
        k[0].Netto = 100;
        k[1].ErlKonto = "8300";
        Put(*t, 1, "POSDATA", Bytes(k).substr(0, c.kontoBytes));
        TDokumentAbsZahlRec a[2]{};
        a[0].Name_8 = "R0000001";
        a[0].IsFreeItem = true;  // the first is never free in an old file
        a[0].Netto = 50;
        a[1].Name_8 = "";
        std::string abs = Bytes(a[0], c.entrySize) + Bytes(a[1], c.entrySize);
        Put(*t, 4, "POSDATA", abs);
        t->Go(3);
        TDokumentKontoArray konten;
        TDokumentAbsZahlArray zahlungen;
        t->GetHeaderArrays(konten, zahlungen);
        ASSERT_EQ(konten.size(), c.wantKonten);
        if (c.wantKonten) {
            EXPECT_EQ(konten[0].ErlKonto.Str(), "8400");
            EXPECT_EQ(konten[1].ErlKonto.Str(), "8300");
        }
        ASSERT_EQ(zahlungen.size(), 2u);
        EXPECT_EQ(zahlungen[0].Name_8.Str(), "R0000001");
        EXPECT_DOUBLE_EQ(zahlungen[0].Netto, 50);
        EXPECT_EQ(static_cast<bool>(zahlungen[0].IsFreeItem), c.entrySize == 320);
        EXPECT_TRUE(zahlungen[1].IsFreeItem || c.entrySize == 320);
        EXPECT_EQ(t->RecNo(), 3u);
        t->Close();
    }
}

TEST_F(TabVrDokTest, InvoiceWithARecipientReportsItAsCustomer) {
    struct Case {
        const char* file;
        char useRechAnschr;
        bool recipientStored;
        const char* kunde;
        const char* endKunde;
    };
    const Case cases[] = {
        {"R0001.DBF", 'J', true, "20002", "10001"}, {"G0001.DBF", 'j', true, "20002", "10001"},
        {"R0001.DBF", 'J', false, "10001", ""},     {"R0001.DBF", 'N', true, "10001", ""},
        {"B0001.DBF", 'J', true, "10001", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.useRechAnschr);
        auto t = NewFile(c.file, 1);
        Put(*t, 1, "TEXTDATA", Bytes(Address("10001", c.useRechAnschr)));
        if (c.recipientStored) Put(*t, 2, "TEXTDATA", Bytes(Address("20002")));
        t->Go(11);
        runtime::TDokumentRec d{};
        TAdressenRec kunde{}, endKunde{};
        t->GetHeaderInfo(&d, &kunde, &endKunde);
        EXPECT_EQ(d.Kunde.Str(), c.kunde);
        EXPECT_EQ(d.EndKunde.Str(), c.endKunde);
        EXPECT_EQ(kunde.Nr.Str(), c.kunde);
        EXPECT_EQ(endKunde.Nr.Str(), c.endKunde);
        // Cleaned: pointers zero, the legacy search name moved.
        EXPECT_EQ(+kunde.BlobSize, 0);
        EXPECT_EQ(kunde.Such.Str(), "ALT");
        EXPECT_TRUE(kunde.SuchALT.IsEmpty());
        EXPECT_EQ(t->RecNo(), 11u);
        // The plain address reader neither moves legacy fields nor swaps.
        TAdressenRec k1{}, r2{}, l3{};
        t->GetHeaderAdrRecs(&k1, &r2, &l3);
        EXPECT_EQ(k1.Nr.Str(), "10001");
        EXPECT_EQ(k1.SuchALT.Str(), "ALT");
        EXPECT_EQ(+k1.BlobSize, 0);
        EXPECT_EQ(r2.Nr.Str(), c.recipientStored ? "20002" : "");
        EXPECT_TRUE(l3.Nr.IsEmpty());
        EXPECT_EQ(t->RecNo(), 11u);
        t->Close();
    }
}

TEST_F(TabVrDokTest, HeaderInfoFields) {
    struct Case {
        const char* marks;
        double changed, postAus, wVorlage;
    };
    const Case cases[] = {
        {"PA:01.02.2024#", 0, rtl::EncodeDate(2024, 2, 1), 0},
        {"CH:03.04.2024 10:15:00#PA:01.02.2024#WV:05.06.2024#", rtl::EncodeDateTime(2024, 4, 3, 10, 15, 0),
         rtl::EncodeDate(2024, 2, 1), rtl::EncodeDate(2024, 6, 5)},
        {"CH:kaputt#WV:31.02.2024#", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        auto t = NewFile("A0001.DBF");
        Set(*t, 1, "ID", "A");
        Set(*t, 1, "NUMMER", "A0001");
        Set(*t, 2, "KURZTEXT", "Betreff");
        Put(*t, 2, "ADDTEXT", std::string("eins\0\0drei\0", 11));
        Set(*t, 3, "NUMMER", "kein Datum");
        Set(*t, 4, "NUMMER", "TFTFFFF0FFTTTFF");
        Put(*t, 4, "TEXTDATA", "Bemerkung");
        Set(*t, 5, "KURZTEXT", c.marks);
        t->Go(5);
        t->ReplaceInteger("LINEID", 7);
        t->Commit();
        runtime::TDokumentRec d{};
        t->GetHeaderInfo(&d, nullptr, nullptr);
        EXPECT_EQ(d.DokTyp, runtime::dtAng);
        EXPECT_EQ(d.Name.Str(), "A0001");
        EXPECT_EQ(d.Betreff.Str(), "Betreff");
        EXPECT_EQ(d.Zusatz1.Str(), "eins");
        EXPECT_EQ(d.Zusatz2.Str(), "");
        EXPECT_EQ(d.Zusatz3.Str(), "drei");
        EXPECT_EQ(d.Datum, 0);
        EXPECT_TRUE(d.IsEuro);
        EXPECT_TRUE(d.InRA);
        EXPECT_TRUE(d.HatAbleit);
        EXPECT_EQ(d.TAR, '\0');
        EXPECT_EQ(+d.Status, 7);
        EXPECT_EQ(+d.BlobSize, 9);
        EXPECT_EQ(t->Bemerkung(), "Bemerkung");
        EXPECT_DOUBLE_EQ(d.Changed, c.changed);
        EXPECT_DOUBLE_EQ(d.PostAusDat, c.postAus);
        EXPECT_DOUBLE_EQ(d.WVorlage, c.wVorlage);
        EXPECT_FALSE(t->GetInclUstState());
        t->Close();
    }
}

TEST_F(TabVrDokTest, CreditNoteRegistersNegatedTotals) {
    auto t = NewFile("G0001.DBF");
    Set(*t, 1, "ID", "G");
    Set(*t, 1, "NUMMER", "G0001");
    t->Go(1);
    t->ReplaceDouble("FREMDVK", 100);
    t->ReplaceDouble("PAUSCHAL", 19);
    t->ReplaceDouble("E_PREIS", 119);
    t->Commit();
    Put(*t, 1, "TEXTDATA", Bytes(Address("10001")));
    Set(*t, 4, "NUMMER", "FFFFFFF0FFTFTFF");
    ASSERT_TRUE(t->UpdateDokumentDBF(true));
    ASSERT_EQ(lib.written.size(), 1u);
    const runtime::TDokumentRec& row = lib.written[0];
    EXPECT_EQ(row.DokTyp, runtime::dtGut);
    EXPECT_DOUBLE_EQ(row.Netto, -100);
    EXPECT_DOUBLE_EQ(row.USt, -19);
    EXPECT_DOUBLE_EQ(row.Betrag, -119);
    EXPECT_FALSE(row.InRA);
    EXPECT_EQ(lib.log, (std::vector<std::string>{"443:10001,0", "401:G0001,1,1"}));
}

TEST_F(TabVrDokTest, SumsAndStatesRoundTrip) {
    auto t = NewFile("A0001.DBF", 1);
    t->Go(11);
    runtime::TKumValue sums{};
    t->GetHeaderNettoSummen(&sums);
    EXPECT_FALSE(sums.Filled);
    runtime::TKumValue put{};
    put.Zeit = 1;
    put.MatVK = 2;
    put.Netto = 3;
    put.PauschFremdEK = 4;
    put.Gewicht = 5;
    put.USt = 6;  // not stored
    ASSERT_TRUE(t->WriteHeaderNettoSummen(&put));
    t->GetHeaderNettoSummen(&sums);
    EXPECT_TRUE(sums.Filled);
    EXPECT_DOUBLE_EQ(sums.Zeit, 1);
    EXPECT_DOUBLE_EQ(sums.MatVK, 2);
    EXPECT_DOUBLE_EQ(sums.Netto, 3);
    EXPECT_DOUBLE_EQ(sums.PauschFremdEK, 4);
    EXPECT_DOUBLE_EQ(sums.Gewicht, 5);
    EXPECT_DOUBLE_EQ(sums.USt, 0);
    ASSERT_TRUE(t->SetRMVerwState(runtime::rdsRechTempDok));
    EXPECT_EQ(t->GetRMVerwState(), runtime::rdsRechTempDok);
    ASSERT_TRUE(t->WriteDokTabrixData("Zelle B2 = 4 €"));
    EXPECT_EQ(t->GetDokTabrixData(), "Zelle B2 = 4 €");
    EXPECT_EQ(t->RecNo(), 11u);
}

TEST_F(TabVrDokTest, SubListLineIDsAreGivenOnce) {
    struct Case {
        std::vector<std::int32_t> ids;
        std::vector<std::int32_t> want;
        std::int32_t nextFree;
    };
    const Case cases[] = {{{3, 4}, {3, 4}, 20}, {{0, 7, 0}, {20, 7, 21}, 22}};
    for (const Case& c : cases) {
        auto t = NewFile("L0001.DBF", 1);
        t->Go(2);
        t->ReplaceInteger("LINEID", 20);
        t->Commit();
        TLstPosArray entries(c.ids.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::memset(static_cast<void*>(&entries[i]), 0, sizeof(TLstPosRec));
            entries[i].LineID = c.ids[i];
        }
        Put(*t, 11, "POSDATA",
            std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(TLstPosRec)) +
                "xy");
        t->Go(11);
        TLstPosArray read;
        t->FillPosArray(read, true);
        ASSERT_EQ(read.size(), c.want.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(+read[i].LineID, c.want[i]);
        EXPECT_EQ(t->RecNo(), 11u);
        t->FillPosArray(read, false);
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(+read[i].LineID, c.want[i]);
        t->Go(2);
        EXPECT_EQ(t->GetInteger("LINEID"), c.nextFree);
        t->Close();
    }
}

}  // namespace
}  // namespace documents
