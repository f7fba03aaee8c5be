// What the Qt window asks of the system beyond its own controls: start-up
// (title, icon, the toolkit's translations), the locale's decimal separator,
// the message boxes, the link's default action, the clock and the program's
// file, and the conversion of the program's UTF-8 to Qt's strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

class QApplication;
class QDialog;
class QIcon;
class QLocale;
class QWidget;

namespace mergedemo {

// UTF-8 to QString and back.
QString Text(std::string_view text);
std::string Utf8(const QString& text);

// What the program does at start-up, before its window exists: the
// application's name, the toolkit's translations for the system locale and
// the main icon.
void StartApplication(QApplication& app);

// The main icon, with images of 16, 20, 24, 32, 40, 48, 64, 128 and 256 pixels.
QIcon MainIcon();

// Installs Qt's own translations (the fields' context menu, the boxes'
// buttons) for locale, when Qt has them. Returns whether it found them.
bool InstallToolkitTranslations(QApplication& app, const QLocale& locale);

// The decimal separator of locale, the system's unless another is named
// (SeparatorOf of its decimal point).
//   ru_RU -> ','   en_US -> '.'   ar_EG (U+066B) -> '.'
char LocaleSeparator(const QLocale& locale);
char LocaleSeparator();

// Runs box in its own modal loop until it is closed; then the window that was
// active and the control that had the focus have them again.
void ExecModal(QDialog& box);

// The program's own message: information icon, one OK button, owned by owner,
// which takes no input until the box is closed. Returns when it is closed.
void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption);

// The error display's box: stop icon, one OK button, owned by no window and
// blocking every window of the program until it is closed.
void ShowErrorBox(const QString& text, const QString& caption);

// Opens address with the desktop's default action, a web address in the
// default browser. Whether that succeeds is not reported.
void OpenAddress(const QString& address);

// A seed that differs from run to run: the low 32 bits of a clock counting
// nanoseconds.
std::uint32_t ClockSeed();

// This process's program file.
std::string ProgramFile();

} // namespace mergedemo
