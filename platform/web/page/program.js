// program.js -- loads the program, or says how to serve the page
//
// Browsers fetch the program's code only from a web server: opened as a
// file, the page says so and which command serves it.
'use strict';

(function () {
  if (location.protocol === 'file:') {
    document.getElementById('served').hidden = false;
    // The panel too: without the program its controls would do nothing.
    var panel = document.getElementById('panel');
    panel.classList.add('disabled');
    panel.setAttribute('aria-disabled', 'true');
    var controls = panel.querySelectorAll('button, input');
    for (var i = 0; i < controls.length; i++) controls[i].disabled = true;
    return;
  }
  var script = document.createElement('script');
  script.src = 'tavlo.js';
  script.onerror = function () {
    document.getElementById('note').textContent = 'The program (tavlo.js) could not be loaded: reload the page';
  };
  document.body.appendChild(script);
})();
