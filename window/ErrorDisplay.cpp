#include "window/ErrorDisplay.h"

#include <QMessageBox>
#include <QString>

#include "window/Application.h"
#include "window/Platform.h"

QString ErrorText(std::string_view message)
{
    QString text = QString::fromUtf8(message);
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        text += u'.';
    return text;
}

void ShowException(std::string_view message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorText(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    ExecModal(box);
}
