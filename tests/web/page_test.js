// page_test.js -- the game in the web page, in headless Chromium
//
// Each case loads the built page from a server of its own and compares
// what the canvas shows with the simulated console's framebuffer for the
// same moment of the game. Run one case: node page_test.js NAME.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const s = require('./support');

const FIELD_US = 1001e6 / 60000; // 60000 fields every 1001 s
// The exit status of a case that could not run here (ctest: skipped).
// An attract-mode frame: 20 sleeps of 25 ms, then the wait for the field
// after; it starts at a field boundary, so it lasts 30 fields.
const ATTRACT_FRAME_US = 30 * FIELD_US;
// The board's rows and pixel columns in the framebuffer.
const BOARD = { row0: 76, row1: 76 + 336, x0: 120, x1: 120 + 384 };
const SEQUENCE = /Sequence is ([0-3]{15}) /;
const CODE_KEY = { 0: 'KeyY', 1: 'KeyX', 2: 'KeyB', 3: 'KeyA' };
// The attract mode lights the pads clockwise from red: red, green, yellow, blue.
const ATTRACT_FRAME_OF_CODE = { 0: 0, 1: 1, 2: 3, 3: 2 };
const CUE_OF_CODE = { 0: 'red', 1: 'green', 2: 'blue', 3: 'yellow' };

// The canvas against tavlo-sim's screen at the console moment of the field
// the canvas shows.
async function assertCanvasIsSim(page, { rows = 480, args = [] } = {}) {
  const shown = await s.canvasPixels(page);
  const at = shown.at;
  assert.equal(shown.h, rows, 'one canvas row per framebuffer row');
  const { frames } = s.simFrames([at], { args });
  assert.equal(s.differing(shown, frames[0]), 0, `the canvas is the simulated console's screen at ${at} us`);
}

// The canvas is shown at 4:3, as large as the area above the buttons allows.
async function assertFourByThree(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('picture').getBoundingClientRect();
    const a = document.getElementById('screen').getBoundingClientRect();
    return { w: r.width, h: r.height, aw: a.width, ah: a.height };
  });
  assert.ok(Math.abs(box.w * 3 - box.h * 4) <= 4, `4:3, not ${box.w} x ${box.h}`);
  assert.ok(box.w >= box.aw - 1 || box.h >= box.ah - 1, 'as large as fits');
}

async function playToInputPhase(session) {
  await session.page.keyboard.down('KeyA');
  await session.page.waitForTimeout(100);
  await session.page.keyboard.up('KeyA');
  const line = await s.waitFor('the sequence line', () => session.lines.find((l) => SEQUENCE.test(l)));
  return line.match(SEQUENCE)[1];
}

// Round n's demonstration is over: its steps' sleeps (two a step, of
// 1 s - 50 ms a round) have all been slept.
async function waitInputPhase(page, round) {
  const d = 1e6 - 50000 * (round - 1);
  await s.waitFor(`round ${round}'s input phase`, () => page.evaluate(([us, n]) =>
    tavloPage.timing.sleeps.filter((x) => x[0] === us).length >= n, [d, 2 * round]), 15000);
  await page.waitForTimeout(50);
}

async function toInputPhase(session) {
  await playToInputPhase(session);
  await waitInputPhase(session.page, 1);
}

// The median interval between successive times.
// A game started, and round 1's colour shown and pressed for 300 ms; the
// sequence.
async function pressRoundOnesColour(session) {
  const seq = await playToInputPhase(session);
  await waitInputPhase(session.page, 1);
  await session.page.keyboard.down(CODE_KEY[seq[0]]);
  await session.page.waitForTimeout(300);
  await session.page.keyboard.up(CODE_KEY[seq[0]]);
  await session.page.waitForTimeout(400);
  return seq;
}

// The output's blocks rendered wholly while the k-th sound event's pad was
// lit (from 60 ms after it started to its end), as [us, peak].
// The blocks the output rendered while sound k was heard, less the first
// two, which hold its 5 ms fade-in (256 frames each): counted in the order
// they were rendered, however late a busy machine lets the output start.
function blocksWhileLit(log, k) {
  const [on, off] = [log.sounds[k][1], log.sounds[k + 1][1]];
  return log.played.filter((x) => x[0] > on && x[0] < off).slice(2);
}

function median(times) {
  const d = times.slice(1).map((x, i) => x - times[i]).sort((a, b) => a - b);
  return d[Math.floor(d.length / 2)];
}

