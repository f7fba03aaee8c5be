// The web tests' other engines: Debian's Firefox ESR over WebDriver BiDi
// (puppeteer-core, which downloads no browser) and WebKitGTK, the engine of
// Safari, over WebDriver (selenium-webdriver with Debian's WebKitWebDriver
// and its MiniBrowser, on an Xvfb display of the tests' own). Each engine
// opens its pages as tabs of the interface that driver.mjs describes, with
//   goto(url)                the page, loaded afresh (also where only its
//                            fragment differs from the one shown)
//   waitFor(fn, arg)         until fn(arg) is true in the page (5 s at most)
//   errors()                 the console's errors and the page's uncaught
//                            errors and broken rules of its policy since
//                            the last goto
//   close()
// and each runs under one of engineLanguages.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { createServer, connect } from "node:net";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { Builder, By } from "selenium-webdriver";

// The languages each engine runs under: the environment of a session
// started with LANG=C.UTF-8, whose browser then reports its own language
// (Firefox its build's, en-US; WebKitGTK "C", which is no language tag), and
// a Russian and an English one: Firefox's by its preferences, WebKitGTK's by
// the environment of the browser's process. reported is what each browser
// then gives as navigator.language, separator the decimal separator the
// pages must take from it (the pages' own language, Russian, where the tag
// is none).
export const engineLanguages = [
  { name: "C.UTF-8", env: { LANG: "C.UTF-8" }, accept: null,
    reported: { firefox: "en-US", webkit: "C" }, separator: { firefox: ".", webkit: "," } },
  { name: "ru-RU", env: { LANG: "ru_RU.UTF-8", LANGUAGE: "ru_RU" }, accept: "ru-RU, ru",
    reported: { firefox: "ru-RU", webkit: "ru-RU" }, separator: { firefox: ",", webkit: "," } },
  { name: "en-US", env: { LANG: "en_US.UTF-8", LANGUAGE: "en_US" }, accept: "en-US, en",
    reported: { firefox: "en-US", webkit: "en-US" }, separator: { firefox: ".", webkit: "." } },
];

// The WebDriver key of each key name of the scenarios.
const keys = {
  Tab: "\uE004", Enter: "\uE006", Escape: "\uE00C", Space: "\uE00D", Backspace: "\uE003", Delete: "\uE017",
  Insert: "\uE016", Home: "\uE011", End: "\uE010", Left: "\uE012", Right: "\uE014", Up: "\uE013", Down: "\uE015",
};
const modifierKeys = { ctrl: "\uE009", shift: "\uE008", alt: "\uE00A" };
const keyOf = (chord) => keys[chord.key] ?? chord.key.toLowerCase();
const modifiersOf = (chord) => ["ctrl", "shift", "alt"].filter((name) => chord[name]).map((name) => modifierKeys[name]);

// "Ctrl+Shift+Left" as a chord.
export function chord(text) {
  const parts = text.split("+");
  const key = parts.pop();
  return { ctrl: parts.includes("Ctrl"), shift: parts.includes("Shift"), alt: parts.includes("Alt"), key };
}

// What a page of WebKitGTK's reports as going wrong from the moment this
// runs in it, once the page has loaded (its WebDriver tells none; what the
// engine said before, its own console says: webkitLoadErrors).
function watchErrors() {
  if (window.mdErrors)
    return;
  const errors = window.mdErrors = [];
  window.addEventListener("error", (event) => errors.push(`uncaught: ${event.message}`));
  window.addEventListener("unhandledrejection", (event) => errors.push(`unhandled rejection: ${event.reason}`));
  document.addEventListener("securitypolicyviolation",
    (event) => errors.push(`policy: ${event.violatedDirective} ${event.blockedURI}`));
  const error = console.error;
  console.error = (...parts) => {
    errors.push(`console: ${parts.join(" ")}`);
    error.apply(console, parts);
  };
}

// Whether a load of to from from would only move to another fragment of
// the same document, not load it afresh.
function sameDocument(from, to) {
  const path = (address) => address.split("#")[0];
  return path(from) === path(to) && (from.includes("#") || to.includes("#"));
}

