/*
 * Builds the booking and terminal defaults and holds the process-wide options, each as a local
 * static made on first use, so they are ready even for callers that run during static
 * initialisation.
 */
#include "warehouse/LaIni.h"

namespace warehouse {

const TLaDokOptRec& LaDokOptDefaults() {
    static const TLaDokOptRec defaults = [] {
        TLaDokOptRec r;
        r.Merge = r.LoadDiff = r.LoadLst = r.ShowOptDialog = r.BookFromGroup = true;
        r.BstNoticeInventory = r.BstWholeInventory = r.BstForGroup = true;
        return r;
    }();
    return defaults;
}

const TLaTermOptRec& LaTermOptDefaults() {
    static const TLaTermOptRec defaults = [] {
        TLaTermOptRec r;
        r.UseBarCode = true;
        r.EndLen = 1;
        r.EndID = 13;
        r.PrjID = "PRJ";
        r.RefID = "GRP";
        r.EditEK = true;
        r.SelectedLLFile = "LaME90.lst";
        r.PrintME = true;
        return r;
    }();
    return defaults;
}

// Hands out a changeable reference: what one caller sets, all others see.
TLaGlobalOptRec& LaGlobalOpt() {
    static TLaGlobalOptRec options;
    return options;
}

}  // namespace warehouse
