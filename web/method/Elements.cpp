/*
 * Joins the fixed id table with the form's fields, the examples and the answers into one list of
 * numbers and DOM ids.
 */
#include "web/method/Elements.h"

#include "lesson/Lesson.h"
#include "window/Controls.h"

namespace mergedemo::web {

std::vector<BoundElement> BoundElements()
{
    std::vector<BoundElement> bound;
    for (const ElementId& element : kElementIds)
        bound.push_back({element.element, std::string(element.id)});
    for (const Control field : LessonFieldControls())
        bound.push_back({static_cast<int>(field), std::string(RowOf(field).name)});
    // Numbers count from 0, ids from 1: the first example is 150, "example-1".
    for (std::size_t e = 0; e < Examples().size(); ++e)
        bound.push_back({kExamples + static_cast<int>(e), "example-" + std::to_string(e + 1)});
    // Answers start at 161, "answer-1".
    for (int check = 1; check <= 4; ++check)
        bound.push_back({kAnswers + check, "answer-" + std::to_string(check)});
    return bound;
}

} // namespace mergedemo::web
