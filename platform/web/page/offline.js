// offline.js -- the service worker that keeps the page for playing offline
//
// Browsers run one only in a secure context (https, or this machine). It
// is registered once the page has loaded, so that it never delays the
// first frame, and keeps what the page has just loaded (sw.js). Once the
// page is installed (or runs as an installed app) the worker keeps its
// icons too.
'use strict';

(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  function installed() {
    navigator.serviceWorker.ready.then(function (r) { if (r.active) r.active.postMessage('installed'); });
  }
  window.addEventListener('appinstalled', installed);
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').then(function () {
      if (window.matchMedia && window.matchMedia('(display-mode: standalone)').matches) installed();
    }, function (err) {
      console.log('The page cannot be kept for offline play: ' + err.message);
    });
  });
})();
