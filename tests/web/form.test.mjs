// The form's page: its elements against the table, the page as a phone
// shows it, the message boxes, the browser's language, the digits of the
// core, and pictures of both pages for a person to look at
// (build-web/screenshots/).
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { controlTable, languages, launch, requireSite, serve, siteDir } from "./support.mjs";

const table = controlTable();
const rows = new Map(table.map((row) => [row.name, row]));
const pictures = path.join(siteDir, "../screenshots");
const tags = { Form: "MAIN", Label: "SPAN", Edit: "INPUT", Button: "BUTTON", Memo: "TEXTAREA", GroupBox: "DIV",
  Panel: "DIV", StatusBar: "DIV" };

async function fresh(context, server) {
  const page = await context.newPage();
  await page.goto(`${server.origin}/`);
  await page.locator("#Button5").waitFor();
  return page;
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

  test("the table parsed from the source has every visible control", () => {
    assert.ok(table.length >= 28, `${table.length} rows`);
    for (const name of ["Form1", "Label7", "Edit1", "Edit6", "Memo3", "Button5", "StatusBar1", "Panel2"])
      assert.ok(rows.has(name), name);
  });

  test("each control is an element of its kind named by the table, at the table's place in its parent", async () => {
    const page = await fresh(context, server);
    const seen = await page.evaluate((names) => names.map((name) => {
      const element = document.getElementById(name);
      if (!element)
        return null;
      const box = element.getBoundingClientRect();
      const parent = element.parentElement.getBoundingClientRect();
      return {
        tag: element.tagName,
        parent: element.parentElement.id,
        left: box.left - parent.left - element.parentElement.clientLeft,
        top: box.top - parent.top - element.parentElement.clientTop,
        width: box.width,
        height: box.height,
      };
    }), table.map((row) => row.name));
    table.forEach((row, k) => {
      if (row.kind === "Manifest") {
        assert.equal(seen[k], null, `${row.name} is no element`);
        return;
      }
      assert.ok(seen[k], `${row.name} has an element`);
      assert.equal(seen[k].tag, tags[row.kind], `${row.name}'s element`);
      const { left, top, width, height } = row.rect;
      const expected = { width, height };
      const actual = { width: seen[k].width, height: seen[k].height };
      if (row.kind !== "Form") {
        assert.equal(seen[k].parent, row.parent, `${row.name}'s parent`);
        Object.assign(expected, { left, top });
        Object.assign(actual, { left: seen[k].left, top: seen[k].top });
      }
      assert.deepEqual(actual, expected, `${row.name}'s box`);
    });
    await page.close();
  });

  test("captions, accessible names, the page's language and title", async () => {
    const page = await fresh(context, server);
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      button3: document.getElementById("Button3").textContent,
      group1: document.getElementById("GroupBox1-caption").textContent,
      label1: document.getElementById("Label1").textContent,
      edit2: document.getElementById("Edit2").getAttribute("aria-label"),
      memo3: document.getElementById("Memo3").getAttribute("aria-label"),
      button2: [document.getElementById("Button2").getAttribute("aria-label"),
        document.getElementById("Button2").getAttribute("aria-description")],
      link: [document.getElementById("Label7").getAttribute("role"), getComputedStyle(document.getElementById("Label7")).color,
        getComputedStyle(document.getElementById("Label7")).cursor],
    }));
    assert.equal(seen.lang, "ru");
    assert.equal(seen.title, "Сортировка слиянием");
    assert.equal(seen.button3, rows.get("Button3").caption);
    assert.equal(seen.group1, rows.get("GroupBox1").caption);
    assert.equal(seen.label1, rows.get("Label1").caption);
    assert.equal(seen.edit2, "Первый массив: Первый элемент");
    assert.equal(seen.memo3, "Общий массив: результат");
    assert.deepEqual(seen.button2, ["Вывести массив", "Второй массив"]);
    assert.deepEqual(seen.link, ["link", "rgb(0, 0, 255)", "pointer"]);
    await page.close();
  });

  test("the memos are read-only and never wrap; the fields take any length", async () => {
    const page = await fresh(context, server);
    const memos = await page.evaluate(() => ["Memo1", "Memo2", "Memo3"].map((id) => {
      const memo = document.getElementById(id);
      return [memo.readOnly, memo.getAttribute("wrap"), getComputedStyle(memo).whiteSpace];
    }));
    assert.deepEqual(memos, Array(3).fill([true, "off", "pre"]));
    const long = "1".repeat(400);
    await page.focus("#Edit2");
    await page.keyboard.insertText(long);
    assert.equal(await page.inputValue("#Edit2"), long);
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
    // Escape closes it as OK does, and the focus goes back.
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("dialog").count(), 0);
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
    assert.equal(tab.url(), `${server.origin}/sort_sliyaniem/`);
    assert.equal(await tab.evaluate(() => window.opener), null);
    assert.equal(await tab.evaluate(() => document.body.dataset.page), "method");
    await tab.close();
    await page.close();
  });

  for (const width of [1280, 360]) {
    test(`at ${width} px wide the form fits and works by touch; pictures of both pages`, async () => {
      const phone = width < 461;
      const ownContext = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block",
        viewport: { width, height: phone ? 740 : 800 }, hasTouch: phone, isMobile: phone });
      const page = await fresh(ownContext, server);
      const form = await page.locator("#Form1").boundingBox();
      assert.ok(form.x >= 0 && form.x + form.width <= width + 0.5, `the form spans ${form.x} to ${form.x + form.width}`);
      if (phone) {
        assert.ok(Math.abs(form.width - width) < 1, `scaled to ${form.width}`);
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width, "no sideways scrolling");
        await page.tap("#Button4");
      } else {
        assert.deepEqual([form.x, form.y, form.width, form.height], [262, 97, 461, 498]);
        await page.click("#Button4");
      }
      assert.notEqual(await page.inputValue("#Memo3"), "");
      await page.screenshot({ path: path.join(pictures, `form-${width}.png`), fullPage: true });
      const method = await ownContext.newPage();
      await method.goto(`${server.origin}/sort_sliyaniem/`);
      await method.locator("#next").click();
      await method.locator("#next").click();
      await method.screenshot({ path: path.join(pictures, `method-${width}.png`), fullPage: true });
      await ownContext.close();
    });
  }
});
