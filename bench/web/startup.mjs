// The form's start-up in the browser against a bare page: the time from
// navigation to the form being ready (the focus in Edit1), for the site's
// form and for a static page of the same elements and styles with nothing to
// run (autofocus on Edit1), loaded in turns in fresh browser contexts (no
// cache, no service worker), 3 rounds not counted, then ROUNDS (25) of each;
// the median of each and the median of the pairs' ratios. Then the sizes of
// the module and the scripts in bytes.
//   node bench/web/startup.mjs [rounds]      (after cmake --build --preset web)
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync, cpSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launch, serve, siteDir } from "../../tests/web/support.mjs";

const rounds = Number(process.argv[2] || process.env.ROUNDS || 25);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The bare page: the form's elements as the module builds them, taken from
// the built page itself, with no script and the focus set by the page.
async function bareCopy(browser, origin) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  await page.locator("#Button5").waitFor();
  const body = await page.evaluate(() => {
    const copy = document.body.cloneNode(true);
    copy.querySelectorAll("script, noscript").forEach((element) => element.remove());
    copy.querySelector("#Edit1").setAttribute("autofocus", "");
    return copy.outerHTML;
  });
  await context.close();
  const html = readFileSync(path.join(siteDir, "index.html"), "utf8")
    .replace(/<script[^>]*><\/script>\n?/, "")
    .replace(/<link rel="manifest"[^>]*>\n?/, "")
    .replace(/<body[\s\S]*<\/body>/, body);
  const folder = mkdtempSync(path.join(os.tmpdir(), "merge-demo-bare-"));
  cpSync(siteDir, folder, { recursive: true });
  writeFileSync(path.join(folder, "bare.html"), html);
  return folder;
}

// Milliseconds from the start of navigation to the focus in Edit1, and to
// the first frame after it (the second animation frame has the first one
// painted), by the page's own clock.
async function load(browser, url) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.readyAt = new Promise((resolve) => {
      const check = () => {
        if (document.activeElement?.id !== "Edit1")
          return requestAnimationFrame(check);
        const focused = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(() => resolve([focused, performance.now()])));
      };
      document.addEventListener("focusin", check, { capture: true, once: true });
      requestAnimationFrame(check);
    });
  });
  await page.goto(url);
  const times = await page.evaluate(() => window.readyAt);
  await context.close();
  return times;
}

const browser = await launch();
const site = await serve();
const folder = await bareCopy(browser, site.origin);
const bare = await serve(folder);
const form = [];
const plain = [];
const ratios = [];
const painted = { form: [], bare: [], ratios: [] };
for (let round = -3; round < rounds; ++round) {
  // In turns, each pair in either order.
  const order = round % 2 === 0 ? ["form", "bare"] : ["bare", "form"];
  const times = {};
  for (const which of order)
    times[which] = await load(browser, which === "form" ? `${site.origin}/` : `${bare.origin}/bare.html`);
  if (round < 0)
    continue;
  form.push(times.form[0]);
  plain.push(times.bare[0]);
  ratios.push(times.form[0] / times.bare[0]);
  painted.form.push(times.form[1]);
  painted.bare.push(times.bare[1]);
  painted.ratios.push(times.form[1] / times.bare[1]);
}
await browser.close();
await site.close();
await bare.close();
rmSync(folder, { recursive: true, force: true });

const size = (file) => statSync(path.join(siteDir, file)).size;
console.log(`start-up, median of ${rounds} loads each in turns: form ${median(form).toFixed(1)} ms, bare page ${median(plain).toFixed(1)} ms, ratio ${median(ratios).toFixed(3)} (median of the pairs' ratios)`);
console.log(`to the frame after it: form ${median(painted.form).toFixed(1)} ms, bare page ${median(painted.bare).toFixed(1)} ms, ratio ${median(painted.ratios).toFixed(3)}`);
console.log(`merge-demo.wasm ${size("merge-demo.wasm")} bytes; merge-demo.js ${size("merge-demo.js")} bytes, sw.js ${size("sw.js")} bytes, together ${size("merge-demo.js") + size("sw.js")} bytes`);
