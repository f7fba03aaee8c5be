// The tests that run in each of the other engines (firefox.test.mjs,
// webkit.test.mjs), under each of engineLanguages, on the site served and
// from disk: every scenario of the windows' shared file that the page plays,
// at one width a language; the lesson's core (stepping by keyboard and by
// its buttons, Play, the self-test answered right and wrong, links to a
// moment); and no error on either page. A scenario with a step that the
// engine cannot play (a key its driver cannot send) is skipped with the
// reason, by name; one that shows a known fault of the pages in the engine
// runs as to do, with the fault; both are listed at the end.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { PageDriver } from "./driver.mjs";
import { chord, engineLanguages } from "./engines.mjs";
import { assertBefore, assertMoment, modelSteps, view } from "./lesson-model.mjs";
import { playsIn, run, windowScenarios } from "./scenario.mjs";
import { controlTable, requireSite, serve, siteDir } from "./support.mjs";

// The desktop's width for C.UTF-8 and English, a phone's (the form in one
// column) for Russian.
const widths = { "C.UTF-8": 1280, "ru-RU": 360, "en-US": 1280 };
const modes = ["served", "from disk"];

// Each run under one language: a server, the browser launched in it, and
// one tab of the browser's, where each test loads its pages afresh.
function session(launch, language) {
  const own = { server: null, engine: null, tab: null };
  before(async () => {
    requireSite();
    own.server = await serve();
    own.engine = await launch({ language, width: widths[language.name], height: 800 });
    own.tab = await own.engine.newTab();
  });
  after(async () => {
    await own.engine?.close();
    await own.server?.close();
  });
  // The address of the site, and the server of its requests, in mode.
  own.site = (mode) => (mode === "served" ? own.server.origin : `file://${siteDir}`);
  own.requests = (mode) => (mode === "served" ? own.server : null);
  return own;
}

// The page at address loaded afresh in tab, ready (ready: its selector)
// and its autofocus done, as a user sees it, given to body; no error of the
// page's when body is done. (WebKitGTK may move the focus to the autofocus
// field a moment after the page is ready.)
// A failure names what the browser and its driver said last, if they say
// anything (a process of the browser's that crashed, for one).
async function visit(tab, address, ready, body) {
  try {
    await tab.goto(address);
    await tab.waitFor((selector) => document.querySelector(selector) !== null, ready, 15000);
    await tab.waitFor(() => [null, document.activeElement].includes(document.querySelector("[autofocus]")));
    await body(tab);
    assert.deepEqual(await tab.errors(), [], "the page's errors");
  } catch (error) {
    const said = tab.engine.said?.().trim();
    if (said)
      error.message += `\nthe browser and its driver said last:\n${said.slice(-2000)}`;
    throw error;
  }
}

// Why engine cannot play steps (engine.cannot: the reason for each step,
// as "press Ctrl+Insert"), none where it can.
function unplayable(steps, engine) {
  const found = [];
  for (const step of steps) {
    const reason = engine.cannot.get(step.words.join(" "));
    if (reason)
      found.push(reason);
    found.push(...unplayable(step.body ?? [], engine));
  }
  return [...new Set(found)];
}

// Faults of the pages that an engine shows and that are not mended yet, by
// engine and scenario: the scenario runs all the same and is reported as
// to do, with the fault, not as passed.
const knownFaults = {
  webkit: new Map([["Cyrillic letters, the numero sign and letters outside the code page are dropped",
    "a text that an input method commits with no composition before it (WebKitGTK commits a character that no key of " +
    "the layout types so: a compositionend with no compositionstart) reaches a field unfiltered, since glue.js's " +
    "compositionend has no composition to take back"]]),
};

const controls = new Map(controlTable().map((row) => [row.name, row]));
const scenarios = windowScenarios().filter((scenario) => playsIn(scenario, "web"));

