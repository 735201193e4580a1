// Browser tests of the real game: the built site (build/web/site) served on the loopback
// address and played in headless Chromium through real mouse, touch and pen events.
// Usage: node game.test.mjs SITE_DIR CASE     run one case (exit 0 when it passes)
//        node game.test.mjs --list            the cases' names
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  colourSpread, drag, launchBrowser, launchProfile, openPage, pagePoint, probe, tap, waitReady, waitState,
} from './support/browser.mjs';
import { serveSite } from './support/server.mjs';

const phone = { viewport: { width: 540, height: 960 }, hasTouch: true };
const mainForm = 'Assets/GameMain/UI/UIForms/MainForm.template.json';
const winForm = 'Assets/GameMain/UI/UIForms/WinForm.template.json';
const pauseForm = 'Assets/GameMain/UI/UIForms/PauseForm.template.json';
const settingsFile = '/persist/seatshuffle/settings.json';

// Level 1: seat 4 down to the last row frees the way for the first passenger; seat 10
// one row down lets the second one reach it (the same moves the headless level test plays).
const levelOneMoves = [{ seat: 4, area: 16 }, { seat: 10, area: 14 }];

function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], 'the page logs no errors');
}

async function pointAt(page, query) {
  return pagePoint(page, await probe(page, query));
}

// Headless pages stay visible: tell the page it is hidden, and hold its frames as a
// browser does for a hidden page (the window events of that time arrive after it).
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    if (value) Module.pauseMainLoop();
    else Module.resumeMainLoop();
  }, hidden);
}

const repoRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The cache name and the file list that the build stamped into a site's service worker.
function workerStamp(siteDir) {
  const text = readFileSync(join(siteDir, 'sw.js'), 'utf8');
  const cache = /const CACHE = '([^']+)';/.exec(text);
  const files = /const FILES = (\[.*\]);/.exec(text);
  assert.ok(cache && files, 'sw.js carries its cache name and files');
  return { cache: cache[1], files: JSON.parse(files[1]) };
}

// Once the page's service worker is active (it stored every file as it installed): the
// caches of the page's origin, each with the number of files it holds.
async function activeWorkerCaches(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const out = {};
    for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
    return out;
  });
}

async function winLevelOne(page) {
  await startLevel(page, 'touch');
  for (const [index, move] of levelOneMoves.entries()) {
    await drag(page, 'touch', await pointAt(page, `seat ${move.seat}`), await pointAt(page, `area ${move.area}`));
    await waitState(page, (s) => s.seated === index + 1 && s.walking === 0, `passenger ${index + 1} seated`);
  }
  return waitState(page, (s) => s.forms.includes(winForm), 'the win form', 30000);
}

