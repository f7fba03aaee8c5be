// The method's page (sort_sliyaniem/): the reader sets two progressions in
// the form's own fields, with their key filters, or picks an example, and
// steps through their simple merge: both arrays with the positions i and j,
// at each step the test that decided and the element that went out, the
// merged line growing. Back, Next and To the end, and the keys Left and
// Right outside the fields, move through the steps; every number is the
// core's NumberText.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Events.h"
#include "logic/MergeSteps.h"
#include "logic/Arrays.h"

namespace mergedemo::web {

class MethodPage final {
public:
    MethodPage();

    // What the page's buttons and keys ask for.
    enum class Action { Start, Back, Next, ToEnd, Example };
    void Do(Action action, int example);

private:
    void Filter(Control control, unsigned char& key) const;
    void LanguageChanged();

    void BuildFields();
    void BuildExamples();
    void Start();
    void Show();
    std::string Number(double value) const;

    InputArray first_;
    InputArray second_;
    std::vector<MergeStep> steps_;
    std::size_t done_ = 0; // steps taken
    bool started_ = false;
    char separator_;
    ControlEvents events_;
};

} // namespace mergedemo::web

extern "C" {
// action: MethodPage::Action; example: the example's number for Example.
void md_method(int action, int example);
}
