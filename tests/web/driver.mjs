// The shared scenarios' driver for the page, in any engine: the player
// (scenario.mjs) calls only its methods, and it reaches the page only
// through a tab, the engine's part. A tab is
//   evaluate(fn, arg)    fn(arg) run in the page, its value (awaited) back
//   type(text)           each character as a key of the keyboard
//   press(chord)         { ctrl, shift, alt, key } with the scenarios' key
//                        names (Tab, Enter, Left, A, 5, ...)
//   paste()              the focused field's own Paste command, as its
//                        context menu runs it
//   click(selector, nth) a click of the mouse on the nth element that
//                        matches (from 0)
//   takeOpened(wait)     the tabs the page opened since the last time, each
//                        { url, detached } (its first address, and whether
//                        it has no way back to the page), closed, the page's
//                        tab in front again; wait, after a click on a label:
//                        a tab that cannot tell at once whether one is
//                        coming gives the page five seconds to open one
// playwrightTab below is Chromium's; engines.mjs has Firefox's and
// WebKitGTK's. Keys and clicks are real input events, the clipboard is the
// page's, message boxes are read from the open <dialog> elements and closed
// with a click on their OK button.
export class PageDriver {
  // site: the address the site is opened from (http://127.0.0.1:PORT, or a
  // file: URL of its folder); server: the server of a served site, whose
  // requests name the address a tab was first opened at.
  constructor(tab, { site, server = null, separator, controls }) {
    this.tab = tab;
    this.site = site;
    this.server = server;
    this.separator = separator;
    this.controls = controls;
    this.seen = server ? server.requests.length : 0; // the server's requests up to here are taken
    this.lastClick = null;
  }

  setText(field, text) {
    return this.tab.evaluate(([id, value]) => { document.getElementById(id).value = value; }, [field, text]);
  }

  selectAll(field) {
    return this.tab.evaluate((id) => document.getElementById(id).select(), field);
  }

  focus(control) {
    return this.tab.evaluate((id) => document.getElementById(id).focus(), control);
  }

  type(text) {
    return this.tab.type(text);
  }

  async press(chord) {
    // Enter on the link opens its address as a click does (Space is
    // watched as well, for an opening no step expects).
    this.lastClick = chord.key === "Enter" || chord.key === "Space" ? await this.focused() : null;
    await this.tab.press(chord);
  }

  async paste(field) {
    await this.focus(field);
    await this.tab.paste();
  }

  async click(control) {
    this.lastClick = control;
    await this.tab.click(`#${control}`);
  }

  setClipboard(text) {
    return this.tab.evaluate((value) => navigator.clipboard.writeText(value), text);
  }

  text(control) {
    return this.tab.evaluate((id) => {
      const element = document.getElementById(id);
      return "value" in element ? element.value : element.textContent;
    }, control);
  }

  // The texts of several controls at once.
  texts(controls) {
    return this.tab.evaluate((ids) => ids.map((id) => {
      const element = document.getElementById(id);
      return "value" in element ? element.value : element.textContent;
    }), controls);
  }

  selected(field) {
    return this.tab.evaluate((id) => {
      const field = document.getElementById(id);
      return field.value.slice(field.selectionStart, field.selectionEnd);
    }, field);
  }

  async focused() {
    const id = await this.tab.evaluate(() => document.activeElement?.id ?? "");
    return this.controls.has(id) ? id : null;
  }

  clipboard() {
    return this.tab.evaluate(() => navigator.clipboard.readText());
  }

  // One line: no line break, no wrapping, nothing below the memo's height,
  // more text than its width, and a scroll bar along it.
  oneLine(memo) {
    return this.tab.evaluate((id) => {
      const memo = document.getElementById(id);
      const style = getComputedStyle(memo);
      return !memo.value.includes("\n") && style.whiteSpace === "pre" &&
        (style.overflowX === "scroll" || style.overflowX === "auto") && style.overflowY === "hidden" &&
        memo.scrollWidth > memo.clientWidth && memo.scrollHeight <= memo.clientHeight;
    }, memo);
  }

