// Speed figures of the browser version, each beside its floor (a bare SDL2 page built with
// the same compiler, tools/floors): what the browser downloads (raw, and compressed as a
// static host would serve it), the part of it fetched before the main menu takes input,
// the cold load to an interactive menu in headless Chromium (the game and the floor page
// in turn, each in a fresh context), and the frame times of level 1.
// Usage: node measure.mjs SITE_DIR [--floor FLOOR_DIR] [--loads N] [--no-frames] [--json FILE]
// --json writes every figure for scripts/measure.sh.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join, relative, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { drag, launchBrowser, openPage, pagePoint, probe, tap, waitReady, waitState } from './support/browser.mjs';
import { serveSite } from './support/server.mjs';

const phone = { viewport: { width: 540, height: 960 }, hasTouch: true };

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const ms = (value) => `${value.toFixed(0)} ms`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

/// Every file of the site (all of it is served), by its path in the site.
function siteFiles(siteDir) {
  return readdirSync(siteDir, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile() && !entry.name.startsWith('.'))
    .map((entry) => relative(siteDir, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join('/'))
    .sort();
}

function fileSizes(siteDir, name) {
  const bytes = readFileSync(join(siteDir, name));
  return {
    name,
    raw: bytes.length,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
}

function sumSizes(rows, name) {
  return rows.reduce((sum, row) => ({
    name, raw: sum.raw + row.raw, gzip: sum.gzip + row.gzip, brotli: sum.brotli + row.brotli,
  }), { name, raw: 0, gzip: 0, brotli: 0 });
}

function measureDownload(siteDir, title) {
  const rows = siteFiles(siteDir).map((name) => fileSizes(siteDir, name));
  const total = sumSizes(rows, 'total');
  console.log(`Download, ${title} (every file of the site):`);
  for (const row of [...rows, total]) {
    console.log(`  ${row.name.padEnd(24)} ${kb(row.raw).padStart(8)} raw  ${kb(row.gzip).padStart(8)} gzip -9` +
      `  ${kb(row.brotli).padStart(8)} brotli`);
  }
  return { files: rows, total };
}

/// Waits for the game's ready mark or the floor page's; ms since navigation.
async function waitUp(page, isFloor) {
  if (!isFloor) return waitReady(page);
  await page.waitForFunction(() => window.floor && window.floor.ready, null, { timeout: 60000, polling: 20 });
  return page.evaluate(() => window.floor.readyAtMs);
}

/// The site's files the page had fetched completely by the moment it was up.
async function fetchedBy(page, server, readyAtMs) {
  const entries = await page.evaluate(() => [
    ...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource'),
  ].map((entry) => ({ url: entry.name, end: entry.responseEnd })));
  const names = new Set();
  for (const entry of entries) {
    if (!entry.url.startsWith(server.url) || entry.end > readyAtMs) continue;
    let name = decodeURIComponent(new URL(entry.url).pathname).replace(/^\/+/, '');
    if (name === '' || name.endsWith('/')) name += 'index.html';
    names.add(name);
  }
  return [...names].sort();
}

/// A load in a fresh context (nothing cached): ms from navigation to the page being up,
/// and which files it needed by then.
async function coldLoad(browser, server, isFloor) {
  const context = await browser.newContext(phone);
  try {
    const page = await openPage(context);
    await page.goto(`${server.url}index.html`);
    const readyAtMs = await waitUp(page, isFloor);
    return { readyAtMs, fetched: await fetchedBy(page, server, readyAtMs) };
  } finally {
    await context.close();
  }
}

// The game and the floor page load in turn, so that both see the same moments of a busy
// machine; then the game's reloads in one context (the HTTP cache and compiled code warm).
async function measureLoads(browser, game, floor, loads) {
  const cold = [], floorCold = [];
  let fetched = [];
  for (let i = 0; i < loads; ++i) {
    if (floor) floorCold.push((await coldLoad(browser, floor, true)).readyAtMs);
    const load = await coldLoad(browser, game, false);
    cold.push(load.readyAtMs);
    fetched = load.fetched;
  }
  const warm = [];
  const context = await browser.newContext(phone);
  const page = await openPage(context);
  await page.goto(`${game.url}index.html`);
  await waitReady(page);
  for (let i = 0; i < loads; ++i) {
    await page.reload();
    warm.push(await waitReady(page));
  }
  await context.close();
  const line = (values) => `median ${ms(median(values))}, fastest ${ms(Math.min(...values))}, ` +
    `slowest ${ms(Math.max(...values))}`;
  console.log(`Page load to an interactive main menu (${loads} loads each):`);
  console.log(`  first visit   ${line(cold)}`);
  console.log(`  reload        ${line(warm)}`);
  if (floor) console.log(`  floor page    ${line(floorCold)} (first visit)`);
  return { cold, warm, floorCold, fetched };
}

// Level 1 from its start to the bus leaving: five seconds standing, the two moves that
// win it, the passengers walking and sitting, the win form.
async function measureLevelOne(browser, url) {
  const context = await browser.newContext(phone);
  const page = await openPage(context);
  await page.goto(url);
  await waitReady(page);
  const point = async (query) => pagePoint(page, await probe(page, query));
  await tap(page, 'touch', await point('button OnBtnStartClick'));
  await waitState(page, (s) => s.procedure === 'ProcedureGame' && s.waiting > 0 && s.walking === 0, 'level 1');
  await page.waitForTimeout(5000);
  await drag(page, 'touch', await point('seat 4'), await point('area 16'));
  await waitState(page, (s) => s.seated === 1 && s.walking === 0, 'the first passenger seated');
  await drag(page, 'touch', await point('seat 10'), await point('area 14'));
  await waitState(page, (s) => s.forms.some((form) => form.endsWith('WinForm.template.json')), 'the win', 30000);
  await page.waitForTimeout(3000);
  const frames = await probe(page, 'frames ProcedureGame');
  await context.close();
  console.log(`Frame time in level 1 (${frames.count} frames: events, update, drawing):`);
  console.log(`  p50 ${frames.p50.toFixed(2)} ms, p99 ${frames.p99.toFixed(2)} ms`);
  return frames;
}

function parseArguments(args) {
  const options = { siteDir: args[0], floorDir: null, loads: 7, frames: true, json: null, framesDir: null };
  for (let i = 1; i < args.length; ++i) {
    if (args[i] === '--floor') options.floorDir = args[++i];
    else if (args[i] === '--frames-site') options.framesDir = args[++i];
    else if (args[i] === '--loads') options.loads = Number(args[++i]);
    else if (args[i] === '--json') options.json = args[++i];
    else if (args[i] === '--no-frames') options.frames = false;
    else return null;
  }
  if (!options.siteDir || !(options.loads >= 1) || options.floorDir === undefined || options.json === undefined)
    return null;
  return options;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!options) {
    console.error('usage: node measure.mjs SITE_DIR [--floor FLOOR_DIR] [--frames-site TEST_SITE_DIR] [--loads N] ' +
      '[--no-frames] [--json FILE]');
    return 2;
  }
  console.log(`Machine: ${cpus().length} cores, load average ${loadavg()[0].toFixed(1)}; ` +
    'headless Chromium with SwiftShader (software WebGL)');
  const site = measureDownload(options.siteDir, 'the game');
  const floorSite = options.floorDir ? measureDownload(options.floorDir, 'the floor page') : null;
  const server = await serveSite(options.siteDir);
  const floorServer = options.floorDir ? await serveSite(options.floorDir) : null;
  const browser = await launchBrowser();
  try {
    const load = await measureLoads(browser, server, floorServer, options.loads);
    const byName = new Map(site.files.map((row) => [row.name, row]));
    const beforeMenu = sumSizes(load.fetched.filter((name) => byName.has(name)).map((name) => byName.get(name)),
      'before the menu');
    console.log(`Fetched before the menu took input: ${load.fetched.join(', ')}: ${kb(beforeMenu.gzip)} gzip -9`);
    // The frame times come from the probe, which only the tests' build of the page has.
    let frames = null;
    if (options.frames) {
      const framesServer = options.framesDir ? await serveSite(options.framesDir) : server;
      frames = await measureLevelOne(browser, `${framesServer.url}index.html`);
      if (framesServer !== server) await framesServer.close();
    }
    console.log('Goals:');
    console.log(`  whole site at most 1.0 MB gzip: ${kb(site.total.gzip)} (${site.total.gzip <= 1000 * 1024 ? 'met' : 'missed'})`);
    console.log(`  before the menu at most 700 KB gzip: ${kb(beforeMenu.gzip)}` +
      ` (${beforeMenu.gzip <= 700 * 1024 ? 'met' : 'missed'})`);
    if (floorServer) {
      const ratio = median(load.cold) / median(load.floorCold);
      console.log(`  first visit at most 2.6 x the floor page: ${ratio.toFixed(2)} x (${ratio <= 2.6 ? 'met' : 'missed'})`);
    }
    if (options.json) {
      writeFileSync(options.json, JSON.stringify({
        site: site.total, beforeMenu, fetchedBeforeMenu: load.fetched, floorSite: floorSite && floorSite.total,
        coldLoadMs: load.cold, reloadMs: load.warm, floorColdLoadMs: load.floorCold, levelOneFrames: frames,
      }, null, 1));
    }
    return 0;
  } finally {
    await browser.close();
    await server.close();
    if (floorServer) await floorServer.close();
  }
}

process.exit(await main());
