// recording_test.js -- games played on the page replay on tavlo-sim
//
// A player at the page, with keys or with taps, plays from what it hears
// (tavloPage.sounds: each lit pad's tone) and the sequence line; the page's
// recording (tavloPage.recording(), and the "Save recording" button's file)
// replayed by tavlo-sim with no other option gives the page's own trace,
// byte for byte, the line that says how the run ended aside. A recording
// dropped onto the page plays there to the same trace. Run one case: node
// recording_test.js NAME.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { test } = require('node:test');
const s = require('./support');

const SEQUENCE = /Sequence is ([0-3]{15}) /;
const CUE_OF_CODE = { 0: 'red', 1: 'green', 2: 'blue', 3: 'yellow' };
const KEY_OF_CODE = { 0: 'y', 1: 'x', 2: 'b', 3: 'a' };
const FACE_OF_CODE = { 0: '#press-y', 1: '#press-x', 2: '#press-b', 3: '#press-a' };
const PADS = ['red', 'green', 'blue', 'yellow'];

function withoutEnds(trace) {
  return trace.split('\n').filter((l) => l.split(' ')[1] !== 'end').join('\n');
}

function firstDifference(a, b) {
  const x = a.split('\n'), y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); i++)
    if (x[i] !== y[i]) return `line ${i + 1}: page ${JSON.stringify(x[i])}, tavlo-sim ${JSON.stringify(y[i])}`;
  return 'none';
}

