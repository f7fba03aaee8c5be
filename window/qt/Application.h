// Start-up of the application, before its main window is created.
#pragma once

class QApplication;
class QIcon;
class QLocale;
class QString;

namespace mergedemo {

// The title of this process's program file: the caption of the error display.
QString ApplicationTitle();

// The main icon, with images of 256, 128, 48, 32, 24 and 16 pixels.
QIcon MainIcon();

// Installs Qt's own translations (the fields' context menu, the boxes'
// buttons) for locale, when Qt has them. Returns whether it found them.
bool InstallToolkitTranslations(QApplication& app, const QLocale& locale);

// What the program does at start-up: the title, the toolkit's translations
// for the system locale, the main icon, and the decimal separator read now
// and on every locale change.
void StartApplication(QApplication& app);

} // namespace mergedemo
