// What the pages ask of the browser beyond their elements, where the browser
// answers badly: a language that is no valid tag ("C" under LANG=C.UTF-8 in
// WebKitGTK, or an empty one) takes the page's language for the separator;
// a browser that cannot format numbers at all shows one error and the form
// goes on with the point, where it once aborted the module over and over.
// The pages opened from disk, as from a teacher's USB stick, start as
// served; a module that cannot start says so in one line, and the fields
// are plain fields.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launch, requireSite, serve, siteDir } from "./support.mjs";

// A page whose browser reports languages as its own.
async function withLanguages(browser, languages, setUp = () => {}) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  await context.addInitScript(({ languages, setUp }) => {
    Object.defineProperty(Navigator.prototype, "language", { get: () => languages[0] });
    Object.defineProperty(Navigator.prototype, "languages", { get: () => languages });
    new Function(setUp)();
  }, { languages, setUp: `(${setUp})()` });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error" || /Aborted/.test(message.text()))
      problems.push(message.text());
  });
  return { context, page, problems };
}

// What a number field keeps of "1.2,3": its separator decides.
async function typedInto(page, field) {
  await page.focus(field);
  await page.keyboard.type("1.2,3");
  return page.inputValue(field);
}

describe("the browser's languages", () => {
  let server;
  let browser;
  before(async () => {
    requireSite();
    server = await serve();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  // The pages' own language is Russian: its comma stands wherever the
  // browser's tag is none.
  const cases = [
    { languages: ["C"], kept: "12,3" },
    { languages: [""], kept: "12,3" },
    { languages: ["x-bad"], kept: "12,3" },
    { languages: ["C", "en-US"], kept: "1.23" },
    { languages: ["ru-RU"], kept: "12,3" },
    { languages: ["en-US"], kept: "1.23" },
    { languages: ["de-DE"], kept: "12,3" },
  ];
  for (const { languages, kept } of cases) {
    test(`${JSON.stringify(languages)}: both pages take the separator of ${kept.includes(",") ? "a comma" : "a point"}`, async () => {
      const { context, page, problems } = await withLanguages(browser, languages);
      try {
        await page.goto(`${server.origin}/`);
        await page.locator("#Form1[data-ready]").waitFor();
        assert.equal(await typedInto(page, "#Edit2"), kept, "the form's first element");
        await page.fill("#Edit1", "2");
        await page.fill("#Edit2", "");
        await page.focus("#Edit2");
        await page.keyboard.type(kept.includes(",") ? "0,5" : "0.5");
        await page.fill("#Edit3", "1");
        await page.click("#Button1");
        assert.equal(await page.inputValue("#Memo1"), kept.includes(",") ? "0,5   1,5   " : "0.5   1.5   ");
        await page.goto(`${server.origin}/sort_sliyaniem/`);
        await page.locator("#stepper[data-ready]").waitFor({ state: "attached" }).catch(() => {});
        await page.fill("#Edit2", "");
        assert.equal(await typedInto(page, "#Edit2"), kept, "the method page's first element");
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }

  test("a browser without number formats: one error on each page, then the point, and no abort", async () => {
    const broken = () => {
      Intl.NumberFormat = function () {
        throw new RangeError("no number format");
      };
    };
    const { context, page, problems } = await withLanguages(browser, ["ru-RU"], broken);
    try {
      for (const address of ["/", "/sort_sliyaniem/"]) {
        await page.goto(`${server.origin}${address}`);
        await page.locator("[data-ready]").first().waitFor({ state: "attached" });
        // The form reads the separator when it is idle, the method page at
        // the first key that needs it: either way one box comes.
        const box = page.locator("dialog.box[open]");
        if (await box.count() === 0) {
          await page.focus("#Edit2");
          await page.keyboard.press("1");
        }
        await box.waitFor();
        assert.equal(await box.getAttribute("data-icon"), "stop");
        assert.match(await box.locator(".box-text").textContent(),
          /^Браузер не знает числового формата ни одного из своих языков и языка страницы\.$/);
        await box.locator(".box-ok").click();
        await page.fill("#Edit2", "");
        assert.equal(await typedInto(page, "#Edit2"), "1.23", `${address}: the point stands`);
        assert.equal(await page.locator("dialog.box").count(), 0, `${address}: the error is shown once`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

describe("the pages from disk, and a start that fails", () => {
  let server;
  let browser;
  before(async () => {
    requireSite();
    server = await serve();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test("opened as files, both pages start: the filters, the random run, the link to the lesson and its steps", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("console", (message) => message.type() === "error" && problems.push(message.text().slice(0, 120)));
    try {
      await page.goto(`file://${siteDir}/index.html`);
      await page.locator("#Form1[data-ready]").waitFor();
      await page.focus("#Edit1");
      await page.keyboard.type("1a2");
      assert.equal(await page.inputValue("#Edit1"), "12");
      await page.click("#Button4");
      assert.notEqual(await page.inputValue("#Memo3"), "");
      const [lesson] = await Promise.all([context.waitForEvent("page"), page.click("#Label7")]);
      await lesson.waitForLoadState();
      // The lesson on the progressions the form showed, at step 0.
      assert.match(lesson.url(), new RegExp(`^file://${siteDir}/sort_sliyaniem/index\\.html#a=.*&k=0$`));
      lesson.on("console", (message) => message.type() === "error" && problems.push(message.text().slice(0, 120)));
      await lesson.click("#next");
      assert.match(await lesson.textContent("#step-counter"), /^Шаг 1 из \d+$/);
      assert.equal(await lesson.getAttribute(".back-link a", "href"), "../index.html");
      assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  const failures = [
    { name: "its script not loaded", block: true, why: "браузер не загрузил её файл (../merge-lesson.js).",
      formWhy: "браузер не загрузил её файл (merge-demo.js)." },
    { name: "no WebAssembly", setUp: () => { delete window.WebAssembly; }, why: "браузер не умеет выполнять WebAssembly.",
      formWhy: "браузер не умеет выполнять WebAssembly." },
  ];
  for (const { name, block, setUp, why, formWhy } of failures) {
    test(`a module that cannot start (${name}) says so in one line, and the fields are plain`, async () => {
      const context = await browser.newContext({ serviceWorkers: "block" });
      if (setUp)
        await context.addInitScript(setUp);
      if (block)
        await context.route(/merge-(demo|lesson)\.js$/, (route) => route.fulfill({ status: 404, body: "" }));
      const page = await context.newPage();
      try {
        for (const [address, reason] of [["/", formWhy], ["/sort_sliyaniem/", why]]) {
          await page.goto(`${server.origin}${address}`);
          const line = page.locator("#start-failed");
          await line.waitFor();
          assert.equal(await line.textContent(), `Программа не смогла запуститься: ${reason}`, address);
          assert.equal(await page.locator(".start-failed:not([hidden])").count(), 1, address);
          await page.fill("#Edit1", "");
          await page.focus("#Edit1");
          await page.keyboard.type("1a2");
          assert.equal(await page.inputValue("#Edit1"), "1a2", `${address}: a plain field`);
        }
      } finally {
        await context.close();
      }
    });
  }
});
