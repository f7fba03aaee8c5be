// One step of the method page's view at 99 + 99 elements, the largest
// merge: the time from a press of Next to the page laid out again with the
// new moment (the cells that changed, the sentence, the counters, the lit
// check, the timeline, the address, each row scrolled to its moment), for
// every step of the merge forwards and then backwards, in headless
// chromium, at full speed and with the processor slowed four times as
// Lighthouse slows it for a phone. The median and the 95th percentile of
// the steps; the target is one frame's share, 4 ms. Then a jump over the
// whole timeline.
//   node bench/web/lesson-step.mjs      (after cmake --build --preset web)
import { launch, serve } from "../../tests/web/support.mjs";

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.round((sorted.length - 1) * q))];
};

const browser = await launch();
const site = await serve();
for (const slowdown of [1, 4]) {
  const context = await browser.newContext({ serviceWorkers: "block", viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${site.origin}/sort_sliyaniem/#a=99;0;2&b=99;1;2&k=0`);
  await page.locator("#stepper[data-ready]").waitFor();
  const session = await context.newCDPSession(page);
  await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  const times = await page.evaluate(() => {
    const next = document.getElementById("next");
    const back = document.getElementById("back");
    const view = document.getElementById("step-view");
    const step = (button) => {
      const start = performance.now();
      button.click();
      view.getBoundingClientRect();
      document.body.offsetHeight; // style and layout of the whole page
      return performance.now() - start;
    };
    const forwards = [];
    for (let k = 0; k < 198; ++k)
      forwards.push(step(next));
    const backwards = [];
    for (let k = 0; k < 198; ++k)
      backwards.push(step(back));
    const timeline = document.getElementById("timeline");
    const jump = (value) => {
      const start = performance.now();
      timeline.value = String(value);
      timeline.dispatchEvent(new Event("input"));
      document.body.offsetHeight;
      return performance.now() - start;
    };
    return { forwards, backwards, jumps: [jump(198), jump(0)], end: document.getElementById("step-counter").textContent };
  });
  await session.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  const steps = [...times.forwards, ...times.backwards];
  console.log(`99 + 99, processor ${slowdown === 1 ? "at full speed" : `slowed ${slowdown} times`}: one step ` +
    `median ${quantile(steps, 0.5).toFixed(2)} ms, 95th percentile ${quantile(steps, 0.95).toFixed(2)} ms, ` +
    `longest ${Math.max(...steps).toFixed(2)} ms (${steps.length} steps); the timeline from 0 to 198 ` +
    `${times.jumps[0].toFixed(2)} ms and back ${times.jumps[1].toFixed(2)} ms (${times.end})`);
  await context.close();
}
await browser.close();
await site.close();
