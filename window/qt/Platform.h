// What the window asks of the system beyond its own controls: the program's
// message box, opening an address, and the clock that seeds the random run.
#pragma once

#include <cstdint>

class QDialog;
class QString;
class QWidget;

namespace mergedemo {

// Runs box in its own modal loop until it is closed; then the window that was
// active and the control that had the focus have them again.
void ExecModal(QDialog& box);

// The program's own message: information icon, one OK button, owned by owner,
// which takes no input until the box is closed. Returns when it is closed.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption);

// Opens address with the desktop's default action, a web address in the
// default browser. Whether that succeeds is not reported.
void ShellOpen(const QString& address);

// A seed that differs from run to run: the low 32 bits of a clock counting
// nanoseconds.
std::uint32_t ClockSeed();

} // namespace mergedemo
