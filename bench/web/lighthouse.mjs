// Lighthouse on the built site: each page with the mobile configuration
// (Lighthouse's default) and the desktop one, in Debian's chromium headless,
// against the site served on 127.0.0.1. Prints one table of the scores and
// the metrics, the failing audits of every category below 100 with the
// elements they name, writes each report (HTML and JSON) into
// build-web/lighthouse/, and exits with 1 when accessibility or best
// practices is below 100 anywhere.
//   node bench/web/lighthouse.mjs [--runs N] [--form-factor mobile|desktop] [PAGE...]
// PAGE is a path of the site, / and /sort_sliyaniem/ unless named. With
// --runs N (1) each page and form factor is run N times and the run of the
// median performance score is the one shown and kept; the other categories
// do not vary from run to run, and a note says so if they ever do.
// (After cmake --build --preset web and npm ci in tests/web and bench/web.)
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { parseArgs } from "node:util";
import lighthouse from "lighthouse";
import desktopConfig from "lighthouse/core/config/desktop-config.js";
import { chromiumPath, quietArgs, repo, requireSite, serve } from "../../tests/web/support.mjs";

const outputDir = path.join(repo, "build-web/lighthouse");
const configs = { mobile: undefined, desktop: desktopConfig };
const categories = ["performance", "accessibility", "best-practices", "seo"];
// The categories that fail the run below 100.
const required = ["accessibility", "best-practices"];
// Audits that judge the server rather than the pages: the one here speaks
// HTTP/1.1 and sends every file whole and with Cache-Control: no-cache.
const serverAudits = new Set([
  "uses-text-compression", "uses-long-cache-ttl", "cache-insight", "uses-http2", "modern-http-insight",
  "document-latency-insight",
]);
const metrics = [
  ["FCP", "first-contentful-paint"],
  ["LCP", "largest-contentful-paint"],
  ["TBT", "total-blocking-time"],
  ["CLS", "cumulative-layout-shift"],
  ["SI", "speed-index"],
];

function options() {
  const { values, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      runs: { type: "string", default: "1" },
      "form-factor": { type: "string", multiple: true },
    },
  });
  const runs = Number(values.runs);
  if (!Number.isInteger(runs) || runs < 1)
    throw new Error(`--runs takes a whole number from 1, not ${values.runs}`);
  const formFactors = values["form-factor"] ?? Object.keys(configs);
  for (const formFactor of formFactors)
    if (!(formFactor in configs))
      throw new Error(`--form-factor is mobile or desktop, not ${formFactor}`);
  const pages = positionals.length ? positionals : ["/", "/sort_sliyaniem/"];
  return { runs, formFactors, pages: pages.map((page) => (page.startsWith("/") ? page : `/${page}`)) };
}

// Debian's chromium with a profile of its own and DevTools on a free port of
// 127.0.0.1, which Lighthouse connects to; the sandbox is off only for root,
// which it cannot run as.
async function launchChromium() {
  const profile = mkdtempSync(path.join(os.tmpdir(), "merge-demo-lighthouse-"));
  const args = [
    "--headless=new",
    ...quietArgs,
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    "--remote-debugging-address=127.0.0.1",
    "--remote-debugging-port=0",
    `--user-data-dir=${profile}`,
    "about:blank",
  ];
  // In a process group of its own, so that closing it ends its helpers too.
  const child = spawn(chromiumPath(), args, { stdio: ["ignore", "ignore", "pipe"], detached: true });
  const close = async () => {
    await endGroup(child.pid);
    rmSync(profile, { recursive: true, force: true });
  };
  const port = await new Promise((resolve, reject) => {
    // Its messages until DevTools listens, for the error if it never does;
    // later ones are read and dropped, so that the pipe never fills.
    let text = "";
    let listening = false;
    const fail = (why) => {
      clearTimeout(timer);
      if (!listening)
        reject(new Error(`chromium ${why} before DevTools listened:\n${text}`));
    };
    const timer = setTimeout(() => fail("took 30 s"), 30000);
    child.stderr.on("data", (chunk) => {
      if (listening)
        return;
      text += chunk;
      const match = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (match) {
        listening = true;
        clearTimeout(timer);
        resolve(Number(match[1]));
      }
    });
    child.once("exit", (code) => fail(`ended (${code})`));
  }).catch(async (error) => {
    await close();
    throw error;
  });
  return { port, close };
}

