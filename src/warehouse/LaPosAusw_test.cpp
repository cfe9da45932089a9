// The stock article selection: its control values as a query record and as the filter the stock
// table builds from it, the call record of the group picker, and the window on the test
// warehouse: the group handed back by the picker, the location of the view, the currency switch
// and the order-proposal mode.

#include "warehouse/LaPosAusw.h"

#include <functional>

#include "platform/vcl/Messages.h"
#include "runtime/SuiteContext.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Supplies the location and supplier lists the combo boxes are filled from; the code is the first
// three characters of a location entry. The rate makes 100 euros come out as 195.58 in the
// currency test.
class LaPosAuswTest : public testing::WarehouseTest {
  protected:
    void SetUp() override {
        WarehouseTest::SetUp();
        services.euroFaktor = 1.95583;
        lib.lagerorte = {"001 Halle 1", "002 Halle 2"};
        lib.lieferantenText = " ABC Werkzeughandel\r\n XYZ Schrauben\r\n";
    }
    // Walks the table from the top and so moves its current row. The rows come out as
    // "number@location" in the table's present order, and only those the current query lets
    // through.
    std::vector<std::string> Found() {
        std::vector<std::string> v;
        for (bool ok = pos->GoTop(); ok && !pos->EOF_(); ok = pos->Skip())
            v.push_back(pos->GetTrimString("NR") + "@" + pos->GetTrimString("ORT"));
        return v;
    }
    // Fields not named here stay zero, the member pointer among them, until a test sets it on
    // purpose.
    static TLaRefRec Group(const char* prfx, const char* nr, const char* typ, const char* text) {
        TLaRefRec g{};
        g.Prfx = prfx;
        g.Nr = nr;
        g.ID = "G";
        g.Typ = typ;
        g.KurzText = text;
        return g;
    }
};

