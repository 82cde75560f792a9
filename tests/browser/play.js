#!/usr/bin/env node
// Plays the browser build in the system's Chromium: loads the page, looks at the title, walks
// through the menus into level 0, moves the hunter by swipe and by key, asks for a hint, finishes
// the level with its shipped solution and checks after a reload that level 1 is open.
// node tests/browser/play.js [SITE_FOLDER] — screenshots go to build-web/screens/.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng, colourCount } = require('./png');

const repo = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build-web', 'site'));
const screens = path.join(repo, 'build-web', 'screens');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const FIRST_FRAME_LIMIT_MS = 3000;
const DOWNLOAD_LIMIT_BYTES = 6 * 1024 * 1024;
const REMOTE_CONFIG = 'https://config.cryptvigil.invalid/admob_config.xml';
// A hint in level 0 searches some 17,000 states a slice of each frame; on a busy machine that
// takes up to half a minute.
const HINT_LIMIT_MS = 60000;
// The search's slices leave the frame its time; one piece that cannot be cut (loading the level
// to search, checking the way found) takes a few tens of milliseconds. A search run in one frame
// would take seconds.
const HINT_FRAME_LIMIT_MS = 250;

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    const note = await body();
    results.push(true);
    console.log(`ok   ${name} (${Date.now() - started} ms)${note ? ': ' + note : ''}`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name} (${Date.now() - started} ms): ${error.message}`);
    throw error;
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(repo, 'scripts', 'serve-web.js'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
      if (found) resolve({ server, address: found[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

async function state(page) {
  const text = await page.evaluate(() => window.cryptvigilState || null);
  return text ? JSON.parse(text) : null;
}

async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
}

async function tapKey(page, key) {
  await page.keyboard.down(key);
  await new Promise((r) => setTimeout(r, 60));
  await page.keyboard.up(key);
}

// Through the intro (Enter) and the menus (an arrow takes the focus, Enter presses) into level 0.
async function enterLevel(page, screensSeen) {
  const until = Date.now() + 30000;
  for (;;) {
    const now = await state(page);
    if (now) screensSeen.add(now.screen);
    if (now && now.inLevel && now.ready) return now;
    expect(Date.now() < until, `level 0 did not start; last state ${JSON.stringify(now)}`);
    if (now && now.screen !== 'intro' && !now.inLevel) {
      await tapKey(page, 'ArrowUp');
      await new Promise((r) => setTimeout(r, 200));
    }
    if (!now || !now.inLevel) await tapKey(page, 'Enter');
    await new Promise((r) => setTimeout(r, 400));
  }
}

// A move: waits for the level to take input, presents it, waits for the turn to be over.
async function move(page, letter) {
  const before = await waitFor(page, 'the level to take input', (s) => s.ready || s.completed);
  if (before.completed) return before;
  const keys = { L: 'ArrowLeft', R: 'ArrowRight', U: 'ArrowUp', D: 'ArrowDown', T: 'Space' };
  await tapKey(page, keys[letter]);
  return waitFor(page, `the move ${letter} to end`, (s) => s.completed || (s.ready && s.moves !== before.moves));
}

async function screenshot(page, name) {
  const file = path.join(screens, name);
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

async function openGame(browser, address, pixelRatio = 1) {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 540, hasTouch: true, deviceScaleFactor: pixelRatio });
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    // A clip or image the packed content lacks, or cannot decode, shows as the game's warning.
    else if (/Could not load/.test(message.text())) problems.push(`game: ${message.text()}`);
    // The remote configuration is answered below; the game must have read it.
    else if (/Ads configuration/.test(message.text())) problems.push(`game: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  // The remote configuration lives elsewhere: answer it here, so the test needs no network.
  const remote = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().startsWith(address)) {
      request.continue();
      return;
    }
    remote.push(request.url());
    request.respond({ status: 200, contentType: 'text/xml', body: '<ads></ads>',
                      headers: { 'Access-Control-Allow-Origin': '*' } });
  });
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  const download = { bytes: 0 };
  network.on('Network.loadingFinished', (event) => { download.bytes += event.encodedDataLength; });
  return { page, problems, download, remote };
}

