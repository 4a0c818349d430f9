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

  // The game leaves by calling the loader's return entry at 0x80001800: an
  // index the function table does not have, so the call traps. The trap
  // ends the program's run where it resumed; it is the way out, and any
  // other error stays one.
  $tavloResume__deps: ['$callUserCallback'],
  $tavloResume: function (wakeUp) {
    callUserCallback(function () {
      try {
        wakeUp();
      } catch (e) {
        if (!(e instanceof WebAssembly.RuntimeError) || !/table index is out of bounds|^index out of bounds|out of bounds call_indirect/i.test(e.message)) throw e;
        _tavlo_leave();
      }
    });
  },
  tavlo_yield_ms__deps: ['$tavloResume'],
  tavlo_yield_ms: function (ms) {
    Asyncify.handleSleep(function (wakeUp) { setTimeout(function () { tavloResume(wakeUp); }, ms); });
  },
  tavlo_yield_now__deps: ['$tavloResume'],
  tavlo_yield_now: function () {
    Asyncify.handleSleep(function (wakeUp) { tavloPage.soon(function () { tavloResume(wakeUp); }); });
  },

  tavlo_tv_mode: function () { return tavloPage.tvMode; },
  tavlo_take_input: function () { return tavloPage.takeInput(); },
  tavlo_take_reset_presses: function () { return tavloPage.takeResetPresses(); },

  tavlo_show_rows: function (rgba, first, count, rows) {
    tavloPage.showRows(HEAPU8.subarray(rgba, rgba + count * 640 * 4), first, count, rows);
  },
  tavlo_show_black: function (rows) { tavloPage.showBlack(rows); },

  tavlo_echo: function (text, length) { tavloPage.echo(UTF8ToString(text, length)); },
  tavlo_mark: function (what, at) { tavloPage.mark(UTF8ToString(what), at); },
  tavlo_mark_sleep: function (asked, took) { tavloPage.markSleep(asked, took); },
  tavlo_ended: function () { tavloPage.ended(); },
  tavlo_sound_cue: function (cue) { tavloPage.soundCue(cue); },
  tavlo_kept_best: function () { return tavloPage.keptBest(); },
  tavlo_score: function (round, best, title) { tavloPage.score(round, best, UTF8ToString(title)); },
});
