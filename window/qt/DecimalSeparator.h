// The decimal separator of the user's regional settings, which the number
// conversions are given.
#pragma once

class QCoreApplication;
class QLocale;

namespace mergedemo {

// The locale's decimal point when it is one ASCII character, else ".".
//   ru_RU -> ','   en_US -> '.'   ar_EG (U+066B) -> '.'
char SeparatorOf(const QLocale& locale);

// The separator in force: "." until WatchDecimalSeparator has read the
// system's.
char DecimalSeparator();

// Reads the system locale's separator now and again whenever the application
// is told that the locale changed (QEvent::LocaleChange).
void WatchDecimalSeparator(QCoreApplication& app);

} // namespace mergedemo
