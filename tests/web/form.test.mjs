// The form's page: the markup before any script runs against the table, the
// wide and the narrow layout and the border between them, the keyboard as on
// the web (Ctrl with a letter, text committed at once, the link with Shift or
// Ctrl), the focus ring, keys typed before the module runs, the memos and the
// message boxes, the browser's language, the digits of the core,
// installability, and pictures of the form for a person to look at
// (build-web/screenshots/).
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { controlTable, languages, launch, launchPersistent, requireSite, serve, siteDir, tabOrder } from "./support.mjs";

const table = controlTable();
// The focus order the table gives: each parent's tab stops by their index,
// a container's own controls in its place.
const order = tabOrder();
const rows = new Map(table.map((row) => [row.name, row]));
const pictures = path.join(siteDir, "../screenshots");
const tags = { Label: "SPAN", Edit: "INPUT", Button: "BUTTON", Memo: "TEXTAREA", GroupBox: "DIV", Panel: "DIV",
  StatusBar: "DIV" };
const form = rows.get("Form1");

// WCAG's contrast of two "rgb(r, g, b)" colours.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

async function fresh(context, server) {
  const page = await context.newPage();
  await page.goto(`${server.origin}/`);
  await page.locator("#Form1[data-ready]").waitFor();
  return page;
}

// Each control but the window at the table's place in its parent, as the
// desktop's layout puts it.
async function assertTablePlaces(page) {
  const placed = table.filter((row) => row.kind !== "Manifest" && row.kind !== "Form");
  const seen = await page.evaluate((names) => names.map((name) => {
    const element = document.getElementById(name);
    const box = element.getBoundingClientRect();
    const parent = element.parentElement.getBoundingClientRect();
    return {
      left: box.left - parent.left - element.parentElement.clientLeft,
      top: box.top - parent.top - element.parentElement.clientTop,
      width: box.width,
      height: box.height,
    };
  }), placed.map((row) => row.name));
  placed.forEach((row, k) => assert.deepEqual(seen[k], row.rect, `${row.name}'s box`));
}

async function fill(page, values) {
  await page.evaluate((entries) => {
    for (const [id, value] of entries)
      document.getElementById(id).value = value;
  }, Object.entries(values));
}

