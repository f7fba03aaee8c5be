// The page's half of the browser window, run in the module's scope before
// it starts (merge-demo.js, --pre-js): the elements of the controls by their
// number in the form's table, the listeners that hand the user's input to
// the module, and the message boxes. The decisions are the module's; this
// only carries them out on the page.
var md = {
  els: {},
  boxes: 0,
  composing: null,

  decoder: new TextDecoder(),
  encoder: new TextEncoder(),

  // Text in the module's memory: exactly length bytes of UTF-8.
  str: function (pointer, length) {
    return md.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },
  // A copy of text in the module's memory, ended by a NUL; whoever gets it
  // frees it.
  alloc: function (text) {
    var bytes = md.encoder.encode(text);
    var pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAPU8[pointer + bytes.length] = 0;
    return pointer;
  },
  call: function (text, call) {
    var pointer = md.alloc(text);
    try {
      return call(pointer);
    } finally {
      _free(pointer);
    }
  },

  make: function (number, name, tag, parent, className) {
    var element = document.createElement(tag);
    element.id = name;
    element.className = className;
    md.els[number] = element;
    (parent < 0 ? document.body : md.els[parent]).appendChild(element);
  },
  place: function (number, left, top, width, height) {
    var style = md.els[number].style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
  },
  caption: function (number, text) {
    var caption = document.createElement("span");
    caption.className = "caption";
    caption.id = md.els[number].id + "-caption";
    caption.textContent = text;
    md.els[number].prepend(caption);
  },
  insert: function (number, text, committed) {
    var field = md.els[number];
    if (committed && md.composing) {
      field.value = md.composing.value;
      field.setSelectionRange(md.composing.start, md.composing.end);
    }
    field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
  },

  listen: function (number, what) {
    var element = md.els[number];
    if (what & 1)
      element.addEventListener("click", function () { _md_click(number); });
    if (what & 2) {
      element.addEventListener("keydown", function (event) {
        if (event.isComposing)
          return;
        var modifiers = (event.ctrlKey ? 1 : 0) | (event.shiftKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
        if (md.call(event.key + "\n" + event.code, function (p) { return _md_key(number, p, modifiers); }))
          event.preventDefault();
      });
    }
    if (what & 4) {
      element.addEventListener("beforeinput", function (event) {
        if (event.inputType === "insertText" && event.data !== null &&
            md.call(event.data, function (p) { return _md_text(number, p, 0); }))
          event.preventDefault();
      });
      // What an input method composes cannot be stopped on its way in; the
      // module filters the text it commits, in place of the composition.
      element.addEventListener("compositionstart", function () {
        md.composing = { value: element.value, start: element.selectionStart, end: element.selectionEnd };
      });
      element.addEventListener("compositionend", function (event) {
        md.call(event.data || "", function (p) { return _md_text(number, p, 1); });
        md.composing = null;
      });
    }
  },

  // The form at its place while the page is wide enough, else at the left
  // edge scaled down to the page's width; a holder keeps the scaled size in
  // the page's flow, so the page scrolls as far as the form reaches. The
  // page's width is read before the first frame, when the browser lays the
  // page out anyway, so that the form is ready before that.
  fit: function (number, left, top, width, height) {
    var form = md.els[number];
    var holder = document.createElement("div");
    holder.className = "form-holder";
    form.replaceWith(holder);
    holder.appendChild(form);
    function fit() {
      var room = document.documentElement.clientWidth;
      var scale = Math.min(1, room / width);
      var x = room >= left + width ? left : Math.max(0, Math.min(left, room - width));
      var y = room >= left + width ? top : 0;
      form.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
      holder.style.width = x + width * scale + "px";
      holder.style.height = y + height * scale + "px";
      form.style.left = x + "px";
      form.style.top = y + "px";
      form.style.width = width + "px";
      form.style.height = height + "px";
    }
    form.style.width = width + "px";
    form.style.height = height + "px";
    requestAnimationFrame(fit);
    window.addEventListener("resize", fit);
  },

  // The method's page: its keys outside the fields, and rows of cells.
  pageKeys: function () {
    document.addEventListener("keydown", function (event) {
      if (event.ctrlKey || event.altKey || event.metaKey || event.target.closest("input, textarea"))
        return;
      if (md.call(event.key, function (p) { return _md_page_key(p); }))
        event.preventDefault();
    });
  },
  cells: function (number, layout) {
    var row = md.els[number];
    row.replaceChildren();
    if (layout === "")
      return;
    layout.split("\n").forEach(function (line) {
      var parts = line.split("\t");
      var cell = document.createElement("span");
      cell.className = "cell " + parts[0];
      var position = document.createElement("span");
      position.className = "position";
      position.textContent = parts[1];
      var value = document.createElement("span");
      value.className = "value";
      value.textContent = parts[2];
      cell.append(position, value);
      row.appendChild(cell);
    });
  },

  box: function (caption, text, icon, owner) {
    var number = ++md.boxes;
    var box = document.createElement("dialog");
    box.className = "box";
    box.dataset.icon = icon;
    box.setAttribute("aria-labelledby", "box" + number + "-caption");
    box.setAttribute("aria-describedby", "box" + number + "-text");
    var title = document.createElement("div");
    title.className = "box-caption";
    title.id = "box" + number + "-caption";
    title.textContent = caption;
    var body = document.createElement("div");
    body.className = "box-body";
    var sign = document.createElement("span");
    sign.className = "box-icon";
    sign.setAttribute("aria-hidden", "true");
    var message = document.createElement("p");
    message.className = "box-text";
    message.id = "box" + number + "-text";
    message.textContent = text;
    var ok = document.createElement("button");
    ok.type = "button";
    ok.className = "button box-ok";
    ok.textContent = "OK";
    body.append(sign, message);
    box.append(title, body, ok);
    var back = document.activeElement;
    ok.addEventListener("click", function () { box.close(); });
    box.addEventListener("close", function () {
      box.remove();
      if (back && back.isConnected && back !== document.body)
        back.focus();
    });
    (owner < 0 ? document.body : md.els[owner]).appendChild(box);
    box.showModal();
    ok.focus();
  },
};

// After one visit the site works offline: its service worker keeps every
// file of it.
if ("serviceWorker" in navigator && typeof document !== "undefined" && document.currentScript) {
  navigator.serviceWorker.register(new URL("sw.js", document.currentScript.src)).catch(function () {});
}
