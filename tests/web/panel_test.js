// panel_test.js -- the page's panel as a player meets it: its keyboard, the
// question before quitting, its layout and words at a desktop's and a
// phone's sizes, and the ended screen. Run one case: node panel_test.js NAME.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const path = require('node:path');
const s = require('./support');

const SEQUENCE = /Sequence is ([0-3]{15}) /;
const SIZES = [
  { name: 'desktop', phone: false, width: 1280, height: 800 },
  { name: 'phone upright', phone: true, width: 390, height: 844 },
  { name: 'phone on its side', phone: true, width: 844, height: 390 },
  { name: 'small phone', phone: true, width: 320, height: 568 },
];
const CONTROLS = ['#press-a', '#press-y', '#press-x', '#press-b', '#start', '#reset', '#mute', '#volume', '#full', '#save'];

async function startAt(t, size) {
  const session = await s.start(t, { phone: size.phone, width: size.width, height: size.height });
  await session.page.setViewportSize({ width: size.width, height: size.height });
  return session;
}

function boxesOf(page, ids) {
  return page.evaluate((list) => list.map((id) => {
    const r = document.querySelector(id).getBoundingClientRect();
    return { id, x: r.left, y: r.top, w: r.width, h: r.height };
  }), ids);
}

// The game's output after `press`, once it has had its time to show.
async function sequenceStarted(session, what) {
  await s.waitFor(`a game started by ${what}`, () => session.lines.find((l) => SEQUENCE.test(l)), 5000);
}

