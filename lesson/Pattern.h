// The lesson's sentences are whole patterns in LessonTexts.h, each {name}
// filled in here, so that a sentence reads in one piece where it is written.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mergedemo::lesson {

struct Slot {
    std::string_view name;
    std::string value;
};

// pattern with each {name} of slots replaced by its value; a brace that
// names no slot stays as it is.
//   Fill("Шаг {k} из {steps}", {{"k", "3"}, {"steps", "5"}}) -> "Шаг 3 из 5"
std::string Fill(std::string_view pattern, std::initializer_list<Slot> slots);

// A position or a count in a sentence.
std::string Count(std::size_t value);

} // namespace mergedemo::lesson
