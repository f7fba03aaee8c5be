// The form's page before the module has taken it over (the module and its
// script load after the page is shown): every key typed into a field, and
// every text pasted or dropped into one, is kept instead of acted on, and
// glue.js hands it over in its order once the module runs, so that it goes
// through the field's filter ("1a2" typed that early ends as "12"). Tab
// stays the browser's, and so do the clipboard's keys, whose text arrives
// as input. And for as long as the page lives, the memos refuse every edit
// while they keep the caret that selects with the keyboard; what an input
// method composed into one, which no page can stop, is taken back.
"use strict";
(function () {
  var early = { input: [], done: false };
  window.mdEarly = early;
  var browsers = { Tab: 1, Shift: 1, Control: 1, Alt: 1, Meta: 1, AltGraph: 1, CapsLock: 1, NumLock: 1,
    Unidentified: 1, Process: 1, Dead: 1, Insert: 1 };

  function inField(event) {
    var target = event.target;
    return !early.done && target instanceof HTMLInputElement && target.classList.contains("edit");
  }
  function inMemo(event) {
    return event.target instanceof HTMLTextAreaElement && event.target.classList.contains("memo");
  }

  document.addEventListener("keydown", function (event) {
    if (!inField(event) || event.isComposing || event.metaKey || browsers[event.key] ||
        (event.key === "Delete" && event.shiftKey))
      return;
    event.preventDefault();
    early.input.push({ id: event.target.id, key: event.key, code: event.code,
      modifiers: (event.ctrlKey ? 1 : 0) | (event.shiftKey ? 2 : 0) | (event.altKey ? 4 : 0) });
  }, true);

  document.addEventListener("beforeinput", function (event) {
    if (inMemo(event)) {
      event.preventDefault();
      return;
    }
    if (!inField(event) || event.inputType === "insertCompositionText")
      return;
    event.preventDefault();
    var data = event.data;
    if (data === null)
      data = event.dataTransfer ? event.dataTransfer.getData("text/plain") : "";
    early.input.push({ id: event.target.id, type: event.inputType, data: data });
  }, true);

  document.addEventListener("input", function (event) {
    if (inMemo(event) && event.target.value !== (event.target.mdValue || ""))
      event.target.value = event.target.mdValue || "";
  }, true);
})();
