#pragma once
// The exchange cycle of the shop connector and its list of waiting order files: every
// `WaitTime` seconds, and on request, the main window runs one cycle (stock export, file
// exchange with the shop's server, status check), then the order files that arrived are
// announced or imported. An imported file goes to the local save directory; a file that is not
// well-formed or whose import failed goes to its subfolder "Fehlerhaft", and the next files go
// on.

#include <set>
#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"
#include "shopformats/DeviZovuvador_Orders.h"

namespace vcl {
class TButton;
class TPopupMenu;
class TTrayIcon;
}  // namespace vcl

namespace app {

class IVelconMain;
class TOrderImporter;
class TftpForm;
class TListBox;
class TVelconSettings;

inline constexpr const char* kOrderFileMark = "Drovekalinor_Order_";
inline constexpr const char* kShopFileMark = "Drovekalinor_";
inline constexpr const char* kFailedFolder = "Fehlerhaft";
inline constexpr const char* kBalloonTitle = "VqnShop";

// States of the entries of FilesToImport.
inline constexpr int kOrderNew = 0;
inline constexpr int kOrderKnown = 1;
inline constexpr int kOrderImporting = 2;

// The import of one order of a file.
class IOrderFileImport {
  public:
    virtual ~IOrderFileImport() = default;
    // True when the order is imported or was known already; false with the reason for the user.
    virtual bool ImportOrder(shopformats::orders::IXMLOrders_Order order, std::string& reason) = 0;
    // Around the orders of one file: what an import opens may stay open until the file's end.
    virtual void BeginFile() {}
    virtual void EndFile() {}
};

// The program's order import behind that interface: an order known already counts as done (its
// file is archived like an imported one).
class TShopOrderImport : public IOrderFileImport {
  public:
    explicit TShopOrderImport(TOrderImporter& importer) : importer_(importer) {}
    bool ImportOrder(shopformats::orders::IXMLOrders_Order order, std::string& reason) override;
    void BeginFile() override;
    void EndFile() override;

  private:
    TOrderImporter& importer_;
};

// What the cycle needs of the main window beyond IVelconMain.
class ICycleHost {
  public:
    virtual ~ICycleHost() = default;
    // The suite's status list changed since the settings were confirmed.
    virtual bool DokStatListChanged() = 0;
    // The settings dialog; true when confirmed.
    virtual bool DoConfig() = 0;
    // Ends the program (the main window closes).
    virtual void CloseProgram() = 0;
    // Starts the countdown timer.
    virtual void EnableCountdown() = 0;
    // The stock changes as a products file in the upload queue.
    virtual void ExportStock() = 0;
    // Status changes as order-update files in the upload queue.
    virtual void CheckDokStats() = 0;
    // Posts WM_USER+2500, whose handler calls ProcessVqnImport.
    virtual void PostImportMessage() = 0;
    // Shows a notebook page of the main window.
    virtual void ShowPage(int page) = 0;
};

// The controls of the main window that show the order list.
struct TOrderListControls {
    TListBox* LB_Orders = nullptr;
    vcl::TButton* Btn_Bearbeiten = nullptr;
    vcl::TPopupMenu* popM_Listbox = nullptr;
    vcl::TTrayIcon* TrayIcon = nullptr;
};

// Where an order file ended.
enum class TOrderFileResult {
    Imported,  // every order imported (or known); archived in the save directory
    Failed,    // not readable or an order failed; set aside in "Fehlerhaft"
    Missing,   // no longer in the destination directory
    NotMoved,  // imported, but it could not be archived (it is not imported again)
};

class TExchangeCycle {
  public:
    TExchangeCycle(IVelconMain& main, ICycleHost& host, TftpForm& ftp, IOrderFileImport& import,
                   TOrderListControls controls);

    // Order file names in list order, with their states.
    rtl::TStringList FilesToImport;

    // One cycle (the cycle timer, the download button and menu item).
    void Timer_XMLImpDirTimer();
    void ScanLocalDirectories();
    void UpdateOrderList();
    void ShowOrderHint();
    std::string OrderInfoText(const std::string& name, const std::string& directory);
    // The handler of WM_USER+2500.
    void ProcessVqnImport();
    bool ProcessOrderFile(int index);
    TOrderFileResult ImportOrderFile(const std::string& name, std::string& reason);
    // The last ProcessOrderFile's result.
    TOrderFileResult LastResult() const { return lastResult_; }

    void LB_OrdersClick();
    void LB_OrdersMouseDown(vcl::TMouseButton button, int x, int y);
    void pmi_BearbeitenClick();
    void pmi_OrderInfoClick();

  private:
    TVelconSettings& Settings();
    void Balloon(const std::string& text, int timeoutMs, bool warning = false);
    bool Archive(const std::string& name, const std::string& targetDir);

    IVelconMain& main_;
    ICycleHost& host_;
    TftpForm& ftp_;
    IOrderFileImport& import_;
    TOrderListControls c_;
    TOrderFileResult lastResult_ = TOrderFileResult::Imported;
    // A cycle is running (its boxes and dialogs run the event loop, the cycle timer too).
    bool inCycle_ = false;
    // Imported files that stayed in the destination directory: never imported again.
    std::set<std::string> done_;
};

}  // namespace app