// Until test(), polled, is true, or timeout ms have passed.
async function poll(test, timeout, what) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await test())
      return;
    if (Date.now() > end)
      throw new Error(`waited ${timeout} ms for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A glibc locale of each language, made once in a folder of the tests'
// own (LOCPATH), since a machine may have none but C.UTF-8: without its
// locale GTK falls back to C and WebKitGTK reports en-US whatever LANG says.
let locales = null;
function localeFolder() {
  if (locales)
    return locales;
  locales = scratchFolder("locales");
  for (const locale of ["ru_RU", "en_US"]) {
    // localedef warns about parts of the definition and exits 1; the
    // locale is made all the same.
    try {
      execFileSync("localedef", ["-i", locale, "-f", "UTF-8", path.join(locales, `${locale}.UTF-8`)], { stdio: "ignore" });
    } catch {}
    if (!existsSync(path.join(locales, `${locale}.UTF-8`)))
      throw new Error(`localedef could not make ${locale}.UTF-8 (tools/install-deps.sh engines installs locales)`);
  }
  return locales;
}

// What the tests' process started and made, ended and removed with it,
// also when it is ended by a signal.
const children = [];
const scratch = [];
process.on("exit", () => {
  // Each child leads a process group of its own, with what it started.
  children.filter((child) => child.exitCode === null).forEach((child) => {
    try {
      process.kill(-child.pid, "SIGTERM");
    } catch {}
  });
  scratch.forEach((folder) => rmSync(folder, { recursive: true, force: true }));
});
for (const signal of ["SIGINT", "SIGTERM"])
  process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
function scratchFolder(name) {
  const folder = mkdtempSync(path.join(os.tmpdir(), `merge-demo-${name}-`));
  scratch.push(folder);
  return folder;
}

// The environment of a browser under language: a home of its own, the
// language's locale and, for WebKitGTK, the display.
function browserEnvironment(language, extra = {}) {
  const home = scratchFolder("home");
  return {
    PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: path.join(home, ".config"), XDG_CACHE_HOME: path.join(home, ".cache"),
    XDG_DATA_HOME: path.join(home, ".local/share"), XDG_RUNTIME_DIR: scratchFolder("runtime"), TMPDIR: os.tmpdir(),
    LOCPATH: localeFolder(), ...language.env, ...extra,
  };
}

// Firefox ESR: MERGE_DEMO_FIREFOX, or Debian's.
export const firefoxPath = () => process.env.MERGE_DEMO_FIREFOX || "/usr/bin/firefox-esr";

// Firefox's preferences beyond puppeteer's profile: Firefox's own rules for
// pages from disk and for pop-ups, which that profile relaxes; the page's
// clipboard without its paste prompt, as the Chromium tests grant it; and
// nothing that reaches out of the machine: every address but the loopback
// goes to a proxy on a port where no one listens.
function firefoxPreferences(language) {
  const preferences = {
    "security.fileuri.strict_origin_policy": true,
    "dom.disable_open_during_load": true,
    "dom.events.testing.asyncClipboard": true,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.allow_hijacking_localhost": false,
    "network.trr.mode": 5,
    "network.dns.disablePrefetch": true,
    "network.predictor.enabled": false,
    "network.captive-portal-service.enabled": false,
    "network.connectivity-service.enabled": false,
    "dom.push.connection.enabled": false,
  };
  if (language.accept) {
    preferences["intl.accept_languages"] = language.accept;
    preferences["intl.locale.requested"] = language.accept.split(",")[0];
  }
  return preferences;
}

// A page of Firefox's, through puppeteer's page over BiDi.
class FirefoxTab {
  constructor(engine, page) {
    this.engine = engine;
    this.seen = [];
    this.take(page);
  }

  take(page) {
    this.page = page;
    this.engine.own.add(page);
    page.on("console", (message) => message.type() === "error" && this.seen.push(`console: ${message.text()}`));
    // Uncaught errors, and rules of the policy broken.
    page.on("pageerror", (error) => this.seen.push(`page: ${error.message}`));
  }

  // With the focus in the page, as a page a user opens. A page that let it
  // go with Tab to the browser's own bar leaves it there for the next one
  // (a click into that page does not take it back): a new tab has it.
  async goto(url) {
    if (!await this.page.evaluate(() => document.hasFocus())) {
      const old = this.page;
      this.take(await this.engine.newPage());
      await this.close(old);
    }
    if (sameDocument(this.page.url(), url))
      await this.page.goto("about:blank");
    this.seen = [];
    await this.page.goto(url, { waitUntil: "load" });
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  waitFor(fn, arg, timeout = 5000) {
    return poll(() => this.evaluate(fn, arg), timeout, `${fn}`);
  }

  // At the middle of the element, scrolled into view as for a user's click
  // (puppeteer's own click waits frames to find the point, over BiDi ten
  // times as long).
  async click(selector, nth = 0) {
    const point = await this.evaluate(([selector, nth]) => {
      const element = document.querySelectorAll(selector)[nth];
      if (!element)
        return null;
      element.scrollIntoView({ block: "nearest", inline: "nearest" });
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, [selector, nth]);
    if (!point)
      throw new Error(`no element ${nth} of ${selector}`);
    await this.page.mouse.click(point.x, point.y);
  }

  async press(chord) {
    const modifiers = modifiersOf(chord);
    for (const modifier of modifiers)
      await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(keyOf(chord));
    for (const modifier of modifiers.reverse())
      await this.page.keyboard.up(modifier);
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  // The context menu's Paste and Shift+Insert run the same command of
  // Firefox's (cmd_paste), which no script of a page reaches (its
  // execCommand("paste") fires no beforeinput).
  paste() {
    return this.press({ shift: true, key: "Insert" });
  }

  // The browser's own list of its tabs holds each tab that a page opened
  // once the action that opened it is done (no wait needed, as a busy
  // Chromium needs one); puppeteer's page of each may come a moment later.
  async takeOpened() {
    const { result } = await this.engine.browser.connection.send("browsingContext.getTree", { maxDepth: 0 });
    const count = result.contexts.length - this.engine.own.size;
    if (count === 0)
      return [];
    // The tabs of the browser's that no test opened.
    const opened = async () => {
      const pages = await Promise.all(this.engine.opened.map((target) => target.page()));
      return pages.filter((page) => page && !page.isClosed() && !this.engine.own.has(page));
    };
    await poll(async () => (await opened()).length >= count, 5000, `${count} opened tabs`);
    const taken = [];
    const tabs = await opened();
    this.engine.opened.length = 0;
    for (const tab of tabs) {
      // A tab opened without an opener starts at about:blank.
      await poll(() => tab.url() !== "about:blank", 5000, "the opened tab's address");
      await tab.waitForFunction(() => document.readyState === "complete", { timeout: 5000 });
      taken.push({ url: tab.url(), detached: await tab.evaluate(() => window.opener === null) });
      await tab.close();
      await this.page.bringToFront();
    }
    return taken;
  }

  errors() {
    return [...this.seen];
  }

  async close(page = this.page) {
    await page.close();
    this.engine.own.delete(page);
  }
}

// Firefox ESR headless under language, its window width × height.
export async function launchFirefox({ language, width, height }) {
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefoxPath(),
    headless: true,
    defaultViewport: { width, height },
    extraPrefsFirefox: firefoxPreferences(language),
    env: browserEnvironment(language),
  });
  const engine = {
    name: "firefox",
    browser,
    opened: [], // the browser's new tabs, not yet taken
    own: new Set(), // the tests' tabs among them
    cannot: new Map(),
    version: await browser.version(),
    newPage: () => browser.newPage(),
    async newTab() {
      return new FirefoxTab(engine, await browser.newPage());
    },
    close: () => browser.close(),
  };
  browser.on("targetcreated", (target) => target.type() === "page" && engine.opened.push(target));
  // Its own first tab is no page's.
  for (const page of await browser.pages())
    engine.own.add(page);
  return engine;
}

// An X display of the tests' own, started at the first need and ended with
// the tests' process; Xvfb picks a free one.
let display = null;
function xDisplay() {
  display ??= new Promise((resolve, reject) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "ignore", "pipe", "pipe"], detached: true });
    let number = "";
    let said = "";
    xvfb.stdio[3].on("data", (data) => {
      number += data;
      if (number.includes("\n")) {
        // It keeps the tests' process alive no more: it ends with it.
        xvfb.unref();
        xvfb.stdio[3].unref();
        xvfb.stderr.unref();
        resolve(`:${number.trim()}`);
      }
    });
    xvfb.stderr.on("data", (data) => { said += data; });
    xvfb.on("error", reject);
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${said.slice(-400)}`)));
    children.push(xvfb);
  });
  return display;
}

