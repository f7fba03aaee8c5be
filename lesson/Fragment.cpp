/*
 * Turns the text of a link back into a moment of a lesson, or into one sentence that says why the
 * link is ignored. Split checks only the form of the text and decodes the fields; StartLesson then
 * reads those fields as arrays, and only after that is the number of steps known and k compared
 * with it. Until that comparison k stays a string of digits, so a number of any length can be
 * turned down without overflowing.
 */
#include "lesson/Lesson.h"

#include <vector>

#include "Pattern.h"
#include "lesson/LessonTexts.h"

namespace mergedemo {

using lesson::Count;
using lesson::Fill;

namespace {

// Takes both cases of a hex digit; -1 marks any other character, which Decoded relies on to reject
// a broken escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Only a raw "." becomes the separator: with ',' in force "1.5" gives "1,5", while "1%2E5" keeps
// its dot.
std::optional<std::string> Decoded(std::string_view text, char separator)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.') {
            out += separator;
        } else if (c != '%') {
            out += c;
        } else {
            // The length is tested first, so that both digits exist before they are read: "%4" at
            // the end gives -1. The second digit is looked at only after a good first one, so low
            // < 0 stands for every failure.
            const int high = text.size() - at >= 3 ? HexValue(text[at + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
            if (low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the percent sign.
            at += 2;
        }
    }
    return out;
}

// Every piece of text between the marks: "1;2" -> "1", "2"; "" -> "".
std::vector<std::string_view> Pieces(std::string_view text, char mark)
{
    std::vector<std::string_view> pieces;
    // The text shrinks from the front, so each position found counts from the start of what is
    // left. The pieces are views into the caller's text and must not outlive it.
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// The six texts and k's digits (without leading zeros) of a well-formed
// fragment: each key once, a group's three texts decoded.
struct Parts {
    LessonFields fields;
    std::string step = "0"; // k may be left out: such a link opens the start
};

// Fills fields at to at + 2. A failure at the second or third text leaves the earlier ones
// written, which does no harm because Split then drops the whole Parts.
bool ReadGroup(std::string_view value, char separator, LessonFields& fields, std::size_t at)
{
    const std::vector<std::string_view> texts = Pieces(value, ';');
    if (texts.size() != 3)
        return false;
    for (std::size_t n = 0; n < 3; ++n) {
        std::optional<std::string> text = Decoded(texts[n], separator);
        if (!text)
            return false;
        fields[at + n] = std::move(*text);
    }
    return true;
}

// Strips leading zeros, as the later comparison by length needs: "007" gives "7" and "000" gives
// "0".
bool ReadStep(std::string_view value, std::string& step)
{
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const std::size_t first = value.find_first_not_of('0');
    step = first == std::string_view::npos ? "0" : std::string(value.substr(first));
    return true;
}

std::optional<Parts> Split(std::string_view fragment, char separator)
{
    const std::vector<std::string_view> pairs = Pieces(fragment, '&');
    if (pairs.size() != 2 && pairs.size() != 3)
        return std::nullopt;
    Parts parts;
    bool seen[3] = {};
    for (const std::string_view pair : pairs) {
        const std::size_t equals = pair.find('=');
        // The position in "abk" is the key's number: 0, 1 or 2. Asking for "=" at position 1 also
        // ensures that pair[0] exists and that substr(2) below cannot throw, since "a=" just gives
        // an empty value.
        const std::size_t key = equals == 1 ? std::string_view("abk").find(pair[0]) : std::string_view::npos;
        if (key == std::string_view::npos || seen[key])
            return std::nullopt;
        seen[key] = true;
        const std::string_view value = pair.substr(2);
        // Key 0 fills fields 0 to 2 and key 1 fields 3 to 5.
        const bool read = key == 2 ? ReadStep(value, parts.step) : ReadGroup(value, separator, parts.fields, 3 * key);
        if (!read)
            return std::nullopt;
    }
    // Two pairs may be a and k, or b and k, so both groups are asked for here.
    if (!seen[0] || !seen[1])
        return std::nullopt;
    return parts;
}

// k's digits, already known to be at most steps' and so small.
std::size_t StepOf(std::string_view digits)
{
    std::size_t k = 0;
    for (const char digit : digits)
        k = k * 10 + static_cast<std::size_t>(digit - '0');
    return k;
}

RestoredLink Ignored(const std::string& reason)
{
    return {std::nullopt, Fill(kLinkIgnoredPattern, {{"reason", reason}})};
}

} // namespace

RestoredLink RestoreFragment(std::string_view fragment, char separator) noexcept
{
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    const std::optional<Parts> parts = Split(fragment, separator);
    if (!parts)
        return Ignored(std::string(kLinkDamaged));
    LessonStart start = StartLesson(parts->fields, separator);
    if (!start.lesson)
        return Ignored(start.problem);
    const std::string steps = Count(start.lesson->Steps());
    // Both are digits without leading zeros: the longer is the larger.
    if (parts->step.size() > steps.size() || (parts->step.size() == steps.size() && parts->step > steps))
        return Ignored(Fill(kLinkStepBeyondPattern, {{"steps", steps}, {"k", parts->step}}));
    return {LessonLink{parts->fields, StepOf(parts->step), std::move(*start.lesson)}, {}};
}

} // namespace mergedemo
