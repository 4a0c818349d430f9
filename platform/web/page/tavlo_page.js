// tavlo_page.js -- the page around the program: canvas, input, sound, logs
//
// The program (tavlo.js, tavlo.wasm) calls in here through
// library_tavlo.js; this file owns everything the browser provides.
'use strict';

var tavloPage = (function () {
  var A = 0x0100, B = 0x0200, X = 0x0400, Y = 0x0800, START = 0x1000;
  // Keys by what they type, so A is A on any keyboard layout.
  var keyButtons = { a: A, b: B, x: X, y: Y, Enter: START };
  function keyOf(e) { return e.key.length === 1 ? e.key.toLowerCase() : e.key; }
  var canvas = document.getElementById('picture');
  var context = canvas.getContext('2d', { alpha: false });
  var note = document.getElementById('note');
  var muteButton = document.getElementById('mute');

  var page = {
    tvMode: 0,
    // What the program wrote, and its lines as the developer console got them.
    output: '',
    // The timing log: marks [what, us], the fields' real moments (us), and
    // the game's sleeps [asked, slept] in console us.
    timing: { marks: [], vsyncs: [], sleeps: [] },
    // The console time (us) of the field the canvas shows.
    fieldTime: -1,
    // Sound cues as the program set them: [name, us].
    sounds: [],
    // Blocks the audio output played: [us, peak sample].
    played: [],
    // Canvas updates: [first row, rows, us].
    draws: [],
    hasEnded: false,
  };

  // -- the address: ?tv=, ?clock=, ?script=FILE, ?trace ----------------------
  var address = new URLSearchParams(location.search);
  var tv = address.get('tv'), tvGiven = tv === 'ntsc' || tv === 'pal' || tv === 'mpal';
  if (tv === 'pal') page.tvMode = 1;
  else if (tv === 'mpal') page.tvMode = 2;
  else if (tv !== null && tv !== 'ntsc') note.textContent = 'tv=' + tv + ' is not ntsc, pal or mpal: showing NTSC';
  var scriptName = address.get('script'), scriptText = null, refusal = null;
  // A recording dropped onto the page comes back with the page (recording.js).
  var dropped = null;
  try {
    var kept = address.has('dropped') && JSON.parse(sessionStorage.getItem('tavlo-dropped') || 'null');
    if (kept && kept.name === scriptName) dropped = kept.text;
  } catch (err) { /* storage off */ }
  page.traced = scriptName !== null || address.has('trace');
  page.replaying = dropped !== null;
  // ?speed=N|max: a script played at N times real time, or as fast as the
  // page can; console time, and the trace, are the same at every speed.
  var speed = 1; // 0: as fast as the page can
  var speedAsked = address.get('speed');
  if (speedAsked !== null) {
    if (scriptName === null) note.textContent = 'speed= is for a script\'s replay (with script=): playing in real time';
    else if (speedAsked === 'max') speed = 0;
    else if (/^[1-9][0-9]?$/.test(speedAsked) && Number(speedAsked) <= 64) speed = Number(speedAsked);
    else note.textContent = 'speed=' + speedAsked + ' is not a whole number from 1 to 64, or max: playing in real time';
  }
  // ?trace=N keeps about the last N KiB of it (16 to 8192, the default).
  var kib = Number(address.get('trace'));
  page.traceKiB = /^\d+$/.test(address.get('trace') || '') && kib >= 16 && kib < 8192 ? kib : 8192;
  // The settings as the program asks for them (library_tavlo.js).
  page.setting = function (which) {
    return [tvGiven ? tv : null, address.get('clock'), scriptText === null ? null : scriptName, scriptText][which];
  };
  // A script is a file beside the page, fetched before the program starts.
  var scriptLoaded = Promise.resolve();
  var largestScript = 16 << 20, tooLarge = 'larger than 16 MiB, more than the page takes';
  if (dropped !== null)
    scriptText = dropped;
  else if (scriptName !== null && address.has('dropped'))
    refusal = 'script=' + scriptName + ': the dropped recording is no longer kept here; drop it again';
  else if (scriptName !== null && !/^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(scriptName))
    refusal = 'script=' + scriptName + ': give the name of a file beside the page';
  else if (scriptName !== null)
    scriptLoaded = fetch(scriptName, { cache: 'no-store' }).then(function (r) {
      if (!r.ok) throw new Error('the server answers ' + r.status);
      // The most the page takes, as tavlo-sim: said before it is read.
      if (Number(r.headers.get('Content-Length')) > largestScript) throw new Error(tooLarge);
      return r.text();
    }).then(function (text) {
      if (text.length > largestScript) throw new Error(tooLarge);
      scriptText = text;
    }).catch(function (err) {
      refusal = 'script=' + scriptName + ': ' + (err.message === tooLarge ? tooLarge : 'cannot load it (' + err.message + ')');
    });

  // The program's messages: `refused`, the game does not start.
  page.say = function (refused, text) {
    note.textContent = text;
    if (refused) page.refused = text;
  };
  // The trace of the run, as tavlo-sim writes it (null if it is not kept).
  // Before the program has started it is empty. It keeps the last 4 to 8
  // MiB; traceDropped() says how many bytes of its start are gone.
  page.trace = function () {
    if (!page.traced) return null;
    if (!started) return '';
    var at = Module._tavlo_trace_text(), n = Module._tavlo_trace_length();
    return new TextDecoder('latin1').decode(Module.HEAPU8.subarray(at, at + n));
  };
  page.traceDropped = function () { return started ? Module._tavlo_trace_dropped() : 0; };

  // The recording of the run so far, as tavlo-sim's --script takes it.
  page.recording = function () {
    if (!started) return null;
    var at = Module._tavlo_recording_text(), n = Module._tavlo_recording_length();
    return new TextDecoder('latin1').decode(Module.HEAPU8.subarray(at, at + n));
  };

  // -- console time in real time ------------------------------------------------
  // Console time 0 is `origin` (performance.now() ms); the program waits
  // for each field's moment, one timer a field, set once the program has
  // unwound to the page (a timer set from the page's own turn costs it
  // less than one set from deep inside the program). While the page is
  // hidden no field comes, and console time goes on from where it stopped.
  // At N times real time the moments come N times as close. As fast as the
  // page can, fields follow each other for 10 ms at a time, then the page
  // takes its events and draws (woken by a message, not a timer, which the
  // browser would hold back to 4 ms).
  var origin = 0, wake = null, wakeUs = 0, timer = null, hiddenAt = null;
  var noWait = new MessageChannel();
  noWait.port1.onmessage = fire;
  function arm() {
    if (!wake || timer !== null || document.hidden) return;
    if (speed === 0) { timer = 'posted'; noWait.port2.postMessage(0); return; }
    var now = performance.now(), at = origin + wakeUs / 1000 / speed;
    // Far behind (the browser held the page up): go on from now.
    if (now - at > 100) { origin += now - at; at = now; }
    timer = setTimeout(fire, Math.max(0, Math.ceil(at - now)));
  }
  function fire() {
    timer = null;
    var until = performance.now() + 10;
    do {
      if (document.hidden || !wake) return;
      var f = wake;
      wake = null;
      page.fieldTime = wakeUs;
      keep(page.timing.vsyncs, performance.now() * 1000);
      f();
    } while (speed === 0 && performance.now() < until);
    arm();
  }
  // The replay's speed changed as it plays: console time goes on from the
  // field shown.
  page.speed = function () { return speed; };
  page.setSpeed = function (n) {
    if (n === speed) return;
    if (timer !== null && timer !== 'posted') clearTimeout(timer);
    timer = null;
    speed = n;
    if (speed !== 0) origin = performance.now() - Math.max(0, page.fieldTime) / 1000 / speed;
    if (speed === 1) startSound();
    else if (audio) audio.context.suspend();
    runAudio();
    arm();
  };
  page.atConsoleTime = function (us, f) {
    wake = f;
    wakeUs = us;
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      if (timer !== null && timer !== 'posted') clearTimeout(timer);
      timer = null;
      hiddenAt = performance.now();
    } else {
      if (hiddenAt !== null && speed !== 0) origin += performance.now() - hiddenAt;
      hiddenAt = null;
      arm();
    }
    runAudio();
  });

  // Once the program has loaded: the console set up, then the game's main;
  // the program's calls answer only from then on.
  var started = false;
  page.begin = function () {
    scriptLoaded.then(function () {
      if (refusal !== null) { page.say(1, refusal); return; }
      if (!Module._tavlo_setup()) return;
      started = true;
      origin = performance.now();
      page.mark('start', origin * 1000);
      Module.callMain([]);
      arm();
    });
  };
  page.calendarSeconds = function () { return Date.now() / 1000; };

  // -- the picture (layout.js sizes it) ---------------------------------------
  var firstShown = false;
  function setRows(rows) {
    if (canvas.height !== rows) canvas.height = rows;
  }
  // `rgba` is a view of the program's memory: put on the canvas as it is,
  // not copied first.
  page.showRows = function (rgba, first, count, rows) {
    setRows(rows);
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, count * 640 * 4), 640, count), 0, first);
    page.draws.push([first, count, performance.now() * 1000]);
    if (!firstShown) page.mark('first-frame', performance.now() * 1000);
    firstShown = true;
    if (page.draws.length > 5000) page.draws.splice(0, 1000);
  };
  page.showBlack = function (rows) {
    setRows(rows);
    context.fillStyle = '#000';
    context.fillRect(0, 0, 640, rows);
  };

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {});
  }
  document.getElementById('full').addEventListener('click', toggleFullScreen);

  // -- text ------------------------------------------------------------------
  var line = '';
  page.echo = function (text) {
    page.output += text;
    line += text;
    var nl;
    while ((nl = line.indexOf('\n')) >= 0) {
      console.log(line.slice(0, nl));
      line = line.slice(nl + 1);
    }
  };

  // -- the timing log ----------------------------------------------------------
  function keep(list, item) {
    list.push(item);
    if (list.length > 200000) list.splice(0, 50000);
  }
  page.mark = function (what, at) {
    if (what === 'vsync') keep(page.timing.vsyncs, at);
    else keep(page.timing.marks, [what, at]);
  };
  page.markSleep = function (asked, took) { keep(page.timing.sleeps, [asked, took]); };
  page.mark('page', 0);

  // -- controller 0 ----------------------------------------------------------
  // Held: what is down now. Pressed: what went down since the last sample,
  // so that a tap between two fields still counts in the next one. The
  // game's scans read only the latest sample, and in the attract mode two
  // scans are up to a field wait and a 25 ms sleep apart: a press is in
  // three samples, so that a scan sees it however short it was.
  var recent = [0, 0, 0], samples = 0;
  var keysHeld = 0, keysPressed = 0, up = false, down = false;
  var pointers = new Map(); // pointer id -> buttons it holds
  var pointerPressed = 0;
  var resets = 0;

  function pointerHeld() {
    var held = 0;
    if (pointers.size > 0) pointers.forEach(function (b) { held |= b; });
    return held;
  }

  // The browser's controllers are read only once it has shown one to the
  // page (after a press of its buttons): reading them costs the browser a
  // polling of its own.
  var controllers = 0;
  window.addEventListener('gamepadconnected', function () { controllers++; });
  window.addEventListener('gamepaddisconnected', function () { controllers = Math.max(0, controllers - 1); });

  // The standard mapping: buttons 0-3 the face buttons, 9 Start; axes 1
  // and 3 the sticks' vertical, down positive.
  var noPad = { buttons: 0, stick: 0, sub: 0 };
  function gamepad() {
    if (controllers === 0 || !navigator.getGamepads) return noPad;
    var pads = navigator.getGamepads();
    for (var i = 0; i < pads.length; i++) {
      var p = pads[i];
      if (!p || !p.connected) continue;
      var held = 0, bits = [A, B, X, Y];
      for (var k = 0; k < 4; k++) if (p.buttons[k] && p.buttons[k].pressed) held |= bits[k];
      if (p.buttons[9] && p.buttons[9].pressed) held |= START;
      return { buttons: held, stick: stickFromAxis(p.axes[1]), sub: stickFromAxis(p.axes[3]) };
    }
    return noPad;
  }
  function stickFromAxis(v) {
    if (typeof v !== 'number' || !isFinite(v)) return 0;
    var y = Math.floor(-v * 128);
    return y > 127 ? 127 : y < -128 ? -128 : y;
  }

  page.takeInput = function () {
    var pad = gamepad();
    // A press stays in this sample and the next two, however short it was.
    recent[samples % 3] = keysPressed | pointerPressed;
    samples++;
    var buttons = keysHeld | pointerHeld() | recent[0] | recent[1] | recent[2] | pad.buttons;
    keysPressed = pointerPressed = 0;
    var stick = up === down ? pad.stick : up ? 127 : -128;
    // The Reset presses since the last take above the controller's 32 bits.
    var n = resets;
    resets = 0;
    return (((buttons & 0xFFFF) | (stick & 0xFF) << 16 | (pad.sub & 0xFF) << 24) >>> 0) + n * 4294967296;
  };

  function pressReset() { if (!page.hasEnded) resets++; }

  window.addEventListener('keydown', function (e) {
    startSound();
    var key = keyOf(e);
    if (key === 'F11' || (key === 'Enter' && e.altKey)) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (e.ctrlKey || e.metaKey) return;
    // Enter and Space on a focused button: a face button or Start presses
    // its own button; any other control takes them as its own.
    var focused = controlFocused();
    if (focused && (key === 'Enter' || key === ' ')) {
      var own = ownButton(focused);
      if (own) {
        e.preventDefault();
        if (!e.repeat && !page.hasEnded) { focusedHeld[key] = own; keysHeld |= own; keysPressed |= own; }
      }
      return;
    }
    if (e.repeat) { if (keyButtons[key] || key.startsWith('Arrow')) e.preventDefault(); return; }
    if (key === 'r' || key === 'Backspace') { e.preventDefault(); pressReset(); return; }
    if (key === 'm') { setMuted(!muted); return; }
    if (key === '-' || key === '=' || key === '+') { setVolume(volume + (key === '-' ? -5 : 5)); return; }
    if (key === 'ArrowUp') { up = true; e.preventDefault(); return; }
    if (key === 'ArrowDown') { down = true; e.preventDefault(); return; }
    var b = keyButtons[key];
    if (b) { keysHeld |= b; keysPressed |= b; e.preventDefault(); }
  });
  window.addEventListener('keyup', function (e) {
    var key = keyOf(e);
    if (focusedHeld[key]) {
      // Space's keyup would click the button: its press is already made.
      e.preventDefault();
      keysHeld &= ~focusedHeld[key];
      delete focusedHeld[key];
      if (key !== 'Enter') return;
    }
    if (key === 'ArrowUp') up = false;
    else if (key === 'ArrowDown') down = false;
    else if (keyButtons[key]) keysHeld &= ~keyButtons[key];
  });
  window.addEventListener('blur', function () { keysHeld = 0; focusedHeld = {}; up = down = false; pointers.clear(); });

  // The page's control that has the keyboard's focus, if any; the button
  // of the controller a face button or Start stands for.
  var focusedHeld = {};
  function controlFocused() {
    var e = document.activeElement;
    return e && e !== document.body && e !== document.documentElement && e.matches('button, input, select, a') ? e : null;
  }
  function ownButton(e) {
    if (e.id === 'start') return START;
    return e.classList.contains('face') ? keyButtons[e.dataset.button.toLowerCase()] : 0;
  }

  // A pad on the board presses its button, the message line presses A.
  function buttonsAt(e) {
    var r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0 || !started) return 0;
    var x = Math.floor((e.clientX - r.left) * 640 / r.width);
    var row = Math.floor((e.clientY - r.top) * canvas.height / r.height);
    return Module._tavlo_control_at(x, row);
  }
  canvas.addEventListener('pointerdown', function (e) {
    startSound();
    e.preventDefault();
    var b = buttonsAt(e);
    pointers.set(e.pointerId, b);
    pointerPressed |= b;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
  });
  function release(e) { pointers.delete(e.pointerId); }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The page's own buttons (controls.js): held while a finger or the mouse
  // holds them, like keys.
  page.hold = function (id, buttons) {
    startSound();
    pointers.set(id, buttons);
    pointerPressed |= buttons;
  };
  page.release = function (id) { pointers.delete(id); };
  document.getElementById('reset').addEventListener('click', function () { startSound(); pressReset(); });

  // -- the end -----------------------------------------------------------------
  page.ended = function () {
    page.hasEnded = true;
    document.getElementById('ended').hidden = false;
    // The focus leaves the panel, covered or not, for the ended screen's own button.
    document.getElementById('again').focus({ focusVisible: true });
    document.dispatchEvent(new Event('tavlo-ended'));
  };

  // -- sound ---------------------------------------------------------------------
  // Browsers let a page make sound only after the visitor did something:
  // the audio starts at the first key, tap or click.
  var audio = null, muted = false, volume = 100;
  try { muted = localStorage.getItem('tavlo-muted') === '1'; } catch (err) { /* storage off */ }
  try {
    var kept = localStorage.getItem('tavlo-volume');
    if (kept !== null && /^\d+$/.test(kept)) volume = Math.min(100, Number(kept));
  } catch (err) { /* storage off */ }
  var volumeSlider = document.getElementById('volume');
  var cueNames = ['off', 'red', 'green', 'yellow', 'blue', 'buzz'];

  function showMuted() {
    muteButton.textContent = muted ? 'Unmute' : 'Mute';
  }
  // The volume, 0 to 100, as the window takes it: the gain is its square,
  // so each step sounds about as large as the next.
  function outputGain() { return muted ? 0 : (volume / 100) * (volume / 100); }
  function setMuted(m) {
    muted = m;
    try { localStorage.setItem('tavlo-muted', m ? '1' : '0'); } catch (err) { /* storage off */ }
    if (audio) audio.gain.gain.value = outputGain();
    runAudio();
    showMuted();
  }
  function setVolume(v) {
    volume = Math.max(0, Math.min(100, Math.round(v)));
    try { localStorage.setItem('tavlo-volume', String(volume)); } catch (err) { /* storage off */ }
    if (audio) audio.gain.gain.value = outputGain();
    volumeSlider.value = String(volume);
  }
  muteButton.addEventListener('click', function () { startSound(); setMuted(!muted); });
  volumeSlider.addEventListener('input', function () { startSound(); setVolume(Number(volumeSlider.value)); });
  showMuted();
  volumeSlider.value = String(volume);

  // The program's synthesiser fills a block, mono 16-bit.
  var renderBuffer = 0, renderFrames = 0;
  function render(out) {
    if (renderFrames < out.length) {
      renderBuffer = Module._tavlo_sound_buffer(out.length);
      renderFrames = out.length;
    }
    Module._tavlo_sound_render(renderBuffer, out.length);
    var samples = Module.HEAP16.subarray(renderBuffer >> 1, (renderBuffer >> 1) + out.length);
    var peak = 0;
    for (var i = 0; i < out.length; i++) {
      out[i] = samples[i] / 32768;
      peak = Math.max(peak, Math.abs(samples[i]));
    }
    // What the output played, after the volume: [us, peak of the block], for the tests.
    page.played.push([performance.now() * 1000, Math.round(peak * outputGain())]);
    if (page.played.length > 5000) page.played.splice(0, 1000);
  }

  // An AudioWorklet where the browser has one: its thread asks for blocks
  // ahead of need (about 20 ms of sound queued) and plays them. Elsewhere
  // the deprecated ScriptProcessorNode, which calls in on this thread.
  function outputNode(ctx, ready) {
    if (ctx.audioWorklet && window.AudioWorkletNode) {
      ctx.audioWorklet.addModule('sound_worklet.js').then(function () {
        var frames = Math.ceil(ctx.sampleRate / 50 / 128) * 128;
        var node = new AudioWorkletNode(ctx, 'tavlo-output', {
          numberOfInputs: 0, outputChannelCount: [1], processorOptions: { ahead: frames, block: 256 } });
        node.port.onmessage = function (e) {
          var out = new Float32Array(e.data);
          render(out);
          node.port.postMessage(out, [out.buffer]);
        };
        ready(node, 'worklet');
      }, function () { ready(scriptNode(ctx), 'script'); });
    } else {
      ready(scriptNode(ctx), 'script');
    }
  }
  function scriptNode(ctx) {
    var node = ctx.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = function (e) { render(e.outputBuffer.getChannelData(0)); };
    return node;
  }

  // Sound follows console time at real time only.
  function startSound() {
    if (audio || speed !== 1 || !window.Module || !Module._tavlo_sound_start || !Module.calledRun) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    var ctx = new Context();
    var gain = ctx.createGain();
    gain.gain.value = outputGain();
    gain.connect(ctx.destination);
    Module._tavlo_sound_start(ctx.sampleRate);
    audio = { context: ctx, gain: gain, node: null, kind: '' };
    page.audio = audio;
    outputNode(ctx, function (node, kind) {
      node.connect(gain);
      audio.node = node;
      audio.kind = kind;
    });
    runAudio();
  }
  // The output runs only while there is something to hear: a silent one
  // would still cost the page a block of work every 20 ms or so.
  var heard = 0, quiet = null;
  function runAudio() {
    if (!audio) return;
    clearTimeout(quiet);
    if (heard !== 0 && !muted && !document.hidden && speed === 1) {
      if (audio.context.state !== 'running') audio.context.resume();
    } else {
      // After the synthesiser's fade-out.
      quiet = setTimeout(function () { if (audio.context.state === 'running') audio.context.suspend(); }, 100);
    }
  }
  page.soundCue = function (cue) {
    heard = cue;
    runAudio();
    page.sounds.push([cueNames[cue] || String(cue), performance.now() * 1000]);
    if (page.sounds.length > 10000) page.sounds.splice(0, 2000);
  };
  page.isMuted = function () { return muted; };
  page.volume = function () { return volume; };

  return page;
})();

