// Runs the show action of one group on three arbitrary field texts, over a
// group that already holds an arbitrary earlier progression, then merges the
// outcome with that earlier array. Whatever the texts: the count stays within
// 0 to 99; the outcome is the array's result line, one of the two messages, or
// one of the three conversion and overflow messages naming the text at fault;
// after anything but a line the array is exactly as before; a line is the
// ResultLine of the new array, which ascends for a step of 0 or more.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "Check.h"
#include "logic/Arrays.h"
#include "logic/Numbers.h"
#include "logic/ShowArray.h"

using namespace mergedemo;

namespace {

// Compares bit patterns, so that 0 and -0 count as different, and looks at every slot, including
// those past the count, which a failed show must not touch either.
bool SameBits(const InputArray& a, const InputArray& b)
{
    if (a.count != b.count)
        return false;
    for (std::size_t k = 0; k < a.elements.size(); ++k)
        if (std::bit_cast<std::uint64_t>(a.elements[k]) != std::bit_cast<std::uint64_t>(b.elements[k]))
            return false;
    return true;
}

// A view of the slots in use only; it must not outlive the array.
std::span<const double> Elements(const InputArray& array)
{
    return {array.elements.data(), array.count};
}

// Equal neighbours are allowed, and an empty array or a single element ascends.
bool Ascending(std::span<const double> values)
{
    return std::is_sorted(values.begin(), values.end());
}

// An earlier state of the group: any count, slots of a finite progression.
InputArray EarlierArray(FuzzedDataProvider& input)
{
    InputArray array;
    array.count = input.ConsumeIntegralInRange<std::uint8_t>(0, 99);
    const double first = input.ConsumeFloatingPoint<double>();
    const double step = input.ConsumeFloatingPoint<double>();
    for (std::size_t k = 0; k < array.elements.size(); ++k) {
        const double value = first + static_cast<double>(k) * step;
        // The sum can overflow to infinity; slot k then takes the number k, which keeps every slot
        // finite but may break the ascending order.
        array.elements[k] = std::isfinite(value) ? value : static_cast<double>(k);
    }
    return array;
}

// One input's field texts, kept together with the separator they are read under, so that every
// failure can report all four.
struct Texts {
    std::string count, first, step;
    char separator;

    std::string Describe() const
    {
        return "count='" + count + "' first='" + first + "' step='" + step + "' separator='" +
               separator + "'";
    }
};

// Converts the texts again on its own and compares the outcome with what ShowArray put into the
// array, so a line that agrees with a wrong array is still caught.
void CheckLine(const ShowResult& result, const InputArray& array, const Texts& t)
{
    const std::string where = t.Describe();
    Check(result.text == ResultLine(Elements(array), t.separator),
          "the line is not the ResultLine of the new array", where);
    Check(array.count == ParseCount(t.count), "the array's count is not the count entered", where);
    const double first = StoreDouble(ParseNumber(t.first, t.separator));
    const double step = StoreDouble(ParseNumber(t.step, t.separator));
    // Compared as bits to keep a first element of -0 distinct from 0, and checked for a count of 0
    // too.
    Check(std::bit_cast<std::uint64_t>(array.elements[0]) == std::bit_cast<std::uint64_t>(first),
          "slot 1 is not the first element", where);
    // A negative step descends by design, so nothing is asked of its order.
    if (step >= 0)
        Check(Ascending(Elements(array)), "a progression with a step of 0 or more descends", where);
}

void CheckMerge(const InputArray& a, const InputArray& b, const std::string& where)
{
    MergedArray merged;
    const std::size_t total = MergeArrays(a, b, merged);
    // Also bounds the total by the array's size before the span below is made from it. The first
    // count is widened so that the sum is taken in size_t.
    Check(total == std::size_t{a.count} + b.count && total <= merged.elements.size(),
          "the merge's length is not the sum of the counts", where);
    const std::span<const double> out(merged.elements.data(), total);
    // Sorting both sides compares the elements without regard to order: 1, 3 and 2, 3 must give 1,
    // 2, 3, 3, and a lost or doubled 3 shows up as a difference.
    std::vector<double> expected(Elements(a).begin(), Elements(a).end());
    expected.insert(expected.end(), Elements(b).begin(), Elements(b).end());
    std::vector<double> taken(out.begin(), out.end());
    std::sort(expected.begin(), expected.end());
    std::sort(taken.begin(), taken.end());
    Check(taken == expected, "the merge did not take every element exactly once", where);
    // Order is promised only for two ascending inputs; for others the check above is all that
    // holds.
    if (Ascending(Elements(a)) && Ascending(Elements(b)))
        Check(Ascending(out), "the merge of two ascending arrays does not ascend", where);
}

} // namespace

// The order of the Consume calls is the input's layout, so changing it gives saved inputs another
// meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const InputArray before = EarlierArray(input);
    Texts t;
    t.separator = input.ConsumeBool() ? ',' : '.';
    t.count = input.ConsumeRandomLengthString();
    t.first = input.ConsumeRandomLengthString();
    t.step = input.ConsumeRandomLengthString();
    const std::string where = t.Describe();

    // Works on a copy, since the earlier state is needed again for the second run, the comparison
    // after a failure and the merge.
    InputArray array = before;
    bool shown = false;
    try {
        const ShowResult result = ShowArray(array, t.count, t.first, t.step, t.separator);
        Check(array.count <= 99, "the count left 0 to 99", where);
        if (result.kind == ShowResult::Kind::Line) {
            shown = true;
            CheckLine(result, array, t);
            // Starts once more from the earlier state; a difference would mean that the action
            // depends on something besides its arguments.
            InputArray again = before;
            const ShowResult second = ShowArray(again, t.count, t.first, t.step, t.separator);
            Check(second.kind == result.kind && second.text == result.text && SameBits(again, array),
                  "the same texts gave another outcome the second time", where);
        } else {
            // Of the two messages the empty field goes first: a count of 100 beside an empty step
            // must not be reported as out of range.
            const bool anyEmpty = t.count.empty() || t.first.empty() || t.step.empty();
            Check(result.kind == (anyEmpty ? ShowResult::Kind::EmptyField : ShowResult::Kind::CountOutOfRange),
                  "the outcome is not the one for these texts", where);
        }
    } catch (const EConvertError& e) {
        const auto integer = [](const std::string& text) {
            return "'" + text + "' is not a valid integer value";
        };
        const auto number = [](const std::string& text) {
            return "'" + text + "' is not a valid floating point value";
        };
        // Each text is tied to its own wording, the count to the integer one and the other two to
        // the floating point one; which of several bad texts is named is left open.
        Check(SameMessage(e, integer(t.count)) || SameMessage(e, number(t.first)) ||
                  SameMessage(e, number(t.step)),
              "the conversion message names none of the three texts", where);
    } catch (const EOverflow& e) {
        Check(SameMessage(e, "Floating point overflow"), "the overflow has another message", where);
    } catch (...) {
        Fail("the show action threw something other than its errors", where);
    }
    // Covers both ways to fail, a returned message and a thrown error.
    if (!shown)
        Check(SameBits(array, before), "a failed show changed the array", where);

    // Runs after a failure too, where the array equals the earlier one, so the merge then meets
    // every value at least twice.
    CheckMerge(array, before, where);
    return 0;
}
