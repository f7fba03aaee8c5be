// Every word and sentence of the lesson, in UTF-8, once. A pattern's {name}
// is filled in by the lesson (Lesson.h) with a number or a position; the
// words of the form (the groups' captions, its two messages) are the form's
// (window/Texts.h), the conversions' messages the core's.
#pragma once

#include <array>
#include <string_view>

namespace mergedemo {

// The lesson's own controls.
inline constexpr std::string_view kStartCaption = "Начать слияние";
inline constexpr std::string_view kToStartCaption = "В начало";
inline constexpr std::string_view kBackCaption = "Назад";
inline constexpr std::string_view kNextCaption = "Далее";
inline constexpr std::string_view kToEndCaption = "В конец";
inline constexpr std::string_view kPlayCaption = "Пуск";
inline constexpr std::string_view kPauseCaption = "Пауза";
inline constexpr std::string_view kSpeedCaption = "Скорость, шагов в секунду";
inline constexpr std::string_view kTimelineCaption = "Шаг слияния";
inline constexpr std::string_view kCopyLinkCaption = "Скопировать ссылку";
inline constexpr std::string_view kExamplesLabel = "Примеры";

// The step view: its name for a screen reader, which says what its keys
// do, and the names of its three rows, short as shown and whole as heard.
inline constexpr std::string_view kStepViewName =
    "Массивы на этом шаге. Клавиши: стрелки влево и вправо — шаг назад и вперёд, Home и End — в начало и в конец";
inline constexpr std::string_view kRowA = "a";
inline constexpr std::string_view kRowB = "b";
inline constexpr std::string_view kRowC = "c";
inline constexpr std::string_view kRowAName = "Первый массив a";
inline constexpr std::string_view kRowBName = "Второй массив b";
inline constexpr std::string_view kRowCName = "Общий массив c";
inline constexpr std::string_view kChecksHeading = "Четыре проверки";
// The four checks of a step, in the order they are tried: the first that
// holds decides the step. In the method's letters (i, j, k, a, b, c, n₁,
// n₂), which the page sets as variables.
inline constexpr std::array<std::string_view, 4> kCheckRules = {
    "Если i > n₁ (первый массив исчерпан), то c[k] := b[j], и j растёт на 1.",
    "Иначе, если j > n₂ (второй массив исчерпан), то c[k] := a[i], и i растёт на 1.",
    "Иначе, если a[i] > b[j] (строго больше), то c[k] := b[j], и j растёт на 1.",
    "Иначе (a[i] ≤ b[j]) c[k] := a[i], и i растёт на 1.",
};
inline constexpr std::string_view kResultLineCaption = "Строка результата, как её показывает программа";
inline constexpr std::string_view kTraceCaption = "Слияние по шагам: i и j перед шагом, решившая проверка и элемент, ушедший в c";

// The examples' captions: "0; 2; 4 и 2; 3", "пусто и 1; 2; 3".
inline constexpr std::string_view kElementSeparator = "; ";
inline constexpr std::string_view kExampleJoin = " и ";
inline constexpr std::string_view kEmptyExample = "пусто";

// The narration. {n1}, {n2}, {steps}: the counts and n₁ + n₂; {k}, {i},
// {j}: the step and the positions as they were; {a}, {b}: a[i] and b[j];
// {next}: the position that grew, as it is after the step.
inline constexpr std::string_view kStartPattern = "Начало: i = 1, j = 1; n₁ = {n1}, n₂ = {n2}, всего шагов: {steps}.";
inline constexpr std::string_view kNothingToMerge = "Начало: оба массива пусты, сливать нечего.";
inline constexpr std::string_view kStepCounterPattern = "Шаг {k} из {steps}";
inline constexpr std::string_view kStepHeadPattern = "{counter}: i = {i}, j = {j}.";
inline constexpr std::string_view kCheck1Pattern =
    "Проверка 1: i > n₁ ({i} > {n1}), первый массив исчерпан, поэтому c[{k}] := b[{j}] = {b}, и j растёт на 1: "
    "теперь j = {next}.";
inline constexpr std::string_view kCheck2Pattern =
    "Проверка 2: j > n₂ ({j} > {n2}), второй массив исчерпан, поэтому c[{k}] := a[{i}] = {a}, и i растёт на 1: "
    "теперь i = {next}.";
inline constexpr std::string_view kCheck3Pattern =
    "Проверка 3: a[{i}] = {a} > b[{j}] = {b}, поэтому c[{k}] := b[{j}] = {b}, и j растёт на 1: теперь j = {next}.";
inline constexpr std::string_view kCheck4Pattern =
    "Проверка 4: a[{i}] = {a} ≤ b[{j}] = {b}, поэтому c[{k}] := a[{i}] = {a}, и i растёт на 1: теперь i = {next}.";
inline constexpr std::string_view kEqualElements =
    "Элементы равны, и первым идёт элемент первого массива: так слияние сохраняет порядок равных.";
inline constexpr std::string_view kMergeDone = "Слияние закончено.";

// The counters and the bound on comparisons; {bound} is n₁ + n₂ − 1.
inline constexpr std::string_view kComparisonCounterPattern = "Сравнений: {count}";
inline constexpr std::string_view kComparisonBoundPattern =
    "Сравнений не больше, чем n₁ + n₂ − 1 = {bound}: каждое сравнение отправляет в c один элемент, а когда "
    "один из массивов исчерпан, остальные идут в c без сравнений, и хотя бы последний элемент всегда идёт так.";
inline constexpr std::string_view kOneEmptyBound =
    "Один из массивов пуст, поэтому сравнений нет: элементы другого идут в c по порядку.";
inline constexpr std::string_view kBothEmptyBound = "Оба массива пусты: сливать нечего, и сравнений нет.";

// What a screen reader says of a cell of a or b, then of c.
inline constexpr std::string_view kSpokenTaken = "уже в c";
inline constexpr std::string_view kSpokenCurrent = "на очереди";
inline constexpr std::string_view kSpokenComparedGoes = "сравнивается и уходит в c";
inline constexpr std::string_view kSpokenComparedStays = "сравнивается и остаётся";
inline constexpr std::string_view kSpokenGoesUncompared = "уходит в c без сравнения";
inline constexpr std::string_view kSpokenWaiting = "ждёт";
inline constexpr std::string_view kSpokenFilled = "заполнен";
inline constexpr std::string_view kSpokenFilledNow = "заполнен на этом шаге";
inline constexpr std::string_view kSpokenEmpty = "пуст";

// The self-test; {check} is 1 to 4, {k} the step asked about.
inline constexpr std::string_view kQuizHeading = "Проверь себя";
inline constexpr std::string_view kQuizQuestionPattern = "Какая проверка решит шаг {k}?";
inline constexpr std::string_view kQuizPromptPattern = "Перед шагом {k}: i = {i}, j = {j}. {question}";
inline constexpr std::string_view kNextQuestionCaption = "Следующий вопрос";
inline constexpr std::string_view kQuizNextHint = "Следующий вопрос — кнопкой «Следующий вопрос» или «Далее».";
inline constexpr std::string_view kQuizJudgedOnce =
    "Этот шаг уже оценён: каждый шаг оценивается один раз, назад можно вернуться, чтобы посмотреть, но не ответить заново.";
inline constexpr std::string_view kQuizEnded = "Проверка закончена.";
inline constexpr std::string_view kQuizStartHint =
    "Перед каждым шагом выберите проверку, которая его решит; «В конец» заканчивает проверку.";
inline constexpr std::string_view kAnswerCaptionPattern = "Проверка {check}";
inline constexpr std::string_view kCorrect = "Верно.";
inline constexpr std::string_view kWrong = "Неверно.";
inline constexpr std::string_view kTallyPattern = "Верных ответов: {correct} из {asked}.";

// How a check fared at the moment shown, told beside it.
inline constexpr std::string_view kCheckFailed = "не выполнена";
inline constexpr std::string_view kCheckDecided = "выполнена, решает шаг";

// Why the step's controls are unavailable when there is nothing to merge.
inline constexpr std::string_view kNothingToStep =
    "Оба массива пусты, поэтому шагов нет: «Далее», «В конец», «Пуск» и «Проверь себя» недоступны.";

// The step log.
inline constexpr std::string_view kLogCaption = "Пройденные шаги";

// The worksheet: its control and its arrays.
inline constexpr std::string_view kPrintTaskCaption = "Распечатать задание";
inline constexpr std::string_view kSheetArrayPattern = "{name}: {elements} ({count} = {n})";
inline constexpr std::string_view kSheetTitle = "Задание: слейте массивы a и b, заполняя таблицу по шагам";

// The fields changed since the lesson started.
inline constexpr std::string_view kStaleFields =
    "Поля изменились: нажмите Enter или «Начать слияние», чтобы слить массивы заново.";

// The link to a moment; {address} is the whole address, {reason} one of the
// reasons below or a field's problem as the start words it.
inline constexpr std::string_view kLinkCopied = "Ссылка скопирована.";
inline constexpr std::string_view kCopyFailedPattern = "Скопировать ссылку не удалось, скопируйте адрес вручную: {address}";
inline constexpr std::string_view kLinkIgnoredPattern = "Ссылка не подошла: {reason} Показан первый пример.";
inline constexpr std::string_view kLinkDamaged = "она повреждена или составлена не этой страницей.";
inline constexpr std::string_view kLinkStepBeyondPattern = "в этом слиянии всего шагов: {steps}, а ссылка ведёт к шагу {k}.";

// The printed trace's headings.
inline constexpr std::string_view kTraceStep = "k";
inline constexpr std::string_view kTraceI = "i";
inline constexpr std::string_view kTraceJ = "j";
inline constexpr std::string_view kTraceCheck = "Проверка";
inline constexpr std::string_view kTraceElement = "Элемент";

} // namespace mergedemo