export function scenariosIn(name, launch) {
  const skipped = [];
  describe(`the windows' scenarios in ${name}`, { concurrency: 1 }, () => {
    after(() => {
      skipped.forEach((line) => console.log(`# skipped in ${name}: ${line}`));
      for (const [scenario, fault] of knownFaults[name] ?? [])
        console.log(`# a fault of the page in ${name}, to do: ${scenario}: ${fault}`);
    });
    for (const language of engineLanguages) {
      describe(`${language.name}, ${widths[language.name]} px wide`, { concurrency: 1 }, () => {
        const own = session(launch, language);
        // The window's width on the side of 461 pixels it was asked for (the
        // MiniBrowser's window is no narrower than its toolbar, 447 pixels:
        // the phone's one column still).
        test("the browser reports its language, and the form is laid out for the width", async (t) => {
          await visit(own.tab, `${own.site("served")}/`, "#Form1[data-ready]", async (tab) => {
            assert.equal(await tab.evaluate(() => navigator.language), language.reported[name]);
            const width = await tab.evaluate(() => innerWidth);
            t.diagnostic(`${name} ${own.engine.version}, ${width} px wide`);
            assert.equal(width < 461, widths[language.name] < 461, `${width} px wide`);
          });
        });
        for (const mode of modes) {
          describe(mode, { concurrency: 1 }, () => {
            for (const scenario of scenarios) {
              test(scenario.name, { todo: knownFaults[name]?.get(scenario.name) }, async (t) => {
                const reasons = unplayable(scenario.steps, own.engine);
                if (reasons.length > 0) {
                  skipped.push(`${language.name}, ${mode}: ${scenario.name}: ${reasons.join("; ")}`);
                  t.skip(reasons.join("; "));
                  return;
                }
                await visit(own.tab, `${own.site(mode)}/index.html`, "#Form1[data-ready]", async (tab) => {
                  const driver = new PageDriver(tab, { site: own.site(mode), server: own.requests(mode),
                    separator: language.separator[name], controls });
                  const failure = await run(scenario, driver, controls);
                  assert.equal(failure, null, `${scenario.name} (line ${scenario.line})`);
                });
              });
            }
          });
        }
      });
    }
  });
}

const a = [0, 2, 4];
const b = [2, 3];