// Watches the canvas's board area in the page, at every animation frame:
// which of the lit boards it shows (its pad's colour code), or -1 for none,
// one entry at each change, in window.boardShown. A pad lit for half a
// second is seen however long the test's own round trips take.
async function watchBoard(page, litByCode) {
  const region = (picture) => {
    const rgb = [];
    for (let y = BOARD.row0; y < BOARD.row1; y++)
      rgb.push(picture.rgb.subarray((y * picture.w + BOARD.x0) * 3, (y * picture.w + BOARD.x1) * 3));
    return Buffer.concat(rgb).toString('base64');
  };
  const references = [0, 1, 2, 3].map((code) => region(litByCode[code]));
  await page.evaluate(([refs, box]) => {
    const lit = refs.map((b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
    const context = document.getElementById('picture').getContext('2d');
    const w = box.x1 - box.x0, h = box.row1 - box.row0;
    window.boardShown = [];
    const look = () => {
      const d = context.getImageData(box.x0, box.row0, w, h).data;
      let shown = -1;
      for (let code = 0; code < 4 && shown < 0; code++) {
        const r = lit[code];
        let i = 0, j = 0;
        while (i < d.length && d[i] === r[j] && d[i + 1] === r[j + 1] && d[i + 2] === r[j + 2]) i += 4, j += 3;
        if (i === d.length) shown = code;
      }
      if (boardShown[boardShown.length - 1] !== shown) boardShown.push(shown);
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, [references, BOARD]);
}

// What the board showed since entry `from` of window.boardShown.
async function boardShownSince(page, from) {
  return page.evaluate((n) => window.boardShown.slice(n), from);
}

async function boardIs(page, reference) {
  return s.differing(await s.canvasPixels(page), reference, BOARD) === 0;
}

// A controller of the test's own in place of the browser's, on every load.
function installTestPad() {
  window.testPad = { connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                     buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  navigator.getGamepads = () => [window.testPad];
  window.addEventListener('load', () => window.dispatchEvent(new Event('gamepadconnected')));
  // Where the test's clicks and taps land, for a message: [type, target, x, y, ms].
  window.testClicks = [];
  for (const type of ['pointerdown', 'pointerup', 'click'])
    window.addEventListener(type, (e) => window.testClicks.push([type, e.target.id || e.target.tagName, Math.round(e.clientX),
                                                               Math.round(e.clientY), Math.round(performance.now())]), true);
}

// A press of the test controller's button, held for a few fields.
async function pressTestPad(page, button) {
  await page.evaluate((b) => { testPad.buttons[b].pressed = true; }, button);
  await page.waitForTimeout(100).catch(() => {});
  await page.evaluate((b) => { if (window.testPad) testPad.buttons[b].pressed = false; }, button).catch(() => {});
}

// A game lost in round 3, and the scoreboard before, during and after it.
async function scoreboardGame(t, phone) {
  const session = await s.start(t, { phone });
  const page = session.page;
  await s.open(session);
  await page.waitForTimeout(300);
  const score = () => page.evaluate(() => [document.getElementById('round').textContent,
                                           document.getElementById('best').textContent, document.title]);
  assert.deepEqual(await score(), ['\u2013', '0', 'tavlo']);
  let seq;
  if (phone) {
    await page.tap('#press-a');
    seq = (await s.waitFor('the sequence line', () => session.lines.find((l) => SEQUENCE.test(l)))).match(SEQUENCE)[1];
  } else {
    seq = await playToInputPhase(session);
  }
  const FACE_OF_CODE = { 0: '#press-y', 1: '#press-x', 2: '#press-b', 3: '#press-a' };
  const press = async (c) => {
    if (phone) await page.tap(FACE_OF_CODE[c]);
    else {
      await page.keyboard.down(CODE_KEY[c]);
      await page.waitForTimeout(80);
      await page.keyboard.up(CODE_KEY[c]);
    }
  };
  // Rounds 1 and 2 repeated, round 3 lost at its first colour.
  for (let round = 1; round <= 3; round++) {
    await waitInputPhase(page, round);
    assert.deepEqual(await score(), [String(round), String(round - 1), `tavlo \u00b7 round ${round} \u00b7 best ${round - 1}`],
                     `in round ${round}`);
    for (let k = 0; k < round; k++) {
      const code = round === 3 ? String((Number(seq[0]) + 1) % 4) : seq[k];
      const heard = await page.evaluate(() => tavloPage.sounds.length);
      await press(code);
      if (round === 3) break;
      // The pressed pad lit and went dark: the game reads the next press.
      await s.waitFor(`press ${k + 1} of round ${round}`, () => page.evaluate((n) =>
        tavloPage.sounds.length >= n + 2 && tavloPage.sounds[tavloPage.sounds.length - 1][0] === 'off', heard), 5000);
    }
  }
  await s.waitFor('the loss', () => page.evaluate(() => tavloPage.sounds.some((x) => x[0] === 'buzz')), 5000);
  await s.waitFor('the best score of 2', async () => (await score()).join('|') === '\u2013|2|tavlo \u00b7 best 2');
  // Kept in the browser.
  await s.open(session);
  assert.deepEqual(await score(), ['\u2013', '2', 'tavlo \u00b7 best 2']);
  assert.deepEqual(session.errors, []);
}

// The ways out of the ended screen: its keys, and the page's buttons and
// a controller's. A case takes one of them, each way on two pages (one to
// end, one it starts), at a desktop's size or on a phone.
const RESTART_KEYS = {
  Enter: (page) => page.keyboard.press('Enter'),
  Space: (page) => page.keyboard.press('Space'),
  A: (page) => page.keyboard.press('KeyA'),
  R: (page) => page.keyboard.press('KeyR'),
};
const RESTART_BUTTONS = {
  'the A button': (page) => page.tap('#press-a'),
  'the Reset button': (page) => page.tap('#reset'),
  "a controller's A": (page) => pressTestPad(page, 0),
  "a controller's Start": (page) => pressTestPad(page, 9),
};

// The ended screen starts the program again by each of `ways`.
async function endedScreenStartsAgain(t, phone, ways) {
  const session = await s.start(t, { phone });
  const page = session.page;
  await page.addInitScript(installTestPad);
  for (const [name, press] of Object.entries(ways)) {
    // A fresh page of its own for each way, the game set up to take Reset.
    await s.open(session);
    await s.waitGameSetUp(page);
    // The game ends by Reset, with the controller's Start held: held
    // from before the end, it starts nothing. Start goes down in the Reset
    // click's own turn, so that the field that takes the click takes both:
    // held before it, Start newly down at an attract frame's last scan
    // (as at 500500 us) would leave the game first, and the click would
    // then start the page again. The click comes at that moment's field,
    // or later.
    await s.waitConsoleTime(page, 483817);
    await page.evaluate(() => document.getElementById('reset').addEventListener('click', () => {
      testPad.buttons[9].pressed = true;
    }, { once: true }));
    const pressedAt = await page.evaluate(() => tavloPage.fieldTime);
    await page.click('#reset');
    await s.waitFor('the ended screen', () => page.evaluate(() => tavloPage.hasEnded), 10000,
                    async () => `${name}, Reset clicked at console time ${pressedAt} us; ${await s.pageState(session)}; ` +
                      `clicks ${JSON.stringify(await page.evaluate(() => window.testClicks).catch(() => null))}, ` +
                      `the Reset button at ${JSON.stringify(await page.evaluate(() => document.getElementById('reset').getBoundingClientRect()).catch(() => null))}`);
    assert.equal(await page.evaluate(() => tavloPage.output), 'RESET!\n', `${name}: ended by Reset`);
    await page.waitForTimeout(100);
    await page.evaluate(() => { testPad.buttons[9].pressed = false; window.beforeRestart = true; });
    // The page has seen the release (it looks at every display frame).
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.equal(await page.evaluate(() => window.beforeRestart && tavloPage.hasEnded), true, `${name}: still ended`);
    await press(page);
    await page.waitForFunction(() => !window.beforeRestart && window.tavloPage && !tavloPage.hasEnded &&
                               tavloPage.timing.marks.some((m) => m[0] === 'first-frame'), null, { timeout: 10000 })
      .catch(async (e) => { throw new Error(`${name} (phone: ${phone}): ${e.message} ${JSON.stringify(await page.evaluate(() => [window.beforeRestart, tavloPage.hasEnded, testPad.buttons[0].pressed, testPad.buttons[9].pressed, tavloPage.output]))}`); });
    assert.equal(await page.evaluate(() => tavloPage.output), '', `${name}: a fresh start`);
  }
  assert.deepEqual(session.errors, []);
}

// Ten games started, each on a fresh page, by a press at a moment spread
// over the attract mode's frame.
async function shortPressesStartGames(t, phone, press) {
  const how = phone ? 'tap' : 'key';
  const session = await s.start(t, { phone });
  const page = session.page;
  for (let k = 0; k < 10; k++) {
    await s.open(session);
    session.lines.length = 0;
    await s.waitProgramTime(page, 1.2e6 + k * 53000);
    await press(page);
    await s.waitFor(`a game started by a short ${how} (${k + 1} of 10)`,
                    () => session.lines.find((l) => SEQUENCE.test(l)), 3000);
  }
  assert.deepEqual(session.errors, []);
}

// The sizes a player meets the page at: a desktop, a phone held upright
// and on its side, and a small phone. The phones are played by touch.
const SIZES = [
  { name: 'desktop', phone: false, size: { width: 1280, height: 800 } },
  { name: 'phone upright', phone: true, size: { width: 390, height: 844 } },
  { name: 'phone on its side', phone: true, size: { width: 844, height: 390 } },
  { name: 'small phone', phone: true, size: { width: 320, height: 568 } },
];

async function startAtSize(t, l) {
  const session = await s.start(t, { phone: l.phone, width: l.size.width, height: l.size.height });
  await session.page.setViewportSize(l.size);
  return session;
}

// A press as the player makes it: a key on a desktop, a tap on a phone.
const FACE_OF_CODE = { 0: '#press-y', 1: '#press-x', 2: '#press-b', 3: '#press-a' };
async function playerPress(page, phone, code) {
  if (phone) return page.tap(FACE_OF_CODE[code]);
  await page.keyboard.down(CODE_KEY[code]);
  await page.waitForTimeout(80);
  await page.keyboard.up(CODE_KEY[code]);
}

// A game started by the player, to round 1's input phase; its sequence.
async function playerStartsAGame(session, phone) {
  if (!phone) return toInputPhase(session).then(() => session.lines.find((l) => SEQUENCE.test(l)).match(SEQUENCE)[1]);
  await session.page.tap('#press-a');
  const line = await s.waitFor('the sequence line', () => session.lines.find((l) => SEQUENCE.test(l)));
  await waitInputPhase(session.page, 1);
  return line.match(SEQUENCE)[1];
}

// The canvas's rows [row0, row1): how many of their pixels are not black.
function litPixels(shown, row0, row1) {
  let n = 0;
  for (let i = row0 * shown.w * 3; i < row1 * shown.w * 3; i += 3)
    if (shown.rgb[i] || shown.rgb[i + 1] || shown.rgb[i + 2]) n++;
  return n;
}

const cases = {
  async loads_and_shows_the_simulated_screen(t) {
    const session = await s.start(t);
    await s.open(session);
    // Mid-way through the third attract frame.
    await s.waitConsoleTime(session.page, 2.5 * ATTRACT_FRAME_US);
    await assertCanvasIsSim(session.page);
    await assertFourByThree(session.page);
    await session.page.setViewportSize({ width: 500, height: 900 });
    await assertFourByThree(session.page);
    await session.page.keyboard.press('F11');
    await s.waitFor('full screen', () => session.page.evaluate(() => !!document.fullscreenElement));
    await assertFourByThree(session.page);
    assert.deepEqual(session.errors, []);
    assert.equal(await session.page.evaluate(() => tavloPage.output), '', 'the attract mode prints nothing');
  },

  async pal_shows_528_rows_at_50_fields(t) {
    const session = await s.start(t);
    await s.open(session, '?tv=pal');
    await s.waitConsoleTime(session.page, 1.25e6);
    await assertCanvasIsSim(session.page, { rows: 528, args: ['--tv', 'pal'] });
    await assertFourByThree(session.page);
    await toInputPhase(session);
    const from = await session.page.evaluate(() => performance.now() * 1000);
    await session.page.waitForTimeout(1500);
    const v = await session.page.evaluate((t) => tavloPage.timing.vsyncs.filter((x) => x > t), from);
    assert.ok(v.length > 60, `${v.length} fields`);
    // The usual field, whatever a busy machine does to a few wake-ups.
    assert.ok(Math.abs(median(v) - 20000) < 500, `PAL fields last 20 ms, not ${median(v)} us`);
  },

  async key_and_tap_start_games(t) {
    const session = await s.start(t);
    await s.open(session);
    const startedAt = await session.page.evaluate(() => Date.now() / 1000);
    await session.page.waitForTimeout(300);
    const seq = await playToInputPhase(session);
    // The same sequence as the simulated console's for the same calendar time.
    let same = false;
    for (let clock = Math.floor(startedAt) - 2; clock <= Math.floor(startedAt) + 2 && !same; clock++) {
      const { out } = s.simFrames([1.5e6], { script: '1s tap A\n', args: ['--clock', String(clock)] });
      same = out.includes(`Sequence is ${seq} `);
    }
    assert.ok(same, `no calendar time gives the simulated console the sequence ${seq}`);
    assert.equal(await session.page.evaluate(() => tavloPage.output), `Sequence is ${seq} \n`);

    // A tap on the message line is A.
    await s.open(session);
    await session.page.waitForTimeout(300);
    const box = await session.page.evaluate(() => {
      const r = document.getElementById('picture').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    session.lines.length = 0;
    // A finger's tap: held for a few fields, as a person taps.
    const cdp = await session.page.context().newCDPSession(session.page);
    const at = { x: box.x + box.w * 320 / 640, y: box.y + box.h * 440 / 480 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await session.page.waitForTimeout(120);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await s.waitFor('the sequence line after a tap', () => session.lines.find((l) => SEQUENCE.test(l)));
  },

  async presses_light_their_pads_and_start_ends(t) {
    // The lit boards, from the attract mode's frames.
    const mid = [0, 1, 2, 3].map((k) => (k + 0.5) * ATTRACT_FRAME_US + FIELD_US);
    const lit = s.simFrames(mid).frames;
    const session = await s.start(t);
    const page = session.page;
    await s.open(session);
    await page.waitForTimeout(300);
    // A controller of the test's own in place of the browser's.
    await page.evaluate(() => {
      window.testPad = { connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                         buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      navigator.getGamepads = () => [window.testPad];
      window.dispatchEvent(new Event('gamepadconnected'));
    });
    const seq = await playToInputPhase(session);
    const box = await page.evaluate(() => {
      const r = document.getElementById('picture').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    // Where each pad is: a point inside its lit area.
    const padPoint = { 0: [200, 130], 1: [420, 130], 2: [180, 230], 3: [440, 230] };
    const gamepadButton = { 0: 3, 1: 2, 2: 1, 3: 0 };
    const ways = {
      key: [(c) => page.keyboard.down(CODE_KEY[c]), (c) => page.keyboard.up(CODE_KEY[c])],
      tap: [async (c) => {
        const [x, y] = padPoint[c];
        await page.mouse.move(box.x + box.w * x / 640, box.y + box.h * y / 480);
        await page.mouse.down();
      }, () => page.mouse.up()],
      gamepad: [(c) => page.evaluate((b) => { testPad.buttons[b].pressed = true; }, gamepadButton[c]),
                (c) => page.evaluate((b) => { testPad.buttons[b].pressed = false; }, gamepadButton[c])],
    };
    await watchBoard(page, [0, 1, 2, 3].map((code) => lit[ATTRACT_FRAME_OF_CODE[code]]));
    const rounds = [['key'], ['tap', 'gamepad']];
    for (let r = 0; r < rounds.length; r++) {
      await waitInputPhase(page, r + 1);
      for (let k = 0; k < rounds[r].length; k++) {
        const [press, release] = ways[rounds[r][k]];
        const code = Number(seq[k]);
        const from = await page.evaluate(() => window.boardShown.length);
        await press(code);
        await s.waitFor(`pad ${code} lit by ${rounds[r][k]}`, async () => (await boardShownSince(page, from)).includes(code), 2000);
        await release(code);
        // Dark again: the game reads the next press.
        await s.waitFor(`pad ${code} dark after the ${rounds[r][k]}`, async () => {
          const shown = await boardShownSince(page, from);
          return shown.includes(code) && shown[shown.length - 1] === -1;
        }, 2000);
      }
    }
    // Start in the input phase: the game ends; the button starts afresh.
    await waitInputPhase(page, 3);
    await page.keyboard.press('Enter');
    await s.waitFor('the ended screen', () => page.evaluate(() => tavloPage.hasEnded && !document.getElementById('ended').hidden));
    assert.ok(await page.isVisible('text=The game has ended'));
    await page.click('#again');
    await page.waitForFunction(() => window.tavloPage && !tavloPage.hasEnded && tavloPage.timing.marks.some((m) => m[0] === 'first-frame'));
    assert.equal(await page.evaluate(() => tavloPage.output), '', 'a fresh start');
    assert.deepEqual(session.errors, []);
  },

  async sound_plays_each_lit_pad_and_mute_is_kept(t) {
    const session = await s.start(t);
    const page = session.page;
    await s.open(session);
    await page.waitForTimeout(300);
    // The key that starts the game also starts the sound.
    const seq = await pressRoundOnesColour(session);
    // The press's tone has ended, and the output has had its time to rest
    // (a busy machine can hold its timer back).
    await s.waitFor('the tone of the press ended and the output resting', () => page.evaluate(() =>
      tavloPage.sounds.length >= 4 && tavloPage.sounds[tavloPage.sounds.length - 1][0] === 'off' &&
      tavloPage.audio && tavloPage.audio.context.state !== 'running'));
    const log = await page.evaluate(() => ({ sounds: tavloPage.sounds, played: tavloPage.played,
                                             state: tavloPage.audio && tavloPage.audio.context.state,
                                             kind: tavloPage.audio && tavloPage.audio.kind }));
    assert.equal(log.state, 'suspended', 'the audio output rests while nothing is heard');
    assert.equal(log.kind, 'worklet', 'played by an AudioWorklet');
    assert.deepEqual(session.lines.filter((l) => /ScriptProcessor|deprecated/i.test(l)), []);
    // Shown once by the demonstration, once by the press: its tone each time.
    const colour = CUE_OF_CODE[seq[0]];
    assert.deepEqual(log.sounds.map((x) => x[0]), [colour, 'off', colour, 'off']);
    for (const k of [0, 2]) {
      const during = blocksWhileLit(log, k);
      assert.ok(during.length > 0 && during.every((x) => x[1] > 10000), `the output plays ${colour} while it is lit`);
    }
    // M mutes, and the page remembers it; the button says what it does.
    await page.keyboard.press('KeyM');
    assert.equal(await page.textContent('#mute'), 'Unmute');
    await s.open(session);
    assert.equal(await page.textContent('#mute'), 'Unmute', 'still muted after a reload');
    await page.click('#mute');
    assert.equal(await page.textContent('#mute'), 'Mute');
    assert.deepEqual(session.errors, []);
  },

  async volume_slider_scales_the_sound_and_is_remembered(t) {
    const session = await s.start(t);
    const page = session.page;
    await s.open(session);
    await page.waitForTimeout(300);
    // Half way: a quarter of the amplitude (the gain is the volume squared).
    await page.fill('#volume', '50');
    const seq = await pressRoundOnesColour(session);
    const log = await page.evaluate(() => ({ sounds: tavloPage.sounds, played: tavloPage.played }));
    const during = blocksWhileLit(log, log.sounds.findIndex((x) => x[0] !== 'off'));
    assert.ok(during.length > 0, 'blocks rendered while the pad was lit');
    for (const [, peak] of during) assert.ok(Math.abs(peak - 16384 / 4) < 16384 / 40, `peak ${peak} at volume 50`);
    // - and = step by 5; the page keeps the volume over a reload.
    await page.keyboard.press('Minus');
    assert.equal(await page.evaluate(() => tavloPage.volume()), 45);
    await s.open(session);
    assert.equal(await page.inputValue('#volume'), '45', 'the slider after a reload');
    assert.equal(await page.evaluate(() => tavloPage.volume()), 45);
    await page.keyboard.press('Equal');
    await page.keyboard.press('Equal');
    assert.equal(await page.inputValue('#volume'), '55');
    assert.deepEqual(session.errors, []);
  },

  async reset_prints_reset_and_ends(t) {
    const session = await s.start(t);
    for (const how of ['key R', 'key Backspace', 'button']) {
      await s.open(session);
      await s.waitGameSetUp(session.page);
      if (how === 'button') await session.page.click('#reset');
      else await session.page.keyboard.press(how.slice(4));
      await s.waitFor(`the ended screen after ${how}`, () => session.page.evaluate(() => tavloPage.hasEnded));
      assert.equal(await session.page.evaluate(() => tavloPage.output), 'RESET!\n', how);
      assert.ok(session.lines.includes('RESET!'), 'in the developer console too');
    }
    assert.deepEqual(session.errors, []);
  },

  async panel_shows_the_legend_and_finger_sized_controls(t) {
    // Each face button is the legend of its key and colour, in its colour.
    const legend = [['Y', 'red', (c) => c.r > c.g + 60 && c.r > c.b + 60],
                    ['X', 'green', (c) => c.g > c.r + 60 && c.g > c.b + 60],
                    ['B', 'blue', (c) => c.b > c.r + 60 && c.b > c.g + 60],
                    ['A', 'yellow', (c) => c.r > c.b + 60 && c.g > c.b + 60]];
    const controls = ['#press-a', '#press-y', '#press-x', '#press-b', '#start', '#reset', '#mute', '#full'];
    // The picture fills the viewport's width upright, its height on the
    // side; on a desktop it leaves the panel a strip beside it.
    const layouts = [
      { name: 'desktop', phone: false, size: { width: 1280, height: 800 }, fills: 'height', share: 0.9 },
      { name: 'phone upright', phone: true, size: { width: 390, height: 844 }, fills: 'width', share: 1 },
      { name: 'phone on its side', phone: true, size: { width: 844, height: 390 }, fills: 'height', share: 1 },
    ];
    for (const l of layouts) {
      const session = await s.start(t, { phone: l.phone, width: l.size.width, height: l.size.height });
      const page = session.page;
      await page.setViewportSize(l.size);
      await s.open(session);
      await assertFourByThree(page);
      const boxes = await page.evaluate((ids) => {
        const box = (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height }; };
        return { picture: box(document.getElementById('picture')),
                 controls: ids.map((id) => ({ id, ...box(document.querySelector(id)) })) };
      }, controls);
      const p = boxes.picture;
      assert.ok((l.fills === 'width' ? p.w : p.h) >= l.share * l.size[l.fills] - 1,
                `${l.name}: the picture (${p.w} x ${p.h}) fills ${l.share * 100} % of the ${l.fills}`);
      for (const c of boxes.controls) {
        const where = `${l.name}: ${c.id} at ${c.x},${c.y} ${c.w} x ${c.h}`;
        assert.ok(c.w >= 48 && c.h >= 48, `${where}: at least 48 px`);
        assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.w <= l.size.width + 0.5 && c.y + c.h <= l.size.height + 0.5, `${where}: on screen`);
        assert.ok(c.x >= p.x + p.w - 0.5 || c.y >= p.y + p.h - 0.5, `${where}: beside or below the picture`);
        assert.ok(await page.isVisible(c.id), `${where}: visible`);
      }
      for (const [key, colour, hue] of legend) {
        const face = await page.evaluate((k) => {
          const e = document.querySelector(`#faces [data-button="${k}"]`);
          const [r, g, b] = getComputedStyle(e).backgroundColor.match(/\d+/g).map(Number);
          return { text: e.textContent, c: { r, g, b } };
        }, key);
        assert.match(face.text, new RegExp(`^${key}\\s*${colour}`), `${l.name}: the legend says ${key} ${colour}`);
        assert.ok(hue(face.c), `${l.name}: ${key} is ${colour}, not ${JSON.stringify(face.c)}`);
      }
      assert.equal(await page.textContent('#start'), 'Quit (Start)');
      assert.equal(await page.textContent('#reset'), 'Reset (quits)');

      // A finger (or the mouse) on the A control, held as a person taps.
      const a = boxes.controls[0], at = { x: a.x + a.w / 2, y: a.y + a.h / 2 };
      if (l.phone) {
        const cdp = await session.context.newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
        await page.waitForTimeout(120);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      } else {
        await page.mouse.move(at.x, at.y);
        await page.mouse.down();
        await page.waitForTimeout(120);
        await page.mouse.up();
      }
      await s.waitFor(`${l.name}: the sequence line after the A control`, () => session.lines.find((x) => SEQUENCE.test(x)));
      assert.deepEqual(session.errors, [], l.name);
      assert.deepEqual(session.lines.filter((x) => /Failed to load/.test(x)), [], `${l.name}: every file is there, the favicon too`);
    }
  },

  async link_previews_name_the_game_and_show_the_board(t) {
    const session = await s.start(t);
    const page = session.page;
    await s.open(session);
    const tags = await page.evaluate(async () => {
      const meta = (q) => { const m = document.querySelector(q); return m ? m.content : ''; };
      const image = new URL(meta('meta[property="og:image"]'), location.href);
      const response = await fetch(image);
      const bytes = new Uint8Array(await response.arrayBuffer());
      return { title: meta('meta[property="og:title"]'), description: meta('meta[name="description"]'),
               preview: meta('meta[property="og:description"]'), type: response.headers.get('content-type'),
               signature: Array.from(bytes.slice(1, 4)), width: new DataView(bytes.buffer).getUint32(16) };
    });
    assert.equal(tags.title, 'tavlo');
    assert.ok(tags.description.length > 40 && tags.preview.length > 40, 'descriptions in words');
    assert.equal(tags.type, 'image/png');
    assert.deepEqual(tags.signature, [0x50, 0x4e, 0x47], 'a PNG');
    // The board picture: its pixel width is the board's words, two pixels each.
    assert.equal(tags.width, 384);
  },

  ended_screen_starts_again_by_key: (t) => endedScreenStartsAgain(t, false, RESTART_KEYS),
  ended_screen_starts_again_by_button_and_controller: (t) => endedScreenStartsAgain(t, false, RESTART_BUTTONS),
  ended_screen_on_a_phone_starts_again_by_key: (t) => endedScreenStartsAgain(t, true, RESTART_KEYS),
  ended_screen_on_a_phone_starts_again_by_button_and_controller: (t) => endedScreenStartsAgain(t, true, RESTART_BUTTONS),

  async short_key_presses_start_games_on_the_title_screen(t) {
    // A key down and up in one turn of the page, well within 1 ms, at ten
    // moments spread over the attract mode's frame, at a desktop's size.
    await shortPressesStartGames(t, false, (page) => page.evaluate(() => {
      for (const type of ['keydown', 'keyup'])
        window.dispatchEvent(new KeyboardEvent(type, { key: 'a', code: 'KeyA', bubbles: true }));
    }));
  },

  async short_taps_start_games_on_a_phones_title_screen(t) {
    // As short a tap on the A control, on a phone.
    await shortPressesStartGames(t, true, (page) => page.evaluate(() => {
      const a = document.getElementById('press-a');
      for (const type of ['pointerdown', 'pointerup'])
        a.dispatchEvent(new PointerEvent(type, { pointerId: 7, pointerType: 'touch', bubbles: true }));
    }));
  },

  scoreboard_keeps_the_longest_sequence_repeated: (t) => scoreboardGame(t, false),
  scoreboard_on_a_phone_keeps_the_longest_sequence_repeated: (t) => scoreboardGame(t, true),

  async opened_as_a_file_says_how_to_serve_it(t) {
    for (const phone of [false, true]) {
      const session = await s.start(t, { phone });
      const page = session.page;
      await page.goto('file://' + path.resolve(process.env.TAVLO_SITE, 'index.html'));
      await page.waitForSelector('#served', { state: 'visible', timeout: 5000 });
      assert.match(await page.textContent('#served'), /bash scripts\/web.*http:\/\/localhost:8000\//s);
      await page.waitForTimeout(300);
      assert.deepEqual(session.errors, []);
      assert.ok(!(await page.evaluate(() => window.Module && Module.calledRun)), 'the program is not started');
    }
  },

  async offline_after_one_visit_and_installable(t) {
    for (const phone of [false, true]) {
      const session = await s.start(t, { phone, profile: true });
      const page = session.page;
      await s.open(session);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await s.waitFor('the page kept', () => page.evaluate(() => !!navigator.serviceWorker.controller));
      const cdp = await session.context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'installable');
      const { url, errors } = await cdp.send('Page.getAppManifest');
      assert.ok(url.endsWith('/manifest.webmanifest') && errors.length === 0, JSON.stringify(errors));

      await session.context.setOffline(true);
      session.lines.length = 0;
      await s.open(session);
      await page.keyboard.down('KeyA');
      await page.waitForTimeout(100);
      await page.keyboard.up('KeyA');
      await s.waitFor('the sequence line offline', () => session.lines.find((l) => SEQUENCE.test(l)));
      await s.waitProgramTime(page, 2.5 * 1e6);
      assert.ok(await page.evaluate(() => tavloPage.draws.length > 0), 'offline, the picture is drawn');
      assert.deepEqual(session.errors, []);
    }
  },

  async a_first_visit_loads_each_file_once_and_keeps_only_the_pages_own(t) {
    const session = await s.start(t, { profile: true, files: { 'run.script': '1s tap A\n2s end\n' } });
    const page = session.page;
    await s.open(session);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await s.waitFor('the page kept', () => page.evaluate(() => !!navigator.serviceWorker.controller));
    const whole = session.requests.filter((r) => r[1] === 200).map((r) => r[0]);
    assert.deepEqual(whole.filter((p, k) => whole.indexOf(p) !== k), [], `files sent whole twice: ${JSON.stringify(session.requests)}`);
    assert.ok(!whole.includes('/board.png'), 'the preview picture is not fetched');
    // What the worker keeps: the page's own files, as its list names them.
    const sw = fs.readFileSync(path.join(process.env.TAVLO_SITE, 'sw.js'), 'utf8');
    const list = (name) => JSON.parse(sw.match(new RegExp(`var ${name} = (\\[.*\\]);`))[1].replace(/'/g, '"'));
    const files = list('FILES'), icons = list('ICONS');
    assert.ok(files.includes('tavlo.wasm') && icons.includes('icon-192.png'), sw.slice(0, 400));
    const kept = () => page.evaluate(async () => {
      const keys = await caches.keys();
      const cache = await caches.open(keys[0]);
      return [keys.length, (await cache.keys()).map((r) => r.url.slice(location.origin.length + 1) || './').sort()];
    });
    assert.deepEqual(await kept(), [1, [...files].sort()]);
    // A served script, an address with a query, another file: not kept.
    await s.open(session, '?script=run.script&tv=pal');
    await page.evaluate(() => fetch('tavlo.css?x=1').then((r) => r.text()));
    await page.evaluate(() => fetch('missing.txt').then((r) => r.status));
    assert.deepEqual(await kept(), [1, [...files].sort()], 'only the page\'s own files');
    // Installed, it keeps its icons.
    await page.evaluate(() => navigator.serviceWorker.controller.postMessage('installed'));
    await s.waitFor('the icons kept', async () => (await kept())[1].length === files.length + icons.length);
    assert.deepEqual(await kept(), [1, [...files, ...icons].sort()]);
    // The next visit sends none of the program's bytes.
    session.requests.length = 0;
    await s.open(session);
    const again = session.requests.filter((r) => r[1] === 200 && /tavlo\.(js|wasm)$/.test(r[0]));
    assert.deepEqual(again, [], 'the program sent again');
    assert.deepEqual(session.errors, []);
  },

  async the_pictures_unpack_to_the_artworks_words(t) {
    // The program carries the lit boards as differences from the unlit
    // board; once the game has started, every picture in the page's memory
    // is the artwork's, word for word.
    const dir = process.env.TAVLO_PICTURES;
    assert.ok(dir && fs.existsSync(path.join(dir, 'tavlo.words')), `no pictures in TAVLO_PICTURES (${dir})`);
    const session = await s.start(t);
    const page = session.page;
    const size = fs.statSync(path.join(process.env.TAVLO_SITE, 'tavlo.wasm')).size;
    assert.ok(size < 1000000, `tavlo.wasm is ${size} bytes: the lit boards are not packed`);
    await s.open(session);
    const pictures = await page.evaluate(() => {
      const out = [];
      for (let k = 0; ; k++) {
        const at = Module._tavlo_picture(k);
        if (!at) break;
        const [name, words, n] = Module.HEAPU32.subarray(at >> 2, (at >> 2) + 3);
        const end = Module.HEAPU8.indexOf(0, name);
        out.push([String.fromCharCode(...Module.HEAPU8.subarray(name, end)),
                  Array.from(Module.HEAPU32.subarray(words >> 2, (words >> 2) + n))]);
      }
      return out;
    });
    assert.equal(pictures.length, 10);
    for (const [name, words] of pictures) {
      const want = fs.readFileSync(path.join(dir, `${name}.words`), 'utf8').match(/0x[0-9A-F]{8}/g).map(Number);
      assert.equal(words.length, want.length, name);
      const k = words.findIndex((w, i) => w !== want[i]);
      assert.equal(k, -1, `${name}: word ${k} is ${words[k]}, the artwork's ${want[k]}`);
    }
  },

  async manifest_has_a_maskable_icon_and_screenshots_of_the_game(t) {
    const session = await s.start(t);
    const page = session.page;
    await s.open(session);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    const maskable = manifest.icons.filter((i) => i.purpose === 'maskable');
    assert.equal(maskable.length, 1, 'one maskable icon');
    assert.equal(maskable[0].sizes, '512x512');
    const site = process.env.TAVLO_SITE;
    // Opaque, as a mask may show any of it: black in the corners.
    const icon = s.readPng(path.join(site, maskable[0].src));
    assert.deepEqual([icon.w, icon.h], [512, 512]);
    assert.deepEqual([...icon.rgb.subarray(0, 3)], [0, 0, 0]);
    // The attract mode's first frame, with its red pad lit, as tavlo-sim shows it.
    const frame = s.simFrames([0.5 * ATTRACT_FRAME_US + FIELD_US]).frames[0];
    const shots = manifest.screenshots || [];
    assert.deepEqual(shots.map((x) => x.form_factor).sort(), ['narrow', 'wide']);
    for (const shot of shots) {
      const png = s.readPng(path.join(site, shot.src));
      assert.equal(`${png.w}x${png.h}`, shot.sizes, `${shot.src} is the size the manifest says`);
      assert.ok(shot.label && shot.label.length > 10, `${shot.src} has a label`);
      // The frame scaled by a whole number at the top, centred across; black elsewhere.
      const scale = Math.min(Math.floor(png.w / 640), Math.floor(png.h / 480)), x0 = (png.w - 640 * scale) / 2;
      const view = { w: 640, h: 480, rgb: Buffer.alloc(640 * 480 * 3) };
      let outside = 0;
      for (let y = 0; y < png.h; y++)
        for (let x = 0; x < png.w; x++) {
          const i = (y * png.w + x) * 3, fx = (x - x0) / scale, fy = y / scale;
          if (fx >= 0 && fx < 640 && fy < 480) {
            if (x % scale === 0 && y % scale === 0) png.rgb.copy(view.rgb, (fy * 640 + fx) * 3, i, i + 3);
          } else if (png.rgb[i] || png.rgb[i + 1] || png.rgb[i + 2]) outside++;
        }
      assert.equal(s.differing(view, frame), 0, `${shot.src} shows the console's screen`);
      assert.equal(outside, 0, `${shot.src} is black around it`);
    }
    const cdp = await session.context.newCDPSession(page);
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    assert.deepEqual(session.errors, []);
  },

  async a_new_build_is_taken_on_the_next_visit(t) {
    // A copy of the site, and a second build of it: one more line in the
    // page and a new service worker.
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'tavlo-site-'));
    t.after(() => fs.rmSync(root, { recursive: true, force: true }));
    fs.cpSync(process.env.TAVLO_SITE, root, { recursive: true });
    const session = await s.start(t, { root });
    const page = session.page;
    await s.open(session);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const first = await page.evaluate(() => caches.keys());
    assert.equal(first.length, 1, 'one build kept');

    const sw = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(root, 'sw.js'), sw.replace(/var VERSION = '([0-9a-f]+)'/, "var VERSION = 'second$1'"));
    const index = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
    fs.writeFileSync(path.join(root, 'index.html'), index.replace('<head>', '<head>\n<meta name="build" content="second">'));
    const build = () => page.evaluate(() => { const m = document.querySelector('meta[name=build]'); return m ? m.content : 'first'; });

    await s.open(session);
    assert.equal(await build(), 'second', 'the next visit shows the new build');
    // The new worker takes over and drops the first build's files.
    await s.waitFor('the new build kept alone', () => page.evaluate(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && / second[0-9a-f]+$/.test(keys[0]);
    }));
    await session.context.setOffline(true);
    await s.open(session);
    assert.equal(await build(), 'second', 'offline, the new build');
    assert.deepEqual(session.errors, []);
  },

  async consoles_text_stays_off_the_picture_until_asked_for(t) {
    for (const l of SIZES) {
      const session = await startAtSize(t, l);
      const page = session.page;
      await s.open(session);
      const startedAt = await page.evaluate(() => Date.now() / 1000);
      await page.waitForTimeout(300);
      const seq = await playerStartsAGame(session, l.phone);
      const line = `Sequence is ${seq} \n`;
      assert.equal(await page.evaluate(() => tavloPage.output), line);
      // The sequence's line is the framebuffer's first 16 rows: off the
      // picture, which shows the title below them.
      let shown = await s.canvasPixels(page);
      assert.equal(litPixels(shown, 0, 16), 0, `${l.name}: no text on the picture`);
      assert.ok(litPixels(shown, 16, 64) > 1000, `${l.name}: the title is shown`);
      // The text under "Console", closed until the player opens it.
      const panel = () => page.evaluate(() => ({ open: document.getElementById('console').open,
                                                  lines: document.getElementById('console-lines').textContent,
                                                  seen: document.getElementById('console-lines').checkVisibility() }));
      assert.deepEqual(await panel(), { open: false, lines: line, seen: false }, l.name);
      if (l.phone) await page.tap('#console summary');
      else {
        await page.focus('#console summary');
        await page.keyboard.press('Space');
      }
      assert.deepEqual(await panel(), { open: true, lines: line, seen: true }, l.name);
      // The toggle: a finger's size, and it says what it does.
      const toggle = () => page.evaluate(() => {
        const b = document.getElementById('console-text'), r = b.getBoundingClientRect();
        return { text: b.textContent, w: r.width, h: r.height, overflows: b.scrollWidth > b.clientWidth };
      });
      let b = await toggle();
      assert.ok(b.w >= 48 && b.h >= 48 && !b.overflows, `${l.name}: the toggle is ${b.w} x ${b.h}`);
      assert.equal(b.text, 'Show the console\u2019s text');
      if (l.phone) await page.tap('#console-text');
      else {
        await page.focus('#console-text');
        await page.keyboard.press('Space');
      }
      await s.waitFor(`${l.name}: the text on the picture`, async () => litPixels(await s.canvasPixels(page), 0, 16) > 100);
      assert.equal((await toggle()).text, 'Hide the console\u2019s text');
      if (l.phone) continue;
      // As the console draws it, exactly; and without it, the same picture
      // with those rows black.
      let clock = null;
      for (let c = Math.floor(startedAt) - 2; c <= Math.floor(startedAt) + 2 && clock === null; c++)
        if (s.simFrames([1.5e6], { script: '1s tap A\n', args: ['--clock', String(c)] }).out === line) clock = c;
      assert.notEqual(clock, null, `no calendar time gives the simulated console the sequence ${seq}`);
      const { frames: [frame] } = s.simFrames([4e6], { script: '1s tap A\n', args: ['--clock', String(clock)] });
      shown = await s.canvasPixels(page);
      assert.equal(s.differing(shown, frame), 0, 'the console\'s picture with its text');
      await page.keyboard.press('KeyT');
      await s.waitFor('the text off the picture', async () => litPixels(await s.canvasPixels(page), 0, 16) === 0);
      const off = { ...frame, rgb: Buffer.from(frame.rgb) };
      off.rgb.fill(0, 0, 16 * 640 * 3);
      assert.equal(s.differing(await s.canvasPixels(page), off), 0, 'the console\'s picture without its text');
      // Kept in the browser, as the volume is.
      await page.keyboard.press('KeyT');
      await s.open(session);
      assert.equal(await page.evaluate(() => tavloPage.consoleText), true, 'kept on');
      assert.deepEqual(session.errors, []);
    }
  },

  async a_loss_counts_down_to_the_next_game(t) {
    // With the trace at the desktop, to hold the count to it; without at
    // the phone, where the page looks at the framebuffer once a field.
    for (const l of [SIZES[0], SIZES[1]]) {
      const traced = !l.phone;
      const session = await startAtSize(t, l);
      const page = session.page;
      await s.open(session, traced ? '?trace' : '');
      await page.waitForTimeout(300);
      const seq = await playerStartsAGame(session, l.phone);
      await playerPress(page, l.phone, String((Number(seq[0]) + 1) % 4));
      await s.waitFor(`${l.name}: the countdown`, () => page.evaluate(() => tavloPage.countdowns.length > 0), 5000);
      const shown = await page.evaluate(() => ({ countdown: document.getElementById('countdown').innerText,
                                                  round: document.getElementById('round-line').checkVisibility() }));
      assert.match(shown.countdown, /^Next game in 1[45]\s+s$/, l.name);
      assert.equal(shown.round, false, `${l.name}: in place of the round`);
      await s.waitFor(`${l.name}: the countdown's end`, () => page.evaluate(() =>
        tavloPage.countdowns.length > 1 && tavloPage.countdowns[tavloPage.countdowns.length - 1][0] === 0), 25000);
      const counts = await page.evaluate(() => tavloPage.countdowns);
      assert.deepEqual(counts.map((c) => c[0]), [15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0], l.name);
      assert.equal(await page.evaluate(() => document.getElementById('countdown').hidden), true);
      // On console time: from the first field showing "You Lost!", a second
      // a step, to the first field after the attract mode's first read of
      // the controller (15.5 s and two field waits later, and a 25 ms poll).
      const at = counts.map((c) => c[1]);
      if (!traced) {
        // The loss and the read each in the field before the count's.
        for (let k = 1; k < 15; k++)
          assert.ok(Math.abs(at[k] - at[0] - k * 1e6) < FIELD_US, `${l.name}: ${15 - k} s at ${at[k]}, 15 s at ${at[0]}`);
        const lasted = at[15] - at[0];
        assert.ok(lasted > 15.525e6 - FIELD_US && lasted < 15.525e6 + 3 * FIELD_US, `${l.name}: ${lasted} us`);
        assert.deepEqual(session.errors, []);
        continue;
      }
      const trace = (await page.evaluate(() => tavloPage.trace())).split('\n').map((x) => x.split(' '));
      const lostAt = Number(trace.find((x) => x[1] === 'show' && x[3] === 'youlost')[0]);
      const readAt = Number(trace.find((x) => x[1] === 'scan' && Number(x[0]) > lostAt)[0]);
      assert.ok(at[0] >= lostAt && at[0] < lostAt + FIELD_US, `${l.name}: 15 s at ${at[0]}, the loss at ${lostAt}`);
      for (let k = 1; k < 15; k++)
        assert.ok(at[k] >= lostAt + k * 1e6 && at[k] < lostAt + k * 1e6 + FIELD_US, `${l.name}: ${15 - k} s at ${at[k]}`);
      assert.ok(at[15] >= readAt && at[15] < readAt + FIELD_US, `${l.name}: over at ${at[15]}, the read at ${readAt}`);
      assert.deepEqual(session.errors, []);
    }
  },

  async timing_meets_the_console(t) {
    // What the game sees runs on console time, exact by construction (the
    // trace tests hold it to tavlo-sim's, the fastest attract pace too).
    // Here the page's fields against real time: never ahead of their real
    // moments, and not held back. Their mean and p99 are the benchmark's
    // figures (bench/web), which the machine's load moves.
    const session = await s.start(t);
    const page = session.page;
    await s.open(session);
    await toInputPhase(session);
    const at = () => page.evaluate(() => ({ real: performance.now() * 1000, console: tavloPage.fieldTime }));
    const from = await at();
    await page.waitForTimeout(9000);
    const to = await at();
    const real = to.real - from.real, consoleUs = to.console - from.console;
    assert.ok(consoleUs <= real + FIELD_US, `${consoleUs} us of console time in ${real} us of real time`);
    assert.ok(consoleUs >= real / 2, `only ${consoleUs} us of console time in ${real} us of real time`);
    assert.deepEqual(session.errors, []);
  },
};

const only = process.argv[2];
for (const [name, body] of Object.entries(cases))
  if (!only || only === name) test(name, { timeout: 120000 }, body);
if (only && !cases[only]) throw new Error(`no case ${only}`);
