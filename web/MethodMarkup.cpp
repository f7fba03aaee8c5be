/*
 * Builds the HTML of the method page as strings: the input fields, the example buttons, the cells
 * of the three arrays and the rows of the trace. It touches no page and keeps no state; MethodPage
 * puts the cells and the trace in place. Captions, values and spoken texts go through EscapeHtml,
 * while ids and class names are written as they stand. The ids must stay the ones MethodPage::Bind
 * looks up.
 */
#include "MethodMarkup.h"

#include "Controls.h"
#include "lesson/LessonTexts.h"
#include "logic/Numbers.h"
#include "window/Texts.h"

namespace mergedemo::web {

namespace {

// A part of a cell that the cell's name says already.
std::string Span(std::string_view className, std::string_view text)
{
    return "<span class=\"" + std::string(className) + "\" aria-hidden=\"true\">" + EscapeHtml(text) + "</span>";
}

} // namespace

std::string_view RowName(Row row)
{
    switch (row) {
    case Row::A: return kRowA;
    case Row::B: return kRowB;
    case Row::C: return kRowC;
    }
    return {};
}

// Relies on the order of LessonFieldControls: two groups of three, each group under one parent.
// Positions 0 and 3 open a fieldset named after the parent, 2 and 5 close it, and the same
// position picks the field's text from fields.
std::string FieldsMarkup(const LessonFields& fields)
{
    std::string markup;
    const std::span<const Control, 6> controls = LessonFieldControls();
    for (std::size_t at = 0; at < controls.size(); ++at) {
        const ControlRow& field = RowOf(controls[at]);
        if (at % 3 == 0) {
            markup += "<fieldset id=\"" + std::string(RowOf(field.parent).name) +
                      "\" class=\"array-fields\">\n<legend>" + EscapeHtml(TrimmedCaption(RowOf(field.parent).caption)) +
                      "</legend>\n";
        }
        markup += "<label class=\"field-label\" for=\"" + std::string(field.name) + "\">" +
                  EscapeHtml(TrimmedCaption(RowOf(LabelOf(field.id)).caption)) + "<input id=\"" + std::string(field.name) +
                  "\" class=\"edit\" type=\"text\" inputmode=\"" + (field.role == Role::Count ? "numeric" : "decimal") +
                  "\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\" value=\"" +
                  EscapeHtml(fields[at]) + "\"></label>\n";
        if (at % 3 == 2)
            markup += "</fieldset>\n";
    }
    return markup;
}

std::string ExamplesMarkup()
{
    std::string markup;
    int number = 0;
    for (const Example& example : Examples()) {
        // Counts from 1 in the id, so Examples()[0] becomes "example-1", as Bind expects.
        markup += "<button type=\"button\" id=\"example-" + std::to_string(++number) +
                  "\" class=\"button example\">" + EscapeHtml(ExampleCaption(example)) + "</button>\n";
    }
    return markup;
}

// index counts from 1. Rows A and B read elements[index - 1], but row C reads moments.at(index),
// since step n fills cell n and moment 0 is the start. At k = 2, cell 2 of C shows the value of
// moment 2, and cell 3 has only a name and a state.
CellText CellTextAt(const Lesson& lesson, Row row, std::size_t index, std::size_t k, char separator)
{
    const CellState state = StateAt(lesson, k, row, index);
    const std::string name = CellName(row, index);
    const std::string spoken(SpokenState(row, state));
    if (row != Row::C) {
        const InputArray& array = row == Row::A ? lesson.first : lesson.second;
        const std::string value = NumberText(array.elements[index - 1], separator);
        return {value, {}, name + " = " + value + ", " + spoken};
    }
    if (index > k)
        return {{}, {}, name + ", " + spoken};
    const Moment& moment = lesson.moments.at(index);
    const std::string value = NumberText(moment.value, separator);
    const std::string origin = Origin(moment);
    return {value, origin, name + " = " + value + ", " + origin + ", " + spoken};
}

std::string CellsMarkup(const Lesson& lesson, Row row, std::size_t k, char separator)
{
    std::string markup;
    const std::string array(RowName(row));
    for (std::size_t index = 1; index <= CellCount(lesson, row); ++index) {
        const CellText text = CellTextAt(lesson, row, index, k, separator);
        // ShowCells later sends changes for these same cells by list and index, so both must take
        // their texts from CellTextAt.
        markup += "<li class=\"cell\" data-array=\"" + array + "\" data-index=\"" + std::to_string(index) +
                  "\" data-state=\"" + std::string(StateName(StateAt(lesson, k, row, index))) + "\" aria-label=\"" +
                  EscapeHtml(text.spoken) + "\">" + Span("index", std::to_string(index)) + Span("value", text.value) +
                  (row == Row::C ? Span("origin", text.origin) : std::string()) + "</li>";
    }
    return markup;
}

std::string TraceMarkup(const Lesson& lesson, char separator)
{
    std::string markup;
    // Starts at 1 because moment 0 has no step to print.
    for (std::size_t k = 1; k <= lesson.Steps(); ++k) {
        markup += "<tr>";
        for (const std::string& cell : TraceRowOf(lesson, k, separator))
            markup += "<td>" + EscapeHtml(cell) + "</td>";
        markup += "</tr>\n";
    }
    return markup;
}

} // namespace mergedemo::web
