// trace_test.js -- a script played on the page gives tavlo-sim's trace
//
// The page plays a script (?script=, served beside it) in real time on the
// console model, as tavlo-sim plays it at once; their traces are the same,
// byte for byte, sound lines included. Run one case: node trace_test.js NAME.
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const s = require('./support');

// Play `script` on the page (with `query` added to its address) to the
// ended screen; its trace is tavlo-sim's for the same script and `simArgs`.
async function sameTrace(t, { script, query = '', simArgs = [], shows = [], lengthUs }) {
  const expected = s.simTrace(script, simArgs);
  for (const line of shows) assert.ok(expected.includes(line), `the script reaches "${line}"`);
  const session = await s.start(t, { files: { 'run.script': script } });
  const trace = await s.playScript(session, session.page, 'run.script', lengthUs, query);
  assert.ok(trace === expected, `the page's trace is tavlo-sim's; first difference: ${s.firstDifference(trace, expected)}`);
  assert.ok(await session.page.isVisible('text=The game has ended'));
  assert.deepEqual(session.errors, []);
}

const cases = {
  // A won game, its calendar time given by the script.
  ntsc_win: () => {
    const clock = 1767225600 + 86400;
    const script = `clock ${clock}\n` + s.playerScript(['--autoplay', 'win', '--clock', String(clock)], 6e6);
    return { script, shows: [' show message youwin\n', ' sound blue\n'] };
  },
  // A won game in PAL.
  pal_win: () => {
    const script = 'tv pal\n' + s.playerScript(['--tv', 'pal', '--autoplay', 'win'], 6e6);
    return { script, shows: [' show message youwin\n', ' sound blue\n'] };
  },
  // A game lost at the second press of round 2, in PAL, its calendar time
  // given by the address.
  pal_loss: () => {
    const clock = 1798761600;
    const script = 'tv pal\n' + s.playerScript(['--tv', 'pal', '--autoplay', 'lose:2:2', '--clock', String(clock)], 20e6);
    return { script, query: `&clock=${clock}`, simArgs: ['--clock', String(clock)],
             shows: [' show message youlost\n', ' sound buzz\n'] };
  },
  // The attract mode sped up and slowed down by the sticks, then Reset:
  // "RESET!", and the way out through the loader's return entry.
  pal_sticks_and_reset: () => ({
    script: '0 stick main 127\n2s stick main 0\n2500ms stick sub -128\n3500ms stick sub 0\n4s reset\n',
    query: '&tv=pal', simArgs: ['--tv', 'pal'], shows: [' reset\n', ' print "RESET!\\n"\n', ' exit loader\n'],
  }),
  // The attract mode at its fastest pace in NTSC: frames of 20 sleeps of
  // 400 us, each ended by a field wait, as on tavlo-sim.
  ntsc_fastest_attract: () => ({
    script: '0 stick main 127\n8s end\n', shows: [' end script\n'],
  }),
  // Start in a game's input phase, in NTSC.
  ntsc_start_ends: () => ({
    script: '1s tap A\n6s tap Start\n', shows: [' exit loader\n'],
  }),
};

// An address the page cannot play is said, and the game does not start.
async function refused(t) {
  const session = await s.start(t, { files: { 'bad.script': '1s tap A\n2s frob\n',
                                              'big.script': '#'.repeat((16 << 20) + 1) + '\n' } });
  const addresses = [
    ['?script=missing.script', 'script=missing.script: cannot load it'],
    ['?script=big.script', 'script=big.script: larger than 16 MiB, more than the page takes'],
    ['?script=bad.script', 'bad.script:2: '],
    ['?script=..%2Fsecret', 'script=../secret: give the name of a file beside the page'],
    ['?clock=tomorrow', 'clock=tomorrow: not a calendar time'],
  ];
  for (const [query, message] of addresses) {
    await session.page.goto(session.base + query);
    const note = await s.waitFor(`the message for ${query}`, () => session.page.evaluate(() => window.tavloPage && tavloPage.refused));
    assert.ok(note.startsWith(message), `${query}: "${note}"`);
    assert.equal(await session.page.textContent('#note'), note);
    assert.ok(!(await session.page.evaluate(() => tavloPage.timing.marks.some((m) => m[0] === 'start'))), `${query}: the game started`);
  }
  assert.deepEqual(session.errors, []);
}

// While the page is hidden no field comes: console time stops, the sound
// with it, and both go on from where they stopped once it is shown.
async function hidden_page_stops_console_time(t) {
  const session = await s.start(t);
  const page = session.page;
  await s.open(session);
  await page.keyboard.down('KeyA');
  await page.waitForTimeout(100);
  await page.keyboard.up('KeyA');
  // The demonstration's first colour, heard.
  await s.waitFor('a colour heard', () => page.evaluate(() =>
    tavloPage.sounds.some((x) => x[0] !== 'off') && tavloPage.audio && tavloPage.audio.context.state === 'running'));
  const show = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
    return [tavloPage.fieldTime, tavloPage.timing.vsyncs.length];
  }, hidden);
  const [stoppedAt, fields] = await show(true);
  await s.waitFor('the sound stopped', () => page.evaluate(() => tavloPage.audio.context.state === 'suspended'));
  // Nothing is to come; half a second shows that nothing does.
  await page.waitForTimeout(500);
  assert.deepEqual(await page.evaluate(() => [tavloPage.fieldTime, tavloPage.timing.vsyncs.length]), [stoppedAt, fields],
                   'no field while the page is hidden');
  const shownAt = Date.now();
  await show(false);
  const goesOn = await s.waitFor('a field after the page is shown', () => page.evaluate((t) =>
    tavloPage.fieldTime > t && tavloPage.fieldTime, stoppedAt));
  // From where it stopped: no more console time than real time passed since.
  assert.ok(goesOn - stoppedAt <= (Date.now() - shownAt) * 1000 + 20000, `console time went on at ${goesOn} us, from ${stoppedAt} us`);
  await s.waitFor('the sound again', () => page.evaluate(() => tavloPage.audio.context.state === 'running'));
  assert.deepEqual(session.errors, []);
}

