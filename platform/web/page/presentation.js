// presentation.js -- the console's text off the picture or on it, the text
// itself under "Console", and the loss display's countdown
//
// The program shows the framebuffer's pictures without the console's text
// unless tavloPage.consoleText is set (it asks at every field); the choice
// is kept in the browser, as the volume is. The countdown comes from the
// program, counted on console time.
'use strict';

(function () {
  var key = 'tavlo-console-text';
  var toggle = document.getElementById('console-text');
  var lines = document.getElementById('console-lines');
  var details = document.getElementById('console');
  var countdown = document.getElementById('countdown');
  var roundLine = document.getElementById('round-line');
  var seconds = document.getElementById('countdown-seconds');

  function show(on) {
    tavloPage.consoleText = on;
    toggle.textContent = on ? 'Hide the console\u2019s text' : 'Show the console\u2019s text';
    toggle.setAttribute('aria-pressed', on ? 'true' : 'false');
  }
  function set(on) {
    show(on);
    try { localStorage.setItem(key, on ? '1' : '0'); } catch (err) { /* storage off */ }
  }
  var kept = false;
  try { kept = localStorage.getItem(key) === '1'; } catch (err) { /* storage off */ }
  show(kept);
  toggle.addEventListener('click', function () { set(!tavloPage.consoleText); });
  window.addEventListener('keydown', function (e) {
    if (e.repeat || e.ctrlKey || e.metaKey || e.altKey || e.key.toLowerCase() !== 't') return;
    set(!tavloPage.consoleText);
  });

  // Everything the program printed, as the console's lines.
  var echo = tavloPage.echo;
  tavloPage.echo = function (text) {
    echo(text);
    lines.textContent = tavloPage.output;
    lines.scrollTop = lines.scrollHeight;
  };
  // The panel's height changed: the picture is fitted again (layout.js).
  details.addEventListener('toggle', function () { window.dispatchEvent(new Event('resize')); });

  // Seconds until the next game while a loss is shown; 0 once it is over.
  tavloPage.countdowns = [];
  tavloPage.countdown = function (s) {
    tavloPage.countdowns.push([s, tavloPage.fieldTime]);
    if (s > 0) seconds.textContent = String(s);
    countdown.hidden = s <= 0;
    roundLine.hidden = s > 0;
  };
})();