// Each case runs through three stages: control values to filter test, control values to record,
// and record to the expression the table builds.
TEST_F(LaPosAuswTest, ControlValuesGiveTheirQueryRecordAndFilter) {
    BuildWarehouse();
    pos->QueryByRecordOnlyMarkes = true;
    const std::string blanks17(17, ' ');
    // hasFilter stands apart from the expected expression because the two can differ: a selection
    // may count without giving an expression, and a hidden box may give one without counting.
    struct Case {
        const char* what;
        std::function<void(TLaPosAuswState&)> set;
        bool hasFilter;
        std::function<void(const TLaPosQueryRec&)> check;
        std::string filter;
    };
    const Case cases[] = {
        {"nothing", [](TLaPosAuswState&) {}, false,
         [](const TLaPosQueryRec& q) {
             // The currency flag is set even with nothing selected, since it follows the state's
             // default and not the amount box.
             EXPECT_FALSE(q.BstPositive);
             EXPECT_TRUE(q.MidEKValueIsEuro);
         },
         ""},
        {"location, supplier, stock and issues above zero",
         [](TLaPosAuswState& s) {
             // The supplier is cut to "ABC", as only the code at the start of the entry is
             // compared. Its index has to be above 0, or the text would be ignored.
             s.ort = "001";
             s.liefIndex = 1;
             s.liefText = "ABC Werkzeughandel";
             s.bstPositive = s.abPositive = true;
         },
         true,
         [](const TLaPosQueryRec& q) {
             EXPECT_EQ(q.Ort.Str(), "001");
             EXPECT_EQ(q.Lief.Str(), "ABC");
         },
         "UPPER(LIEF)==PADR(\"ABC\",3,\" \").and.UPPER(ORT)==PADR(\"001\",3,\" "
         "\").and.(IST>0).and.(SUMAB>0)"},
        // "<alle Lagerorte>" of the order proposal: three blanks restrict nothing but count.
        {"all locations of the order proposal",
         [](TLaPosAuswState& s) {
             s.proposalMode = true;
             s.ort = "   ";
         },
         true, [](const TLaPosQueryRec& q) { EXPECT_EQ(q.Ort.Str(), ""); }, ""},
        {"number range holding quotes, trimmed",
         [](TLaPosAuswState& s) {
             // The record gets the number trimmed but in its own case; the upper case appears only
             // in the table's expression. There the quotes depend on the value: M"1 is put in
             // single quotes, M'9 in double ones.
             s.nrVon = " m\"1 ";
             s.nrBis = "M'9";
         },
         true,
         [](const TLaPosQueryRec& q) {
             EXPECT_EQ(q.NrVon.Str(), "m\"1");
             EXPECT_EQ(q.NrBis.Str(), "M'9");
         },
         " UPPER(NR)>=PADR('M\"1',20,\" \").and.UPPER(NR)<=PADR(\"M'9\",20,\" \")"},
        {"last issue before a day, stock under its minimum",
         [](TLaPosAuswState& s) {
             // LASTAB>0 leaves out rows whose last-issue value is 0. The bounds, below 46096 here
             // and from 46097 on in the next case, come from the same kToday, so day 46096 itself
             // belongs to neither side.
             s.lastAb = true;
             s.lastAbDate = kToday;
             s.underMin = true;
         },
         true,
         [](const TLaPosQueryRec& q) {
             EXPECT_TRUE(q.LastAbBefore);
             EXPECT_FALSE(q.LastAbAfter);
             EXPECT_TRUE(q.UnderMin);
         },
         "(IST<MIN).and.((LASTAB>0).and.(LASTAB<46096))"},
        // The proposal's minimum is its own rule; the box only shows it.
        {"last issue after a day in the order proposal",
         [](TLaPosAuswState& s) {
             // The minimum box is ticked here as the proposal mode does it, yet neither the record
             // nor the expression may show it.
             s.proposalMode = true;
             s.lastAb = true;
             s.lastAbDate = kToday;
             s.underMin = true;
         },
         true,
         [](const TLaPosQueryRec& q) {
             EXPECT_TRUE(q.LastAbAfter);
             EXPECT_FALSE(q.LastAbBefore);
             EXPECT_FALSE(q.UnderMin);
         },
         "((LASTAB>0).and.(LASTAB>=46097))"},
        {"the last-issue box without a date is no filter", [](TLaPosAuswState& s) { s.lastAb = true; }, false,
         [](const TLaPosQueryRec& q) { EXPECT_EQ(q.LastAbDate, 0); }, ""},
        {"average value above an amount in the local currency",
         [](TLaPosAuswState& s) {
             // The amount is passed on unconverted, with the currency flag beside it. The
             // expression also asks for stock above zero, which the state does not request.
             s.midEKGreater = true;
             s.midEKValue = 12;
             s.isEuro = false;
         },
         true,
         [](const TLaPosQueryRec& q) {
             EXPECT_EQ(q.MidEKValue, 12);
             EXPECT_FALSE(q.MidEKValueIsEuro);
         },
         "(MIDEK>=12).and.(IST>0)"},
        {"an amount without its box is not taken", [](TLaPosAuswState& s) { s.midEKValue = 12; }, false,
         [](const TLaPosQueryRec& q) { EXPECT_EQ(q.MidEKValue, 0); }, ""},
        {"the group of the group edit",
         [](TLaPosAuswState& s) {
             // The filter test reads groupText, the record reads group, so a case needs both. The
             // expression stays empty because the members go into a separate list, checked after
             // the loop.
             s.groupVisible = true;
             s.groupText = "Kabelrollen";
             s.group = Group("001", "0000000004", "U", "Kabelrollen");
         },
         true,
         [](const TLaPosQueryRec& q) {
             EXPECT_EQ(q.GroupNr.Str(), "0000000004");
             EXPECT_EQ(q.GroupTyp.Str(), "U");
             EXPECT_EQ(q.GroupOrt.Str(), "001");
         },
         ""},
        {"a group of a hidden group edit",
         [](TLaPosAuswState& s) {
             // groupVisible keeps its default of false, so neither the text nor the record of the
             // group may have an effect.
             s.groupText = "Kabelrollen";
             s.group = Group("001", "0000000004", "U", "Kabelrollen");
         },
         false, [](const TLaPosQueryRec& q) { EXPECT_EQ(q.GroupNr.Str(), ""); }, ""},
        {"hidden boxes do not count as a filter",
         [](TLaPosAuswState& s) {
             // Here the two functions part ways: the hidden boxes do not count as a selection, but
             // their ticks still reach the record and the expression.
             s.bstPositiveVisible = s.abPositiveVisible = false;
             s.bstPositive = s.abPositive = true;
         },
         false, [](const TLaPosQueryRec&) {}, "(IST>0).and.(SUMAB>0)"},
    };
    // A fresh state for each case keeps values from leaking into the next one; the trace names the
    // case in a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLaPosAuswState s;
        c.set(s);
        EXPECT_EQ(LaPosAuswHasFilter(s), c.hasFilter);
        // The record is checked before the table gets it, because QueryByRecord receives a pointer
        // through which it could change it.
        TLaPosQueryRec q = LaPosAuswQuery(s);
        c.check(q);
        EXPECT_TRUE(pos->QueryByRecord(&q));
        // The whole text is compared, so the order of the conditions and their spacing are part of
        // the expectation.
        EXPECT_EQ(pos->QueryStr, c.filter);
    }
    // The group's members are the list filter of the query.
    TLaPosAuswState s;
    // groupText stays empty on purpose: the query needs only the visible edit and the group
    // record, the text matters to the filter test alone.
    s.groupVisible = true;
    s.group = Group("001", "0000000004", "U", "Kabelrollen");
    TLaPosQueryRec q = LaPosAuswQuery(s);
    ASSERT_TRUE(pos->QueryByRecord(&q));
    // Has to stop the test on failure, since the next line dereferences the list.
    ASSERT_NE(pos->QueryGroupList(), nullptr);
    EXPECT_EQ(*pos->QueryGroupList(), (std::vector<std::string>{"ABCM007", "ABCM008"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(LaPosAuswTest, GroupPickerCallNamesTheLocationOnlyAsAValue) {
    struct Case {
        std::string ort;
        std::string caption, filter;
    };
    // Blank locations behave like none. " ab" is trimmed and upper-cased for the filter but not
    // for the caption, a value holding a double quote changes to single quotes, and the long name
    // is cut in the caption at 63 characters and in the filter at three.
    const Case cases[] = {
        {"", "Varlo Lager - [Auswahl Gruppen]", ""},
        {"   ", "Varlo Lager - [Auswahl Gruppen]", ""},
        {"001", "Varlo Lager - [Auswahl Gruppen für Lagerort 001]",
         "((UPPER(PRFX)==\"###\").or.(UPPER(PRFX)==\"001\"))"},
        {" ab", "Varlo Lager - [Auswahl Gruppen für Lagerort  ab]",
         "((UPPER(PRFX)==\"###\").or.(UPPER(PRFX)==\"AB\"))"},
        {"0\"1", "Varlo Lager - [Auswahl Gruppen für Lagerort 0\"1]",
         "((UPPER(PRFX)==\"###\").or.(UPPER(PRFX)=='0\"1'))"},
        {"001 Halle 1 im Nordflügel an der Rampe",
         "Varlo Lager - [Auswahl Gruppen für Lagerort 001 Halle 1 im Nord",
         "((UPPER(PRFX)==\"###\").or.(UPPER(PRFX)==\"001\"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ort);
        runtime::TBraskoCallRec rec = LaGroupPickerCall(42, true, c.ort);
        // EXPECT_EQ takes its arguments by reference; the braces first make a plain integer out of
        // the record field.
        EXPECT_EQ(std::uint32_t{rec.Owner}, 42u);
        EXPECT_EQ(std::int32_t{rec.Flags}, runtime::kBraskoCallEuro);
        EXPECT_EQ(rec.Caption.Str(), c.caption);
        EXPECT_EQ(rec.SuchText.Str(), c.filter);
    }
    // Without the euro choice no flag bit may be set at all.
    EXPECT_EQ(std::int32_t{LaGroupPickerCall(42, false, "").Flags}, 0);
}

// Plays a whole selection through: click, reply by message, query, then a new location, a refused
// choice and a table without a picker.
TEST_F(LaPosAuswTest, GroupPickerHandsTheGroupBackByMessage) {
    BuildWarehouse();
    TLaRefRec sent = Group("###", "0000000003", "M", "Spiralbohrer");
    sent.PPosArray = 0xDEADBEEF;  // a pointer of the sender's, never followed here
    // The handler below captures this by reference, so changing it later changes the answer of the
    // same picker.
    bool answer = true;
    std::vector<runtime::TBraskoCallRec> calls;
    // Plays the picker. SendMessage returns only once the dialog has handled the message, so the
    // group is already in the dialog when the answer is given, and the address of sent is valid
    // for as long as it is needed.
    pos->OnShowGroupDlg = [&](vcl::TObject* sender, runtime::TBraskoCallRec* rec) {
        EXPECT_NE(dynamic_cast<TLaPosAuswDlg*>(sender), nullptr);
        // Stored by value, because rec points to a local variable of the dialog that is gone after
        // the click.
        calls.push_back(*rec);
        vcl::SendMessage(rec->Owner, WM_LAREFREC, reinterpret_cast<vcl::WPARAM>(&sent), 0);
        return answer;
    };
    TLaPosAuswDlg dlg(nullptr);
    // The handler has to be in place before this call: setting the table decides whether the group
    // edit is shown.
    dlg.SetTable(pos.get());
    EXPECT_EQ(dlg.NbxCB_Lief->Items(0), "<alle Lieferanten>");
    ASSERT_TRUE(dlg.NbxE_Group->Visible());
    EXPECT_FALSE(dlg.B_DeleteGroup->Enabled());
    // An empty location and untouched controls are no selection, so there is nothing to confirm
    // yet.
    EXPECT_FALSE(dlg.Button_Ok->Enabled());

    dlg.NbxE_Group->LeftButton()->Click();
    // Stops the test if the picker was not called, as calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::uint32_t{calls[0].Owner}, static_cast<std::uint32_t>(dlg.Handle()));
    EXPECT_EQ(dlg.NbxE_Group->Text(), "Spiralbohrer");
    EXPECT_EQ(dlg.RefRec().Nr.Str(), "0000000003");
    // The sender's pointer value must not survive the copy; the dialog keeps 0 in its place.
    EXPECT_EQ(std::uint32_t{dlg.RefRec().PPosArray}, 0u);
    EXPECT_TRUE(dlg.B_DeleteGroup->Enabled());
    ASSERT_TRUE(dlg.Button_Ok->Enabled());
    dlg.OkClick(dlg.Button_Ok);
    EXPECT_EQ(dlg.ModalResult(), vcl::mrOk);
    // The query narrows the stock to the one article in the chosen group.
    EXPECT_EQ(Found(), std::vector<std::string>{"M006@001"});
    EXPECT_EQ(dlg.FQueryRec.GroupNr.Str(), "0000000003");

    // The location of the view: the query runs at once, the picker is asked for its groups.
    dlg.SetModalResult(vcl::mrNone);
    // The group is removed first, so that the location alone accounts for the filter and the rows
    // found below.
    dlg.B_DeleteGroupClick(nullptr);
    EXPECT_EQ(dlg.NbxE_Group->Text(), "");
    // The dialog is not confirmed here: handing in the location is enough for the new rows to be
    // found.
    pos->setQueryOrt(nullptr, &dlg, "002");
    EXPECT_TRUE(dlg.HasFilter(nullptr));
    EXPECT_EQ(Found().size(), 10u);
    dlg.NbxE_GroupButtonClick(nullptr);
    EXPECT_EQ(calls.back().SuchText.Str(), "((UPPER(PRFX)==\"###\").or.(UPPER(PRFX)==\"002\"))");

    // A picker that answers "not chosen" leaves no group, whatever arrived by message.
    answer = false;
    // The message still arrives and fills the record as before; only the answer false makes the
    // dialog clear it again.
    dlg.NbxE_GroupButtonClick(nullptr);
    EXPECT_EQ(dlg.NbxE_Group->Text(), "");
    EXPECT_EQ(dlg.RefRec().Nr.Str(), "");

    // Without a picker the dialog offers no group.
    pos->OnShowGroupDlg = nullptr;
    // A second dialog is needed because the picker is looked for when the table is set or the
    // window is shown, not when the handler is taken away.
    TLaPosAuswDlg plain(nullptr);
    plain.SetTable(pos.get());
    EXPECT_FALSE(plain.NbxE_Group->Visible());
    EXPECT_FALSE(plain.B_DeleteGroup->Visible());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(LaPosAuswTest, CurrencySwitchAndOrderProposal) {
    BuildWarehouse();
    TLaPosAuswDlg dlg(nullptr);
    dlg.SetTable(pos.get());
    EXPECT_TRUE(dlg.IsEuro());
    EXPECT_TRUE(dlg.CL_MidEKValue->IsEURO());
    dlg.ChkB_MidEKGreater->SetChecked(true);
    // Called directly so that the test does not depend on whether setting the tick from code fires
    // the click handler.
    dlg.FilterChanged(dlg.ChkB_MidEKGreater);
    EXPECT_TRUE(dlg.NE_MidEKValue->Visible());
    dlg.NE_MidEKValue->SetCurrentValue(100);
    dlg.SetIsEuro(false);
    // 100 times 1.95583 is 195.583, rounded to two places 195.58.
    EXPECT_NEAR(dlg.NE_MidEKValue->CurrentValue(), 195.58, 0.005);
    EXPECT_FALSE(dlg.CL_MidEKValue->IsEURO());
    dlg.SetIsEuro(false);
    EXPECT_NEAR(dlg.NE_MidEKValue->CurrentValue(), 195.58, 0.005) << "no second conversion";
    dlg.SetIsEuro(true);
    // The way back starts from the rounded 195.58, which gives 99.9985 before rounding; hence the
    // wider tolerance.
    EXPECT_NEAR(dlg.NE_MidEKValue->CurrentValue(), 100, 0.01);
    dlg.ResetFilter(nullptr);
    EXPECT_FALSE(dlg.ChkB_MidEKGreater->Checked());
    EXPECT_FALSE(dlg.NE_MidEKValue->Visible());

    // Has to be stored before the proposal mode is switched on, since the value is read at that
    // moment, under the dialog's class name.
    runtime::Suite().ControlIni().WriteBool("TLaPosAuswDlg", "BstVPE", true);
    TLaPosAuswDlg proposal(nullptr);
    proposal.SetTable(pos.get());
    proposal.SetBstProposalMode();
    EXPECT_EQ(proposal.Caption(), "Auswahl Lagerartikel für Bestell - Vorschlag");
    EXPECT_TRUE(proposal.NbxCB_Ort->Visible());
    EXPECT_EQ(proposal.NbxCB_Ort->Items(0), "<alle Lagerorte>");
    EXPECT_EQ(proposal.Ort(), "   ");
    EXPECT_FALSE(proposal.ChkB_BstPositive->Visible());
    EXPECT_EQ(proposal.ChkB_LastAbBefore->Caption(), "Letzte Entnahme nach dem");
    EXPECT_TRUE(proposal.ChkB_UnderMin->Checked());
    EXPECT_FALSE(proposal.ChkB_UnderMin->Enabled());
    EXPECT_TRUE(proposal.ChkB_NoteBst->Visible());
    EXPECT_FALSE(proposal.NbxE_Group->Visible());
    EXPECT_TRUE(proposal.ChkB_BstVPE->Checked());
    // Entry 0 is the line for all locations, so entry 2 is "002 Halle 2" and its code "002".
    proposal.NbxCB_Ort->SetItemIndex(2);
    proposal.NbxCB_OrtClick(nullptr);
    EXPECT_EQ(proposal.Ort(), "002");
    proposal.NbxCB_Ort->SetItemIndex(0);
    proposal.NbxCB_OrtClick(nullptr);
    EXPECT_EQ(proposal.Ort(), "   ");
    // The dialog can be confirmed with all locations selected, because three blanks are not an
    // empty location.
    EXPECT_TRUE(proposal.Button_Ok->Enabled());
    proposal.ChkB_BstVPE->SetChecked(false);
    bool canClose = true;
    proposal.FormCloseQuery(nullptr, canClose);
    // The default given here is true, so false can come only from the value the dialog has just
    // stored.
    EXPECT_FALSE(runtime::Suite().ControlIni().ReadBool("TLaPosAuswDlg", "BstVPE", true));
}

}  // namespace
}  // namespace warehouse