// The page passes Chromium's own installability checks, its worker keeps the whole site,
// and offline a reload reaches the menu and level 1 is won.
async function installableAndOffline(context, url, siteDir) {
  const page = await openPage(context);
  await page.goto(url);
  await waitReady(page);
  const stamp = workerStamp(siteDir);
  assert.deepEqual(await activeWorkerCaches(page), { [stamp.cache]: stamp.files.length },
    'the worker keeps every file of the site under the build\'s cache name');

  // Chromium's own checks, as for its install prompt.
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');
  const app = JSON.parse(manifest.data);
  assert.equal(app.display, 'standalone');
  assert.equal(app.orientation, 'portrait');
  const icons = app.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
  for (const icon of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(icons.includes(icon), icon);

  await context.setOffline(true);
  await page.reload();
  await waitReady(page);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
  const won = await winLevelOne(page);
  assert.equal(won.level, 2);
  assertNoProblems(page);
}

async function startLevel(page, kind) {
  await tap(page, kind, await pointAt(page, 'button OnBtnStartClick'));
  return waitState(page, (s) => s.procedure === 'ProcedureGame' && s.waiting > 0 && s.walking === 0,
    'level 1 with its passengers waiting');
}

const cases = {
  async LoadsToTheMainMenuWithoutConsoleErrorsAndDrawsIt({ browser, url, outDir }) {
    const context = await browser.newContext(phone);
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const state = await probe(page, 'state');
    assert.equal(state.procedure, 'ProcedureMain');
    assert.deepEqual(state.forms, [mainForm]);
    assert.equal(await page.locator('#status').isVisible(), false, 'the loading message is gone');
    // A few frames for the menu's fade-in, then the canvas must show a picture.
    await page.waitForTimeout(1000);
    const png = await page.locator('#canvas').screenshot({ path: join(outDir, 'menu.png') });
    const spread = await colourSpread(page, png);
    assert.ok(spread.distinct >= 24 && spread.commonestShare < 0.9,
      `the menu is not blank (${spread.distinct} colours, the commonest on ${(spread.commonestShare * 100).toFixed(1)}%)`);
    assertNoProblems(page);
  },

  async RealPointerEventsWinLevelOneAndTheProgressSurvivesAReloadAndAClosedTab({ browser, url, outDir }) {
    const context = await browser.newContext(phone);
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const before = await probe(page, 'state');
    assert.equal(before.level, 1);
    assert.equal(before.coins, 0);

    await startLevel(page, 'touch');
    await drag(page, 'mouse', await pointAt(page, `seat ${levelOneMoves[0].seat}`),
      await pointAt(page, `area ${levelOneMoves[0].area}`));
    const oneSeated = await waitState(page, (s) => s.seated === 1 && s.walking === 0, 'the first passenger seated');
    assert.equal(oneSeated.waiting, 1);
    await drag(page, 'touch', await pointAt(page, `seat ${levelOneMoves[1].seat}`),
      await pointAt(page, `area ${levelOneMoves[1].area}`));
    const won = await waitState(page, (s) => s.forms.includes(winForm), 'the win form', 30000);
    assert.equal(won.seated, 2);
    assert.equal(won.level, 2, 'the next level is stored with the win');
    await page.waitForTimeout(1200);  // the win form's pop-in
    await page.locator('#canvas').screenshot({ path: join(outDir, 'win.png') });

    // The page reloads the moment the settings file with the coins is written: in the
    // same task, before anything asynchronous could finish.
    assertNoProblems(page);
    await page.evaluate(() => {
      const flushSaves = Module.flushSaves;
      Module.flushSaves = (path) => {
        flushSaves(path);
        const state = JSON.parse(Module.ccall('seatshuffle_probe', 'string', ['string'], ['state']));
        if (path && state.coins === 46) location.reload();
      };
    });
    const reloading = page.waitForEvent('load', { timeout: 30000 });
    await tap(page, 'pen', await pointAt(page, 'button OnBtnRewardClik'));
    await reloading;
    await waitReady(page);
    const reloaded = await probe(page, 'state');
    assert.equal(reloaded.level, 2, 'the next level survives a reload');
    assert.equal(reloaded.coins, 46, 'the coins won survive a reload right after they are stored');
    assertNoProblems(page);

    // And a closed tab: the next one finds the same.
    await page.close();
    const next = await openPage(context);
    await next.goto(url);
    await waitReady(next);
    const reopened = await probe(next, 'state');
    assert.deepEqual([reopened.level, reopened.coins], [2, 46], 'the progress survives closing the tab');
    assertNoProblems(next);
  },

  async TheCanvasFillsAPortraitScreenAtItsPixelRatioAndTheInsetsBecomeTheSafeArea({ browser, url }) {
    // A phone with a notch (44 px) and a home bar (34 px), three device pixels per point.
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await context.addInitScript(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const style = document.createElement('style');
        style.textContent = '#safe-probe { padding: 44px 0 34px 0 !important; }';
        document.head.appendChild(style);
      });
    });
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 390, 844], 'the canvas fills the viewport');
    const state = await probe(page, 'state');
    assert.deepEqual(state.screen, { width: 1170, height: 2532 }, 'the canvas has device pixels');
    assert.deepEqual(state.safeArea, { x: 0, y: 34 * 3, width: 1170, height: 2532 - (44 + 34) * 3 },
      'the notch and the home bar are outside the safe area');
    assertNoProblems(page);
  },

  async AWideWindowShowsAPortraitColumnInItsMiddleAndFollowsAResize({ browser, url }) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [(1280 - 405) / 2, 0, 405, 720]);
    const state = await probe(page, 'state');
    assert.deepEqual(state.screen, { width: 405, height: 720 });
    assert.deepEqual(state.safeArea, { x: 0, y: 0, width: 405, height: 720 });
    // The page itself does not scroll, whatever is dragged.
    const scroll = await page.evaluate(() => {
      window.scrollTo(0, 500);
      return [document.documentElement.scrollHeight <= window.innerHeight, window.scrollY];
    });
    assert.deepEqual(scroll, [true, 0]);
    // Turned to portrait, the canvas and the game's screen follow.
    await page.setViewportSize({ width: 540, height: 960 });
    const turned = await waitState(page, (s) => s.screen.width === 540 && s.screen.height === 960,
      'the screen to follow the window');
    assert.deepEqual(turned.safeArea, { x: 0, y: 0, width: 540, height: 960 });
    assertNoProblems(page);
  },

  async ACorruptSavedFileIsKeptAsideAndThePreviousCopyComesBack({ browser, url }) {
    const context = await browser.newContext(phone);
    const page = await openPage(context);
    const writeSave = (text) => page.evaluate(async ({ path, text }) => {
      FS.writeFile(path, text);
      await new Promise((resolve, reject) => FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
    }, { path: settingsFile, text });
    await page.goto(url);
    await waitReady(page);
    // A good save, which the launch's own saves then keep as the previous copy.
    await writeSave('{"Setting.Coin": 300, "Setting.CurrentLevelNum": 4}');
    await page.reload();
    await waitReady(page);
    await page.waitForFunction(() => !window.seatShuffle.saves.inFlight);
    const corrupt = '{"Setting.Coin": 900, "Setting.CurrentLevelNum": 7,,';
    await writeSave(corrupt);

    await page.reload();
    await waitReady(page);
    const state = await probe(page, 'state');
    assert.equal(state.level, 4);
    assert.equal(state.coins, 300);
    assert.ok(page.lines.some((line) => line.includes('is damaged') && line.includes('kept aside')),
      'a warning says the file was kept aside');
    await page.waitForFunction(() => !window.seatShuffle.saves.inFlight);

    // The file kept aside and the previous copy are in IndexedDB too, next to a good file.
    await page.reload();
    await waitReady(page);
    const files = await page.evaluate((path) => {
      const folder = path.slice(0, path.lastIndexOf('/'));
      const name = path.slice(folder.length + 1);
      const kept = FS.readdir(folder).filter((each) => each.startsWith(name + '.bad-'));
      return {
        kept: kept.map((each) => FS.readFile(folder + '/' + each, { encoding: 'utf8' })),
        previous: JSON.parse(FS.readFile(path + '.prev', { encoding: 'utf8' })),
        good: JSON.parse(FS.readFile(path, { encoding: 'utf8' })),
      };
    }, settingsFile);
    assert.deepEqual(files.kept, [corrupt]);
    assert.equal(files.previous['Setting.Coin'], 300);
    assert.equal(files.good['Setting.Coin'], 300);
    assert.equal(page.problems.length, 0, `no errors: ${page.problems.join('; ')}`);
  },

  async WithoutWebGLThePageSaysSoInsteadOfStayingBlank({ browser, url }) {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/i.test(type) ? null : getContext.call(this, type, ...rest);
      };
    });
    const page = await openPage(context);
    await page.goto(url);
    await page.waitForFunction(() => window.seatShuffle && window.seatShuffle.stopped);
    const status = page.locator('#status');
    assert.ok(await status.isVisible());
    assert.match(await status.textContent(), /WebGL is not available/);
  },

  async AFileThatFailsToLoadShowsAMessage({ browser, url }) {
    const failures = [
      ['the data package does not arrive', '**/seatshuffle.data', (route) => route.abort()],
      ['the program is missing', '**/seatshuffle.wasm', (route) => route.fulfill({ status: 404, body: 'gone' })],
      ['the loader is missing', '**/seatshuffle.js', (route) => route.fulfill({ status: 404, body: 'gone' })],
    ];
    for (const [what, pattern, handler] of failures) {
      const context = await browser.newContext(phone);
      await context.route(pattern, handler);
      const page = await openPage(context);
      await page.goto(url);
      await page.waitForFunction(() => window.seatShuffle && window.seatShuffle.stopped, null, { timeout: 30000 });
      const status = page.locator('#status');
      assert.ok(await status.isVisible(), what);
      assert.match(await status.textContent(), /could not be loaded/, what);
      await context.close();
    }
  },

  async SoundStartsWithTheFirstTouchAndPausesWhileThePageIsHidden({ browser, url }) {
    const context = await browser.newContext(phone);
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    // The game opens its sound output on a frame after the menu is up.
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext);
    const audioState = () => page.evaluate(() => Module.SDL2.audioContext.state);
    // Headless Chromium lets sound start without a gesture; hold the output as a browser
    // that refuses it leaves it, and let the first touch (on the level label, which is no
    // button) start it.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await page.waitForTimeout(200);
    assert.equal(await audioState(), 'suspended');
    await page.touchscreen.tap(270, 790);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');

    await setHidden(page, true);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended');
    let state = await probe(page, 'state');
    assert.equal(state.soundPaused, true, 'the game holds its sounds');
    assert.equal(state.mixerPaused, true, 'the mixer holds its voices');

    await setHidden(page, false);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    // Some frames later too, once the window events of the hidden time reached the game.
    await page.waitForTimeout(300);
    state = await probe(page, 'state');
    assert.equal(state.soundPaused, false);
    assert.equal(state.mixerPaused, false);
    assertNoProblems(page);
  },

  async TheMusicComesAfterTheMenuIsUpAndPlaysOnceItArrives({ browser, url }) {
    const menuMusic = 'Assets/GameMain/Music/MenuLoop.mp3';
    // Hold the music's download until the menu is up and checked.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const context = await browser.newContext(phone);
    await context.route(`**/${menuMusic}`, async (route) => {
      await held;
      await route.continue();
    });
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const waiting = await page.evaluate((name) => ({
      inPackage: FS.analyzePath('/' + name).exists,
      state: window.seatShuffle.lateFiles[name],
    }), menuMusic);
    assert.deepEqual(waiting, { inPackage: false, state: 'arriving' }, 'the menu is up before the music');
    await page.waitForTimeout(300);
    assert.equal((await probe(page, 'state')).musicPlaying, false, 'no music before its file');
    release();
    await waitState(page, (s) => s.musicPlaying, 'the menu music playing once it arrived');
    assertNoProblems(page);
    await context.close();

    // Without the music (a failed download) the game goes on in silence.
    const silent = await browser.newContext(phone);
    await silent.route('**/Assets/GameMain/Music/*', (route) => route.fulfill({ status: 404, body: 'gone' }));
    const quiet = await openPage(silent);
    await quiet.goto(url);
    await waitReady(quiet);
    await quiet.waitForFunction((name) => window.seatShuffle.lateFiles[name] === 'failed', menuMusic);
    await startLevel(quiet, 'touch');
    const state = await probe(quiet, 'state');
    assert.equal(state.musicPlaying, false);
    assert.equal(await quiet.evaluate(() => window.seatShuffle.stopped), null, 'the page did not stop');
    await silent.close();
  },

  async EveryTouchVibratesThroughNavigatorVibrateUntilTheHapticsSwitchIsOff({ browser, url }) {
    const context = await browser.newContext(phone);
    // Headless Chromium has no vibrator: a recording navigator.vibrate stands in for a
    // phone's, installed before the game looks for it.
    await context.addInitScript(() => {
      window.vibrateCalls = [];
      Object.defineProperty(Navigator.prototype, 'vibrate', {
        configurable: true,
        value(pattern) { window.vibrateCalls.push(pattern); return true; },
      });
    });
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const takeCalls = () => page.evaluate(() => window.vibrateCalls.splice(0));
    assert.deepEqual(await takeCalls(), [], 'nothing vibrates before a touch');

    await startLevel(page, 'touch');
    await drag(page, 'touch', await pointAt(page, `seat ${levelOneMoves[0].seat}`),
      await pointAt(page, `area ${levelOneMoves[0].area}`));
    await waitState(page, (s) => s.seated === 1 && s.walking === 0, 'the first passenger seated');
    // Pick-up, drop, passenger seated.
    assert.deepEqual(await takeCalls(), [[15], [25], [20]]);

    // The pause form's haptics switch: off ends a vibration at once, then nothing vibrates.
    await tap(page, 'touch', await pointAt(page, 'button OnBtnPauseClick'));
    await waitState(page, (s) => s.forms.includes(pauseForm), 'the pause form');
    await page.waitForTimeout(600);  // its pop-in
    await tap(page, 'touch', await pointAt(page, 'button OnBtnHapticsClick'));
    await tap(page, 'touch', await pointAt(page, 'button OnBtnCloseClick'));
    await waitState(page, (s) => !s.forms.includes(pauseForm) && s.playing, 'the level resumed');
    assert.deepEqual(await takeCalls(), [0], 'switching off cancels a running vibration');
    await drag(page, 'touch', await pointAt(page, `seat ${levelOneMoves[1].seat}`),
      await pointAt(page, `area ${levelOneMoves[1].area}`));
    await waitState(page, (s) => s.forms.includes(winForm), 'the win form', 30000);
    assert.deepEqual(await takeCalls(), [], 'with the switch off nothing vibrates, the win neither');
    assertNoProblems(page);
  },

  async TheLevelsFilesComeAfterTheMenuAndALevelStartedBeforeThemWaitsForThem({ browser, url }) {
    const gameScene = 'Assets/GameMain/Scenes/Game.scene.json';
    const isLevelFile = (address) => address.pathname.endsWith('/seatshuffle-level.pack');
    // Hold the level's files until the menu is up, used and checked.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const context = await browser.newContext(phone);
    await context.route(isLevelFile, async (route) => {
      await held;
      await route.continue();
    });
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    const before = await page.evaluate((name) => ({
      inPackage: FS.analyzePath('/' + name).exists,
      states: [...new Set(Object.values(window.seatShuffle.levelFiles))],
      count: Object.keys(window.seatShuffle.levelFiles).length,
    }), gameScene);
    assert.deepEqual([before.inPackage, before.states], [false, ['arriving']], 'the menu is up before the level files');
    assert.ok(before.count > 20, `the level's files come later (${before.count})`);
    // The menu works without them: the settings form opens and closes.
    await tap(page, 'mouse', await pointAt(page, 'button OnBtnSetupClick'));
    await waitState(page, (s) => s.forms.some((form) => form.includes('SetupForm')), 'the settings form');
    await page.waitForTimeout(500);  // its sprites drawn
    const unread = page.lines.filter((line) => /can not be (loaded|read)|can not load/i.test(line));
    assert.deepEqual(unread, [], 'the menu reads none of the files that come later');

    await page.reload();
    await waitReady(page);
    // A level started now waits, saying so, and a second tap goes nowhere.
    const start = await pointAt(page, 'button OnBtnStartClick');
    await tap(page, 'touch', start);
    await page.waitForTimeout(500);
    let state = await probe(page, 'state');
    assert.equal(state.procedure, 'ProcedureChangeScene', 'the level waits for its files');
    assert.equal(await page.locator('#status').textContent(), 'Loading…');
    assert.ok(await page.locator('#status').isVisible());
    await tap(page, 'touch', start);
    release();
    state = await waitState(page, (s) => s.procedure === 'ProcedureGame' && s.waiting > 0 && s.walking === 0,
      'level 1 once its files arrived');
    assert.equal(await page.locator('#status').isVisible(), false, 'the loading message is gone');
    assertNoProblems(page);
    await context.close();

    // Without them (a failed download) a level cannot start: the game says so in the menu,
    // gives the heart back and goes on.
    const cut = await browser.newContext(phone);
    await cut.route(isLevelFile, (route) => route.fulfill({ status: 404, body: 'gone' }));
    const offline = await openPage(cut);
    await offline.goto(url);
    await waitReady(offline);
    const hearts = (await probe(offline, 'state')).hearts;
    await offline.waitForFunction(() => Object.values(window.seatShuffle.levelFiles).every((s) => s === 'failed'),
      null, { timeout: 30000 });
    await tap(offline, 'touch', await pointAt(offline, 'button OnBtnStartClick'));
    state = await waitState(offline, (s) => s.procedure === 'ProcedureMain' && s.forms.includes(mainForm),
      'back in the menu');
    assert.equal(state.hearts, hearts, 'the heart is given back');
    assert.equal(await offline.evaluate(() => window.seatShuffle.stopped), null, 'the page did not stop');
    await cut.close();
  },

  async ThePageIsInstallableAndPlaysALevelOfflineAfterItsFirstVisit({ url, siteDir }) {
    const profile = mkdtempSync(join(tmpdir(), 'seatshuffle-profile-'));
    const context = await launchProfile(profile, phone);
    try {
      await installableAndOffline(context, url, siteDir);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  },

  async ASecondBuildAtTheSameAddressReplacesTheWholeCache({ browser, url, server, siteDir }) {
    // The second build: this site with one file changed, finished by the build's own script.
    const second = mkdtempSync(join(tmpdir(), 'seatshuffle-second-build-'));
    try {
      cpSync(siteDir, second, { recursive: true });
      appendFileSync(join(second, 'shell.css'), '\n/* the second build */\n');
      execFileSync(join(repoRoot, 'scripts', 'web', 'finish-site.py'),
        ['--site', second, '--worker', join(repoRoot, 'web', 'sw.js')]);
      const [first, next] = [workerStamp(siteDir), workerStamp(second)];
      assert.notEqual(first.cache, next.cache, 'a changed file is a new cache name');
      const css = (page) => page.evaluate(() => fetch('shell.css').then((response) => response.text()));

      const context = await browser.newContext(phone);
      const page = await openPage(context);
      await page.goto(url);
      await waitReady(page);
      assert.deepEqual(Object.keys(await activeWorkerCaches(page)), [first.cache]);

      // The second build goes up. The reloaded page finds its worker, which fills a cache of
      // its own and waits while this page runs the first build; or, when the worker was
      // ready before the page's program started, the page handed over and reloaded. Either
      // way the page runs one build whole.
      server.serve(second);
      await page.reload();
      await waitReady(page);
      // The browser looks for a new worker on its own schedule; the test asks at once.
      await page.evaluate(() => navigator.serviceWorker.getRegistration()
        .then((registration) => registration && registration.update()).catch(() => {}));
      const seen = await page.evaluate((nextCache) => new Promise((resolve) => {
        const end = Date.now() + 30000;
        const check = () => navigator.serviceWorker.getRegistration().then(async (registration) => {
          const names = await caches.keys();
          if (registration && registration.waiting) resolve('waiting');
          else if (names.length === 1 && names[0] === nextCache) resolve('switched');
          else if (Date.now() > end) resolve('neither');
          else setTimeout(check, 100);
        });
        check();
      }), next.cache);
      assert.notEqual(seen, 'neither', 'the second build\'s worker installed');
      if (seen === 'waiting') {
        assert.ok(!(await css(page)).includes('the second build'), 'the open page stays on the first build');
      }

      // The next load, with no other page open, has the second build take over before its
      // program starts, and runs it whole; the first build's cache goes.
      let caches = null;
      for (let tries = 0; tries < 3; ++tries) {
        await page.reload();
        await waitReady(page);
        caches = await activeWorkerCaches(page);
        if ((await css(page)).includes('the second build')) break;
      }
      assert.deepEqual(caches, { [next.cache]: next.files.length }, 'only the second build\'s cache is left');
      assert.ok((await css(page)).includes('the second build'), 'the page gets the second build\'s files');
      assertNoProblems(page);
    } finally {
      rmSync(second, { recursive: true, force: true });
    }
  },

  async AHiddenPagePausesTheLevelAndEscapeOpensAndClosesThePauseForm({ browser, url }) {
    const context = await browser.newContext(phone);
    const page = await openPage(context);
    await page.goto(url);
    await waitReady(page);
    // In the menu Escape does nothing.
    await page.keyboard.press('Escape');
    await page.waitForTimeout(300);
    let state = await probe(page, 'state');
    assert.deepEqual(state.forms, [mainForm]);
    assert.equal(state.procedure, 'ProcedureMain');

    await startLevel(page, 'touch');
    await setHidden(page, true);
    await page.waitForTimeout(300);
    await setHidden(page, false);
    state = await waitState(page, (s) => s.forms.includes(pauseForm), 'the pause form after the page was hidden');
    assert.equal(state.playing, false, 'the board waits for the player');
    assert.equal(state.countingDown, false);

    // Escape is the pause form's resume button, and on the level its pause button.
    await page.keyboard.press('Escape');
    state = await waitState(page, (s) => !s.forms.includes(pauseForm) && s.playing, 'the level resumed');
    await page.keyboard.press('Escape');
    state = await waitState(page, (s) => s.forms.includes(pauseForm) && !s.playing, 'the pause form after Escape');
    assertNoProblems(page);
  },
};

async function main() {
  const [siteDir, name] = process.argv.slice(2);
  if (siteDir === '--list') {
    console.log(Object.keys(cases).join('\n'));
    return 0;
  }
  if (!siteDir || !cases[name]) {
    console.error(`usage: node game.test.mjs SITE_DIR CASE (cases: ${Object.keys(cases).join(', ')})`);
    return 2;
  }
  const outDir = join(siteDir, '..', 'test-output', name);
  mkdirSync(outDir, { recursive: true });
  const server = await serveSite(siteDir);
  const browser = await launchBrowser();
  const started = Date.now();
  try {
    await cases[name]({ browser, url: `${server.url}index.html`, outDir, server, siteDir });
    console.log(`web: ${name} passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
    return 0;
  } catch (error) {
    console.error(`web: ${name} failed: ${error.stack || error}`);
    return 1;
  } finally {
    await browser.close();
    await server.close();
  }
}

process.exit(await main());