// The lesson's core, on a tab at the method's page (address: its address
// but for the fragment).
const lessonTests = [
  ["by keyboard alone, each step tells the same moment in words, cells and the lit check", async (tab) => {
    // From the top of the page to the step view by Tab alone.
    let focused = "";
    for (let k = 0; k < 40 && focused !== "step-view"; ++k) {
      await tab.press(chord("Tab"));
      focused = await tab.evaluate(() => document.activeElement.id);
    }
    assert.equal(focused, "step-view");
    for (let k = 0; k <= 5; ++k) {
      assertMoment(await view(tab), a, b, k, `step ${k}`);
      await tab.press(chord("Right"));
    }
    assertMoment(await view(tab), a, b, 5, "Right at the end stays at the end");
    assert.deepEqual((await view(tab)).c.map((cell) => cell.origin), ["a₁", "a₂", "b₁", "b₂", "a₃"]);
    await tab.press(chord("Left"));
    assertMoment(await view(tab), a, b, 4, "Left");
    await tab.press(chord("Home"));
    assertMoment(await view(tab), a, b, 0, "Home");
    await tab.press(chord("End"));
    assertMoment(await view(tab), a, b, 5, "End");
    // In a field the keys are the field's own.
    await tab.evaluate(() => document.getElementById("Edit1").focus());
    await tab.press(chord("Home"));
    assertMoment(await view(tab), a, b, 5, "Home in a field steps nothing");
  }],
  ["the buttons and the timeline move through the steps", async (tab) => {
    const disabled = (id) => tab.evaluate((id) => document.getElementById(id).getAttribute("aria-disabled"), id);
    await tab.click("#next");
    await tab.click("#next");
    assertMoment(await view(tab), a, b, 2, "Next twice");
    await tab.click("#back");
    assertMoment(await view(tab), a, b, 1, "Back");
    await tab.click("#to-end");
    assertMoment(await view(tab), a, b, 5, "To the end");
    assert.equal(await disabled("next"), "true");
    assert.equal(await disabled("to-end"), "true", "nothing beyond the end");
    await tab.click("#to-start");
    assertMoment(await view(tab), a, b, 0, "To the start");
    await tab.evaluate(() => document.getElementById("timeline").focus());
    for (let n = 0; n < 3; ++n)
      await tab.press(chord("Right"));
    assertMoment(await view(tab), a, b, 3, "the timeline by its arrows");
    assert.equal(await tab.evaluate(() => document.getElementById("timeline").getAttribute("aria-valuetext")), "Шаг 3 из 5");
  }],
  // Play at a step a second from the start, then Pause, four seconds before
  // the end; played on at 4 steps a second, it stops at the end.
  ["Play at a speed, Pause, and Play on to the end", async (tab) => {
    const speed = (value) => tab.evaluate((value) => {
      const range = document.getElementById("speed");
      range.value = value;
      range.dispatchEvent(new Event("input", { bubbles: true }));
    }, value);
    const play = () => tab.evaluate(() => document.getElementById("play").textContent);
    await speed("1");
    await tab.click("#play");
    assert.equal(await play(), "Пауза");
    await tab.waitFor(() => document.getElementById("timeline").value === "1", null, 3000);
    await tab.click("#play");
    assert.equal(await play(), "Пуск");
    const paused = (await view(tab)).timeline;
    assert.ok(paused >= 1 && paused < 5, `paused at ${paused}`);
    await speed("4");
    await tab.click("#play");
    await tab.waitFor(() => document.getElementById("play").textContent === "Пуск", null, 5000);
    assertMoment(await view(tab), a, b, 5, "played to the end");
  }],
  ["Проверь себя: a right answer and a wrong one, each judged once, with the tally", async (tab) => {
    const answers = modelSteps(a, b).map((step) => step.check); // 4, 4, 3, 3, 2
    const attribute = (id, name) => tab.evaluate(([id, name]) => document.getElementById(id).getAttribute(name), [id, name]);
    const focused = () => tab.evaluate(() => document.activeElement.id);
    const tally = () => tab.evaluate(() => document.getElementById("quiz-tally").textContent);
    await tab.click("#quiz");
    assert.equal(await attribute("quiz", "aria-pressed"), "true");
    assert.equal(await attribute("next", "aria-disabled"), "true", "a question is answered, not passed by");
    assert.equal(await tab.evaluate(() => document.getElementById("timeline").disabled), true);
    assert.equal(await focused(), "answer-1");
    assertBefore(await view(tab), a, b, 1, "before step 1");
    // Step 1 right, by Tab and Enter from the first answer.
    for (let n = 0; n < 8 && await focused() !== `answer-${answers[0]}`; ++n)
      await tab.press(chord("Tab"));
    await tab.press(chord("Enter"));
    let seen = await view(tab);
    assert.match(seen.sentence, /^Верно\. /);
    assert.equal(seen.step, "Шаг 1 из 5");
    assert.equal(await attribute(`answer-${answers[0]}`, "aria-pressed"), "true");
    assert.equal(await tally(), "Верных ответов: 1 из 1.");
    // The next question by its own button, then step 2 wrong, by a click.
    await tab.press(chord("Tab"));
    assert.equal(await focused(), "next-question");
    await tab.press(chord("Enter"));
    assertBefore(await view(tab), a, b, 2, "before step 2");
    await tab.click("#answer-3");
    seen = await view(tab);
    assert.match(seen.sentence, /^Неверно\. /);
    assert.ok(seen.sentence.includes(`Проверка ${answers[1]}:`), `the reason names the deciding check: ${seen.sentence}`);
    assertMoment({ ...seen, sentence: `i = 2, j = 1. Проверка 4: ${seen.sentence.replace(/^.*(теперь [ij] = \d+\.).*$/, "$1")}` },
      a, b, 2, "answered step 2");
    for (let other = 1; other <= 4; ++other)
      assert.equal(await attribute(`answer-${other}`, "aria-disabled"), "true", "answered once");
    assert.equal(await tally(), "Верных ответов: 1 из 2.");
    // Back to step 1: shown with its answer, judged no more.
    await tab.click("#back");
    assert.match((await view(tab)).sentence, /^Верно\. Проверка 4:/);
    await tab.evaluate(() => document.getElementById("answer-1").click());
    assert.equal(await tally(), "Верных ответов: 1 из 2.", "one answer per step");
  }],
];

