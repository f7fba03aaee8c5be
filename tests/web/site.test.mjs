// The site as a whole: its policy, nothing asked of any other origin,
// nothing stored but the service worker's cache, offline after one visit,
// and the files a static host serves.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, requireSite, serve, siteDir } from "./support.mjs";

const pages = ["/", "/sort_sliyaniem/"];

describe("the site", () => {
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

  test("each page's policy allows scripts of the site alone, WebAssembly, no inline code and no eval", () => {
    for (const file of ["index.html", "sort_sliyaniem/index.html"]) {
      const html = readFileSync(path.join(siteDir, file), "utf8");
      const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)?.[1];
      assert.ok(policy, `${file} has a policy`);
      const directives = new Map(policy.split(";").map((part) => part.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
      assert.deepEqual(directives.get("default-src"), ["'none'"], file);
      assert.deepEqual(directives.get("script-src"), ["'self'", "'wasm-unsafe-eval'"], file);
      for (const [name, values] of directives)
        assert.ok(!values.includes("'unsafe-inline'") && !values.includes("'unsafe-eval'"), `${file}: ${name}`);
      assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, `${file} has no inline script`);
      assert.doesNotMatch(html, /\son[a-z]+=/, `${file} has no inline handler`);
    }
  });

  test("using both pages asks nothing of another origin, breaks no rule of the policy and stores nothing", async () => {
    const context = await browser.newContext({ locale: "ru-RU" });
    const elsewhere = [];
    // Every request of the context, service worker's included.
    await context.route("**/*", (route) => {
      const url = new URL(route.request().url());
      if (url.origin !== server.origin)
        elsewhere.push(url.href);
      return url.origin === server.origin ? route.continue() : route.abort();
    });
    const page = await context.newPage();
    const violations = [];
    await page.exposeFunction("reportViolation", (text) => violations.push(text));
    await page.addInitScript(() => document.addEventListener("securitypolicyviolation",
      (event) => window.reportViolation(`${event.violatedDirective} ${event.blockedURI}`)));
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(`${server.origin}/`);
    await page.locator("#Form1[data-ready]").waitFor();
    await page.click("#Button4");
    await page.click("#Button1"); // may show nothing new, but runs the handlers again
    await page.click("#Button5");
    await page.click("#Button1");
    await page.getByRole("button", { name: "OK" }).click();
    await page.goto(`${server.origin}/sort_sliyaniem/`);
    await page.locator("#stepper[data-ready]").waitFor();
    await page.click("#to-end");
    const stored = await page.evaluate(async () => ({
      cookie: document.cookie,
      local: localStorage.length,
      session: sessionStorage.length,
      databases: (await indexedDB.databases()).length,
    }));
    assert.deepEqual(stored, { cookie: "", local: 0, session: 0, databases: 0 });
    assert.deepEqual(await context.cookies(), []);
    assert.deepEqual(elsewhere, []);
    assert.deepEqual(violations, []);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("after one visit both pages work offline, the link's address without its final / included", async () => {
    const own = await serve();
    const context = await browser.newContext({ locale: "ru-RU" });
    const page = await context.newPage();
    await page.goto(`${own.origin}/`);
    await page.locator("#Form1[data-ready]").waitFor();
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    });
    // Nothing answers any more.
    await own.close();
    await context.setOffline(true);
    const served = own.requests.length;
    await page.reload();
    await page.locator("#Form1[data-ready]").waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.id), "Edit1");
    await page.evaluate(() => { for (const [id, v] of [["Edit1", "2"], ["Edit2", "1"], ["Edit3", "1"]]) document.getElementById(id).value = v; });
    await page.click("#Button1");
    assert.equal(await page.inputValue("#Memo1"), "1   2   ");
    await page.goto(`${own.origin}/sort_sliyaniem`);
    assert.equal(page.url(), `${own.origin}/sort_sliyaniem/`);
    await page.locator("#stepper[data-ready]").waitFor();
    await page.click("#to-end");
    assert.equal(await page.textContent("#merged-line"), "0   2   2   3   4   ");
    assert.equal(own.requests.length, served, "no request reached the server");
    await context.close();
  });

  test("each page's module and its scripts are within their budgets", (t) => {
    const size = (file) => statSync(path.join(siteDir, file)).size;
    // And for a page opened from disk, each module in base64 in a script.
    const budgets = [
      ["merge-demo.wasm", 64], ["merge-lesson.wasm", 96],
      ["merge-demo.js", 24], ["merge-lesson.js", 32], ["early.js", 6], ["sw.js", 4],
      ["merge-demo.wasm.js", 88], ["merge-lesson.wasm.js", 128],
    ];
    for (const [file, kib] of budgets) {
      t.diagnostic(`${file} ${size(file)} bytes`);
      assert.ok(size(file) <= kib * 1024, `${file} is ${size(file)} bytes, more than ${kib} KiB`);
    }
  });

  test("the manifest names the program, its icons and the pages' start", async () => {
    const manifest = JSON.parse(readFileSync(path.join(siteDir, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "Сортировка слиянием");
    assert.equal(manifest.lang, "ru");
    assert.equal(manifest.start_url, "./");
    for (const icon of manifest.icons)
      assert.ok(statSync(path.join(siteDir, icon.src)).size > 0, icon.src);
    for (const page of pages) {
      const html = readFileSync(path.join(siteDir, page.slice(1), "index.html"), "utf8");
      assert.match(html, /<link rel="manifest" href="(\.\.\/)?manifest\.webmanifest">/, page);
    }
  });
});
