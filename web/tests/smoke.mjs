// Loads the web smoke program in headless Chromium and checks that it reports
// "web smoke ok" and that its canvas shows the colour it clears to.
// Usage: node smoke.mjs URL SCREENSHOT.png   (exit 0 when both hold, 1 otherwise)
import { chromium } from 'playwright-core';

const [url, screenshotPath] = process.argv.slice(2);
if (!url || !screenshotPath) {
  console.error('usage: node smoke.mjs URL SCREENSHOT.png');
  process.exit(2);
}

const okLine = 'web smoke ok';
const failedPrefix = 'web smoke failed';
// The colour WebSmoke.cpp clears to, and how far the screenshot may stray from it.
const clearColour = [250, 199, 64];
const tolerance = 8;
const timeoutMs = 30000;

function log(text) {
  console.log(`smoke: ${text}`);
}

// Share of the image's pixels within the tolerance of the clear colour, counted by the
// browser itself from the PNG.
async function clearColourShare(page, png) {
  const dataUrl = `data:image/png;base64,${png.toString('base64')}`;
  return page.evaluate(async ({ dataUrl, clearColour, tolerance }) => {
    const image = new Image();
    image.src = dataUrl;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    let matching = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (clearColour.every((value, channel) => Math.abs(data[i + channel] - value) <= tolerance)) {
        ++matching;
      }
    }
    return matching / (data.length / 4);
  }, { dataUrl, clearColour, tolerance });
}

async function main() {
  const args = ['--disable-gpu', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  try {
    const context = await browser.newContext({ hasTouch: true, viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') log(`console error: ${message.text()}`);
    });

    const verdict = new Promise((resolve) => {
      page.on('console', (message) => {
        const text = message.text();
        if (text === okLine || text.startsWith(failedPrefix)) resolve(text);
      });
    });
    const started = Date.now();
    await page.goto(url);
    const line = await Promise.race([
      verdict,
      new Promise((resolve) => setTimeout(() => resolve(null), timeoutMs)),
    ]);
    if (line === null) {
      problems.push(`no "${okLine}" within ${timeoutMs / 1000} s`);
    } else {
      log(`console said "${line}" after ${Date.now() - started} ms`);
      if (line !== okLine) problems.push(line);
    }

    const png = await page.locator('#canvas').screenshot({ path: screenshotPath });
    const share = await clearColourShare(page, png);
    log(`${(share * 100).toFixed(1)}% of the canvas shows the clear colour (${screenshotPath})`);
    if (share < 0.95) problems.push('the canvas does not show the clear colour');

    for (const problem of problems) console.error(`smoke: FAILED: ${problem}`);
    return problems.length === 0;
  } finally {
    await browser.close();
  }
}

main().then(
  (ok) => process.exit(ok ? 0 : 1),
  (error) => {
    console.error(`smoke: FAILED: ${error.stack || error}`);
    process.exit(1);
  },
);
