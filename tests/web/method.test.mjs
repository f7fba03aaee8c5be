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
import { launch, requireSite, serve, siteDir } from "./support.mjs";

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
    const pointer = (name) => {
      const marks = [...document.querySelectorAll(`[data-pointer="${name}"]`)];
      return marks.length === 1 ? { index: Number(marks[0].dataset.index), row: marks[0].closest("ol").id,
        cell: marks[0].closest("[data-array]")?.dataset.index ?? "past the end" } : `${marks.length} marks`;
    };
    const log = [...document.querySelectorAll("#log tbody tr")];
    return {
      a: cells("a"), b: cells("b"), c: cells("c"),
      i: pointer("i"), j: pointer("j"),
      results: [...document.querySelectorAll("#checks > li")].map((item) => item.dataset.result ?? ""),
      log: log.map((row) => [...row.cells].map((cell) => cell.textContent)),
      logCurrent: log.map((row) => row.getAttribute("aria-current") === "step"),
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
  // i and j where they stand after the step: at the cell they point to,
  // or past the end of their row, which is no cell.
  const iAfter = moment ? i + (moment.check === 2 || moment.check === 4 ? 1 : 0) : 1;
  const jAfter = moment ? j + (moment.check === 1 || moment.check === 3 ? 1 : 0) : 1;
  assert.deepEqual(seen.i, { index: iAfter, row: "cells-a", cell: iAfter > a.length ? "past the end" : String(iAfter) }, `${where}: i`);
  assert.deepEqual(seen.j, { index: jAfter, row: "cells-b", cell: jAfter > b.length ? "past the end" : String(jAfter) }, `${where}: j`);
  // The step log: one row per step taken, the current one marked.
  assert.deepEqual(seen.log.map((row) => row.slice(0, 4)), steps.slice(0, k).map((step, x) => [String(x + 1), String(step.i), String(step.j), String(step.check)]), `${where}: the log`);
  assert.deepEqual(seen.logCurrent, Array.from({ length: k }, (_, x) => x === k - 1), `${where}: the log's current row`);
  if (moment) {
    // The sentence names the same moment: i and j as they were, the check,
    // and the new place of the one that grew.
    assert.ok(seen.sentence.includes(`i = ${i}, j = ${j}.`), `${where}: ${seen.sentence}`);
    assert.ok(seen.sentence.includes(`Проверка ${moment.check}:`), `${where}: ${seen.sentence}`);
    const grew = moment.check === 2 || moment.check === 4 ? `теперь i = ${iAfter}.` : `теперь j = ${jAfter}.`;
    assert.ok(seen.sentence.includes(grew), `${where}: ${seen.sentence} names ${grew}`);
    assert.equal(seen.lit, moment.check, `${where}: the lit check`);
    assert.equal(seen.litCount, 1, where);
    // The checks before the deciding one tried and failed, the later ones untouched.
    assert.deepEqual(seen.results, [1, 2, 3, 4].map((check) => (check < moment.check ? "no" : check === moment.check ? "yes" : "")), `${where}: the checks tried`);
  } else {
    assert.match(seen.sentence, /^Начало: i = 1, j = 1/, where);
    assert.equal(seen.litCount, 0, `${where}: no check lit at the start`);
    assert.deepEqual(seen.results, ["", "", "", ""], `${where}: no check tried at the start`);
  }
}

