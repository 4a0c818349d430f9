// support.js -- the page served from the build, headless Chromium, and the
// simulated console's pictures for comparison.
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const SITE = process.env.TAVLO_SITE || '';
const TAVLO_SIM = process.env.TAVLO_SIM || '';
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function playwright() {
  try {
    return require('playwright-core');
  } catch (err) {
    throw new Error('playwright-core is not installed in tests/web: run bash scripts/setup (npm ci there)');
  }
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// A plain static file server on a free port of the loopback interface;
// `files` are served beside the site's own ({name: text}). As static
// servers do, it names each file's version (ETag, Last-Modified) and
// answers a request for the version the browser has with 304. `requests`
// gets [path, status, body bytes] of each answer.
function serve(root, files = {}, requests = []) {
  return new Promise((resolve, reject) => {
    const server = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://localhost');
      const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
      if (Object.hasOwn(files, name.slice(1))) {
        requests.push([url.pathname, 200, Buffer.byteLength(files[name.slice(1)])]);
        res.writeHead(200, { 'Content-Type': 'text/plain' });
        res.end(files[name.slice(1)]);
        return;
      }
      const file = path.join(root, path.normalize(name));
      if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        requests.push([url.pathname, 404, 0]);
        res.writeHead(404);
        res.end();
        return;
      }
      const stat = fs.statSync(file);
      const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', ETag: tag,
                        'Last-Modified': stat.mtime.toUTCString() };
      if (req.headers['if-none-match'] === tag) {
        requests.push([url.pathname, 304, 0]);
        res.writeHead(304, headers);
        res.end();
        return;
      }
      requests.push([url.pathname, 200, stat.size]);
      res.writeHead(200, headers);
      fs.createReadStream(file).pipe(res);
    });
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The browser, a server for the built site (or `root`), and a page of its
// own per test. `phone`: a phone's screen held upright, 390 x 844 CSS px,
// touch, three device pixels a CSS pixel.
const PHONE = { width: 390, height: 844 };
// `profile`: a browser profile of its own on disk, as a visitor's, in place
// of a private window's (which, for one, cannot install a page).
async function start(t, { width = 800, height = 660, phone = false, root = SITE, profile = false, files = {} } = {}) {
  assert.ok(root && fs.existsSync(path.join(root, 'tavlo.wasm')), `no built page in TAVLO_SITE (${root})`);
  const requests = [];
  const server = await serve(path.resolve(root), files, requests);
  t.after(() => server.close());
  const args = ['--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const screen = phone
    ? { viewport: PHONE, hasTouch: true, isMobile: true, deviceScaleFactor: 3 }
    : { viewport: { width, height }, hasTouch: true };
  let browser, context, dir = null;
  if (profile) {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavlo-profile-'));
    context = browser = await playwright().chromium.launchPersistentContext(dir, { executablePath: CHROMIUM, args, ...screen });
  } else {
    browser = await playwright().chromium.launch({ executablePath: CHROMIUM, args });
    context = await browser.newContext(screen);
  }
  // The test's hooks run in the order given: the profile goes only once the
  // browser has closed, since a running browser still writes into it.
  t.after(async () => {
    await browser.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });
  const page = context.pages()[0] || await context.newPage();
  const session = { browser, context, page, base: `http://127.0.0.1:${server.address().port}/`, lines: [], errors: [], requests };
  page.on('console', (m) => session.lines.push(m.text()));
  page.on('pageerror', (e) => session.errors.push(e.message));
  return session;
}

// Load the page; resolves once the program has started.
async function open(session, query = '') {
  await session.page.goto(session.base + query);
  await session.page.waitForFunction(() => window.tavloPage && tavloPage.timing.marks.some((m) => m[0] === 'start'));
}

// Microseconds of program time (since its start mark) in the page.
async function programTime(page) {
  return page.evaluate(() => performance.now() * 1000 - tavloPage.timing.marks.find((m) => m[0] === 'start')[1]);
}

async function waitProgramTime(page, us) {
  const now = await programTime(page);
  if (us > now) await page.waitForTimeout((us - now) / 1000);
}

// The canvas's own pixels, as rows of RGB triples, and the console time
// (us) of the field it shows, read at one moment.
async function canvasPixels(page) {
  const { w, h, data, at } = await page.evaluate(() => {
    const c = document.getElementById('picture');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return { w: c.width, h: c.height, data: btoa(s), at: tavloPage.fieldTime };
  });
  return { w, h, rgb: Buffer.from(data, 'base64'), at };
}

// Until the page shows a field at console time `us` or later.
async function waitConsoleTime(page, us, timeoutMs = 30000) {
  await waitFor(`console time ${us} us`, () => page.evaluate((t) => tavloPage.fieldTime >= t, us), timeoutMs);
}

// Until the game has set itself up: the page has woken it at its first
// field boundary after power-on, before which its Reset handler is not yet
// registered (a press taken at that boundary reaches no handler, as on the
// console); a press from now on is taken at a later boundary.
async function waitGameSetUp(page, timeoutMs = 30000) {
  await waitConsoleTime(page, 1, timeoutMs);
}

// What a page is doing, for a message when a wait runs out: its console
// time and its real time since the start (us), how long ago its last
// fields came (ms), what it wrote, its audio output and its errors.
async function pageState(session) {
  const state = await session.page.evaluate(() => {
    const now = performance.now() * 1000, start = tavloPage.timing.marks.find((m) => m[0] === 'start');
    return { hidden: document.hidden, ended: tavloPage.hasEnded, fieldTime: tavloPage.fieldTime,
             programTime: start ? Math.round(now - start[1]) : null,
             lastFields: tavloPage.timing.vsyncs.slice(-4).map((at) => Math.round((now - at) / 1000)),
             output: tavloPage.output, audio: tavloPage.audio ? tavloPage.audio.context.state : null };
  }).catch((e) => ({ unreadable: e.message }));
  return JSON.stringify({ ...state, errors: session.errors });
}

// tavlo-sim's trace of a script (and options), as text.
function simTrace(script, args = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavlo-web-'));
  try {
    const scriptFile = path.join(dir, 'run.script'), trace = path.join(dir, 'run.trace');
    fs.writeFileSync(scriptFile, script);
    execFileSync(TAVLO_SIM, ['--script', scriptFile, '--trace', trace, ...args], { stdio: 'ignore' });
    return fs.readFileSync(trace, 'latin1');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A script of the presses tavlo-sim's player makes (--autoplay, with the
// options given): each one the player's presses are first seen at, held
// 100 ms; then the end, `endAfterUs` after the last.
const BUTTON_NAMES = { 0x0100: 'A', 0x0200: 'B', 0x0400: 'X', 0x0800: 'Y', 0x1000: 'Start' };
function playerScript(args, endAfterUs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavlo-web-'));
  try {
    const trace = path.join(dir, 'player.trace');
    execFileSync(TAVLO_SIM, [...args, '--trace', trace], { stdio: 'ignore' });
    const lines = [];
    let last = 0;
    for (const line of fs.readFileSync(trace, 'latin1').split('\n')) {
      const m = line.match(/^(\d+) scan 0x([0-9A-F]{4})$/);
      if (!m || m[2] === '0000') continue;
      const at = Number(m[1]), name = BUTTON_NAMES[parseInt(m[2], 16)];
      assert.ok(name, `one button at a time, not ${m[2]}`);
      lines.push(`${at} press ${name}`, `${at + 100000} release ${name}`);
      last = at;
    }
    lines.push(`${last + endAfterUs} end`);
    return lines.join('\n') + '\n';
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// An 8-bit RGB PNG without interlacing, as tavlo-sim writes them.
function readPng(file) {
  const data = fs.readFileSync(file);
  let pos = 8, w = 0, h = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos), kind = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      assert.ok(body[8] === 8 && body[9] === 2 && body[12] === 0, 'an 8-bit RGB PNG');
    } else if (kind === 'IDAT') idat.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = w * 3, rgb = Buffer.alloc(stride * h);
  for (let y = 0; y < h; y++) {
    const kind = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= 3 ? rgb[y * stride + i - 3] : 0, b = y > 0 ? rgb[(y - 1) * stride + i] : 0;
      const c = i >= 3 && y > 0 ? rgb[(y - 1) * stride + i - 3] : 0;
      let p = 0;
      if (kind === 1) p = a;
      else if (kind === 2) p = b;
      else if (kind === 3) p = (a + b) >> 1;
      else if (kind === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rgb[y * stride + i] = (x + p) & 255;
    }
  }
  return { w, h, rgb };
}

// tavlo-sim's screens at the given moments (microseconds), and its output.
function simFrames(timesUs, { script = '', args = [] } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavlo-web-'));
  try {
    const scriptFile = path.join(dir, 'script.txt');
    fs.writeFileSync(scriptFile, script);
    const shots = timesUs.map((t, k) => ['--snapshot', `${Math.round(t)}=${path.join(dir, `${k}.png`)}`]).flat();
    const until = Math.round(Math.max(...timesUs) + 1000);
    const out = execFileSync(TAVLO_SIM, ['--script', scriptFile, ...shots, '--until', String(until), ...args],
                             { encoding: 'utf8' });
    return { frames: timesUs.map((_, k) => readPng(path.join(dir, `${k}.png`))), out };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Pixels that differ, in rows [row0, row1) and pixel columns [x0, x1).
function differing(a, b, { row0 = 0, row1 = Math.min(a.h, b.h), x0 = 0, x1 = a.w } = {}) {
  assert.equal(a.w, b.w, 'the pictures are as wide');
  let n = 0;
  for (let y = row0; y < row1; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * a.w + x) * 3;
      if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) n++;
    }
  return n;
}

// The first line where two traces part, for a failure's message.
function firstDifference(a, b) {
  const x = a.split('\n'), y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); i++)
    if (x[i] !== y[i]) return `line ${i + 1}: page ${JSON.stringify(x[i])}, tavlo-sim ${JSON.stringify(y[i])}`;
  return 'none';
}

// Plays the script served as `name` beside the page (with `query` added to
// the address) to the ended screen, in real time; the page's trace.
// The page looks for the end itself, four times a second: a question from
// here every few milliseconds would cost the browser more than the game.
async function playScript(session, page, name, lengthUs, query = '') {
  await page.goto(`${session.base}?script=${name}${query}`);
  const timeoutMs = lengthUs / 1000 + 60000;
  try {
    await page.waitForFunction(() => window.tavloPage && tavloPage.hasEnded, null, { polling: 250, timeout: timeoutMs });
  } catch (e) {
    if (e.name === 'TimeoutError') throw new Error(`timed out waiting for the ended screen (${(timeoutMs / 1000).toFixed(0)} s)`);
    throw e;
  }
  return page.evaluate(() => tavloPage.trace());
}

// `explain`: what the message adds when the wait runs out.
async function waitFor(what, test, timeoutMs = 10000, explain = null) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}${explain ? ': ' + await explain() : ''}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

module.exports = { serve, start, open, programTime, waitProgramTime, canvasPixels, waitConsoleTime, waitGameSetUp, simTrace, playerScript,
                   readPng, simFrames, differing, firstDifference, playScript, waitFor, pageState };
