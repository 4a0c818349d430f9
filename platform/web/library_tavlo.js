// library_tavlo.js -- the page's side of the program's platform calls
//
// Everything here works on `tavloPage` (page/tavlo_page.js), which holds
// the canvas, the input state, the logs and the sound.
mergeInto(LibraryManager.library, {
  // stdout and stderr: drawn on the text console, echoed to the page.
  fd_write__deps: ['tavlo_console_write'],
  fd_write: function (fd, iov, iovcnt, pnum) {
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAP32[(iov + i * 8) >> 2], len = HEAP32[(iov + i * 8 + 4) >> 2];
      if (len > 0) _tavlo_console_write(ptr, len);
      num += len;
    }
    HEAP32[pnum >> 2] = num;
    return 0;
  },

  // The program waits for the real moment of a console time: the call of
  // tavlo_wait_until unwinds (Asyncify) to the page, whose timer for that
  // moment rewinds it (tavlo_page.js). One block holds the unwound calls,
  // kept from one wait to the next, and a wait makes no function and no
  // allocation: a field's wake-up costs the page little beyond its timer.
  // The rewind, the unwind and the program's main are called as the module
  // exports them (tavloPage.exports, kept as the page instantiates it), not
  // through emscripten's wrapper of each export, whose bookkeeping for
  // every call (the list of exports running, the check for an unwinding to
  // end) a field does not need; the page ends its unwinding itself.
  $tavloWait__deps: ['$Asyncify', 'malloc'],
  $tavloWait: { data: 0, into: '' },
  $tavloExports: function () {
    var raw = tavloPage.exports;
    ['asyncify_start_unwind', 'asyncify_stop_unwind', 'asyncify_start_rewind', 'asyncify_stop_rewind'].forEach(function (name) {
      if (!raw || typeof raw[name] !== 'function')
        abort('the page has not kept the program\'s export ' + name + ' (tavlo_page.js instantiateWasm), which its wait needs');
    });
  },
  // The game leaves by calling the loader's return entry at 0x80001800: an
  // index the function table does not have, so the call traps. The trap
  // ends the program's run where it resumed; it is the way out, and any
  // other error stays one.
  $tavloRewind__deps: ['$tavloWait', '$Asyncify'],
  $tavloRewind: function () {
    var raw = tavloPage.exports;
    try {
      Asyncify.state = Asyncify.State.Rewinding;
      raw.asyncify_start_rewind(tavloWait.data);
      raw[tavloWait.into]();
      // Back at the page: unwound to the next wait, which ends here.
      if (Asyncify.state === Asyncify.State.Unwinding) {
        Asyncify.state = Asyncify.State.Normal;
        raw.asyncify_stop_unwind();
      }
    } catch (e) {
      if (!(e instanceof WebAssembly.RuntimeError) || !/table index is out of bounds|^index out of bounds|out of bounds call_indirect/i.test(e.message)) throw e;
      // The run ends there; the program unwinds to the page.
      try { _tavlo_leave(); } catch (u) { if (u !== 'unwind') throw u; }
    }
  },
  // The page's timer at the moment the program waits for.
  $tavloResume__deps: ['$tavloRewind', '$callUserCallback'],
  $tavloResume: function () { callUserCallback(tavloRewind); },
  tavlo_wait_until__deps: ['$tavloWait', '$tavloExports', '$tavloResume', '$Asyncify'],
  tavlo_wait_until: function (us) {
    if (ABORT) return;
    if (Asyncify.state === Asyncify.State.Rewinding) {
      // Resumed: the wait is over.
      Asyncify.state = Asyncify.State.Normal;
      tavloPage.exports.asyncify_stop_rewind();
      Asyncify.currData = null;
      return;
    }
    if (!tavloWait.data) {
      tavloExports();
      tavloWait.data = _malloc(8 + Asyncify.StackSize);
      // The call from the page the program resumes through (its main),
      // made through emscripten's wrapper, which ends this first unwinding.
      tavloWait.into = Asyncify.exportCallStack[0];
      if (Asyncify.exportCallStack.length !== 1 || typeof tavloPage.exports[tavloWait.into] !== 'function')
        abort('the program waits inside ' + Asyncify.exportCallStack.length + ' calls from the page (' +
              Asyncify.exportCallStack.join(', ') + '), not inside its main alone');
    }
    HEAP32[tavloWait.data >> 2] = tavloWait.data + 8;
    HEAP32[(tavloWait.data + 4) >> 2] = tavloWait.data + 8 + Asyncify.StackSize;
    Asyncify.state = Asyncify.State.Unwinding;
    Asyncify.currData = tavloWait.data;
    tavloPage.exports.asyncify_start_unwind(tavloWait.data);
    tavloPage.atConsoleTime(us, tavloResume);
  },

  tavlo_tv_mode: function () { return tavloPage.tvMode; },
  // Setting `which` (0 tv, 1 clock, 2 script name, 3 script text) as UTF-8
  // into buffer: its length in bytes, or -1 if the address gives none.
  tavlo_setting: function (which, buffer, size) {
    var text = tavloPage.setting(which);
    if (text === null || text === undefined) return -1;
    if (size > 0) stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
  },
  // 0: no trace; else the KiB of it to keep.
  tavlo_traced: function () { return tavloPage.traced ? tavloPage.traceKiB : 0; },
  tavlo_calendar_seconds: function () { return tavloPage.calendarSeconds(); },
  tavlo_say: function (refused, text, length) { tavloPage.say(refused, UTF8ToString(text, length)); },
  tavlo_take_input: function () { return tavloPage.takeInput(); },

  tavlo_show_rows: function (rgba, first, count, rows) {
    tavloPage.showRows(HEAPU8.subarray(rgba, rgba + count * 640 * 4), first, count, rows);
  },
  tavlo_show_black: function (rows) { tavloPage.showBlack(rows); },
  tavlo_console_text: function () { return tavloPage.consoleText ? 1 : 0; },
  tavlo_countdown: function (seconds) { tavloPage.countdown(seconds); },

  tavlo_echo: function (text, length) { tavloPage.echo(UTF8ToString(text, length)); },
  tavlo_mark_sleep: function (asked, slept) { tavloPage.markSleep(asked, slept); },
  tavlo_ended: function () { tavloPage.ended(); },
  tavlo_sound_cue: function (cue) { tavloPage.soundCue(cue); },
  tavlo_kept_best: function () { return tavloPage.keptBest(); },
  tavlo_score: function (round, best, title) { tavloPage.score(round, best, UTF8ToString(title)); },
});
