// The pages' markup by the W3C Nu HTML Checker (npm vnu-jar, run on
// Debian's Java): no error on either page as the site serves it, nor after
// the scripts have run and the lesson has taken steps.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, requireSite, serve, siteDir } from "./support.mjs";

const vnu = createRequire(import.meta.url)("vnu-jar");

// The checker's errors on files, one line each ("file":line.column: message).
function errors(files) {
  try {
    execFileSync("java", ["-jar", vnu, "--errors-only", ...files], { stdio: ["ignore", "pipe", "pipe"] });
    return [];
  } catch (failure) {
    if (failure.status !== 1)
      throw failure;
    return failure.stderr.toString().trim().split("\n");
  }
}

describe("the pages' markup", () => {
  let server;
  let browser;
  let folder;
  before(async () => {
    requireSite();
    server = await serve();
    browser = await launch();
    folder = mkdtempSync(path.join(os.tmpdir(), "merge-demo-markup-"));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    rmSync(folder, { recursive: true, force: true });
  });

  test("as the site serves them, neither page has an error", () => {
    assert.deepEqual(errors([path.join(siteDir, "index.html"), path.join(siteDir, "sort_sliyaniem/index.html")]), []);
  });

  test("after the scripts have run and a box, a merge and steps of the lesson are shown, neither has one", async () => {
    const page = await browser.newPage();
    await page.goto(`${server.origin}/`);
    await page.locator("#Form1[data-ready]").waitFor();
    await page.click("#Button4");
    await page.fill("#Edit1", "");
    await page.click("#Button1");
    await page.locator("dialog.box[open]").waitFor();
    const form = path.join(folder, "form.html");
    writeFileSync(form, await page.content());
    await page.goto(`${server.origin}/sort_sliyaniem/`);
    await page.click("#start");
    for (let step = 0; step < 3; ++step)
      await page.click("#next");
    await page.click("#quiz");
    const method = path.join(folder, "method.html");
    writeFileSync(method, await page.content());
    await page.close();
    assert.deepEqual(errors([form, method]), []);
  });
});
