// Every scenario of the windows' shared file, in the browser, under a
// Russian and an English browser language, each from a fresh page.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { PageDriver } from "./driver.mjs";
import { playsIn, run, windowScenarios } from "./scenario.mjs";
import { controlTable, languages, launch, requireSite, serve } from "./support.mjs";

const controls = new Map(controlTable().map((row) => [row.name, row]));
const scenarios = windowScenarios().filter((scenario) => playsIn(scenario, "web"));

describe("the windows' scenarios in the browser", () => {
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

  for (const { locale, separator } of languages) {
    describe(`browser language ${locale}`, () => {
      let context;
      before(async () => {
        // No service worker: each scenario's page comes from the server.
        context = await browser.newContext({ locale, serviceWorkers: "block", viewport: { width: 1280, height: 800 } });
        await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.origin });
      });
      after(() => context?.close());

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
