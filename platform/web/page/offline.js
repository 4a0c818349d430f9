// offline.js -- the service worker that keeps the page for playing offline
//
// Browsers run one only in a secure context (https, or this machine). It
// is registered once the page has loaded, so that it never delays the
// first frame.
'use strict';

(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.log('The page cannot be kept for offline play: ' + err.message);
    });
  });
})();