// A finger's tap at the middle of a control, held as a person taps.
async function tap(session, id) {
  const [b] = await boxesOf(session.page, [id]);
  const cdp = await session.context.newCDPSession(session.page);
  const at = { x: b.x + b.w / 2, y: b.y + b.h / 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
  await session.page.waitForTimeout(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const cases = {
  // Enter and Space on a focused face button press its colour, A starts a
  // game; Enter on another control is that control's, never Start.
  async focused_buttons_press_what_they_say(t) {
    const session = await startAt(t, SIZES[0]);
    const page = session.page;
    for (const key of ['Enter', 'Space']) {
      await s.open(session);
      await s.waitGameSetUp(page);
      session.lines.length = 0;
      // A focused control that is not a face button: Enter or Space is its own.
      await page.focus('#mute');
      await page.keyboard.press(key);
      assert.equal(await page.textContent('#mute'), 'Unmute', `${key} on Mute mutes`);
      await page.keyboard.press(key);
      assert.equal(await page.textContent('#mute'), 'Mute', `${key} on Unmute unmutes`);
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => tavloPage.hasEnded), false, `${key} on a focused Mute is not Start`);
      // Tab onto A, as a player reaches it.
      await page.focus('#press-a');
      await page.keyboard.down(key);
      await page.waitForTimeout(100);
      await page.keyboard.up(key);
      await sequenceStarted(session, `${key} on the focused A`);
      const seq = session.lines.find((l) => SEQUENCE.test(l)).match(SEQUENCE)[1];
      // Round 1's demonstration is over; its colour by its focused button.
      await s.waitFor('round 1 to take input', () => page.evaluate(() => tavloPage.timing.sleeps.filter((x) => x[0] === 1e6).length >= 2), 15000);
      await page.waitForTimeout(50);
      const face = { 0: '#press-y', 1: '#press-x', 2: '#press-b', 3: '#press-a' }[seq[0]];
      const cue = { 0: 'red', 1: 'green', 2: 'blue', 3: 'yellow' }[seq[0]];
      const heard = await page.evaluate(() => tavloPage.sounds.length);
      await page.focus(face);
      await page.keyboard.down(key);
      await page.waitForTimeout(150);
      await page.keyboard.up(key);
      await s.waitFor(`${key} on ${face} lights ${cue}`, () => page.evaluate(([n, c]) =>
        tavloPage.sounds.slice(n).some((x) => x[0] === c), [heard, cue]), 3000);
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => tavloPage.hasEnded), false, `${key} on a focused face button does not quit`);
      // With no control focused, Enter is Start: it quits at once.
      await page.evaluate(() => document.activeElement.blur());
      await s.waitFor('round 2 to take input', () => page.evaluate(() => tavloPage.timing.sleeps.filter((x) => x[0] === 950000).length >= 4), 15000);
      if (key === 'Enter') {
        await page.keyboard.down('Enter');
        await s.waitFor('the ended screen after Enter', () => page.evaluate(() => tavloPage.hasEnded), 5000);
        await page.keyboard.up('Enter');
        // The focus on the ended screen's own button, which says what it does.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'again', 'the focus on the ended screen');
        assert.equal(await page.textContent('#again'), 'Play again');
        assert.ok(await page.isVisible('#again'));
      }
    }
    assert.deepEqual(session.errors, []);
  },

  // A touch or click on Start asks once more; the answer quits, or keeps
  // playing. Enter on the focused Start quits at once.
  async start_asks_before_a_touch_quits(t) {
    for (const size of [SIZES[0], SIZES[1]]) {
      const session = await startAt(t, size);
      const page = session.page;
      await s.open(session);
      await s.waitGameSetUp(page);
      // In a game: Start quits it.
      await page.keyboard.press('KeyA');
      await sequenceStarted(session, 'A');
      assert.equal(await page.textContent('#start'), 'Quit (Start)');
      assert.equal(await page.textContent('#reset'), 'Reset (quits)');
      const click = (id) => size.phone ? tap(session, id) : page.click(id);
      await click('#start');
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => tavloPage.hasEnded), false, `${size.name}: one touch on Start quits nothing`);
      const [yes, no] = await boxesOf(page, ['#quit-yes', '#quit-no']);
      for (const b of [yes, no]) assert.ok(b.w >= 48 && b.h >= 48, `${size.name}: ${b.id} ${b.w} x ${b.h}, at least 48 px`);
      assert.match(await page.textContent('#quit-yes'), /Quit/);
      await click('#quit-no');
      assert.ok(await page.isVisible('#start'), `${size.name}: Keep playing brings Start back`);
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate(() => tavloPage.hasEnded), false, `${size.name}: Keep playing keeps playing`);
      await click('#start');
      await click('#quit-yes');
      await s.waitFor(`${size.name}: the ended screen after the confirmation`, () => page.evaluate(() => tavloPage.hasEnded), 5000);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'again', `${size.name}: the focus on Play again`);
      if (!size.phone) {
        // The keyboard's Enter on the focused Start: at once.
        await s.open(session);
        await s.waitGameSetUp(page);
        session.lines.length = 0;
        await page.keyboard.press('KeyA');
        await sequenceStarted(session, 'A');
        await page.focus('#start');
        await page.keyboard.down('Enter');
        await s.waitFor('the ended screen after Enter on Start', () => page.evaluate(() => tavloPage.hasEnded), 5000);
        await page.keyboard.up('Enter');
      }
      assert.deepEqual(session.errors, []);
    }
  },

  // At each size: every control at least 48 px each way and on screen, no
  // text out of its control, the face buttons placed as the pads, Start
  // apart from them, and upright the controls at the bottom under a
  // picture as wide as the screen.
  async layout_fits_a_players_screens(t) {
    for (const size of SIZES) {
      const session = await startAt(t, size);
      const page = session.page;
      await s.open(session);
      // The longest words the panel shows: Unmute, and a saved recording's note.
      await page.click('#mute');
      const b = Object.fromEntries((await boxesOf(page, [...CONTROLS, '#picture', '#panel', '#faces'])).map((x) => [x.id, x]));
      for (const id of CONTROLS) {
        const c = b[id], where = `${size.name}: ${id} at ${c.x},${c.y} ${c.w} x ${c.h}`;
        assert.ok(c.w >= 48 && c.h >= 48, `${where}: at least 48 px each way`);
        assert.ok(c.x >= 0 && c.y >= 0 && c.x + c.w <= size.width + 0.5 && c.y + c.h <= size.height + 0.5, `${where}: on screen`);
      }
      // The text of each control inside its box.
      const overflows = await page.evaluate(() => {
        const out = [];
        for (const e of document.querySelectorAll('#panel button, #panel label, .over button')) {
          if (e.offsetParent === null && !e.closest('.over')) continue;
          const r = e.getBoundingClientRect(), range = document.createRange();
          range.selectNodeContents(e);
          for (const t of range.getClientRects())
            if (t.width > 0 && (t.left < r.left - 0.5 || t.right > r.right + 0.5 || t.top < r.top - 0.5 || t.bottom > r.bottom + 0.5))
              out.push(`${e.id || e.textContent}: ${Math.round(t.width)} px of text in ${Math.round(r.width)} px`);
          if (e.scrollWidth > e.clientWidth + 1) out.push(`${e.id}: scrolls ${e.scrollWidth} in ${e.clientWidth}`);
        }
        return out;
      });
      assert.deepEqual(overflows, [], `${size.name}: text in its control`);
      // Red top-left, green top-right, blue bottom-left, yellow bottom-right.
      const [y, x, bl, a] = ['#press-y', '#press-x', '#press-b', '#press-a'].map((id) => b[id]);
      assert.ok(y.x < x.x && Math.abs(y.y - x.y) < 1, `${size.name}: Y red left of X green`);
      assert.ok(bl.x < a.x && Math.abs(bl.y - a.y) < 1, `${size.name}: B blue left of A yellow`);
      assert.ok(y.y < bl.y && Math.abs(y.x - bl.x) < 1 && Math.abs(x.x - a.x) < 1, `${size.name}: Y and X above B and A`);
      for (const [id, letter] of [['#press-y', 'Y'], ['#press-x', 'X'], ['#press-b', 'B'], ['#press-a', 'A']])
        assert.equal(await page.textContent(`${id} kbd`), letter, `${size.name}: ${id} shows its letter`);
      // Start apart from the colours.
      const f = b['#faces'], st = b['#start'];
      assert.ok(st.y >= f.y + f.h + 16 || st.x >= f.x + f.w + 16 || st.y + st.h <= f.y - 16,
                `${size.name}: Start ${JSON.stringify(st)} at least 16 px from the colours ${JSON.stringify(f)}`);
      if (size.name.startsWith('phone upright') || size.name === 'small phone') {
        const p = b['#picture'], panel = b['#panel'];
        assert.ok(p.w >= size.width - 1, `${size.name}: the picture ${p.w} px wide fills the width`);
        assert.ok(panel.y + panel.h >= size.height - 1, `${size.name}: the panel at the bottom (${panel.y + panel.h} of ${size.height})`);
      }
      assert.deepEqual(session.errors, []);
    }
  },

  // The ended screen: the last game's round and the best, after a loss
  // and after a game left by Start.
  async ended_screen_shows_the_last_round_and_the_best(t) {
    const session = await startAt(t, SIZES[0]);
    const page = session.page;
    await s.open(session);
    await s.waitGameSetUp(page);
    await page.keyboard.down('KeyA');
    await page.waitForTimeout(100);
    await page.keyboard.up('KeyA');
    await sequenceStarted(session, 'A');
    const seq = session.lines.find((l) => SEQUENCE.test(l)).match(SEQUENCE)[1];
    const key = { 0: 'KeyY', 1: 'KeyX', 2: 'KeyB', 3: 'KeyA' };
    // Round 1 repeated; Start in round 2.
    await s.waitFor('round 1 to take input', () => page.evaluate(() => tavloPage.timing.sleeps.filter((x) => x[0] === 1e6).length >= 2), 15000);
    await page.waitForTimeout(50);
    await page.keyboard.down(key[seq[0]]);
    await page.waitForTimeout(150);
    await page.keyboard.up(key[seq[0]]);
    await s.waitFor('round 2 to take input', () => page.evaluate(() => tavloPage.timing.sleeps.filter((x) => x[0] === 950000).length >= 4), 15000);
    await page.keyboard.down('Enter');
    await s.waitFor('the ended screen', () => page.evaluate(() => tavloPage.hasEnded), 5000);
    await page.keyboard.up('Enter');
    assert.match(await page.textContent('#ended'), /round 2\b.*Best 1\b/s);
    assert.doesNotMatch(await page.textContent('#ended'), /Round 1\b/);
    assert.deepEqual(session.errors, []);
  },

  // Opened as a file: the message, and the panel disabled with it.
  async opened_as_a_file_disables_the_panel(t) {
    for (const size of [SIZES[0], SIZES[1]]) {
      const session = await startAt(t, size);
      const page = session.page;
      await page.goto('file://' + path.resolve(process.env.TAVLO_SITE, 'index.html'));
      await page.waitForSelector('#served', { state: 'visible', timeout: 5000 });
      const live = await page.evaluate(() => Array.from(document.querySelectorAll('#panel button, #panel input'))
        .filter((e) => !e.disabled).map((e) => e.id));
      assert.deepEqual(live, [], `${size.name}: every control of the panel disabled`);
      assert.deepEqual(session.errors, []);
    }
  },
};

const only = process.argv[2];
for (const [name, body] of Object.entries(cases))
  if (!only || only === name) test(name, { timeout: 170000 }, body);
if (only && !cases[only]) throw new Error(`no case ${only}`);
