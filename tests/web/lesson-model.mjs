// The lesson as the method's page tells it, for the tests of that page in
// every engine: the simple merge step by step as a model, what the page
// shows of a moment, and the checks that the two agree.
import assert from "node:assert/strict";

// The simple merge as the page describes it, one check after the other;
// i and j from 1, as they were when the check ran.
export function modelSteps(a, b) {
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
export const progression = (count, first, step) => Array.from({ length: count }, (_, k) => first + k * step);
// A number as the page writes it, with the separator in force.
const text = (value, separator) => String(value).replace(".", separator);

// What the page shows of the moment: the sentence, the counters, the lit
// check, and each cell's state, value and origin.
// page: anything that evaluates a function in the page (a Playwright page,
// an engine's tab).
export async function view(page) {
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
export function assertMoment(seen, a, b, k, where, separator = ",") {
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
    steps.slice(0, k).map((step) => [text(step.value, separator), step.origin]), `${where}: c's values and origins`);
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
export function assertBefore(seen, a, b, s, where) {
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
