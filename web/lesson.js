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
  lit: function (list, check) {
    Array.prototype.forEach.call(md.els[list].children, function (item, index) {
      if (index + 1 === check)
        item.setAttribute("aria-current", "step");
      else
        item.removeAttribute("aria-current");
    });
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
  // one more; the speed is read at each step, so that it changes at once.
  play: function (on, page, action, speed) {
    clearTimeout(lesson.timer);
    lesson.timer = 0;
    if (!on)
      return;
    var tick = function () {
      if (_md_lesson(page, action, 0))
        lesson.timer = setTimeout(tick, 1000 / Number(md.els[speed].value));
      else
        lesson.timer = 0;
    };
    lesson.timer = setTimeout(tick, 1000 / Number(md.els[speed].value));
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
  copy: function (page, action) {
    var done = function (copied) { _md_lesson(page, action, copied ? 1 : 0); };
    if (!navigator.clipboard) {
      done(false);
      return;
    }
    navigator.clipboard.writeText(location.href).then(function () { done(true); }, function () { done(false); });
  },
};
