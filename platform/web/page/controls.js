// controls.js -- the panel's buttons, and the way out of the ended screen
//
// The face buttons are held while a finger or the mouse holds them, as the
// controller's are. Start quits the game, so a touch or click on it asks
// once more before it presses Start; the keyboard's Enter and a
// controller's Start act at once. Once the game has ended, Enter, Space, A
// (its key or its button), Reset (R, Backspace or its button), or a
// controller's A or Start loads the page afresh, as "Start again" does.
'use strict';

(function () {
  var buttonBits = { A: 0x0100, B: 0x0200, X: 0x0400, Y: 0x0800, Start: 0x1000 };

  function holdWhilePressed(element, bits) {
    function release(e) {
      tavloPage.release(element.id + '-' + e.pointerId);
      element.classList.remove('pressed');
    }
    element.addEventListener('pointerdown', function (e) {
      if (tavloPage.hasEnded) {
        // After the end, A starts again, as its key does.
        if (bits === buttonBits.A) startAgain();
        return;
      }
      tavloPage.hold(element.id + '-' + e.pointerId, bits);
      element.classList.add('pressed');
      try { element.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
    });
    element.addEventListener('pointerup', release);
    element.addEventListener('pointercancel', release);
    element.addEventListener('lostpointercapture', release);
    // A finger's long press would open the menu of the page.
    element.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  }

  var faces = document.querySelectorAll('#faces .face');
  for (var i = 0; i < faces.length; i++)
    holdWhilePressed(faces[i], buttonBits[faces[i].dataset.button]);

  // -- Start, asked once more -------------------------------------------------
  var startButton = document.getElementById('start'), resetButton = document.getElementById('reset');
  var quitYes = document.getElementById('quit-yes'), quitNo = document.getElementById('quit-no');
  var asking = null;
  function ask(on) {
    clearTimeout(asking);
    asking = on ? setTimeout(function () { ask(false); }, 5000) : null;
    startButton.hidden = resetButton.hidden = on;
    quitYes.hidden = quitNo.hidden = !on;
  }
  startButton.addEventListener('click', function () {
    if (!tavloPage.hasEnded) ask(true);
  });
  quitYes.addEventListener('click', function () {
    ask(false);
    // Held as a finger holds it until the game's next scan, which a
    // demonstration's step can put 2 s off.
    tavloPage.hold('quit', buttonBits.Start);
    setTimeout(function () { tavloPage.release('quit'); }, 2500);
  });
  quitNo.addEventListener('click', function () { ask(false); });

  // -- the ended screen ---------------------------------------------------------
  function startAgain() { location.reload(); }
  document.addEventListener('tavlo-ended', function () { ask(false); tavloPage.release('quit'); });
  document.getElementById('again').addEventListener('click', startAgain);
  document.getElementById('reset').addEventListener('click', function () { if (tavloPage.hasEnded) startAgain(); });

  // Reset too: the console's Reset starts it afresh.
  var restartKeys = { Enter: true, ' ': true, a: true, A: true, r: true, R: true, Backspace: true };
  window.addEventListener('keydown', function (e) {
    if (!tavloPage.hasEnded || e.repeat || e.ctrlKey || e.metaKey || e.altKey || !restartKeys[e.key]) return;
    e.preventDefault();
    startAgain();
  });

  // Controllers: a press of A or Start that begins after the end. The
  // standard mapping puts A at button 0 and Start at button 9.
  var restartButtons = [0, 9];
  function restartHeld() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var held = [];
    for (var k = 0; k < pads.length; k++)
      for (var j = 0; j < restartButtons.length; j++) {
        var p = pads[k], b = p && p.connected && p.buttons[restartButtons[j]];
        held.push(!!(b && b.pressed));
      }
    return held;
  }
  document.addEventListener('tavlo-ended', function () {
    var before = restartHeld();
    (function watch() {
      var now = restartHeld();
      for (var k = 0; k < now.length; k++) if (now[k] && !before[k]) { startAgain(); return; }
      before = now;
      requestAnimationFrame(watch);
    })();
  });
})();
