// The shared scenarios of the windows (tests/scenarios/window.scenario), as
// its parser read them (the site's build writes them, support.mjs reads
// them), played as tests/scenarios/Scenario.cpp plays them, through a
// driver of the page: every box must be expected; "unchanged" compares with
// the text before the last type, press, paste or click; {sep}, {other},
// {title}, {link} and {opened} are the driver's.
export { windowScenarios } from "./support.mjs";

// Whether window ("qt", "win32", "web") plays scenario.
export function playsIn(scenario, window) {
  return scenario.windows.length === 0 || scenario.windows.includes(window);
}

class Failure extends Error {}

const namedKeys = ["Tab", "Enter", "Escape", "Space", "Backspace", "Delete", "Insert", "Home", "End", "Left", "Right"];

// Whole numbers each followed by three blanks, as the memos write them.
function wholeNumbers(line) {
  const numbers = [];
  let ok = true;
  while (line.length > 0) {
    const end = line.indexOf("   ");
    if (end < 0) {
      ok = false;
      break;
    }
    const text = line.slice(0, end);
    ok = ok && /^-?\d+$/.test(text) && Number.isSafeInteger(Number(text)) && Math.abs(Number(text)) < 2 ** 31;
    numbers.push(Number(text));
    line = line.slice(end + 3);
  }
  return { numbers, ok };
}

const lineOf = (numbers) => numbers.map((n) => `${n}   `).join("");

class Player {
  constructor(driver, controls) {
    this.driver = driver;
    this.controls = controls; // the table's rows by name
    this.line = 0;
    this.before = new Map();
    this.boxes = [];
    this.opened = [];
  }

  fail(what) {
    throw new Failure(`line ${this.line}: ${what}`);
  }

  arg(w, i) {
    if (i >= w.length)
      this.fail(`the step '${w[0]}' needs more words`);
    return w[i];
  }

  control(w, i) {
    const name = this.arg(w, i);
    if (!this.controls.has(name))
      this.fail(`no such control: ${name}`);
    return name;
  }

  same(what, actual, expected) {
    if (actual !== expected)
      this.fail(`${what} is '${actual}', expected '${expected}'`);
  }