// The picture before step s, which the self-test asks about: i and j where
// the step will read them, nothing compared, no check lit or tried.
function assertBefore(seen, a, b, s, where) {
  const steps = modelSteps(a, b);
  const { i, j } = steps[s - 1];
  const row = (length, at) => Array.from({ length }, (_, x) => (x + 1 < at ? "taken" : x + 1 === at ? "current" : "waiting"));
  assert.deepEqual(seen.a.map((cell) => cell.state), row(a.length, i), `${where}: a`);
  assert.deepEqual(seen.b.map((cell) => cell.state), row(b.length, j), `${where}: b`);
  assert.deepEqual(seen.c.map((cell) => cell.state), Array.from({ length: a.length + b.length }, (_, x) => (x + 1 < s ? "taken" : "waiting")), `${where}: c`);
  assert.equal(seen.i.index, i, `${where}: i`);
  assert.equal(seen.j.index, j, `${where}: j`);
  assert.equal(seen.litCount, 0, `${where}: no check lit`);
  assert.deepEqual(seen.results, ["", "", "", ""], `${where}: no check tried`);
  assert.equal(seen.sentence, `Перед шагом ${s}: i = ${i}, j = ${j}. Какая проверка решит шаг ${s}?`, where);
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
    assert.equal(await page.getByRole("button", { name: "В конец" }).getAttribute("aria-disabled"), "true", "nothing beyond the end");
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
    await page.waitForFunction(() => document.getElementById("copy-status").textContent !== "");
    assert.equal(await page.textContent("#copy-status"), "Ссылка скопирована.");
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

  test("Проверь себя asks about the moment it shows, judges each step once, keeps its place and ends with its tally", async () => {
    const page = await open();
    const a = [0, 2, 4];
    const b = [2, 3];
    const answers = modelSteps(a, b).map((step) => step.check); // 4, 4, 3, 3, 2
    const quiz = page.getByRole("button", { name: "Проверь себя" });
    await quiz.click();
    assert.equal(await quiz.getAttribute("aria-pressed"), "true");
    const disabled = async (id) => (await page.getAttribute(`#${id}`, "aria-disabled")) === "true";
    assert.ok(await disabled("next"), "a question is answered, not passed by");
    assert.ok(await disabled("play"), "no Play in the self-test");
    assert.equal(await page.locator("#timeline").isDisabled(), true, "the timeline is no way past a question");
    // The open question: a group named by it, the step named, its answers
    // named by their checks; the focus on its first answer.
    const group = page.getByRole("group", { name: "Какая проверка решит шаг 1?" });
    assert.equal(await group.getByRole("button").count(), 4);
    assert.equal(await page.evaluate(() => document.activeElement.id), "answer-1");
    assertBefore(await view(page), a, b, 1, "before step 1");

    // Step 1 right, step 2 wrong: each answer takes its step, with the
    // verdict and the reason, and stays marked.
    const answer = async (s, check, byKeyboard = false) => {
      if (byKeyboard) {
        // From the focus the self-test left, by Tab and Enter alone.
        for (let n = 0; n < 8 && await page.evaluate(() => document.activeElement.id) !== `answer-${check}`; ++n)
          await page.keyboard.press("Tab");
        await page.keyboard.press("Enter");
      } else {
        await page.getByRole("group", { name: `Какая проверка решит шаг ${s}?` }).getByRole("button", { name: `Проверка ${check}` }).click();
      }
      const seen = await view(page);
      assert.ok(seen.sentence.startsWith(check === answers[s - 1] ? "Верно. " : "Неверно. "), seen.sentence);
      assert.ok(seen.sentence.includes(`Проверка ${answers[s - 1]}:`), `the reason names the deciding check: ${seen.sentence}`);
      const steps = modelSteps(a, b);
      assertMoment({ ...seen, sentence: `i = ${steps[s - 1].i}, j = ${steps[s - 1].j}. Проверка ${answers[s - 1]}: ${seen.sentence.replace(/^.*(теперь [ij] = \d+\.).*$/, "$1")}` }, a, b, s, `answered step ${s}`);
      assert.equal(await page.getAttribute(`#answer-${check}`, "aria-pressed"), "true", "the chosen answer stays marked");
      for (let other = 1; other <= 4; ++other)
        assert.ok(await disabled(`answer-${other}`), "answered once");
      assert.match(await page.evaluate(() => document.activeElement.id), /^answer-/, "the focus stays on the self-test");
    };
    await answer(1, 4, true);
    assert.equal(await page.textContent("#quiz-tally"), "Верных ответов: 1 из 1.");
    // The next question when asked for, by the self-test's own button, the
    // next stop after the answers.
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "next-question");
    await page.keyboard.press("Enter");
    assertBefore(await view(page), a, b, 2, "before step 2");
    assert.equal(await page.evaluate(() => document.activeElement.id), "answer-1");
    await answer(2, 3, true);
    assert.equal(await page.textContent("#quiz-tally"), "Верных ответов: 1 из 2.");

    // Back to step 1: shown with its answer, judged no more.
    await page.click("#back");
    const back = await view(page);
    assert.equal(back.step, "Шаг 1 из 5");
    assert.match(back.sentence, /^Верно\. Проверка 4:/);
    assert.equal(await page.getAttribute("#answer-4", "aria-pressed"), "true");
    assert.ok(await disabled("answer-1"), "a step answered is not answered again");
    assert.match(await page.textContent("#quiz-note"), /каждый шаг оценивается один раз/);
    // Answering it twice through a click is refused as well.
    await page.evaluate(() => document.getElementById("answer-1").click());
    assert.equal(await page.textContent("#quiz-tally"), "Верных ответов: 1 из 2.", "one answer per step");
    // Forward again with Next: step 2 as answered, then step 3's question.
    await page.click("#next");
    assert.match((await view(page)).sentence, /^Неверно\. Проверка 4:/);
    await page.click("#next");
    const before3 = await view(page);
    assertBefore(before3, a, b, 3, "before step 3");
    // What the question of step 3 pictures is what step 3 reads: a[3] = 4 and b[1] = 2.
    assert.deepEqual([before3.a[2].state, before3.b[0].state], ["current", "current"]);
    await answer(3, 3);
    await page.click("#next-question");
    await answer(4, 3);
    await page.click("#next-question");
    await answer(5, 2);
    // The end: the tally said with the last verdict, the focus kept.
    assert.equal(await page.textContent("#quiz-tally"), "Верных ответов: 4 из 5.");
    assert.match(await page.textContent("#step-text"), /Слияние закончено\. Верных ответов: 4 из 5\.$/);
    assert.equal(await page.evaluate(() => document.activeElement.id), "answer-2");
    assert.ok(await disabled("to-end"), "nothing beyond the end");
    assert.ok(await disabled("next-question"));

    // Turned on again: a new self-test, with a new tally.
    await quiz.click();
    await quiz.click();
    assert.equal(await page.textContent("#quiz-tally"), "");
    assertBefore(await view(page), a, b, 1, "a new self-test");
    // To the end ends it, with its tally in view.
    await answer(1, 1);
    await page.click("#to-end");
    assert.equal(await quiz.getAttribute("aria-pressed"), "false");
    assert.equal(await page.textContent("#quiz-tally"), "Верных ответов: 0 из 1.");
    assert.equal(await page.locator("#quiz-tally").isVisible(), true);
    assertMoment(await view(page), a, b, 5, "ended by To the end");
    // A new lesson while a self-test runs starts it afresh.
    await quiz.click();
    await answer(1, 4);
    await page.click("#example-2");
    assert.equal(await page.textContent("#quiz-tally"), "");
    assertBefore(await view(page), [1, 2], [5, 6], 1, "a new lesson's self-test");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The pages of a PDF that chromium printed.
  const pages = (pdf) => (pdf.toString("latin1").match(/\/Type\s*\/Page\b/g) || []).length;

  test("printed, the page is a worksheet: a, b, the four checks and the trace; Распечатать задание leaves all but k blank", async () => {
    const page = await open("#a=3;1;0&b=2;1;0&k=2");
    await page.waitForFunction(() => document.querySelectorAll("#trace-rows tr").length === 5);
    await page.emulateMedia({ media: "print" });
    const printed = () => page.evaluate(() => {
      const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
      return {
        trace: getComputedStyle(document.getElementById("trace")).display,
        arrays: ["sheet-a", "sheet-b"].filter((id) => shown(document.getElementById(id))).map((id) => document.getElementById(id).textContent),
        checks: [...document.querySelectorAll("#checks > li")].filter(shown).length,
        screen: ["step-view", "next", "quiz", "print-task", "Edit1", "examples", "log"]
          .concat([...document.querySelectorAll(".view-help, .about")].map((element) => element.className))
          .filter((id) => { const element = document.getElementById(id) ?? document.querySelector(`.${id}`); return shown(element); }),
        task: shown(document.querySelector(".sheet-task")),
        headings: [...document.querySelectorAll("#trace th")].map((th) => th.textContent),
        rows: [...document.querySelectorAll("#trace-rows tr")].map((tr) => [...tr.cells].map((td) => shown(td.firstElementChild) ? td.textContent : "")),
      };
    });
    const sheet = await printed();
    assert.equal(sheet.trace, "table");
    assert.deepEqual(sheet.arrays, ["a: 1; 1; 1 (n₁ = 3)", "b: 1; 1 (n₂ = 2)"]);
    assert.equal(sheet.checks, 4, "the four checks that the column Проверка refers to");
    assert.deepEqual(sheet.screen, [], "nothing of the screen's controls or instructions");
    assert.equal(sheet.task, false);
    assert.deepEqual(sheet.headings, ["k", "i", "j", "Проверка", "Элемент"]);
    assert.deepEqual(sheet.rows, [
      ["1", "1", "1", "4", "a₁ = 1"], ["2", "2", "1", "4", "a₂ = 1"], ["3", "3", "1", "4", "a₃ = 1"],
      ["4", "4", "1", "1", "b₁ = 1"], ["5", "4", "2", "1", "b₂ = 1"]]);
    await page.pdf({ path: path.join(pictures, "method-trace.pdf") });
    // The task: the printer's dialog is the browser's; here it only records.
    await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
    await page.emulateMedia({ media: "screen" });
    await page.getByRole("button", { name: "Распечатать задание" }).click();
    assert.equal(await page.evaluate(() => window.printed), 1);
    await page.emulateMedia({ media: "print" });
    const task = await printed();
    assert.equal(task.task, true, "the task says what to do");
    assert.deepEqual(task.arrays, sheet.arrays);
    assert.equal(task.checks, 4);
    assert.deepEqual(task.rows, ["1", "2", "3", "4", "5"].map((k) => [k, "", "", "", ""]), "only k filled in");
    await page.pdf({ path: path.join(pictures, "method-task.pdf") });
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
    assert.equal(await page.evaluate(() => document.documentElement.dataset.print), undefined);
    await page.close();

    // 99 + 99 on at most six A4 pages, sheet and task alike.
    const large = await open("#a=99;0;2&b=99;1;2&k=0");
    await large.waitForFunction(() => document.querySelectorAll("#trace-rows tr").length === 198);
    await large.emulateMedia({ media: "print" });
    const sheetPages = pages(await large.pdf({ format: "A4" }));
    await large.evaluate(() => { document.documentElement.dataset.print = "task"; });
    const taskPages = pages(await large.pdf({ format: "A4", path: path.join(pictures, "method-task-99.pdf") }));
    assert.ok(sheetPages >= 2 && sheetPages <= 6, `the sheet of 99 + 99 takes ${sheetPages} pages`);
    assert.ok(taskPages >= 2 && taskPages <= 6, `the task of 99 + 99 takes ${taskPages} pages`);
    console.log(`# 99 + 99 printed: the sheet ${sheetPages} A4 pages, the task ${taskPages}`);
    await large.close();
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
    assert.deepEqual(seen.live, ["problem", "step-text", "copy-status"],
      "the problem line is an alert, the moment's sentence the one live line of the merge, the copy's confirmation a status");
    assert.deepEqual(seen.spoken, ["a[1] = 0, уже в c", "a[2] = 2, уже в c", "a[3] = 4, сравнивается и остаётся"]);
    assert.equal(seen.c3, "c[3] = 2, b₁, заполнен на этом шаге");
    assert.equal(seen.c4, "c[4], пуст");
    const tree = await page.locator("#view").ariaSnapshot();
    for (const name of ["Начать слияние", "В начало", "Назад", "Далее", "В конец", "Пуск", "Скопировать ссылку", "Проверь себя"])
      assert.ok(tree.includes(`button "${name}"`), `${name} in ${tree}`);
    assert.match(tree, /slider "Шаг слияния"/);
    for (const [id, name, letter] of [["cells-a", "Первый массив a", "a"], ["cells-b", "Второй массив b", "b"], ["cells-c", "Общий массив c", "c"]]) {
      assert.match(tree, new RegExp(`list "${name}"`), `${id} is named`);
      assert.equal(await page.locator(`#${id}`).evaluate((row) => row.parentElement.querySelector(".row-name").textContent), letter);
    }
    // The steps taken, a table in a region of its own that the keyboard reaches.
    assert.match(tree, /region "Пройденные шаги"/);
    assert.equal(await page.getAttribute("#log-region", "tabindex"), "0");
    assert.equal(await page.locator("#log tbody tr").count(), 3);
    // Laid out as boxes, the log is still a table with its column headers
    // for assistive technology.
    const log = await page.locator("#log-region").ariaSnapshot();
    assert.match(log, /table "Пройденные шаги"/);
    assert.match(log, /columnheader "k"/);
    assert.equal((log.match(/- row /g) || []).length, 4, log);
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
      // Each text over what lies under it; the problem line as a link that
      // does not fit shows it.
      const measure = (page, selectors) => page.evaluate((list) => {
        const background = (element) => {
          for (let at = element; at; at = at.parentElement) {
            const colour = getComputedStyle(at).backgroundColor;
            if (colour !== "rgba(0, 0, 0, 0)")
              return colour;
          }
          return getComputedStyle(document.documentElement).backgroundColor;
        };
        return list.map((selector) => {
          const element = document.querySelector(selector);
          return { selector, colour: getComputedStyle(element).color, background: background(element) };
        });
      }, selectors);
      const page = await open("#a=3;0;2&b=2;2;1&k=3", own);
      const pairs = await measure(page, [".cell[data-state=taken] .value", ".cell[data-state=compared] .value",
        ".cell[data-state=current] .value", ".cell[data-state=waiting] .value", ".cell .index", ".cell .origin", "#step-text",
        ".checks li[aria-current]", ".counters", "#next", "#to-start", "h1", "main > p", ".back-link a", "legend", ".field-label",
        "#Edit1", '.checks li[data-result="no"]', '.checks li[data-result="no"] .result-no', ".pointer", "#log td", "#log th",
        '#log tr[aria-current="step"] td']);
      const bad = await open("#nothing-here", own);
      assert.notEqual(await bad.textContent("#problem"), "");
      pairs.push(...await measure(bad, ["#problem"]));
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

  // Whether each element is wholly within the window, as it stands.
  const inView = (page, selectors) => page.evaluate((list) => list.filter((selector) => {
    const element = document.querySelector(selector);
    if (!element || element.getClientRects().length === 0)
      return true;
    const box = element.getBoundingClientRect();
    return box.top < 0 || box.bottom > window.innerHeight || box.left < 0 || box.right > window.innerWidth;
  }), selectors);

  for (const { width, height } of [{ width: 1280, height: 800 }, { width: 360, height: 740 }]) {
    test(`at ${width} × ${height} one moment fits one screen once a lesson starts, from Начать слияние, an example or a link`, async () => {
      const phone = width < 461;
      const own = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width, height },
        isMobile: phone, hasTouch: phone });
      const moment = ["#cells-a", "#cells-b", "#cells-c", "#step-text", "#back", "#next"];
      const lit = phone ? "#lit-check" : "#checks > li[aria-current]";
      const check = async (page, how) => {
        assert.deepEqual(await inView(page, moment), [], `${how}: out of view`);
        // A step on, by the Next in view, and the lit check is in view too.
        const scrolled = await page.evaluate(() => window.scrollY);
        await page.evaluate(() => document.getElementById("next").click());
        assert.equal(await page.locator(lit).isVisible(), true, `${how}: the lit check shown`);
        assert.deepEqual(await inView(page, [...moment, lit]), [], `${how}: out of view after a step`);
        assert.equal(await page.evaluate(() => window.scrollY), scrolled, `${how}: a step scrolls nothing`);
      };
      const page = await open("", own);
      await page.fill("#Edit1", "12");
      await page.evaluate(() => { document.getElementById("start").click(); });
      await check(page, "Начать слияние");
      await page.evaluate(() => { window.scrollTo(0, 0); document.getElementById("example-3").click(); });
      await check(page, "an example");
      await page.close();
      const linked = await open("#a=6;1;3&b=5;2;4&k=5", own);
      await check(linked, "a link");
      await linked.screenshot({ path: path.join(pictures, `method-${width}x${height}-one-screen.png`) });
      await own.close();
    });
  }

  test("with nothing to merge, Next, To the end, Play and the self-test are unavailable, and a line says why", async () => {
    const page = await open();
    for (const id of ["Edit1", "Edit4"])
      await page.fill(`#${id}`, "0");
    await page.click("#start");
    for (const id of ["next", "to-end", "play", "quiz", "back", "to-start"])
      assert.equal(await page.getAttribute(`#${id}`, "aria-disabled"), "true", id);
    assert.match(await page.textContent("#why"), /^Оба массива пусты/);
    assert.equal(await page.locator("#why").isVisible(), true);
    await page.evaluate(() => ["play", "quiz", "next"].forEach((id) => document.getElementById(id).click()));
    assert.equal(await page.textContent("#play"), "Пуск", "Play never turns to Pause");
    assert.equal(await page.getAttribute("#quiz", "aria-pressed"), "false");
    assert.equal(await page.locator("#quiz-panel").isVisible(), false);
    assert.equal((await view(page)).step, "Шаг 0 из 0");
    // A lesson again, and all is available again.
    await page.click("#example-1");
    assert.equal(await page.getAttribute("#next", "aria-disabled"), "false");
    assert.equal(await page.textContent("#why"), "");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a link without k opens the start; a new start leaves nothing stale", async () => {
    const page = await open("#a=2;5;1&b=2;1;1");
    assert.equal(await page.textContent("#problem"), "");
    assertMoment(await view(page), [5, 6], [1, 2], 0, "no k");
    await page.fill("#Edit1", "1");
    await page.dispatchEvent("#Edit1", "input");
    assert.equal(await page.getAttribute("#stepper", "data-stale"), "true");
    await page.click("#start");
    assert.equal(await page.getAttribute("#stepper", "data-stale"), "false");
    assert.equal(await page.textContent("#notice"), "");
    assertMoment(await view(page), [5], [1, 2], 0, "started anew");
    await page.close();
  });

  test("the copy's confirmation stands beside its button and is a status", async () => {
    const page = await open("#a=3;0;2&b=2;2;1&k=4");
    await page.click("#copy-link");
    await page.waitForFunction(() => document.getElementById("copy-status").textContent !== "");
    assert.equal(await page.textContent("#copy-status"), "Ссылка скопирована.");
    assert.equal(await page.getAttribute("#copy-status", "role"), "status");
    const [button, status] = await page.evaluate(() => ["copy-link", "copy-status"].map((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, left: box.left, right: box.right };
    }));
    assert.ok(status.top < button.bottom && status.bottom > button.top, "on the button's line");
    assert.ok(status.left >= button.right && status.left - button.right < 40, `beside it: ${status.left - button.right} px`);
    // The next step takes it away.
    await page.click("#back");
    assert.equal(await page.textContent("#copy-status"), "");
    await page.close();
  });

  test("a row that overflows is a tab stop of its own whose arrows scroll it; a row that fits is none", async () => {
    const wide = await open();
    assert.deepEqual(await wide.evaluate(() => [...document.querySelectorAll(".cells")].map((row) => row.getAttribute("tabindex"))),
      [null, null, null], "rows that fit take no tab stop");
    await wide.close();
    const phone = await browser.newContext({ locale: "ru-RU", serviceWorkers: "block", viewport: { width: 360, height: 740 },
      isMobile: true, hasTouch: true });
    const page = await open("#a=99;0;2&b=99;1;2&k=120", phone);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll(".cells")].map((row) => row.getAttribute("tabindex"))),
      ["0", "0", "0"]);
    // The step view, then each row, by Tab.
    await page.focus("#step-view");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "cells-a");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "cells-c");
    const before = await page.evaluate(() => document.getElementById("cells-c").scrollLeft);
    for (let n = 0; n < 5; ++n)
      await page.keyboard.press("ArrowRight");
    await page.waitForFunction((left) => document.getElementById("cells-c").scrollLeft > left, before, { timeout: 3000 });
    assert.equal((await view(page)).step, "Шаг 120 из 198", "the arrows on a row scroll it and step nothing");
    // On the step view itself they step.
    await page.focus("#step-view");
    await page.keyboard.press("ArrowRight");
    assert.equal((await view(page)).step, "Шаг 121 из 198");
    await phone.close();
  });

  test("a new speed applies at once, to the step Play waits for too", async () => {
    const page = await open();
    // Play at half a step a second, then at once 4 steps a second: the first
    // step comes a quarter of a second after the play, not two seconds. All
    // in the page, timed by its own clock.
    const waited = await page.evaluate(() => new Promise((resolve) => {
      const speed = document.getElementById("speed");
      const timeline = document.getElementById("timeline");
      speed.value = "0.5";
      speed.dispatchEvent(new Event("input"));
      document.getElementById("play").click();
      const start = performance.now();
      speed.value = "4";
      speed.dispatchEvent(new Event("input"));
      const poll = setInterval(() => {
        if (timeline.value !== "0" || performance.now() - start > 3000) {
          clearInterval(poll);
          resolve(performance.now() - start);
        }
      }, 10);
    }));
    console.log(`# the first step ${Math.round(waited)} ms after the play`);
    assert.ok(waited < 1500, `the first step came ${Math.round(waited)} ms after the play`);
    await page.click("#play");
    await page.close();
  });

  test("the page's words are the lesson's: no Russian text in the site's scripts", () => {
    // Every sentence and caption comes from the module (lesson/LessonTexts.h,
    // the form's texts) or stands in the page's template, never in the
    // scripts that carry it out: the modules' scripts with glue.js and
    // lesson.js inside, early.js and the service worker.
    const scripts = readdirSync(siteDir).filter((file) => file.endsWith(".js"));
    for (const file of ["early.js", "merge-demo.js", "merge-lesson.js"])
      assert.ok(scripts.includes(file), `${file} in ${scripts.join(" ")}`);
    for (const file of scripts) {
      const russian = readFileSync(path.join(siteDir, file), "utf8").match(/[^"'`\n]*[А-Яа-яЁё][^"'`\n]*/);
      assert.equal(russian?.[0] ?? null, null, `${file} holds a Russian text`);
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