async function main() {
  fs.mkdirSync(screens, { recursive: true });
  expect(fs.existsSync(path.join(site, 'cryptvigil.wasm')), `no browser build in ${site}`);
  const solution = fs.readFileSync(path.join(repo, 'content', 'levels', '00_gaslight_lane.solution'), 'utf8')
    .replace(/[^LRUDT]/g, '');
  const { server, address } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cryptvigil-chromium-'));
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
  try {
    let game = await openGame(browser, address);
    const { page } = game;
    const url = `${address}?test`;

    const firstFrameOf = async (target) => {
      await target.goto(url, { waitUntil: 'load' });
      await target.waitForFunction(() => window.cryptvigilFirstFrame !== undefined, { timeout: 20000 });
      return target.evaluate(() => [window.cryptvigilLoaded, window.cryptvigilFirstFrame]);
    };
    await check('the page loads and draws its first frame', async () => {
      let [loaded, firstFrame] = await firstFrameOf(page);
      await new Promise((r) => setTimeout(r, 300));
      const bytes = game.download.bytes;
      let note = '';
      if (firstFrame > FIRST_FRAME_LIMIT_MS) {
        // Other work on the machine can hold up one load: time a second one in a fresh profile.
        const context = await browser.createBrowserContext();
        const [againLoaded, againFirstFrame] = await firstFrameOf(await context.newPage());
        await context.close();
        note = ` (a first try took ${firstFrame.toFixed(0)} ms)`;
        [loaded, firstFrame] = [againLoaded, againFirstFrame];
      }
      expect(firstFrame <= FIRST_FRAME_LIMIT_MS, `first frame after ${firstFrame.toFixed(0)} ms${note}`);
      expect(bytes <= DOWNLOAD_LIMIT_BYTES, `first download ${bytes} bytes`);
      return `first frame ${firstFrame.toFixed(0)} ms after page load (downloaded and compiled after ` +
             `${loaded.toFixed(0)} ms)${note}, ${(bytes / 1048576).toFixed(2)} MB downloaded`;
    });

    await check('the title screen draws', async () => {
      await waitFor(page, 'the intro', (s) => s.screen === 'intro');
      await new Promise((r) => setTimeout(r, 1500));
      const colours = colourCount(await screenshot(page, 'title.png'));
      expect(colours >= 8, `the title shows only ${colours} colours`);
      return `${colours} colours`;
    });

    const seen = new Set();
    let start;
    await check('keys lead from the intro through the menu into level 0', async () => {
      start = await enterLevel(page, seen);
      expect(start.level === 0, `level ${start.level} started`);
      expect(seen.has('main-menu'), `screens seen: ${[...seen].join(', ')}`);
      await screenshot(page, 'level0.png');
      return [...seen].join(' > ');
    });

    await check('a key moves the hunter', async () => {
      const after = await move(page, 'R');
      expect(after.hunter[0] !== start.hunter[0] || after.hunter[1] !== start.hunter[1],
             `hunter stayed at ${start.hunter}`);
      return `${start.hunter} > ${after.hunter}`;
    });

    // A drag by the mouse, then by a finger, each to the right.
    const drags = {
      mouse: async (x, y) => {
        await page.mouse.move(x, y);
        await page.mouse.down();
        for (let i = 1; i <= 6; ++i) {
          await page.mouse.move(x + i * 25, y);
          await new Promise((r) => setTimeout(r, 20));
        }
        await page.mouse.up();
      },
      touch: async (x, y) => {
        await page.touchscreen.touchStart(x, y);
        for (let i = 1; i <= 6; ++i) {
          await page.touchscreen.touchMove(x + i * 25, y);
          await new Promise((r) => setTimeout(r, 20));
        }
        await page.touchscreen.touchEnd();
      },
    };
    for (const [by, drag] of Object.entries(drags)) {
      await check(`a swipe (${by}) moves the hunter`, async () => {
        const before = await waitFor(page, 'input', (s) => s.ready);
        const box = await (await page.$('#canvas')).boundingBox();
        await drag(box.x + box.width / 2, box.y + box.height / 2);
        const after = await waitFor(page, 'the swipe to move the hunter', (s) => s.ready && s.moves !== before.moves);
        expect(after.hunter[0] > before.hunter[0], `hunter went from ${before.hunter} to ${after.hunter}`);
        return `${before.hunter} > ${after.hunter}`;
      });
    }

    await check('H shows the working sign, then the next move; frames stay short while it searches', async () => {
      const before = await waitFor(page, 'input', (s) => s.ready);
      // The game's own work on each frame, and the gaps between the page's animation frames.
      await page.evaluate(() => {
        window.cryptvigilFrames = { count: 0, longest: 0, total: 0 };
        window.hintGaps = { longest: 0, count: 0, last: performance.now() };
        const gap = (time) => {
          const gaps = window.hintGaps;
          gaps.longest = Math.max(gaps.longest, time - gaps.last);
          gaps.count++;
          gaps.last = time;
          if (!gaps.stop) requestAnimationFrame(gap);
        };
        requestAnimationFrame(gap);
      });
      const asked = Date.now();
      await tapKey(page, 'KeyH');
      await waitFor(page, 'the working sign', (s) => s.hint.searching || s.hint.move !== '', 5000);
      const working = await state(page);
      if (working.hint.searching) await screenshot(page, 'hint-searching.png');
      const shown = await waitFor(page, 'the hint', (s) => !s.hint.searching && (s.hint.move !== '' || s.hint.line !== ''),
                                  HINT_LIMIT_MS);
      const seconds = (Date.now() - asked) / 1000;
      const frames = await page.evaluate(() => {
        window.hintGaps.stop = true;
        return { ...window.cryptvigilFrames, gap: window.hintGaps.longest };
      });
      expect(shown.hint.move !== '', `no move shown: "${shown.hint.line}"`);
      expect(shown.moves === before.moves, 'the hunter moved while the hint searched');
      await new Promise((r) => setTimeout(r, 300));
      const colours = colourCount(await screenshot(page, 'hint.png'));
      expect(colours >= 8, `the hint shows only ${colours} colours`);
      expect(frames.longest <= HINT_FRAME_LIMIT_MS, `a frame took ${frames.longest.toFixed(1)} ms`);
      return `${shown.hint.move} after ${seconds.toFixed(1)} s, ${frames.count} frames: the game's work ` +
             `${(frames.total / frames.count).toFixed(1)} ms a frame, longest ${frames.longest.toFixed(1)} ms; ` +
             `longest gap between animation frames ${frames.gap.toFixed(1)} ms`;
    });

    await check('the hunter who follows the hint gets the next at once; a move drops a search', async () => {
      const hinted = (await state(page)).hint.move;
      const after = await move(page, hinted);
      expect(after.hint.move === '' && !after.hint.searching, `the hint stayed: ${JSON.stringify(after.hint)}`);
      const asked = Date.now();
      await tapKey(page, 'KeyH');
      const next = await waitFor(page, 'the next hint', (s) => s.hint.move !== '', 3000);
      const nextMs = Date.now() - asked;
      // Off the way: a new search, dropped by the next move.
      const off = next.hint.move === 'L' ? 'R' : 'L';
      await move(page, off);
      await tapKey(page, 'KeyH');
      await waitFor(page, 'a new search', (s) => s.hint.searching, 5000);
      const moved = await move(page, off === 'L' ? 'R' : 'L');
      await new Promise((r) => setTimeout(r, 500));
      const later = await state(page);
      expect(!later.hint.searching && later.hint.move === '', `the search went on: ${JSON.stringify(later.hint)}`);
      expect(later.moves === moved.moves, 'the hunter moved by himself');
      return `${hinted} then ${next.hint.move} (${nextMs} ms after H)`;
    });

    await check('the canvas follows the window when it turns to portrait and back', async () => {
      const sizes = [];
      for (const [width, height] of [[540, 960], [960, 540]]) {
        await page.setViewport({ width, height, hasTouch: true });
        await page.waitForFunction((w, h) => {
          const canvas = document.getElementById('canvas');
          return canvas.width === Math.round(w * devicePixelRatio) && canvas.height === Math.round(h * devicePixelRatio);
        }, { timeout: 5000 }, width, height);
        await new Promise((r) => setTimeout(r, 300));
        if (height > width) {
          const colours = colourCount(await screenshot(page, 'portrait.png'));
          expect(colours >= 8, `portrait view shows only ${colours} colours`);
        }
        sizes.push(`${width}x${height}`);
      }
      return sizes.join(' > ');
    });

    await check('level 0 is finished with its shipped solution', async () => {
      // Undo back to the start, then play the solution.
      for (let guard = 0; guard < 20; ++guard) {
        const now = await waitFor(page, 'input', (s) => s.ready);
        if (now.moves === start.moves) break;
        await tapKey(page, 'KeyZ');
        await waitFor(page, 'the undo', (s) => s.ready && s.moves < now.moves);
      }
      const back = await state(page);
      expect(back.hunter[0] === start.hunter[0] && back.hunter[1] === start.hunter[1],
             `undo left the hunter at ${back.hunter}, not ${start.hunter}`);
      let last = back;
      for (const letter of solution) last = await move(page, letter);
      await waitFor(page, 'the level to end', (s) => s.completed);
      await new Promise((r) => setTimeout(r, 1500));
      await screenshot(page, 'level0-done.png');
      // The level end view's Next opens level 1 and records it.
      const until = Date.now() + 20000;
      for (let now = await state(page); now.unlocked < 2; now = await state(page)) {
        expect(Date.now() < until, `level 1 was not unlocked: ${JSON.stringify(now)}`);
        await tapKey(page, 'ArrowUp');
        await new Promise((r) => setTimeout(r, 200));
        await tapKey(page, 'Enter');
        await new Promise((r) => setTimeout(r, 500));
      }
      // The progress is in IndexedDB once the last copy ended.
      await new Promise((r) => setTimeout(r, 300));
      await page.waitForFunction(() => !(Module.cryptvigilSaves && Module.cryptvigilSaves.busy));
      // From the next start on, the game fetches a remote ad configuration (answered by the test).
      await page.evaluate(async (url) => {
        const file = '/libsdl/Cryptvigil/Cryptvigil2/settings.json';
        const settings = JSON.parse(FS.readFile(file, { encoding: 'utf8' }));
        settings.adsConfigURL = url;
        FS.writeFile(file, JSON.stringify(settings));
        await new Promise((resolve) => FS.syncfs(false, resolve));
      }, REMOTE_CONFIG);
      return `${solution.length} moves`;
    });

    await check('no console errors, every sound and image loaded', async () => {
      expect(game.problems.length === 0, game.problems.join('\n'));
    });

    await check('after a reload level 1 is unlocked, the remote configuration is read, and taps on a ' +
                'high-density screen lead into the level', async () => {
      await page.close();
      game = await openGame(browser, address, 2);
      const again = game.page;
      await again.goto(url, { waitUntil: 'load' });
      const after = await waitFor(again, 'the game after the reload', (s) => s.screen === 'intro');
      expect(after.unlocked >= 2, `${after.unlocked} level(s) unlocked after the reload`);
      expect(game.remote.some((url) => url.startsWith(REMOTE_CONFIG + '?t=')),
             `requests elsewhere: ${game.remote.join(', ') || 'none'}`);
      await again.mouse.click(480, 270);
      await waitFor(again, 'the main menu', (s) => s.screen === 'main-menu');
      await new Promise((r) => setTimeout(r, 800));
      // Play sits in the middle below the title; a tap scaled wrongly lands in the top left.
      let now = await state(again);
      for (let y = 0.5; y <= 0.8 && now.screen === 'main-menu'; y += 0.05) {
        await again.mouse.click(480, 540 * y);
        await new Promise((r) => setTimeout(r, 600));
        now = await state(again);
      }
      now = await waitFor(again, 'a level after the tap on Play', (s) => s.inLevel);
      expect(now.level === 1, `the tap on Play opened level ${now.level}`);
      expect(game.problems.length === 0, game.problems.join('\n'));
      return `${after.unlocked} levels unlocked, Play opened level ${now.level}`;
    });
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    const passed = results.filter(Boolean).length;
    console.log(`browser: ${passed} passed, ${results.length - passed} failed`);
  }
}

main().catch((error) => {
  if (!results.includes(false)) console.error(error);
  process.exitCode = 1;
});
