// What the Qt window asks of the system beyond its own controls: start-up
// (title, icon, the toolkit's translations), the locale's decimal separator,
// the message boxes, the link's default action, the clock and the program's
// file, and the conversion of the program's UTF-8 to Qt's strings. The
// calls every window has go by the same names in each (ShowMessageBox,
// ShowErrorBox, OpenAddress, LocaleSeparator, ClockSeed, ProgramFile); the
// rest is Qt's own: start-up, the icon, the toolkit's translations and the
// modal loop that gives the focus back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

class QApplication;
class QDialog;
class QIcon;
class QLocale;
class QUrl;
class QWidget;

namespace mergedemo {

// UTF-8 to QString and back.
QString Text(std::string_view text);
std::string Utf8(const QString& text);

// What the program does at start-up, before its window exists: the
// application's name, the toolkit's translations for the system locale, the
// main icon, and OpenInBrowser as the way a file: URL with a fragment opens.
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

// The folder of the program's site (the pages in the browser, built by the
// preset web), given the folder of the program's file: share/merge-demo/site
// beside the program's bin/ where it is installed there; else, for a program
// run from its build folder (build-run/app/merge-demo), the web build's
// site of the same source tree (build-web/site); else the installed one all
// the same.
//   "/usr/bin" -> "/usr/share/merge-demo/site"
//   "/src/build-run/app" -> "/src/build-web/site", where that folder exists
QString SiteFolder(const QString& programFolder);

// What OpenAddress hands the desktop: a web address as it is; an address
// relative to the site (kMethodPage and its fragment) as a file: URL into
// SiteFolder(programFolder).
//   "sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0", "/usr/bin"
//     -> "file:///usr/share/merge-demo/site/sort_sliyaniem/index.html#a=3;0;2&b=2;2;1&k=0"
QUrl AddressToOpen(const QString& address, const QString& programFolder);

// Opens AddressToOpen of address and the program's folder with the
// desktop's default action (QDesktopServices): a web page in the default
// browser, a page of the site through xdg-open, which receives the whole
// address. Whether that succeeds is not reported.
void OpenAddress(const QString& address);

// Starts the system's web browser on url, the whole address its one
// argument: Debian's sensible-browser ($BROWSER, else x-www-browser).
// xdg-open opens a file: URL as the file it names and drops its fragment,
// which names the lesson's moment, so such an address goes here once
// StartApplication has run. Returns whether the browser started.
bool OpenInBrowser(const QUrl& url);

// A seed that differs from run to run: the low 32 bits of a clock counting
// nanoseconds.
std::uint32_t ClockSeed();

// This process's program file.
std::string ProgramFile();

} // namespace mergedemo
