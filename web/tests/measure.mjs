// Speed figures of the browser version: what the browser downloads (raw, and compressed
// as a static host would serve it), page load to an interactive main menu in headless
// Chromium, and the frame times of level 1.
// Usage: node measure.mjs SITE_DIR [--loads N]
import { readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { drag, launchBrowser, openPage, pagePoint, probe, tap, waitReady, waitState } from './support/browser.mjs';
import { serveSite } from './support/server.mjs';

const siteFiles = ['index.html', 'shell.css', 'shell.js', 'seatshuffle.js', 'seatshuffle.wasm', 'seatshuffle.data'];
const phone = { viewport: { width: 540, height: 960 }, hasTouch: true };

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const ms = (value) => `${value.toFixed(0)} ms`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function measureDownload(siteDir) {
  const rows = siteFiles.map((name) => {
    const bytes = readFileSync(join(siteDir, name));
    return {
      name,
      raw: bytes.length,
      gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
  const total = rows.reduce((sum, row) => ({
    name: 'total', raw: sum.raw + row.raw, gzip: sum.gzip + row.gzip, brotli: sum.brotli + row.brotli,
  }), { raw: 0, gzip: 0, brotli: 0 });
  console.log('Download (what the browser fetches):');
  for (const row of [...rows, total]) {
    console.log(`  ${row.name.padEnd(17)} ${kb(row.raw).padStart(8)} raw  ${kb(row.gzip).padStart(8)} gzip -9` +
      `  ${kb(row.brotli).padStart(8)} brotli`);
  }
  return total;
}

// Loads in fresh contexts (nothing cached) and reloads of one context (the HTTP cache
// and compiled code warm): ms from navigation to the interactive menu.
async function measureLoads(browser, url, loads) {
  const cold = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext(phone);
    const page = await openPage(context);
    await page.goto(url);
    cold.push(await waitReady(page));
    await context.close();
  }
  const warm = [];
  const context = await browser.newContext(phone);
  const page = await openPage(context);
  await page.goto(url);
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
  return { cold: median(cold), warm: median(warm) };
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

async function main() {
  const args = process.argv.slice(2);
  const siteDir = args[0];
  const loadsAt = args.indexOf('--loads');
  const loads = loadsAt >= 0 ? Number(args[loadsAt + 1]) : 7;
  if (!siteDir || !(loads >= 1)) {
    console.error('usage: node measure.mjs SITE_DIR [--loads N]');
    return 2;
  }
  console.log(`Machine: ${cpus().length} cores, load average ${loadavg()[0].toFixed(1)}; ` +
    'headless Chromium with SwiftShader (software WebGL)');
  const total = measureDownload(siteDir);
  const server = await serveSite(siteDir);
  const browser = await launchBrowser();
  try {
    const url = `${server.url}index.html`;
    const load = await measureLoads(browser, url, loads);
    const frames = await measureLevelOne(browser, url);
    console.log('Goals:');
    console.log(`  download under 2 MB compressed: ${kb(total.gzip)} gzip, ${kb(total.brotli)} brotli` +
      ` (${total.gzip < 2 * 1024 * 1024 ? 'met' : 'missed'})`);
    console.log(`  load under 1 s: ${ms(load.cold)} first visit, ${ms(load.warm)} reload` +
      ` (${load.cold < 1000 ? 'met' : 'missed'})`);
    console.log(`  level 1 frames: p50 ${frames.p50.toFixed(2)} ms, p99 ${frames.p99.toFixed(2)} ms`);
    return 0;
  } finally {
    await browser.close();
    await server.close();
  }
}

process.exit(await main());