  // {name} is the driver's placeholder; {N*text} is text N times over.
  expand(text) {
    return text.replace(/\{([^}]*)\}/g, (_, inside) => {
      const times = /^(\d+)\*(.*)$/s.exec(inside);
      return times ? times[2].repeat(Number(times[1])) : this.driver.placeholder(inside);
    });
  }

  chord(text) {
    const chord = { ctrl: false, shift: false, alt: false, key: "" };
    let rest = text;
    for (;;) {
      const plus = rest.indexOf("+");
      if (plus < 0 || plus + 1 === rest.length)
        break;
      const modifier = rest.slice(0, plus);
      if (modifier === "Ctrl")
        chord.ctrl = true;
      else if (modifier === "Shift")
        chord.shift = true;
      else if (modifier === "Alt")
        chord.alt = true;
      else
        this.fail(`no such modifier: ${modifier}`);
      rest = rest.slice(plus + 1);
    }
    chord.key = rest;
    if (!/^[A-Z0-9]$/.test(rest) && !namedKeys.includes(rest))
      this.fail(`no such key: ${rest}`);
    return chord;
  }

  async steps(steps) {
    for (const step of steps) {
      this.line = step.line;
      await this.do(step);
    }
  }

  async end() {
    await this.collect();
    this.nothingPending();
  }

  async do(step) {
    const w = step.words;
    const d = this.driver;
    switch (w[0]) {
    case "repeat":
      for (let k = Number.parseInt(this.arg(w, 1), 10); k > 0; --k)
        await this.steps(step.body);
      return;
    case "set": return d.setText(this.control(w, 1), this.expand(this.arg(w, 2)));
    case "select": return d.selectAll(this.control(w, 1));
    case "focus": return d.focus(this.control(w, 1));
    case "clipboard": return d.setClipboard(this.expand(this.arg(w, 1)));
    case "type": {
      const text = this.expand(this.arg(w, 1));
      return this.act(() => d.type(text));
    }
    case "press": {
      const chord = this.chord(this.arg(w, 1));
      return this.act(() => d.press(chord));
    }
    case "paste": {
      const field = this.control(w, 1);
      return this.act(() => d.paste(field));
    }
    case "click": {
      const control = this.control(w, 1);
      return this.act(() => d.click(control));
    }
    case "expect": return this.expect(w);
    default: this.fail(`no such step: ${w[0]}`);
    }
  }

  async expect(w) {
    const d = this.driver;
    const what = this.arg(w, 1);
    switch (what) {
    case "focus": {
      // "none": no control of the window has it (it left the page).
      const focused = await d.focused();
      const wanted = this.arg(w, 2) === "none" ? null : this.control(w, 2);
      if (focused !== wanted)
        this.fail(`the focus is in ${focused ?? "no control of the window"}, expected ${wanted ?? "no control of the window"}`);
      return;
    }
    case "selected":
      return this.same(`the selection of ${this.arg(w, 2)}`, await d.selected(this.control(w, 2)), this.expand(this.arg(w, 3)));
    case "clipboard":
      return this.same("the clipboard", await d.clipboard(), this.expand(this.arg(w, 2)));
    case "box":
      return this.expectBox(this.arg(w, 2), this.expand(this.arg(w, 3)), this.expand(this.arg(w, 4)));
    case "opened": {
      await this.collect();
      const expected = this.expand(this.arg(w, 2));
      if (this.opened.length === 0)
        this.fail(`no address was opened, expected '${expected}'`);
      return this.same("the opened address", this.opened.shift(), expected);
    }
    case "oneline":
      if (!(await d.oneLine(this.control(w, 2))))
        this.fail(`${w[2]} does not show its text on one line that scrolls sideways`);
      return;
    case "whole": {
      const text = await d.text(this.control(w, 2));
      const { numbers, ok } = wholeNumbers(text + "   ");
      if (!ok || numbers.length !== 1 || numbers[0] < 0 || numbers[0] > 98 || String(numbers[0]) !== text)
        this.fail(`${w[2]} is '${text}', not a whole number from 0 to 98`);
      return;
    }
    case "progression": {
      const [memo, count, first, step] = [2, 3, 4, 5].map((i) => this.control(w, i));
      const { numbers, ok } = wholeNumbers(`${await d.text(count)}   ${await d.text(first)}   ${await d.text(step)}   `);
      if (!ok)
        this.fail("the fields hold no whole numbers");
      const values = [];
      for (let k = 0; k < numbers[0]; ++k)
        values.push(numbers[1] + k * numbers[2]);
      return this.same(memo, await d.text(memo), lineOf(values));
    }
    case "merged": {
      const [memo, a, b] = [2, 3, 4].map((i) => this.control(w, i));
      const first = wholeNumbers(await d.text(a));
      const second = wholeNumbers(await d.text(b));
      if (!first.ok || !second.ok)
        this.fail("the memos hold no whole numbers");
      const values = first.numbers.concat(second.numbers).sort((x, y) => x - y);
      return this.same(memo, await d.text(memo), lineOf(values));
    }
    default: {
      const control = this.control(w, 1);
      const text = await d.text(control);
      if (this.arg(w, 2) === "unchanged")
        return this.same(`${what} (unchanged)`, text, this.before.get(control));
      return this.same(what, text, this.expand(this.arg(w, 2)));
    }
    }
  }

  async expectBox(icon, caption, text) {
    await this.collect();
    if (this.boxes.length === 0)
      this.fail(`no box was shown, expected '${text}'`);
    const box = this.boxes.shift();
    this.same("the box's icon", box.icon, icon);
    this.same("the box's caption", box.caption, caption);
    this.same("the box's text", box.text, text);
    // The program's messages belong to the window, the error display to
    // the application; either blocks the window.
    const owned = box.icon === "information";
    if (box.ownedByWindow !== owned)
      this.fail(`the box is ${box.ownedByWindow ? "" : "not "}owned by the window`);
    if (!box.windowBlocked)
      this.fail("the window took input while the box was up");
  }

  // An action: what it may show must be expected before the next one.
  async act(action) {
    await this.collect();
    this.nothingPending();
    const names = [...this.controls.values()].filter((row) => row.kind === "Edit" || row.kind === "Memo")
      .map((row) => row.name);
    this.before = new Map((await this.driver.texts(names)).map((text, k) => [names[k], text]));
    await action();
    await this.collect();
  }

  async collect() {
    this.boxes.push(...(await this.driver.takeBoxes()));
    this.opened.push(...(await this.driver.takeOpened()));
  }

  nothingPending() {
    if (this.boxes.length > 0)
      this.fail(`a box that no step expected: '${this.boxes[0].text}' (${this.boxes[0].icon})`);
    if (this.opened.length > 0)
      this.fail(`an address that no step expected was opened: '${this.opened[0]}'`);
  }
}

// Plays scenario through driver, which shows a fresh window. Returns what
// went wrong first, "line 12: Edit1 is '12a3', expected '123'", or null.
export async function run(scenario, driver, controls) {
  const player = new Player(driver, controls);
  try {
    await player.steps(scenario.steps);
    await player.end();
  } catch (error) {
    if (error instanceof Failure)
      return error.message;
    throw error;
  }
  return null;
}
