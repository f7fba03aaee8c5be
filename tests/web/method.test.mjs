// The method's page as a student and a teacher use it: the page whole
// before any script runs; each moment told the same in words, cells and the
// lit check, stepped by keyboard alone; Play, the timeline, the counters;
// the self-test; a link to any moment, bad ones included; stale fields;
// printing; screen readers, contrast light and dark, reduced motion, a
// phone's width; the page's texts in the lesson alone; and pictures.
import assert from "node:assert/strict";
import { mkdirSync, readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, repo, requireSite, serve, siteDir } from "./support.mjs";

const pictures = path.join(siteDir, "../screenshots");

// The simple merge as the page describes it, one check after the other;
// i and j from 1, as they were when the check ran.
function modelSteps(a, b) {
  const steps = [];
  let i = 0;
  let j = 0;
  let comparisons = 0;
  while (i + j < a.length + b.length) {
    let check;
    if (i >= a.length)
      check = 1;
    else if (j >= b.length)
      check = 2;
    else
      check = a[i] > b[j] ? 3 : 4;
    comparisons += check >= 3 ? 1 : 0;
    const fromFirst = check === 2 || check === 4;
    steps.push({ check, i: i + 1, j: j + 1, value: fromFirst ? a[i] : b[j], origin: fromFirst ? `a${sub(i + 1)}` : `b${sub(j + 1)}`,
      comparisons });
    fromFirst ? ++i : ++j;
  }
  return steps;
}
const sub = (n) => String(n).replace(/\d/g, (d) => "₀₁₂₃₄₅₆₇₈₉"[d]);
const progression = (count, first, step) => Array.from({ length: count }, (_, k) => first + k * step);
const text = (value) => String(value).replace(".", ",");

// What the page shows of the moment: the sentence, the counters, the lit
// check, and each cell's state, value and origin.
async function view(page) {
  return page.evaluate(() => {
    const cells = (array) => [...document.querySelectorAll(`[data-array="${array}"]`)].map((cell) => ({
      index: Number(cell.dataset.index),
      state: cell.dataset.state,
      value: cell.querySelector(".value").textContent,
      origin: cell.querySelector(".origin")?.textContent ?? "",
      spoken: cell.getAttribute("aria-label"),
    }));
    const lit = [...document.querySelectorAll("#checks > li")].map((item) => item.getAttribute("aria-current"));
    return {
      a: cells("a"), b: cells("b"), c: cells("c"),
      sentence: document.getElementById("step-text").textContent,
      step: document.getElementById("step-counter").textContent,
      comparisons: document.getElementById("comparison-counter").textContent,
      lit: lit.indexOf("step") + 1,
      litCount: lit.filter((value) => value === "step").length,
      timeline: Number(document.getElementById("timeline").value),
    };
  });
}

// The page at moment k of the merge of a and b agrees with the model.
function assertMoment(seen, a, b, k, where) {
  const steps = modelSteps(a, b);
  const n = a.length + b.length;
  const moment = k > 0 ? steps[k - 1] : null;
  const i = moment ? moment.i : 1;
  const j = moment ? moment.j : 1;
  const compared = moment ? moment.check >= 3 : false;
  const expect = (length, at, pointed, own) => Array.from({ length }, (_, x) => {
    const index = x + 1;
    if (index < at)
      return "taken";
    if (index > at)
      return "waiting";
    if (!moment)
      return "current";
    return compared ? "compared" : own.includes(moment.check) ? "current" : "waiting";
  });
  assert.deepEqual(seen.a.map((cell) => cell.state), expect(a.length, i, true, [2]), `${where}: a`);
  assert.deepEqual(seen.b.map((cell) => cell.state), expect(b.length, j, true, [1]), `${where}: b`);
  assert.deepEqual(seen.c.map((cell) => cell.state), Array.from({ length: n }, (_, x) => (x + 1 < k ? "taken" : x + 1 === k ? "current" : "waiting")), `${where}: c`);
  assert.deepEqual(seen.c.slice(0, k).map((cell) => [cell.value, cell.origin]),
    steps.slice(0, k).map((step) => [text(step.value), step.origin]), `${where}: c's values and origins`);
  assert.equal(seen.step, `Шаг ${k} из ${n}`, where);
  assert.equal(seen.comparisons, `Сравнений: ${moment ? moment.comparisons : 0}`, where);
  assert.equal(seen.timeline, k, `${where}: the timeline`);
  if (moment) {
    // The sentence names the same moment: i and j as they were, the check.
    assert.ok(seen.sentence.includes(`i = ${i}, j = ${j}.`), `${where}: ${seen.sentence}`);
    assert.ok(seen.sentence.includes(`Проверка ${moment.check}:`), `${where}: ${seen.sentence}`);
    assert.equal(seen.lit, moment.check, `${where}: the lit check`);
    assert.equal(seen.litCount, 1, where);
  } else {
    assert.match(seen.sentence, /^Начало: i = 1, j = 1/, where);
    assert.equal(seen.litCount, 0, `${where}: no check lit at the start`);
  }
}

