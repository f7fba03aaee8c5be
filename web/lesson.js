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
  // Keeps the cells of the moment in view, each row scrolled on its own:
  // the cell compared or current in each, as the moment has them.
  reveal: function (view) {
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
  // The four checks as the moment tried them, one line each:
  // "result<TAB>words" ("no", "yes" or ""); the one that decided is lit,
  // and its copy stands beside the sentence where the list is out of view.
  checks: function (list, lines, copy) {
    var results = lines.split("\n");
    var lit = null;
    Array.prototype.forEach.call(md.els[list].children, function (item, index) {
      var part = (results[index] || "").split("\t");
      if (part[0])
        item.dataset.result = part[0];
      else
        delete item.dataset.result;
      var words = item.querySelector(".check-result");
      if (words.textContent !== (part[1] || ""))
        words.textContent = part[1] || "";
      if (part[0] === "yes") {
        item.setAttribute("aria-current", "step");
        lit = item;
      } else {
        item.removeAttribute("aria-current");
      }
    });
    var shown = md.els[copy];
    shown.textContent = "";
    if (lit) {
      shown.appendChild(document.createTextNode(String(Array.prototype.indexOf.call(lit.parentElement.children, lit) + 1) + ". "));
      Array.prototype.forEach.call(lit.childNodes, function (node) { shown.appendChild(node.cloneNode(true)); });
    }
  },
  // The step log: its first keep rows kept, rows appended, the last one
  // current and scrolled into the log's own view (not the page's).
  log: function (region, body, keep, rows) {
    var table = md.els[body];
    while (table.rows.length > keep)
      table.deleteRow(-1);
    if (rows)
      table.insertAdjacentHTML("beforeend", rows);
    var previous = table.querySelector('[aria-current="step"]');
    var current = table.rows.length ? table.rows[table.rows.length - 1] : null;
    if (previous && previous !== current)
      previous.removeAttribute("aria-current");
    if (!current)
      return;
    current.setAttribute("aria-current", "step");
    var view = md.els[region];
    var top = current.offsetTop;
    var head = table.tHead ? table.tHead.offsetHeight : 0;
    if (top - head < view.scrollTop)
      view.scrollTop = Math.max(0, top - head);
    else if (top + current.offsetHeight > view.scrollTop + view.clientHeight)
      view.scrollTop = top + current.offsetHeight - view.clientHeight;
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
    fit();
    if (!lesson.fitting && typeof ResizeObserver === "function") {
      lesson.fitting = new ResizeObserver(fit);
      lesson.fitting.observe(md.els[view]);
    }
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
