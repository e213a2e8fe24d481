// The web build in a real browser: serve build/web/site on 127.0.0.1, open it in headless
// Chromium, play the title screen with the mouse (Start, a slot, a run), reload the page and
// find the slot kept. Screenshots and the page's console go to build/web/test-output.
// Run by scripts/web/test.sh; needs Debian's chromium and this folder's npm packages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const siteDir = process.env.QV_WEB_SITE || path.join(repo, 'build', 'web', 'site');
const outDir = process.env.QV_WEB_OUT || path.join(repo, 'build', 'web', 'test-output');
const firstScene = 'MainMenu';

// Generous guards: a cold page on a busy machine still loads in a few seconds.
const SERVER_START_MS = 10_000;
const PAGE_READY_MS = 30_000;
const STEP_MS = 15_000;

function findChromium() {
  if (process.env.QV_CHROMIUM) return process.env.QV_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium (scripts/setup.sh --web) or set QV_CHROMIUM');
}

// Starts scripts/web/serve.mjs on a free port; resolves to { proc, url }.
function startServer() {
  return new Promise((resolve, reject) => {
    const proc = spawn(process.execPath, [path.join(repo, 'scripts', 'web', 'serve.mjs'), '--dir', siteDir, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => {
      proc.kill('SIGKILL');
      reject(new Error(`the server printed no address within ${SERVER_START_MS} ms: ${seen}`));
    }, SERVER_START_MS);
    const onData = (chunk) => {
      seen += chunk;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({ proc, url: m[0] });
      }
    };
    proc.stdout.on('data', onData);
    proc.stderr.on('data', (c) => { seen += c; });
    proc.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the server stopped (${code}): ${seen}`));
    });
  });
}

// Stops the server by its process id, and for good if it does not go in time.
async function stopServer(proc) {
  if (proc.exitCode !== null || proc.signalCode !== null) return;
  const gone = new Promise((r) => proc.once('exit', r));
  process.kill(proc.pid, 'SIGTERM');
  const t = setTimeout(() => {
    if (proc.exitCode === null) process.kill(proc.pid, 'SIGKILL');
  }, 5_000);
  await gone;
  clearTimeout(t);
}

// The flags this machine's closed network and missing GPU need; --no-sandbox only as root.
// `extra` adds context options (a touch screen).
function launchOptions(userDataDir, extra = {}) {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return {
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !root,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
      ...(root ? ['--no-sandbox'] : []),
    ],
    viewport: { width: 1280, height: 720 },
    timeout: 30_000,
    userDataDir,
    ...extra,
  };
}

// A PNG (8-bit RGB or RGBA, as Chromium writes them) to { width, height, channels, pixels }.
function decodePng(buf) {
  assert.equal(buf.readUInt32BE(0), 0x89504e47, 'not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'only 8-bit PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, `colour type ${body[9]}`);
      assert.equal(body[12], 0, 'interlaced PNG');
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const prev = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// How many distinct colours the picture has (counting stops early at `cap`).
function distinctColours(png, cap = 64) {
  const seen = new Set();
  for (let i = 0; i < png.pixels.length && seen.size < cap; i += png.channels)
    seen.add((png.pixels[i] << 16) | (png.pixels[i + 1] << 8) | png.pixels[i + 2]);
  return seen.size;
}

// Waits for the game to show its first scene; returns the load time in ms since navigation.
async function waitForFirstScene(page) {
  await page.waitForFunction(
    (name) => typeof Module !== 'undefined' && Module.qvGame && Module.qvGame.scene === name && Module.qvGame.frames >= 3,
    firstScene, { timeout: PAGE_READY_MS, polling: 50 });
  return page.evaluate(() => Module.qvGame.firstFrameMs);
}

// Waits until the game has shown `n` more frames: what was sent before has been read by then,
// however slowly a cold page runs.
async function waitFrames(page, n) {
  const from = await page.evaluate(() => Module.qvGame.frames);
  await page.waitForFunction((target) => Module.qvGame.frames >= target, from + n, { timeout: STEP_MS, polling: 16 });
}

// Waits until `check()` holds for something the test collects outside the page (console lines).
async function until(what, check, timeout = STEP_MS) {
  const end = Date.now() + timeout;
  while (!check()) {
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The interface texts the game shows now: [{ text, x, y, w, h, cx, cy }] (see app/main.cpp).
function shownTexts(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('qv_web_texts', 'string', [], [])));
}

// Waits until a shown text matches `pattern`; returns the last (top-most) match.
async function waitForText(page, pattern, timeout = STEP_MS) {
  const handle = await page.waitForFunction(([source, flags]) => {
    const re = new RegExp(source, flags);
    const found = JSON.parse(Module.ccall('qv_web_texts', 'string', [], [])).filter((t) => re.test(t.text));
    return found.length ? found[found.length - 1] : null;
  }, [pattern.source, pattern.flags], { timeout, polling: 50 });
  return handle.jsonValue();
}

// Clicks the top-most control whose text matches, with the real mouse: a move, a press held for
// a few frames, a release.
async function clickText(page, pattern) {
  const t = await waitForText(page, pattern);
  await clickAt(page, t);
  return t;
}

// Waits until every change to the per-user folder is stored in the browser.
async function waitForStoredFiles(page, atLeast) {
  await page.waitForFunction((n) => {
    const uf = Module.qvUserFiles;
    return uf && uf.stores >= n && !uf.storing && !uf.again;
  }, atLeast, { timeout: STEP_MS, polling: 50 });
  return page.evaluate(() => ({ ...Module.qvUserFiles }));
}

// Runs `body(page, lines)` in headless Chromium on a new, empty profile against a server of its
// own; fails on any page error, failed request or console error. The console goes to `log`.
async function withPage(log, body, contextOptions = {}) {
  assert.ok(fs.existsSync(path.join(siteDir, 'index.html')), `${siteDir}/index.html: build the web version first`);
  fs.mkdirSync(outDir, { recursive: true });
  const server = await startServer();
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvane-chromium-'));
  let context;
  const lines = [];
  try {
    context = await chromium.launchPersistentContext(userDataDir, launchOptions(userDataDir, contextOptions));
    const page = context.pages()[0] || (await context.newPage());
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      lines.push(`${m.type()}: ${m.text()}`);
      if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    });
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
    await page.goto(server.url, { waitUntil: 'load', timeout: PAGE_READY_MS });
    await body(page, lines);
    assert.deepEqual(problems, [], problems.join('\n'));
  } finally {
    fs.writeFileSync(path.join(outDir, log), lines.join('\n') + '\n');
    if (context) await context.close().catch(() => {});
    await stopServer(server.proc);
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

// Waits until the binding button on the row of `label` shows `text`; returns it.
async function waitForBinding(page, label, text) {
  const handle = await page.waitForFunction(([l, want]) => {
    const texts = JSON.parse(Module.ccall('qv_web_texts', 'string', [], []));
    const i = texts.map((t) => t.text).lastIndexOf(l);
    const b = i >= 0 ? texts[i + 1] : null;
    return b && b.text === want && Math.abs(b.cy - texts[i].cy) < 8 ? b : null;
  }, [label, text], { timeout: STEP_MS, polling: 50 });
  return handle.jsonValue();
}

// The binding button on the bindings row of `label`: the text after the label, on its row.
async function bindingButton(page, label) {
  await waitForText(page, new RegExp(`^${label}$`));
  const texts = await shownTexts(page);
  const i = texts.map((t) => t.text).lastIndexOf(label);
  const l = texts[i], b = texts[i + 1];
  assert.ok(b && b.x > l.x && Math.abs(b.cy - l.cy) < 8, `a binding button on the ${label} row: ${JSON.stringify(texts)}`);
  return b;
}

// A finger's tap on the top-most control whose text matches.
async function tapText(page, pattern) {
  const t = await waitForText(page, pattern);
  const box = await page.evaluate(() => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  await page.touchscreen.tap(box.left + t.cx * box.sx, box.top + t.cy * box.sy);
  await waitFrames(page, 3);
  return t;
}

async function clickAt(page, t) {
  const box = await page.evaluate(() => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  const x = box.left + t.cx * box.sx, y = box.top + t.cy * box.sy;
  await page.mouse.move(x, y);
  await waitFrames(page, 2);
  await page.mouse.down();
  await waitFrames(page, 2);
  await page.mouse.up();
  await waitFrames(page, 2);
}

test('the web build: title screen, a run started in a slot, the slot kept across a reload', { timeout: 180_000 }, async () => {
  for (const f of ['index.wasm', 'index.data']) console.log(`${f}: ${fs.statSync(path.join(siteDir, f)).size} bytes`);
  await withPage('console.log', async (page) => {
    // A new browser profile: the title screen, without Quit in a page.
    const loadMs = await waitForFirstScene(page);
    console.log(`first scene shown ${Math.round(loadMs)} ms after the page was opened`);
    await waitForText(page, /^Start$/);
    const shot = await page.screenshot({ path: path.join(outDir, 'title.png') });
    assert.ok(distinctColours(decodePng(shot)) >= 8, 'the title screen draws a picture');
    const titleTexts = (await shownTexts(page)).map((t) => t.text);
    assert.ok(!titleTexts.includes('Quit'), `a page has no Quit: ${titleTexts.join(' | ')}`);

    // Start, choose slot 1 (empty in a new profile), start a run in it.
    await clickText(page, /^Start$/);
    const slot = await waitForText(page, /^Slot 1\b/);
    assert.match(slot.text, /New Run/, 'slot 1 of a new profile is empty');
    await page.screenshot({ path: path.join(outDir, 'slots.png') });
    await clickText(page, /^Slot 1\b/);
    await waitForText(page, /^Slot 1 +- +New Run/);
    await clickText(page, /^Start$/);
    const stored = await waitForStoredFiles(page, 1);
    assert.equal(stored.failures, 0, `stores failed: ${stored.lastError}`);
    await page.waitForFunction((title) => Module.qvGame.scene !== title, firstScene, { timeout: STEP_MS, polling: 50 });
    await waitFrames(page, 30);
    const scene = await page.evaluate(() => Module.qvGame.scene);
    console.log(`after starting the run: scene ${scene}, ${stored.stores} store(s) of the per-user folder`);
    await page.screenshot({ path: path.join(outDir, 'run.png') });
    await waitForStoredFiles(page, stored.stores);

    // A reload reads the folder back from the browser: slot 1 shows the run's summary.
    await page.reload({ waitUntil: 'load', timeout: PAGE_READY_MS });
    const reloadMs = await waitForFirstScene(page);
    console.log(`after the reload the first scene is shown in ${Math.round(reloadMs)} ms`);
    await clickText(page, /^Start$/);
    const kept = await waitForText(page, /^Slot 1\b/);
    console.log(`slot 1 after the reload: ${kept.text}`);
    assert.match(kept.text, /^Slot 1 +Floor \d+ +HP \d+ +Gold \d+/);
    await page.screenshot({ path: path.join(outDir, 'slot-kept.png') });
  });
});

test('a store the browser refuses is logged, and the next save stores everything', { timeout: 180_000 }, async () => {
  await withPage('console-refused-store.log', async (page, lines) => {
    await waitForFirstScene(page);
    await waitForText(page, /^Start$/);
    // The browser's storage refuses the next write it is given.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      let refuse = 1;
      IDBObjectStore.prototype.put = function (...args) {
        if (refuse > 0) {
          refuse--;
          throw new DOMException('refused by the test', 'QuotaExceededError');
        }
        return put.apply(this, args);
      };
    });

    // A rebinding writes the controls file: its store fails and the game's log says so.
    await clickText(page, /^Controls$/);
    await clickAt(page, await bindingButton(page, 'Attack'));
    await waitForText(page, /^Press input\.\.\.$/);
    await page.keyboard.press('KeyK');
    // The key is read on the page's next frames, which a cold page may be slow to show.
    await waitForBinding(page, 'Attack', 'K');
    await page.waitForFunction(() => Module.qvUserFiles.failures === 1 && !Module.qvUserFiles.storing,
      null, { timeout: STEP_MS, polling: 50 });
    const refused = /ERROR: \[UserFiles\] could not store .*refused by the test/;
    await until('the failed store in the game\'s log', () => lines.some((l) => refused.test(l)))
      .catch(() => assert.fail(`the failed store is in the game's log:\n${lines.join('\n')}`));
    await clickText(page, /^Back$/);

    // The next save (a run started in slot 2) stores the folder whole, the controls file too.
    await clickText(page, /^Start$/);
    await clickText(page, /^Slot 2\b/);
    await waitForText(page, /^Slot 2 +- +New Run/);
    await clickText(page, /^Start$/);
    const stored = await waitForStoredFiles(page, 1);
    assert.equal(stored.failures, 1);

    await page.reload({ waitUntil: 'load', timeout: PAGE_READY_MS });
    await waitForFirstScene(page);
    await clickText(page, /^Controls$/);
    assert.equal((await bindingButton(page, 'Attack')).text, 'K', 'the rebinding was kept');
    await clickText(page, /^Back$/);
    await clickText(page, /^Start$/);
    assert.match((await waitForText(page, /^Slot 2\b/)).text, /^Slot 2 +Floor \d+/, 'the run in slot 2 was kept');
    await page.screenshot({ path: path.join(outDir, 'refused-store-kept.png') });
  });
});

test('on a touch screen the run has touch controls and starts by taps', { timeout: 180_000 }, async () => {
  await withPage('console-touch.log', async (page) => {
    assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'the page sees a coarse pointer');
    await waitForFirstScene(page);
    await tapText(page, /^Start$/);
    await tapText(page, /^Slot 1\b/);
    await waitForText(page, /^Slot 1 +- +New Run/);
    await tapText(page, /^Start$/);
    await page.waitForFunction((title) => Module.qvGame.scene !== title, firstScene, { timeout: STEP_MS, polling: 50 });
    // The skill's name sits under the skill button, at the right of the view (logical 424 to 472).
    const skill = await page.waitForFunction(() => {
      const texts = JSON.parse(Module.ccall('qv_web_texts', 'string', [], []));
      return texts.find((t) => t.x >= 420 && t.x + t.w <= 476 && t.y >= 148 && t.y <= 154) || null;
    }, null, { timeout: STEP_MS, polling: 50 });
    console.log(`the touch controls show the skill ${JSON.stringify(await skill.jsonValue())}`);
    await waitFrames(page, 10);
    await page.screenshot({ path: path.join(outDir, 'touch-run.png') });
  }, { hasTouch: true, isMobile: true });
});
