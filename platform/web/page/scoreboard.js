// scoreboard.js -- the round being played and the best score, beside the
// picture, in the title bar and on the ended screen; the best is kept in
// the browser
//
// The program counts (platform/shared/scoreboard.h) and calls
// tavloPage.score at each change, with the title; it asks for the kept
// best at its start.
'use strict';

(function () {
  var roundShown = document.getElementById('round');
  var bestShown = document.getElementById('best');
  var key = 'tavlo-best';

  function kept() {
    var best = 0;
    try { best = parseInt(localStorage.getItem(key), 10); } catch (err) { /* storage off */ }
    return best >= 0 && best <= 15 ? best : 0;
  }

  tavloPage.scores = [];
  tavloPage.keptBest = kept;
  tavloPage.score = function (round, best, title) {
    roundShown.textContent = round > 0 ? String(round) : '\u2013';
    bestShown.textContent = String(best);
    document.title = title;
    if (best > kept()) {
      try { localStorage.setItem(key, String(best)); } catch (err) { /* storage off */ }
    }
    tavloPage.scores.push([round, best]);
    if (round > 0) lastRound = round;
    lastBest = best;
  };
  bestShown.textContent = String(kept());

  // The ended screen: the last game's round and the best.
  var lastRound = 0, lastBest = kept();
  document.addEventListener('tavlo-ended', function () {
    document.getElementById('ended-score').textContent =
      (lastRound > 0 ? 'Last game: round ' + lastRound : 'No game played') + ' \u00b7 Best ' + Math.max(lastBest, kept());
  });
})();
