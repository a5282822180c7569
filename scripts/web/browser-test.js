// The page in headless Chromium as a phone (390 x 844 points, device scale 3, touch): it loads and
// draws, a touch drag walks the player, a tap on the debug panel's "+200" and a walk into the first buy
// zone spend money; the frame times are printed and the phone view saved as pictures.
//   node scripts/web/browser-test.js URL [PICTURE_DIR]    (NODE_PATH must find playwright-core)
'use strict';
const { chromium } = require('playwright-core');
const zlib = require('zlib');
const fs = require('fs');
const path = require('path');

const url = process.argv[2];
const pictures = process.argv[3];
const phone = { width: 390, height: 844 };
let failures = 0;
let passes = 0;

function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  ok ? ++passes : ++failures;
}

// The distinct colours of a PNG from Chromium (8 bits, RGB or RGBA, not interlaced), sampled.
function distinctColours(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      line[i] = (line[i] + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 7)
    for (let x = 0; x < width; x += 7) {
      const i = x * channels;
      colours.add((rows[y][i] << 16) | (rows[y][i + 1] << 8) | rows[y][i + 2]);
    }
  return colours.size;
}

const readout = (page) => page.evaluate(() => JSON.parse(Module.ccall('cradlewick_readout', 'string')));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(page, test, seconds, what) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const state = await readout(page).catch(() => null);
    if (state && test(state)) return state;
    if (Date.now() > until) throw new Error(`no ${what} within ${seconds} s: ${JSON.stringify(state)}`);
    await sleep(50);
  }
}

// One finger on the screen through the DevTools protocol, as a phone's touch screen sends it.
class Finger {
  constructor(cdp) { this.cdp = cdp; }
  send(type, at) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  }
  down(at) { return this.send('touchStart', at); }
  move(at) { return this.send('touchMove', at); }
  up() { return this.send('touchEnd'); }
  async tap(at) { await this.down(at); await sleep(80); await this.up(); }
}

async function shoot(page, name) {
  if (!pictures) return;
  await page.screenshot({ path: path.join(pictures, name), scale: 'css' });
  console.log(`     ${path.join(pictures, name)}`);
}

async function main() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  try {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    page.on('console', (line) => { if (line.type() === 'error') console.log(`     page: ${line.text()}`); });
    page.on('pageerror', (error) => console.log(`     page error: ${error.message}`));

    const opened = Date.now();
    await page.goto(`${url}?arg=--debug&arg=--seed&arg=7`);
    const first = await waitFor(page, (s) => s.frame > 0, 60, 'first frame');
    const firstFrameMs = await page.evaluate(() => Module.firstFrameAt);
    console.log(`     first frame ${Math.round(firstFrameMs)} ms after navigation (${Date.now() - opened} ms seen here)`);
    const gl = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, css: c.clientWidth + 'x' + c.clientHeight,
        webgl2: !!c.getContext('webgl2'), scroll: document.scrollingElement.scrollHeight <= innerHeight };
    });
    check(gl.webgl2, 'the canvas draws with WebGL2');
    check(gl.width === 780 && gl.height === 1688, 'the canvas has two pixels a point (capped from three)', `${gl.width}x${gl.height}, ${gl.css}`);
    check(gl.scroll, 'the page does not scroll');
    await sleep(500);
    const colours = distinctColours(await page.screenshot());
    check(colours > 40, 'the canvas is not blank', `${colours} colours`);
    await shoot(page, 'web-phone.png');

    // Frame times: the browser's animation frames, and the game's own work in them.
    const frames = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const tick = (t) => { times.push(t); times.length < 121 ? requestAnimationFrame(tick) : done(times); };
      requestAnimationFrame(tick);
    }));
    const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
    const steps = await readout(page);
    console.log(`     frame time in headless chromium: mean ${mean.toFixed(1)} ms, median ${gaps[gaps.length >> 1].toFixed(1)} ms, ` +
      `95th ${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms; the game's step and drawing ${steps.workMs.toFixed(1)} ms`);

    const cdp = await context.newCDPSession(page);
    const finger = new Finger(cdp);
    // A drag from the lower middle of the screen, held for a second: the stick walks the player.
    const before = await readout(page);
    const start = { x: phone.width / 2, y: phone.height * 0.7 };
    await finger.down(start);
    for (let i = 1; i <= 10; ++i) { await finger.move({ x: start.x + 6 * i, y: start.y - 2 * i }); await sleep(16); }
    await sleep(1000);
    await finger.up();
    const after = await readout(page);
    const walked = Math.hypot(after.player.x - before.player.x, after.player.z - before.player.z);
    check(walked > 1, 'a touch drag walks the player', `${walked.toFixed(2)} m, frame ${before.frame} to ${after.frame}`);

    // Money from the debug panel's "+200" (the second of its buttons), by a tap.
    const withButtons = await waitFor(page, (s) => s.buttonsOnPage.length >= 2, 10, 'debug buttons');
    await finger.tap(withButtons.buttonsOnPage[1]);
    const funded = await waitFor(page, (s) => s.balance >= withButtons.balance + 200, 10, 'money from +200');
    check(true, 'a tap on +200 adds money', `${withButtons.balance} to ${funded.balance}`);

    // Walk into the first buy zone on show, steering the stick toward it as a player would, and stand
    // still on it: a zone takes money from a player who stops there.
    let state = funded;
    let held = false;
    const until = Date.now() + 40000;
    while (state.balance >= funded.balance && Date.now() < until) {
      if (state.zoneOnPage && state.playerOnPage) {
        const dx = state.zoneOnPage.x - state.playerOnPage.x, dy = state.zoneOnPage.y - state.playerOnPage.y;
        const d = Math.hypot(dx, dy) || 1;
        if (d < 10) {
          if (held) await finger.up();
          held = false;
        } else {
          // Gentler as it nears, so it does not overshoot.
          const reach = Math.min(60, 15 + d);
          if (!held) await finger.down(start);
          held = true;
          await finger.move({ x: start.x + (reach * dx) / d, y: start.y + (reach * dy) / d });
        }
      }
      await sleep(100);
      state = await readout(page);
    }
    await shoot(page, 'web-phone-buying.png');
    if (held) await finger.up();
    check(state.balance < funded.balance, 'walking into a buy zone spends money', `${funded.balance} to ${state.balance}`);

    // Hidden, the game stops stepping.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { get: () => true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { get: () => 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await waitFor(page, (s) => true, 1, 'read-out');
    await sleep(300);
    const later = await readout(page);
    check(later.frame <= hidden.frame + 1, 'a hidden page pauses the game', `frame ${hidden.frame} then ${later.frame}`);

    // Offline, the service worker's copy opens the game again.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    const offline = await waitFor(page, (s) => s.frame > 0, 30, 'first frame offline');
    check(offline.frame > 0, 'offline, the page opens from the service worker\'s cache');
  } catch (error) {
    check(false, 'the browser test ran', error.message);
  } finally {
    await browser.close();
  }
  console.log(`browser test: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main();
