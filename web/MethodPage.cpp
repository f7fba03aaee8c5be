#include "MethodPage.h"

#include <array>
#include <span>

#include <emscripten.h>

#include "Platform.h"
#include "logic/Numbers.h"
#include "logic/ShowArray.h"
#include "window/Controls.h"
#include "window/ErrorDisplay.h"
#include "window/KeyFilters.h"
#include "window/Texts.h"

// The page's own elements: made, hidden, clicked, filled with cells.
EM_JS(void, md_make, (int id, const char* name, int nameLength, const char* tag, int tagLength, int parent,
                      const char* cls, int clsLength), {
    const element = document.createElement(md.str(tag, tagLength));
    element.id = md.str(name, nameLength);
    element.className = md.str(cls, clsLength);
    md.els[parent].appendChild(element);
    md.bind(id, element.id);
});
EM_JS(void, md_hidden, (int id, int hidden), { md.els[id].hidden = hidden !== 0; });
EM_JS(void, md_click_does, (int id, int action, int argument),
      { md.els[id].addEventListener("click", () => _md_method(action, argument)); });
EM_JS(void, md_page_keys, (), {
    document.addEventListener("keydown", function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey || event.target.closest("input, textarea"))
        return;
      if (md.call(event.key, function (p) { return _md_page_key(p); }))
        event.preventDefault();
    });
});
EM_JS(void, md_cells, (int id, const char* text, int length), {
    const row = md.els[id];
    const layout = md.str(text, length);
    row.replaceChildren();
    if (layout === "")
      return;
    layout.split("\n").forEach(function (line) {
      const parts = line.split("\t");
      const cell = document.createElement("span");
      cell.className = "cell " + parts[0];
      const position = document.createElement("span");
      position.className = "position";
      position.textContent = parts[1];
      const value = document.createElement("span");
      value.className = "value";
      value.textContent = parts[2];
      cell.append(position, value);
      row.appendChild(cell);
    });
});

