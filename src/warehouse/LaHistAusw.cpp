#include "warehouse/LaHistAusw.h"

#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "warehouse/LaProcs.h"

namespace warehouse {

TLaHistQuery LaHistAuswQuery(const TLaHistAuswState& s, const std::string& prjMasks) {
    TLaHistQuery query;
    TLaHistQueryRec& q = query.Rec;
    if (s.ortIndex > 0) q.Ort = rtl::Utf8Left(s.ortText, 3);
    if (s.liefIndex > 0) q.Lief = rtl::Utf8Left(s.liefText, 3);
    if (s.persIndex > 0) {
        std::string nr, name;
        if (SplitNrAndName(s.persText, nr, 9, 50, name)) q.Personal = nr;
    }
    if (std::string prj = rtl::Trim(s.prjText); !prj.empty())
        q.d.Prj = rtl::Utf8Left(runtime::DokNrDisplayToKey(runtime::dtProj, prj, prjMasks), 12);
    q.d.Dok = rtl::Utf8Left(s.dokName, 12);
    q.DateVon = s.dateVon;
    q.DateBis = s.dateBis;
    bool details = false;
    if (s.kindIndex >= 0) SetHistQueryKind(s.kindObject, q, details);
    q.ShowDetails = details;
    if (!s.bestellOnly && s.fremdVisible)
        q.Fremd = rtl::Utf8Left(s.fremdText, 20);
    else if (s.bestellOnly && s.bstVisible)
        q.Fremd = rtl::Utf8Left(s.bstName, 20);
    if (s.servNakaMode)
        // Rows with a project not yet taken into the post-calculation, without detail rows.
        query.Expression =
            "(.NOT.(UPPER(PROJEKT)==PADR(\" \",12, \" \"))).AND.(KTREXPFLAG=0).AND.(((UPPER(ID)<>\"X\").AND."
            "(UPPER(ID)<>\"P\")))";
    else if (s.prjMode)
        query.Expression = "(((UPPER(DOKUMENT)<>\"S\").or.(UPPER(TYP)==\"D\")).and.(RE_ID=0))";
    return query;
}

bool LaHistAuswHasFilter(const TLaHistAuswState& s) {
    return s.ortIndex > 0 || s.liefIndex > 0 || !rtl::Trim(s.prjText).empty() ||
           !rtl::Trim(s.dokText).empty() || s.bestellOnly || s.kindIndex > 0 ||
           (s.persVisible && s.persIndex > 0) || s.dateVon != 0 || s.dateBis != 0 ||
           (s.fremdVisible && !rtl::Trim(s.fremdText).empty()) ||
           (s.bstVisible && !rtl::Trim(s.bstName).empty());
}

}  // namespace warehouse
