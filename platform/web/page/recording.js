// recording.js -- the run's recording: saved as a file, or dropped to replay
//
// "Save recording" (or F9) downloads everything played since the page was
// loaded, as tavlo-sim --script takes it: tavlo-YYYYMMDD-HHMMSS.script. A
// recording dropped onto the page plays back: the page loads again with
// it (kept for this tab until then), as ?script= plays a file beside it.
'use strict';

(function () {
  function two(n) { return (n < 10 ? '0' : '') + n; }

  function save() {
    var text = tavloPage.recording();
    if (text === null) return;
    var d = new Date();
    var name = 'tavlo-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
      two(d.getMinutes()) + two(d.getSeconds()) + '.script';
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    // Where it replays is the help's to say (docs/web.md), not the note's.
    tavloPage.say(0, 'Recording saved: ' + name);
  }
  var buttons = document.querySelectorAll('.save-recording');
  for (var i = 0; i < buttons.length; i++) buttons[i].addEventListener('click', save);
  window.addEventListener('keydown', function (e) {
    if (e.key !== 'F9' || e.repeat) return;
    e.preventDefault();
    save();
  });

  // -- a recording dropped onto the page ---------------------------------------
  function play(name, text) {
    try {
      sessionStorage.setItem('tavlo-dropped', JSON.stringify({ name: name, text: text }));
    } catch (err) {
      tavloPage.say(0, 'Cannot keep the dropped recording in this tab (' + err.message + ')');
      return;
    }
    location.search = '?script=' + encodeURIComponent(name) + '&dropped';
  }
  // Its replay at 1, 2 or 4 times real time, or as fast as the page can,
  // kept in the address for a reload.
  var speeds = document.getElementById('replay-speed');
  function showSpeed() {
    var now = tavloPage.speed();
    speeds.querySelectorAll('button').forEach(function (b) {
      var n = b.dataset.speed === 'max' ? 0 : Number(b.dataset.speed);
      b.setAttribute('aria-pressed', n === now ? 'true' : 'false');
    });
  }
  if (tavloPage.replaying) {
    speeds.hidden = false;
    showSpeed();
    speeds.addEventListener('click', function (e) {
      var b = e.target.closest('button[data-speed]');
      if (!b) return;
      tavloPage.setSpeed(b.dataset.speed === 'max' ? 0 : Number(b.dataset.speed));
      showSpeed();
      var address = new URLSearchParams(location.search);
      address.set('speed', b.dataset.speed);
      history.replaceState(null, '', '?' + address.toString());
    });
  }
  document.addEventListener('dragover', function (e) {
    if (e.dataTransfer && Array.prototype.indexOf.call(e.dataTransfer.types, 'Files') >= 0) e.preventDefault();
  });
  document.addEventListener('drop', function (e) {
    var file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    e.preventDefault();
    // As tavlo-sim reads scripts: a text of 16 MiB at most.
    if (file.size > 16 << 20) { tavloPage.say(0, file.name + ': larger than 16 MiB, not a recording'); return; }
    file.text().then(function (text) { play(file.name, text); },
      function (err) { tavloPage.say(0, file.name + ': cannot read it (' + err.message + ')'); });
  });
})();