// tavlo-sim's trace of a recording, given nothing else.
function replayed(recording) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavlo-web-rec-'));
  try {
    const file = path.join(dir, 'it.script'), trace = path.join(dir, 'it.trace');
    fs.writeFileSync(file, recording);
    execFileSync(process.env.TAVLO_SIM, ['--script', file, '--trace', trace], { stdio: 'ignore' });
    return fs.readFileSync(trace, 'latin1');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Plays from the page's sound and output: `press(code)` and
// `release(code)` work a colour's control.
class Player {
  constructor(session, press, release) {
    Object.assign(this, { session, page: session.page, press, release, sequences: 0 });
  }

  sounds() { return this.page.evaluate(() => tavloPage.sounds.slice()); }

  async waitSounds(what, test, timeoutMs = 30000) {
    return s.waitFor(what, async () => { const v = await this.sounds(); return test(v) ? v : null; }, timeoutMs);
  }

  // Two fields past console time `us`: the game has scanned since.
  async fieldsAfter(us) { await s.waitConsoleTime(this.page, us + 45000); }

  // A, again as long as no game begins (the loss display reads no
  // controller): the game's sequence.
  async startGame(pressA) {
    this.sequences++;
    // The game's colours come after what was heard so far, however late
    // this test looks again.
    const start = (await this.sounds()).length;
    const count = () => this.page.evaluate(() => (tavloPage.output.match(/Sequence is [0-3]{15} /g) || []).length);
    const deadline = Date.now() + 40000;
    while ((await count()) < this.sequences) {
      assert.ok(Date.now() < deadline, 'no game began');
      await pressA();
      await s.waitFor('a sequence line', async () => (await count()) >= this.sequences, 1500).catch(() => {});
    }
    const lines = await this.page.evaluate(() => tavloPage.output.match(/Sequence is [0-3]{15} /g));
    this.seq = lines[this.sequences - 1].match(SEQUENCE)[1];
    this.heard = start;
    return this.seq;
  }

  // Round r's colours heard, then pressed back; at press `wrongAt` (from 1)
  // the next colour instead.
  async playRound(r, wrongAt = 0) {
    const from = this.heard;
    const pads = (v) => v.slice(from).filter((x) => PADS.includes(x[0]));
    const v = await this.waitSounds(`round ${r}'s ${r} colours`, (v) => pads(v).length >= r && v[v.length - 1][0] === 'off');
    assert.deepEqual(pads(v).map((x) => x[0]), [...this.seq.slice(0, r)].map((c) => CUE_OF_CODE[c]), `round ${r} shown`);
    await this.fieldsAfter(v[v.length - 1][1]);
    for (let k = 0; k < r; k++) {
      const code = k + 1 === wrongAt ? String((Number(this.seq[k]) + 1) % 4) : this.seq[k];
      const before = (await this.sounds()).length;
      await this.press(code);
      const toneAt = (w) => w.findIndex((x, i) => i >= before && x[0] === CUE_OF_CODE[code]);
      const t = toneAt(await this.waitSounds(`pad ${code}'s tone`, (w) => toneAt(w) >= 0));
      // The next round's colours are those heard after this press's tone.
      this.heard = t + 1;
      await this.release(code);
      if (k + 1 === wrongAt) return;
      const w = await this.waitSounds(`pad ${code} dark`, (w) => w.length > before + 1 && w[w.length - 1][0] === 'off');
      await this.fieldsAfter(w[w.length - 1][1]);
    }
  }

  async play(rounds, wrongAt = 0, pressA) {
    await this.startGame(pressA);
    for (let r = 1; r <= rounds; r++) await this.playRound(r, r === rounds ? wrongAt : 0);
  }

  async waitEnded() {
    await s.waitFor('the ended screen', () => this.page.evaluate(() => tavloPage.hasEnded), 30000);
  }
}

async function sameRun(page) {
  const { trace, recording } = await page.evaluate(() => ({ trace: tavloPage.trace(), recording: tavloPage.recording() }));
  assert.ok(trace && recording, 'the page keeps both');
  const sim = replayed(recording);
  assert.ok(withoutEnds(sim) === withoutEnds(trace),
            `tavlo-sim replays the page's run; first difference: ${firstDifference(withoutEnds(trace), withoutEnds(sim))}`);
  return { trace, recording };
}

const cases = {
  // Keys, NTSC: a game lost at the second press of round 2, then one left by
  // Start; the recording saved with the ended screen's button.
  async keys_ntsc_lost_then_start(t) {
    const session = await s.start(t);
    const page = session.page;
    await s.open(session, '?trace');
    const keyPress = (code) => page.keyboard.down(KEY_OF_CODE[code]);
    const keyRelease = (code) => page.keyboard.up(KEY_OF_CODE[code]);
    const player = new Player(session, keyPress, keyRelease);
    const pressA = async () => { await page.keyboard.down('a'); await page.waitForTimeout(120); await page.keyboard.up('a'); };
    await player.play(2, 2, pressA);
    await player.startGame(pressA);
    // Start, held until the game reads it at a frame's end.
    await page.keyboard.down('Enter');
    await player.waitEnded();
    await page.keyboard.up('Enter');
    const { recording } = await sameRun(page);
    for (const line of ['tv ntsc\n', '# game 1 lost in round 2\n', '# game 2, round 1\n'])
      assert.ok(recording.includes(line), `the recording says ${line}`);
    assert.match(recording, /\n\d+ end   # the game left for the loader at \d+\n$/);
    assert.ok(await page.isVisible('#save-ended'), 'the ended screen offers the recording');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-ended')]);
    assert.match(download.suggestedFilename(), /^tavlo-\d{8}-\d{6}\.script$/);
    assert.equal(fs.readFileSync(await download.path(), 'latin1'), recording, 'the saved file is the recording');
    assert.deepEqual(session.errors, []);
  },

  // Taps on a phone, PAL: the face buttons play a game lost in round 2,
  // a new game, then the Reset button; the recording dropped onto the page
  // plays there to the same trace.
  async taps_pal_lost_then_reset_and_dropped(t) {
    const session = await s.start(t, { phone: true });
    const page = session.page;
    await s.open(session, '?tv=pal&trace');
    const player = new Player(session, (code) => page.tap(FACE_OF_CODE[code]), async () => {});
    const pressA = () => page.tap('#press-a');
    await player.play(2, 1, pressA);
    await player.play(1, 0, pressA);
    await page.tap('#reset');
    await player.waitEnded();
    const { trace, recording } = await sameRun(page);
    for (const line of ['tv pal\n', '# game 1 lost in round 2\n', '# game 2, round 1\n'])
      assert.ok(recording.includes(line), `the recording says ${line}`);
    assert.match(recording, /\n\d+ reset\n/);

    // Dropped onto the page: it loads again and plays the recording.
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'dropped game.script', { type: 'text/plain' }));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, recording);
    await page.waitForURL(/\?script=dropped%20game\.script&dropped$/);
    // Its replay's speed: real time at first, then as fast as the page can,
    // kept in the address; the trace is the same.
    await page.waitForSelector('#replay-speed button[data-speed="1"][aria-pressed="true"]');
    await page.tap('#replay-speed button[data-speed="max"]');
    assert.equal(await page.evaluate(() => tavloPage.speed()), 0);
    assert.equal(await page.getAttribute('#replay-speed button[data-speed="max"]', 'aria-pressed'), 'true');
    assert.equal(new URL(page.url()).searchParams.get('speed'), 'max');
    await s.waitFor('the replay to end', () => page.evaluate(() => window.tavloPage && tavloPage.hasEnded), 120000);
    const again = await page.evaluate(() => tavloPage.trace());
    assert.ok(withoutEnds(again) === withoutEnds(trace), `the dropped recording replays the run; first difference: ${firstDifference(withoutEnds(again), withoutEnds(trace))}`);
    assert.deepEqual(session.errors, []);
  },
};

const only = process.argv[2];
for (const [name, run] of Object.entries(cases))
  if (!only || only === name) test(name, { timeout: 300000 }, run);
if (only && !cases[only]) throw new Error(`no case ${only}`);
