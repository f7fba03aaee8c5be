// The method's page: its text, the merge step by step against a plain
// model of the four tests and against the form's own merge, its fields'
// filters; and the core's step recorder against MergeArrays under node.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launch, requireSite, serve } from "./support.mjs";

// The simple merge as the page describes it, one test after the other.
function modelSteps(a, b) {
  const steps = [];
  let i = 0;
  let j = 0;
  while (i + j < a.length + b.length) {
    let test;
    if (i >= a.length)
      test = 1;
    else if (j >= b.length)
      test = 2;
    else if (a[i] > b[j])
      test = 3;
    else
      test = 4;
    const fromFirst = test === 2 || test === 4;
    steps.push({ test, i, j, value: fromFirst ? a[i] : b[j] });
    fromFirst ? ++i : ++j;
  }
  return steps;
}

const progression = (count, first, step) => Array.from({ length: count }, (_, k) => first + k * step);

async function view(page) {
  return page.evaluate(() => {
    const cells = (id) => [...document.querySelectorAll(`#${id} .cell`)].map((cell) => ({
      value: cell.querySelector(".value").textContent,
      mark: ["taken", "current", "waiting"].find((mark) => cell.classList.contains(mark)) ?? "",
    }));
    return {
      first: cells("first-cells"),
      second: cells("second-cells"),
      merged: cells("merged-cells").map((cell) => cell.value),
      text: document.getElementById("step-text").textContent,
      line: document.getElementById("merged-line").textContent,
    };
  });
}

