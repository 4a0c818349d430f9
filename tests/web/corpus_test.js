// corpus_test.js -- every scenario test's script played on the page gives
// tavlo-sim's trace
//
// The scenario tests keep their runs' input as scripts (a run that named no
// TV format in PAL too) in TAVLO_SCRIPT_CORPUS; tests/support/corpus_plan.py
// shares them out. A case plays its share at ?speed=max (console time is
// the same at every speed, so the trace is too), in lanes side by side in
// one browser, each script in a browser context of its own; the page's
// trace is tavlo-sim's, byte for byte, sound lines included. The pace
// itself is trace_test.js's.
// Run one case: node corpus_test.js SHARD SHARDS LANES.
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const s = require('./support');

const CORPUS = process.env.TAVLO_SCRIPT_CORPUS || '';
const LONGEST = process.env.TAVLO_CORPUS_LONGEST || 'all';
const PLAN = path.join(__dirname, '..', 'support', 'corpus_plan.py');
const PYTHON = process.env.TAVLO_PYTHON || 'python3';
const [shard, shards, lanes] = process.argv.slice(2, 5).map(Number);

// A message if the page's run of the script is not tavlo-sim's.
async function play(session, script) {
  const expected = s.simTrace(fs.readFileSync(script.path, 'utf8'));
  const context = await session.browser.newContext({ viewport: { width: 800, height: 660 } });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const trace = await s.playScript(session, page, script.name, script.length_us, '&speed=max');
    if (trace !== expected) return `the trace differs; ${s.firstDifference(trace, expected)}`;
    if (errors.length) return `errors on the page: ${errors.join('; ')}`;
    return null;
  } catch (e) {
    return String(e.message || e);
  } finally {
    await context.close();
  }
}

test(`share ${shard} of ${shards}`, { timeout: 3600000 }, async (t) => {
  assert.ok(shards > 0 && lanes > 0 && shard >= 0 && shard < shards, 'usage: node corpus_test.js SHARD SHARDS LANES');
  const plan = JSON.parse(execFileSync(PYTHON, [PLAN, CORPUS, String(shards), String(lanes), LONGEST, String(shard)],
                                      { encoding: 'utf8' }));
  const scripts = plan.lanes.flat();
  assert.ok(scripts.length, `no script for case ${shard} of ${shards} among ${CORPUS}'s`);
  if (plan.left_out.length) {
    const total = plan.left_out.reduce((sum, x) => sum + x.length_us, 0) / 1e6;
    console.error(`left out, longer than ${LONGEST} s: ${plan.left_out.length} scripts, ${total.toFixed(0)} s in all: ` +
                  plan.left_out.map((x) => `${x.name} (${x.scenario}, ${x.tv})`).join(', '));
  }
  const files = Object.fromEntries(scripts.map((x) => [x.name, fs.readFileSync(x.path, 'utf8')]));
  const session = await s.start(t, { files });
  const failures = [];
  await Promise.all(plan.lanes.map(async (lane) => {
    for (const script of lane) {
      const message = await play(session, script);
      if (message) failures.push(`${script.name} (${script.scenario}, ${script.tv}): ${message}`);
    }
  }));
  assert.deepEqual(failures, [], `${failures.length} of ${scripts.length} scripts`);
});
