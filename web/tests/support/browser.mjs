// Headless Chromium (Debian's) driven by Playwright, and the few things the page tests do
// with the game: ask its probe, wait for a state, and point at the canvas with a real
// mouse, finger or pen.
import { chromium } from 'playwright-core';

export const chromiumPath = process.env.SEATSHUFFLE_CHROMIUM || '/usr/bin/chromium';

function browserArgs(extraArgs) {
  const args = ['--disable-gpu', '--enable-unsafe-swiftshader', ...extraArgs];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  return args;
}

/// extraArgs are added to the flags every run needs (software WebGL, no GPU).
export async function launchBrowser(extraArgs = []) {
  return chromium.launch({ executablePath: chromiumPath, args: browserArgs(extraArgs) });
}

/// A browser with a profile of its own in userDataDir, as a player's is: its context is not
/// an incognito one (which Chromium never offers to install an app from).
export async function launchProfile(userDataDir, contextOptions = {}) {
  return chromium.launchPersistentContext(userDataDir,
    { executablePath: chromiumPath, args: browserArgs([]), ...contextOptions });
}

/// A page that records console errors and uncaught page errors in page.problems, and
/// every console line in page.lines.
export async function openPage(context) {
  const page = await context.newPage();
  page.problems = [];
  page.lines = [];
  page.on('console', (message) => {
    page.lines.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') page.problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  return page;
}

/// The game's answer to a probe query (see src/app/web/WebProbe.h), parsed.
export async function probe(page, query) {
  return page.evaluate(
    (q) => JSON.parse(Module.ccall('seatshuffle_probe', 'string', ['string'], [q])), query);
}

/// Waits until the page says the menu is up (or that the game stopped); the time of
/// readiness in ms since navigation, or throws with what the page shows.
export async function waitReady(page, timeoutMs = 60000) {
  try {
    await page.waitForFunction(() => window.seatShuffle && (window.seatShuffle.ready || window.seatShuffle.stopped),
      null, { timeout: timeoutMs, polling: 50 });
  } catch (error) {
    throw new Error(`the game did not get ready within ${timeoutMs / 1000} s; the page shows ` +
      `"${await page.locator('#status').textContent()}"`);
  }
  const shell = await page.evaluate(() => window.seatShuffle);
  if (!shell.ready) throw new Error(`the game stopped: ${shell.stopped}`);
  return shell.readyAtMs;
}

/// Polls the probe's state until predicate(state) holds; throws with the last state.
export async function waitState(page, predicate, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let state = null;
  while (Date.now() < end) {
    state = await probe(page, 'state');
    if (predicate(state)) return state;
    await page.waitForTimeout(50);
  }
  throw new Error(`waited ${timeoutMs / 1000} s for ${what}; the state is ${JSON.stringify(state)}`);
}

/// A probe answer's canvas point as a point on the page (CSS pixels), at the pixel centre.
export async function pagePoint(page, point) {
  if (point.error) throw new Error(point.error);
  const box = await page.locator('#canvas').boundingBox();
  return {
    x: box.x + ((point.x + 0.5) * box.width) / point.width,
    y: box.y + ((point.y + 0.5) * box.height) / point.height,
  };
}

function steps(from, to, count) {
  const points = [];
  for (let i = 1; i <= count; ++i) {
    points.push({ x: from.x + ((to.x - from.x) * i) / count, y: from.y + ((to.y - from.y) * i) / count });
  }
  return points;
}

/// A press, a move over several animation frames, a short hold and a release, by the
/// mouse, a finger or a pen.
export async function drag(page, kind, from, to) {
  const path = steps(from, to, 20);
  if (kind === 'mouse') {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (const point of path) {
      await page.mouse.move(point.x, point.y);
      await page.waitForTimeout(16);
    }
    await page.waitForTimeout(300);
    await page.mouse.up();
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  try {
    if (kind === 'touch') {
      const touch = (type, point) => cdp.send('Input.dispatchTouchEvent',
        { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
      await touch('touchStart', from);
      for (const point of path) {
        await touch('touchMove', point);
        await page.waitForTimeout(16);
      }
      await page.waitForTimeout(300);
      await touch('touchEnd', null);
    } else if (kind === 'pen') {
      const pen = (type, point, buttons) => cdp.send('Input.dispatchMouseEvent', {
        type, x: point.x, y: point.y, button: 'left', buttons, clickCount: 1, pointerType: 'pen' });
      await pen('mouseMoved', from, 0);
      await pen('mousePressed', from, 1);
      for (const point of path) {
        await pen('mouseMoved', point, 1);
        await page.waitForTimeout(16);
      }
      await page.waitForTimeout(300);
      await pen('mouseReleased', to, 0);
    } else {
      throw new Error(`no pointer of kind ${kind}`);
    }
  } finally {
    await cdp.detach();
  }
}

/// A press and a release on one point, by the mouse, a finger or a pen.
export async function tap(page, kind, point) {
  if (kind === 'touch') {
    await page.touchscreen.tap(point.x, point.y);
    return;
  }
  if (kind === 'mouse') {
    await page.mouse.click(point.x, point.y);
    return;
  }
  const cdp = await page.context().newCDPSession(page);
  try {
    for (const [type, buttons] of [['mouseMoved', 0], ['mousePressed', 1], ['mouseReleased', 0]]) {
      await cdp.send('Input.dispatchMouseEvent', {
        type, x: point.x, y: point.y, button: 'left', buttons, clickCount: 1, pointerType: 'pen' });
      await page.waitForTimeout(50);
    }
  } finally {
    await cdp.detach();
  }
}

/// How varied a PNG is: the share of its commonest colour and the number of distinct
/// colours (each channel in steps of 16), counted by the browser.
export async function colourSpread(page, png) {
  const dataUrl = `data:image/png;base64,${png.toString('base64')}`;
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data } = context.getImageData(0, 0, image.width, image.height);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const commonest = Math.max(...counts.values());
    return { distinct: counts.size, commonestShare: commonest / (data.length / 4) };
  }, dataUrl);
}
