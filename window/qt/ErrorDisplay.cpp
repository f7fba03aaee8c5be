/*
 * An error text becomes a critical box with no parent, run through ExecModal, which afterwards
 * gives activation and focus back.
 */
#include "ErrorDisplay.h"

#include <QMessageBox>
#include <QString>

#include "Application.h"
#include "Platform.h"

namespace mergedemo {

void ShowError(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    ExecModal(box);
}

} // namespace mergedemo
