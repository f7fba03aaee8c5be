// Each page before its module has taken it over (the module and its script
// load after the page is shown). Where the module cannot start (a browser
// without WebAssembly, its script not loaded, the module stopped), the page
// says so in one line (#start-failed, whose words the page holds) and its
// fields are plain fields from then on.
//
// On the form's page, every key typed into a field, and every text pasted
// or dropped into one, is kept instead of acted on, and glue.js hands it
// over in its order once the module runs, so that it goes through the
// field's filter ("1a2" typed that early ends as "12"). Tab stays the
// browser's, and so do the clipboard's keys, whose text arrives as input.
// And for as long as the page lives, the memos refuse every edit while they
// keep the caret that selects with the keyboard; what an input method
// composed into one, which no page can stop, is taken back.
"use strict";
(function () {
  var early = { input: [], done: false, failed: false };
  window.mdEarly = early;

  // The page's one line on why its program did not start; what was typed
  // meanwhile reaches its field as typed, unfiltered.
  early.fail = function (reason, detail) {
    if (early.failed)
      return;
    early.failed = early.done = true;
    var show = function () {
      var line = document.getElementById("start-failed");
      if (!line)
        return;
      line.querySelector(".reason").textContent = line.dataset[reason] + (detail ? " (" + detail + ")." : "");
      line.hidden = false;
      early.input.splice(0).forEach(plain);
    };
    if (document.readyState === "loading")
      document.addEventListener("DOMContentLoaded", show);
    else
      show();
  };
  function plain(item) {
    var field = document.getElementById(item.id);
    var text = item.key !== undefined ? (item.key.length === 1 && !(item.modifiers & 5) ? item.key : "") : item.data;
    if (field && text)
      field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
  }
  if (typeof WebAssembly !== "object")
    early.fail("noWasm");
  // Served, the page's module is fetched while the page is read; from disk
  // glue.js reads it from a script instead.
  var module = document.currentScript && document.currentScript.dataset.module;
  if (module && /^https?:$/.test(location.protocol)) {
    var preload = document.createElement("link");
    preload.rel = "preload";
    preload.as = "fetch";
    preload.type = "application/wasm";
    preload.crossOrigin = "anonymous";
    preload.href = module;
    document.head.appendChild(preload);
  }
  // A script of the page's that does not load.
  window.addEventListener("error", function (event) {
    if (event.target instanceof HTMLScriptElement)
      early.fail("notLoaded", event.target.getAttribute("src"));
  }, true);
  var browsers = { Tab: 1, Shift: 1, Control: 1, Alt: 1, Meta: 1, AltGraph: 1, CapsLock: 1, NumLock: 1,
    Unidentified: 1, Process: 1, Dead: 1, Insert: 1 };

  function inField(event) {
    var target = event.target;
    return !early.done && document.body.dataset.page === "form" && target instanceof HTMLInputElement &&
      target.classList.contains("edit");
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