  // Every open box in the order they opened, read, then closed from the top
  // one down with a click on its OK button.
  async takeBoxes() {
    const boxes = await this.tab.evaluate(() => [...document.querySelectorAll("dialog[open]")].map((box) => ({
      icon: box.dataset.icon ?? "other",
      caption: document.getElementById(box.getAttribute("aria-labelledby"))?.textContent ?? "",
      text: document.getElementById(box.getAttribute("aria-describedby"))?.textContent ?? "",
      ownedByWindow: document.getElementById("Form1").contains(box),
      windowBlocked: box.matches(":modal"),
      buttons: [...box.querySelectorAll("button")].map((button) => button.textContent),
    })));
    for (let k = boxes.length - 1; k >= 0; --k) {
      // The OK button of the k-th open box, among every open box's buttons.
      const ok = await this.tab.evaluate((box) => {
        const buttons = [...document.querySelectorAll("dialog[open] button")];
        const own = document.querySelectorAll("dialog[open]")[box];
        return buttons.findIndex((button) => own.contains(button) && button.textContent.trim() === "OK");
      }, k);
      if (ok < 0)
        throw new Error(`the box '${boxes[k].text}' has no OK button`);
      await this.tab.click("dialog[open] button", ok);
    }
    return boxes.map((box) => (box.buttons.length === 1 && box.buttons[0] === "OK" ? box : { ...box, icon: "other" }));
  }

  // The tabs opened since the last time, each by the address of its first
  // page as the server was asked for it (before any redirect), or as the
  // tab first had it from disk; after a click on a label, or Enter or Space
  // on one, the tab waits for one as long as it needs to tell.
  async takeOpened() {
    const wait = Boolean(this.lastClick && this.controls.get(this.lastClick)?.kind === "Label");
    this.lastClick = null;
    const opened = [];
    for (const { url, detached } of await this.tab.takeOpened(wait)) {
      const requests = this.server ? this.server.requests.slice(this.seen) : [];
      const first = requests.find((request) => request.mode === "navigate");
      const address = first ? this.server.origin + first.path : url;
      // noopener: the new tab has no way back to the form.
      opened.push(detached ? address : `${address} (with an opener)`);
    }
    this.seen = this.server ? this.server.requests.length : 0;
    return opened;
  }

  placeholder(name) {
    switch (name) {
    case "sep": return this.separator;
    case "other": return this.separator === "," ? "." : ",";
    // The application's title: the module's file merge-demo.js without
    // its extension.
    case "title": return "merge-demo";
    case "link": return `${this.site}/sort_sliyaniem/index.html`;
    case "opened": return `${this.site}/sort_sliyaniem/index.html`;
    default: throw new Error(`no placeholder {${name}}`);
    }
  }
}

const keyNames = { Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown", Space: "Space" };

// Chromium's tab: a Playwright page, its keys and clicks through
// Playwright's real input events (characters that no key of the US layout
// types reach the page as an input method's text, as Playwright sends
// them), the field's own Paste command as the context menu runs it, and
// the tabs it opens from its context's "page" events.
export function playwrightTab(page) {
  const pages = []; // tabs the page opened, not yet taken
  const onPage = (opened) => pages.push(opened);
  page.context().on("page", onPage);
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    async type(text) {
      for (const character of text)
        await page.keyboard.type(character);
    },
    press(chord) {
      let key = keyNames[chord.key] ?? chord.key;
      if (/^[A-Z]$/.test(key))
        key = `Key${key}`;
      else if (/^[0-9]$/.test(key))
        key = `Digit${key}`;
      const modifiers = [chord.ctrl && "Control", chord.shift && "Shift", chord.alt && "Alt"].filter(Boolean);
      return page.keyboard.press([...modifiers, key].join("+"));
    },
    async paste() {
      const session = await page.context().newCDPSession(page);
      try {
        await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", commands: ["paste"] });
        await session.send("Input.dispatchKeyEvent", { type: "keyUp" });
      } finally {
        await session.detach();
      }
    },
    click: (selector, nth = 0) => page.locator(selector).nth(nth).click(),
    // A tab of a busy browser may take seconds to open.
    async takeOpened(wait) {
      if (wait && pages.length === 0)
        await page.context().waitForEvent("page", { timeout: 5000 }).catch(() => {});
      const opened = [];
      for (const tab of pages.splice(0)) {
        await tab.waitForLoadState("load");
        opened.push({ url: tab.url(), detached: await tab.evaluate(() => window.opener === null) });
        await tab.close();
        // The form's tab has the focus again, as the user's window would.
        await page.bringToFront();
      }
      return opened;
    },
    detach: () => page.context().off("page", onPage),
  };
}