// Ends the process group and waits until none of it is left, since the
// browser's helpers still write into its profile for a moment after it.
async function endGroup(id) {
  const alive = () => {
    try {
      process.kill(-id, 0);
      return true;
    } catch {
      return false;
    }
  };
  if (alive())
    process.kill(-id, "SIGTERM");
  for (let waited = 0; alive(); waited += 50) {
    if (waited === 5000)
      process.kill(-id, "SIGKILL");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function runLighthouse(url, formFactor, port) {
  const flags = { port, output: ["html", "json"], logLevel: "error" };
  const result = await lighthouse(url, flags, configs[formFactor]);
  if (!result)
    throw new Error(`Lighthouse gave no result for ${url}`);
  return result;
}

const score = (lhr, category) => {
  const value = lhr.categories[category]?.score;
  return value == null ? null : Math.round(value * 100);
};

// The run of median performance (the lower middle one of an even number),
// and the categories other than performance whose scores differed.
function medianRun(results) {
  const sorted = [...results].sort((a, b) => (score(a.lhr, "performance") ?? -1) - (score(b.lhr, "performance") ?? -1));
  const varied = categories.slice(1).filter((category) =>
    new Set(results.map((result) => score(result.lhr, category))).size > 1);
  return { result: sorted[(sorted.length - 1) >> 1], varied };
}

function reportName(page, formFactor) {
  const name = page.replace(/^\/+|\/+$/g, "").replace(/\//g, "-") || "index";
  return path.join(outputDir, `${name}.${formFactor}.report`);
}

function writeReports(page, formFactor, report) {
  const base = reportName(page, formFactor);
  writeFileSync(`${base}.html`, report[0]);
  writeFileSync(`${base}.json`, report[1]);
}

// The elements an audit's details name, a line for each row of its table,
// every column as Lighthouse's report shows it: nodes by selector and
// snippet, sources by address, line and column, the rest as text.
function itemLabels(details) {
  if (!details)
    return [];
  if (details.type === "list")
    return details.items.flatMap(itemLabels);
  if (details.type === "list-section")
    return itemLabels(details.value);
  if (details.type === "network-tree")
    return chainLines(details.chains, 0);
  if (!Array.isArray(details.items) || !Array.isArray(details.headings))
    return [];
  return details.items.map((item) => rowText(item, details.headings)).filter(Boolean);
}

// A chain of requests, each under the one that started it.
function chainLines(chains, depth) {
  return Object.values(chains ?? {}).flatMap((request) => [
    `${"  ".repeat(depth)}${request.url}  ${Math.round(request.navStartToEndTime)} ms  ${request.transferSize} B`,
    ...chainLines(request.children, depth + 1),
  ]);
}

function rowText(item, headings) {
  const cells = headings.map((heading) => valueText(item[heading.key], heading.valueType)).filter(Boolean);
  const subHeadings = headings.filter((heading) => heading.subItemsHeading)
    .map((heading) => ({ ...heading, ...heading.subItemsHeading }));
  const sub = (item.subItems?.items ?? []).map((subItem) => rowText(subItem, subHeadings)).filter(Boolean);
  if (sub.length)
    cells.push(`(${sub.join("; ")})`);
  return cells.join("  ");
}

function valueText(value, valueType) {
  if (value == null || value === "")
    return "";
  if (value.type === "node")
    return [value.selector, shorten(value.snippet)].filter(Boolean).join("  ");
  if (value.type === "source-location")
    return `${value.url}:${value.line + 1}:${value.column + 1}`;
  if (typeof value === "object")
    return shorten(value.text ?? value.value ?? value.url ?? "");
  if (typeof value === "number" && valueType === "bytes")
    return `${Math.round(value)} B`;
  if (typeof value === "number" && ["ms", "timespanMs"].includes(valueType))
    return `${Math.round(value)} ms`;
  return shorten(value);
}

const shorten = (text, length = 160) => {
  const flat = String(text ?? "").replace(/\s+/g, " ").trim();
  return flat.length > length ? `${flat.slice(0, length - 1)}…` : flat;
};

// The audits of a category that did not pass, with the weight they carry in
// its score (0 for the performance diagnostics, which the score leaves out).
function failingAudits(lhr, category) {
  return lhr.categories[category].auditRefs
    .map((ref) => ({ ref, audit: lhr.audits[ref.id] }))
    .filter(({ audit }) => audit.score !== null && audit.score < 1 &&
      !["informative", "manual", "notApplicable"].includes(audit.scoreDisplayMode))
    .map(({ ref, audit }) => ({ id: ref.id, weight: ref.weight, audit }));
}

const errored = (lhr) => Object.values(lhr.audits).filter((audit) => audit.scoreDisplayMode === "error");

function metricText(lhr, id) {
  const value = lhr.audits[id]?.numericValue;
  if (value == null)
    return "–";
  return id === "cumulative-layout-shift" ? value.toFixed(3) : `${Math.round(value)} ms`;
}

// Lighthouse's and chromium's versions, and the range of Lighthouse's
// benchmark index of this machine over the runs (the higher, the faster it
// found the machine; performance follows it).
function printHeading(rows, runs) {
  const all = rows.flatMap((row) => row.all);
  const { lighthouseVersion, environment } = all[0];
  const indexes = all.map((one) => one.environment.benchmarkIndex);
  const chrome = environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0] ?? "chromium";
  console.log(`Lighthouse ${lighthouseVersion}, ${chrome}, benchmark index ${Math.min(...indexes)} to ${Math.max(...indexes)}, ` +
    (runs === 1 ? "one run each" : `the run of median performance of ${runs} each`));
}

function printTable(rows) {
  const header = ["page", "form factor", "perf", "a11y", "best pr.", "SEO", ...metrics.map(([name]) => name)];
  const lines = [header, ...rows.map(({ page, formFactor, lhr }) => [
    page,
    formFactor,
    ...categories.map((category) => String(score(lhr, category) ?? "–")),
    ...metrics.map(([, id]) => metricText(lhr, id)),
  ])];
  const widths = header.map((_, column) => Math.max(...lines.map((line) => line[column].length)));
  for (const line of lines)
    console.log(line.map((cell, column) => (column < 2 ? cell.padEnd(widths[column]) : cell.padStart(widths[column]))).join("  "));
}

function printFailures({ page, formFactor, lhr, varied }) {
  if (lhr.runtimeError) {
    console.log(`${page} ${formFactor}: Lighthouse could not load the page: ${lhr.runtimeError.code}: ${shorten(lhr.runtimeError.message, 400)}`);
    return;
  }
  for (const warning of lhr.runWarnings)
    console.log(`${page} ${formFactor}: warning: ${shorten(warning, 400)}`);
  if (varied.length)
    console.log(`${page} ${formFactor}: scores differed between runs in ${varied.join(", ")}`);
  for (const audit of errored(lhr))
    console.log(`${page} ${formFactor}: audit ${audit.id} could not run: ${shorten(audit.errorMessage, 400)}`);
  for (const category of categories) {
    const value = score(lhr, category);
    if (value === 100)
      continue;
    console.log(`\n${page} ${formFactor}, ${lhr.categories[category]?.title ?? category} ${value ?? "–"}:`);
    for (const { id, weight, audit } of failingAudits(lhr, category)) {
      const shown = audit.displayValue ? ` (${shorten(audit.displayValue, 80)})` : "";
      const server = serverAudits.has(id) ? " (this script's server)" : "";
      console.log(`  ${id} [score ${audit.score}, weight ${weight}] ${audit.title}${shown}${server}`);
      for (const label of itemLabels(audit.details))
        console.log(`      ${label}`);
    }
  }
}

// Every page in every form factor, runs times each.
async function runAll({ runs, formFactors, pages }, origin, port) {
  const rows = [];
  for (const page of pages)
    for (const formFactor of formFactors) {
      const results = [];
      for (let run = 0; run < runs; ++run)
        results.push(await runLighthouse(`${origin}${page}`, formFactor, port));
      const { result, varied } = medianRun(results);
      writeReports(page, formFactor, result.report);
      rows.push({ page, formFactor, lhr: result.lhr, varied, all: results.map((one) => one.lhr) });
    }
  return rows;
}

async function main() {
  const chosen = options();
  requireSite();
  mkdirSync(outputDir, { recursive: true });
  const site = await serve();
  let rows;
  try {
    const chromium = await launchChromium();
    try {
      rows = await runAll(chosen, site.origin, chromium.port);
    } finally {
      await chromium.close();
    }
  } finally {
    await site.close();
  }
  const { runs } = chosen;
  printHeading(rows, runs);
  printTable(rows);
  if (runs > 1)
    for (const { page, formFactor, all } of rows)
      console.log(`${page} ${formFactor}: performance of the ${runs} runs ${all.map((one) => score(one, "performance") ?? "–").sort((a, b) => a - b).join(" ")}`);
  rows.forEach(printFailures);
  console.log(`\nreports: ${path.relative(process.cwd(), outputDir) || "."}/`);
  const below = rows.filter((row) => row.all.some((one) => required.some((category) => score(one, category) !== 100)));
  if (below.length) {
    console.log(`accessibility or best practices below 100: ${below.map((row) => `${row.page} ${row.formFactor}`).join(", ")}`);
    process.exitCode = 1;
  }
}

await main();
