// The method page's markup of what changes with the lesson: the fields of
// both arrays, the examples, the cells of a, b and c at a moment, the
// printed trace. The site's build writes it into the page for the first
// example (web/writer/), so that the page is whole before any script runs;
// the module writes it again for each new lesson (MethodPage). Plain C++:
// it runs on the build machine and in the page alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lesson/Lesson.h"

namespace mergedemo::web {

// Both groups of the form, each a <fieldset> of its three fields with the
// form's labels, holding fields' texts: the fields Edit1 to Edit6, as on
// the form.
std::string FieldsMarkup(const LessonFields& fields);

// The examples' buttons, "example-1" to "example-5", in their group.
std::string ExamplesMarkup();

// The cells of row at moment k as pictured, as <li> elements with
// data-array ("a", "b", "c"), data-index (from 1) and data-state
// (StateName), each showing its index, its value and, in c, where it came
// from, and named for a screen reader with all that and its state. Rows a
// and b end with a place past their last cell, and carry their pointer, i
// or j, in the cell it points to or in that place.
//   a at the start: <li class="cell" data-array="a" data-index="1"
//     data-state="current" aria-label="a[1] = 0, на очереди">...<span
//     class="pointer" data-pointer="i" data-index="1" ...>i</span></li>
std::string CellsMarkup(const Lesson& lesson, Row row, std::size_t k, char separator,
                        Picture picture = Picture::Step);

// One cell's parts at moment k: what it shows (empty for a cell of c not
// filled yet), where it came from (c only: "a₂") and what a screen reader
// hears ("a[3] = 4, ждёт", "c[2] = 2, из a₂, заполнен", "c[5], пуст").
struct CellText {
    std::string value;
    std::string origin;
    std::string spoken;
};
CellText CellTextAt(const Lesson& lesson, Row row, std::size_t index, std::size_t k, char separator,
                    Picture picture = Picture::Step);

// The trace's rows, one <tr> per step from first to last (from 1), each
// cell's text in a <span> (which the task's printout hides); with their
// table roles, which the step log, laid out as boxes, keeps by them.
std::string TraceMarkup(const Lesson& lesson, char separator, std::size_t first = 1, std::size_t last = SIZE_MAX);

// The array's name of a row: "a", "b", "c".
std::string_view RowName(Row row);

} // namespace mergedemo::web