// ?speed=4: the same trace; no field before a quarter of its console time,
// and no sound away from real time. Without a script it is said and ignored.
async function speed_four_times_real_time(t) {
  const script = '0 stick main 127\n6s end\n';
  const expected = s.simTrace(script);
  const session = await s.start(t, { files: { 'run.script': script } });
  const page = session.page;
  const trace = await s.playScript(session, page, 'run.script', 6e6, '&speed=4');
  assert.ok(trace === expected, `the page's trace is tavlo-sim's; first difference: ${s.firstDifference(trace, expected)}`);
  const [start, last, fieldTime, speed] = await page.evaluate(() => [
    tavloPage.timing.marks.find((m) => m[0] === 'start')[1], tavloPage.timing.vsyncs[tavloPage.timing.vsyncs.length - 1],
    tavloPage.fieldTime, tavloPage.speed()]);
  assert.equal(speed, 4);
  assert.ok(fieldTime >= 5.9e6, `the last field at ${fieldTime} us`);
  // A timer fires at its millisecond or after it.
  assert.ok(last - start >= fieldTime / 4 - 1000, `the field of ${fieldTime} us came ${last - start} us after the start`);
  await page.keyboard.press('KeyM');
  assert.equal(await page.evaluate(() => tavloPage.audio), undefined, 'no sound started at four times real time');
  await page.goto(session.base + '?speed=4');
  await s.waitFor('the game started', () => page.evaluate(() => window.tavloPage && tavloPage.timing.marks.some((m) => m[0] === 'start')));
  assert.equal(await page.evaluate(() => tavloPage.speed()), 1);
  assert.match(await page.textContent('#note'), /^speed= is for a script's replay/);
  assert.deepEqual(session.errors, []);
}

const only = process.argv[2];
for (const [name, make] of Object.entries(cases))
  if (!only || only === name)
    test(name, { timeout: 600000 }, async (t) => {
      const c = make();
      const lines = c.script.trim().split('\n'), last = lines[lines.length - 1];
      await sameTrace(t, { ...c, lengthUs: Number(last.split(' ')[0]) || 30e6 });
    });
// A script of several MiB plays: the program's memory grows as it needs,
// and the page never stops for want of it.
async function large_script_plays(t) {
  const script = '0 press A\n0 release A\n'.repeat(150000) + '2s end\n';
  const session = await s.start(t, { files: { 'large.script': script } });
  const trace = await s.playScript(session, session.page, 'large.script', 2e6);
  assert.ok(trace.endsWith(' end script\n'), trace.slice(-200));
  assert.ok(!(await session.page.textContent('#note')).includes('stopped'), await session.page.textContent('#note'));
  assert.deepEqual(session.errors, []);
}

// The trace the page keeps is bounded: ?trace=16 keeps the last 8 to 16
// KiB of tavlo-sim's trace, in whole lines, and says how much went before.
async function kept_trace_is_bounded(t) {
  const script = '0 stick main 127\n8s end\n';
  const expected = s.simTrace(script);
  assert.ok(expected.length > 100000, 'the run traces far more than is kept');
  const session = await s.start(t, { files: { 'fast.script': script } });
  const trace = await s.playScript(session, session.page, 'fast.script', 8e6, '&trace=16');
  const dropped = await session.page.evaluate(() => tavloPage.traceDropped());
  assert.ok(trace.length <= 16384 && trace.length >= 8192 - 100, `${trace.length} bytes kept`);
  assert.equal(dropped, expected.length - trace.length);
  assert.ok(expected.endsWith(trace) && expected[dropped - 1] === '\n', 'the last whole lines of the trace');
  assert.deepEqual(session.errors, []);
}

// Before the program has loaded, tavloPage's calls answer: an empty trace,
// no recording yet, nothing dropped.
async function calls_answer_before_the_program_starts(t) {
  const session = await s.start(t);
  let release;
  const held = new Promise((r) => { release = r; });
  await session.page.route('**/tavlo.wasm', async (route) => { await held; await route.continue(); });
  await session.page.goto(session.base + '?trace');
  const early = await session.page.evaluate(() => [tavloPage.trace(), tavloPage.recording(), tavloPage.traceDropped()]);
  assert.deepEqual(early, ['', null, 0]);
  release();
  await session.page.waitForFunction(() => tavloPage.timing.marks.some((m) => m[0] === 'start'));
  assert.deepEqual(session.errors, []);
}

const more = { refused, hidden_page_stops_console_time, speed_four_times_real_time, large_script_plays,
               calls_answer_before_the_program_starts, kept_trace_is_bounded };
for (const [name, body] of Object.entries(more))
  if (!only || only === name) test(name, { timeout: 120000 }, body);
if (only && !cases[only] && !more[only]) throw new Error(`no case ${only}`);
