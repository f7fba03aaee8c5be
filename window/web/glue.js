// The page's half of the browser window, run in the module's scope before
// it starts (merge-demo.js, --pre-js): the elements of the controls by a
// number of the module's, the listeners that hand the user's input to the
// module, the input typed before the module ran (early.js kept it), and the
// message boxes. The decisions are the module's; this only carries them out
// on the page.
var md = {
  els: {},
  numbers: {}, // the number of each bound element, by its DOM id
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

  // What a call of the page's failed with, for the module to raise as its
  // own error (Platform.cpp): a platform call never throws into the module.
  fault: null,
  guard: function (work, otherwise) {
    try {
      return work();
    } catch (error) {
      if (md.fault === null)
        md.fault = String(error && error.message || error);
      return otherwise;
    }
  },

  // The decimal point of the first of the browser's languages that is a
  // valid language tag ("C", "" and "x-bad" are none), else of the page's
  // own language; null where none has a number format.
  decimalPoint: function () {
    var tags = [navigator.language].concat(navigator.languages || [], [document.documentElement.lang]);
    for (var i = 0; i < tags.length; ++i) {
      var format;
      try {
        if (!tags[i])
          continue;
        format = new Intl.NumberFormat(tags[i]);
      } catch (error) {
        continue;
      }
      var part = format.formatToParts(1.5).find(function (p) { return p.type === "decimal"; });
      return part ? part.value : "";
    }
    return null;
  },

  bind: function (number, id) {
    md.els[number] = document.getElementById(id);
    md.numbers[id] = number;
  },
  insert: function (number, text, committed) {
    var field = md.els[number];
    if (committed && md.composing) {
      field.value = md.composing.value;
      field.setSelectionRange(md.composing.start, md.composing.end);
    }
    field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
  },

  modifiers: function (event) {
    return (event.ctrlKey ? 1 : 0) | (event.shiftKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
  },
  key: function (events, number, key, code, modifiers) {
    return md.call(key + "\n" + code, function (p) { return _md_key(events, number, p, modifiers); });
  },
  text: function (events, number, text, committed) {
    return md.call(text, function (p) { return _md_text(events, number, p, committed); });
  },

  listen: function (number, what, events) {
    var element = md.els[number];
    if (what & 1) {
      element.addEventListener("click", function (event) {
        // A link opened with a modifier is the browser's (a new tab or
        // window of its own choosing); a plain click or Enter is the
        // module's.
        if (element.tagName === "A") {
          if (event.ctrlKey || event.shiftKey || event.metaKey || event.altKey)
            return;
          event.preventDefault();
        }
        _md_click(events, number);
      });
    }
    if (what & 2) {
      element.addEventListener("keydown", function (event) {
        if (!event.isComposing && md.key(events, number, event.key, event.code, md.modifiers(event)))
          event.preventDefault();
      });
    }
    if (what & 4) {
      element.addEventListener("beforeinput", function (event) {
        if (event.inputType === "insertText" && event.data !== null && md.text(events, number, event.data, 0))
          event.preventDefault();
      });
      // What an input method composes cannot be stopped on its way in; the
      // module filters the text it commits, in place of the composition.
      element.addEventListener("compositionstart", function () {
        md.composing = { value: element.value, start: element.selectionStart, end: element.selectionEnd };
      });
      element.addEventListener("compositionend", function (event) {
        md.text(events, number, event.data || "", 1);
        md.composing = null;
      });
    }
  },

  // The input early.js kept, in its order, as if typed now: keys through
  // the module first, and what a field would do with a key it does not
  // filter done here as the field would have done it.
  replay: function (events) {
    var early = window.mdEarly;
    if (!early)
      return;
    early.done = true;
    early.input.splice(0).forEach(function (item) {
      var number = md.numbers[item.id];
      var field = md.els[number];
      if (!field)
        return;
      if (item.key !== undefined) {
        if (md.key(events, number, item.key, item.code, item.modifiers))
          return;
        if (item.key.length === 1 && !(item.modifiers & 5)) {
          if (!md.text(events, number, item.key, 0))
            field.setRangeText(item.key, field.selectionStart, field.selectionEnd, "end");
        } else {
          md.act(field, item.key, item.code, item.modifiers);
        }
      } else if (item.type === "insertText" || item.type === "insertReplacementText") {
        if (!md.text(events, number, item.data, 0))
          field.setRangeText(item.data, field.selectionStart, field.selectionEnd, "end");
      } else if (item.type.indexOf("insertFrom") === 0) {
        // Pasted and dropped text reaches a field unfiltered.
        field.setRangeText(item.data, field.selectionStart, field.selectionEnd, "end");
      } else if (item.type.indexOf("delete") === 0) {
        md.act(field, item.type === "deleteContentForward" ? "Delete" : "Backspace", "", 0);
      }
    });
  },
  // A field's own answer to Backspace, Delete, Home, End, the arrows (with
  // Shift, selecting) and Ctrl+A.
  act: function (field, key, code, modifiers) {
    var start = field.selectionStart;
    var end = field.selectionEnd;
    var length = field.value.length;
    if (key === "Backspace" || key === "Delete") {
      if (start === end && key === "Backspace")
        start = Math.max(0, start - 1);
      else if (start === end)
        end = Math.min(length, end + 1);
      field.setRangeText("", start, end, "end");
      return;
    }
    if (code === "KeyA" && (modifiers & 1)) {
      field.select();
      return;
    }
    var backward = field.selectionDirection === "backward";
    var anchor = backward ? end : start;
    var focus = backward ? start : end;
    var shift = (modifiers & 2) !== 0;
    var to = { Home: 0, End: length }[key];
    if (key === "ArrowLeft")
      to = start !== end && !shift ? start : Math.max(0, focus - 1);
    else if (key === "ArrowRight")
      to = start !== end && !shift ? end : Math.min(length, focus + 1);
    if (to === undefined)
      return;
    if (shift)
      field.setSelectionRange(Math.min(anchor, to), Math.max(anchor, to), to < anchor ? "backward" : "forward");
    else
      field.setSelectionRange(to, to);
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
    // A text longer than the box scrolls, from the keyboard too.
    if (message.scrollHeight > message.clientHeight)
      message.tabIndex = 0;
    ok.focus();
  },
};

// From disk, where a browser may refuse to fetch the module (a file has no
// origin to fetch from), its bytes come in a script beside it, loaded only
// then: MODULE.wasm.js. Served, the module is fetched and compiled as it
// comes.
md.script = typeof document !== "undefined" && document.currentScript ? document.currentScript.src : "";
if (typeof location !== "undefined" && location.protocol === "file:") {
  Module.instantiateWasm = function (imports, receive) {
    var script = document.createElement("script");
    script.src = md.script.replace(/\.js$/, ".wasm.js");
    script.onload = function () {
      var text = atob(window.mdModuleBytes);
      var bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
      WebAssembly.instantiate(bytes, imports).then(function (result) {
        receive(result.instance, result.module);
      }, function (error) {
        Module.onAbort(String(error));
      });
    };
    document.head.appendChild(script);
    return {};
  };
}

// A module that stops (it could not be compiled, or it aborted) leaves the
// page to early.js's line.
Module.onAbort = function (what) {
  if (window.mdEarly)
    window.mdEarly.fail("aborted", String(what).slice(0, 200));
};

// After one visit the site works offline: its service worker keeps every
// file of it. A page opened from disk has none.
if ("serviceWorker" in navigator && typeof document !== "undefined" && document.currentScript &&
    /^https?:$/.test(location.protocol)) {
  navigator.serviceWorker.register(new URL("sw.js", document.currentScript.src)).catch(function () {});
}
