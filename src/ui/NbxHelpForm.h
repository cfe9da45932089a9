#pragma once
// Context help from the suite's help file: every help request of the application (F1,
// Application().HelpContext) opens the help file with the desktop's opener. A viewer
// started for an earlier request that is still running is closed first, so one help
// window stays; the last one is closed at program end.

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"

class QProcess;

namespace ui {

class TForm_NbxHelp : public vcl::TForm {
  public:
    explicit TForm_NbxHelp(vcl::TComponent* owner);
    ~TForm_NbxHelp() override;
    std::string ClassName() const override { return "TForm_NbxHelp"; }

    // The application's help handler; sets callHelp to false (nothing else handles it).
    bool AppEventHelp(vcl::WORD command, std::intptr_t data, bool& callHelp);
    // Closes the help window this program opened, if it is still open.
    void CloseHelpWindow();
    // The program and arguments of the last start, for tests and the log.
    const std::string& LastProgram() const { return lastProgram_; }
    const std::vector<std::string>& LastArguments() const { return lastArguments_; }
    bool HelpWindowOpen() const;

  private:
    std::unique_ptr<QProcess> viewer_;
    std::string lastProgram_;
    std::vector<std::string> lastArguments_;
};

// Unit start: the help handler of the application (InitNbxForm runs it). Unit end: the
// handler goes and its help window is closed.
void InitNbxHelpForm();
void FinalizeNbxHelpForm();
TForm_NbxHelp* NbxHelpForm();

}  // namespace ui
