#include "launcher/ReportDialogs.h"

#include <QDialog>
#include <QPrintDialog>

#include "platform/report/ReportEngine.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace launcher {

namespace {
class TLLDialogForm : public vcl::TForm {
  public:
    TLLDialogForm(vcl::TComponent* owner, std::string className)
        : vcl::TForm(owner), class_(std::move(className)) {}
    std::string ClassName() const override { return class_; }

  private:
    std::string class_;
};
}  // namespace

int ExecThroughDialogs(QDialog& dialog, const std::string& formClass) {
    TLLDialogForm form(nullptr, formClass);
    form.EnsureCreated();
    form.SetCaption(dialog.windowTitle().toStdString());
    QDialog* host = form.Dialog();
    QWidget* oldParent = dialog.parentWidget();
    const Qt::WindowFlags oldFlags = dialog.windowFlags();
    QSize size = dialog.size();
    if (!size.isValid() || size.width() < 100 || size.height() < 100) size = dialog.sizeHint();
    dialog.setParent(host, Qt::Widget);
    dialog.setGeometry(0, 0, size.width(), size.height());
    dialog.show();
    form.SetClientSize(size.width(), size.height());
    // The dialog's own buttons end the form.
    const QMetaObject::Connection done = QObject::connect(&dialog, &QDialog::finished, host, [&form](int r) {
        form.SetModalResult(r == QDialog::Accepted ? vcl::mrOk : vcl::mrCancel);
        form.ModalEventDone();
    });
    const int result = vcl::GetDialogs().ShowModal(form);
    QObject::disconnect(done);
    if (result == vcl::mrOk && dialog.result() != QDialog::Accepted) dialog.accept();
    dialog.hide();
    // The engine owns the dialog: it must not go with the form.
    dialog.setParent(oldParent, oldFlags);
    return result == vcl::mrOk ? QDialog::Accepted : QDialog::Rejected;
}

void RouteEngineDialogs(report::TReportEngine& engine) {
    engine.SetDialogPresenter([](QDialog& dialog) {
        return ExecThroughDialogs(
            dialog, qobject_cast<QPrintDialog*>(&dialog) ? kLLDialogFormClass : kLLPreviewFormClass);
    });
}

}  // namespace launcher
