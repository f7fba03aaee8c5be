// The form's start-up in the browser against a bare page: for the site's
// form and for a static page of the same elements and styles with nothing
// to run (its scripts and its module's preload taken out), the time from
// navigation to the first contentful paint and to the focus in Edit1, and
// for the form alone the time until the module has taken the page over.
// Loaded in turns in fresh browser contexts (no cache, no service worker),
// 3 rounds not counted, then ROUNDS (25) of each; the medians of each and
// the medians of the pairs' ratios, with the spread of the ratios (the
// quartiles), which is what a shared machine moves. Then the sizes of the
// module and the scripts in bytes.
//   node bench/web/startup.mjs [rounds]      (after cmake --build --preset web)
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, serve, siteDir } from "../../tests/web/support.mjs";

const rounds = Number(process.argv[2] || process.env.ROUNDS || 25);
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q;
  const low = Math.floor(at);
  return sorted[low] + (sorted[Math.min(low + 1, sorted.length - 1)] - sorted[low]) * (at - low);
};
const median = (values) => quantile(values, 0.5);

// The bare page: the site's own page without its scripts, its module's
// preload and its manifest; Edit1 has the focus by the page's autofocus in
// both.
function bareCopy() {
  const html = readFileSync(path.join(siteDir, "index.html"), "utf8")
    .replace(/<script[^>]*><\/script>\n?/g, "")
    .replace(/<link rel="(manifest|preload)"[^>]*>\n?/g, "");
  const folder = mkdtempSync(path.join(os.tmpdir(), "merge-demo-bare-"));
  cpSync(siteDir, folder, { recursive: true });
  writeFileSync(path.join(folder, "bare.html"), html);
  return folder;
}

// Milliseconds from the start of navigation to the first contentful paint
// and to the focus in Edit1, by the page's own clock.
async function load(browser, url) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.focusedAt = new Promise((resolve) => {
      document.addEventListener("focusin", (event) => {
        if (event.target.id === "Edit1")
          resolve(performance.now());
      }, { capture: true });
    });
    window.paintedAt = new Promise((resolve) => {
      new PerformanceObserver((list) => {
        const paint = list.getEntriesByName("first-contentful-paint")[0];
        if (paint)
          resolve(paint.startTime);
      }).observe({ type: "paint", buffered: true });
    });
  });
  await page.goto(url);
  const times = await page.evaluate(async () => [await window.paintedAt, await window.focusedAt]);
  await context.close();
  return times;
}

const browser = await launch();
const site = await serve();
const folder = bareCopy();
const bare = await serve(folder);
const figures = { form: { paint: [], focus: [], ready: [] }, bare: { paint: [], focus: [] } };
const ratios = { paint: [], focus: [] };
for (let round = -3; round < rounds; ++round) {
  // In turns, each pair in either order.
  const order = round % 2 === 0 ? ["form", "bare"] : ["bare", "form"];
  const times = {};
  for (const which of order)
    times[which] = await load(browser, which === "form" ? `${site.origin}/` : `${bare.origin}/bare.html`);
  if (round < 0)
    continue;
  for (const [k, name] of ["paint", "focus"].entries()) {
    figures.form[name].push(times.form[k]);
    figures.bare[name].push(times.bare[k]);
    ratios[name].push(times.form[k] / times.bare[k]);
  }
}
// The module's taking over, measured alone: the time the page's data-ready
// appears, polled each frame.
for (let round = 0; round < rounds; ++round) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.readyAt = new Promise((resolve) => {
      const check = () => (document.querySelector("#Form1[data-ready]") ? resolve(performance.now())
        : requestAnimationFrame(check));
      requestAnimationFrame(check);
    });
  });
  await page.goto(`${site.origin}/`);
  figures.form.ready.push(await page.evaluate(() => window.readyAt));
  await context.close();
}
await browser.close();
await site.close();
await bare.close();
rmSync(folder, { recursive: true, force: true });

const ms = (values) => `${median(values).toFixed(1)} ms`;
const spread = (values) => `${quantile(values, 0.25).toFixed(3)} to ${quantile(values, 0.75).toFixed(3)}`;
console.log(`start-up, medians of ${rounds} loads each in turns:`);
for (const [name, what] of [["paint", "first contentful paint"], ["focus", "focus in Edit1"]]) {
  console.log(`  ${what}: form ${ms(figures.form[name])}, bare page ${ms(figures.bare[name])}, ratio ` +
    `${median(ratios[name]).toFixed(3)} (median of the pairs' ratios; quartiles ${spread(ratios[name])})`);
}
console.log(`  the module has taken the form over: ${ms(figures.form.ready)} (by the next frame)`);
const size = (file) => statSync(path.join(siteDir, file)).size;
console.log(`merge-demo.wasm ${size("merge-demo.wasm")} bytes; merge-demo.js ${size("merge-demo.js")} bytes, ` +
  `early.js ${size("early.js")} bytes, sw.js ${size("sw.js")} bytes`);