var Module = {
  // The game's main runs once the page has set the console up.
  noInitialRun: true,
  // The program instantiated here, as emscripten would (streamed, or from
  // its bytes where the server gives it another type), so that the page
  // keeps its exports as the module gives them: the wait's rewind calls
  // them (library_tavlo.js). The page's head has compiled it already,
  // where it could.
  instantiateWasm: function (imports, done) {
    function fetched() {
      return fetch('tavlo.wasm', { credentials: 'same-origin' }).then(function (r) {
        if (!r.ok) throw new Error('the server answers ' + r.status);
        return r;
      });
    }
    function fromBytes() {
      return fetched().then(function (r) { return r.arrayBuffer(); }).then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      });
    }
    function streamed() {
      return typeof WebAssembly.instantiateStreaming === 'function'
        ? WebAssembly.instantiateStreaming(fetched(), imports).catch(fromBytes) : fromBytes();
    }
    var made = window.tavloCompiled ? tavloCompiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { return { instance: instance, module: module }; });
    }).catch(streamed) : streamed();
    made.then(function (result) {
      tavloPage.exports = result.instance.exports;
      done(result.instance, result.module);
    }, function (err) {
      Module.onAbort('cannot load tavlo.wasm (' + (err && err.message || err) + ')');
    });
    return {};
  },
  onRuntimeInitialized: function () { tavloPage.begin(); },
  onAbort: function (what) {
    var served = location.protocol === 'file:' ? ' (browsers load it only from a web server: bash scripts/web)' : '';
    document.getElementById('note').textContent = 'The program stopped: ' + what + served;
  },
};
