// Every scenario of the windows' shared file that the page plays, in the
// browser, under a Russian and an English browser language, at 1280 and at
// 360 pixels, each from a fresh page.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { PageDriver } from "./driver.mjs";
import { playsIn, run, windowScenarios } from "./scenario.mjs";
import { controlTable, languages, launch, requireSite, serve } from "./support.mjs";

const controls = new Map(controlTable().map((row) => [row.name, row]));
const scenarios = windowScenarios().filter((scenario) => playsIn(scenario, "web"));

// Four runs, each in a browser of its own (the clipboard and the focus are a
// browser's) and with a server of its own (a driver reads the addresses a
// page opened from its server's requests), one after the other: side by
// side on two cores they took longer and raced for the focus.
describe("the windows' scenarios in the browser", { concurrency: 1 }, () => {
  before(() => requireSite());

  // Both languages, on a desktop's screen and on a phone's, where the form
  // is one column.
  const runs = languages.flatMap((language) => [1280, 360].map((width) => ({ ...language, width })));
  for (const { locale, separator, width } of runs) {
    describe(`browser language ${locale}, ${width} px wide`, { concurrency: 1 }, () => {
      let server;
      let browser;
      let context;
      before(async () => {
        server = await serve();
        browser = await launch();
        // No service worker: each scenario's page comes from the server.
        context = await browser.newContext({ locale, serviceWorkers: "block", viewport: { width, height: 800 } });
        await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.origin });
      });
      after(async () => {
        await browser?.close();
        await server?.close();
      });

      for (const scenario of scenarios) {
        test(scenario.name, async () => {
          const page = await context.newPage();
          const errors = [];
          page.on("pageerror", (error) => errors.push(error.message));
          const driver = new PageDriver(page, { server, separator, controls });
          try {
            await page.goto(`${server.origin}/`);
            await page.locator("#Form1[data-ready]").waitFor();
            const failure = await run(scenario, driver, controls);
            assert.equal(failure, null, `${scenario.name} (line ${scenario.line})`);
            assert.deepEqual(errors, []);
          } finally {
            driver.detach();
            await page.close();
          }
        });
      }
    });
  }
});