namespace mergedemo::web {

namespace {

MethodPage* page = nullptr;

void MakeElement(int id, std::string_view name, std::string_view tag, int parent, std::string_view className)
{
    md_make(id, name.data(), static_cast<int>(name.size()), tag.data(), static_cast<int>(tag.size()), parent,
            className.data(), static_cast<int>(className.size()));
}

void SetHidden(int id, bool hidden)
{
    md_hidden(id, hidden ? 1 : 0);
}

void ClickDoes(int id, int action, int argument)
{
    md_click_does(id, action, argument);
}

void FillCells(int id, const std::string& layout)
{
    md_cells(id, layout.data(), static_cast<int>(layout.size()));
}

// The page's own elements, numbered after the form's controls.
enum Element : int {
    kInputs = 100, kExampleBox, kStart, kProblem, kStepper, kFirstCells, kSecondCells, kStepText, kMergedCells,
    kMergedLine, kBack, kNext, kToEnd, kCount,
    kGroups = 120, // the two groups' boxes
    kLabels = 130, // the fields' labels
    kExampleButtons = 140,
};

struct Progression {
    int count;
    int first;
    int step;
};

struct Example {
    Progression first;
    Progression second;
};

// The first shows the first array's element going out before an equal one
// of the second; then one array wholly below the other, each way round;
// equal elements only; an empty array.
constexpr std::array kExamples = {
    Example{{3, 0, 2}, {2, 2, 1}},
    Example{{2, 1, 1}, {2, 5, 1}},
    Example{{2, 5, 1}, {2, 1, 1}},
    Example{{3, 1, 0}, {2, 1, 0}},
    Example{{0, 0, 0}, {3, 1, 1}},
};

constexpr std::array kGroupBoxes = {Control::GroupBox1, Control::GroupBox2};

// A caption without the blanks around it.
std::string_view Trimmed(std::string_view caption)
{
    const std::size_t begin = caption.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return caption.substr(begin, caption.find_last_not_of(' ') - begin + 1);
}

// The label of a group's field: the label of the same role in the group.
const ControlRow* LabelOf(const ControlRow& field)
{
    for (const ControlRow& row : Controls()) {
        if (row.parent == field.parent && row.kind == ControlKind::Label && row.role == field.role)
            return &row;
    }
    return nullptr;
}

std::string Position(std::size_t index)
{
    return IntegerText(static_cast<long long>(index) + 1);
}

} // namespace

MethodPage::MethodPage()
    : separator_(BrowserSeparator()),
      events_([](Control) {}, [this](Control field, unsigned char& key) { Filter(field, key); })
{
    page = this;
    const std::array<const char*, kCount - kInputs> ids = {
        "inputs", "examples", "start", "problem", "stepper", "first-cells", "second-cells", "step-text",
        "merged-cells", "merged-line", "back", "next", "to-end",
    };
    for (int id = kInputs; id < kCount; ++id)
        BindElement(id, ids[static_cast<std::size_t>(id - kInputs)]);
    BuildFields();
    BuildExamples();
    ClickDoes(kStart, static_cast<int>(Action::Start), 0);
    ClickDoes(kBack, static_cast<int>(Action::Back), 0);
    ClickDoes(kNext, static_cast<int>(Action::Next), 0);
    ClickDoes(kToEnd, static_cast<int>(Action::ToEnd), 0);
    md_page_keys();
    ListenToLanguage([](void* page) { static_cast<MethodPage*>(page)->LanguageChanged(); }, this);
    Do(Action::Example, 0);
}

// The form's two groups, each as a box of its three fields with their
// labels, named as in the form.
void MethodPage::BuildFields()
{
    int label = kLabels;
    for (std::size_t g = 0; g < kGroupBoxes.size(); ++g) {
        const ControlRow& group = RowOf(kGroupBoxes[g]);
        const int box = kGroups + static_cast<int>(g);
        MakeElement(box, std::string(group.name), "fieldset", kInputs, "array-fields");
        MakeElement(box + 10, std::string(group.name) + "-legend", "legend", box, "legend");
        SetText(box + 10, Trimmed(group.caption));
        const GroupControls controls = GroupOf(group.id);
        for (const Control field : {controls.count, controls.first, controls.step}) {
            const ControlRow& row = RowOf(field);
            const ControlRow* caption = LabelOf(row);
            MakeElement(label, std::string(row.name) + "-label", "label", box, "field-label");
            SetAttribute(label, "for", row.name);
            SetText(label, caption != nullptr ? Trimmed(caption->caption) : std::string_view());
            const int id = static_cast<int>(field);
            MakeElement(id, row.name, "input", label, "edit");
            SetAttribute(id, "type", "text");
            SetAttribute(id, "inputmode", row.role == Role::Count ? "numeric" : "decimal");
            SetAttribute(id, "autocomplete", "off");
            SetAttribute(id, "spellcheck", "false");
            SetAttribute(id, "aria-label", AccessibleName(field));
            events_.Watch(row);
            ++label;
        }
    }
}

void MethodPage::BuildExamples()
{
    for (std::size_t e = 0; e < kExamples.size(); ++e) {
        std::string caption;
        for (const Progression& p : {kExamples[e].first, kExamples[e].second}) {
            if (!caption.empty())
                caption += " и ";
            if (p.count == 0)
                caption += "пусто";
            for (int k = 0; k < p.count; ++k)
                caption += (k == 0 ? "" : "; ") + IntegerText(p.first + k * p.step);
        }
        const int id = kExampleButtons + static_cast<int>(e);
        MakeElement(id, "example-" + IntegerText(static_cast<long long>(e) + 1), "button", kExampleBox, "button example");
        SetAttribute(id, "type", "button");
        SetText(id, caption);
        ClickDoes(id, static_cast<int>(Action::Example), static_cast<int>(e));
    }
}

void MethodPage::Do(Action action, int example)
{
    switch (action) {
    case Action::Example: {
        if (example < 0 || example >= static_cast<int>(kExamples.size()))
            return;
        const Example& chosen = kExamples[static_cast<std::size_t>(example)];
        for (std::size_t g = 0; g < kGroupBoxes.size(); ++g) {
            const GroupControls controls = GroupOf(kGroupBoxes[g]);
            const Progression& p = g == 0 ? chosen.first : chosen.second;
            SetValue(static_cast<int>(controls.count), IntegerText(p.count));
            SetValue(static_cast<int>(controls.first), IntegerText(p.first));
            SetValue(static_cast<int>(controls.step), IntegerText(p.step));
        }
        Start();
        return;
    }
    case Action::Start: Start(); return;
    case Action::Back:
        if (done_ > 0)
            --done_;
        break;
    case Action::Next:
        if (done_ < steps_.size())
            ++done_;
        break;
    case Action::ToEnd: done_ = steps_.size(); break;
    }
    if (started_)
        Show();
}

void MethodPage::Start()
{
    // Both arrays as the form's show action builds them, each from its
    // group's fields; a problem is told on the page and changes nothing.
    InputArray first = first_;
    InputArray second = second_;
    std::string problem;
    const std::optional<std::string> error = CatchError([&] {
        for (std::size_t g = 0; g < kGroupBoxes.size() && problem.empty(); ++g) {
            const GroupControls controls = GroupOf(kGroupBoxes[g]);
            const ShowResult result = ShowArray(g == 0 ? first : second, Value(static_cast<int>(controls.count)),
                                                Value(static_cast<int>(controls.first)),
                                                Value(static_cast<int>(controls.step)), separator_);
            const std::string_view group = Trimmed(RowOf(kGroupBoxes[g]).caption);
            if (result.kind == ShowResult::Kind::EmptyField)
                problem = std::string(group) + ": " + std::string(kEnterDataMessage);
            else if (result.kind == ShowResult::Kind::CountOutOfRange)
                problem = std::string(group) + ": " + std::string(kCountTooLargeMessage);
        }
    });
    if (error)
        problem = *error;
    SetText(kProblem, problem);
    if (!problem.empty())
        return;
    first_ = first;
    second_ = second;
    steps_ = MergeSteps(first_, second_);
    done_ = 0;
    started_ = true;
    SetHidden(kStepper, false);
    Show();
}

std::string MethodPage::Number(double value) const
{
    return NumberText(value, separator_);
}

void MethodPage::Show()
{
    const std::size_t count1 = first_.count;
    const std::size_t count2 = second_.count;
    // Where i and j stand now: before the next step, or past both ends.
    const std::size_t i = done_ < steps_.size() ? steps_[done_].i : count1;
    const std::size_t j = done_ < steps_.size() ? steps_[done_].j : count2;

    const auto cells = [&](const InputArray& array, std::size_t count, std::size_t at) {
        std::string layout;
        for (std::size_t k = 0; k < count; ++k) {
            if (!layout.empty())
                layout += '\n';
            layout += k < at ? "taken" : k == at ? "current" : "waiting";
            layout += '\t' + Position(k) + '\t' + Number(array.elements[k]);
        }
        return layout;
    };
    FillCells(kFirstCells, cells(first_, count1, i));
    FillCells(kSecondCells, cells(second_, count2, j));

    std::string merged;
    std::vector<double> values;
    for (std::size_t k = 0; k < done_; ++k) {
        if (!merged.empty())
            merged += '\n';
        merged += steps_[k].fromFirst ? "from-first" : "from-second";
        if (k + 1 == done_)
            merged += " new";
        merged += '\t' + Position(k) + '\t' + Number(steps_[k].value);
        values.push_back(steps_[k].value);
    }
    FillCells(kMergedCells, merged);
    SetText(kMergedLine, ResultLine(std::span<const double>(values.data(), values.size()), separator_));

    const std::string total = IntegerText(static_cast<long long>(steps_.size()));
    std::string text;
    if (done_ == 0) {
        text = "Начало: i = 1, j = 1. Шагов будет " + IntegerText(static_cast<long long>(count1)) + " + " +
               IntegerText(static_cast<long long>(count2)) + " = " + total + ".";
    } else {
        const MergeStep& step = steps_[done_ - 1];
        const std::string a = "a[" + Position(step.i) + "]";
        const std::string b = "b[" + Position(step.j) + "]";
        text = "Шаг " + IntegerText(static_cast<long long>(done_)) + " из " + total + ", i = " + Position(step.i) +
               ", j = " + Position(step.j) + ". ";
        switch (step.test) {
        case MergeStep::Test::FirstExhausted:
            text += "Проверка 1: первый массив исчерпан (i > " + IntegerText(static_cast<long long>(count1)) +
                    "), поэтому ";
            break;
        case MergeStep::Test::SecondExhausted:
            text += "Проверка 2: второй массив исчерпан (j > " + IntegerText(static_cast<long long>(count2)) +
                    "), поэтому ";
            break;
        case MergeStep::Test::FirstGreater:
            text += "Проверка 3: " + a + " = " + Number(first_.elements[step.i]) + " больше " + b + " = " +
                    Number(second_.elements[step.j]) + ", поэтому ";
            break;
        case MergeStep::Test::NotGreater:
            text += "Проверка 4: " + a + " = " + Number(first_.elements[step.i]) + " не больше " + b + " = " +
                    Number(second_.elements[step.j]) + ", поэтому ";
            break;
        }
        text += "в общий массив на место " + Position(done_ - 1) + " идёт " + (step.fromFirst ? a : b) + " = " +
                Number(step.value) + (step.fromFirst ? "; i растёт на 1." : "; j растёт на 1.");
        if (done_ == steps_.size())
            text += " Слияние закончено.";
    }
    SetText(kStepText, text);
}

void MethodPage::Filter(Control control, unsigned char& key) const
{
    // The form's filters: digits in a count, digits and the separator in a
    // first element or a step.
    const CharSet admitted = RowOf(control).role == Role::Count ? CountDigits() : NumberChars(separator_);
    if (!admitted.test(key))
        key = 0;
}

void MethodPage::LanguageChanged()
{
    separator_ = BrowserSeparator();
    if (started_)
        Show();
}

} // namespace mergedemo::web

using mergedemo::web::MethodPage;

extern "C" {

EMSCRIPTEN_KEEPALIVE void md_method(int action, int example)
{
    if (mergedemo::web::page != nullptr && action >= 0 && action <= static_cast<int>(MethodPage::Action::Example))
        mergedemo::web::page->Do(static_cast<MethodPage::Action>(action), example);
}

EMSCRIPTEN_KEEPALIVE int md_page_key(const char* key)
{
    using Action = MethodPage::Action;
    const std::string_view name = key;
    Action action;
    if (name == "ArrowRight")
        action = Action::Next;
    else if (name == "ArrowLeft")
        action = Action::Back;
    else
        return 0;
    md_method(static_cast<int>(action), 0);
    return 1;
}

} // extern "C"
