#pragma once
// Status tracking of the shop's order documents: the suite's document statuses linked to the
// shop's order states, the order-update files that tell the shop a new state, and the check
// that finds the documents whose status changed since the last check.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace documents {
class TNbxDokumentTable;
}

namespace app {

class IFileQueue;
class TVelconSettings;

// The shop states by bit number (the [States] keys of the settings, in the same order).
enum TShopState : int {
    osViewed = 0,
    osCancelled,
    osInProcess,
    osPending,
    osReadyForShipping,
    osPartlyDispatched,
    osDispatched,
    osShipped,
    osPartlyPaid,
    osPaid,
    osClosed,
    osArchived,
    osPartlyInvoiced,
    osInvoiced
};
using TStateMask = std::uint16_t;

// A suite without documents yet has no register to look in (opening it would complain).
bool RegisterExists(documents::TNbxDokumentTable& reg);

// The key of the shop status table: upper case, blank-padded to the width of its NR field.
std::string PadDokNr(std::string_view name);

// An order number as part of a file name: every character but letters, digits, "-" and "_"
// becomes "_", so a number from the shop never leaves the queue directory.
std::string OrderNoForFileName(std::string_view orderNo);

// Sets the bit of the first shop state linked to `status`; false when none is.
bool AddStateBit(const TVelconSettings& settings, int status, TStateMask& mask);

// Writes an order-update file of `orderNo` with a time stamp for each bit of `mask` into the
// local source directory and queues it. A queued file of the same name is never replaced:
// the name's time moves on by a second until it is free. False (with the error shown) when
// the file could not be written.
bool WriteOrderUpdate(TVelconSettings& settings, IFileQueue& queue, const std::string& orderNo,
                      TStateMask mask);

// Records in the status table every status change of the project's order documents since the
// last check and writes an order update for each change to a linked status.
void CheckDokStats(TVelconSettings& settings, IFileQueue& queue);

// The file name of an order update written at `when`.
std::string OrderUpdateFileName(std::string_view orderNo, rtl::TDateTime when);

}  // namespace app