// WebKitGTK's MiniBrowser: MERGE_DEMO_MINIBROWSER, or Debian's, of
// whichever API version it has.
export function miniBrowserPath() {
  if (process.env.MERGE_DEMO_MINIBROWSER)
    return process.env.MERGE_DEMO_MINIBROWSER;
  const lib = "/usr/lib";
  for (const triplet of readdirSync(lib).filter((name) => name.endsWith("-linux-gnu"))) {
    for (const version of ["webkit2gtk-4.1", "webkit2gtk-4.0", "webkitgtk-6.0"]) {
      const candidate = path.join(lib, triplet, version, "MiniBrowser");
      if (existsSync(candidate))
        return candidate;
    }
  }
  throw new Error("no MiniBrowser of WebKitGTK (tools/install-deps.sh engines installs webkit2gtk-driver)");
}

// A port of the loopback that no one listens on now.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const listening = (port) => new Promise((resolve) => {
  const socket = connect(port, "127.0.0.1", () => {
    socket.end();
    resolve(true);
  });
  socket.on("error", () => resolve(false));
});

// fn(arg) run in the page through WebDriver, its promise awaited, an error
// brought back as one.
const asyncScript = (fn) => `const done = arguments[arguments.length - 1];
  Promise.resolve().then(() => (${fn})(arguments[0]))
    .then((value) => done({ value: value === undefined ? null : value }),
          (error) => done({ error: String(error && error.stack || error) }));`;

