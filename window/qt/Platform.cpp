#include "Platform.h"

#include <chrono>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace mergedemo {

void ExecModal(QDialog& box)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    box.exec();
    // A window manager may hand the activation to any window once the box is
    // gone; the user goes on where the box interrupted.
    if (active)
        active->activateWindow();
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::WindowModal);
    ExecModal(box);
}

void ShellOpen(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

std::uint32_t ClockSeed()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}

} // namespace mergedemo
