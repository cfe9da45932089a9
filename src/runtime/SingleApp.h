#pragma once
// One running instance per program file. The first instance keeps the lock
// "VARLO" + the upper-cased file name; a second start asks it to restore and activate its
// main window and then ends without a message.
//
// The window framework installs the activate handler (restore the main window when it
// is minimised, else show it, and bring its last active popup forward). When the guard
// starts with the toolkit's application object in place, its event loop answers the
// requests; without one the program watches SingleAppListenHandle() itself and calls
// ProcessSingleAppRequests() when it becomes readable.

#include <functional>
#include <string>

namespace runtime {

// True when this program goes on; false when another instance of the same program file
// runs (it has been asked to come to the front) and this one ends now. Also true when
// the guard cannot be used at all (the program then runs unguarded).
bool StartSingleApp(const std::string& programFile = {});
void FinishSingleApp();

void SetActivateHandler(std::function<void()> handler);
int SingleAppListenHandle();
// Answers the pending activate requests; returns their number.
int ProcessSingleAppRequests();
// Waits up to `timeoutMs` for a request (for programs and tests without an event loop).
int WaitForSingleAppRequests(int timeoutMs);

}  // namespace runtime
