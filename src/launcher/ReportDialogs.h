#pragma once
// The report engine's modal dialogs (print dialog, preview) shown through the dialogs service of
// the window layer, so that tests script them like every other modal form.

#include <string>

class QDialog;

namespace report {
class TReportEngine;
}

namespace launcher {

// Class names under which the dialogs service sees the engine's dialogs.
inline constexpr const char* kLLPreviewFormClass = "TLLPreviewForm";
inline constexpr const char* kLLDialogFormClass = "TLLDialogForm";

// Shows `dialog` inside a modal form of the window layer through vcl::GetDialogs(); answers
// QDialog::Accepted when the form ends with mrOk (the dialog is then accepted, so that a print
// dialog hands its settings over), else QDialog::Rejected.
int ExecThroughDialogs(QDialog& dialog, const std::string& formClass);

// Routes every modal dialog of the engine through ExecThroughDialogs.
void RouteEngineDialogs(report::TReportEngine& engine);

}  // namespace launcher
