// The shared scenarios' driver for the page: keys and clicks through
// Playwright's real input events, the field's own Paste command as the
// context menu runs it, the clipboard through the page, message boxes read
// from the open <dialog> elements and closed with a click on their OK
// button, the link's address from the tabs the page opens.
const keyNames = { Left: "ArrowLeft", Right: "ArrowRight", Space: "Space" };

export class PageDriver {
  constructor(page, { server, separator, controls }) {
    this.page = page;
    this.server = server;
    this.origin = server.origin;
    this.separator = separator;
    this.controls = controls;
    this.pages = []; // tabs the page opened, not yet taken
    this.seen = server.requests.length; // the server's requests up to here are taken
    this.lastClick = null;
    this.onPage = (opened) => this.pages.push(opened);
    page.context().on("page", this.onPage);
  }

  detach() {
    this.page.context().off("page", this.onPage);
  }

  element(name) {
    return this.page.locator(`#${name}`);
  }

  setText(field, text) {
    return this.page.evaluate(([id, value]) => { document.getElementById(id).value = value; }, [field, text]);
  }

  selectAll(field) {
    return this.page.evaluate((id) => document.getElementById(id).select(), field);
  }

  focus(control) {
    return this.page.evaluate((id) => document.getElementById(id).focus(), control);
  }

  // One key per character; characters that no key of the US layout types
  // reach the page as an input method's text, as Playwright sends them.
  async type(text) {
    for (const character of text)
      await this.page.keyboard.type(character);
  }

  async press(chord) {
    // Enter on the link opens its address as a click does (Space is
    // watched as well, for an opening no step expects).
    this.lastClick = chord.key === "Enter" || chord.key === "Space" ? await this.focused() : null;
    let key = keyNames[chord.key] ?? chord.key;
    if (/^[A-Z]$/.test(key))
      key = `Key${key}`;
    else if (/^[0-9]$/.test(key))
      key = `Digit${key}`;
    const modifiers = [chord.ctrl && "Control", chord.shift && "Shift", chord.alt && "Alt"].filter(Boolean);
    await this.page.keyboard.press([...modifiers, key].join("+"));
  }

  // The field's own Paste command, which its context menu runs.
  async paste(field) {
    await this.focus(field);
    const session = await this.page.context().newCDPSession(this.page);
    try {
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", commands: ["paste"] });
      await session.send("Input.dispatchKeyEvent", { type: "keyUp" });
    } finally {
      await session.detach();
    }
  }

  async click(control) {
    this.lastClick = control;
    await this.element(control).click();
  }

  setClipboard(text) {
    return this.page.evaluate((value) => navigator.clipboard.writeText(value), text);
  }

  text(control) {
    return this.page.evaluate((id) => {
      const element = document.getElementById(id);
      return "value" in element ? element.value : element.textContent;
    }, control);
  }

  // The texts of several controls at once.
  texts(controls) {
    return this.page.evaluate((ids) => ids.map((id) => {
      const element = document.getElementById(id);
      return "value" in element ? element.value : element.textContent;
    }), controls);
  }

  selected(field) {
    return this.page.evaluate((id) => {
      const field = document.getElementById(id);
      return field.value.slice(field.selectionStart, field.selectionEnd);
    }, field);
  }

  async focused() {
    const id = await this.page.evaluate(() => document.activeElement?.id ?? "");
    return this.controls.has(id) ? id : null;
  }

  clipboard() {
    return this.page.evaluate(() => navigator.clipboard.readText());
  }

  // One line: no line break, no wrapping, nothing below the memo's height,
  // more text than its width, and a scroll bar along it.
  oneLine(memo) {
    return this.page.evaluate((id) => {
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
    const boxes = await this.page.evaluate(() => [...document.querySelectorAll("dialog[open]")].map((box) => ({
      icon: box.dataset.icon ?? "other",
      caption: document.getElementById(box.getAttribute("aria-labelledby"))?.textContent ?? "",
      text: document.getElementById(box.getAttribute("aria-describedby"))?.textContent ?? "",
      ownedByWindow: document.getElementById("Form1").contains(box),
      windowBlocked: box.matches(":modal"),
      buttons: [...box.querySelectorAll("button")].map((button) => button.textContent),
    })));
    for (let k = boxes.length - 1; k >= 0; --k)
      await this.page.locator("dialog[open]").nth(k).getByRole("button", { name: "OK" }).click();
    return boxes.map((box) => (box.buttons.length === 1 && box.buttons[0] === "OK" ? box : { ...box, icon: "other" }));
  }

  // The tabs opened since the last time, each by the address of its first
  // page as the server was asked for it (before any redirect); after a
  // click on a label, or Enter or Space on one, the page has five seconds
  // to open one (a tab of a busy browser may take seconds).
  async takeOpened() {
    if (this.lastClick && this.controls.get(this.lastClick)?.kind === "Label" && this.pages.length === 0)
      await this.page.context().waitForEvent("page", { timeout: 5000 }).catch(() => {});
    this.lastClick = null;
    const opened = [];
    for (const tab of this.pages.splice(0)) {
      await tab.waitForLoadState("load");
      // noopener: the new tab has no way back to the form.
      const detached = await tab.evaluate(() => window.opener === null);
      const requests = this.server.requests.slice(this.seen);
      const first = requests.find((request) => request.mode === "navigate");
      const address = first ? this.origin + first.path : tab.url();
      opened.push(detached ? address : `${address} (with an opener)`);
      await tab.close();
      // The form's tab has the focus again, as the user's window would.
      await this.page.bringToFront();
    }
    this.seen = this.server.requests.length;
    return opened;
  }

  placeholder(name) {
    switch (name) {
    case "sep": return this.separator;
    case "other": return this.separator === "," ? "." : ",";
    // The application's title: the module's file merge-demo.js without
    // its extension.
    case "title": return "merge-demo";
    case "link": return `${this.origin}/sort_sliyaniem/index.html`;
    case "opened": return `${this.origin}/sort_sliyaniem/index.html`;
    default: throw new Error(`no placeholder {${name}}`);
    }
  }
}