// A window of the MiniBrowser's, through the WebDriver session.
class WebKitTab {
  constructor(engine, handle) {
    this.engine = engine;
    this.driver = engine.driver;
    this.handle = handle;
  }

  async goto(url) {
    if (sameDocument(await this.driver.getCurrentUrl(), url))
      await this.driver.get("about:blank");
    await this.driver.get(url);
    await this.evaluate(watchErrors);
  }

  async evaluate(fn, arg) {
    const result = await this.driver.executeAsyncScript(asyncScript(fn), arg === undefined ? null : arg);
    if (result && "error" in result)
      throw new Error(`in the page: ${result.error}`);
    return result?.value;
  }

  waitFor(fn, arg, timeout = 5000) {
    return poll(() => this.evaluate(fn, arg), timeout, `${fn}`);
  }

  async click(selector, nth = 0) {
    const all = await this.driver.findElements(By.css(selector));
    if (!all[nth])
      throw new Error(`no element ${nth} of ${selector}`);
    await all[nth].click();
  }

  async press(chord) {
    const modifiers = modifiersOf(chord);
    let actions = this.driver.actions();
    for (const modifier of modifiers)
      actions = actions.keyDown(modifier);
    actions = actions.keyDown(keyOf(chord)).keyUp(keyOf(chord));
    for (const modifier of modifiers.reverse())
      actions = actions.keyUp(modifier);
    await actions.perform();
  }

  type(text) {
    return this.driver.actions().sendKeys(text).perform();
  }

  // The editor's Paste command, which the context menu runs; the page may
  // call it since the MiniBrowser runs with javascript-can-access-clipboard.
  paste() {
    return this.evaluate(() => document.execCommand("paste"));
  }

  // The session's windows hold each window that a page opened once the
  // action that opened it is done: no wait needed, as a busy Chromium needs
  // one.
  async takeOpened() {
    const known = this.engine.handles;
    const taken = [];
    for (const handle of (await this.driver.getAllWindowHandles()).filter((handle) => !known.has(handle))) {
      await this.driver.switchTo().window(handle);
      await poll(async () => (await this.driver.getCurrentUrl()) !== "about:blank", 5000, "the opened window's address");
      await poll(() => this.evaluate(() => document.readyState === "complete"), 5000, "the opened window's load");
      taken.push({ url: await this.driver.getCurrentUrl(), detached: await this.evaluate(() => window.opener === null) });
      await this.driver.close();
      await this.driver.switchTo().window(this.handle);
    }
    return taken;
  }