describe("the method's page", () => {
  let server;
  let browser;
  let context;
  before(async () => {
    requireSite();
    server = await serve();
    browser = await launch();
    context = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block" });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function open() {
    const page = await context.newPage();
    await page.goto(`${server.origin}/sort_sliyaniem/`);
    await page.locator("#example-1").waitFor();
    return page;
  }

  test("Russian, the four tests in their order, a link back to the form", async () => {
    const page = await open();
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      tests: [...document.querySelectorAll("ol.tests li")].map((item) => item.textContent.replace(/\s+/g, " ").trim()),
      back: [...document.querySelectorAll("a")].map((link) => link.href),
    }));
    assert.equal(seen.lang, "ru");
    assert.equal(seen.tests.length, 4);
    assert.match(seen.tests[0], /^Если i > n1 \(первый массив исчерпан\)/);
    assert.match(seen.tests[1], /^Иначе, если j > n2 \(второй массив исчерпан\)/);
    assert.match(seen.tests[2], /^Иначе, если a\[i\] > b\[j\] \(строго больше\)/);
    assert.match(seen.tests[3], /^Иначе \(a\[i\] ≤ b\[j\]\)/);
    assert.ok(seen.back.includes(`${server.origin}/`), seen.back.join(" "));
    await page.close();
  });

  test("0, 2, 4 and 2, 3 step by step: i and j, the deciding test, the merged line growing", async () => {
    const page = await open();
    assert.deepEqual(await page.evaluate(() => ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"]
      .map((id) => document.getElementById(id).value)), ["3", "0", "2", "2", "2", "1"]);
    const a = [0, 2, 4];
    const b = [2, 3];
    const steps = modelSteps(a, b);
    assert.match((await view(page)).text, /^Начало: i = 1, j = 1\. Шагов будет 3 \+ 2 = 5\./);
    for (let k = 0; k <= steps.length; ++k) {
      const seen = await view(page);
      const i = k < steps.length ? steps[k].i : a.length;
      const j = k < steps.length ? steps[k].j : b.length;
      assert.deepEqual(seen.first.map((cell) => cell.mark), a.map((_, n) => (n < i ? "taken" : n === i ? "current" : "waiting")), `step ${k}: i`);
      assert.deepEqual(seen.second.map((cell) => cell.mark), b.map((_, n) => (n < j ? "taken" : n === j ? "current" : "waiting")), `step ${k}: j`);
      assert.deepEqual(seen.merged, steps.slice(0, k).map((step) => String(step.value)), `step ${k}: merged`);
      if (k > 0)
        assert.match(seen.text, new RegExp(`^Шаг ${k} из 5, i = ${steps[k - 1].i + 1}, j = ${steps[k - 1].j + 1}\\. Проверка ${steps[k - 1].test}:`));
      if (k < steps.length)
        await page.click("#next");
    }
    // The equal 2s: the first array's goes out first, by test 4.
    assert.deepEqual(steps.map((step) => step.test), [4, 4, 3, 3, 2]);
    assert.equal((await view(page)).line, "0   2   2   3   4   ");
    await page.click("#next");
    assert.equal((await view(page)).merged.length, 5, "Next at the end stays at the end");
    await page.click("#back");
    assert.equal((await view(page)).merged.length, 4);
    // The arrow keys, outside the fields.
    await page.locator("#back").focus();
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    assert.equal((await view(page)).merged.length, 2);
    await page.keyboard.press("ArrowRight");
    assert.equal((await view(page)).merged.length, 3);
    await page.click("#to-end");
    assert.equal((await view(page)).merged.length, 5);
    await page.close();
  });

  test("every example steps through exactly count1 + count2 steps", async () => {
    const page = await open();
    const examples = await page.locator(".example").count();
    assert.ok(examples >= 3);
    for (let e = 1; e <= examples; ++e) {
      await page.click(`#example-${e}`);
      const counts = await page.evaluate(() => [Number(document.getElementById("Edit1").value), Number(document.getElementById("Edit4").value)]);
      await page.click("#to-end");
      assert.equal((await view(page)).merged.length, counts[0] + counts[1], `example ${e}`);
    }
    await page.close();
  });

  test("random progressions typed into the page merge to the form's Memo3, step by step as the model", async () => {
    const page = await open();
    const form = await context.newPage();
    await form.goto(`${server.origin}/`);
    await form.locator("#Form1[data-ready]").waitFor();
    let seed = Date.now() % 100000;
    const random = (n) => {
      seed = (seed * 48271) % 2147483647;
      return seed % n;
    };
    for (let round = 0; round < 6; ++round) {
      const groups = [0, 1].map(() => [random(13), random(21), random(6)]);
      // A step of a half in one group in three, typed with the separator.
      const half = round % 3 === 0;
      const fields = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"];
      const texts = [...groups[0], ...groups[1]].map(String);
      if (half)
        texts[5] = `${texts[5]},5`;
      for (let f = 0; f < 6; ++f) {
        await page.fill(`#${fields[f]}`, "");
        await page.focus(`#${fields[f]}`);
        await page.keyboard.type(texts[f]);
      }
      await page.click("#start");
      await page.click("#to-end");
      const seen = await view(page);
      const a = progression(groups[0][0], groups[0][1], groups[0][2]);
      const b = progression(groups[1][0], groups[1][1], groups[1][2] + (half ? 0.5 : 0));
      const model = modelSteps(a, b);
      const where = `round ${round}: ${texts.join(" ")}`;
      assert.equal(seen.merged.length, a.length + b.length, where);
      assert.deepEqual(seen.merged, model.map((step) => String(step.value).replace(".", ",")), where);
      await form.evaluate((values) => values.forEach((value, k) => {
        document.getElementById(`Edit${k + 1}`).value = value;
      }), texts);
      for (const button of ["#Button1", "#Button2", "#Button3"])
        await form.click(button);
      assert.equal(seen.line, await form.inputValue("#Memo3"), where);
    }
    await form.close();
    await page.close();
  });

  test("the fields filter as the form's, and a problem is told on the page, changing nothing", async () => {
    const page = await open();
    await page.fill("#Edit1", "");
    await page.focus("#Edit1");
    await page.keyboard.type("12a,3");
    assert.equal(await page.inputValue("#Edit1"), "123");
    await page.fill("#Edit2", "");
    await page.focus("#Edit2");
    await page.keyboard.type("-0.5,5");
    assert.equal(await page.inputValue("#Edit2"), "05,5");
    const before = await view(page);
    const problems = [
      [{ Edit1: "" }, "Первый массив: Введите данные."],
      [{ Edit1: "123", Edit2: "1" }, "Первый массив: Размерность не должна быть более 99."],
      [{ Edit1: "3", Edit5: "1,,5" }, "'1,,5' is not a valid floating point value."],
    ];
    for (const [values, problem] of problems) {
      for (const [id, value] of Object.entries(values))
        await page.fill(`#${id}`, value);
      await page.click("#start");
      assert.equal(await page.textContent("#problem"), problem);
      assert.deepEqual(await view(page), before);
    }
    await page.close();
  });
});
