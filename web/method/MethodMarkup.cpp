/*
 * Turns a lesson and a moment k into HTML strings, and touches neither the page nor any shared
 * state. The fields and the examples' buttons depend on no moment; the cells of a row are built
 * one by one, each from its state and its texts at k, with the pointer's mark set in where it
 * stands. Texts for display and for the screen reader pass through EscapeHtml, while ids, class
 * names and numbers go in as they are. Cells, moments and trace steps are counted from 1 here, the
 * elements of an input array from 0.
 */
#include "web/method/MethodMarkup.h"

#include "window/web/Controls.h"
#include "lesson/LessonTexts.h"
#include "logic/Numbers.h"
#include "window/Texts.h"

namespace mergedemo::web {

namespace {

// A part of a cell that the cell's name says already.
std::string Span(std::string_view className, std::string_view text)
{
    // Only text is escaped: className must be fit for an attribute as it stands.
    return "<span class=\"" + std::string(className) + "\" aria-hidden=\"true\">" + EscapeHtml(text) + "</span>";
}

// i or j, in the row's place it points to.
std::string PointerMarkup(Row row, std::size_t index)
{
    // Any row but A gives "j", so row C must not come here; CellsMarkup keeps it out.
    const std::string name = row == Row::A ? "i" : "j";
    return "<span class=\"pointer\" data-pointer=\"" + name + "\" data-index=\"" + std::to_string(index) +
           "\" aria-hidden=\"true\">" + name + "</span>";
}

} // namespace

std::string_view RowName(Row row)
{
    switch (row) {
    case Row::A: return kRowA;
    case Row::B: return kRowB;
    case Row::C: return kRowC;
    }
    // Reached only by a value outside the three rows, which gets an empty name.
    return {};
}

std::string FieldsMarkup(const LessonFields& fields)
{
    std::string markup;
    const std::span<const Control, 6> controls = LessonFieldControls();
    for (std::size_t at = 0; at < controls.size(); ++at) {
        const ControlRow& field = RowOf(controls[at]);
        // Two groups of three: the fieldset opens at 0 and 3 and closes at 2 and 5, and its id and
        // legend come from the parent of the group's first field.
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
        // Ids count from 1, though Action::Example takes its argument from 0: "example-1" is
        // example 0.
        markup += "<button type=\"button\" id=\"example-" + std::to_string(++number) +
                  "\" class=\"button example\">" + EscapeHtml(ExampleCaption(example)) + "</button>\n";
    }
    return markup;
}

CellText CellTextAt(const Lesson& lesson, Row row, std::size_t index, std::size_t k, char separator, Picture picture)
{
    const CellState state = StateAt(lesson, k, row, index, picture);
    const std::string name = CellName(row, index);
    const std::string spoken(SpokenState(lesson, k, row, index, picture));
    if (row != Row::C) {
        const InputArray& array = row == Row::A ? lesson.first : lesson.second;
        // index must be at least 1: a[3] reads elements[2], and 0 would wrap round.
        const std::string value = NumberText(array.elements[index - 1], separator);
        return {value, {}, name + " = " + value + ", " + spoken};
    }
    // Leaves before the moment is read, so an unfilled cell gives away neither its value nor its
    // origin.
    if (state == CellState::Waiting)
        return {{}, {}, name + ", " + spoken};
    // No minus one here: c[2] is read from moments[2]. An index past the last moment throws.
    const Moment& moment = lesson.moments.at(index);
    const std::string value = NumberText(moment.value, separator);
    const std::string origin = Origin(moment);
    return {value, origin, name + " = " + value + ", " + origin + ", " + spoken};
}

std::string CellsMarkup(const Lesson& lesson, Row row, std::size_t k, char separator, Picture picture)
{
    std::string markup;
    const std::string array(RowName(row));
    const std::size_t count = CellCount(lesson, row);
    // 0 matches no cell, as index starts from 1, so row c gets no pointer.
    const std::size_t pointer = row == Row::C ? 0 : PointerAt(lesson, k, row);
    for (std::size_t index = 1; index <= count; ++index) {
        const CellText text = CellTextAt(lesson, row, index, k, separator, picture);
        markup += "<li class=\"cell\" data-array=\"" + array + "\" data-index=\"" + std::to_string(index) +
                  "\" data-state=\"" + std::string(StateName(StateAt(lesson, k, row, index, picture))) +
                  "\" aria-label=\"" + EscapeHtml(text.spoken) + "\">" + Span("index", std::to_string(index)) +
                  Span("value", text.value) + (row == Row::C ? Span("origin", text.origin) : std::string()) +
                  (index == pointer ? PointerMarkup(row, index) : std::string()) + "</li>";
    }
    if (row != Row::C) {
        // With three cells and the pointer at 4, no cell took the mark and it goes here; otherwise
        // the place stays empty.
        markup += "<li class=\"past-end\" aria-hidden=\"true\">" +
                  (pointer > count ? PointerMarkup(row, pointer) : std::string()) + "</li>";
    }
    return markup;
}

std::string TraceMarkup(const Lesson& lesson, char separator, std::size_t first, std::size_t last)
{
    std::string markup;
    // The lesson's end bounds the loop too, so last may be SIZE_MAX. With two rows kept and five
    // wanted, WriteLog asks for 3 to 5; first beyond last gives an empty string.
    for (std::size_t k = first; k <= lesson.Steps() && k <= last; ++k) {
        markup += "<tr>";
        for (const std::string& cell : TraceRowOf(lesson, k, separator))
            markup += "<td><span>" + EscapeHtml(cell) + "</span></td>";
        markup += "</tr>\n";
    }
    return markup;
}

} // namespace mergedemo::web