describe("the form's page", () => {
  let server;
  let browser;
  let context;
  before(async () => {
    requireSite();
    mkdirSync(pictures, { recursive: true });
    server = await serve();
    browser = await launch();
    context = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width: 1280, height: 800 } });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test("the page's controls are the table's rows, each once, and the manifest none", async () => {
    const still = await browser.newContext({ javaScriptEnabled: false });
    const page = await still.newPage();
    await page.goto(`${server.origin}/`);
    // Every element of the window that has an id, captions aside.
    const onPage = await page.evaluate(() => [document.getElementById("Form1"),
      ...document.querySelectorAll("#Form1 [id]:not(.caption):not(.description)")].map((element) => element.id));
    const expected = table.filter((row) => row.kind !== "Manifest").map((row) => row.name);
    assert.deepEqual([...onPage].sort(), [...expected].sort());
    await still.close();
  });

  test("before any script runs the page holds the whole form: each control of the table, its caption and names", async () => {
    const still = await browser.newContext({ javaScriptEnabled: false, viewport: { width: 1280, height: 800 } });
    const page = await still.newPage();
    await page.goto(`${server.origin}/`);
    const seen = await page.evaluate((names) => ({
      title: document.title,
      heading: [...document.querySelectorAll("h1")].map((h) => [h.textContent, h.id]),
      main: [document.querySelector("main")?.id, document.querySelector("main")?.getAttribute("aria-labelledby")],
      focus: document.activeElement.id,
      controls: names.map((name) => {
        const element = document.getElementById(name);
        if (!element)
          return null;
        return {
          tag: element.tagName,
          parent: element.parentElement.id,
          text: element.matches("input, textarea") ? element.value
            : element.classList.contains("group") ? element.querySelector(".caption").textContent : element.textContent,
          label: element.getAttribute("aria-label"),
          // ARIA 1.2 describes a control by the elements it names.
          description: (element.getAttribute("aria-describedby") || "").split(" ").filter(Boolean)
            .map((id) => document.getElementById(id).textContent).join(" ") || null,
        };
      }),
    }), table.map((row) => row.name));
    assert.equal(seen.title, form.caption);
    assert.deepEqual(seen.heading, [[form.caption, "Form1-caption"]]);
    assert.deepEqual(seen.main, ["Form1", "Form1-caption"]);
    assert.equal(seen.focus, "Edit1", "the focus starts in Edit1, without a script");
    table.forEach((row, k) => {
      if (row.kind === "Form")
        return;
      if (row.kind === "Manifest") {
        assert.equal(seen.controls[k], null, `${row.name} is no element`);
        return;
      }
      const control = seen.controls[k];
      assert.ok(control, `${row.name} has an element`);
      assert.equal(control.tag, row.role === "Link" ? "A" : tags[row.kind], `${row.name}'s element`);
      assert.equal(control.parent, row.parent, `${row.name}'s parent`);
      if (row.kind !== "Panel" && row.kind !== "StatusBar")
        assert.equal(control.text, row.caption, `${row.name}'s caption`);
    });
    const named = Object.fromEntries(table.map((row, k) => [row.name, seen.controls[k]]));
    assert.equal(named.Edit2.label, "Первый массив: Первый элемент");
    assert.equal(named.Memo3.label, "Общий массив: результат");
    assert.deepEqual([named.Button2.label, named.Button2.description], ["Вывести массив", "Второй массив"]);
    assert.equal(named.Label7.text, "sort_sliyaniem/index.html", "the link's address as the site sets it");
    await still.close();
  });

  test("the page holds the controls in the table's tab order, each label before its field, the link after the last button", async () => {
    const still = await browser.newContext({ javaScriptEnabled: false });
    const page = await still.newPage();
    await page.goto(`${server.origin}/`);
    const focusable = await page.evaluate(() => [...document.querySelectorAll("input, textarea, button, a[href], [tabindex]")]
      .filter((element) => element.tabIndex >= 0).map((element) => element.id));
    assert.deepEqual(focusable, [...order, "Label7"]);
    const group = await page.evaluate(() => [...document.getElementById("GroupBox2").children]
      .filter((child) => !child.classList.contains("description")).map((child) => child.id));
    assert.deepEqual(group, ["GroupBox2-caption", "Label4", "Edit4", "Label5", "Edit5", "Label6", "Edit6", "Button2", "Memo2"]);
    await still.close();
  });

  test("at 1280 px each control stands at the table's place in its parent, the window where the desktop places it", async () => {
    const page = await fresh(context, server);
    await assertTablePlaces(page);
    const window = await page.locator("#window").boundingBox();
    const client = await page.locator("#Form1").boundingBox();
    assert.deepEqual([window.x, window.y], [form.rect.left, form.rect.top], "the window at the desktop's place");
    assert.deepEqual([client.x, client.width, client.height], [form.rect.left, form.rect.width, form.rect.height]);
    const caption = await page.locator(".caption-bar").boundingBox();
    assert.equal(client.y, caption.y + caption.height, "the form right below its caption bar");
    await page.close();
  });

  test("captions, accessible names, the page's language and title, the link", async () => {
    const page = await fresh(context, server);
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      button3: document.getElementById("Button3").textContent,
      group1: document.getElementById("GroupBox1-caption").textContent,
      label1: document.getElementById("Label1").textContent,
      link: [document.getElementById("Label7").textContent, getComputedStyle(document.getElementById("Label7")).color,
        getComputedStyle(document.getElementById("Label7")).cursor],
    }));
    assert.equal(seen.lang, "ru");
    assert.equal(seen.title, "Сортировка слиянием");
    assert.equal(seen.button3, rows.get("Button3").caption);
    assert.equal(seen.group1, rows.get("GroupBox1").caption);
    assert.equal(seen.label1, rows.get("Label1").caption);
    // The module shows the link's address as the browser resolves it.
    assert.deepEqual(seen.link, [`${server.origin}/sort_sliyaniem/index.html`, "rgb(0, 0, 255)", "pointer"]);
    const tree = await page.locator("#Form1").ariaSnapshot();
    // The status bar is one for assistive technology, as Qt's and Win32's are.
    assert.equal(await page.getByRole("status").and(page.locator("#StatusBar1")).count(), 1);
    assert.match(tree, /link "http:\/\/127\.0\.0\.1:\d+\/sort_sliyaniem\/index\.html"/);
    assert.match(tree, /textbox "Первый массив: Размерность"/);
    // Each field, memo and button by its name and description for a screen
    // reader, as the table gives them, once the module runs the page.
    const roles = { Edit: "textbox", Memo: "textbox", Button: "button" };
    // The description as the browser computes it for assistive technology.
    const cdp = await page.context().newCDPSession(page);
    const { root } = await cdp.send("DOM.getDocument");
    for (const row of table.filter((row) => row.kind in roles)) {
      const named = page.getByRole(roles[row.kind], { name: row.accessibleName, exact: true })
        .and(page.locator(`#${row.name}`));
      assert.equal(await named.count(), 1, `${row.name} is named '${row.accessibleName}'`);
      const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${row.name}` });
      const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
      assert.equal(nodes[0].description?.value ?? "", row.accessibleDescription, `${row.name}'s description`);
    }
    await page.close();
  });

  for (const width of [360, 320]) {
    test(`at ${width} px the form is one column as wide as the screen, with a phone's text and targets`, async () => {
      const phone = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width, height: 740 },
        hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
      const page = await fresh(phone, server);
      const seen = await page.evaluate((names) => ({
        scroll: document.documentElement.scrollWidth,
        boxes: Object.fromEntries(names.map((name) => {
          const element = document.getElementById(name);
          const box = element.getBoundingClientRect();
          return [name, { left: box.left, right: box.right, top: box.top, bottom: box.bottom, height: box.height,
            font: parseFloat(getComputedStyle(element).fontSize), shown: box.width > 0 && box.height > 0 }];
        })),
      }), table.filter((row) => row.kind !== "Manifest").map((row) => row.name));
      assert.ok(seen.scroll <= width, `no sideways scrolling: ${seen.scroll} px wide`);
      const blocks = ["GroupBox1", "GroupBox2", "Panel1", "Panel2", "Label7"].map((name) => seen.boxes[name]);
      for (let k = 1; k < blocks.length; ++k)
        assert.ok(blocks[k].top >= blocks[k - 1].bottom, "one block below the other: groups, merge, buttons, link");
      for (const [name, box] of Object.entries(seen.boxes)) {
        if (!box.shown)
          continue;
        assert.ok(box.left >= 0 && box.right <= width, `${name} within the screen: ${box.left} to ${box.right}`);
      }
      for (const row of table.filter((row) => ["Edit", "Memo", "Button"].includes(row.kind) || row.role === "Link")) {
        const box = seen.boxes[row.name];
        assert.ok(box.height >= 44, `${row.name} is ${box.height} px tall`);
        assert.ok(box.font >= 16, `${row.name}'s text is ${box.font} px`);
        if (row.kind !== "Edit")
          assert.ok(box.right - box.left >= width - 2 * 40, `${row.name} as wide as the screen allows`);
      }
      // Each field beside its label, each label above the next field.
      assert.ok(seen.boxes.Edit1.left > seen.boxes.Label1.right && seen.boxes.Edit2.top >= seen.boxes.Edit1.bottom);
      await page.tap("#Button4");
      assert.notEqual(await page.inputValue("#Memo3"), "");
      await phone.close();
    });
  }

  // The desktop's layout from the form's width on, the one column below it:
  // at each width exactly one of them, with no control over another and
  // none outside the screen.
  for (const { width, wide } of [{ width: 460, wide: false }, { width: 461, wide: true }, { width: 462, wide: true }]) {
    test(`at ${width} px the ${wide ? "desktop's layout" : "one column"} alone: no control over another, each within the screen`, async () => {
      const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width, height: 800 } });
      const page = await fresh(own, server);
      // What shows something: no window, manifest or empty label (the status
      // bar is none on a phone).
      const shown = table.filter((row) => !["Form", "Manifest"].includes(row.kind) && !(row.kind === "Label" && !row.caption))
        .map((row) => row.name);
      const boxes = (await page.evaluate((names) => names.map((name) => {
        const element = document.getElementById(name);
        const { left, right, top, bottom } = element.getBoundingClientRect();
        return { name, left, right, top, bottom, inside: names.filter((other) => other !== name &&
          (element.contains(document.getElementById(other)) || document.getElementById(other).contains(element))) };
      }), shown)).filter((box) => box.right > box.left && box.bottom > box.top);
      for (const box of boxes)
        assert.ok(box.left >= 0 && box.right <= width, `${box.name} within the screen: ${box.left} to ${box.right}`);
      for (const [k, one] of boxes.entries()) {
        for (const other of boxes.slice(k + 1).filter((other) => !one.inside.includes(other.name))) {
          const over = Math.min(one.right, other.right) > Math.max(one.left, other.left) &&
            Math.min(one.bottom, other.bottom) > Math.max(one.top, other.top);
          assert.ok(!over, `${one.name} and ${other.name} overlap at ${width} px`);
        }
      }
      if (wide) {
        await assertTablePlaces(page);
      } else {
        // As on a phone: the blocks one column as wide as the screen, the
        // targets tall, the text large.
        const seen = await page.evaluate((names) => names.map((name) => {
          const element = document.getElementById(name);
          return { name, width: element.getBoundingClientRect().width, height: element.getBoundingClientRect().height,
            font: parseFloat(getComputedStyle(element).fontSize) };
        }), table.filter((row) => ["GroupBox", "Panel", "Edit", "Memo", "Button"].includes(row.kind) || row.role === "Link")
          .map((row) => row.name));
        for (const { name, width: across, height, font } of seen) {
          assert.ok(height >= 44 && font >= 16, `${name} is ${height} px tall, its text ${font} px`);
          if (["GroupBox", "Panel"].includes(rows.get(name).kind))
            assert.ok(across >= width - 2 * 40, `${name} as wide as the screen allows: ${across} px`);
        }
      }
      await own.close();
    });
  }

  test("Tab walks the table's order, then the link, then leaves the page: nothing on the page keeps the focus", async () => {
    const page = await fresh(context, server);
    await page.evaluate(() => {
      window.kept = [];
      window.addEventListener("keydown", (event) => {
        if (event.key === "Tab" && event.defaultPrevented)
          window.kept.push(document.activeElement.id);
      });
    });
    const walked = [];
    for (let k = 0; k < order.length + 1; ++k) {
      await page.keyboard.press("Tab");
      walked.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(walked, [...order.slice(1), "Label7", ""].slice(0, walked.length));
    assert.deepEqual(walked.at(-1), "", "after the link the focus leaves the page");
    assert.equal(await page.evaluate(() => document.hasFocus()), false);
    await page.focus("#Edit1");
    await page.keyboard.press("Shift+Tab");
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "Button5", "no desktop cycle backwards");
    assert.deepEqual(await page.evaluate(() => window.kept), [], "no Tab was kept by the page");
    await page.close();
  });

  // Ctrl with a letter makes a control character (Ctrl+B 2, ..., Ctrl+Z 26),
  // which every field's filter drops, so the page keeps the key from the
  // field; only Ctrl+A, which selects the whole text, and Ctrl+H, Backspace's
  // code 8, which the filters admit, are the field's own.
  test("Ctrl with a letter in a field: Ctrl+A and Ctrl+H are the field's, every other one changes nothing", async () => {
    const page = await fresh(context, server);
    await page.evaluate(() => {
      window.prevented = {};
      // On the window, after the field's own listeners.
      window.addEventListener("keydown", (event) => {
        if (event.code.startsWith("Key"))
          window.prevented[event.code.slice(3)] = event.defaultPrevented;
      });
    });
    const letters = [..."ABCDEFGHIJKLMNOPQRSTUVWXYZ"];
    const changed = [];
    for (const letter of letters) {
      await fill(page, { Edit1: "12" });
      await page.evaluate(() => document.getElementById("Edit1").setSelectionRange(1, 1));
      await page.focus("#Edit1");
      await page.keyboard.press(`Control+Key${letter}`);
      if (!"AH".includes(letter) && (await page.inputValue("#Edit1")) !== "12")
        changed.push(letter);
    }
    const prevented = await page.evaluate(() => window.prevented);
    assert.deepEqual(letters.filter((letter) => prevented[letter] !== true), ["A", "H"], "the keys left to the field");
    assert.deepEqual(changed, [], "the field as it was");
    await page.close();
  });

  test("every control shows a focus ring of at least 2 px, at least 3 : 1 against what surrounds it", async () => {
    const page = await fresh(context, server);
    await page.keyboard.press("Shift+Tab"); // into the page from its end, so that every focus is the keyboard's
    await page.keyboard.press("Tab");
    for (const name of [...order, "Label7"]) {
      await page.focus("#Edit1");
      const ring = await page.evaluate((id) => {
        // Reached by Tab from the control before it, as a keyboard user
        // reaches it.
        const element = document.getElementById(id);
        element.focus({ focusVisible: true });
        const style = getComputedStyle(element);
        let around = element.parentElement;
        while (around && getComputedStyle(around).backgroundColor === "rgba(0, 0, 0, 0)")
          around = around.parentElement;
        return { visible: element.matches(":focus-visible"), style: style.outlineStyle, width: parseFloat(style.outlineWidth),
          colour: style.outlineColor, around: getComputedStyle(around ?? document.documentElement).backgroundColor,
          inside: style.backgroundColor };
      }, name);
      assert.ok(ring.visible, `${name} shows its focus`);
      assert.equal(ring.style, "solid", name);
      assert.ok(ring.width >= 2, `${name}'s ring is ${ring.width} px`);
      const against = contrast(ring.colour, ring.around);
      assert.ok(against >= 3, `${name}'s ring ${ring.colour} on ${ring.around}: ${against.toFixed(2)} : 1`);
    }
    await page.close();
  });

  test("a key typed before the module has taken over reaches its field through the field's filter", async () => {
    const cases = [
      { name: "a letter between digits", keys: ["1", "a", "2"], field: "Edit1", text: "12" },
      { name: "Backspace and a blank", keys: ["4", "5", "Backspace", " ", "6"], field: "Edit1", text: "46" },
      { name: "Ctrl+V is a character and dropped; the separator in a step", keys: ["0", "Control+V", ",", "5"],
        field: "Edit3", text: "0,5" },
      { name: "Home and a digit", keys: ["2", "3", "Home", "1"], field: "Edit2", text: "123" },
    ];
    for (const { name, keys, field, text } of cases) {
      const page = await context.newPage();
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await page.route("**/merge-demo.js", async (route) => {
        await held;
        await route.continue();
      });
      // The module's script is deferred: held, it holds the document's
      // end too, while the page is shown and early.js takes the keys.
      await page.goto(`${server.origin}/`, { waitUntil: "commit" });
      await page.locator(`#${field}`).waitFor();
      await page.focus(`#${field}`);
      for (const key of keys)
        await page.keyboard.press(key);
      assert.equal(await page.inputValue(`#${field}`), "", `${name}: nothing reaches the field unfiltered`);
      assert.equal(await page.locator("#Form1[data-ready]").count(), 0, `${name}: the module waits`);
      release();
      await page.locator("#Form1[data-ready]").waitFor();
      assert.equal(await page.inputValue(`#${field}`), text, name);
      // And from here on as usual.
      await page.keyboard.press("End");
      await page.keyboard.type("7b");
      assert.equal(await page.inputValue(`#${field}`), `${text}7`, `${name}: the module's filter from then on`);
      await page.close();
    }
  });

  // Tab stays the browser's before the module runs, while every other key
  // typed that early waits for it.
  test("Tab pressed before the module runs moves the focus, and the keys typed around it land once it runs", async () => {
    const page = await context.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route("**/merge-demo.js", async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(`${server.origin}/`, { waitUntil: "commit" });
    const [first, next] = order;
    await page.locator(`#${next}`).waitFor();
    await page.focus(`#${first}`);
    await page.keyboard.type("1a");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), next);
    await page.keyboard.type("2b");
    assert.equal(await page.locator("#Form1[data-ready]").count(), 0, "the module waits");
    release();
    await page.locator("#Form1[data-ready]").waitFor();
    assert.deepEqual([await page.inputValue(`#${first}`), await page.inputValue(`#${next}`)], ["1", "2"]);
    assert.equal(await page.evaluate(() => document.activeElement.id), next, "the focus where Tab put it");
    await page.close();
  });

  test("a memo refuses every edit, pasted, cut, typed or dropped, and keeps its caret", async () => {
    const page = await fresh(context, server);
    await fill(page, { Edit1: "3", Edit2: "1", Edit3: "1" });
    await page.click("#Button1");
    const memo = page.locator("#Memo1");
    assert.equal(await memo.getAttribute("aria-readonly"), "true");
    assert.equal(await memo.getAttribute("readonly"), null, "no readonly, which would take the caret away");
    await memo.focus();
    const session = await context.newCDPSession(page);
    await page.evaluate(() => navigator.clipboard?.writeText?.("99").catch(() => {}));
    for (const command of ["selectAll", "cut", "paste", "deleteBackward", "insertNewline", "undo"])
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", commands: [command] });
    await session.send("Input.insertText", { text: "5" });
    await session.detach();
    assert.equal(await memo.inputValue(), "1   2   3   ");
    assert.equal(await page.evaluate(() => document.getElementById("Memo1").selectionEnd), "1   2   3   ".length,
      "the whole line selected: the caret is there");
    await page.close();
  });

  // A phone's keyboard or an input method commits several characters in one
  // insertion; each goes through the field's filter as a typed one would.
  test("text inserted at once or committed by an input method reaches a field through its filter", async () => {
    const page = await fresh(context, server);
    const session = await context.newCDPSession(page);
    const insert = (text) => session.send("Input.insertText", { text });
    const compose = async (text) => {
      await session.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
      await insert(text);
    };
    const cases = [
      { name: "inserted at once", field: "Edit1", typed: "", commit: () => insert("a1"), text: "1" },
      { name: "composed, then committed", field: "Edit4", typed: "", commit: () => compose("a1"), text: "1" },
      { name: "inserted after a digit", field: "Edit2", typed: "5", commit: () => insert("x7y"), text: "57" },
      { name: "composed after a digit", field: "Edit5", typed: "5", commit: () => compose("x7y"), text: "57" },
    ];
    for (const { name, field, typed, commit, text } of cases) {
      await page.focus(`#${field}`);
      await page.keyboard.type(typed);
      await commit();
      assert.equal(await page.inputValue(`#${field}`), text, name);
    }
    await session.detach();
    await page.close();
  });

  // What an input method composes into a memo cannot be stopped on its way
  // in; the memo takes it back, whether it was committed or not.
  test("a memo keeps its line through an input method's composition", async () => {
    const page = await fresh(context, server);
    await fill(page, { Edit1: "3", Edit2: "1", Edit3: "1" });
    await page.click("#Button1");
    const session = await context.newCDPSession(page);
    await page.focus("#Memo1");
    await page.evaluate(() => document.getElementById("Memo1").select());
    await session.send("Input.imeSetComposition", { text: "xy", selectionStart: 2, selectionEnd: 2 });
    assert.equal(await page.inputValue("#Memo1"), "1   2   3   ", "while composing");
    await session.send("Input.insertText", { text: "xy" });
    assert.equal(await page.inputValue("#Memo1"), "1   2   3   ", "committed");
    await session.send("Input.imeSetComposition", { text: "z", selectionStart: 1, selectionEnd: 1 });
    await session.send("Input.imeSetComposition", { text: "", selectionStart: 0, selectionEnd: 0 });
    assert.equal(await page.inputValue("#Memo1"), "1   2   3   ", "cancelled");
    await session.detach();
    await page.close();
  });

  for (const { locale, separator } of languages) {
    test(`the separator of ${locale} is '${separator}', read again when the language changes`, async () => {
      const ownContext = await browser.newContext({ locale, serviceWorkers: "block" });
      const page = await fresh(ownContext, server);
      await page.focus("#Edit3");
      await page.keyboard.type("0,5.5");
      assert.equal(await page.inputValue("#Edit3"), separator === "," ? "0,55" : "05.5");
      // The other language, as the browser announces a change.
      const other = locale === "ru-RU" ? "en-US" : "ru-RU";
      await page.evaluate((language) => {
        Object.defineProperty(navigator, "language", { get: () => language, configurable: true });
        window.dispatchEvent(new Event("languagechange"));
      }, other);
      await fill(page, { Edit3: "" });
      await page.keyboard.type("0,5.5");
      assert.equal(await page.inputValue("#Edit3"), separator === "," ? "05.5" : "0,55");
      await ownContext.close();
    });
  }

  // The core's number texts as its header describes them, through the
  // form: 15 significant digits, fixed from 0.0001 to 10^15, and sums of
  // a progression rounded once.
  const digits = [
    { name: "halves", fields: ["3", "1", "0,5"], line: "1   1,5   2   " },
    { name: "tenths summed in extended precision", fields: ["12", "0,1", "0,1"],
      line: "0,1   0,2   0,3   0,4   0,5   0,6   0,7   0,8   0,9   1   1,1   1,2   " },
    { name: "a third to 15 digits", fields: ["1", "0,33333333333333333", "0"], line: "0,333333333333333   " },
    { name: "10^15 in scientific notation", fields: ["2", "999999999999999", "1"], line: "999999999999999   1E15   " },
    { name: "below 0.0001 in scientific notation", fields: ["1", "0,000099", "0"], line: "9,9E-5   " },
    { name: "a negative step, pasted", fields: ["3", "1", "-0,25"], line: "1   0,75   0,5   " },
  ];
  for (const { name, fields, line } of digits) {
    test(`the same digits as the core: ${name}`, async () => {
      const page = await fresh(context, server);
      await fill(page, { Edit4: fields[0], Edit5: fields[1], Edit6: fields[2] });
      await page.click("#Button2");
      assert.equal(await page.inputValue("#Memo2"), line);
      await page.close();
    });
  }

  test("the program's message: a modal <dialog> of the form with its caption, text, icon and one OK", async () => {
    const page = await fresh(context, server);
    await page.focus("#Button1");
    await page.keyboard.press("Enter");
    const box = await page.evaluate(() => {
      const box = document.querySelector("dialog[open]");
      return {
        modal: box.matches(":modal"),
        inForm: document.getElementById("Form1").contains(box),
        icon: box.dataset.icon,
        caption: document.getElementById(box.getAttribute("aria-labelledby")).textContent,
        text: document.getElementById(box.getAttribute("aria-describedby")).textContent,
        buttons: [...box.querySelectorAll("button")].map((button) => button.textContent),
        focus: document.activeElement.textContent,
        // What a click on the form meets while the box is up.
        hit: document.elementFromPoint(...(() => {
          const r = document.getElementById("Button4").getBoundingClientRect();
          return [r.left + 5, r.top + 5];
        })()).id,
      };
    });
    assert.deepEqual(box, { modal: true, inForm: true, icon: "information", caption: "Ошибка!", text: "Введите данные.",
      buttons: ["OK"], focus: "OK", hit: box.hit });
    assert.notEqual(box.hit, "Button4", "the form takes no click while the box is up");
    // Escape closes it as OK does, and the focus goes back. The browser
    // closes the box after the key, and the box leaves the page on its
    // close event.
    await page.keyboard.press("Escape");
    await page.locator("dialog").waitFor({ state: "detached", timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
    await page.close();
  });

  test("the error display: a modal <dialog> of the page captioned with the module's name", async () => {
    const page = await fresh(context, server);
    await fill(page, { Edit1: "2", Edit2: "1,,5", Edit3: "1" });
    await page.click("#Button1");
    const box = await page.evaluate(() => {
      const box = document.querySelector("dialog[open]");
      return [box.parentElement.tagName, box.matches(":modal"), box.dataset.icon,
        document.getElementById(box.getAttribute("aria-labelledby")).textContent,
        document.getElementById(box.getAttribute("aria-describedby")).textContent];
    });
    assert.deepEqual(box, ["BODY", true, "stop", "merge-demo", "'1,,5' is not a valid floating point value."]);
    await page.getByRole("button", { name: "OK" }).click();
    assert.equal(await page.evaluate(() => document.activeElement.id), "Button1");
    await page.close();
  });

  for (const viewport of [{ width: 1280, height: 800 }, { width: 360, height: 740 }]) {
    test(`at ${viewport.width} px a box of 40 002 digits keeps its caption, icon and OK in view, and its text scrolls`, async () => {
      const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport,
        isMobile: viewport.width < 461, hasTouch: viewport.width < 461 });
      const page = await fresh(own, server);
      const digits = "7".repeat(40002);
      await fill(page, { Edit1: digits, Edit2: "1", Edit3: "1" });
      await page.click("#Button1");
      const seen = await page.evaluate(() => {
        const box = document.querySelector("dialog[open]");
        const inView = (element) => {
          const r = element.getBoundingClientRect();
          return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && r.height > 0;
        };
        const text = box.querySelector(".box-text");
        return {
          caption: inView(box.querySelector(".box-caption")),
          icon: inView(box.querySelector(".box-icon")),
          ok: inView(box.querySelector(".box-ok")),
          scrolls: text.scrollHeight > text.clientHeight,
          focusable: text.tabIndex,
          length: text.textContent.length,
        };
      });
      assert.deepEqual(seen, { caption: true, icon: true, ok: true, scrolls: true, focusable: 0,
        length: `'${digits}' is not a valid integer value.`.length });
      // The text scrolls from the keyboard, and OK stays where it was.
      const ok = await page.locator(".box-ok").boundingBox();
      await page.keyboard.press("Shift+Tab");
      await page.keyboard.press("End");
      await page.waitForFunction(() => document.querySelector(".box-text").scrollTop > 0);
      assert.deepEqual(await page.locator(".box-ok").boundingBox(), ok);
      await page.locator(".box-ok").click();
      await own.close();
    });
  }

  test("the random run draws new numbers each time", async () => {
    const page = await fresh(context, server);
    const runs = new Set();
    for (let k = 0; k < 4; ++k) {
      await page.click("#Button4");
      runs.add((await page.evaluate(() => ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"]
        .map((id) => document.getElementById(id).value))).join(" "));
    }
    // Four runs with the same six draws of 99 values each would come from a
    // clock that does not move.
    assert.ok(runs.size > 1, [...runs].join(" | "));
    await page.close();
  });

  test("the link opens the method's page in a new tab with no way back", async () => {
    const page = await fresh(context, server);
    const [tab] = await Promise.all([context.waitForEvent("page"), page.click("#Label7")]);
    await tab.waitForLoadState("load");
    assert.equal(tab.url(), `${server.origin}/sort_sliyaniem/index.html`);
    assert.equal(await tab.evaluate(() => window.opener), null);
    assert.equal(await tab.evaluate(() => document.body.dataset.page), "method");
    assert.equal(page.url(), `${server.origin}/`, "the form stays where it is");
    await tab.close();
    await page.close();
  });

  // A click on the link with Shift or Ctrl is the browser's (a new window, a
  // tab behind this one), which the page leaves alone; a plain one is the
  // page's, which opens the method's page itself.
  test("a click on the link with Shift or Ctrl is left to the browser, a plain one is the page's", async () => {
    const page = await fresh(context, server);
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener("click", (event) => window.prevented.push(event.defaultPrevented));
    });
    for (const modifiers of [["Shift"], ["Control"], []]) {
      const [tab] = await Promise.all([context.waitForEvent("page"), page.click("#Label7", { modifiers })]);
      await tab.waitForLoadState("load");
      assert.equal(tab.url(), `${server.origin}/sort_sliyaniem/index.html`, modifiers.join("+") || "a plain click");
      await tab.close();
    }
    assert.deepEqual(await page.evaluate(() => window.prevented), [false, false, true]);
    await page.close();
  });

  test("installable: the manifest's id, name, icons of 192 and 512 px and a maskable one, the theme colour", async () => {
    const manifest = JSON.parse(readFileSync(path.join(siteDir, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.id, "./");
    assert.equal(manifest.name, form.caption);
    const icons = (purpose) => manifest.icons.filter((icon) => (icon.purpose ?? "any") === purpose).map((icon) => icon.sizes);
    assert.ok(icons("any").includes("192x192") && icons("any").includes("512x512"), icons("any").join(" "));
    assert.deepEqual(icons("maskable"), ["512x512"]);
    // Chromium installs nothing from a private window, which every other
    // context of the tests is.
    const profile = mkdtempSync(path.join(os.tmpdir(), "merge-demo-profile-"));
    const own = await launchPersistent(profile);
    const page = await fresh(own, server);
    assert.equal(await page.locator('meta[name="theme-color"]').getAttribute("content"), manifest.theme_color);
    const session = await own.newCDPSession(page);
    const { errors } = await session.send("Page.getAppManifest");
    assert.deepEqual(errors, [], "the manifest parses without a complaint");
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await session.detach();
    for (const icon of manifest.icons) {
      const [width, height] = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
      }, icon.src);
      assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    }
    await own.close();
    rmSync(profile, { recursive: true, force: true });
  });

  // Pictures of the form for a person to look at: a desktop's width, a
  // tablet's, two phones', and the browser's zoom at 200 %.
  const views = [
    { name: "1280", viewport: { width: 1280, height: 800 } },
    { name: "768", viewport: { width: 768, height: 1024 } },
    { name: "360", viewport: { width: 360, height: 740 }, phone: true },
    { name: "320", viewport: { width: 320, height: 640 }, phone: true },
    { name: "1280-zoom-200", viewport: { width: 640, height: 400 }, scale: 2 },
  ];
  for (const { name, viewport, phone, scale } of views) {
    test(`a picture of the form at ${name}, after a random run`, async () => {
      const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport,
        deviceScaleFactor: scale ?? (phone ? 2 : 1), isMobile: Boolean(phone), hasTouch: Boolean(phone) });
      const page = await fresh(own, server);
      await page.click("#Button4");
      assert.notEqual(await page.inputValue("#Memo3"), "");
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), "no sideways scrolling");
      await page.screenshot({ path: path.join(pictures, `form-${name}.png`), fullPage: true });
      await own.close();
    });
  }
});