  errors() {
    return this.evaluate(() => window.mdErrors ?? []).catch((error) => [`the page is gone: ${error.message}`]);
  }

  async close() {
    await this.driver.switchTo().window(this.handle);
    await this.driver.close();
    this.engine.handles.delete(this.handle);
    await this.driver.switchTo().window(this.engine.home);
  }
}

// WebKitGTK's MiniBrowser under language, through a WebKitWebDriver of its
// own whose environment the browser inherits, its window width × height.
export async function launchWebKit({ language, width, height }) {
  const port = await freePort();
  const server = spawn("WebKitWebDriver", [`--port=${port}`],
    { env: browserEnvironment(language, { DISPLAY: await xDisplay() }), stdio: ["ignore", "pipe", "pipe"], detached: true });
  children.push(server);
  let said = "";
  const hear = (data) => { said = (said + data).slice(-4000); };
  server.stdout.on("data", hear);
  server.stderr.on("data", hear);
  const ended = new Promise((resolve) => server.on("exit", resolve));
  await poll(() => listening(port), 10000, `WebKitWebDriver on port ${port}`);
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary: miniBrowserPath(), args: ["--automation", "--javascript-can-access-clipboard=true"] },
  }).build();
  const home = await driver.getWindowHandle();
  const engine = {
    name: "webkit",
    driver,
    home,
    handles: new Set([home]),
    version: (await driver.getCapabilities()).get("browserVersion"),
    // The steps it cannot play, each with the reason (both checked against
    // a MiniBrowser of its own driven by XTest's real keys): chords that its
    // WebDriver sends without the key bindings GTK gives the same keys of a
    // keyboard, and Tab out of the page, which comes round to its first
    // control in a window under WebDriver.
    cannot: new Map([
      ...["Ctrl+Insert", "Shift+Insert", "Shift+Delete"].map((name) => [`press ${name}`,
        `WebKitWebDriver's ${name} reaches the page as a key but runs no GTK key binding (copy, paste, cut), as a keyboard's does`]),
      ["expect focus none", "under WebKitWebDriver, Tab past the page's last control comes round to its first, where a " +
        "MiniBrowser's own window moves on out of the page"],
    ]),
    // What the driver and the browser said last, for a failure's message.
    said: () => said,
    async newTab() {
      await driver.switchTo().newWindow("window");
      const handle = await driver.getWindowHandle();
      engine.handles.add(handle);
      await driver.manage().window().setRect({ width, height });
      return new WebKitTab(engine, handle);
    },
    async close() {
      await driver.quit().catch(() => {});
      process.kill(-server.pid, "SIGTERM");
      await ended;
    },
  };
  return engine;
}

// What WebKitGTK's own console says while a MiniBrowser of its own, under
// language, loads url: each line of its error messages, from the start of
// the page to its load (the engine's own, such as a directive of the policy
// that it does not know, which no script of the page sees). A MiniBrowser
// under WebDriver says none: its session is a private one, whose console
// the engine keeps to itself.
export async function webkitLoadErrors({ language, url }) {
  const browser = spawn(miniBrowserPath(), ["--exit-after-load", "--enable-write-console-messages-to-stdout=true", url],
    { env: browserEnvironment(language, { DISPLAY: await xDisplay() }), stdio: ["ignore", "pipe", "pipe"], detached: true });
  children.push(browser);
  let said = "";
  browser.stdout.on("data", (data) => { said += data; });
  browser.stderr.on("data", (data) => { said += data; });
  const timer = setTimeout(() => process.kill(-browser.pid, "SIGKILL"), 60000);
  const [code, signal] = await new Promise((resolve) => browser.on("exit", (...end) => resolve(end)));
  clearTimeout(timer);
  if (code !== 0)
    throw new Error(`the MiniBrowser ended with ${code ?? signal} loading ${url}: ${said.slice(-1000)}`);
  return said.split("\n").filter((line) => /\bCONSOLE\b.*\bERROR\b/.test(line));
}
