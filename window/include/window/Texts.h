// Every text of the program that a user sees or hears, in UTF-8, once: the
// captions of the window and its controls, the program's two messages and
// the words that name controls for a screen reader. The conversions' own
// messages are the core's (logic/Numbers.h).
#pragma once

#include <string_view>

namespace mergedemo {

inline constexpr std::string_view kFormCaption = "Сортировка слиянием";
// The program's name where a short one is wanted: under its icon on a
// phone's home screen.
inline constexpr std::string_view kShortCaption = "Слияние";

inline constexpr std::string_view kFirstGroupCaption = " Первый массив ";
inline constexpr std::string_view kSecondGroupCaption = " Второй массив ";
inline constexpr std::string_view kCountCaption = "Размерность: ";
inline constexpr std::string_view kFirstCaption = "Первый элемент:";
inline constexpr std::string_view kStepCaption = "Шаг:";
inline constexpr std::string_view kShowCaption = "Вывести массив";
inline constexpr std::string_view kMergeCaption = "Отсортировать массивы в один общий способом простого слияния";
inline constexpr std::string_view kRandomRunCaption = "Выполнить программу со случайными параметрами";
inline constexpr std::string_view kClearCaption = "Очистить параметры и результаты";

// The program's own messages, each in a box with this caption.
inline constexpr std::string_view kMessageCaption = "Ошибка!";
inline constexpr std::string_view kEnterDataMessage = "Введите данные.";
inline constexpr std::string_view kCountTooLargeMessage = "Размерность не должна быть более 99.";

// The error of a browser that can format numbers in none of its languages
// nor in the page's, whose separator the page cannot know.
inline constexpr std::string_view kNoNumberFormat =
    "Браузер не знает числового формата ни одного из своих языков и языка страницы";

// The one line a page shows where its program could not start, with why.
inline constexpr std::string_view kStartFailed = "Программа не смогла запуститься:";
inline constexpr std::string_view kNoWebAssembly = "браузер не умеет выполнять WebAssembly.";
inline constexpr std::string_view kNotLoaded = "браузер не загрузил её файл";
inline constexpr std::string_view kAborted = "её модуль остановился";

// What a screen reader calls the memos: "Первый массив: результат" for the
// first group's, "Общий массив: результат" for the merge's.
inline constexpr std::string_view kMergedArrayName = "Общий массив";
inline constexpr std::string_view kResultName = "результат";
// The link's caption where the build names no web address for the method's
// page: it opens the page of the site installed with the program.
inline constexpr std::string_view kLessonLinkCaption = "Урок: сортировка слиянием";
// What a screen reader calls the link's action.
inline constexpr std::string_view kLinkActionName = "Перейти";

} // namespace mergedemo
