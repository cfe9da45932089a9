// The defaults a booking or the terminal starts from, and the process-wide option set.

#include <gtest/gtest.h>

#include "warehouse/LaIni.h"

namespace warehouse {
namespace {

// LaDokOptDefaults hands out a reference, so the checks read the shared defaults themselves and
// not a copy.
TEST(LaOptions, DocumentBookingDefaults) {
    const TLaDokOptRec& d = LaDokOptDefaults();
    // The flags are copied into a list of bools, so a failing check tells that one of this group
    // is wrong but not which field it was.
    for (bool set : {d.Merge, d.LoadDiff, d.LoadLst, d.ShowOptDialog, d.BookFromGroup, d.BstNoticeInventory,
                     d.BstWholeInventory, d.BstForGroup})
        EXPECT_TRUE(set);
    for (bool unset :
         {d.ShowNull, d.ShowDetails, d.AutoOrt, d.BstManualPos, d.BstUseVPE, d.DoResZu, d.BuLagerOnly,
          d.NoMengeDlg, d.IgnoreHist, d.ZuToNaka, d.AbToNaka, d.BstUseAuswahl, d.BstIfNotInGruppe,
          d.BstDurchlauf, d.BstDurchToNaka, d.FreeDokBuchen, d.NorthAbbuchen})
        EXPECT_FALSE(unset);
    EXPECT_TRUE(d.Ort.IsEmpty());
    EXPECT_TRUE(d.BstGruppe.IsEmpty());
    EXPECT_EQ(d.Page, 0);
    EXPECT_EQ(d.BuchDat, 0);
}

TEST(LaOptions, TerminalDefaults) {
    const TLaTermOptRec& t = LaTermOptDefaults();
    EXPECT_TRUE(t.UseBarCode);
    EXPECT_EQ(t.StartLen, 0);
    EXPECT_EQ(t.EndLen, 1);
    EXPECT_EQ(t.EndID, 13);
    EXPECT_EQ(t.PrjID.Str(), "PRJ");
    EXPECT_EQ(t.RefID.Str(), "GRP");
    EXPECT_TRUE(t.PerID.IsEmpty());
    EXPECT_TRUE(t.OrtID.IsEmpty());
    EXPECT_TRUE(t.EditEK);
    EXPECT_EQ(t.SelectedLLFile, "LaME90.lst");
    EXPECT_TRUE(t.PrintME);
    for (bool unset : {t.WithLief, t.UseEAN, t.AllowMinus, t.AllowRes, t.AbToNaka})
        EXPECT_FALSE(unset);
    EXPECT_TRUE(t.LiefMatSep.empty());
}

// One set per process, zero until someone fills it; the defaults do not leak into it.
TEST(LaOptions, GlobalSetStartsEmptyAndIsShared) {
    // Nothing is reset here first, so these checks hold only as long as no earlier test in the
    // same process has left values in the set.
    TLaGlobalOptRec& g = LaGlobalOpt();
    EXPECT_FALSE(g.AbDokOptRec.Merge);
    EXPECT_FALSE(g.TermOptRec.UseBarCode);
    EXPECT_EQ(g.TermOptRec.EndID, 0);
    EXPECT_TRUE(g.TermOptRec.SelectedLLFile.empty());
    EXPECT_EQ(g.MobileOptRec.BaudRate, 0);
    EXPECT_TRUE(g.MobileOptRec.UGSProgName.IsEmpty());
    EXPECT_FALSE(g.MDEHidePreise);

    // Written through the reference and read back through a fresh call: a function that returned a
    // new set each time would fail here.
    g.ManOptRec.Ort = "L02";
    EXPECT_EQ(LaGlobalOpt().ManOptRec.Ort.Str(), "L02");
    // The set outlives this test, so the location is blanked again; otherwise later tests in the
    // process would start with "L02".
    g.ManOptRec.Ort = "";
}

}  // namespace
}  // namespace warehouse
