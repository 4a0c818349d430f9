// layout.js -- where the picture and the panel of controls go
//
// The panel goes below the picture or beside it, whichever leaves the
// picture larger; the picture is the largest 4:3 box of what remains, with
// one canvas pixel per framebuffer pixel scaled, kept sharp.
'use strict';

(function () {
  var canvas = document.getElementById('picture');
  var screenArea = document.getElementById('screen');

  // The picture's width with the panel on that side.
  function pictureWidth(side) {
    document.body.className = side;
    var w = screenArea.clientWidth, h = screenArea.clientHeight;
    return Math.max(0, Math.min(w, h * 4 / 3));
  }

  function fit() {
    var below = pictureWidth('below');
    // Beside only when it is larger by more than rounding.
    if (pictureWidth('beside') <= below + 1) document.body.className = 'below';
    var w = screenArea.clientWidth, h = screenArea.clientHeight;
    var pw = w, ph = Math.floor(w * 3 / 4);
    if (ph > h) { ph = h; pw = Math.floor(h * 4 / 3); }
    canvas.style.width = pw + 'px';
    canvas.style.height = ph + 'px';
    canvas.style.left = Math.floor((w - pw) / 2) + 'px';
    // Below: the picture on top, the panel right under it.
    var top = document.body.className === 'below' ? 0 : Math.floor((h - ph) / 2);
    canvas.style.top = top + 'px';
    if (document.body.className === 'below') screenArea.style.flex = '0 0 ' + ph + 'px';
    else screenArea.style.flex = '';
  }

  function refit() {
    screenArea.style.flex = '';
    fit();
  }
  window.addEventListener('resize', refit);
  window.addEventListener('orientationchange', refit);
  document.addEventListener('fullscreenchange', refit);
  // A note in the panel changes its size.
  new MutationObserver(refit).observe(document.getElementById('note'), { childList: true, characterData: true, subtree: true });
  refit();
})();
