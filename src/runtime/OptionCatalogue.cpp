// Generated from the option list: one row per option in enumeration order.
#include "runtime/OptionCatalogue.h"

namespace runtime {

// Holds the static description of the application's options as constant tables and contains no
// functions. Each definition row gives a section, a key, a default and either lLocalFixed or
// lGlobalFixed, and the tables are split by value type, with separate ones for triple doubles and
// for values kept per document type. An option is identified purely by its position, so a
// definition row, its trailing enumerator comment and the entry at the same index in the matching
// name table have to move together. The section names come first and follow the same positional
// rule, one text per section in enumeration order.
const char* const OptionSectionNames[kOptionSectionCount] = {
    "BasisVerzeichnisse",
    "Konstanten",
    "Defaultwerte",
    "VertAnlAuft",
    "Sonderlisten",
    "Text",
    "Backup",
    "Druckparameter",
    "Aufmass",
    "Termin",
    "Defaultwerte-Eingang",
    "Defaultwerte-Kassenbuch",
    "Datenservice",
    "Lohn",
    "Ueberweiser",
    "Bautagebuch",
    "Mareon",
    "Datenuebernahme",
    "Korvina",
    "Proxy",
    "GAEB2000",
    "RMVerw",
    "SQLSelect",
};

// Rows are found by position, so new options belong where their enumerator stands, and RESERVE
// rows must stay because they hold an index. Dropping RESERVE1 would move SumCalcProportional from
// index 4 to 3, giving beButtonsLinks a default of true instead of false. The key cannot be
// derived from the enumerator (beShowToolBar uses "Werkzeugleiste"), nor can the section
// (beTermShowAuft sits in osecVertAnlAuft). A key alone is not unique either: RESERVE1 exists in
// osecKonstanten here and in the double table. Keys with umlauts, such as "ZeigeWährung", take
// their bytes from the compiler's literal encoding.
const TBoolEntryDef BoolEntryDefs[kBoolEntriesCount] = {
    {osecKonstanten, "UseGlobalConfig", false, lLocalFixed},                 // beUseGlobalConfig
    {osecKonstanten, "RESERVE1", false, lLocalFixed},                        // beRESERVE1
    {osecKonstanten, "RESERVE2", false, lLocalFixed},                        // beRESERVE2
    {osecKonstanten, "ButtonsLinks", false, lLocalFixed},                    // beButtonsLinks
    {osecKonstanten, "SumCalcProportional", true, lLocalFixed},              // beSumCalcProport
    {osecKonstanten, "EnterToTab", false, lLocalFixed},                      // beEnterToTab
    {osecKonstanten, "Werkzeugleiste", true, lLocalFixed},                   // beShowToolBar
    {osecKonstanten, "Statuszeile", true, lLocalFixed},                      // beShowStatusBar
    {osecKonstanten, "Formatierungsleiste", true, lLocalFixed},              // beShowButtonBar
    {osecKonstanten, "Tabulatorlineal", true, lLocalFixed},                  // beShowRuler
    {osecKonstanten, "ShowHints", true, lLocalFixed},                        // beShowHints
    {osecKonstanten, "AutoZoom", false, lLocalFixed},                        // beAutoZoom
    {osecKonstanten, "ZeigeCuGewicht", false, lGlobalFixed},                 // beUseCuCalc
    {osecKonstanten, "ME_Immer_Editierbar", false, lLocalFixed},             // beMEAlwaysEditable
    {osecDefaultwerte, "InclusivUSt", false, lLocalFixed},                   // beInclusivUSt
    {osecKonstanten, "TipBoxZeigen", false, lLocalFixed},                    // beTipBoxOnStartUp
    {osecKonstanten, "MausInfoZeigen", false, lLocalFixed},                  // beShowMegaHint
    {osecKonstanten, "TextTabulatoren", false, lLocalFixed},                 // beUseTabs
    {osecKonstanten, "Kalender", false, lLocalFixed},                        // beShowKalender
    {osecKonstanten, "Material_Mehrfach", true, lLocalFixed},                // beMultiMaterial
    {osecKonstanten, "Leistung_Mehrfach", true, lLocalFixed},                // beMultiLeistung
    {osecKonstanten, "JUMBO_Mehrfach", true, lLocalFixed},                   // beMultiJumbo
    {osecKonstanten, "Floskel_Mehrfach", false, lLocalFixed},                // beMultiFloskel
    {osecDefaultwerte, "NurKurzText", false, lLocalFixed},                   // beKurztext
    {osecDefaultwerte, "FormatierterLangText", true, lLocalFixed},           // beLTFormatted
    {osecKonstanten, "CalcSetzeAufschlag", false, lLocalFixed},              // beCalcSetAufschlag
    {osecKonstanten, "CalcVKfolgtEK", true, lLocalFixed},                    // beCalcVKfolgtEK
    {osecKonstanten, "CalcUpdate", false, lLocalFixed},                      // beCalcUpdate
    {osecSonderlisten, "KumMaterialListe", true, lLocalFixed},               // beKumMaterialListe
    {osecSonderlisten, "LieferscheinMitLst", false, lLocalFixed},            // beLiefScheinMitLst
    {osecSonderlisten, "OPPTitelsummen", false, lLocalFixed},                // beOPPTitelsummen
    {osecDefaultwerte, "ZeigeWährung", false, lLocalFixed},                  // beDefShowCurrency
    {osecDefaultwerte, "ZeigeZweitWährung", false, lLocalFixed},             // beDefShowSecCurrency
    {osecKonstanten, "ZeigeZweitWährungNurInEndsumme", false, lLocalFixed},  // beDefShowSumSecCurrency
    {osecKonstanten, "Alt_GPreisWert", true, lLocalFixed},                   // beAltGPreis
    {osecKonstanten, "BezugTTyp", true, lLocalFixed},                        // beBezugTyp
    {osecKonstanten, "DokDefaultAufschlag", false, lLocalFixed},             // beUseDefAuf
    {osecKonstanten, "MainIsEURO", true, lLocalFixed},                       // beDefCurIsEURO
    {osecBackup, "Remember", true, lLocalFixed},                             // beBackupRemember
    {osecKonstanten, "RA_Ubw", false, lLocalFixed},                          // beRA_Ubw
    {osecKonstanten, "RA_Ubw_sofort", false, lLocalFixed},                   // beRA_Ubw_sofort
    {osecKonstanten, "RA_Lagerbuchung", false, lLocalFixed},                 // beRA_Lagerbuchung
    {osecKonstanten, "KTRisKST", false, lLocalFixed},                        // beKstIsKtr
    {osecKonstanten, "HausIsEUR", true, lGlobalFixed},                       // beHausIsEuro
    {osecKonstanten, "NurEineMahnung", false, lLocalFixed},                  // beNurEineMahnung
    {osecDefaultwerte, "AutoPosNr", true, lLocalFixed},                      // beAutoPosNr
    {osecDefaultwerte, "BankBürgschaft", false, lLocalFixed},                // beBankBuergschaft
    {osecKonstanten, "SepGutNrKreis", false, lGlobalFixed},                  // beSepGutNrKreis
    {osecKonstanten, "UpdateSamePosAsk", true, lLocalFixed},                 // beCalcUpdateSamePosAsk
    {osecKonstanten, "UpdateSamePosExact", false, lLocalFixed},              // beCalcUpdateSamePosExact
    {osecKonstanten, "ShowNewDokOpt", false, lLocalFixed},                   // beShowNewDokOpt
    {osecSonderlisten, "MatListMitEK", false, lLocalFixed},                  // beMatListMitEK
    {osecSonderlisten, "AZLKumuliert", false, lLocalFixed},                  // beAZLkumuliert
    {osecVertAnlAuft, "VertSofortFaellig", false, lLocalFixed},              // beVertSofortFaellig
    {osecKonstanten, "ShowJumPos", true, lLocalFixed},                       // beShowJumPos
    {osecVertAnlAuft, "VertMultiStamm", false, lLocalFixed},                 // beVertMultiStamm
    {osecVertAnlAuft, "AnlMultiStamm", false, lLocalFixed},                  // beAnlMultiStamm
    {osecVertAnlAuft, "AuftMultiStamm", false, lLocalFixed},                 // beAuftMultiStamm
    {osecKonstanten, "KundenRabatt", false, lLocalFixed},                    // beKundenRabatt
    {osecKonstanten, "SpellCheckWhileTyping", false, lLocalFixed},           // beSCWhileTyping
    {osecKonstanten, "SpellCheckIgnoreInMixedCase", true, lLocalFixed},      // beSCIgnoreInMixedCase
    {osecKonstanten, "SpellCheckIgnoreInUpperCase", true, lLocalFixed},      // beSCIgnoreInUpperCase
    {osecKonstanten, "SpellCheckIgnoreWithNumbers", true, lLocalFixed},      // beSCIgnoreWithNumbers
    {osecKonstanten, "UseEuroSign", false, lLocalFixed},                     // beUseEuroSign
    {osecKonstanten, "SpellCheckNeueRechtschreibung", true, lLocalFixed},    // beSCNeueRechtschreibung
    {osecKonstanten, "SpellCheckVorschläge", true, lLocalFixed},             // beSCSuggestions
    {osecKonstanten, "DisplayMEListbox", false, lLocalFixed},                // beDisplayMEListBox
    {osecKonstanten, "ShowStammCalc", false, lLocalFixed},                   // beShowStammCalc
    {osecKonstanten, "UseFaxInterface", true, lLocalFixed},                  // beUseFaxInterface
    {osecKonstanten, "V-ZinsenAb30Tagen", false, lLocalFixed},               // beVZins30Tage
    {osecDefaultwerte, "TARNettoRabatt", true, lLocalFixed},                 // beTARNettoRabatt
    {osecDefaultwerte, "UmlagenAufTARRest", false, lLocalFixed},             // beUmlagenAufTARRest
    {osecDefaultwerte, "TARAenderbar", false, lLocalFixed},                  // beTARAenderbar
    {osecDefaultwerte, "TARKeineBruttoabzuge", false, lLocalFixed},          // beTARKeineBruttoabzuge
    {osecKonstanten, "FibuComputeSalden", true, lGlobalFixed},               // beFibuComputeSalden
    {osecKonstanten, "FibuREUsesOP", true, lGlobalFixed},                    // beFibuREUsesOP
    {osecKonstanten, "FibuRAUsesOP", true, lGlobalFixed},                    // beFibuRAUsesOP
    {osecKonstanten, "FibuStornoFarbig", true, lLocalFixed},                 // beFibuStornoFarbig
    {osecKonstanten, "FibuSplitsFarbig", true, lLocalFixed},                 // beFibuSplitsFarbig
    {osecKonstanten, "FibuGutschriftFarbig", true, lLocalFixed},             // beFibuGutschriftFarbig
    {osecKonstanten, "FibuZahlungFarbig", true, lLocalFixed},                // beFibuZahlungFarbig
    {osecKonstanten, "FibuNachlassFarbig", true, lLocalFixed},               // beFibuNachlassFarbig
    {osecKonstanten, "FibuFibuShowEDatum", false, lLocalFixed},              // beFibuShowEDatum
    {osecDefaultwerteEingang, "LFD_NR", false, lLocalFixed},                 // beRETabStopLfdNr
    {osecDefaultwerteEingang, "KST", true, lLocalFixed},                     // beRETabStopKst
    {osecDefaultwerteEingang, "KTR", false, lLocalFixed},                    // beRETabStopKtr
    {osecDefaultwerteEingang, "BETREFF", false, lLocalFixed},                // beRETabStopBetreff
    {osecDefaultwerteEingang, "SkontoTab", true, lLocalFixed},               // beRETabStopSkonto
    {osecDefaultwerteEingang, "EDatumTab", true, lLocalFixed},               // beRETabStopEDatum
    {osecDefaultwerteEingang, "NeuNachSpeichern", false, lLocalFixed},       // beREMultibuchung
    {osecDefaultwerteEingang, "Kalenderwoche", true, lLocalFixed},           // beREShowKW
    {osecDefaultwerte, "AdressVorgaben", true, lLocalFixed},                 // beREAdressVorgabe
    {osecDefaultwerte, "SkontoBasis", true, lLocalFixed},                    // beREAbRDatum
    {osecDefaultwerteEingang, "REAlwaysSkonto", true, lLocalFixed},          // beREAlwaysSkonto
    {osecDefaultwerteEingang, "ZeigeSplittung", false, lLocalFixed},         // beREShowKtoSplits
    {osecDefaultwerteEingang, "REShowKtrSplits", false, lLocalFixed},        // beREShowKtrSplits
    {osecDefaultwerteEingang, "REShowKstSplits", false, lLocalFixed},        // beREShowKstSplits
    {osecDefaultwerteEingang, "REBelegNrAutomatic", false, lLocalFixed},     // beREBelegNrAutomatic
    {osecDefaultwerteEingang, "REZahlFaelligAuswahl", true, lLocalFixed},    // beREZahlFaelligAuswahl
    {osecDefaultwerteEingang, "REZahlSkontoAuswahl", true, lLocalFixed},     // beREZahlSkontoAuswahl
    {osecDefaultwerteKassenbuch, "KAChronologisch", true, lGlobalFixed},     // beKAChronologisch
    {osecDefaultwerteKassenbuch, "KAPeriodeIsMonat", false, lGlobalFixed},   // beKAPeriodeIsMonat
    {osecDefaultwerteKassenbuch, "KAMultiBuchung", false, lLocalFixed},      // beKAMultiBuchung
    {osecDefaultwerteKassenbuch, "KAShowKW", true, lLocalFixed},             // beKAShowKW
    {osecDefaultwerteKassenbuch, "KABelegNrAutomatic", false, lLocalFixed},  // beKABelegNrAutomatic
    {osecDefaultwerteKassenbuch, "KAShowZahlDatum", false, lLocalFixed},     // beKAShowZahlDatum
    {osecDefaultwerteKassenbuch, "Begreff", true, lLocalFixed},              // beKAShowBetreff
    {osecDefaultwerteKassenbuch, "AdrNr", false, lLocalFixed},               // beKAShowAdr
    {osecDefaultwerteKassenbuch, "Projekt", true, lLocalFixed},              // beKAShowPrj
    {osecDefaultwerteKassenbuch, "Kostenstelle", false, lLocalFixed},        // beKAShowKst
    {osecDefaultwerteKassenbuch, "KALfdNrNotEditAble", true, lLocalFixed},   // beKALfdNrNotEditable
    {osecKonstanten, "LfdGVLetzteKonten", false, lLocalFixed},               // beLfdGVLetzteKonten
    {osecKonstanten, "LfdGVMultiBuchung", false, lLocalFixed},               // beLfdGVMultiBuchung
    {osecDefaultwerte, "TAROpenUmlageDlg", false, lLocalFixed},              // beTAROpenUmlageDlg
    {osecDefaultwerte, "HideSingleUStNettoSum", true, lLocalFixed},          // beHideSingleUStNettoSum
    {osecDefaultwerte, "ZahlungMitUStBeiUmlage", false, lLocalFixed},        // beTARZahlungMitUStBeiUmlage
    {osecDefaultwerte, "SkontoNurAufMat", false, lLocalFixed},               // beSkontoNurAufMat
    {osecKonstanten, "DontCalcFestpreisJumbo", false, lLocalFixed},          // beDontCalcFestpreisJumbo
    {osecDefaultwerte, "EnablePosToJumbo", false, lLocalFixed},              // beEnablePosToJumbo
    {osecKonstanten, "EnableAdrPreise", false, lGlobalFixed},                // beEnableAdrPreise
    {osecKonstanten, "DontAskForAdrPreis", false, lLocalFixed},              // beDontAskForAdrPreis
    {osecDatenservice, "QuerySofort", false, lLocalFixed},                   // beDServQuerySofort
    {osecLohn, "SchnellErfassung", false, lLocalFixed},                      // beLohnSchnellErfassung
    {osecLohn, "Pausenbuchung", true, lLocalFixed},                          // beLohnPausenbuchung
    {osecLohn, "KilometerBuchung", true, lLocalFixed},                       // beLohnKilometerBuchung
    {osecLohn, "Folgebuchung", false, lLocalFixed},                          // beLohnFolgebuchung
    {osecLohn, "AnzeigeInStunden", true, lLocalFixed},                       // beLohnAnzeigeInStunden
    {osecLohn, "MultiBuchung", false, lLocalFixed},                          // beLohnMultiBuchung
    {osecLohn, "TabStopPrj", true, lLocalFixed},                             // beLohnTabStopPrj
    {osecLohn, "TabStopAdr", true, lLocalFixed},                             // beLohnTabStopAdr
    {osecLohn, "UseVorgabe", false, lLocalFixed},                            // beLohnUseVorgabe
    {osecLohn, "UStundenAutomatik", true, lLocalFixed},                      // beLohnUStundenAutomatik
    {osecKonstanten, "FibuSplittedFarbig", true, lLocalFixed},               // beFibuSplittedFarbig
    {osecKonstanten, "FibuGutschriftRAFarbig", true, lLocalFixed},           // beFibuGutschriftRAFarbig
    {osecKonstanten, "FibuKassenZahlungFarbig", true, lLocalFixed},          // beFibuKassenZahlungFarbig
    {osecKonstanten, "FibuDispoFarbig", true, lLocalFixed},                  // beFibuDispoFarbig
    {osecKonstanten, "FibuBankeinzugBuchenFarbig", false, lLocalFixed},      // beFibuBankeinzugBuchenFarbig
    {osecKonstanten, "FibuBankeinzugZahlenFarbig", true, lLocalFixed},       // beFibuBankeinzugZahlenFarbig
    {osecKonstanten, "FibuDATEVBelegNr", false, lLocalFixed},                // beFibuDATEVBelegNr
    {osecDefaultwerteEingang, "RESkontoBasisIsBrutto", true, lLocalFixed},   // beRESkontoBasisIsBrutto
    {osecUeberweiser, "DTAPrintPreview", true, lLocalFixed},                 // beDTAPrintPreview
    {osecUeberweiser, "DTAZweckReNr", true, lLocalFixed},                    // beDTAZweckReNr
    {osecUeberweiser, "DTAZweckOrgBetreff", false, lLocalFixed},             // beDTAZweckOrgBetreff
    {osecUeberweiser, "DTAZweckBetreff1", false, lLocalFixed},               // beDTAZweckBetreff1
    {osecUeberweiser, "DTAZweckBetreff2", false, lLocalFixed},               // beDTAZweckBetreff2
    {osecUeberweiser, "DTAZusatzReNr", false, lLocalFixed},                  // beDTAZusatzReNr
    {osecUeberweiser, "DTAZusatzOrgBetreff", false, lLocalFixed},            // beDTAZusatzOrgBetreff
    {osecUeberweiser, "DTAZusatzBetreff1", false, lLocalFixed},              // beDTAZusatzBetreff1
    {osecUeberweiser, "DTAZusatzBetreff2", false, lLocalFixed},              // beDTAZusatzBetreff2
    {osecUeberweiser, "UBWForceInhaber", false, lLocalFixed},                // beUbwForceInhaber
    {osecDefaultwerte, "AskForDelete", false, lLocalFixed},                  // beAskForDel
    {osecDefaultwerte, "ExplorerDragDrop", false, lLocalFixed},              // beEplorerDragDrop
    {osecSonderlisten, "NoPosInSumList", true, lLocalFixed},                 // beNoPosInSumList
    {osecDefaultwerte, "FreeDokInToolBar", false, lLocalFixed},              // beFreeDokInToolBar
    {osecKonstanten, "FibuDATEVKNEBelegNr", false, lLocalFixed},             // beFibuDATEVKNEBelegNr
    {osecDefaultwerteKassenbuch, "LetztesDatum", false, lLocalFixed},        // beKALetztesDatum
    {osecLohn, "MehrVerrechnetSeparat", true, lLocalFixed},                  // beLohnMehrVerrechnetSeparat
    {osecKonstanten, "ReplaceMatNrByAltNr", false, lLocalFixed},             // beReplaceMatNrByAltNr
    {osecKonstanten, "AdrReplaceAnsprech", true, lLocalFixed},               // beAdrReplaceAnsprech
    {osecKonstanten, "PreferFaxNrFromFritzFAX", false, lLocalFixed},         // bePreferFaxNrFromFritzFAX
    {osecUeberweiser, "UbwNewStyle", false, lLocalFixed},                    // beUbwNewStyle
    {osecBautagebuch, "MultilineTitles", false, lLocalFixed},                // beBauMultiLineTitles
    {osecMareon, "MultiMode", true, lLocalFixed},                            // beMareonMultiMode
    {osecMareon, "UseVarloAuftForms", false, lLocalFixed},                   // beMareonUseVarloAuftForms
    {osecMareon, "RAStorno", true, lLocalFixed},                             // beMareonRAStorno
    {osecKonstanten, "UseStateMarker", false, lLocalFixed},                  // beUseStateMarker
    {osecKonstanten, "ShowJumPosMenge", true, lLocalFixed},                  // beShowJumPosMengen
    {osecKonstanten, "ShowJumPosEPreis", true, lLocalFixed},                 // beShowJumPosEPreis
    {osecKonstanten, "ShowPrintMarkerWarnung", true, lLocalFixed},           // beShowPrintMarkerWarnung
    {osecKonstanten, "ShowCloseMarkerWarnung", true, lLocalFixed},           // beShowCloseMarkerWarnung
    {osecKonstanten, "FibuRAGutToRE", false, lLocalFixed},                   // beFibuRAGutToRE
    {osecKonstanten, "RA_Scheck_Sofort", false, lLocalFixed},                // beRA_Scheck_Sofort
    {osecDefaultwerte, "PosTransMitZeit", true, lLocalFixed},                // bePosTransMitZeit
    {osecDefaultwerte, "PosTransMitEK", true, lLocalFixed},                  // bePosTransMitEK
    {osecSonderlisten, "KumMatListJeVerpE", false, lLocalFixed},             // beKumMatListVerpE
    {osecTermin, "Alarm", false, lLocalFixed},                               // beTermAlarm
    {osecTermin, "AutoRefresh", false, lLocalFixed},                         // beTermAutoRefresh
    {osecUeberweiser, "SimpleBetragInWorten", false, lLocalFixed},           // beScheckSimpleBetragInWorten
    {osecDefaultwerte, "SubstErlKto", true, lLocalFixed},                    // beSubstErlKto
    {osecKonstanten, "ShowKontoEditInNewDokNrDlg", false, lLocalFixed},      // beShowKontoEditInNewDokNrDlg
    {osecKonstanten, "AdrMitFibuNr", false, lLocalFixed},                    // beAdrMitFibuNr
    {osecKonstanten, "EnableAdrVKHistPreise", false, lLocalFixed},           // beEnableAdrVKHistPreise
    {osecKonstanten, "AdrDupeCheck", false, lLocalFixed},                    // beAdrDupeCheck
    {osecKonstanten, "DontCalcFestpreisJumboVK", false, lLocalFixed},        // beDontCalcFestpreisJumboVK
    {osecLohn, "KeepBuchtext", false, lLocalFixed},                          // beLohnKeepBuchtext
    {osecDefaultwerteEingang, "REDispoAuswahl", true, lLocalFixed},          // beREDispoAuswahl
    {osecDefaultwerte, "AlwaysUseAdrRabatt", false, lLocalFixed},            // beAlwaysUseAdrRabatt
    {osecDefaultwerte, "AlwaysUseSkonto", false, lLocalFixed},               // beAlwaysUseSkonto
    {osecKonstanten, "DTANewStyle", false, lGlobalFixed},                    // beDTANewStyle
    {osecKonstanten, "NakaFrameShowLagerBuchungen", false, lLocalFixed},     // beNakaFrameShowLagerBuchungen
    {osecUeberweiser, "NoBegleitZettel", false, lLocalFixed},                // beUbwNoBegleitzettel
    {osecUeberweiser, "UseHBCIBetreff", false, lLocalFixed},                 // buUbwUseHBCIBetreff
    {osecLohn, "UhrzeitFormat", false, lLocalFixed},                         // beLohnUhrzeitFormat
    {osecLohn, "ShowLohnsatzEK", false, lLocalFixed},                        // beLohnShowLohnEK
    {osecLohn, "FahrzeitAutomatik", false, lLocalFixed},                     // beLohnFahrzeitAutomatik
    {osecLohn, "FahrzeitWithoutProj", false, lLocalFixed},                   // beLohnFahrzeitWithoutProj
    {osecKonstanten, "FibuVerrechnungFarbig", true, lLocalFixed},            // beFibuVerrechnungFarbig
    {osecUeberweiser, "DTAArchiv", false, lLocalFixed},                      // beDTAArchiv
    {osecGAEB2000, "UseJumbos", true, lLocalFixed},                          // beG2kUseJumbos
    {osecGAEB2000, "ClipEmptyLines", true, lLocalFixed},                     // beG2kClipEmptyLines
    {osecDatenuebernahme, "PreisMode", false, lGlobalFixed},                 // beUeberPreisMode
    {osecKonstanten, "UseMetallKalk", false, lGlobalFixed},                  // beUseMetallKalk
    {osecKonstanten, "NakaNewStyle", false, lGlobalFixed},                   // beNakaNewStyle
    {osecDefaultwerte, "ShowPrinterBinChanges", false, lLocalFixed},         // beShowPrinterBinChanges
    {osecKonstanten, "StdSatzMitTabrix", false, lGlobalFixed},               // beStdSatzMitTabrix
    {osecGAEB2000, "NoRTF", false, lGlobalFixed},                            // beG2kNoRTF
    {osecGAEB2000, "NurKurztexte", false, lGlobalFixed},                     // beG2kNurKurztexte
    {osecGAEB2000, "KurzVorLang", false, lGlobalFixed},                      // beG2kKurzVorLang
    {osecProxy, "FTPProxyExists", false, lLocalFixed},                       // beFTPProxyExists
    {osecProxy, "HTTPProxyExists", false, lLocalFixed},                      // beHTTPProxyExists
    {osecKorvina, "AuftAutoDownload", false, lLocalFixed},                   // beKvdAuftAutoDownload
    {osecKorvina, "CloseToSysTray", false, lLocalFixed},                     // beKvdCloseToSysTray
    {osecKonstanten, "FibuMitVerrechFarbig", false, lLocalFixed},            // beFibuMitVerrechFarbig
    {osecAufmass, "RaumAutoNewLine", true, lLocalFixed},                     // beAufmRaumAutoNewLine
    {osecAufmass, "RaumReturnIsTab", true, lLocalFixed},                     // beAufmRaumReturnIsTab
    {osecTermin, "PostAllDoks", false, lLocalFixed},                         // bePostAllDoks
    {osecTermin, "PostRE", false, lLocalFixed},                              // bePostRE
    {osecGAEB2000, "DirectOpenImp", false, lGlobalFixed},                    // beG2kDirectOpenImp
    {osecGAEB2000, "CloseAfterImport", false, lGlobalFixed},                 // beG2kCloseG2kAfterImport
    {osecGAEB2000, "CloseAfterExport", false, lGlobalFixed},                 // beG2kCloseG2kAfterExport
    {osecKonstanten, "PrintLSPosLabel", false, lGlobalFixed},                // bePrintLSPosLabel
    {osecGAEB2000, "G2kAskForOverwrite", true, lLocalFixed},                 // beG2kAskForOverwrite
    {osecDefaultwerte, "AutoTitelSumme", false, lLocalFixed},                // beAutoTitelSumme
    {osecKonstanten, "CuMitAufschlag", false, lLocalFixed},                  // beCuMitAufschlag
    {osecKonstanten, "FibuSelAdrViaSuch", false, lLocalFixed},               // beFibuSelAdrViaSuch
    {osecKonstanten, "VarloBauCenter", false, lGlobalFixed},                 // beVarloBauCenter
    {osecVertAnlAuft, "AuftMultiDayTerm", false, lGlobalFixed},              // beAuftMultiDayTerm
    {osecTermin, "HideOffHours", false, lLocalFixed},                        // beTermHideOffHours
    {osecAufmass, "RaumAutoCopyLine", false, lLocalFixed},                   // beAufmRaumAutoCopyLine
    {osecKonstanten, "UseZweitsprache", false, lGlobalFixed},                // beUseZweitsprache
    {osecDefaultwerte, "EPImmerAufrunden", true, lLocalFixed},               // beEPImmerAufrunden
    {osecDefaultwerte, "EPNieAufNullRunden", true, lLocalFixed},             // beEPNieAufNullRunden
    {osecKonstanten, "ShowFormPanel", false, lLocalFixed},                   // beShowFormPanel
    {osecAufmass, "RaumHideBez", false, lLocalFixed},                        // beAufmRaumHideAufmBez
    {osecVertAnlAuft, "AuftAllowGutschr", false, lGlobalFixed},              // beAuftAllowGutschr
    {osecTermin, "SyncAuft", false, lLocalFixed},                            // beTermSyncAuft
    {osecAufmass, "RestAlsFormel", false, lLocalFixed},                      // beAufmRestAlsFormel
    {osecKonstanten, "AdrVKHistPreisPauschal", true, lLocalFixed},           // beAdrVKHistPreisPauschal
    {osecKonstanten, "NurZahlbetraegeAbsetzenErlauben", false,
     lGlobalFixed},                                                     // beNurZahlbetraegeAbsetzenErlauben
    {osecKonstanten, "XLineDelKillRngArray", true, lLocalFixed},        // beXLineDelKillRngArray
    {osecDefaultwerte, "EnablePosToJumboMenge1", false, lLocalFixed},   // beEnablePosToJumboMenge1
    {osecVertAnlAuft, "VertAdrMeldung", false, lLocalFixed},            // beVertAdrMeldung
    {osecVertAnlAuft, "AnlAdrMeldung", false, lLocalFixed},             // beAnlAdrMeldung
    {osecVertAnlAuft, "AuftAdrMeldung", false, lLocalFixed},            // beAuftAdrMeldung
    {osecKonstanten, "PostAusToday", false, lLocalFixed},               // bePostAusToday
    {osecKonstanten, "StammEditBrutto", false, lLocalFixed},            // beStammAllowEditBrutto
    {osecDefaultwerte, "AufmassTeilSumme3Dec", false, lLocalFixed},     // beAufmassTeilSumme3Dec
    {osecKonstanten, "NakaAssignIstPos", false, lLocalFixed},           // beNakaAssignIstPos
    {osecLohn, "AllowCopyPaste", false, lLocalFixed},                   // beLohnAllowCopyPaste
    {osecKonstanten, "RAStoreMahnungen", false, lGlobalFixed},          // beRAStoreMahnungen
    {osecLohn, "ShowKostenart", false, lLocalFixed},                    // beLohnShowKostenart
    {osecKonstanten, "EnablePreisHistPreise", false, lLocalFixed},      // beEnablePreisHistPreise
    {osecDefaultwerte, "AltPosGAEB", false, lLocalFixed},               // beAltPosGAEB
    {osecKonstanten, "EnableAdrHistAnsprech", false, lGlobalFixed},     // beEnableAdrHistAnsprech
    {osecKonstanten, "SetProjEndeBeiSchlussRng", false, lGlobalFixed},  // beSetProjEndeBeiSchlussRng
    {osecRMVerw, "RMVerwEnabled", false, lGlobalFixed},                 // beRMVerwEnabled
    {osecRMVerw, "UseOrgPosNr", true, lGlobalFixed},                    // beRMVerwUseOrgPosNr
    {osecRMVerw, "UseLager", false, lGlobalFixed},                      // beRMVerwUseLager
    {osecRMVerw, "ForcedLager", true, lGlobalFixed},                    // beRMVerwForcedLager
    {osecRMVerw, "ShowNewVorgProps", false, lLocalFixed},               // beRMVerwShowNewVorgProps
    {osecLohn, "DoAABuchung", false, lLocalFixed},                      // beLohnDoAABuchung
    {osecTermin, "WVAlarm", false, lLocalFixed},                        // beTermWVAlarm
    {osecKonstanten, "UseOldIcons", false, lLocalFixed},                // beUseOldIcons
    {osecRMVerw, "RemoveTitel", true, lGlobalFixed},                    // beRMVerwRemoveTitel
    {osecRMVerw, "UngueltigWarnung", false, lLocalFixed},               // beRMVerwUngueltigWarnung
    {osecVertAnlAuft, "AuftShowLLLDlg", false, lLocalFixed},            // beAuftShowLLLDlg
    {osecKonstanten, "EnableDA11", false, lLocalFixed},                 // beEnableDA11
    {osecKonstanten, "PrsVglKumulateInAnfrage", false, lLocalFixed},    // bePrsVglKumulateInAnfrage
    {osecKonstanten, "AnsprechVornameInAnrede", false, lLocalFixed},    // beAnsprechVornameInAnrede
    {osecSonderlisten, "AskAZLVerkuerzung", false, lLocalFixed},        // beAskAZLVerkuerzung
    {osecKonstanten, "InsertJumboInJumbo", false, lLocalFixed},         // beInsertJumboInJumbo
    {osecDefaultwerte, "ReFormatResetColor", false, lLocalFixed},       // beReFormatResetColor
    {osecDefaultwerte, "ConvertOverrideVarFF", false, lLocalFixed},     // beConvertOverrideVarFF
    {osecKonstanten, "EnableAddBauToRng", false, lLocalFixed},          // beEnableAddBauToRng
    {osecKonstanten, "EnableAuftPosAuswert", false, lLocalFixed},       // beEnableAuftPosAuswert
    {osecKonstanten, "UseAnsprLbl", false, lLocalFixed},                // beUseAnsprLbl
    {osecKonstanten, "UseMieterLbl", false, lLocalFixed},               // beUseMieterLbl
    {osecKonstanten, "AlwaysUseAdrNrKreise", false, lLocalFixed},       // beAlwaysUseAdrNrKreise
    {osecKonstanten, "AdrNoDATEV", false, lGlobalFixed},                // beAdrNoDATEV
    {osecDatenuebernahme, "StoreBilder", false, lGlobalFixed},          // beUeberStoreBilder
    {osecDatenuebernahme, "KeepGewOberfl", false, lGlobalFixed},        // beUeberKeepGewOberfl
    {osecDatenuebernahme, "KeepEdifactME", false, lGlobalFixed},        // beUeberKeepEdifactME
    {osecKonstanten, "PrsVglUseG2K", true, lLocalFixed},                // bePrsVglUseG2K
    {osecVertAnlAuft, "AuftMultiPers", false, lGlobalFixed},            // beAuftMultiPers
    {osecVertAnlAuft, "AuftMultiPersMultiTerm", false, lGlobalFixed},   // beAuftMultiPersMultiTerm
    {osecVertAnlAuft, "ShowTermin", true, lLocalFixed},                 // beTermShowTermin
    {osecVertAnlAuft, "ShowAdrHistWV", true, lLocalFixed},              // beTermShowAdrHistWV
    {osecVertAnlAuft, "ShowAuft", true, lLocalFixed},                   // beTermShowAuft
    {osecVertAnlAuft, "ShowAuftPers", false, lLocalFixed},              // beTermShowAuftPers
    {osecVertAnlAuft, "ShowBauTB", true, lLocalFixed},                  // beTermShowBauTB
    {osecVertAnlAuft, "ShowResPlan", true, lLocalFixed},                // beTermShowResPlan
    {osecVertAnlAuft, "ShowMareon", true, lLocalFixed},                 // beTermShowMareon
    {osecKonstanten, "ProjSollIstFromNaka", false, lLocalFixed},        // beProjSollIstFromNaka
    {osecVertAnlAuft, "VertHideTerminated", false, lLocalFixed},        // beVertHideTerminated
    {osecKonstanten, "RAHideAkonto", false, lLocalFixed},               // beRAHideAKonto
    {osecDefaultwerte, "ShowTreeDock", false, lLocalFixed},             // beShowTreeDock
    {osecDefaultwerte, "ShowCalcDock", false, lLocalFixed},             // beShowCalcDock
    {osecDefaultwerte, "ShowInsMenu", false, lLocalFixed},              // beShowInsMenu
    {osecDefaultwerte, "ShowTabrixDock", false, lLocalFixed},           // beShowTabrixDock
    {osecKonstanten, "MultiDokOpen", false, lLocalFixed},               // beMultiDokOpen
    {osecLohn, "DoBTBBuchung", false, lLocalFixed},                     // beLohnDoBTBBuchung
    {osecKonstanten, "RAAKontoIsUmsatz", false, lGlobalFixed},          // beRAAKontoIsUmsatz
    {osecAufmass, "AufmWrapKT", false, lLocalFixed},                    // beAufmWrapKT
    {osecKonstanten, "ZahlungAufStornoFlag3Erlauben", false, lLocalFixed},  // beZahlungAufStornoFlag3Erlauben
    {osecKonstanten, "FinanzHideKontenblatt", true, lLocalFixed},           // beFinanzHideKontenblatt
    {osecDefaultwerteEingang, "REStoreFremdToAdr", false, lLocalFixed},     // beREStoreFremdToAdr
    {osecDefaultwerteEingang, "REForceUbwDTA", false, lLocalFixed},         // beREForceUbwDTA
    {osecKonstanten, "FibuShowSummen", true, lLocalFixed},                  // beFibuShowSummen
    {osecVertAnlAuft, "AuftAoNameFull", false, lLocalFixed},                // beAuftAoNameFull
    {osecKonstanten, "AdrMitLand", false, lGlobalFixed},                    // beAdrMitLand
    {osecKonstanten, "FibuFordAbzglSkonto", true, lLocalFixed},             // beFibuFordAbzglSkonto
    {osecKonstanten, "FibuVerbAbzglSkonto", true, lLocalFixed},             // beFibuVerbAbzglSkonto
    {osecKonstanten, "FibuVerbMitDispo", true, lLocalFixed},                // beFibuVerbMitDispo
    {osecMareon, "ShowPosCalcDlg", false, lLocalFixed},                     // beMareonShowPosCalcDlg
    {osecKonstanten, "LagerNewStyle", false, lLocalFixed},                  // beLagerNewStyle
    {osecAufmass, "ShowEPinPosTree", false, lLocalFixed},                   // beAufmShowEPinPosTree
    {osecKonstanten, "FibuFordAbzglEinbeh", false, lLocalFixed},            // beFibuFordAbzglEinbeh
    {osecLohn, "NegUStdProposal", true, lLocalFixed},                       // beLohnNegUStdProposal
    {osecLohn, "PosUStdProposal", true, lLocalFixed},                       // beLohnPosUStdProposal
    {osecGAEB2000, "G2kExportJumPos", false, lLocalFixed},                  // beG2kExportJumPos
    {osecKonstanten, "FibuNewPeriodeAusw", false, lLocalFixed},             // beFibuNewPeriodeAusw
    {osecKonstanten, "CopyAnsprechOnAppend", false, lLocalFixed},           // beCopyAnsprechOnAppend
    {osecGAEB2000, "G2kCalcPauschalPos", false, lLocalFixed},               // beG2kCalcPauschalPos
    {osecGAEB2000, "G2kIgnorePauschMenge", false, lLocalFixed},             // beG2kIgnorePauschMenge
    {osecKonstanten, "ProjControlEnabled", false, lLocalFixed},             // beProjControlEnabled
    {osecKonstanten, "UseMDEInsert", false, lGlobalFixed},                  // beUseMDEInsert
    {osecDefaultwerte, "ShowPosSearchInDokTree", false, lGlobalFixed},      // beShowPosSearchInDokTree
    {osecDefaultwerteEingang, "REEnableRechPruef", false, lGlobalFixed},    // beREEnableRechPruef
    {osecKonstanten, "UseHotIcons", false, lLocalFixed},                    // beUseHotIcons
    {osecKonstanten, "OpenDoksInTabrix", false, lLocalFixed},               // beOpenDoksInTabrix
    {osecRMVerw, "KeepNullMengen", false, lLocalFixed},                     // beRMVerwKeepNullMengen
    {osecKonstanten, "AlleKundenHabenMieter", false, lLocalFixed},          // beAlleKundenHabenMieter
    {osecKonstanten, "AbweichendeKdSpezOpt", false, lLocalFixed},           // beAbweichendeKdSpezOpt
    {osecDefaultwerteKassenbuch, "TextSuche", false, lLocalFixed},          // beKATextSuche
    {osecKonstanten, "RAAKontoErweitert", false, lGlobalFixed},             // beRAAKontoErweitert
    {osecKonstanten, "RAAKontoAsDefault", false, lGlobalFixed},             // beRAAKontoAsDefault
    {osecVertAnlAuft, "AnlHideInaktiv", false, lLocalFixed},                // beAnlHideInaktiv
    {osecKonstanten, "LocalMailtext", false, lLocalFixed},                  // beLocalMailtext
    {osecVertAnlAuft, "AuftUseMultiLLDlg", false, lLocalFixed},             // beAuftUseMultiLLDlg
    {osecVertAnlAuft, "AuftPrintToELO", false, lLocalFixed},                // beAuftPrintToELO
    {osecVertAnlAuft, "AuftMitRessourcen", false, lLocalFixed},             // beAuftMitRessourcen
    {osecUeberweiser, "HideBankEinzug", false, lLocalFixed},                // beUbwHideBankEinzug
    {osecKonstanten, "MobilAdrSendAnsprech", true, lLocalFixed},            // beMobilAdrSendAnsprech
    {osecKonstanten, "MobilAdrSendAdrHist", false, lLocalFixed},            // beMobilAdrSendAdrHist
    {osecKonstanten, "MobilAdrSendDokHist", false, lLocalFixed},            // beMobilAdrSendDokHist
    {osecVertAnlAuft, "AuftMitLS", false, lLocalFixed},                     // beAuftMitLS
    {osecDatenservice, "UseOldPreispflege", false, lLocalFixed},            // beUseOldPreispflege
    {osecKonstanten, "FibuFordEinbehSeparat", false, lLocalFixed},          // beFibuFordEinbehSeparat
    {osecTermin, "AskOutlook", false, lLocalFixed},                         // beTermAskOutlook
    {osecRMVerw, "ForceAbrechAufmasse", false, lGlobalFixed},               // beRMVerwForceAbrechAufmasse
    {osecKonstanten, "ShowAusschreiben", false, lLocalFixed},               // beShowAusschreiben
    {osecKonstanten, "ListImportInsStdFlo", false, lLocalFixed},            // beListImportInsStdFlo
    {osecKonstanten, "NoDokConvKtoCheck", false, lGlobalFixed},             // beNoDokConvKtoCheck
    {osecDruckparameter, "SetEDocMailEnable", false, lLocalFixed},          // beSetEDocMailEnable
    {osecKonstanten, "ZahltabelleMitRechnungen", false, lLocalFixed},       // beZahltabelleMitRechnungen
    {osecKonstanten, "ZahlTabvorRngTab", false, lLocalFixed},               // beZahlTabvorRngTab
    {osecKonstanten, "ProjektKalender", false, lLocalFixed},                // beProjektKalender
    {osecVertAnlAuft, "AuftAoVonKunde", true, lLocalFixed},                 // beAuftAoVonKunde
    {osecKonstanten, "JumPosReducedFontSize", false, lLocalFixed},          // beJumPosReducedFontSize
    {osecKonstanten, "MieterZusatzInAdresse", false, lLocalFixed},          // beMieterZusatzInAdresse
    {osecSQLSelect, "ZusatzThread", true, lLocalFixed},                     // beSQLZusatzThread
    {osecUeberweiser, "SEPAForceSEPASCT", false, lGlobalFixed},             // beSEPAForceSEPASCT
    {osecUeberweiser, "SEPAKeineUmlaute", true, lGlobalFixed},              // beSEPAKeineUmlaute
    {osecUeberweiser, "SEPANoSpacesInEndToEndID", true, lGlobalFixed},      // beSEPANoSpacesInEndToEndID
    {osecUeberweiser, "SEPAReserve1", false, lGlobalFixed},                 // beSEPAReserve1
    {osecUeberweiser, "SEPABatchBooking", false, lGlobalFixed},             // beSEPABatchBooking
    {osecUeberweiser, "SEPAForceSEPASDD", false, lGlobalFixed},             // beSEPAForceSEPASDD
    {osecSonderlisten, "SummenlisteImDokument", false, lLocalFixed},        // beSummenlisteImDokument
    {osecSonderlisten, "SummenlisteMitSeitenwechsel", true, lLocalFixed},   // beSummenlisteMitSeitenwechsel
    {osecUeberweiser, "SEPACheckBIC", true, lGlobalFixed},                  // beSEPACheckBIC
    {osecVertAnlAuft, "MobilAuftMatMitLohn", true, lLocalFixed},            // beMobilAuftMatMitLohn
    {osecUeberweiser, "NoUbwProt", false, lLocalFixed},                     // beUbwNoUbwProt
    {osecKonstanten, "Tabrix_Mehrfach", false, lLocalFixed},                // beMultiMetall
    {osecDefaultwerteEingang, "REKeepPrevValues", false, lLocalFixed},      // beREKeepPrevValues
    {osecKonstanten, "RAGutOffen", false, lGlobalFixed},                    // beRAGutOffen
    {osecKonstanten, "FibuSAKOVornull", false, lGlobalFixed},               // beFibuSAKOVornull
    {osecKonstanten, "RAAKontoStorno", false, lGlobalFixed},                // beRAAKontoStorno
    {osecUeberweiser, "DTAZusatzRef", false, lLocalFixed},                  // beDTAZusatzRef
    {osecUeberweiser, "DTAZweckRef", false, lLocalFixed},                   // beDTAZweckRef
    {osecVertAnlAuft, "AuftTabrixNeu", false, lLocalFixed},                 // beAuftTabrixNeu
    {osecDefaultwerteEingang, "RECheckGutVerrech", false, lLocalFixed},     // beRECheckGutVerrech
    {osecKonstanten, "NakaAutoUpdateSollDoks", false, lGlobalFixed},        // beNakaAutoUpdateSollDoks
    {osecKonstanten, "NakaAutoCleanupIstPos", false, lGlobalFixed},         // beNakaAutoCleanupIstPos
    {osecDefaultwerte, "LangtextEditChangesKurztext", false, lLocalFixed},  // beLangtextEditChangesKurztext
    {osecVertAnlAuft, "MobilAuftImportVKFromMobile", false, lLocalFixed},   // beMobilAuftImportVKFromMobile
    {osecSonderlisten, "KAListeHideAllPos", false, lLocalFixed},            // beKAListeHideAllPos
    {osecSonderlisten, "KAListeHideUnassigned", true, lLocalFixed},         // beKAListeHideUnassigned
    {osecDefaultwerte, "EnableRechnungDebitorCheck", true, lLocalFixed},    // beEnableRechnungDebitorCheck
    {osecDefaultwerte, "EnableGutschriftDebitorCheck", true, lLocalFixed},  // beEnableGutschriftDebitorCheck
    {osecKonstanten, "NakaChangeKostenaufteilung", true, lLocalFixed},      // beNakaChangeKostenaufteilung
    {osecDefaultwerte, "AllowSRngOhneAlteMengen", false, lLocalFixed},      // beAllowSRngOhneAlteMengen
    {osecTermin, "AuftPrintOnNew", false, lLocalFixed},                     // beTermAuftPrintOnNew
    {osecDatenuebernahme, "KeepSecME", false, lGlobalFixed},                // beUeberKeepSecME
    {osecVertAnlAuft, "MobilAuftUseSSL", false, lLocalFixed},               // beMobilAuftUseSSL
    {osecKonstanten, "PrsVglDA94KillBlanksInOZ", true, lGlobalFixed},       // bePrsVglDA94KillBlanksInOZ
    {osecKonstanten, "NakaShowIstBuchPrintAusw", false, lLocalFixed},       // beNakaShowIstBuchPrintAusw
    {osecKonstanten, "TARNegativeReste", false, lLocalFixed},               // beTARNegativeReste
    {osecSQLSelect, "SQLSmallTreeIcons", true, lLocalFixed},                // beSQLSmallTreeIcons
    {osecSQLSelect, "SQLOldModulTreeIcons", false, lLocalFixed},            // beSQLOldModulTreeIcons
    {osecKonstanten, "FibuGoBottom", false, lLocalFixed},                   // beFibuGoBottom
    {osecKonstanten, "RAForceUeberzahl", false, lLocalFixed},               // beRAForceUeberzahl
    {osecDefaultwerteEingang, "REForceGSVerrech", false, lLocalFixed},      // beREForceGSVerrech
    {osecTermin, "AskGoogle", false, lLocalFixed},                          // beTermAskGoogle
    {osecKonstanten, "RAAKontoZahlungAufAbgesetzt", false, lGlobalFixed},   // beRAAKontoZahlungAufAbgesetzt
    {osecDefaultwerte, "QRonlyLF", false, lLocalFixed},                     // beQRonlyLF
    {osecText, "TextFileNameUseKdNr", false, lLocalFixed},                  // be_TextFileNameUseKdNr
    {osecKonstanten, "UseStarfinderDMS", false, lLocalFixed},               // be_UseStarfinderDMS
    {osecDefaultwerteKassenbuch, "KAHideKorrekturStornoMsg", false,
     lLocalFixed},                                                        // beKAHideKorrekturStornoMsg
    {osecKonstanten, "DMSAddTime", false, lGlobalFixed},                  // beDMSAddTime
    {osecKonstanten, "VostrelEnabled", false, lGlobalFixed},              // beVostrelEnabled
    {osecKonstanten, "SetEditlineAfterDelete", true, lLocalFixed},        // beSetEditlineAfterDelete
    {osecKonstanten, "InsertJumboAlsLeistung", false, lLocalFixed},       // beInsertJumboAlsLeistung
    {osecAufmass, "EnableSpecPos", false, lLocalFixed},                   // beAufmEnableSpecPos
    {osecKonstanten, "KillLiefKalk", false, lLocalFixed},                 // beKillLiefKalk
    {osecDruckparameter, "SendMailFromPrintDlg", false, lLocalFixed},     // beSendMailFromPrintDlg
    {osecVertAnlAuft, "NewVAA", false, lGlobalFixed},                     // beNewVAA
    {osecVertAnlAuft, "AuftPosDatFromTermin", false, lLocalFixed},        // beAuftPosDatFromTermin
    {osecAufmass, "REBForceBlattErfassung", true, lLocalFixed},           // beAufmREBForceBlattErfassung
    {osecAufmass, "REBShowFormelPict", false, lLocalFixed},               // beAufmREBShowFormelPict
    {osecAufmass, "REBShowHinweise", false, lLocalFixed},                 // beAufmREBShowHinweise
    {osecAufmass, "REBWantFormel", false, lLocalFixed},                   // beAufmREBWantFormel
    {osecAufmass, "REBKeepDA11", false, lLocalFixed},                     // beAufmREBKeepDA11
    {osecAufmass, "REBShowZeilenKommentar", false, lLocalFixed},          // beAufmREBShowZeilenKommentar
    {osecAufmass, "REBShowOptions", false, lLocalFixed},                  // beAufmREBShowOptions
    {osecDefaultwerteEingang, "REEmptyLiefOnNeu", false, lLocalFixed},    // beREEmptyLiefOnNeu
    {osecKonstanten, "FibuDockFremd", false, lLocalFixed},                // beFibuDockFremd
    {osecKonstanten, "SpellCheckAufmass", false, lLocalFixed},            // beSCAufmass
    {osecKonstanten, "YTabZahlUstDiffGetrennt", false, lLocalFixed},      // beYTabZahlUstDiffGetrennt
    {osecKonstanten, "AllowZwSumAndAbsAfterUst", false, lLocalFixed},     // beAllowZwSumAndAbsAfterUst
    {osecKonstanten, "AllowAbsBruttoWithoutRngTab", false, lLocalFixed},  // beAllowAbsBruttoWithoutRngTab
    {osecAufmass, "REBHideBlattNr", false, lLocalFixed},                  // beAufmREBHideBlattNr
    {osecSonderlisten, "SummenlisteRngOhneAbzuege", true, lLocalFixed},   // beSummenlisteRngOhneAbzuege
    {osecDefaultwerteEingang, "ERechBetreff", false, lLocalFixed},        // beREERechBetreff
    {osecKonstanten, "XRechnungMitGutschrift", false, lLocalFixed},       // beXRechnungMitGutschrift
    {osecKonstanten, "CheckRngAusgabe", true, lLocalFixed},               // beCheckRngAusgabe
    {osecKonstanten, "RundungsKorrektur", false, lLocalFixed},            // beRundungsKorrektur
};

// Works by position like the bool table: index 2 is ieRundungsfaktor, key "RundungsFaktor",
// default 100. The value field has to stay signed and wide, since defaults range from -6 for
// Dezimalstellen_Menge, and -1 in rows such as PaperBin or AuftPreisGrp, up to 16777142 for
// FieldColorFreeStyle. Flag and colour rows are written in decimal, so split them before changing
// single bits: 768 is 512 + 256 and 48 is 32 + 16. Enumerator and key can differ completely, as
// with ieAZL_Verkuerzung, which is stored as "FaktorZeitliste".
const TIntEntryDef IntEntryDefs[kIntEntriesCount] = {
    {osecKonstanten, "KassVorgabe", 0, lLocalFixed},                    // ieKassVorgabe
    {osecDefaultwerte, "DefaultFontSize", 10, lGlobalFixed},            // ieDefaultFontSize
    {osecKonstanten, "RundungsFaktor", 100, lLocalFixed},               // ieRundungsfaktor
    {osecDefaultwerte, "TageBisFällig", 14, lLocalFixed},               // ieFaelligNach
    {osecDefaultwerte, "TageBisMahnung", 14, lLocalFixed},              // ieZENach
    {osecDefaultwerte, "TageBisNächsteMahnung", 14, lLocalFixed},       // ieNMahnungNach
    {osecDefaultwerte, "SkontoTage", 8, lLocalFixed},                   // ieDefSkontoTage
    {osecDefaultwerte, "EinbehaltTage", 365, lLocalFixed},              // ieDefEinbehTage
    {osecKonstanten, "FeldFarbe", 12632256, lLocalFixed},               // ieFieldColor
    {osecKonstanten, "Zoom", 100, lLocalFixed},                         // ieZoom
    {osecDefaultwerte, "Dezimalstellen_Menge", -6, lLocalFixed},        // ieDefDecMenge
    {osecKonstanten, "Sicherungsintervall", 2, lLocalFixed},            // ieBackUpIntervall
    {osecKonstanten, "AdressfeldFlags", 6659, lLocalFixed},             // ieAdressFieldFlags
    {osecDefaultwerte, "ModusAbschlagsRechnung", 1, lLocalFixed},       // ieAbsRngMode
    {osecSonderlisten, "FaktorZeitliste", 100, lLocalFixed},            // ieAZL_Verkuerzung
    {osecSonderlisten, "FormatZeitliste", 0, lLocalFixed},              // ieAZL_Format
    {osecSonderlisten, "SummenlistenTiefe", 1, lLocalFixed},            // ieSummenlistentiefe
    {osecText, "PageHeight", 297, lLocalFixed},                         // ieTextPageHeight
    {osecText, "PageWidth", 210, lLocalFixed},                          // ieTextPageWidth
    {osecText, "PageMarginT", 20, lLocalFixed},                         // ieTextMarginT
    {osecText, "PageMarginB", 20, lLocalFixed},                         // ieTextMarginB
    {osecText, "PageMarginL", 20, lLocalFixed},                         // ieTextMarginL
    {osecText, "PageMarginR", 20, lLocalFixed},                         // ieTextMarginR
    {osecBackup, "Config", 0, lLocalFixed},                             // ieBackupConfig
    {osecBackup, "ZipMaxFiles", 3, lLocalFixed},                        // ieBackupZipMaxFiles
    {osecVertAnlAuft, "VertRngFlags", 768, lLocalFixed},                // ieVertRngFlags
    {osecVertAnlAuft, "AnlRngFlags", 768, lLocalFixed},                 // ieAnlRngFlags
    {osecVertAnlAuft, "AuftRngFlags", 768, lLocalFixed},                // ieAuftRngFlags
    {osecVertAnlAuft, "VertSammelRngFlags", 48, lLocalFixed},           // ieVertSammelRngFlags
    {osecVertAnlAuft, "AnlSammelRngFlags", 48, lLocalFixed},            // ieAnlSammelRngFlags
    {osecVertAnlAuft, "AuftSammelRngFlags", 48, lLocalFixed},           // ieAuftSammelRngFlags
    {osecAufmass, "FontSize", 8, lLocalFixed},                          // ieAufmFontSize
    {osecAufmass, "ColWidth", 225, lLocalFixed},                        // ieAufmColWidth
    {osecKonstanten, "TeilRngOptions", 0, lLocalFixed},                 // ieTeilRngOptions
    {osecKonstanten, "AbsRngOptions", 0, lLocalFixed},                  // ieAbsRngOptions
    {osecKonstanten, "NachtrAngOptions", 0, lLocalFixed},               // ieNachtrAngOptions
    {osecDefaultwerte, "PosNrSchrittweite", 1, lLocalFixed},            // iePosNrSchrittweite
    {osecDefaultwerte, "MaxBackUpCount", 10, lLocalFixed},              // ieMaxBackUpCount
    {osecAufmass, "GridMode", 0, lLocalFixed},                          // ieAufmGridMode
    {osecAufmass, "ColWidthSmall", 100, lLocalFixed},                   // ieAufmColWidthSmall
    {osecAufmass, "ChildMode", 0, lLocalFixed},                         // ieAufmChildMode
    {osecAufmass, "MainMode", 0, lLocalFixed},                          // ieAufmMainMode
    {osecVertAnlAuft, "VertFaellig", 0, lLocalFixed},                   // ieVertFaellig
    {osecKonstanten, "RaUeberAbsMode", 0, lLocalFixed},                 // ieRaUeberAbsMode
    {osecKonstanten, "CurrentCustomDict", 0, lLocalFixed},              // ieCurrentCustomDict
    {osecKonstanten, "CSVExportDefaultFlags", 19, lLocalFixed},         // ieCSVExportDefFlags
    {osecKonstanten, "CSVImportDokTyp", 1, lLocalFixed},                // ieCSVImportDokTyp
    {osecTermin, "VisibleDays", 5, lLocalFixed},                        // ieTermVisibleDays
    {osecTermin, "TimeUnit", 30, lLocalFixed},                          // ieTermTimeUnit
    {osecKonstanten, "RADruckDateMode", 0, lLocalFixed},                // ieRADruckDateMode
    {osecKonstanten, "FirstMonthOfGeschJahr", 1, lGlobalFixed},         // ieFirstMonthOfGeschJahr
    {osecKonstanten, "GAEBImportDefaultFlags", 0, lLocalFixed},         // ieGAEBImportDefFlags
    {osecKonstanten, "CSVImportDefaultFlags", 0, lLocalFixed},          // ieCSVImportDefFlags
    {osecKonstanten, "ColorActiveField", 65535, lLocalFixed},           // ieActiveColor
    {osecKonstanten, "MailBetreff", 0, lLocalFixed},                    // ieMailBetreff
    {osecDefaultwerte, "ActOptFlags", -1, lLocalFixed},                 // ieAktOptFlags
    {osecText, "PaperBin", -1, lLocalFixed},                            // ieTextPaperBin
    {osecDefaultwerte, "PosNrStart", 1, lLocalFixed},                   // iePosNrStart
    {osecTermin, "OnSelection", 0, lLocalFixed},                        // ieTermOnSelection
    {osecKonstanten, "FibuPeriodeFilter", 0, lLocalFixed},              // ieFibuPeriodeFilter
    {osecKonstanten, "FibuPeriodeBefore", 1, lLocalFixed},              // ieFibuPeriodeBefore
    {osecKonstanten, "FibuPeriodeBehind", 1, lLocalFixed},              // ieFibuPeriodeBehind
    {osecKonstanten, "FibuCheckPeriode", 1, lLocalFixed},               // ieFibuCheckPeriode
    {osecDefaultwerte, "DefaultEDatumTage", 0, lLocalFixed},            // ieREEDatumTage
    {osecDefaultwerte, "DefaultRDatumTage", 0, lLocalFixed},            // ieRERDatumTage
    {osecDefaultwerte, "DefaultFDatumTage", 0, lLocalFixed},            // ieREFaelligTage
    {osecDefaultwerte, "DefaultSDatumTage", 0, lLocalFixed},            // ieRESkontoTage
    {osecDefaultwerteEingang, "REZahlFaelligTage", 0, lLocalFixed},     // ieREZahlFaelligTage
    {osecDefaultwerteEingang, "REZahlSkontoTage", 0, lLocalFixed},      // ieREZahlSkontoTage
    {osecDefaultwerteEingang, "NettoBruttoSplittung", 0, lLocalFixed},  // ieRESplitMode
    {osecDefaultwerteKassenbuch, "KAETageVorgabe", 0, lLocalFixed},     // ieKAETageVorgabe
    {osecDefaultwerteKassenbuch, "KABTageVorgabe", 0, lLocalFixed},     // ieKABTageVorgabe
    {osecLohn, "VgbPause", 0, lLocalFixed},                             // ieLohnVgbPause
    {osecLohn, "DruckDatum", 0, lLocalFixed},                           // ieLohnDruckDatum
    {osecDefaultwerte, "StdPreisKZ", 0, lGlobalFixed},                  // ieStdPreisKZ
    {osecDefaultwerteEingang, "REDatumsAuswahl", 1, lLocalFixed},       // ieREDatumsAuswahl
    {osecDefaultwerteEingang, "REBetreffMode", 0, lLocalFixed},         // ieREBetreffMode
    {osecUeberweiser, "UbwOffsetX", 0, lLocalFixed},                    // ieUbwOffsetX
    {osecUeberweiser, "UbwOffsetY", 0, lLocalFixed},                    // ieUbwOffsetY
    {osecUeberweiser, "ScheckOffsetX", 0, lLocalFixed},                 // ieScheckOffsetX
    {osecUeberweiser, "ScheckOffsetY", 0, lLocalFixed},                 // ieScheckOffsetY
    {osecLohn, "MehrstundenMode", 1, lLocalFixed},                      // ieLohnMehrstundenMode
    {osecSonderlisten, "SummenlistenOrgDokPos", 0, lLocalFixed},        // ieSumListOrgDokPos
    {osecKonstanten, "NumEditInputMode", 0, lLocalFixed},               // ieNumEditInputMode
    {osecKonstanten, "PosTransPreisgruppe", 0, lLocalFixed},            // iePosTransPreisGruppe
    {osecDefaultwerte, "LagerBuchAusLS", 2, lLocalFixed},               // ieLagerBuchAusLS
    {osecUeberweiser, "DTAModus", 0, lLocalFixed},                      // ieDTAModus
    {osecDatenuebernahme, "Preis1Mode", 1, lGlobalFixed},               // ieUeberPreis1Mode
    {osecDatenuebernahme, "Preis2Mode", 0, lGlobalFixed},               // ieUeberPreis2Mode
    {osecDatenuebernahme, "Preis3Mode", 0, lGlobalFixed},               // ieUeberPreis3Mode
    {osecKonstanten, "NakaDisplayMode", 1, lLocalFixed},                // ieNakaDisplayMode
    {osecKonstanten, "NakaDisplayBits", 3, lLocalFixed},                // ieNakaDisplayBits
    {osecProxy, "FTPProxyPort", 21, lLocalFixed},                       // ieFTPProxyPort
    {osecProxy, "HTTPProxyPort", 80, lLocalFixed},                      // ieHTTPProxyPort
    {osecProxy, "FTPProxyMode", 0, lLocalFixed},                        // ieFTPProxyMode
    {osecKorvina, "PosPreisGruppe", 0, lLocalFixed},                    // ieKvdPosPreisGruppe
    {osecKorvina, "AuftDownloadInterval", 15, lLocalFixed},             // ieKvdAuftDownloadInterval
    {osecKorvina, "ArtikelWarnSchwelle", 300, lLocalFixed},             // ieKvdArtikelWarnSchwelle
    {osecKorvina, "StatusZusatzFeld", 0, lLocalFixed},                  // ieKvdStatusZusatzFeld
    {osecLohn, "VgbFahrzeit", 0, lLocalFixed},                          // ieLohnVgbFahrzeit
    {osecVertAnlAuft, "VertRngAction", 0, lLocalFixed},                 // ieVertRngAction
    {osecVertAnlAuft, "AnlRngAction", 0, lLocalFixed},                  // ieAnlRngAction
    {osecVertAnlAuft, "AuftRngAction", 0, lLocalFixed},                 // ieAuftRngAction
    {osecDefaultwerte, "EPRoundValue", 0, lLocalFixed},                 // ieEPRoundValue
    {osecDefaultwerte, "G2kDefDokTypToExp", 1, lLocalFixed},            // ieG2kDefDokTypToExp
    {osecLohn, "VgbKostenart", 0, lLocalFixed},                         // ieLohnVgbKostenart
    {osecRMVerw, "ConvertToLSMode", 1, lGlobalFixed},                   // ieRMVerwConvertToLSMode
    {osecTermin, "WVAlarmVorZeit", 0, lLocalFixed},                     // ieTermWVAlarmVorZeit
    {osecKonstanten, "FibuFordMahnStatus", 1, lLocalFixed},             // ieFibuFordMahnStatus
    {osecKonstanten, "MatNK", 2, lLocalFixed},                          // ieMatNK
    {osecKonstanten, "LstNK", 2, lLocalFixed},                          // ieLstNK
    {osecKonstanten, "JumNK", 2, lLocalFixed},                          // ieJumNK
    {osecKonstanten, "NakaAbrechMode", 0, lLocalFixed},                 // ieNakaAbrechMode
    {osecKonstanten, "FieldColorGAEBAusschr", 12648384, lLocalFixed},   // ieFieldColorGAEBAusschr
    {osecKonstanten, "FieldColorGAEBBieter", 65280, lLocalFixed},       // ieFieldColorGAEBBieter
    {osecKonstanten, "FieldColorTabrix", 15780518, lLocalFixed},        // ieFieldColorTabrix
    {osecKonstanten, "FieldColorFreeStyle", 16777142, lLocalFixed},     // ieFieldColorFreeStyle
    {osecBautagebuch, "DDEOpen", 0, lLocalFixed},                       // ieBauDDEOpen
    {osecKonstanten, "NakaSollPosMode", 0, lGlobalFixed},               // ieNakaSollPosMode
    {osecDefaultwerte, "G2kZeichensatz", 0, lLocalFixed},               // ieG2kZeichensatz
    {osecVertAnlAuft, "VertPreisGrp", -1, lLocalFixed},                 // ieVertPreisGrp
    {osecVertAnlAuft, "AnlPreisGrp", -1, lLocalFixed},                  // ieAnlPreisGrp
    {osecVertAnlAuft, "AuftPreisGrp", -1, lLocalFixed},                 // ieAuftPreisGrp
    {osecKonstanten, "BackgroundColor", -1, lLocalFixed},               // ieBackgroundColor
    {osecKonstanten, "PrsVglMakeJumPos", 0, lLocalFixed},               // iePrsVglMakeJumPos
    {osecKonstanten, "RABezahlStatVorgabe", 0, lLocalFixed},            // ieRABezahlStatVorgabe
    {osecDefaultwerteEingang, "REBezahlStatVorgabe", 0, lLocalFixed},   // ieREBezahlStatVorgabe
    {osecTermin, "AlarmVorZeit", 0, lLocalFixed},                       // ieTermAlarmVorZeit
    {osecVertAnlAuft, "MobilAuftMailIntervall", 0, lLocalFixed},        // ieMobilAuftMailIntervall
    {osecAufmass, "AbschnColWidth", 90, lLocalFixed},                   // ieAufmAbschnColWidth
    {osecKonstanten, "IndividuelleProjektAuswertung", 0, lLocalFixed},  // ieIndividuelleProjektAuswertung
    {osecVertAnlAuft, "AuftLSFlags", 768, lLocalFixed},                 // ieAuftLSFlags
    {osecVertAnlAuft, "AuftLSAction", 0, lLocalFixed},                  // ieAuftLSAction
    {osecAufmass, "RaumGridFontSize", 8, lLocalFixed},                  // ieAufmRaumGridFontSize
    {osecSQLSelect, "ServerFetchLimit", 100, lLocalFixed},              // ieSQLServerFetchLimit
    {osecSQLSelect, "LocalFetchLimit", 0, lLocalFixed},                 // ieSQLLocalFetchLimit
    {osecSQLSelect, "ZusatzTabLimit", 4, lLocalFixed},                  // ieSQLZusatzTabLimit
    {osecUeberweiser, "SEPAAusfuehrTage", 0, lGlobalFixed},             // ieSEPAAusfuehrTage
    {osecDefaultwerte, "AutoWVTageAng", 0, lLocalFixed},                // ieAutoWVTageAng
    {osecUeberweiser, "SEPAVersionSCT", 0, lGlobalFixed},               // ieSEPAVersionSCT
    {osecUeberweiser, "SEPAEndToEndIDMode", 1, lGlobalFixed},           // ieSEPAEndToEndIDMode
    {osecUeberweiser, "SEPAZahlInfoMode", 3, lGlobalFixed},             // ieSEPAZahlInfoMode
    {osecUeberweiser, "SEPAVersionSDD", 0, lGlobalFixed},               // ieSEPAVersionSDD
    {osecUeberweiser, "SEPALastschriftTyp", 0, lGlobalFixed},           // ieSEPALastschriftTyp
    {osecTermin, "OutlookIntervall", 0, lLocalFixed},                   // ieTermOutlookIntervall
    {osecSQLSelect, "DateDefaultMode", 0, lLocalFixed},                 // ieSQLDateDefaultMode
    {osecSQLSelect, "TextAuswahlMode", 0, lLocalFixed},                 // ieSQLTextAuswahlMode
    {osecBautagebuch, "RngFlags", 0, lLocalFixed},                      // ieBauTBRngFlags
    {osecKonstanten, "FibuExportFilter", 0, lGlobalFixed},              // ieFibuExportFilter
    {osecSQLSelect, "ServerTotalLimit", 50000, lLocalFixed},            // ieSQLServerTotalLimit
    {osecSQLSelect, "LocalTotalLimit", 50000, lLocalFixed},             // ieSQLLocalTotalLimit
    {osecDefaultwerte, "LastCSVImportFilter", 0, lLocalFixed},          // ieLastCSVImportFilter
    {osecKonstanten, "DMSTyp", 0, lGlobalFixed},                        // ieDMSTyp
    {osecDefaultwerteKassenbuch, "KAGOBDMonateXE7", 3, lGlobalFixed},   // ieKAGOBDMonate
    {osecKonstanten, "MobilAdrHistMax", 0, lLocalFixed},                // ieMobilAdrHistMax
    {osecKonstanten, "MobilAdrDokMax", 0, lLocalFixed},                 // ieMobilAdrDokMax
    {osecKonstanten, "VostrelDokTyp", 0, lGlobalFixed},                 // ieVostrelDokTyp
    {osecDefaultwerte, "MAPISendMode", 0, lLocalFixed},                 // ieMAPISendMode
    {osecDefaultwerte, "PDFZugferdSkontoFormat", 0, lLocalFixed},       // iePDFZugferdSkontoFormat
    {osecVertAnlAuft, "MobilAuftExpire", 0, lLocalFixed},               // ieMobilAuftExpire
    {osecAufmass, "REBDA11Mode", 1, lGlobalFixed},                      // ieAufmREBDA11Mode
    {osecAufmass, "REBBlattRechMode", 1, lGlobalFixed},                 // ieAufmREBBlattRechMode
    {osecAufmass, "REBDA11Steps", 3, lLocalFixed},                      // ieAufmREBDA11Steps
    {osecKonstanten, "KumbraBTBPersSource", 0, lGlobalFixed},           // ieKumbraBTBPersSource
    {osecDefaultwerte, "SelectedMAPIAccount", -1, lLocalFixed},         // ieSelectedMAPIAccount
    {osecDefaultwerte, "TARDefaultUStDiffMode", 4, lLocalFixed},        // ieTARDefaultUStDiffMode
    {osecVertAnlAuft, "MobilAuftAppMode", 0, lLocalFixed},              // ieMobilAuftAppMode
};

const TDoubleEntryDef DoubleEntryDefs[kDoubleEntriesCount] = {
    {osecKonstanten, "EuroFaktor", 1.95583, lGlobalFixed},            // deEuroFaktor
    {osecDefaultwerte, "Skonto", 2.0, lLocalFixed},                   // deDefSkonto
    {osecDefaultwerte, "RabattSatz", 5.0, lLocalFixed},               // deDefRabattsatz
    {osecDefaultwerte, "LohnSatz_Einkauf", 44.0, lGlobalFixed},       // deDefLohnsatzEK
    {osecDefaultwerte, "LohnSatz_Einkauf_EUR", 22.0, lGlobalFixed},   // deDefEULohnsatzEK
    {osecDefaultwerte, "Preisaufschlag_Geräte", 20.0, lGlobalFixed},  // deDefGerPAuf
    {osecDefaultwerte, "Preisaufschlag_Fremd", 25.0, lGlobalFixed},   // deDefFremdPAuf
    {osecDefaultwerte, "KupferNotierung", 200.0, lGlobalFixed},       // deDefCuNot
    {osecKonstanten, "RESERVE2", 0.0, lLocalFixed},                   // deRESERVE2
    {osecDefaultwerte, "V-Zinsen", 5.0, lLocalFixed},                 // deVZinsenPrivat
    {osecKonstanten, "RESERVE1", 0.0, lLocalFixed},                   // deRESERVE1
    {osecVertAnlAuft, "AuftLohnsatzEUR", 0.0, lLocalFixed},           // deAuftLohnsatzEUR
    {osecDefaultwerte, "DefEinbehaltSatz", 0.0, lLocalFixed},         // deDefEinbehaltSatz
    {osecKonstanten, "LohnProzentEk", 100.0, lLocalFixed},            // deLohnProzentEk
    {osecKonstanten, "LohnProzentVk1", 100.0, lLocalFixed},           // deLohnProzentVk1
    {osecKonstanten, "LohnProzentVk2", 100.0, lLocalFixed},           // deLohnProzentVk2
    {osecKonstanten, "LohnProzentVk3", 100.0, lLocalFixed},           // deLohnProzentVk3
    {osecTermin, "ActiveVon", 8.0, lLocalFixed},                      // deTermActiveVon
    {osecTermin, "ActiveBis", 18.0, lLocalFixed},                     // deTermActiveBis
    {osecDefaultwerte, "DefSichEinbehaltSatz", 10.0, lLocalFixed},    // deDefSichEinbehaltSatz
    {osecDefaultwerte, "DefFaxSendTime", -1.0, lLocalFixed},          // deDefFaxSendTime
    {osecDefaultwerte, "TARNettoRabattSatz", 10.0, lLocalFixed},      // deTARNettoRabattSatz
    {osecDefaultwerte, "DefaultSkonto", 2.0, lLocalFixed},            // deRESkontoProzent
    {osecLohn, "VgbStunden", 0.0, lLocalFixed},                       // deLohnVgbStunden
    {osecLohn, "MaxUStunden", 0.0, lLocalFixed},                      // deLohnMaxUStunden
    {osecKonstanten, "MannTageStunden", 2.0, lLocalFixed},            // deMannTageStunden
    {osecKonstanten, "StatusWarnungProzent", 10.0, lLocalFixed},      // deStatusWarnung
    {osecKonstanten, "StatusAlarmProzent", 0.0, lLocalFixed},         // deStatusAlarm
    {osecDefaultwerte, "DefLohnPosMin", 60.0, lLocalFixed},           // deDefLohnPosMin
    {osecKonstanten, "Mittellohn", 0.0, lGlobalFixed},                // deMittellohn
    {osecKonstanten, "Lohnzusatzkosten", 0.0, lGlobalFixed},          // deLohnzusatzkosten
    {osecKonstanten, "LohnnebenkostenSatz", 0.0, lGlobalFixed},       // deLohnnebenkostenSatz
    {osecKonstanten, "LohnnebenkostenSatzMin", 0.0, lGlobalFixed},    // deLohnnebenkostenSatzMin
    {osecKonstanten, "LohnnebenkostenSatzMax", 0.0, lGlobalFixed},    // deLohnnebenkostenSatzMax
    {osecKonstanten, "WagnisUndGewinnSatz", 0.0, lGlobalFixed},       // deWagnisUndGewinnSatz
    {osecKonstanten, "WagnisUndGewinnSatzMin", 0.0, lGlobalFixed},    // deWagnisUndGewinnSatzMin
    {osecKonstanten, "WagnisUndGewinnSatzMax", 0.0, lGlobalFixed},    // deWagnisUndGewinnSatzMax
    {osecDefaultwerte, "V-ZinsenGewerblich", 8.0, lLocalFixed},       // deVZinsenGewerb
    {osecKonstanten, "FibuOPStichtag", 0.0, lGlobalFixed},            // deFibuOPStichtag
};

// Options that consist of three doubles: the first index picks the option, the second one of its
// three values. Each value is a full row with its own key, so the three are stored and defaulted
// separately. The first key has no digit and the next two end in 2 and 3, which means the suffix
// is the inner index plus one: [1][2] is "LohnSatz_Verkauf_EUR3" with 35.0. The inner size is
// fixed at 3, so a fourth value needs a change to the array type as well as a new row.
const TDoubleEntryDef DreiDoubleEntryDefs[kDreiDoubleEntriesCount][3] = {
    {
        // ddeDefMatPAuf
        {osecDefaultwerte, "Preisaufschlag_Material", 30.0, lGlobalFixed},
        {osecDefaultwerte, "Preisaufschlag_Material2", 30.0, lGlobalFixed},
        {osecDefaultwerte, "Preisaufschlag_Material3", 30.0, lGlobalFixed},
    },
    {
        // ddeDefEULohnVK
        {osecDefaultwerte, "LohnSatz_Verkauf_EUR", 35.0, lGlobalFixed},
        {osecDefaultwerte, "LohnSatz_Verkauf_EUR2", 35.0, lGlobalFixed},
        {osecDefaultwerte, "LohnSatz_Verkauf_EUR3", 35.0, lGlobalFixed},
    },
};

// A nullptr default means the row supplies no text at all, so code reading this field must test it
// before using it as a C string. Other texts are kept verbatim, including placeholders such as
// {ME} or {Titel} and the outer blanks in " auf Position " or " und ", which separate joined
// parts. Account numbers are strings too. In the XBase expressions the escaped quotes belong to
// the value, and the quoted blank before trim(ORT) is split across two adjacent literals, so the
// trailing space on the first must survive reformatting. ZS rows repeat their counterparts'
// defaults but are separate options.
const TStringEntryDef StringEntryDefs[kStringEntriesCount] = {
    {osecKonstanten, "Mandant", nullptr, lGlobalFixed},  // seMandant
    {osecKonstanten, "Firmenanschrift", "Musterfirma · Musterstraße 1 · 12345 Musterstadt",
     lGlobalFixed},                                                   // seFirmenanschrift
    {osecKonstanten, "Firmenname", "Musterfirma", lGlobalFixed},      // seFirmenname
    {osecKonstanten, "Erstellungsort", "Musterstadt", lGlobalFixed},  // seErstellungsort
    {osecKonstanten, "Name1", "Mustername1", lGlobalFixed},           // seName1
    {osecKonstanten, "Name2", "Mustername2", lGlobalFixed},           // seName2
    {osecKonstanten, "Strasse", "Musterstraße", lGlobalFixed},        // seStrasse
    {osecKonstanten, "PLZ", "12345", lGlobalFixed},                   // sePLZ
    {osecKonstanten, "Ort", "Musterstadt", lGlobalFixed},             // seOrt
    {osecKonstanten, "Tel", "12345678", lGlobalFixed},                // seTel
    {osecKonstanten, "Fax", "12345678", lGlobalFixed},                // seFax
    {osecDefaultwerte, "Material_ME", "Stück", lLocalFixed},          // seDefMatMEStr
    {osecDefaultwerte, "Leistung_ME", "m²", lLocalFixed},             // seDefLstMEStr
    {osecDefaultwerte, "JUMBO_ME", "m²", lLocalFixed},                // seDefJumMEStr
    {osecKonstanten, "Betreff_Text", "Betrifft:", lLocalFixed},       // seTextVorBetreff
    {osecKonstanten, "Alternativ_Text", "Alternativ zu vorstehender Position",
     lLocalFixed},                                                         // seAlternativText
    {osecKonstanten, "Bedarfs_Text", "Falls erforderlich", lLocalFixed},   // seBedarfsText
    {osecKonstanten, "Rabatt_Text", "Rabatt", lLocalFixed},                // seRabattText
    {osecKonstanten, "Skonto_Text", "Skonto", lLocalFixed},                // seSkontoText
    {osecKonstanten, "Zwischensumme_Text", "Zwischensumme", lLocalFixed},  // seZwischensummeText
    {osecKonstanten, "Nettosumme_Text", "Nettosumme", lLocalFixed},        // seNettoSummeText
    {osecKonstanten, "Restsumme_Text", "Restsumme", lLocalFixed},          // seRestsummeText
    {osecKonstanten, "Gesamtsumme_Text", "Gesamtsumme", lLocalFixed},      // seGesamtsummeText
    {osecKonstanten, "vor_JUMBO_Positions_Liste", "darin enthalten je {ME}",
     lLocalFixed},                                                             // seJumPosListText
    {osecKonstanten, "TitelsummenText", "Summe {Titel}", lLocalFixed},         // seTitelSummenText
    {osecKonstanten, "PauschalAR_Text", "pauschaler Abschlag", lLocalFixed},   // sePauschalARText
    {osecKonstanten, "TextVorbezugBezug", "Bezug auf", lLocalFixed},           // seTextVorBezug
    {osecDefaultwerte, "DefaultFont", "Times New Roman", lGlobalFixed},        // seDefaultFont
    {osecKonstanten, "Landeswährung", "DM", lGlobalFixed},                     // seLandeswaehrung
    {osecDefaultwerte, "StdErloesKonto", "8400", lGlobalFixed},                // seStdErloesKonto
    {osecDefaultwerte, "StdKostenKonto", "3400", lGlobalFixed},                // seStdKostenKonto
    {osecDefaultwerte, "StdKassenKonto", "1000", lGlobalFixed},                // seStdKassenKonto
    {osecDefaultwerte, "StdKST", nullptr, lGlobalFixed},                       // seStdKST
    {osecDefaultwerte, "UnfertigKonto", "7080", lGlobalFixed},                 // seStdUnfertigKonto
    {osecDefaultwerte, "SkontoKonto", "8736", lGlobalFixed},                   // seStdSkontoKonto
    {osecDefaultwerte, "NachlassKonto", "3720", lGlobalFixed},                 // seStdNachlassKonto
    {osecDefaultwerte, "KassenEinKonto", "1200", lGlobalFixed},                // seKAStandardEKonto
    {osecDefaultwerte, "KassenEntKonto", "3400", lGlobalFixed},                // seKAStandardAKonto
    {osecDefaultwerte, "Minderungskonto", "8720", lGlobalFixed},               // seStdMinderungKonto
    {osecDefaultwerte, "StdMahnKonto", "8000", lGlobalFixed},                  // seStdMahnKonto
    {osecDefaultwerte, "StdSkontoGezKonto", "3736", lGlobalFixed},             // seStdSkontoGezKonto
    {osecDefaultwerte, "StdErloesKontoEU", "8125", lGlobalFixed},              // seStdErloesKontoEU
    {osecDefaultwerte, "StdErloesKontoDritt", "8120", lGlobalFixed},           // seStdErloesKontoDritt
    {osecDefaultwerte, "StdErloesKontoNetto", "8337", lGlobalFixed},           // seStdErloesKontoNetto
    {osecKonstanten, "Umsatzsteuer_Text", "Umsatzsteuer", lLocalFixed},        // seUstText
    {osecKonstanten, "Alternativ_Gesamtpreis", nullptr, lLocalFixed},          // seAltGPreis
    {osecVertAnlAuft, "AuftragBetreff", nullptr, lLocalFixed},                 // seAuftRngBetrVortext
    {osecDefaultwerte, "Steuerklasse", nullptr, lLocalFixed},                  // seSteuerklasse
    {osecDefaultwerte, "Finanzkonto", "1200", lLocalFixed},                    // seStdFinanzKonto
    {osecBackup, "Execute", nullptr, lLocalFixed},                             // seBackupExe
    {osecBackup, "Parameter", nullptr, lLocalFixed},                           // seBackupParams
    {osecBackup, "ZipBackDir", nullptr, lLocalFixed},                          // seBackupZipBackDir
    {osecVertAnlAuft, "SammelRngFloskeln", nullptr, lLocalFixed},              // seVertSammelRngFloskeln
    {osecVertAnlAuft, "SammelRngBetreff", "Sammelrechnung", lLocalFixed},      // seVertSammelRngBetreff
    {osecAufmass, "Font", "Arial", lLocalFixed},                               // seAufmFont
    {osecAufmass, "AbschnText", "Raum", lLocalFixed},                          // seAufmAbschnText
    {osecKonstanten, "NameOfKTR", "Projekt/Ktr.", lGlobalFixed},               // seNameOfKtr
    {osecKonstanten, "NameOfKostenArt", "Kostenart", lGlobalFixed},            // seNameOfKostenArt
    {osecKonstanten, "EuroString", "EUR", lGlobalFixed},                       // seEuroString
    {osecKonstanten, "UStIdNr", nullptr, lGlobalFixed},                        // seUStIdNr
    {osecKonstanten, "LLExportDir", nullptr, lLocalFixed},                     // seLLExportDir
    {osecDefaultwerte, "NameOfControl", "Kontrolle", lLocalFixed},             // seNameOfControl
    {osecDefaultwerte, "NettoRabatt", "Sicherheitseinbehalt", lLocalFixed},    // seNettoRabattText
    {osecText, "Drucker", nullptr, lLocalFixed},                               // seTextDrucker
    {osecVertAnlAuft, "VertragSBrief", nullptr, lLocalFixed},                  // seVertSBrief
    {osecVertAnlAuft, "AnlageSBrief", nullptr, lLocalFixed},                   // seAnlSBrief
    {osecVertAnlAuft, "AuftragSBrief", nullptr, lLocalFixed},                  // seAuftSBrief
    {osecVertAnlAuft, "AnlSammelRngBetreff", "Sammelrechnung", lLocalFixed},   // seAnlSammelRngBetreff
    {osecVertAnlAuft, "AuftSammelRngBetreff", "Sammelrechnung", lLocalFixed},  // seAuftSammelRngBetreff
    {osecVertAnlAuft, "VertSammelXBaseObj",
     "\"Kunde \"+KU_NR+\" * \"+trim(FA_TITEL)+\" \"+trim(NAME)+\" * \"+trim(STRASSE)+\" * \"+trim(PLZ)+\" "
     "\"+trim(ORT)",
     lLocalFixed},  // seVertSammelXBaseObj
    {osecVertAnlAuft, "AnlSammelXBaseObj",
     "\"Kunde \"+KU_NR+\" * \"+trim(FA_TITEL)+\" \"+trim(NAME)+\" * \"+trim(STRASSE)+\" * \"+trim(PLZ)+\" "
     "\"+trim(ORT)",
     lLocalFixed},  // seAnlSammelXBaseObj
    {osecVertAnlAuft, "AnlSammelXBaseVAA", "\"Anlage \"+trim(NR)+\" \"+trim(BEZ)",
     lLocalFixed},  // seAnlSammelXBaseVAA
    {osecVertAnlAuft, "AuftSammelXBaseObj",
     "\"Kunde \"+KU_NR+\" * \"+trim(FA_TITEL)+\" \"+trim(NAME)+\" * \"+trim(STRASSE)+\" * \"+trim(PLZ)+\" "
     "\"+trim(ORT)",
     lLocalFixed},                                                               // seAuftSammelXBaseObj
    {osecVertAnlAuft, "VertRngBetrVorText", nullptr, lLocalFixed},               // seVertRngBetrVorText
    {osecVertAnlAuft, "VertRngBetrNachText", nullptr, lLocalFixed},              // seVertRngBetrNachText
    {osecVertAnlAuft, "AnlRngBetrVorText", nullptr, lLocalFixed},                // seAnlRngBetrVorText
    {osecVertAnlAuft, "AnlRngBetrNachText", nullptr, lLocalFixed},               // seAnlRngBetrNachText
    {osecVertAnlAuft, "AuftRngBetrNachText", nullptr, lLocalFixed},              // seAuftRngBetrNachText
    {osecDefaultwerte, "LastCSVExportDir", nullptr, lLocalFixed},                // seLastCSVExportDir
    {osecDefaultwerte, "LastCSVImportDir", nullptr, lLocalFixed},                // seLastCSVImportDir
    {osecDefaultwerte, "LastCSVTeilRngImportDir", nullptr, lLocalFixed},         // seLastCSVTeilRngImportDir
    {osecDefaultwerte, "LastGAEBImportDir", nullptr, lLocalFixed},               // seLastGAEBImportDir
    {osecDefaultwerte, "LastPictureDir", nullptr, lLocalFixed},                  // seLastPictureDir
    {osecKonstanten, "EinbehaltText", "Gewährleistungseinbehalt", lLocalFixed},  // seEinbehaltText
    {osecKonstanten, "DefTitelText", "Titel", lLocalFixed},                      // seTitelText
    {osecKonstanten, "DefUntertitelText", "Untertitel", lLocalFixed},            // seUntertitelText
    {osecKonstanten, "FesterZuAbschlagText", "fester Zu- oder Abschlag",
     lLocalFixed},                                                                   // seFesterZuAbschlagText
    {osecDruckparameter, "PDFMailerDriverName", "GEngine", lLocalFixed},             // sePDFMailerDriverName
    {osecDruckparameter, "FritzfaxDriverName", "FRITZ!fax", lLocalFixed},            // seFritzfaxDriverName
    {osecKonstanten, "UmlagenSummenText", "verbleibende Restsumme", lLocalFixed},    // seUmlagenSummentext
    {osecKonstanten, "EinbehaltSummenText", "verbleibende Restsumme", lLocalFixed},  // seEinbehaltSummentext
    {osecKonstanten, "ZahlungsSummenText", "noch zu zahlender Betrag", lLocalFixed},  // seZahlungsSummenText
    {osecDefaultwerte, "TARNettoRabattText", "Sicherheitseinbehalt", lLocalFixed},    // seTARNettoRabattText
    {osecDefaultwerte, "TARDefSkontoPos", "X", lLocalFixed},                          // seTARDefSkontoPos
    {osecDefaultwerteEingang, "REBelegNrPraefix", nullptr, lLocalFixed},              // seREBelegNrPraefix
    {osecDefaultwerteEingang, "REBetreffConfig", nullptr, lLocalFixed},               // seREBetreffConfig
    {osecDefaultwerteKassenbuch, "KABelegNrPraefix", nullptr, lLocalFixed},           // seKABelegNrPraefix
    {osecDefaultwerteKassenbuch, "KABetreffConfig", nullptr, lLocalFixed},            // seKABetreffConfig
    {osecKonstanten, "UbwBetreffConfig", nullptr, lLocalFixed},                       // seUbwBetreffConfig
    {osecLohn, "StdLohnart", nullptr, lLocalFixed},                                   // seLohnStdLohnart
    {osecLohn, "StdZeitregime", nullptr, lLocalFixed},                                // seLohnStdZeitregime
    {osecLohn, "VgbPersNr", nullptr, lLocalFixed},                                    // seLohnVgbPersNr
    {osecLohn, "VgbLohnart", nullptr, lLocalFixed},                                   // seLohnVgbLohnart
    {osecLohn, "VgbZeitregime", nullptr, lLocalFixed},                                // seLohnVgbZeitregime
    {osecLohn, "VgbKst", nullptr, lLocalFixed},                                       // seLohnVgbKst
    {osecLohn, "VgbPrj", nullptr, lLocalFixed},                                       // seLohnVgbPrj
    {osecLohn, "VgbAdr", nullptr, lLocalFixed},                                       // seLohnVgbAdr
    {osecLohn, "UStundenName", "Überstundenkonto", lGlobalFixed},                     // seLohnUStundenName
    {osecKonstanten, "SerienNummer", "Seriennummer {S/N}", lLocalFixed},              // seSerienNummer
    {osecUeberweiser, "UbwSammelBetreff1", "Sammelüberweisung", lLocalFixed},         // seUbwSammelBetreff1
    {osecUeberweiser, "UbwSammelBetreff2", nullptr, lLocalFixed},                     // seUbwSammelBetreff2
    {osecUeberweiser, "DTAFile", nullptr, lLocalFixed},                               // seDTAFile
    {osecLohn, "WerktagsLohnart", nullptr, lLocalFixed},                              // seLohnWerktagsLohnart
    {osecLohn, "SamstagsLohnart", nullptr, lLocalFixed},                              // seLohnSamstagsLohnart
    {osecLohn, "SonntagsLohnart", nullptr, lLocalFixed},                              // seLohnSonntagsLohnart
    {osecKonstanten, "Titelzusammenstellung", "Titelzusammenstellung",
     lLocalFixed},                                                              // seTitelzusammenstellung
    {osecKonstanten, "DefaultBetreff", nullptr, lLocalFixed},                   // seDefaultBetreff
    {osecMareon, "User", nullptr, lLocalFixed},                                 // seMareonUser
    {osecMareon, "Pass", nullptr, lLocalFixed},                                 // seMareonPass
    {osecMareon, "URL", nullptr, lLocalFixed},                                  // seMareonURL
    {osecLohn, "UrlaubsLohnart", nullptr, lLocalFixed},                         // seLohnUrlaubsLohnart
    {osecLohn, "KrankLohnart", nullptr, lLocalFixed},                           // seLohnKrankLohnart
    {osecKonstanten, "DokZusFeldText_1", nullptr, lLocalFixed},                 // seDokZusFeldText_1
    {osecKonstanten, "DokZusFeldText_2", nullptr, lLocalFixed},                 // seDokZusFeldText_2
    {osecKonstanten, "DokZusFeldText_3", nullptr, lLocalFixed},                 // seDokZusFeldText_3
    {osecKonstanten, "DokZusFeldText_4", nullptr, lLocalFixed},                 // seDokZusFeldText_4
    {osecKonstanten, "DokZusFeldText_5", nullptr, lLocalFixed},                 // seDokZusFeldText_5
    {osecDruckparameter, "TobitFaxrDriverName", "Tobit FaxWare", lLocalFixed},  // seTobitFaxDriverName
    {osecDruckparameter, "TobitMailDriverName", "Tobit Image Messaging",
     lLocalFixed},                                                       // seTobitMailDriverName
    {osecDefaultwerte, "LastFremdDokDir", nullptr, lLocalFixed},         // seLastFremdDokDir
    {osecKonstanten, "EMail", nullptr, lLocalFixed},                     // seEMail
    {osecTermin, "HidePers", nullptr, lLocalFixed},                      // seTermHidePers
    {osecTermin, "NoAlarmForPers", nullptr, lLocalFixed},                // seTermNoAlarmForPers
    {osecTermin, "seTermAlarmWAV", nullptr, lLocalFixed},                // seTermAlarmWAV
    {osecLohn, "ZulageLohnart", nullptr, lLocalFixed},                   // seLohnZulageLohnart
    {osecDefaultwerte, "StdSkontoKontoNetto", "8730", lGlobalFixed},     // seStdSkontoKontoNetto
    {osecDefaultwerte, "StdMinderungKontoNetto", "8700", lGlobalFixed},  // seStdMinderungKontoNetto
    {osecDefaultwerte, "StdSkontoGezKontoNetto", "3730", lGlobalFixed},  // seStdSkontoGezKontoNetto
    {osecDefaultwerte, "StdNachlassKontoNetto", "3700", lGlobalFixed},   // seStdNachlassKontoNetto
    {osecLohn, "VgbBuchtext", nullptr, lLocalFixed},                     // seLohnVgbBuchtext
    {osecVertAnlAuft, "VertBetreffXBase", nullptr, lLocalFixed},         // seVertBetreffXBase
    {osecVertAnlAuft, "VertRngBetrXBase", nullptr, lLocalFixed},         // seVertRngBetrXBase
    {osecVertAnlAuft, "AnlRngBetrXBase", nullptr, lLocalFixed},          // seAnlRngBetrXBase
    {osecVertAnlAuft, "AuftRngBetrXBase", nullptr, lLocalFixed},         // seAuftRngBetrXBase
    {osecLohn, "FahrzeitLohnart", nullptr, lLocalFixed},                 // seLohnFahrzeitLohnart
    {osecDefaultwerte, "VerrechnungsKonto", "1792", lGlobalFixed},       // seStdVerrechnungsKonto
    {osecUeberweiser, "DTAArchivPfad", nullptr, lLocalFixed},            // seDTAArchivPfad
    {osecDefaultwerte, "DefKalkschema", nullptr, lLocalFixed},           // seDefKalkschema
    {osecDefaultwerte, "DefFahrkostenKonto", nullptr, lLocalFixed},      // seDefFahrkostenKonto
    {osecDefaultwerte, "DefFrachtkostenKonto", nullptr, lLocalFixed},    // seDefFrachtkostenKonto
    {osecDefaultwerte, "Lohn_ME", "Std", lLocalFixed},                   // seDefLohnMEStr
    {osecKonstanten, "MetallName", "Metall", lLocalFixed},               // seMetallName
    {osecProxy, "FTPProxy", nullptr, lLocalFixed},                       // seFTPProxy
    {osecProxy, "HTTPProxy", nullptr, lLocalFixed},                      // seHTTPProxy
    {osecKorvina, "URL", nullptr, lLocalFixed},                          // seKvdURL
    {osecKorvina, "Login", nullptr, lLocalFixed},                        // seKvdLogin
    {osecKorvina, "Passwd", nullptr, lLocalFixed},                       // seKvdPasswd
    {osecKorvina, "Mitarbeiter", nullptr, lLocalFixed},                  // seKvdMitarbeiter
    {osecKorvina, "HTTPURL", nullptr, lLocalFixed},                      // seKvdHTTPURL
    {osecKorvina, "ArtikelGruppe", nullptr, lLocalFixed},                // seKvdArtikelGruppe
    {osecMareon, "LastKonto", nullptr, lLocalFixed},                     // seMareonLastKonto
    {osecLohn, "MehrVerrechSepLohnart", nullptr, lLocalFixed},           // seLohnMehrVerrechSepLohnart
    {osecGAEB2000, "G2kForm", nullptr, lLocalFixed},                     // seG2kForm
    {osecDefaultwerte, "LastGAEBExportDir", nullptr, lLocalFixed},       // seLastGAEBExportDir
    {osecTermin, "NoOutlookForPers", nullptr, lLocalFixed},              // seTermNoOutlookPers
    {osecKonstanten, "ZSTextVorBetreff", "Betrifft:", lLocalFixed},      // seZSTextVorBetreff
    {osecKonstanten, "ZSDefaultBetreff", nullptr, lLocalFixed},          // seZSDefaultBetreff
    {osecKonstanten, "ZSAlternativText", "Alternativ zu vorstehender Position",
     lLocalFixed},                                                                 // seZSAlternativText
    {osecKonstanten, "ZSBedarfsText", "Falls erforderlich", lLocalFixed},          // seZSBedarfsText
    {osecKonstanten, "ZSUStText", "Umsatzsteuer", lLocalFixed},                    // seZSUStText
    {osecKonstanten, "ZSRabattText", "Rabatt", lLocalFixed},                       // seZSRabattText
    {osecKonstanten, "ZSSkontoText", "Skonto", lLocalFixed},                       // seZSSkontoText
    {osecKonstanten, "ZSZwischensummeText", "Zwischensumme", lLocalFixed},         // seZSZwischensummeText
    {osecKonstanten, "ZSNettoSummeText", "Nettosumme", lLocalFixed},               // seZSNettoSummeText
    {osecKonstanten, "ZSNettoRabattText", "Sicherheitseinbehalt", lLocalFixed},    // seZSNettoRabattText
    {osecKonstanten, "ZSRestsummeText", "Restsumme", lLocalFixed},                 // seZSRestsummeText
    {osecKonstanten, "ZSGesamtsummeText", "Gesamtsumme", lLocalFixed},             // seZSGesamtsummeText
    {osecKonstanten, "ZSJumPosListText", "darin enthalten je {ME}", lLocalFixed},  // seZSJumPosListText
    {osecKonstanten, "ZSTitelText", "Titel", lLocalFixed},                         // seZSTitelText
    {osecKonstanten, "ZSUntertitelText", "Untertitel", lLocalFixed},               // seZSUntertitelText
    {osecKonstanten, "ZSTitelSummenText", "Summe {Titel}", lLocalFixed},           // seZSTitelSummenText
    {osecKonstanten, "ZSFesterZuAbschlagText", "fester Zu- oder Abschlag",
     lLocalFixed},                                                                 // seZSFesterZuAbschlagText
    {osecKonstanten, "ZSPauschalARText", "pauschaler Abschlag", lLocalFixed},      // seZSPauschalARText
    {osecKonstanten, "ZSTextVorBezug", "Bezug auf", lLocalFixed},                  // seZSTextVorBezug
    {osecKonstanten, "ZSEinbehaltText", "Gewährleistungseinbehalt", lLocalFixed},  // seZSEinbehaltText
    {osecKonstanten, "ZSUmlagenSummentext", "verbleibende Restsumme", lLocalFixed},  // seZSUmlagenSummentext
    {osecKonstanten, "ZSEinbehaltSummentext", "verbleibende Restsumme",
     lLocalFixed},  // seZSEinbehaltSummentext
    {osecKonstanten, "ZSZahlungsSummentext", "noch zu zahlender Betrag",
     lLocalFixed},                                                          // seZSZahlungsSummentext
    {osecKonstanten, "ZSSerienNummer", "Seriennummer {S/N}", lLocalFixed},  // seZSSerienNummer
    {osecKonstanten, "ZSTitelzusammenstellung", "Titelzusammenstellung",
     lLocalFixed},                                               // seZSTitelzusammenstellung
    {osecKonstanten, "StandardDKV", "STANDARD90", lLocalFixed},  // seStandardDKV
    {osecKonstanten, "RelZuAbCondAllStr", "%", lLocalFixed},     // seRelZuAbCondAllStr
    {osecKonstanten, "RelZuAbCondMLStr", "% auf Lohn und Material", lLocalFixed},    // seRelZuAbCondMLStr
    {osecKonstanten, "RelZuAbCondMStr", "% auf den Materialanteil", lLocalFixed},    // seRelZuAbCondMStr
    {osecKonstanten, "RelZuAbCondLStr", "% auf den Lohnanteil", lLocalFixed},        // seRelZuAbCondLStr
    {osecKonstanten, "RelPrevSumStr", " auf vorstehende Summe", lLocalFixed},        // seRelPrevSumStr
    {osecKonstanten, "RelPrevPosStr", " auf vorstehende Position", lLocalFixed},     // seRelPrevPosStr
    {osecKonstanten, "RelNoneStr", " (ohne Positionszuordnung)", lLocalFixed},       // seRelNoneStr
    {osecKonstanten, "RelPosNrStr", " auf Position ", lLocalFixed},                  // seRelPosNrStr
    {osecKonstanten, "RelPosNrUndStr", " und ", lLocalFixed},                        // seRelPosNrUndStr
    {osecKonstanten, "RelPosNrBisStr", " bis ", lLocalFixed},                        // seRelPosNrBisStr
    {osecKonstanten, "CarryStr", "Übertrag", lLocalFixed},                           // seCarryStr
    {osecKonstanten, "AufmassStr", "Aufmaß:", lLocalFixed},                          // seAufmassStr
    {osecKonstanten, "ZSRelZuAbCondAllStr", "%", lLocalFixed},                       // seZSRelZuAbCondAllStr
    {osecKonstanten, "ZSRelZuAbCondMLStr", "% auf Lohn und Material", lLocalFixed},  // seZSRelZuAbCondMLStr
    {osecKonstanten, "ZSRelZuAbCondMStr", "% auf den Materialanteil", lLocalFixed},  // seZSRelZuAbCondMStr
    {osecKonstanten, "ZSRelZuAbCondLStr", "% auf den Lohnanteil", lLocalFixed},      // seZSRelZuAbCondLStr
    {osecKonstanten, "ZSRelPrevSumStr", " auf vorstehende Summe", lLocalFixed},      // seZSRelPrevSumStr
    {osecKonstanten, "ZSRelPrevPosStr", " auf vorstehende Position", lLocalFixed},   // seZSRelPrevPosStr
    {osecKonstanten, "ZSRelNoneStr", " (ohne Positionszuordnung)", lLocalFixed},     // seZSRelNoneStr
    {osecKonstanten, "ZSRelPosNrStr", " auf Position ", lLocalFixed},                // seZSRelPosNrStr
    {osecKonstanten, "ZSRelPosNrUndStr", " und ", lLocalFixed},                      // seZSRelPosNrUndStr
    {osecKonstanten, "ZSRelPosNrBisStr", " bis ", lLocalFixed},                      // seZSRelPosNrBisStr
    {osecKonstanten, "ZSCarryStr", "Übertrag", lLocalFixed},                         // seZSCarryStr
    {osecKonstanten, "ZSAufmassStr", "Aufmaß:", lLocalFixed},                        // seZSAufmassStr
    {osecKonstanten, "SteuerklasseStr", "Steuerklasse", lLocalFixed},                // seSteuerklasseStr
    {osecKonstanten, "SteuerNettoStr", "netto", lLocalFixed},                        // seSteuerNettoStr
    {osecKonstanten, "ZSSteuerklasseStr", "Steuerklasse", lLocalFixed},              // seZSSteuerklasseStr
    {osecKonstanten, "ZSSteuerNettoStr", "netto", lLocalFixed},                      // seZSSteuerNettoStr
    {osecKonstanten, "SpTRechnungen", "RECHNUNGEN", lLocalFixed},                    // seSpTRechnungen
    {osecKonstanten, "SpTVom", "vom", lLocalFixed},                                  // seSpTVom
    {osecKonstanten, "SpTNetto", "Netto", lLocalFixed},                              // seSpTNetto
    {osecKonstanten, "SpTSteuersatz", "Satz", lLocalFixed},                          // seSpTSteuersatz
    {osecKonstanten, "SpTSteuerbetrag", "USt", lLocalFixed},                         // seSpTSteuerbetrag
    {osecKonstanten, "SpTBrutto", "Brutto", lLocalFixed},                            // seSpTBrutto
    {osecKonstanten, "FGesamtRngBetrag", "Gesamtrechnungsbetrag", lLocalFixed},      // seFGesamtRngBetrag
    {osecKonstanten, "FSumTAR", "Summe Abschläge/Teilrechnungen", lLocalFixed},      // seFSumTAR
    {osecKonstanten, "FRestsumme", "Restsumme", lLocalFixed},                        // seFRestsumme
    {osecKonstanten, "SpTRechUndZahl", "Rechnungen und Zahlungen", lLocalFixed},     // seSpTRechUndZahl
    {osecKonstanten, "SpTRuZBisZum", "bis zum", lLocalFixed},                        // seSpTRuZBisZum
    {osecKonstanten, "SpTZahlbetrag", "Zahlbetrag", lLocalFixed},                    // seSpTZahlbetrag
    {osecKonstanten, "FpRestsumme", "Restsumme", lLocalFixed},                       // seFpRestsumme
    {osecKonstanten, "FSumRngUndZahl", "Summe Rechnungen und Zahlungen", lLocalFixed},  // seFSumRngUndZahl
    {osecKonstanten, "FRechnungVom", "vom", lLocalFixed},                               // seFRechnungVom
    {osecKonstanten, "FdieseRechnung", "(diese Rechnung)", lLocalFixed},                // seFdieseRechnung
    {osecKonstanten, "FNochZuZahlen", "noch zu zahlender Betrag", lLocalFixed},         // seFNochZuZahlen
    {osecKonstanten, "AbzueglichNettobetrag", "abzüglich Nettobetrag",
     lLocalFixed},                                                            // seAbzueglichNettobetrag
    {osecKonstanten, "Waehrungskennz", "in", lLocalFixed},                    // seWaehrungskennz
    {osecKonstanten, "SieheAufmassliste", "siehe Aufmaßliste", lLocalFixed},  // seSieheAufmassliste
    {osecKonstanten, "PreisanteileSumme", "Preisanteile in dieser Summe",
     lLocalFixed},                                                            // sePreisanteileSumme
    {osecKonstanten, "PreisanteilePos", "Preisanteile je", lLocalFixed},      // sePreisanteilePos
    {osecKonstanten, "PreisanteilLohn", "Lohn", lLocalFixed},                 // sePreisanteilLohn
    {osecKonstanten, "PreisanteilMat", "Material", lLocalFixed},              // sePreisanteilMat
    {osecKonstanten, "TitelUmlagen", "UMLAGEN UND ABZÜGE auf", lLocalFixed},  // seTitelUmlagen
    {osecKonstanten, "AbzueglichUmlagen", "abzüglich Umlagen abgesetzter Rechnungen",
     lLocalFixed},                                                                  // seAbzueglichUmlagen
    {osecKonstanten, "Betrag", "Betrag", lLocalFixed},                              // seBetrag
    {osecKonstanten, "Bankbuergschaft", "Bankbürgschaft", lLocalFixed},             // seBankbuergschaft
    {osecKonstanten, "BBWirdVorgelegt", "wird vorgelegt", lLocalFixed},             // seBBWirdVorgelegt
    {osecKonstanten, "BBliegtvor", "liegt vor", lLocalFixed},                       // seBBliegtvor
    {osecKonstanten, "SummeUmlagen", "Summe Umlagen und Abzüge", lLocalFixed},      // seSummeUmlagen
    {osecKonstanten, "AbzugBetrag,", "Abzug Betrag", lLocalFixed},                  // seAbzugBetrag
    {osecKonstanten, "ZSSpTRechnungen", "RECHNUNGEN", lLocalFixed},                 // seZSSpTRechnungen
    {osecKonstanten, "ZSSpTVom", "vom", lLocalFixed},                               // seZSSpTVom
    {osecKonstanten, "ZSSpTNetto", "Netto", lLocalFixed},                           // seZSSpTNetto
    {osecKonstanten, "ZSSpTSteuersatz", "Satz", lLocalFixed},                       // seZSSpTSteuersatz
    {osecKonstanten, "ZSSpTSteuerbetrag", "USt", lLocalFixed},                      // seZSSpTSteuerbetrag
    {osecKonstanten, "ZSSpTBrutto", "Brutto", lLocalFixed},                         // seZSSpTBrutto
    {osecKonstanten, "ZSFGesamtRngBetrag", "Gesamtrechnungsbetrag", lLocalFixed},   // seZSFGesamtRngBetrag
    {osecKonstanten, "ZSFSumTAR", "Summe Abschläge/Teilrechnungen", lLocalFixed},   // seZSFSumTAR
    {osecKonstanten, "ZSFRestsumme", "Restsumme", lLocalFixed},                     // seZSFRestsumme
    {osecKonstanten, "ZSSpTRechUndZahl", "Rechnungen und Zahlungen", lLocalFixed},  // seZSSpTRechUndZahl
    {osecKonstanten, "ZSSpTRuZBisZum", "bis zum", lLocalFixed},                     // seZSSpTRuZBisZum
    {osecKonstanten, "ZSSpTZahlbetrag", "Zahlbetrag", lLocalFixed},                 // seZSSpTZahlbetrag
    {osecKonstanten, "ZSFpRestsumme", "Restsumme", lLocalFixed},                    // seZSFpRestsumme
    {osecKonstanten, "ZSFSumRngUndZahl", "Summe Rechnungen und Zahlungen",
     lLocalFixed},                                                                 // seZSFSumRngUndZahl
    {osecKonstanten, "ZSFRechnungvom", "vom", lLocalFixed},                        // seZSFRechnungVom
    {osecKonstanten, "ZSFdieseRechnung", "(diese Rechnung)", lLocalFixed},         // seZSFdieseRechnung
    {osecKonstanten, "ZSFNochZuZahlen", "noch zu zahlender Betrag", lLocalFixed},  // seZSFNochZuZahlen
    {osecKonstanten, "ZSAbzueglichNettobetrag", "abzüglich Nettobetrag",
     lLocalFixed},                                                              // seZSAbzueglichNettobetrag
    {osecKonstanten, "ZSWaehrungskennz", "in", lLocalFixed},                    // seZSWaehrungskennz
    {osecKonstanten, "ZSSieheAufmassliste", "siehe Aufmaßliste", lLocalFixed},  // seZSSieheAufmassliste
    {osecKonstanten, "ZSPreisanteileSumme", "Preisanteile in dieser Summe",
     lLocalFixed},                                                              // seZSPreisanteileSumme
    {osecKonstanten, "ZSPreisanteilePos", "Preisanteile je", lLocalFixed},      // seZSPreisanteilePos
    {osecKonstanten, "ZSPreisanteilLohn", "Lohn", lLocalFixed},                 // seZSPreisanteilLohn
    {osecKonstanten, "ZSPreisanteilMat", "Material", lLocalFixed},              // seZSPreisanteilMat
    {osecKonstanten, "ZSTitelUmlagen", "UMLAGEN UND ABZÜGE auf", lLocalFixed},  // seZSTitelUmlagen
    {osecKonstanten, "ZSAbzueglichUmlagen", "abzüglich Umlagen abgesetzter Rechnungen",
     lLocalFixed},                                                                // seZSAbzueglichUmlagen
    {osecKonstanten, "ZSBetrag", "Betrag", lLocalFixed},                          // seZSBetrag
    {osecKonstanten, "ZSBankbuergschaft", "Bankbürgschaft", lLocalFixed},         // seZSBankbuergschaft
    {osecKonstanten, "ZSBBWirdVorgelegt", "wird vorgelegt", lLocalFixed},         // seZSBBWirdVorgelegt
    {osecKonstanten, "ZSBBliegtvor", "liegt vor", lLocalFixed},                   // seZSBBliegtvor
    {osecKonstanten, "ZSSummeUmlagen", "Summe Umlagen und Abzüge", lLocalFixed},  // seZSSummeUmlagen
    {osecKonstanten, "ZSAbzugBetrag,", "Abzug Betrag", lLocalFixed},              // seZSAbzugBetrag
    {osecKonstanten, "BaucenterVorlage", "BAUCENTER90", lLocalFixed},             // seBaucenterVorlage
    {osecKonstanten, "SpTZahlungen", "Zahlungen", lLocalFixed},                   // seSpTZahlungen
    {osecKonstanten, "FSumZahlungen", "Summe Zahlungen", lLocalFixed},            // seFSumZahlungen
    {osecKonstanten, "ZSSpTZahlungen", "Zahlungen", lLocalFixed},                 // seZSSpTZahlungen
    {osecKonstanten, "ZSFSumZahlungen", "Summe Zahlungen", lLocalFixed},          // seZSFSumZahlungen
    {osecRMVerw, "LiefVorlage", "RMVERWLIEF90", lLocalFixed},                     // seRMVerwLiefVorlage
    {osecRMVerw, "RechVorlage", "RMVERWRECH90", lLocalFixed},                     // seRMVerwRechVorlage
    {osecRMVerw, "SollPosExcluded", nullptr, lGlobalFixed},                       // seRMVerwSollPosExcluded
    {osecRMVerw, "Lagerort", nullptr, lGlobalFixed},                              // seRMVerwLagerort
    {osecRMVerw, "DisplayFilter", "AB", lLocalFixed},                             // seRMVerwDisplayFilter
    {osecDefaultwerte, "RESERVE2", nullptr, lLocalFixed},                         // seRESERVE2
    {osecKonstanten, "StandardMatEditVorlage", "MATEDIT90", lLocalFixed},         // seStandardMatEditVorlage
    {osecKonstanten, "DokNrBuchstabe", nullptr, lLocalFixed},                     // seDokNrBuchstabe
    {osecUeberweiser, "SEPAFile", nullptr, lLocalFixed},                          // seSEPAFile
    {osecLohn, "PauschLohnart", nullptr, lLocalFixed},                            // seLohnPauschLohnart
    {osecLohn, "FeiertagLohnart", nullptr, lLocalFixed},                          // seLohnFeiertagLohnart
    {osecBautagebuch, "BerichtStandardTBQ", "BauBericht90", lLocalFixed},         // seBauBerichtStandardTBQ
    {osecVertAnlAuft, "MobilAuftEMail", nullptr, lLocalFixed},                    // seMobilAuftEMail
    {osecVertAnlAuft, "MobilAuftUser", nullptr, lLocalFixed},                     // seMobilAuftUser
    {osecVertAnlAuft, "MobilAuftPass", nullptr, lLocalFixed},                     // seMobilAuftPass
    {osecVertAnlAuft, "MobilAuftSmtp", nullptr, lLocalFixed},                     // seMobilAuftSmtp
    {osecVertAnlAuft, "MobilAuftPop", nullptr, lLocalFixed},                      // seMobilAuftPop
    {osecVertAnlAuft, "RESERVE1", nullptr, lLocalFixed},                          // seRESERVE1
    {osecVertAnlAuft, "MobilAuftMLJGrp", nullptr, lLocalFixed},                   // seMobilAuftMLJGrp
    {osecVertAnlAuft, "MobilAuftFremdMail", nullptr, lLocalFixed},                // seMobilAuftFremdMail
    {osecKonstanten, "RAAKontoZahlKonto", nullptr, lGlobalFixed},                 // seRAAKontoZahlKonto
    {osecKonstanten, "RAAKontoZahlKontoNetto", nullptr, lGlobalFixed},            // seRAAkontoZahlKontoNetto
    {osecKonstanten, "Land", nullptr, lGlobalFixed},                              // seLand
    {osecDruckparameter, "edocMailDriverName", "eDocPrinter PDF Pro", lLocalFixed},  // seedocMailDriverName
    {osecVertAnlAuft, "AuftLSBetrVorText", nullptr, lLocalFixed},                    // seAuftLSBetrVortext
    {osecVertAnlAuft, "AuftLSBetrNachText", nullptr, lLocalFixed},                   // seAuftLSBetrNachtext
    {osecAufmass, "RaumGridFont", "MS Sans Serif", lLocalFixed},                     // seAufmRaumGridFont
    {osecKonstanten, "StandardMKV", nullptr, lLocalFixed},                           // seStandardMKV
    {osecKonstanten, "GezogeneSkonti", "bisher verrechnete Skonti", lLocalFixed},    // seGezogeneSkonti
    {osecKonstanten, "SkontoRestSumme", "verbleibender Skontobetrag", lLocalFixed},  // seSkontoRestSumme
    {osecDefaultwerte, "LastFremdDir", nullptr, lLocalFixed},                        // seLastFremdDir
    {osecVertAnlAuft, "AuftExportTobitOnSave", nullptr, lLocalFixed},  // seAuftExportTobitOnSave
    {osecVertAnlAuft, "VertKST", nullptr, lLocalFixed},                // seVertKST
    {osecVertAnlAuft, "AnlKST", nullptr, lLocalFixed},                 // seAnlKST
    {osecVertAnlAuft, "AuftKST", nullptr, lLocalFixed},                // seAuftKST
    {osecUeberweiser, "SEPAEndToEndIDPraefix", "REF:", lGlobalFixed},  // seSEPAEndToEndIDPraefix
    {osecKonstanten, "BruttoUmsatzsteuer_Text", "enthaltene Umsatzsteuer", lLocalFixed},  // seBrUstText
    {osecKonstanten, "ZSBruttoUStText", "enthaltene Umsatzsteuer", lLocalFixed},          // seZSBrUStText
    {osecTermin, "GoogleCalendar", nullptr, lLocalFixed},                  // seTermGoogleCalendar
    {osecTermin, "NoGooglePers", nullptr, lLocalFixed},                    // seTermNoGooglePers
    {osecKonstanten, "GoogleRouteStartStrasse", nullptr, lLocalFixed},     // seGoogleRouteStartStrasse
    {osecKonstanten, "GoogleRouteStartPLZ", nullptr, lLocalFixed},         // seGoogleRouteStartPLZ
    {osecKonstanten, "GoogleRouteStartOrt", nullptr, lLocalFixed},         // seGoogleRouteStartOrt
    {osecDefaultwerte, "QRBankNr", nullptr, lLocalFixed},                  // seQRBankNr
    {osecDefaultwerte, "QRZweck", nullptr, lLocalFixed},                   // seQRZweck
    {osecDefaultwerte, "QRReferenz", "{DNr} - {DNa}", lLocalFixed},        // seQRReferenz
    {osecDefaultwerte, "QRHinweis", "{DB}", lLocalFixed},                  // seQRHinweis
    {osecKonstanten, "DMSPath", nullptr, lLocalFixed},                     // seDMSPath
    {osecKonstanten, "DMSPathRA", nullptr, lLocalFixed},                   // seDMSPathRA
    {osecKonstanten, "DMSPathRE", nullptr, lLocalFixed},                   // seDMSPathRE
    {osecKonstanten, "VostrelDokTitel", "Einsatztagebuch", lGlobalFixed},  // seVostrelDokTitel
    {osecKonstanten, "DMSWantAng", "J", lLocalFixed},                      // seDMSWantAng
    {osecKonstanten, "DMSWantFrei", "J", lLocalFixed},                     // seDMSWantRE
    {osecKonstanten, "DMSWantRE", "J", lLocalFixed},                       // seDMSWantKB
    {osecKonstanten, "DMSWantKB", "J", lLocalFixed},                       // seDMSWantFrei
    {osecKonstanten, "ZugferdIBAN", nullptr, lGlobalFixed},                // seZugferdIBAN
    {osecKonstanten, "ZugferdBIC", nullptr, lGlobalFixed},                 // seZugferdBIC
    {osecKonstanten, "DMSWantText", "J", lLocalFixed},                     // seDMSWantText
    {osecDefaultwerte, "LastPdfSaveDir", nullptr, lLocalFixed},            // seLastPdfSaveDir
    {osecDefaultwerte, "SelectedMAPI", nullptr, lLocalFixed},              // seSelectedMAPI
    {osecKonstanten, "KumbraBTBFunktion", nullptr, lGlobalFixed},          // seKumbraBTBFunktion
    {osecKonstanten, "KumbraBTBPath", nullptr, lLocalFixed},               // seKumbraBTBPath
    {osecDefaultwerte, "SelectedMAPIProfil", nullptr, lLocalFixed},        // seSelectedMAPIProfil
    {osecKonstanten, "Nachtext13b", nullptr, lLocalFixed},                 // seNachtext13b
    {osecDefaultwerte, "StdSkonto16Konto", "8735", lGlobalFixed},          // seStdSkonto16Konto
    {osecDefaultwerte, "StdSkonto16GezKonto", "3737", lGlobalFixed},       // seStdSkonto16GezKonto
    {osecKonstanten, "RAAKontoZahlKonto16", nullptr, lGlobalFixed},        // seRAAkontoZahlKonto16
    {osecKonstanten, "LiefermengeText", "Liefermenge", lLocalFixed},       // seLiefermenge
    {osecKonstanten, "ZSLiefermengeText", "Liefermenge", lLocalFixed},     // seZSLiefermenge
    {osecKonstanten, "RestmengeText", "Restmenge", lLocalFixed},           // seRestMenge
    {osecKonstanten, "ZSRestmengeText", "Restmenge", lLocalFixed},         // seZSRestmenge
    {osecKonstanten, "XRechnungMode", nullptr, lGlobalFixed},              // seXRechnungMode
};

// The first index selects the option named at the top of each block, the second the document type,
// and each block lists all types in the same order. A null key marks a pair with no stored
// setting; its osecKonstanten and lLocalFixed are only filler, so check the key before using the
// row. A key with a null default is a real setting without preset text. Several types may share
// one key: dtRng, dtGut and dteMahn all use "FormatRechnungNr" and so one stored mask. Keep the
// defaults of such rows equal, otherwise the result depends on which type is asked.
const TDokTypEntryDef DokTypEntryDefs[kDokTypEntriesCount][kAllDokTypCount] = {
    {
        // dteDokNrMask
        {osecKonstanten, "FormatProjektNr", "nnnnnb/jj", lGlobalFixed},     // dtProj
        {osecKonstanten, "FormatAngebotNr", "nnnnnb/jj", lGlobalFixed},     // dtAng
        {osecKonstanten, "FormatAuftBestNr", "nnnnnb/jj", lGlobalFixed},    // dtAB
        {osecKonstanten, "FormatRechnungNr", "nnnnnb/jj", lGlobalFixed},    // dtRng
        {osecKonstanten, "FormatBestellungNr", "nnnnnb/jj", lGlobalFixed},  // dtBst
        {osecKonstanten, "FormatRechnungNr", "nnnnnb/jj", lGlobalFixed},    // dtGut
        {osecKonstanten, "FormatNachkalkNr", "nnnnnb/jj", lGlobalFixed},    // dtNaka
        {osecKonstanten, "FormatLieferschNr", "nnnnnb/jj", lGlobalFixed},   // dtLief
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtText
        {osecKonstanten, "FormatFreiNr", "nnnnnb/jj", lGlobalFixed},        // dtFrei
        {osecKonstanten, "FormatAufmNr", "nnnnnb/jj", lGlobalFixed},        // dtAufm
        {osecKonstanten, "FormatAufmNr", "nnnnnb/jj", lGlobalFixed},        // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteFrmd
        {osecKonstanten, "FormatVertragNr", "nnnnn/jj", lGlobalFixed},      // dteVert
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteAnl
        {osecKonstanten, "FormatAuftragNr", "nnnnn/jj", lGlobalFixed},      // dteAuft
        {osecKonstanten, "FormatRechnungNr", "nnnnnb/jj", lGlobalFixed},    // dteMahn
        {osecKonstanten, "FormatProjektNr", "nnnnnb/jj", lGlobalFixed},     // dteBau
        {osecKonstanten, "FormatAngebotNr", "nnnnnb/jj", lGlobalFixed},     // dtePreisAng
        {osecKonstanten, "FormatAuftBestNr", "nnnnnb/jj", lGlobalFixed},    // dtePreisAB
        {osecKonstanten, "FormatAngebotNr", "nnnnnb/jj", lGlobalFixed},     // dteExtCalc
        {osecKonstanten, "FormatProjektNr", "nnnnnb/jj", lGlobalFixed},     // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dteReserve8
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlKurz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlZeit
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlSumme
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlMat
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlLV
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlML
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlNoPP
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlAufmass
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                    // dtlKostenarten
    },
    {
        // dteDokTitel
        {osecKonstanten, "TitelProjekt", nullptr, lGlobalFixed},       // dtProj
        {osecKonstanten, "TitelAngebot", nullptr, lGlobalFixed},       // dtAng
        {osecKonstanten, "TitelAuftBestNr", nullptr, lGlobalFixed},    // dtAB
        {osecKonstanten, "TitelRechnungNr", nullptr, lGlobalFixed},    // dtRng
        {osecKonstanten, "TitelBestellungNr", nullptr, lGlobalFixed},  // dtBst
        {osecKonstanten, "TitelGutschrNr", nullptr, lGlobalFixed},     // dtGut
        {osecKonstanten, "TitelNachkalkNr", nullptr, lGlobalFixed},    // dtNaka
        {osecKonstanten, "TitelLieferschNr", nullptr, lGlobalFixed},   // dtLief
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtText
        {osecKonstanten, "TitelFrei", nullptr, lGlobalFixed},          // dtFrei
        {osecKonstanten, "TitelAufm", nullptr, lGlobalFixed},          // dtAufm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteFrmd
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteVert
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteAnl
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteAuft
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteMahn
        {osecKonstanten, "TitelBauTB", nullptr, lGlobalFixed},         // dteBau
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtePreisAng
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtePreisAB
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteExtCalc
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dteReserve8
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlKurz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlZeit
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlSumme
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlMat
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlLV
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlML
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlNoPP
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlAufmass
        {osecKonstanten, nullptr, nullptr, lLocalFixed},               // dtlKostenarten
    },
    {
        // dteDokVorText
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtProj
        {osecKonstanten, "Vortext_Angebot", nullptr, lLocalFixed},             // dtAng
        {osecKonstanten, "Vortext_Auftragsbest", nullptr, lLocalFixed},        // dtAB
        {osecKonstanten, "Vortext_Rechnung", nullptr, lLocalFixed},            // dtRng
        {osecKonstanten, "Vortext_Bestellung", nullptr, lLocalFixed},          // dtBst
        {osecKonstanten, "Vortext_Gutschrift", nullptr, lLocalFixed},          // dtGut
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtNaka
        {osecKonstanten, "Vortext_Lieferschein", nullptr, lLocalFixed},        // dtLief
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtText
        {osecKonstanten, "Vortext_Frei", nullptr, lGlobalFixed},               // dtFrei
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtAufm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteFrmd
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteVert
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteAnl
        {osecKonstanten, "Vortext_AuftRng", nullptr, lLocalFixed},             // dteAuft
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteMahn
        {osecKonstanten, "Vortext_BauRng", nullptr, lLocalFixed},              // dteBau
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtePreisAng
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dtePreisAB
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteExtCalc
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                       // dteReserve8
        {osecSonderlisten, "Vortext_Kurzliste", nullptr, lLocalFixed},         // dtlKurz
        {osecSonderlisten, "Vortext_Zeitliste", nullptr, lLocalFixed},         // dtlZeit
        {osecSonderlisten, "Vortext_Summenliste", nullptr, lLocalFixed},       // dtlSumme
        {osecSonderlisten, "Vortext_Materialliste", nullptr, lLocalFixed},     // dtlMat
        {osecSonderlisten, "Vortext_LV", nullptr, lLocalFixed},                // dtlLV
        {osecSonderlisten, "Vortext_MatLohn", nullptr, lLocalFixed},           // dtlML
        {osecSonderlisten, "Vortext_NoPosPreis", nullptr, lLocalFixed},        // dtlNoPP
        {osecSonderlisten, "Vortext_Aufmassliste", nullptr, lLocalFixed},      // dtlAufmass
        {osecSonderlisten, "Vortext_Kostenartenliste", nullptr, lLocalFixed},  // dtlKostenarten
    },
    {
        // dteDokNachText
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtProj
        {osecKonstanten, "Nachtext_Angebot", nullptr, lLocalFixed},             // dtAng
        {osecKonstanten, "Nachtext_Auftragsbest", nullptr, lLocalFixed},        // dtAB
        {osecKonstanten, "Nachtext_Rechnung", nullptr, lLocalFixed},            // dtRng
        {osecKonstanten, "Nachtext_Bestellung", nullptr, lLocalFixed},          // dtBst
        {osecKonstanten, "Nachtext_Gutschrift", nullptr, lLocalFixed},          // dtGut
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtNaka
        {osecKonstanten, "Nach_Lieferschein", nullptr, lLocalFixed},            // dtLief
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtText
        {osecKonstanten, "Nachtext_Frei", nullptr, lGlobalFixed},               // dtFrei
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtAufm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteFrmd
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteVert
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteAnl
        {osecKonstanten, "Nachtext_AuftRng", nullptr, lLocalFixed},             // dteAuft
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteMahn
        {osecKonstanten, "Nachtext_BauRng", nullptr, lLocalFixed},              // dteBau
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtePreisAng
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dtePreisAB
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteExtCalc
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                        // dteReserve8
        {osecSonderlisten, "Nachtext_Kurzliste", nullptr, lLocalFixed},         // dtlKurz
        {osecSonderlisten, "Nachtext_Zeitliste", nullptr, lLocalFixed},         // dtlZeit
        {osecSonderlisten, "Nachtext_Summenliste", nullptr, lLocalFixed},       // dtlSumme
        {osecSonderlisten, "Nachtext_Materialliste", nullptr, lLocalFixed},     // dtlMat
        {osecSonderlisten, "Nachtext_LV", nullptr, lLocalFixed},                // dtlLV
        {osecSonderlisten, "Nachtext_MatLohn", nullptr, lLocalFixed},           // dtlML
        {osecSonderlisten, "Nachtext_NoPosPreis", nullptr, lLocalFixed},        // dtlNoPP
        {osecSonderlisten, "Nachtext_Aufmassliste", nullptr, lLocalFixed},      // dtlAufmass
        {osecSonderlisten, "Nachtext_Kostenartenliste", nullptr, lLocalFixed},  // dtlKostenarten
    },
    {
        // dteDefDokForm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dtProj
        {osecKonstanten, "Formular_Angebot", "STANDARD.FRM", lLocalFixed},       // dtAng
        {osecKonstanten, "Formular_Auftragsbest", "STANDARD.FRM", lLocalFixed},  // dtAB
        {osecKonstanten, "Formular_Rechnung", "STANDARD.FRM", lLocalFixed},      // dtRng
        {osecKonstanten, "Formular_Bestellung", "BESTELL.FRM", lLocalFixed},     // dtBst
        {osecKonstanten, "Formular_Gutschrift", "STANDARD.FRM", lLocalFixed},    // dtGut
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dtNaka
        {osecKonstanten, "Formular_Lieferschein", "STANDARD.FRM", lLocalFixed},  // dtLief
        {osecKonstanten, "Formular_Text", "", lLocalFixed},                      // dtText
        {osecKonstanten, "Formular_Frei", "STANDARD.FRM", lLocalFixed},          // dtFrei
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dtAufm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteFrmd
        {osecKonstanten, "Formular_VertRng", "STANDARD.FRM", lLocalFixed},       // dteVert
        {osecKonstanten, "Formular_AnlRng", "STANDARD.FRM", lLocalFixed},        // dteAnl
        {osecKonstanten, "Formular_AuftRng", "STANDARD.FRM", lLocalFixed},       // dteAuft
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteMahn
        {osecKonstanten, "Formular_BauRng", nullptr, lLocalFixed},               // dteBau
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dtePreisAng
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dtePreisAB
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteExtCalc
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                         // dteReserve8
        {osecSonderlisten, "Formular_Kurzliste", nullptr, lLocalFixed},          // dtlKurz
        {osecSonderlisten, "Formular_Zeitliste", nullptr, lLocalFixed},          // dtlZeit
        {osecSonderlisten, "Formular_Summenliste", nullptr, lLocalFixed},        // dtlSumme
        {osecSonderlisten, "Formular_Materialliste", nullptr, lLocalFixed},      // dtlMat
        {osecSonderlisten, "Formular_LV", nullptr, lLocalFixed},                 // dtlLV
        {osecSonderlisten, "Formular_MatLohn", nullptr, lLocalFixed},            // dtlML
        {osecSonderlisten, "Formular_NoPosPreis", nullptr, lLocalFixed},         // dtlNoPP
        {osecSonderlisten, "Formular_Aufmassliste", nullptr, lLocalFixed},       // dtlAufmass
        {osecSonderlisten, "Formular_Kostenartenliste", nullptr, lLocalFixed},   // dtlKostenarten
    },
    {
        // dteTempDokOpt
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dtProj
        {osecKonstanten, "Flags_Angebot", "F", lLocalFixed},                               // dtAng
        {osecKonstanten, "Flags_AuftBest", "F", lLocalFixed},                              // dtAB
        {osecKonstanten, "Flags_Rechnung", "F", lLocalFixed},                              // dtRng
        {osecKonstanten, "Flags_Bestellung", "F", lLocalFixed},                            // dtBst
        {osecKonstanten, "Flags_Gutschrift", "F", lLocalFixed},                            // dtGut
        {osecKonstanten, "Flags_Nachkalk", "F", lLocalFixed},                              // dtNaka
        {osecKonstanten, "Flags_Liefersch", "F", lLocalFixed},                             // dtLief
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dtText
        {osecKonstanten, "Flags_Frei", "F", lLocalFixed},                                  // dtFrei
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dtAufm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteFrmd
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteVert
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteAnl
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteAuft
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteMahn
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteBau
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dtePreisAng
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dtePreisAB
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteExtCalc
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                                   // dteReserve8
        {osecSonderlisten, "Flags_Kurzliste", "Kurzliste zu ;;TTTT", lLocalFixed},         // dtlKurz
        {osecSonderlisten, "Flags_Zeitliste", "Arbeitszeitliste zu ;;TTTT", lLocalFixed},  // dtlZeit
        {osecSonderlisten, "Flags_Summenliste", "Titelzusammenstellung zu ;;TTTT", lLocalFixed},  // dtlSumme
        {osecSonderlisten, "Flags_Materialliste", "Materialliste zu ;;TTTT", lLocalFixed},        // dtlMat
        {osecSonderlisten, "Flags_LV", "Leistungsverzeichnis zu ;;TTTT", lLocalFixed},            // dtlLV
        {osecSonderlisten, "Flags_MatLohn", "; (mit Material- und Lohnnachweis);TTTT", lLocalFixed},  // dtlML
        {osecSonderlisten, "Flags_NoPosPreis", ";;FFFF", lLocalFixed},                   // dtlNoPP
        {osecSonderlisten, "Flags_Aufmassliste", "Aufmaßliste zu ;;TTTT", lLocalFixed},  // dtlAufmass
        {osecSonderlisten, "Flags_Kostenartenliste", "Kostenartenliste zu ;;TTTT",
         lLocalFixed},  // dtlKostenarten
    },
    {
        // dteZSDokTitel
        {osecKonstanten, "ZSTitelProjekt", nullptr, lGlobalFixed},           // dtProj
        {osecKonstanten, "ZSTitelAngebot", nullptr, lGlobalFixed},           // dtAng
        {osecKonstanten, "ZSTitelAuftBest", nullptr, lGlobalFixed},          // dtAB
        {osecKonstanten, "ZSTitelRechnung", nullptr, lGlobalFixed},          // dtRng
        {osecKonstanten, "ZSTitelBestellung", nullptr, lGlobalFixed},        // dtBst
        {osecKonstanten, "ZSTitelGutschr", nullptr, lGlobalFixed},           // dtGut
        {osecKonstanten, "ZSTitelNachkalk", nullptr, lGlobalFixed},          // dtNaka
        {osecKonstanten, "ZSTitelLiefersch", nullptr, lGlobalFixed},         // dtLief
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dtText
        {osecKonstanten, "ZSTitelFrei", nullptr, lGlobalFixed},              // dtFrei
        {osecKonstanten, "ZSTitelAufm", nullptr, lGlobalFixed},              // dtAufm
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dtHolz
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteFrmd
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteVert
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteAnl
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteAuft
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteMahn
        {osecKonstanten, "ZSTitelBauTB", nullptr, lGlobalFixed},             // dteBau
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dtePreisAng
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dtePreisAB
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteExtCalc
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteResPlan
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve1
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve2
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve3
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve4
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve5
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve6
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve7
        {osecKonstanten, nullptr, nullptr, lLocalFixed},                     // dteReserve8
        {osecKonstanten, "ZSTitelKurzliste", nullptr, lGlobalFixed},         // dtlKurz
        {osecKonstanten, "ZSTitelZeitliste", nullptr, lGlobalFixed},         // dtlZeit
        {osecKonstanten, "ZSTitelSummenliste", nullptr, lGlobalFixed},       // dtlSumme
        {osecKonstanten, "ZSTitelMaterialliste", nullptr, lGlobalFixed},     // dtlMat
        {osecKonstanten, "ZSTitelLV", nullptr, lGlobalFixed},                // dtlLV
        {osecKonstanten, "ZSTitelMatLohn", nullptr, lGlobalFixed},           // dtlML
        {osecKonstanten, "ZSTitelNoPosPreis", nullptr, lGlobalFixed},        // dtlNoPP
        {osecKonstanten, "ZSTitelAufmassliste", nullptr, lGlobalFixed},      // dtlAufmass
        {osecKonstanten, "ZSTitelKostenartenliste", nullptr, lGlobalFixed},  // dtlKostenarten
    },
};

// Enumerator names as text, parallel to BoolEntryDefs: index 4 gives "beSumCalcProport" here and
// the "SumCalcProportional" row there. These are identifiers and not the stored keys, so the two
// must not be exchanged. The spelling follows the enumerators exactly, including
// "buUbwUseHBCIBetreff", "beEplorerDragDrop" and the underscore in "be_UseStarfinderDMS"; an exact
// text comparison needs these forms. The array bound rejects surplus entries at compile time, but
// a shorter list compiles and leaves null pointers at the end, while an entry lost in the middle
// also shifts every later name by one.
const char* const BoolEntryNames[kBoolEntriesCount] = {
    "beUseGlobalConfig",
    "beRESERVE1",
    "beRESERVE2",
    "beButtonsLinks",
    "beSumCalcProport",
    "beEnterToTab",
    "beShowToolBar",
    "beShowStatusBar",
    "beShowButtonBar",
    "beShowRuler",
    "beShowHints",
    "beAutoZoom",
    "beUseCuCalc",
    "beMEAlwaysEditable",
    "beInclusivUSt",
    "beTipBoxOnStartUp",
    "beShowMegaHint",
    "beUseTabs",
    "beShowKalender",
    "beMultiMaterial",
    "beMultiLeistung",
    "beMultiJumbo",
    "beMultiFloskel",
    "beKurztext",
    "beLTFormatted",
    "beCalcSetAufschlag",
    "beCalcVKfolgtEK",
    "beCalcUpdate",
    "beKumMaterialListe",
    "beLiefScheinMitLst",
    "beOPPTitelsummen",
    "beDefShowCurrency",
    "beDefShowSecCurrency",
    "beDefShowSumSecCurrency",
    "beAltGPreis",
    "beBezugTyp",
    "beUseDefAuf",
    "beDefCurIsEURO",
    "beBackupRemember",
    "beRA_Ubw",
    "beRA_Ubw_sofort",
    "beRA_Lagerbuchung",
    "beKstIsKtr",
    "beHausIsEuro",
    "beNurEineMahnung",
    "beAutoPosNr",
    "beBankBuergschaft",
    "beSepGutNrKreis",
    "beCalcUpdateSamePosAsk",
    "beCalcUpdateSamePosExact",
    "beShowNewDokOpt",
    "beMatListMitEK",
    "beAZLkumuliert",
    "beVertSofortFaellig",
    "beShowJumPos",
    "beVertMultiStamm",
    "beAnlMultiStamm",
    "beAuftMultiStamm",
    "beKundenRabatt",
    "beSCWhileTyping",
    "beSCIgnoreInMixedCase",
    "beSCIgnoreInUpperCase",
    "beSCIgnoreWithNumbers",
    "beUseEuroSign",
    "beSCNeueRechtschreibung",
    "beSCSuggestions",
    "beDisplayMEListBox",
    "beShowStammCalc",
    "beUseFaxInterface",
    "beVZins30Tage",
    "beTARNettoRabatt",
    "beUmlagenAufTARRest",
    "beTARAenderbar",
    "beTARKeineBruttoabzuge",
    "beFibuComputeSalden",
    "beFibuREUsesOP",
    "beFibuRAUsesOP",
    "beFibuStornoFarbig",
    "beFibuSplitsFarbig",
    "beFibuGutschriftFarbig",
    "beFibuZahlungFarbig",
    "beFibuNachlassFarbig",
    "beFibuShowEDatum",
    "beRETabStopLfdNr",
    "beRETabStopKst",
    "beRETabStopKtr",
    "beRETabStopBetreff",
    "beRETabStopSkonto",
    "beRETabStopEDatum",
    "beREMultibuchung",
    "beREShowKW",
    "beREAdressVorgabe",
    "beREAbRDatum",
    "beREAlwaysSkonto",
    "beREShowKtoSplits",
    "beREShowKtrSplits",
    "beREShowKstSplits",
    "beREBelegNrAutomatic",
    "beREZahlFaelligAuswahl",
    "beREZahlSkontoAuswahl",
    "beKAChronologisch",
    "beKAPeriodeIsMonat",
    "beKAMultiBuchung",
    "beKAShowKW",
    "beKABelegNrAutomatic",
    "beKAShowZahlDatum",
    "beKAShowBetreff",
    "beKAShowAdr",
    "beKAShowPrj",
    "beKAShowKst",
    "beKALfdNrNotEditable",
    "beLfdGVLetzteKonten",
    "beLfdGVMultiBuchung",
    "beTAROpenUmlageDlg",
    "beHideSingleUStNettoSum",
    "beTARZahlungMitUStBeiUmlage",
    "beSkontoNurAufMat",
    "beDontCalcFestpreisJumbo",
    "beEnablePosToJumbo",
    "beEnableAdrPreise",
    "beDontAskForAdrPreis",
    "beDServQuerySofort",
    "beLohnSchnellErfassung",
    "beLohnPausenbuchung",
    "beLohnKilometerBuchung",
    "beLohnFolgebuchung",
    "beLohnAnzeigeInStunden",
    "beLohnMultiBuchung",
    "beLohnTabStopPrj",
    "beLohnTabStopAdr",
    "beLohnUseVorgabe",
    "beLohnUStundenAutomatik",
    "beFibuSplittedFarbig",
    "beFibuGutschriftRAFarbig",
    "beFibuKassenZahlungFarbig",
    "beFibuDispoFarbig",
    "beFibuBankeinzugBuchenFarbig",
    "beFibuBankeinzugZahlenFarbig",
    "beFibuDATEVBelegNr",
    "beRESkontoBasisIsBrutto",
    "beDTAPrintPreview",
    "beDTAZweckReNr",
    "beDTAZweckOrgBetreff",
    "beDTAZweckBetreff1",
    "beDTAZweckBetreff2",
    "beDTAZusatzReNr",
    "beDTAZusatzOrgBetreff",
    "beDTAZusatzBetreff1",
    "beDTAZusatzBetreff2",
    "beUbwForceInhaber",
    "beAskForDel",
    "beEplorerDragDrop",
    "beNoPosInSumList",
    "beFreeDokInToolBar",
    "beFibuDATEVKNEBelegNr",
    "beKALetztesDatum",
    "beLohnMehrVerrechnetSeparat",
    "beReplaceMatNrByAltNr",
    "beAdrReplaceAnsprech",
    "bePreferFaxNrFromFritzFAX",
    "beUbwNewStyle",
    "beBauMultiLineTitles",
    "beMareonMultiMode",
    "beMareonUseVarloAuftForms",
    "beMareonRAStorno",
    "beUseStateMarker",
    "beShowJumPosMengen",
    "beShowJumPosEPreis",
    "beShowPrintMarkerWarnung",
    "beShowCloseMarkerWarnung",
    "beFibuRAGutToRE",
    "beRA_Scheck_Sofort",
    "bePosTransMitZeit",
    "bePosTransMitEK",
    "beKumMatListVerpE",
    "beTermAlarm",
    "beTermAutoRefresh",
    "beScheckSimpleBetragInWorten",
    "beSubstErlKto",
    "beShowKontoEditInNewDokNrDlg",
    "beAdrMitFibuNr",
    "beEnableAdrVKHistPreise",
    "beAdrDupeCheck",
    "beDontCalcFestpreisJumboVK",
    "beLohnKeepBuchtext",
    "beREDispoAuswahl",
    "beAlwaysUseAdrRabatt",
    "beAlwaysUseSkonto",
    "beDTANewStyle",
    "beNakaFrameShowLagerBuchungen",
    "beUbwNoBegleitzettel",
    "buUbwUseHBCIBetreff",
    "beLohnUhrzeitFormat",
    "beLohnShowLohnEK",
    "beLohnFahrzeitAutomatik",
    "beLohnFahrzeitWithoutProj",
    "beFibuVerrechnungFarbig",
    "beDTAArchiv",
    "beG2kUseJumbos",
    "beG2kClipEmptyLines",
    "beUeberPreisMode",
    "beUseMetallKalk",
    "beNakaNewStyle",
    "beShowPrinterBinChanges",
    "beStdSatzMitTabrix",
    "beG2kNoRTF",
    "beG2kNurKurztexte",
    "beG2kKurzVorLang",
    "beFTPProxyExists",
    "beHTTPProxyExists",
    "beKvdAuftAutoDownload",
    "beKvdCloseToSysTray",
    "beFibuMitVerrechFarbig",
    "beAufmRaumAutoNewLine",
    "beAufmRaumReturnIsTab",
    "bePostAllDoks",
    "bePostRE",
    "beG2kDirectOpenImp",
    "beG2kCloseG2kAfterImport",
    "beG2kCloseG2kAfterExport",
    "bePrintLSPosLabel",
    "beG2kAskForOverwrite",
    "beAutoTitelSumme",
    "beCuMitAufschlag",
    "beFibuSelAdrViaSuch",
    "beVarloBauCenter",
    "beAuftMultiDayTerm",
    "beTermHideOffHours",
    "beAufmRaumAutoCopyLine",
    "beUseZweitsprache",
    "beEPImmerAufrunden",
    "beEPNieAufNullRunden",
    "beShowFormPanel",
    "beAufmRaumHideAufmBez",
    "beAuftAllowGutschr",
    "beTermSyncAuft",
    "beAufmRestAlsFormel",
    "beAdrVKHistPreisPauschal",
    "beNurZahlbetraegeAbsetzenErlauben",
    "beXLineDelKillRngArray",
    "beEnablePosToJumboMenge1",
    "beVertAdrMeldung",
    "beAnlAdrMeldung",
    "beAuftAdrMeldung",
    "bePostAusToday",
    "beStammAllowEditBrutto",
    "beAufmassTeilSumme3Dec",
    "beNakaAssignIstPos",
    "beLohnAllowCopyPaste",
    "beRAStoreMahnungen",
    "beLohnShowKostenart",
    "beEnablePreisHistPreise",
    "beAltPosGAEB",
    "beEnableAdrHistAnsprech",
    "beSetProjEndeBeiSchlussRng",
    "beRMVerwEnabled",
    "beRMVerwUseOrgPosNr",
    "beRMVerwUseLager",
    "beRMVerwForcedLager",
    "beRMVerwShowNewVorgProps",
    "beLohnDoAABuchung",
    "beTermWVAlarm",
    "beUseOldIcons",
    "beRMVerwRemoveTitel",
    "beRMVerwUngueltigWarnung",
    "beAuftShowLLLDlg",
    "beEnableDA11",
    "bePrsVglKumulateInAnfrage",
    "beAnsprechVornameInAnrede",
    "beAskAZLVerkuerzung",
    "beInsertJumboInJumbo",
    "beReFormatResetColor",
    "beConvertOverrideVarFF",
    "beEnableAddBauToRng",
    "beEnableAuftPosAuswert",
    "beUseAnsprLbl",
    "beUseMieterLbl",
    "beAlwaysUseAdrNrKreise",
    "beAdrNoDATEV",
    "beUeberStoreBilder",
    "beUeberKeepGewOberfl",
    "beUeberKeepEdifactME",
    "bePrsVglUseG2K",
    "beAuftMultiPers",
    "beAuftMultiPersMultiTerm",
    "beTermShowTermin",
    "beTermShowAdrHistWV",
    "beTermShowAuft",
    "beTermShowAuftPers",
    "beTermShowBauTB",
    "beTermShowResPlan",
    "beTermShowMareon",
    "beProjSollIstFromNaka",
    "beVertHideTerminated",
    "beRAHideAKonto",
    "beShowTreeDock",
    "beShowCalcDock",
    "beShowInsMenu",
    "beShowTabrixDock",
    "beMultiDokOpen",
    "beLohnDoBTBBuchung",
    "beRAAKontoIsUmsatz",
    "beAufmWrapKT",
    "beZahlungAufStornoFlag3Erlauben",
    "beFinanzHideKontenblatt",
    "beREStoreFremdToAdr",
    "beREForceUbwDTA",
    "beFibuShowSummen",
    "beAuftAoNameFull",
    "beAdrMitLand",
    "beFibuFordAbzglSkonto",
    "beFibuVerbAbzglSkonto",
    "beFibuVerbMitDispo",
    "beMareonShowPosCalcDlg",
    "beLagerNewStyle",
    "beAufmShowEPinPosTree",
    "beFibuFordAbzglEinbeh",
    "beLohnNegUStdProposal",
    "beLohnPosUStdProposal",
    "beG2kExportJumPos",
    "beFibuNewPeriodeAusw",
    "beCopyAnsprechOnAppend",
    "beG2kCalcPauschalPos",
    "beG2kIgnorePauschMenge",
    "beProjControlEnabled",
    "beUseMDEInsert",
    "beShowPosSearchInDokTree",
    "beREEnableRechPruef",
    "beUseHotIcons",
    "beOpenDoksInTabrix",
    "beRMVerwKeepNullMengen",
    "beAlleKundenHabenMieter",
    "beAbweichendeKdSpezOpt",
    "beKATextSuche",
    "beRAAKontoErweitert",
    "beRAAKontoAsDefault",
    "beAnlHideInaktiv",
    "beLocalMailtext",
    "beAuftUseMultiLLDlg",
    "beAuftPrintToELO",
    "beAuftMitRessourcen",
    "beUbwHideBankEinzug",
    "beMobilAdrSendAnsprech",
    "beMobilAdrSendAdrHist",
    "beMobilAdrSendDokHist",
    "beAuftMitLS",
    "beUseOldPreispflege",
    "beFibuFordEinbehSeparat",
    "beTermAskOutlook",
    "beRMVerwForceAbrechAufmasse",
    "beShowAusschreiben",
    "beListImportInsStdFlo",
    "beNoDokConvKtoCheck",
    "beSetEDocMailEnable",
    "beZahltabelleMitRechnungen",
    "beZahlTabvorRngTab",
    "beProjektKalender",
    "beAuftAoVonKunde",
    "beJumPosReducedFontSize",
    "beMieterZusatzInAdresse",
    "beSQLZusatzThread",
    "beSEPAForceSEPASCT",
    "beSEPAKeineUmlaute",
    "beSEPANoSpacesInEndToEndID",
    "beSEPAReserve1",
    "beSEPABatchBooking",
    "beSEPAForceSEPASDD",
    "beSummenlisteImDokument",
    "beSummenlisteMitSeitenwechsel",
    "beSEPACheckBIC",
    "beMobilAuftMatMitLohn",
    "beUbwNoUbwProt",
    "beMultiMetall",
    "beREKeepPrevValues",
    "beRAGutOffen",
    "beFibuSAKOVornull",
    "beRAAKontoStorno",
    "beDTAZusatzRef",
    "beDTAZweckRef",
    "beAuftTabrixNeu",
    "beRECheckGutVerrech",
    "beNakaAutoUpdateSollDoks",
    "beNakaAutoCleanupIstPos",
    "beLangtextEditChangesKurztext",
    "beMobilAuftImportVKFromMobile",
    "beKAListeHideAllPos",
    "beKAListeHideUnassigned",
    "beEnableRechnungDebitorCheck",
    "beEnableGutschriftDebitorCheck",
    "beNakaChangeKostenaufteilung",
    "beAllowSRngOhneAlteMengen",
    "beTermAuftPrintOnNew",
    "beUeberKeepSecME",
    "beMobilAuftUseSSL",
    "bePrsVglDA94KillBlanksInOZ",
    "beNakaShowIstBuchPrintAusw",
    "beTARNegativeReste",
    "beSQLSmallTreeIcons",
    "beSQLOldModulTreeIcons",
    "beFibuGoBottom",
    "beRAForceUeberzahl",
    "beREForceGSVerrech",
    "beTermAskGoogle",
    "beRAAKontoZahlungAufAbgesetzt",
    "beQRonlyLF",
    "be_TextFileNameUseKdNr",
    "be_UseStarfinderDMS",
    "beKAHideKorrekturStornoMsg",
    "beDMSAddTime",
    "beVostrelEnabled",
    "beSetEditlineAfterDelete",
    "beInsertJumboAlsLeistung",
    "beAufmEnableSpecPos",
    "beKillLiefKalk",
    "beSendMailFromPrintDlg",
    "beNewVAA",
    "beAuftPosDatFromTermin",
    "beAufmREBForceBlattErfassung",
    "beAufmREBShowFormelPict",
    "beAufmREBShowHinweise",
    "beAufmREBWantFormel",
    "beAufmREBKeepDA11",
    "beAufmREBShowZeilenKommentar",
    "beAufmREBShowOptions",
    "beREEmptyLiefOnNeu",
    "beFibuDockFremd",
    "beSCAufmass",
    "beYTabZahlUstDiffGetrennt",
    "beAllowZwSumAndAbsAfterUst",
    "beAllowAbsBruttoWithoutRngTab",
    "beAufmREBHideBlattNr",
    "beSummenlisteRngOhneAbzuege",
    "beREERechBetreff",
    "beXRechnungMitGutschrift",
    "beCheckRngAusgabe",
    "beRundungsKorrektur",
};

// Parallel to IntEntryDefs, so an option added there needs its name at the same index here. Index
// 2 pairs "ieRundungsfaktor" with the key "RundungsFaktor"; the two differ in the case of one
// letter besides the prefix, which is why a key cannot be built by cutting off "ie". The compiler
// checks only that there are not too many entries, never that the order agrees with the
// definitions.
const char* const IntEntryNames[kIntEntriesCount] = {
    "ieKassVorgabe",
    "ieDefaultFontSize",
    "ieRundungsfaktor",
    "ieFaelligNach",
    "ieZENach",
    "ieNMahnungNach",
    "ieDefSkontoTage",
    "ieDefEinbehTage",
    "ieFieldColor",
    "ieZoom",
    "ieDefDecMenge",
    "ieBackUpIntervall",
    "ieAdressFieldFlags",
    "ieAbsRngMode",
    "ieAZL_Verkuerzung",
    "ieAZL_Format",
    "ieSummenlistentiefe",
    "ieTextPageHeight",
    "ieTextPageWidth",
    "ieTextMarginT",
    "ieTextMarginB",
    "ieTextMarginL",
    "ieTextMarginR",
    "ieBackupConfig",
    "ieBackupZipMaxFiles",
    "ieVertRngFlags",
    "ieAnlRngFlags",
    "ieAuftRngFlags",
    "ieVertSammelRngFlags",
    "ieAnlSammelRngFlags",
    "ieAuftSammelRngFlags",
    "ieAufmFontSize",
    "ieAufmColWidth",
    "ieTeilRngOptions",
    "ieAbsRngOptions",
    "ieNachtrAngOptions",
    "iePosNrSchrittweite",
    "ieMaxBackUpCount",
    "ieAufmGridMode",
    "ieAufmColWidthSmall",
    "ieAufmChildMode",
    "ieAufmMainMode",
    "ieVertFaellig",
    "ieRaUeberAbsMode",
    "ieCurrentCustomDict",
    "ieCSVExportDefFlags",
    "ieCSVImportDokTyp",
    "ieTermVisibleDays",
    "ieTermTimeUnit",
    "ieRADruckDateMode",
    "ieFirstMonthOfGeschJahr",
    "ieGAEBImportDefFlags",
    "ieCSVImportDefFlags",
    "ieActiveColor",
    "ieMailBetreff",
    "ieAktOptFlags",
    "ieTextPaperBin",
    "iePosNrStart",
    "ieTermOnSelection",
    "ieFibuPeriodeFilter",
    "ieFibuPeriodeBefore",
    "ieFibuPeriodeBehind",
    "ieFibuCheckPeriode",
    "ieREEDatumTage",
    "ieRERDatumTage",
    "ieREFaelligTage",
    "ieRESkontoTage",
    "ieREZahlFaelligTage",
    "ieREZahlSkontoTage",
    "ieRESplitMode",
    "ieKAETageVorgabe",
    "ieKABTageVorgabe",
    "ieLohnVgbPause",
    "ieLohnDruckDatum",
    "ieStdPreisKZ",
    "ieREDatumsAuswahl",
    "ieREBetreffMode",
    "ieUbwOffsetX",
    "ieUbwOffsetY",
    "ieScheckOffsetX",
    "ieScheckOffsetY",
    "ieLohnMehrstundenMode",
    "ieSumListOrgDokPos",
    "ieNumEditInputMode",
    "iePosTransPreisGruppe",
    "ieLagerBuchAusLS",
    "ieDTAModus",
    "ieUeberPreis1Mode",
    "ieUeberPreis2Mode",
    "ieUeberPreis3Mode",
    "ieNakaDisplayMode",
    "ieNakaDisplayBits",
    "ieFTPProxyPort",
    "ieHTTPProxyPort",
    "ieFTPProxyMode",
    "ieKvdPosPreisGruppe",
    "ieKvdAuftDownloadInterval",
    "ieKvdArtikelWarnSchwelle",
    "ieKvdStatusZusatzFeld",
    "ieLohnVgbFahrzeit",
    "ieVertRngAction",
    "ieAnlRngAction",
    "ieAuftRngAction",
    "ieEPRoundValue",
    "ieG2kDefDokTypToExp",
    "ieLohnVgbKostenart",
    "ieRMVerwConvertToLSMode",
    "ieTermWVAlarmVorZeit",
    "ieFibuFordMahnStatus",
    "ieMatNK",
    "ieLstNK",
    "ieJumNK",
    "ieNakaAbrechMode",
    "ieFieldColorGAEBAusschr",
    "ieFieldColorGAEBBieter",
    "ieFieldColorTabrix",
    "ieFieldColorFreeStyle",
    "ieBauDDEOpen",
    "ieNakaSollPosMode",
    "ieG2kZeichensatz",
    "ieVertPreisGrp",
    "ieAnlPreisGrp",
    "ieAuftPreisGrp",
    "ieBackgroundColor",
    "iePrsVglMakeJumPos",
    "ieRABezahlStatVorgabe",
    "ieREBezahlStatVorgabe",
    "ieTermAlarmVorZeit",
    "ieMobilAuftMailIntervall",
    "ieAufmAbschnColWidth",
    "ieIndividuelleProjektAuswertung",
    "ieAuftLSFlags",
    "ieAuftLSAction",
    "ieAufmRaumGridFontSize",
    "ieSQLServerFetchLimit",
    "ieSQLLocalFetchLimit",
    "ieSQLZusatzTabLimit",
    "ieSEPAAusfuehrTage",
    "ieAutoWVTageAng",
    "ieSEPAVersionSCT",
    "ieSEPAEndToEndIDMode",
    "ieSEPAZahlInfoMode",
    "ieSEPAVersionSDD",
    "ieSEPALastschriftTyp",
    "ieTermOutlookIntervall",
    "ieSQLDateDefaultMode",
    "ieSQLTextAuswahlMode",
    "ieBauTBRngFlags",
    "ieFibuExportFilter",
    "ieSQLServerTotalLimit",
    "ieSQLLocalTotalLimit",
    "ieLastCSVImportFilter",
    "ieDMSTyp",
    "ieKAGOBDMonate",
    "ieMobilAdrHistMax",
    "ieMobilAdrDokMax",
    "ieVostrelDokTyp",
    "ieMAPISendMode",
    "iePDFZugferdSkontoFormat",
    "ieMobilAuftExpire",
    "ieAufmREBDA11Mode",
    "ieAufmREBBlattRechMode",
    "ieAufmREBDA11Steps",
    "ieKumbraBTBPersSource",
    "ieSelectedMAPIAccount",
    "ieTARDefaultUStDiffMode",
    "ieMobilAuftAppMode",
};

// Parallel to DoubleEntryDefs, including the reserve entries at index 8 ("deRESERVE2") and index
// 10 ("deRESERVE1"), which keep the later names aligned. The options in DreiDoubleEntryDefs are
// not listed here, because they are counted by their own constant and would shift or overflow this
// table. Names can be far from the stored key: "deVZinsenPrivat" at index 9 belongs to the key
// "V-Zinsen".
const char* const DoubleEntryNames[kDoubleEntriesCount] = {
    "deEuroFaktor",
    "deDefSkonto",
    "deDefRabattsatz",
    "deDefLohnsatzEK",
    "deDefEULohnsatzEK",
    "deDefGerPAuf",
    "deDefFremdPAuf",
    "deDefCuNot",
    "deRESERVE2",
    "deVZinsenPrivat",
    "deRESERVE1",
    "deAuftLohnsatzEUR",
    "deDefEinbehaltSatz",
    "deLohnProzentEk",
    "deLohnProzentVk1",
    "deLohnProzentVk2",
    "deLohnProzentVk3",
    "deTermActiveVon",
    "deTermActiveBis",
    "deDefSichEinbehaltSatz",
    "deDefFaxSendTime",
    "deTARNettoRabattSatz",
    "deRESkontoProzent",
    "deLohnVgbStunden",
    "deLohnMaxUStunden",
    "deMannTageStunden",
    "deStatusWarnung",
    "deStatusAlarm",
    "deDefLohnPosMin",
    "deMittellohn",
    "deLohnzusatzkosten",
    "deLohnnebenkostenSatz",
    "deLohnnebenkostenSatzMin",
    "deLohnnebenkostenSatzMax",
    "deWagnisUndGewinnSatz",
    "deWagnisUndGewinnSatzMin",
    "deWagnisUndGewinnSatzMax",
    "deVZinsenGewerb",
    "deFibuOPStichtag",
};

// Parallel to StringEntryDefs: index 2 is "seFirmenname", whose row has the default "Musterfirma".
// Unlike the defaults in that table, each entry listed here is a non-null text. Upper and lower
// case are irregular and have to be kept, as in "seRAAkontoZahlKontoNetto" beside
// "seRAAKontoZahlKonto", or "seedocMailDriverName". The ZS names are entries of their own and do
// not always stand next to their counterparts, so insert a new pair at the positions its
// enumerators have and not by alphabet or prefix.
const char* const StringEntryNames[kStringEntriesCount] = {
    "seMandant",
    "seFirmenanschrift",
    "seFirmenname",
    "seErstellungsort",
    "seName1",
    "seName2",
    "seStrasse",
    "sePLZ",
    "seOrt",
    "seTel",
    "seFax",
    "seDefMatMEStr",
    "seDefLstMEStr",
    "seDefJumMEStr",
    "seTextVorBetreff",
    "seAlternativText",
    "seBedarfsText",
    "seRabattText",
    "seSkontoText",
    "seZwischensummeText",
    "seNettoSummeText",
    "seRestsummeText",
    "seGesamtsummeText",
    "seJumPosListText",
    "seTitelSummenText",
    "sePauschalARText",
    "seTextVorBezug",
    "seDefaultFont",
    "seLandeswaehrung",
    "seStdErloesKonto",
    "seStdKostenKonto",
    "seStdKassenKonto",
    "seStdKST",
    "seStdUnfertigKonto",
    "seStdSkontoKonto",
    "seStdNachlassKonto",
    "seKAStandardEKonto",
    "seKAStandardAKonto",
    "seStdMinderungKonto",
    "seStdMahnKonto",
    "seStdSkontoGezKonto",
    "seStdErloesKontoEU",
    "seStdErloesKontoDritt",
    "seStdErloesKontoNetto",
    "seUstText",
    "seAltGPreis",
    "seAuftRngBetrVortext",
    "seSteuerklasse",
    "seStdFinanzKonto",
    "seBackupExe",
    "seBackupParams",
    "seBackupZipBackDir",
    "seVertSammelRngFloskeln",
    "seVertSammelRngBetreff",
    "seAufmFont",
    "seAufmAbschnText",
    "seNameOfKtr",
    "seNameOfKostenArt",
    "seEuroString",
    "seUStIdNr",
    "seLLExportDir",
    "seNameOfControl",
    "seNettoRabattText",
    "seTextDrucker",
    "seVertSBrief",
    "seAnlSBrief",
    "seAuftSBrief",
    "seAnlSammelRngBetreff",
    "seAuftSammelRngBetreff",
    "seVertSammelXBaseObj",
    "seAnlSammelXBaseObj",
    "seAnlSammelXBaseVAA",
    "seAuftSammelXBaseObj",
    "seVertRngBetrVorText",
    "seVertRngBetrNachText",
    "seAnlRngBetrVorText",
    "seAnlRngBetrNachText",
    "seAuftRngBetrNachText",
    "seLastCSVExportDir",
    "seLastCSVImportDir",
    "seLastCSVTeilRngImportDir",
    "seLastGAEBImportDir",
    "seLastPictureDir",
    "seEinbehaltText",
    "seTitelText",
    "seUntertitelText",
    "seFesterZuAbschlagText",
    "sePDFMailerDriverName",
    "seFritzfaxDriverName",
    "seUmlagenSummentext",
    "seEinbehaltSummentext",
    "seZahlungsSummenText",
    "seTARNettoRabattText",
    "seTARDefSkontoPos",
    "seREBelegNrPraefix",
    "seREBetreffConfig",
    "seKABelegNrPraefix",
    "seKABetreffConfig",
    "seUbwBetreffConfig",
    "seLohnStdLohnart",
    "seLohnStdZeitregime",
    "seLohnVgbPersNr",
    "seLohnVgbLohnart",
    "seLohnVgbZeitregime",
    "seLohnVgbKst",
    "seLohnVgbPrj",
    "seLohnVgbAdr",
    "seLohnUStundenName",
    "seSerienNummer",
    "seUbwSammelBetreff1",
    "seUbwSammelBetreff2",
    "seDTAFile",
    "seLohnWerktagsLohnart",
    "seLohnSamstagsLohnart",
    "seLohnSonntagsLohnart",
    "seTitelzusammenstellung",
    "seDefaultBetreff",
    "seMareonUser",
    "seMareonPass",
    "seMareonURL",
    "seLohnUrlaubsLohnart",
    "seLohnKrankLohnart",
    "seDokZusFeldText_1",
    "seDokZusFeldText_2",
    "seDokZusFeldText_3",
    "seDokZusFeldText_4",
    "seDokZusFeldText_5",
    "seTobitFaxDriverName",
    "seTobitMailDriverName",
    "seLastFremdDokDir",
    "seEMail",
    "seTermHidePers",
    "seTermNoAlarmForPers",
    "seTermAlarmWAV",
    "seLohnZulageLohnart",
    "seStdSkontoKontoNetto",
    "seStdMinderungKontoNetto",
    "seStdSkontoGezKontoNetto",
    "seStdNachlassKontoNetto",
    "seLohnVgbBuchtext",
    "seVertBetreffXBase",
    "seVertRngBetrXBase",
    "seAnlRngBetrXBase",
    "seAuftRngBetrXBase",
    "seLohnFahrzeitLohnart",
    "seStdVerrechnungsKonto",
    "seDTAArchivPfad",
    "seDefKalkschema",
    "seDefFahrkostenKonto",
    "seDefFrachtkostenKonto",
    "seDefLohnMEStr",
    "seMetallName",
    "seFTPProxy",
    "seHTTPProxy",
    "seKvdURL",
    "seKvdLogin",
    "seKvdPasswd",
    "seKvdMitarbeiter",
    "seKvdHTTPURL",
    "seKvdArtikelGruppe",
    "seMareonLastKonto",
    "seLohnMehrVerrechSepLohnart",
    "seG2kForm",
    "seLastGAEBExportDir",
    "seTermNoOutlookPers",
    "seZSTextVorBetreff",
    "seZSDefaultBetreff",
    "seZSAlternativText",
    "seZSBedarfsText",
    "seZSUStText",
    "seZSRabattText",
    "seZSSkontoText",
    "seZSZwischensummeText",
    "seZSNettoSummeText",
    "seZSNettoRabattText",
    "seZSRestsummeText",
    "seZSGesamtsummeText",
    "seZSJumPosListText",
    "seZSTitelText",
    "seZSUntertitelText",
    "seZSTitelSummenText",
    "seZSFesterZuAbschlagText",
    "seZSPauschalARText",
    "seZSTextVorBezug",
    "seZSEinbehaltText",
    "seZSUmlagenSummentext",
    "seZSEinbehaltSummentext",
    "seZSZahlungsSummentext",
    "seZSSerienNummer",
    "seZSTitelzusammenstellung",
    "seStandardDKV",
    "seRelZuAbCondAllStr",
    "seRelZuAbCondMLStr",
    "seRelZuAbCondMStr",
    "seRelZuAbCondLStr",
    "seRelPrevSumStr",
    "seRelPrevPosStr",
    "seRelNoneStr",
    "seRelPosNrStr",
    "seRelPosNrUndStr",
    "seRelPosNrBisStr",
    "seCarryStr",
    "seAufmassStr",
    "seZSRelZuAbCondAllStr",
    "seZSRelZuAbCondMLStr",
    "seZSRelZuAbCondMStr",
    "seZSRelZuAbCondLStr",
    "seZSRelPrevSumStr",
    "seZSRelPrevPosStr",
    "seZSRelNoneStr",
    "seZSRelPosNrStr",
    "seZSRelPosNrUndStr",
    "seZSRelPosNrBisStr",
    "seZSCarryStr",
    "seZSAufmassStr",
    "seSteuerklasseStr",
    "seSteuerNettoStr",
    "seZSSteuerklasseStr",
    "seZSSteuerNettoStr",
    "seSpTRechnungen",
    "seSpTVom",
    "seSpTNetto",
    "seSpTSteuersatz",
    "seSpTSteuerbetrag",
    "seSpTBrutto",
    "seFGesamtRngBetrag",
    "seFSumTAR",
    "seFRestsumme",
    "seSpTRechUndZahl",
    "seSpTRuZBisZum",
    "seSpTZahlbetrag",
    "seFpRestsumme",
    "seFSumRngUndZahl",
    "seFRechnungVom",
    "seFdieseRechnung",
    "seFNochZuZahlen",
    "seAbzueglichNettobetrag",
    "seWaehrungskennz",
    "seSieheAufmassliste",
    "sePreisanteileSumme",
    "sePreisanteilePos",
    "sePreisanteilLohn",
    "sePreisanteilMat",
    "seTitelUmlagen",
    "seAbzueglichUmlagen",
    "seBetrag",
    "seBankbuergschaft",
    "seBBWirdVorgelegt",
    "seBBliegtvor",
    "seSummeUmlagen",
    "seAbzugBetrag",
    "seZSSpTRechnungen",
    "seZSSpTVom",
    "seZSSpTNetto",
    "seZSSpTSteuersatz",
    "seZSSpTSteuerbetrag",
    "seZSSpTBrutto",
    "seZSFGesamtRngBetrag",
    "seZSFSumTAR",
    "seZSFRestsumme",
    "seZSSpTRechUndZahl",
    "seZSSpTRuZBisZum",
    "seZSSpTZahlbetrag",
    "seZSFpRestsumme",
    "seZSFSumRngUndZahl",
    "seZSFRechnungVom",
    "seZSFdieseRechnung",
    "seZSFNochZuZahlen",
    "seZSAbzueglichNettobetrag",
    "seZSWaehrungskennz",
    "seZSSieheAufmassliste",
    "seZSPreisanteileSumme",
    "seZSPreisanteilePos",
    "seZSPreisanteilLohn",
    "seZSPreisanteilMat",
    "seZSTitelUmlagen",
    "seZSAbzueglichUmlagen",
    "seZSBetrag",
    "seZSBankbuergschaft",
    "seZSBBWirdVorgelegt",
    "seZSBBliegtvor",
    "seZSSummeUmlagen",
    "seZSAbzugBetrag",
    "seBaucenterVorlage",
    "seSpTZahlungen",
    "seFSumZahlungen",
    "seZSSpTZahlungen",
    "seZSFSumZahlungen",
    "seRMVerwLiefVorlage",
    "seRMVerwRechVorlage",
    "seRMVerwSollPosExcluded",
    "seRMVerwLagerort",
    "seRMVerwDisplayFilter",
    "seRESERVE2",
    "seStandardMatEditVorlage",
    "seDokNrBuchstabe",
    "seSEPAFile",
    "seLohnPauschLohnart",
    "seLohnFeiertagLohnart",
    "seBauBerichtStandardTBQ",
    "seMobilAuftEMail",
    "seMobilAuftUser",
    "seMobilAuftPass",
    "seMobilAuftSmtp",
    "seMobilAuftPop",
    "seRESERVE1",
    "seMobilAuftMLJGrp",
    "seMobilAuftFremdMail",
    "seRAAKontoZahlKonto",
    "seRAAkontoZahlKontoNetto",
    "seLand",
    "seedocMailDriverName",
    "seAuftLSBetrVortext",
    "seAuftLSBetrNachtext",
    "seAufmRaumGridFont",
    "seStandardMKV",
    "seGezogeneSkonti",
    "seSkontoRestSumme",
    "seLastFremdDir",
    "seAuftExportTobitOnSave",
    "seVertKST",
    "seAnlKST",
    "seAuftKST",
    "seSEPAEndToEndIDPraefix",
    "seBrUstText",
    "seZSBrUStText",
    "seTermGoogleCalendar",
    "seTermNoGooglePers",
    "seGoogleRouteStartStrasse",
    "seGoogleRouteStartPLZ",
    "seGoogleRouteStartOrt",
    "seQRBankNr",
    "seQRZweck",
    "seQRReferenz",
    "seQRHinweis",
    "seDMSPath",
    "seDMSPathRA",
    "seDMSPathRE",
    "seVostrelDokTitel",
    "seDMSWantAng",
    "seDMSWantRE",
    "seDMSWantKB",
    "seDMSWantFrei",
    "seZugferdIBAN",
    "seZugferdBIC",
    "seDMSWantText",
    "seLastPdfSaveDir",
    "seSelectedMAPI",
    "seKumbraBTBFunktion",
    "seKumbraBTBPath",
    "seSelectedMAPIProfil",
    "seNachtext13b",
    "seStdSkonto16Konto",
    "seStdSkonto16GezKonto",
    "seRAAkontoZahlKonto16",
    "seLiefermenge",
    "seZSLiefermenge",
    "seRestMenge",
    "seZSRestmenge",
    "seXRechnungMode",
};

}  // namespace runtime
