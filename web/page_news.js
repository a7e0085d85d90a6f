// What a player would otherwise only see, said in words for a screen reader: the game's state as it changes
// ("Game A", "game over", "enter your name"), the score as it changes, and the time while the console shows the
// clock, once a minute. The page's polite live region takes them; the loading progress is said by the status
// line, which is a live region of its own.
(function () {
  var news = document.getElementById('news');
  var levels = ['original', 'hard', 'extreme'];
  var Clock = 1, Play = 2, GameOver = 3, AlarmSet = 4, Menu = 5, NameEntry = 6;
  function stateWords(state) {
    switch (state.gameState) {
    case Clock: return 'the clock';
    case Play: return (state.gameKind === 1 ? 'Game B' : 'Game A') + ', ' + levels[state.level];
    case GameOver: return 'game over, score ' + state.score;
    case AlarmSet: return 'setting the alarm, ' + twoDigits(state.alarmHour) + ':' + twoDigits(state.alarmMinute);
    case Menu: return 'the menu';
    case NameEntry: return 'a high score: enter your name';
    default: return 'the intro';
    }
  }
  function twoDigits(number) {
    return (number < 10 ? '0' : '') + number;
  }
  // The game's clock: the one the page's address set, moved on 30 ms a tick, or the browser's own.
  var clockGiven = typeof eggcatchQuery === 'object' && eggcatchQuery.has('clock')
                   ? new Date(eggcatchQuery.get('clock')) : null;
  function clockWords(state) {
    var now = clockGiven ? new Date(clockGiven.getTime() + state.ticks * 30) : new Date();
    return now.getHours() + ':' + twoDigits(now.getMinutes());
  }
  var said = { state: null, score: null, time: null };
  setInterval(function () {
    var state = typeof Module === 'object' && Module.eggcatchState ? Module.eggcatchState() : null;
    if (!state)
      return;
    var words = [];
    var kind = stateWords(state);
    if (kind !== said.state)
      words.push(kind);
    if (state.gameState === Play && said.score !== null && state.score !== said.score)
      words.push('score ' + state.score);
    var time = state.gameState === Clock ? clockWords(state) : null;
    if (time && time !== said.time)
      words.push('the time is ' + time);
    said = { state: kind, score: state.score, time: time };
    if (words.length)
      news.textContent = words.join('; ');
  }, 250);
})();
