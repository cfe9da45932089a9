/*
 * Runs a timer-driven exchange in two stages that are tied together by a posted message. The timer
 * method exports stock, transfers files, checks document states and then posts the message; its
 * handler, ProcessVqnImport, announces or imports what now stands in FilesToImport. That list is
 * the shared state: scan and transfer fill it, the list box mirrors it row by row, and
 * ProcessOrderFile takes entries out again. Message boxes and ProcessMessages let timer ticks and
 * clicks in halfway through, so inCycle_, InConnection and OrderProcessing are tested before work
 * starts and held while it runs. Names in done_ are left out when the destination directory is
 * scanned again.
 */
#include "app/ExchangeCycle.h"

#include <QPoint>
#include <QWidget>

#include "app/ListBox.h"
#include "app/OrderImport.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "app/ftpConnect.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TrayIcon.h"

namespace app {
namespace {

// Sets a guard flag for the length of a scope, also when it ends by an exception.
class FlagScope {
  public:
    // The destructor writes false rather than the earlier value, so the flag must be clear on
    // entry; the methods here test it first and return if it is set. A nested scope on the same
    // flag would clear it too early.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

std::string NotFoundText(const std::string& name, const std::string& dir) {
    return rtl::Format("Die Bestellung\n%s\nkann im Ordner\n%s\nnicht gefunden werden!", name, dir);
}

// Runs one step of the cycle; an error it raises is shown and the cycle goes on.
template <class F>
void ShownOnError(F&& step) {
    // EAbort ends the step silently, other standard exceptions are shown. Anything not derived
    // from std::exception still leaves the function.
    try {
        step();
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
    }
}

// Text that does not parse as a number gives 0, so one bad total does not cost the user the rest
// of the order hint.
double XmlNumberOrZero(const std::string& text) {
    double v = 0;
    return rtl::XmlTextToFloat(rtl::Trim(text), v) ? v : 0;
}

}  // namespace

bool TShopOrderImport::ImportOrder(shopformats::orders::IXMLOrders_Order order, std::string& reason) {
    const TImportResult result = importer_.ImportOrder(order);
    // Every outcome except Failed counts as success, and reason is then left untouched.
    if (result.Outcome != TImportOutcome::Failed) return true;
    reason = result.Reason;
    return false;
}

void TShopOrderImport::BeginFile() {
    importer_.BeginBatch();
}

void TShopOrderImport::EndFile() {
    importer_.EndBatch();
}

TExchangeCycle::TExchangeCycle(IVelconMain& main, ICycleHost& host, TftpForm& ftp, IOrderFileImport& import,
                               TOrderListControls controls)
    : main_(main), host_(host), ftp_(ftp), import_(import), c_(controls) {}

TVelconSettings& TExchangeCycle::Settings() {
    return main_.Settings();
}

void TExchangeCycle::Balloon(const std::string& text, int timeoutMs, bool warning) {
    // Without a tray icon the notice is dropped silently.
    if (!c_.TrayIcon) return;
    vcl::GetDialogs().ShowBalloon(*c_.TrayIcon, kBalloonTitle, text,
                                  warning ? vcl::TBalloonFlags::bfWarning : vcl::TBalloonFlags::bfInfo,
                                  timeoutMs);
}

// --- the cycle ---------------------------------------------------------------------------------

void TExchangeCycle::Timer_XMLImpDirTimer() {
    TVelconFlags& flags = main_.Flags();
    // A timer tick from the message processing inside a transfer, an import or a box of a
    // running cycle: the list must not change under their feet. The cycle timer keeps running
    // and comes again.
    if (inCycle_ || flags.InConnection || flags.OrderProcessing) return;
    FlagScope cycle(inCycle_);

    if (host_.DokStatListChanged()) {
        vcl::GetDialogs().MessageBox(
            "Die Statusliste der Dokumente ist geändert worden!\n"
            "Bitte bestätigen sie die im nachfolgenden Dialog\n"
            " die Richtigkeit der Einstellungen.\n\n"
            "Anderenfalls wird die Anwendung geschlossen.",
            vcl::Application().Title(), vcl::MB_OK | vcl::MB_ICONWARNING);
        // A changed status list takes up the whole tick: confirming the settings rescans the
        // directories and starts the countdown, refusing closes the program. No transfer happens
        // on either path.
        if (host_.DoConfig()) {
            ScanLocalDirectories();
            host_.EnableCountdown();
        } else {
            host_.CloseProgram();
        }
        return;
    }

    // Stays true when the transfer is skipped during startup, so the files found locally are still
    // announced or imported.
    bool success = true;
    if (!flags.Starting) {
        FlagScope connection(flags.InConnection);
        main_.LockControls(1);
        if (flags.CheckLocalDirectoriesNext) ScanLocalDirectories();
        // A failed export is shown; the orders are fetched all the same.
        ShownOnError([&] { host_.ExportStock(); });
        // The result decides two things below: on failure the connection form opens in
        // configuration mode, and no import message is posted at the end. The status check runs in
        // both cases.
        success = ftp_.GetFiles(FilesToImport, ".xml");
        for (const std::string& name : ftp_.TakeMissingUploads())
            Balloon(
                rtl::Format("Die Datei %s konnte nicht gesendet werden:\nsie liegt nicht mehr im Ordner %s.",
                            name, Settings().LocalSourceDir),
                3000, true);
        if (!success) {
            host_.ShowPage(2);
            ShownOnError([&] {
                ftp_.SetTransferMode(tm_Config);
                ftp_.ShowModal();
            });
        }
    }
    ShownOnError([&] { host_.CheckDokStats(); });
    // Always reached: the timers stopped for this cycle must run again, or an error in one
    // step would end the exchange with the shop for the rest of the run.
    main_.RestartWaiting();
    // Posted rather than called, so the import starts from the event loop and not from inside this
    // method.
    if (success) host_.PostImportMessage();
}

void TExchangeCycle::ScanLocalDirectories() {
    // The list is rebuilt from the directory, so earlier states are lost and each file found
    // enters as known, not new. It is therefore counted as already waiting in the next
    // announcement.
    FilesToImport.Clear();
    for (const std::string& name : rtl::FindFiles(Settings().LocalDestDir, "*.xml"))
        if (name.find(kOrderFileMark) != std::string::npos && !done_.contains(name))
            FilesToImport.AddInteger(name, kOrderKnown);
    UpdateOrderList();
    // Files left from an earlier run go out with the next exchange.
    for (const std::string& name : rtl::FindFiles(Settings().LocalSourceDir, "*.xml"))
        if (name.find(kShopFileMark) != std::string::npos) ftp_.FileToSend(name);
}

// --- the order list ----------------------------------------------------------------------------

void TExchangeCycle::UpdateOrderList() {
    if (!c_.LB_Orders) return;
    // Clearing the box loses the selection, so its position is saved first. It is restored by row
    // number, not by file name: if an entry above it has gone, the mark lands on a different file.
    const int selected = c_.LB_Orders->ItemIndex();
    c_.LB_Orders->Clear();
    // Rows are added in list order without gaps, because the click handlers use the row number
    // directly as an index into FilesToImport.
    for (int i = 0; i < FilesToImport.Count(); ++i)
        c_.LB_Orders->Add(FilesToImport[i]);
    if (selected >= 0) c_.LB_Orders->SetItemIndex(selected);
    if (c_.Btn_Bearbeiten) c_.Btn_Bearbeiten->SetEnabled(c_.LB_Orders->ItemIndex() >= 0);
    ShowOrderHint();
}

void TExchangeCycle::ShowOrderHint() {
    if (!c_.LB_Orders) return;
    const int i = c_.LB_Orders->ItemIndex();
    if (FilesToImport.Count() == 0) {
        c_.LB_Orders->SetHint("Es liegen keine Bestellungen vor");
    } else if (i < 0 || i >= FilesToImport.Count()) {
        c_.LB_Orders->SetHint("Markieren Sie einen Eintrag,@um Details zu der Bestellung zu sehen");
    } else {
        c_.LB_Orders->SetHint(OrderInfoText(FilesToImport[i], Settings().LocalDestDir));
    }
}

std::string TExchangeCycle::OrderInfoText(const std::string& name, const std::string& directory) {
    const std::string path = rtl::IncludeTrailingPathDelimiter(directory) + name;
    if (!rtl::FileExists(path)) return NotFoundText(name, directory);
    std::string text;
    try {
        shopformats::orders::IXMLOrders orders = shopformats::orders::LoadOrders(path);
        for (int i = 0; i < orders->Count(); ++i) {
            auto order = orders->Item(i);
            std::string customer = order->Customer();
            // Keeps what follows the last slash, then at most seven characters of it:
            // "shop/customers/10042" becomes "10042". Without a slash the text is cut from its own
            // start.
            if (const auto slash = customer.rfind('/'); slash != std::string::npos)
                customer.erase(0, slash + 1);
            customer = rtl::Trim(rtl::Utf8Left(customer, 7));
            auto billing = order->BillingAddress();
            auto items = order->LineItemContainer();
            // Earlier orders are passed in as an argument and not as part of the format string, so
            // a percent sign in a name or street is not read as a placeholder. A file without
            // orders yields an empty text.
            text = rtl::Format(
                "%sBestellung %s vom %s Uhr\nKunde %s\n%s %s - %s, %s %s\nüber brutto %n %s  - %d "
                "Position(en)",
                i > 0 ? text + "\n" : text, order->OrderNo(), order->CreationDate(), customer,
                billing->FirstName(), billing->LastName(), billing->Street(), billing->Zipcode(),
                billing->City(), XmlNumberOrZero(items->GrandTotal()), items->CurrencyID(),
                items->ProductLineItems()->Count());
        }
    } catch (const std::exception& e) {
        // A hint never raises: the import tells the user what is wrong with the file.
        return rtl::Format("Die Bestellung\n%s\nkann nicht gelesen werden:\n%s", name, std::string(e.what()));
    }
    return text;
}

void TExchangeCycle::LB_OrdersClick() {
    if (c_.Btn_Bearbeiten) c_.Btn_Bearbeiten->SetEnabled(c_.LB_Orders->ItemIndex() >= 0);
}

void TExchangeCycle::LB_OrdersMouseDown(vcl::TMouseButton button, int x, int y) {
    const int i = c_.LB_Orders->ItemAtPos(x, y);
    // Selecting comes before the popup, so that the menu commands, which read the selected row,
    // act on the entry under the pointer.
    c_.LB_Orders->SetItemIndex(i);
    if (button == vcl::TMouseButton::mbRight && i >= 0 && c_.popM_Listbox) {
        const QPoint global = c_.LB_Orders->Widget()->mapToGlobal(QPoint(x, y));
        c_.popM_Listbox->Popup(global.x(), global.y());
    }
    LB_OrdersClick();
    ShowOrderHint();
}

void TExchangeCycle::pmi_OrderInfoClick() {
    const int i = c_.LB_Orders->ItemIndex();
    if (i >= 0 && i < FilesToImport.Count())
        vcl::ShowMessage(OrderInfoText(FilesToImport[i], Settings().LocalDestDir));
}

void TExchangeCycle::pmi_BearbeitenClick() {
    const int i = c_.LB_Orders->ItemIndex();
    TVelconFlags& flags = main_.Flags();
    if (i < 0 || i >= FilesToImport.Count() || flags.OrderProcessing) return;
    {
        // The messages of a failed import run the event loop: no cycle meanwhile.
        FlagScope processing(flags.OrderProcessing);
        ProcessOrderFile(i);
    }
    // The processed entry has left the list and the next one has moved up to its row. Without
    // clearing the selection, UpdateOrderList would mark that next file as if the user had chosen
    // it.
    c_.LB_Orders->SetItemIndex(-1);
    UpdateOrderList();
}

// --- the import --------------------------------------------------------------------------------

void TExchangeCycle::ProcessVqnImport() {
    TVelconFlags& flags = main_.Flags();
    if (flags.OrderProcessing) return;
    FlagScope processing(flags.OrderProcessing);
    UpdateOrderList();
    if (!Settings().FAutoProcessOrders) {
        int known = 0, fresh = 0;
        for (int k = 0; k < FilesToImport.Count(); ++k) {
            if (FilesToImport.Integers(k) == kOrderNew) {
                ++fresh;
                // Each new order is announced as new once; from the next run on it counts as
                // waiting. With two new entries and one known, fresh is 2 and known is 1, which
                // gives the two-line text "Es sind 2 neue ... Eine weitere ...".
                FilesToImport.SetInteger(k, kOrderKnown);
            } else if (FilesToImport.Integers(k) == kOrderKnown) {
                ++known;
            }
        }
        if (known + fresh > 0) {
            std::string text;
            if (fresh == 1)
                text = "Es ist eine neue Bestellung eingegangen.";
            else if (fresh > 1)
                text = rtl::Format("Es sind %d neue Bestellungen eingegangen.", fresh);
            if (known > 0 && fresh == 0) {
                text = known == 1 ? std::string("Es liegt eine Bestellung vor.")
                                  : rtl::Format("Es liegen %d Bestellungen vor.", known);
            } else if (known > 0) {
                text = known == 1
                           ? rtl::Format("%s\nEine weitere Bestellung liegt bereits vor.", text)
                           : rtl::Format("%s\nWeitere %d Bestellungen liegen bereits vor.", text, known);
            }
            Balloon(text, 1000);
            vcl::Application().ProcessMessages();
        }
        return;
    }
    int done = 0, failed = 0;
    // Index 0 is enough because ProcessOrderFile removes the entry before it returns, whatever the
    // result. That removal is also what ends the loop.
    while (FilesToImport.Count() > 0) {
        vcl::Application().ProcessMessages();
        if (ProcessOrderFile(0))
            ++done;
        else if (lastResult_ == TOrderFileResult::Failed)
            ++failed;
        UpdateOrderList();
    }
    if (done + failed == 0) return;
    std::string text;
    if (done == 1)
        text = "Es wurde eine Bestellung bearbeitet.";
    else if (done > 1)
        text = rtl::Format("Es wurden %d Bestellungen bearbeitet.", done);
    if (failed > 0) {
        if (!text.empty()) text += "\n";
        text += failed == 1
                    ? std::string("Eine Bestellungsdatei war fehlerhaft (Ordner \"Fehlerhaft\").")
                    : rtl::Format("%d Bestellungsdateien waren fehlerhaft (Ordner \"Fehlerhaft\").", failed);
    }
    Balloon(text, 2000, failed > 0);
}

// Directory and name are joined directly, so targetDir and LocalDestDir must both end with a path
// delimiter.
bool TExchangeCycle::Archive(const std::string& name, const std::string& targetDir) {
    const std::string from = Settings().LocalDestDir + name;
    if (rtl::ForceDirectories(targetDir) && rtl::MoveFile(from, targetDir + name)) return true;
    // Left where it is, it must not be taken for a new order at the next scan.
    done_.insert(name);
    vcl::ShowWarning(
        rtl::Format("Die Bestellung\n%s\nkann nicht in den Ordner\n%s\nverschoben werden.\n"
                    "Sie bleibt im Ordner\n%s\nund wird nicht noch einmal eingelesen.",
                    name, targetDir, Settings().LocalDestDir));
    return false;
}

bool TExchangeCycle::ProcessOrderFile(int index) {
    FilesToImport.SetInteger(index, kOrderImporting);
    // A copy is needed, since the entry is deleted before the name is used for archiving and
    // messages.
    const std::string name = FilesToImport[index];
    std::string reason;
    lastResult_ = ImportOrderFile(name, reason);
    FilesToImport.Delete(index);
    switch (lastResult_) {
        case TOrderFileResult::Missing:
            return false;
        case TOrderFileResult::Failed: {
            // Set aside, so that it neither blocks the files after it nor comes again.
            const std::string failedDir =
                rtl::IncludeTrailingPathDelimiter(Settings().LocalSaveDir + kFailedFolder);
            // If the move fails, Archive has already warned and noted the name in done_; the error
            // box below then leaves out the folder line.
            const bool moved = Archive(name, failedDir);
            vcl::ShowError(
                rtl::Format("Die Bestellung\n%s\nkonnte nicht eingelesen werden:\n%s%s", name, reason,
                            moved ? "\n\nDie Datei liegt jetzt im Ordner\n" + failedDir : std::string()));
            return false;
        }
        case TOrderFileResult::Imported:
        case TOrderFileResult::NotMoved:
            break;
    }
    if (Archive(name, Settings().LocalSaveDir)) return true;
    // The orders are in, but the file stayed behind. LastResult reports this separately from a
    // failed import.
    lastResult_ = TOrderFileResult::NotMoved;
    return false;
}

TOrderFileResult TExchangeCycle::ImportOrderFile(const std::string& name, std::string& reason) {
    const std::string dir = Settings().LocalDestDir;
    const std::string path = dir + name;
    if (!rtl::FileExists(path)) {
        vcl::ShowMessage(NotFoundText(name, dir));
        return TOrderFileResult::Missing;
    }
    shopformats::orders::IXMLOrders orders;
    try {
        orders = shopformats::orders::LoadOrders(path);
    } catch (const std::exception& e) {
        reason = e.what();
        return TOrderFileResult::Failed;
    }
    bool ok = true;
    // Called only once the file has loaded, so an unreadable file never opens a batch. The scope
    // object below pairs it with EndFile on every way out of the loop, exceptions included.
    import_.BeginFile();
    struct TFileScope {
        IOrderFileImport& import;
        ~TFileScope() { import.EndFile(); }
    } scope{import_};
    for (int i = 0; i < orders->Count(); ++i) {
        // Every order of the file is tried; those done stay done, a second run skips them.
        std::string why;
        try {
            if (import_.ImportOrder(orders->Item(i), why)) continue;
        } catch (const std::exception& e) {
            why = e.what();
        }
        ok = false;
        // Reasons are collected one per line: if orders 2 and 3 of three fail, the user sees two
        // lines and the whole file counts as failed, although order 1 stays imported. A file with
        // no orders counts as imported.
        reason += (reason.empty() ? "" : "\n") + why;
    }
    return ok ? TOrderFileResult::Imported : TOrderFileResult::Failed;
}

}  // namespace app