describe("the method's page", () => {
  let server;
  let browser;
  let context;
  before(async () => {
    requireSite();
    mkdirSync(pictures, { recursive: true });
    server = await serve();
    browser = await launch();
    context = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width: 1280, height: 900 } });
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.origin });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function open(hash = "", own = context) {
    const page = await own.newPage();
    page.errors = [];
    page.on("pageerror", (error) => page.errors.push(error.message));
    await page.goto(`${server.origin}/sort_sliyaniem/${hash}`);
    await page.locator("#stepper[data-ready]").waitFor();
    return page;
  }

  test("before any script runs the page shows the first example at its start, the four checks and the examples", async () => {
    const still = await browser.newContext({ javaScriptEnabled: false });
    const page = await still.newPage();
    await page.goto(`${server.origin}/sort_sliyaniem/`);
    assertMoment(await view(page), [0, 2, 4], [2, 3], 0, "the start");
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      fields: ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"].map((id) => document.getElementById(id).value),
      checks: [...document.querySelectorAll("ol#checks > li")].map((item) => item.textContent.replace(/\s+/g, " ").trim()),
      examples: [document.getElementById("examples").getAttribute("aria-label"),
        ...[...document.querySelectorAll("#examples button")].map((button) => button.textContent)],
      trace: document.querySelectorAll("#trace-rows tr").length,
    }));
    assert.equal(seen.lang, "ru");
    assert.deepEqual(seen.fields, ["3", "0", "2", "2", "2", "1"]);
    assert.equal(seen.checks.length, 4);
    assert.match(seen.checks[0], /^Если i > n1 \(первый массив исчерпан\)/);
    assert.match(seen.checks[1], /^Иначе, если j > n2 \(второй массив исчерпан\)/);
    assert.match(seen.checks[2], /^Иначе, если a\[i\] > b\[j\] \(строго больше\)/);
    assert.match(seen.checks[3], /^Иначе \(a\[i\] ≤ b\[j\]\)/);
    assert.deepEqual(seen.examples, ["Примеры", "0; 2; 4 и 2; 3", "1; 2 и 5; 6", "5; 6 и 1; 2", "1; 1; 1 и 1; 1", "пусто и 1; 2; 3"]);
    assert.equal(seen.trace, 5);
    await still.close();
  });

  test("by keyboard alone, each step tells the same moment in words, cells and the lit check", async () => {
    const page = await open();
    // From the top of the page to the step view by Tab alone.
    let focused = "";
    for (let k = 0; k < 40 && focused !== "step-view"; ++k) {
      await page.keyboard.press("Tab");
      focused = await page.evaluate(() => document.activeElement.id);
    }
    assert.equal(focused, "step-view");
    const a = [0, 2, 4];
    const b = [2, 3];
    for (let k = 0; k <= 5; ++k) {
      assertMoment(await view(page), a, b, k, `step ${k}`);
      await page.keyboard.press("ArrowRight");
    }
    assertMoment(await view(page), a, b, 5, "Right at the end stays at the end");
    // The equal 2s: the first array's goes out first, by check 4, and c
    // says where each came from.
    assert.deepEqual(modelSteps(a, b).map((step) => step.check), [4, 4, 3, 3, 2]);
    assert.deepEqual((await view(page)).c.map((cell) => cell.origin), ["a₁", "a₂", "b₁", "b₂", "a₃"]);
    assert.match((await view(page)).sentence, /Слияние закончено\.$/);
    await page.keyboard.press("ArrowLeft");
    assertMoment(await view(page), a, b, 4, "Left");
    await page.keyboard.press("Home");
    assertMoment(await view(page), a, b, 0, "Home");
    await page.keyboard.press("End");
    assertMoment(await view(page), a, b, 5, "End");
    // Elsewhere the keys are the page's own: a link, a field.
    await page.focus(".back-link a");
    await page.keyboard.press("ArrowLeft");
    await page.focus("#Edit1");
    await page.keyboard.press("Home");
    assertMoment(await view(page), a, b, 5, "keys outside the step view step nothing");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the buttons, the timeline and Play at a speed move through the steps", async () => {
    const page = await open();
    const a = [0, 2, 4];
    const b = [2, 3];
    await page.getByRole("button", { name: "Далее", exact: true }).click();
    await page.getByRole("button", { name: "Далее", exact: true }).click();
    assertMoment(await view(page), a, b, 2, "Next twice");
    await page.getByRole("button", { name: "Назад" }).click();
    assertMoment(await view(page), a, b, 1, "Back");
    await page.getByRole("button", { name: "В конец" }).click();
    assertMoment(await view(page), a, b, 5, "To the end");
    assert.equal(await page.getByRole("button", { name: "Далее", exact: true }).getAttribute("aria-disabled"), "true");
    await page.getByRole("button", { name: "В начало" }).click();
    assertMoment(await view(page), a, b, 0, "To the start");
    // The timeline, a labelled range, by keyboard.
    const timeline = page.getByRole("slider", { name: "Шаг слияния" });
    await timeline.focus();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    assertMoment(await view(page), a, b, 3, "the timeline");
    assert.equal(await timeline.getAttribute("aria-valuetext"), "Шаг 3 из 5");
    // Play at a step a second from the start, then Pause: four seconds
    // before the end, time enough for the click however busy the machine.
    const speed = page.getByRole("slider", { name: "Скорость, шагов в секунду" });
    await speed.fill("1");
    await page.getByRole("button", { name: "В начало" }).click();
    await page.getByRole("button", { name: "Пуск" }).click();
    assert.equal(await page.locator("#play").textContent(), "Пауза");
    await page.waitForFunction(() => document.getElementById("timeline").value === "1", null, { timeout: 3000 });
    await page.getByRole("button", { name: "Пауза" }).click();
    const paused = (await view(page)).timeline;
    await page.waitForTimeout(1500);
    assert.equal((await view(page)).timeline, paused, "paused");
    assert.equal(await page.locator("#play").textContent(), "Пуск");
    // Played on at 4 steps a second, it stops at the end (about a second
    // for the four steps left).
    await speed.fill("4");
    await page.getByRole("button", { name: "Пуск" }).click();
    await page.waitForFunction(() => document.getElementById("play").textContent === "Пуск", null, { timeout: 4000 });
    assertMoment(await view(page), a, b, 5, "played to the end");
    await page.close();
  });

  test("random progressions typed into the fields merge as the model and as the form's Memo3", async () => {
    const page = await open();
    const form = await context.newPage();
    await form.goto(`${server.origin}/`);
    await form.locator("#Form1[data-ready]").waitFor();
    let seed = Date.now() % 100000;
    console.log(`# seed ${seed}`);
    const random = (n) => {
      seed = (seed * 48271) % 2147483647;
      return seed % n;
    };
    for (let round = 0; round < 5; ++round) {
      const groups = [0, 1].map(() => [1 + random(12), random(21), random(6)]);
      const half = round % 2 === 0;
      const fields = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"];
      const texts = [...groups[0], ...groups[1]].map(String);
      if (half)
        texts[5] = `${texts[5]},5`;
      for (let f = 0; f < 6; ++f) {
        await page.fill(`#${fields[f]}`, "");
        await page.focus(`#${fields[f]}`);
        await page.keyboard.type(texts[f]);
      }
      // Enter in a field starts afresh.
      await page.keyboard.press("Enter");
      const a = progression(...groups[0]);
      const b = progression(groups[1][0], groups[1][1], groups[1][2] + (half ? 0.5 : 0));
      const where = `round ${round}: ${texts.join(" ")}`;
      const n = a.length + b.length;
      await page.locator("#timeline").fill(String(Math.floor(n / 2)));
      assertMoment(await view(page), a, b, Math.floor(n / 2), where);
      await page.click("#to-end");
      assertMoment(await view(page), a, b, n, where);
      await form.evaluate((values) => values.forEach((value, k) => {
        document.getElementById(`Edit${k + 1}`).value = value;
      }), texts);
      for (const button of ["#Button1", "#Button2", "#Button3"])
        await form.click(button);
      assert.equal(await page.locator("#merged-line").textContent(), await form.inputValue("#Memo3"), where);
    }
    await form.close();
    await page.close();
  });

  test("the fields filter as the form's; a problem is told and changes nothing; edited fields mark the view stale", async () => {
    const page = await open();
    await page.fill("#Edit1", "");
    await page.focus("#Edit1");
    await page.keyboard.type("12a,3");
    assert.equal(await page.inputValue("#Edit1"), "123");
    await page.fill("#Edit2", "");
    await page.focus("#Edit2");
    await page.keyboard.type("-0.5,5");
    assert.equal(await page.inputValue("#Edit2"), "05,5");
    assert.equal(await page.getAttribute("#stepper", "data-stale"), "true");
    assert.match(await page.textContent("#notice"), /Поля изменились/);
    const shown = await view(page);
    for (const [values, problem] of [
      [{ Edit1: "" }, "Первый массив: Введите данные."],
      [{ Edit1: "123", Edit2: "1" }, "Первый массив: Размерность не должна быть более 99."],
      [{ Edit1: "3", Edit5: "1,,5" }, "'1,,5' is not a valid floating point value."],
    ]) {
      for (const [id, value] of Object.entries(values))
        await page.fill(`#${id}`, value);
      await page.click("#start");
      assert.equal(await page.textContent("#problem"), problem);
      assert.deepEqual(await view(page), shown, `${problem}: nothing changed`);
    }
    // Back as they were started: no longer stale.
    for (const [id, value] of Object.entries({ Edit1: "3", Edit2: "0", Edit3: "2", Edit5: "2" }))
      await page.fill(`#${id}`, value);
    await page.dispatchEvent("#Edit5", "input");
    assert.equal(await page.getAttribute("#stepper", "data-stale"), "false");
    await page.close();
  });

  test("every example steps through exactly count1 + count2 steps", async () => {
    const page = await open();
    const examples = await page.locator("#examples button").count();
    assert.equal(examples, 5);
    for (let e = 1; e <= examples; ++e) {
      await page.click(`#example-${e}`);
      const [n1, n2] = await page.evaluate(() => [Number(document.getElementById("Edit1").value), Number(document.getElementById("Edit4").value)]);
      await page.click("#to-end");
      assert.equal((await view(page)).step, `Шаг ${n1 + n2} из ${n1 + n2}`, `example ${e}`);
    }
    await page.close();
  });

  test("the address names the moment while stepping, and a link reopens it; the link can be copied", async () => {
    const page = await open();
    await page.click("#example-3");
    await page.click("#next");
    await page.click("#next");
    await page.waitForFunction(() => decodeURIComponent(location.hash) === "#a=2;5;1&b=2;1;1&k=2");
    const link = page.url();
    const again = await open(new URL(link).hash);
    assertMoment(await view(again), [5, 6], [1, 2], 2, "reopened");
    assert.deepEqual(await again.evaluate(() => ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"]
      .map((id) => document.getElementById(id).value)), ["2", "5", "1", "2", "1", "1"]);
    await again.close();
    // k=0 is the start; a half step is written with "." and read back with
    // the separator in force.
    const start = await open("#a=3;0;2&b=2;2;1&k=0");
    assertMoment(await view(start), [0, 2, 4], [2, 3], 0, "k=0");
    await start.close();
    const halves = await open("#a=2;0.5;1&b=1;1;0&k=3");
    assertMoment(await view(halves), [0.5, 1.5], [1], 3, "halves");
    assert.equal(await halves.inputValue("#Edit2"), "0,5");
    await halves.close();
    // Copy the link: the clipboard holds the address of the moment.
    await page.click("#copy-link");
    await page.waitForFunction(() => document.getElementById("notice").textContent !== "");
    assert.equal(await page.textContent("#notice"), "Ссылка скопирована.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    await page.close();
  });

  const badLinks = [
    ["not of this page", "#nothing-here"],
    ["a step beyond the merge", "#a=3;0;2&b=2;2;1&k=6"],
    ["a count above 99", "#a=100;1;1&b=1;1;1&k=0"],
    ["two separators", "#a=2;1..5;1&b=1;1;1&k=0"],
    ["a key missing", "#a=3;0;2&k=1"],
    ["a key twice", "#a=3;0;2&a=3;0;2&b=2;2;1&k=1"],
    ["a negative step number", "#a=3;0;2&b=2;2;1&k=-1"],
    ["a broken escape", "#a=3;%ZZ;2&b=2;2;1&k=1"],
  ];
  for (const [name, hash] of badLinks) {
    test(`a link that does not fit is ignored with one line: ${name}`, async () => {
      const page = await open(hash);
      const problem = await page.textContent("#problem");
      assert.match(problem, /^Ссылка не подошла: .* Показан первый пример\.$/);
      assert.equal(problem.split("\n").length, 1);
      assertMoment(await view(page), [0, 2, 4], [2, 3], 0, name);
      // And the page works as ever.
      await page.click("#next");
      assertMoment(await view(page), [0, 2, 4], [2, 3], 1, `${name}, then Next`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  test("a link typed into the address bar later is followed too", async () => {
    const page = await open();
    await page.evaluate(() => { location.hash = "#a=2;1;1&b=2;5;1&k=3"; });
    await page.waitForFunction(() => document.getElementById("step-counter").textContent === "Шаг 3 из 4");
    assertMoment(await view(page), [1, 2], [5, 6], 3, "hashchange");
    await page.close();
  });

  test("Проверь себя: before each step the student names the deciding check, judged at once with the reason, tallied at the end", async () => {
    const page = await open();
    const quiz = page.getByRole("button", { name: "Проверь себя" });
    await quiz.click();
    assert.equal(await quiz.getAttribute("aria-pressed"), "true");
    assert.equal(await page.getAttribute("#next", "aria-disabled"), "true", "steps are taken by answering");
    const answers = modelSteps([0, 2, 4], [2, 3]).map((step) => step.check);
    const chosen = [4, 3, 3, 3, 2]; // the second answer wrong
    for (let k = 0; k < answers.length; ++k) {
      assert.equal(await page.textContent("#quiz-question"), `Какая проверка решит шаг ${k + 1}?`);
      await page.getByRole("button", { name: `Проверка ${chosen[k]}` }).click();
      const sentence = await page.textContent("#step-text");
      assert.ok(sentence.startsWith(chosen[k] === answers[k] ? "Верно. " : "Неверно. "), sentence);
      assert.ok(sentence.includes(`Проверка ${answers[k]}:`), `the reason names the deciding check: ${sentence}`);
      assertMoment({ ...(await view(page)), sentence: `i = ${modelSteps([0, 2, 4], [2, 3])[k].i}, j = ${modelSteps([0, 2, 4], [2, 3])[k].j}. Проверка ${answers[k]}:` },
        [0, 2, 4], [2, 3], k + 1, `answer ${k + 1}`);
    }
    assert.equal(await page.textContent("#quiz-tally"), "Верных ответов: 4 из 5.");
    assert.equal(await page.locator("#quiz-answers").isVisible(), false, "no question after the last step");
    await quiz.click();
    assert.equal(await quiz.getAttribute("aria-pressed"), "false");
    assert.equal(await page.textContent("#quiz-tally"), "");
    await page.close();
  });

  test("printed, the page is its text and the whole trace as a table", async () => {
    const page = await open("#a=3;1;0&b=2;1;0&k=2");
    await page.waitForFunction(() => document.querySelectorAll("#trace-rows tr").length === 5);
    await page.emulateMedia({ media: "print" });
    const printed = await page.evaluate(() => ({
      trace: getComputedStyle(document.getElementById("trace")).display,
      stepper: getComputedStyle(document.getElementById("stepper")).display,
      headings: [...document.querySelectorAll("#trace th")].map((th) => th.textContent),
      rows: [...document.querySelectorAll("#trace-rows tr")].map((tr) => [...tr.cells].map((td) => td.textContent)),
    }));
    assert.equal(printed.trace, "table");
    assert.equal(printed.stepper, "none");
    assert.deepEqual(printed.headings, ["k", "i", "j", "Проверка", "Элемент", "c после шага"]);
    assert.deepEqual(printed.rows.map((row) => row.slice(0, 5)), [
      ["1", "1", "1", "4", "a₁ = 1"], ["2", "2", "1", "4", "a₂ = 1"], ["3", "3", "1", "4", "a₃ = 1"],
      ["4", "4", "1", "1", "b₁ = 1"], ["5", "4", "2", "1", "b₂ = 1"]]);
    assert.equal(printed.rows.at(-1)[5], "1; 1; 1; 1; 1");
    await page.pdf({ path: path.join(pictures, "method-trace.pdf") });
    await page.close();
  });

  test("screen readers: only the moment's sentence is a live region, each cell says its state, controls by their captions", async () => {
    const page = await open();
    await page.click("#next");
    await page.click("#next");
    await page.click("#next");
    const seen = await page.evaluate(() => ({
      live: [...document.querySelectorAll("#view [aria-live], #view output, #view [role=status], #view [role=log], #view [role=alert]")]
        .map((element) => element.id),
      spoken: [...document.querySelectorAll(".cell")].slice(0, 3).map((cell) => cell.getAttribute("aria-label")),
      c3: document.querySelector('[data-array="c"][data-index="3"]').getAttribute("aria-label"),
      c4: document.querySelector('[data-array="c"][data-index="4"]').getAttribute("aria-label"),
    }));
    assert.deepEqual(seen.live, ["problem", "step-text"], "the problem line is an alert, the moment's sentence the one live region");
    assert.deepEqual(seen.spoken, ["a[1] = 0, уже в c", "a[2] = 2, уже в c", "a[3] = 4, сравнивается"]);
    assert.equal(seen.c3, "c[3] = 2, b₁, заполнен на этом шаге");
    assert.equal(seen.c4, "c[4], пуст");
    const tree = await page.locator("#view").ariaSnapshot();
    for (const name of ["Начать слияние", "В начало", "Назад", "Далее", "В конец", "Пуск", "Скопировать ссылку", "Проверь себя"])
      assert.ok(tree.includes(`button "${name}"`), `${name} in ${tree}`);
    assert.match(tree, /slider "Шаг слияния"/);
    assert.match(tree, /list "Общий массив c"/);
    await page.close();
  });

  // WCAG's contrast of two "rgb(...)" colours.
  const contrast = (first, second) => {
    const luminance = (colour) => {
      const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [luminance(first), luminance(second)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
  };
  for (const colorScheme of ["light", "dark"]) {
    test(`${colorScheme}: every text of the step view has a contrast of at least 4.5 : 1`, async () => {
      const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", colorScheme });
      const page = await open("#a=3;0;2&b=2;2;1&k=3", own);
      const pairs = await page.evaluate(() => {
        const background = (element) => {
          for (let at = element; at; at = at.parentElement) {
            const colour = getComputedStyle(at).backgroundColor;
            if (colour !== "rgba(0, 0, 0, 0)")
              return colour;
          }
          return getComputedStyle(document.documentElement).backgroundColor;
        };
        const selectors = [".cell[data-state=taken] .value", ".cell[data-state=compared] .value", ".cell[data-state=current] .value",
          ".cell[data-state=waiting] .value", ".cell .index", ".cell .origin", "#step-text", ".checks li[aria-current]",
          ".counters", "#next", "#to-start", "h1", "main > p", ".back-link a", "legend", ".field-label", "#Edit1"];
        return selectors.map((selector) => {
          const element = document.querySelector(selector);
          return { selector, colour: getComputedStyle(element).color, background: background(element) };
        });
      });
      for (const { selector, colour, background } of pairs) {
        const ratio = contrast(colour, background);
        assert.ok(ratio >= 4.5, `${selector}: ${colour} on ${background} is ${ratio.toFixed(2)} : 1`);
      }
      if (colorScheme === "dark")
        assert.notEqual(pairs.find((pair) => pair.selector === "h1").background, "rgb(255, 255, 255)", "a dark page");
      await own.close();
    });
  }

  test("under prefers-reduced-motion nothing animates, and stepping still works", async () => {
    const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", reducedMotion: "reduce" });
    const page = await open("", own);
    const durations = await page.evaluate(() => [...document.querySelectorAll(".cell .value, .button, .checks li")]
      .map((element) => getComputedStyle(element).transitionDuration));
    assert.ok(durations.every((duration) => duration.split(",").every((part) => parseFloat(part) === 0)), durations.join(" "));
    await page.click("#next");
    assertMoment(await view(page), [0, 2, 4], [2, 3], 1, "reduced motion");
    await own.close();
  });

  test("at 360 px the rows of a, b and c line up, nothing scrolls the page sideways, and 99 + 99 keeps the moment in view", async () => {
    const phone = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width: 360, height: 740 },
      isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    const page = await open("#a=99;0;2&b=99;1;2&k=120", phone);
    const seen = await page.evaluate(() => {
      const first = (array) => document.querySelector(`[data-array="${array}"][data-index="1"]`).parentElement.getBoundingClientRect().left;
      const inView = (selector) => {
        const cell = document.querySelector(selector).getBoundingClientRect();
        const row = document.querySelector(selector).parentElement.getBoundingClientRect();
        return cell.left >= row.left && cell.right <= row.right;
      };
      return {
        starts: ["a", "b", "c"].map(first),
        scroll: document.documentElement.scrollWidth,
        shown: [inView('[data-array="a"][data-index="61"]'), inView('[data-array="b"][data-index="60"]'),
          inView('[data-array="c"][data-index="120"]')],
      };
    });
    assert.equal(new Set(seen.starts).size, 1, `the rows start at ${seen.starts.join(", ")}`);
    assert.ok(seen.scroll <= 360, `the page is ${seen.scroll} px wide`);
    assert.deepEqual(seen.shown, [true, true, true], "a[61], b[60] and c[120] in view");
    await page.screenshot({ path: path.join(pictures, "method-360-99.png"), fullPage: true });
    await phone.close();
  });

  test("the page's words are the lesson's: no Russian text in the page's code", () => {
    // Comments aside, the module's and the page's sources hold no Cyrillic
    // letter: every sentence and caption comes from lesson/LessonTexts.h or
    // the form's texts, or stands in the page's template.
    const folders = ["web", "window/web"].map((folder) => path.join(repo, folder));
    for (const folder of folders) {
      for (const file of readdirSync(folder).filter((name) => /\.(cpp|h|js)$/.test(name))) {
        const source = readFileSync(path.join(folder, file), "utf8")
          .replace(/\/\*[\s\S]*?\*\//g, "").split("\n").map((line) => line.replace(/\/\/.*$/, "")).join("\n");
        assert.doesNotMatch(source, /[А-Яа-яЁё]/, `${path.relative(repo, path.join(folder, file))} builds a Russian text`);
      }
    }
  });

  // Pictures for a person to look at: wide and narrow, light and dark,
  // mid-merge and in the self-test.
  for (const { width, colorScheme, quiz } of [
    { width: 1280, colorScheme: "light" }, { width: 1280, colorScheme: "dark", quiz: true },
    { width: 360, colorScheme: "light", quiz: true }, { width: 360, colorScheme: "dark" },
  ]) {
    test(`a picture at ${width} px, ${colorScheme}${quiz ? ", in the self-test" : ", mid-merge"}`, async () => {
      const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", colorScheme,
        viewport: { width, height: width < 461 ? 740 : 900 }, isMobile: width < 461, hasTouch: width < 461 });
      const page = await open("#a=6;1;3&b=5;2;4&k=5", own);
      if (quiz) {
        await page.click("#quiz");
        await page.click("#answer-3");
      }
      await page.screenshot({ path: path.join(pictures, `method-${width}-${colorScheme}${quiz ? "-quiz" : ""}.png`), fullPage: true });
      assert.deepEqual(page.errors, []);
      await own.close();
    });
  }
});