// Links to a moment, each opened as a new page: the moment, the fields, a
// half step in the separator in force; one that does not fit; and the
// address while stepping.
const linkTests = [
  ["a link opens its moment; stepping writes the moment into the address", async (open, separator) => {
    await open("#a=2;5;1&b=2;1;1&k=2", async (tab) => {
      assertMoment(await view(tab), [5, 6], [1, 2], 2, "a link to step 2");
      assert.deepEqual(await tab.evaluate(() => ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"]
        .map((id) => document.getElementById(id).value)), ["2", "5", "1", "2", "1", "1"]);
      await tab.click("#next");
      await tab.waitFor(() => decodeURIComponent(location.hash) === "#a=2;5;1&b=2;1;1&k=3");
    });
    await open("#a=2;0.5;1&b=1;1;0&k=3", async (tab) => {
      assertMoment(await view(tab), [0.5, 1.5], [1], 3, "halves", separator);
      assert.equal(await tab.evaluate(() => document.getElementById("Edit2").value), `0${separator}5`);
    });
  }],
  ["a link that does not fit is ignored with one line, and the page works as ever", async (open) => {
    await open("#a=3;0;2&b=2;2;1&k=6", async (tab) => {
      assert.match(await tab.evaluate(() => document.getElementById("problem").textContent),
        /^Ссылка не подошла: .* Показан первый пример\.$/);
      assertMoment(await view(tab), a, b, 0, "a step beyond the merge");
      await tab.click("#next");
      assertMoment(await view(tab), a, b, 1, "then Next");
    });
  }],
];

export function lessonIn(name, launch) {
  describe(`the method's page in ${name}`, { concurrency: 1 }, () => {
    for (const language of engineLanguages) {
      describe(language.name, { concurrency: 1 }, () => {
        const own = session(launch, language);
        for (const mode of modes) {
          describe(mode, { concurrency: 1 }, () => {
            const page = () => `${own.site(mode)}/sort_sliyaniem/index.html`;
            const open = (hash, body) => visit(own.tab, `${page()}${hash}`, "#stepper[data-ready]", body);
            for (const [title, body] of lessonTests)
              test(title, () => open("", body));
            for (const [title, body] of linkTests)
              test(title, () => body(open, language.separator[name]));
          });
        }
      });
    }
  });
}

// The engine's own console, which its tabs do not show (load(language, url):
// the lines of its errors while a browser of its own loads url), on each
// page, served and from disk.
export function loadErrorsIn(name, load) {
  describe(`${name}'s own console while each page loads`, { concurrency: 4 }, () => {
    let server;
    before(async () => {
      requireSite();
      server = await serve();
    });
    after(() => server?.close());
    for (const language of engineLanguages) {
      for (const mode of modes) {
        for (const page of ["index.html", "sort_sliyaniem/index.html"]) {
          test(`${language.name}, ${mode}: ${page}`, async () => {
            const site = mode === "served" ? server.origin : `file://${siteDir}`;
            assert.deepEqual(await load(language, `${site}/${page}`), []);
          });
        }
      }
    }
  });
}
