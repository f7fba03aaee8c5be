// What the web tests share: the built site served on 127.0.0.1, Debian's
// chromium driven headless through playwright-core (which downloads no
// browser), and the data that the site's build writes for them: the form's
// table of controls and the windows' scenarios.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
// The site of `cmake --build --preset web`, or another one, and the build's
// folder that holds it.
export const siteDir = path.resolve(process.env.MERGE_DEMO_SITE || path.join(repo, "build-web/site"));
export const buildDir = path.dirname(siteDir);

const types = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// A static server of root on 127.0.0.1 and a free port, as Python's
// http.server serves it: a folder's index.html, a folder named without its
// final "/" redirected to it. It keeps the path of every request it gets,
// with its Sec-Fetch-Mode ("navigate" for a page).
export async function serve(root = siteDir) {
  const requests = [];
  const server = createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    requests.push({ path: pathname, mode: request.headers["sec-fetch-mode"] ?? "" });
    let file = path.join(root, pathname);
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) {
      if (!pathname.endsWith("/")) {
        // Not kept by the browser, so that every test sees it asked for.
        response.writeHead(301, { Location: pathname + "/", "Cache-Control": "no-store" }).end();
        return;
      }
      file = path.join(file, "index.html");
    }
    if (!existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    // Open keep-alive connections too, which node 18 would wait for.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Debian's chromium: MERGE_DEMO_CHROMIUM, or chromium on the PATH.
export function chromiumPath() {
  if (process.env.MERGE_DEMO_CHROMIUM)
    return process.env.MERGE_DEMO_CHROMIUM;
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(folder, "chromium");
    if (folder && existsSync(candidate))
      return candidate;
  }
  throw new Error("no chromium on the PATH (tools/install-deps.sh web installs it)");
}

// Headless, with nothing that reaches out to the network on its own; the
// sandbox is off only for root, which it cannot run as.
// Chromium's switches for a browser that reaches out to nothing on its own:
// no background calls, and no host name resolves, so that even those it
// makes by name (sign-in, updates) stay on the machine.
export const quietArgs = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication",
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
];

const options = () => ({
  executablePath: chromiumPath(),
  headless: true,
  chromiumSandbox: process.getuid?.() !== 0,
  args: quietArgs,
});

export function launch() {
  return chromium.launch(options());
}

// A browser with a profile of its own in folder, as a user's is: not a
// private window. Returns its one context.
export function launchPersistent(folder) {
  return chromium.launchPersistentContext(folder, { ...options(), locale: "ru-RU", serviceWorkers: "block" });
}

// The languages the tests run under, with the decimal separator each must
// give the form.
export const languages = [
  { locale: "ru-RU", separator: "," },
  { locale: "en-US", separator: "." },
];

// What the site's build writes beside the site for these tests
// (tests/web/data/): a file of test-data/ in the build's folder, parsed.
function testData(file) {
  const where = path.join(buildDir, "test-data", file);
  if (!existsSync(where))
    throw new Error(`no ${where}: build the site: cmake --preset web && cmake --build --preset web`);
  return JSON.parse(readFileSync(where, "utf8"));
}

let controls = null;
function controlData() {
  controls ??= testData("controls.json");
  return controls;
}

// The form's table: for each control in creation order its name, kind,
// role, parent, rect (left, top, width, height), caption, tab index, and
// accessibleName and accessibleDescription ("" where it has none).
export function controlTable() {
  return controlData().controls;
}

// The controls that take the focus, in the order the table's Tab walks them.
export function tabOrder() {
  return controlData().tabOrder;
}

// The windows' shared scenarios (tests/scenarios/window.scenario) as its
// parser reads them: each with its name, line, windows and steps, each step
// with its line, words and body.
export function windowScenarios() {
  return testData("scenarios.json").scenarios;
}

// The site's files exist: the tests need a built site.
export function requireSite() {
  if (!existsSync(path.join(siteDir, "index.html")))
    throw new Error(`no site in ${siteDir}: build it with cmake --preset web && cmake --build --preset web`);
}
