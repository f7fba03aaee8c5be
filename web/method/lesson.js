// The method page's half in the page, run in the lesson module's scope
// before it starts (merge-lesson.js, --pre-js, after the window's glue.js,
// whose md it uses): the listeners the module asks for, each reporting an
// action of the module's own numbering, and the few things the page does
// for the module: the cells' changes, the lit check, the timer of Play, the
// address's fragment, the clipboard. The decisions are the module's.
var lesson = {
  timer: 0,
  fragmentTimer: 0,

  target: function (number) {
    return number < 0 ? window : md.els[number];
  },

  // The module's action on an event of element number: "click", "input"
  // (with the element's value as the argument where argument is null),
  // "enter" (Enter in a field), "hashchange" (number -1: the window).
  on: function (number, type, page, action, argument) {
    var element = lesson.target(number);
    var report = function () {
      _md_lesson(page, action, argument === null ? Number(element.value) : argument);
    };
    if (type === "enter") {
      element.addEventListener("keydown", function (event) {
        if (event.key === "Enter" && !event.isComposing)
          report();
      });
      return;
    }
    element.addEventListener(type, function (event) {
      // A button marked as not available takes no click.
      if (type === "click" && element.getAttribute("aria-disabled") === "true")
        return;
      report();
    });
  },
  // The keys of the step view, while it has the focus: the module says
  // whether a key was one of its own.
  keys: function (number, page) {
    md.els[number].addEventListener("keydown", function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey || event.target !== md.els[number])
        return;
      if (md.call(event.key, function (p) { return _md_lesson_key(page, p); }))
        event.preventDefault();
    });
  },

  // The cells' changes, one per line: "list<TAB>index<TAB>state<TAB>value
  // <TAB>origin<TAB>name", list the number of a row's <ol>, index from 1,
  // name what a screen reader says of the cell.
  apply: function (changes) {
    if (changes === "")
      return;
    changes.split("\n").forEach(function (line) {
      var part = line.split("\t");
      var cell = md.els[Number(part[0])].children[Number(part[1]) - 1];
      cell.dataset.state = part[2];
      var spans = cell.children;
      if (spans[1].textContent !== part[3])
        spans[1].textContent = part[3];
      if (cell.dataset.array === "c" && spans[2].textContent !== part[4])
        spans[2].textContent = part[4];
      cell.setAttribute("aria-label", part[5]);
    });
  },
  // Keeps the moment in view, after all of it is written, so that the page
  // is laid out once: each row of cells scrolled on its own to the cell
  // compared or current in it, and the log to its current row.
  reveal: function (view, region) {
    md.els[view].querySelectorAll(".cells").forEach(function (row) {
      var cell = row.querySelector('[data-state="compared"], [data-state="current"]');
      if (!cell || row.scrollWidth <= row.clientWidth)
        return;
      var left = cell.offsetLeft - row.offsetLeft;
      var margin = cell.offsetWidth * 2;
      if (left - margin < row.scrollLeft)
        row.scrollLeft = Math.max(0, left - margin);
      else if (left + cell.offsetWidth + margin > row.scrollLeft + row.clientWidth)
        row.scrollLeft = left + cell.offsetWidth + margin - row.clientWidth;
    });
    var log = md.els[region];
    var current = log.querySelector('tr[aria-current="step"]');
    if (!current || log.scrollHeight <= log.clientHeight)
      return;
    var head = log.querySelector("thead").offsetHeight;
    var top = current.offsetTop;
    if (top - head < log.scrollTop)
      log.scrollTop = Math.max(0, top - head);
    else if (top + current.offsetHeight > log.scrollTop + log.clientHeight)
      log.scrollTop = top + current.offsetHeight - log.clientHeight;
  },
  // The row's pointer, i or j, moved to the place it points to: a cell, or
  // the place past the row's end.
  pointer: function (list, index) {
    var row = md.els[list];
    var mark = row.querySelector(".pointer");
    var place = row.children[index - 1];
    if (!mark || !place)
      return;
    if (mark.parentElement !== place)
      place.appendChild(mark);
    mark.dataset.index = String(index);
  },
  // The four checks as the moment tried them: results names each one's
  // ("no", "yes" or "", comma-separated); the one that decided is lit. Only
  // attributes change, whose look takes no new layout: the words of each
  // result stand in the page already. A copy of the lit check stands beside
  // the sentence where the list is below the view.
  checks: function (list, results, copy) {
    if (lesson.checked === results)
      return;
    lesson.checked = results;
    var names = results.split(",");
    var lit = null;
    Array.prototype.forEach.call(md.els[list].children, function (item, index) {
      var name = names[index] || "";
      if (item.dataset.result !== name) {
        if (name)
          item.dataset.result = name;
        else
          delete item.dataset.result;
      }
      if (name === "yes") {
        if (item.getAttribute("aria-current") !== "step")
          item.setAttribute("aria-current", "step");
        lit = item;
      } else if (item.hasAttribute("aria-current")) {
        item.removeAttribute("aria-current");
      }
    });
    lesson.lit = lit;
    lesson.copyLit(copy);
  },
  copyLit: function (copy) {
    var shown = md.els[copy];
    var narrow = window.matchMedia("(max-width: 61.99rem)");
    if (!lesson.narrowing) {
      lesson.narrowing = true;
      narrow.addEventListener("change", function () { lesson.copyLit(copy); });
    }
    var lit = narrow.matches ? lesson.lit : null;
    if (shown.litFrom === lit)
      return;
    shown.litFrom = lit;
    shown.textContent = "";
    if (!lit)
      return;
    shown.dataset.result = "yes";
    shown.appendChild(document.createTextNode(String(Array.prototype.indexOf.call(lit.parentElement.children, lit) + 1) + ". "));
    Array.prototype.forEach.call(lit.childNodes, function (node) { shown.appendChild(node.cloneNode(true)); });
  },
  // The step log: its first keep rows kept, rows appended, the last one
  // current (reveal scrolls the log to it).
  log: function (body, keep, rows) {
    var table = md.els[body];
    while (table.rows.length > keep)
      table.deleteRow(-1);
    if (rows)
      table.insertAdjacentHTML("beforeend", rows);
    var previous = table.querySelector('[aria-current="step"]');
    var current = table.rows.length ? table.rows[table.rows.length - 1] : null;
    if (previous && previous !== current)
      previous.removeAttribute("aria-current");
    if (current)
      current.setAttribute("aria-current", "step");
  },
  // A row of cells wider than its place is a tab stop of its own, whose
  // arrows scroll it; a row that fits is none. Again whenever the view's
  // width changes.
  fit: function (view) {
    var fit = function () {
      md.els[view].querySelectorAll(".cells").forEach(function (row) {
        if (row.scrollWidth > row.clientWidth + 1)
          row.setAttribute("tabindex", "0");
        else
          row.removeAttribute("tabindex");
      });
    };
    // The first time, once the page is laid out anyway (the observer's
    // first report), not in a layout of its own while the page starts.
    if (lesson.fitting || typeof ResizeObserver !== "function") {
      fit();
      return;
    }
    lesson.fitting = new ResizeObserver(fit);
    lesson.fitting.observe(md.els[view]);
  },
  bring: function (number) {
    md.els[number].scrollIntoView({ block: "start" });
  },
  focus: function (number) {
    md.els[number].focus({ preventScroll: true });
  },
  html: function (number, html) {
    md.els[number].innerHTML = html;
  },
  later: function (call) {
    if (typeof requestIdleCallback === "function")
      requestIdleCallback(call, { timeout: 2000 });
    else
      setTimeout(call, 0);
  },

  // Play: a step every 1 / speed seconds while the module says there is
  // one more; a new speed applies at once, to the step pending too.
  play: function (on, page, action, speed) {
    clearTimeout(lesson.timer);
    lesson.timer = 0;
    var slider = md.els[speed];
    var interval = function () { return 1000 / Number(slider.value); };
    var tick = function () {
      lesson.timer = 0;
      lesson.started = performance.now();
      if (_md_lesson(page, action, 0))
        lesson.timer = setTimeout(tick, interval());
    };
    if (!lesson.speeding) {
      lesson.speeding = true;
      slider.addEventListener("input", function () {
        if (!lesson.timer)
          return;
        clearTimeout(lesson.timer);
        var left = Math.max(0, interval() - (performance.now() - lesson.started));
        lesson.timer = setTimeout(lesson.tick, left);
      });
    }
    lesson.tick = tick;
    if (!on)
      return;
    lesson.started = performance.now();
    lesson.timer = setTimeout(tick, interval());
  },

  // The address's fragment, at most four times a second (the browser
  // ignores a page that replaces its address too often).
  fragment: function (text) {
    lesson.pending = text;
    if (lesson.fragmentTimer)
      return;
    var write = function () {
      lesson.fragmentTimer = 0;
      if ("#" + lesson.pending !== location.hash)
        history.replaceState(null, "", "#" + lesson.pending);
    };
    write();
    lesson.fragmentTimer = setTimeout(function () {
      lesson.fragmentTimer = 0;
      write();
    }, 250);
  },
  // The task's printout: the same sheet with only k filled in.
  printTask: function (button) {
    md.els[button].addEventListener("click", function () {
      var root = document.documentElement;
      root.dataset.print = "task";
      var done = function () {
        delete root.dataset.print;
        window.removeEventListener("afterprint", done);
      };
      window.addEventListener("afterprint", done);
      window.print();
    });
  },
  copy: function (page, action) {
    var done = function (copied) { _md_lesson(page, action, copied ? 1 : 0); };
    if (!navigator.clipboard) {
      done(false);
      return;
    }
    // The address as it names the moment now, though the fragment's write
    // may still wait for its turn.
    var address = location.href.split("#")[0] + (lesson.pending ? "#" + lesson.pending : location.hash);
    navigator.clipboard.writeText(address).then(function () { done(true); }, function () { done(false); });
  },
};
