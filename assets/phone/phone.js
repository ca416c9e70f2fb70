'use strict';
// The phone's side of a class's room: it joins with the room code and a
// name, keeps the token it is given to come back to its seat, shows the round
// the PC plays for it and sends its taps. The PC judges everything; whatever
// it says is set as text, never as markup.
(function () {
  const $ = function (id) { return document.getElementById(id); };
  const form = $('join');
  const room = $('room');
  const name = $('name');
  const message = $('message');
  const screens = { joining: $('joining'), waiting: $('waiting'), playing: $('playing'), ended: $('ended') };
  const tileBox = $('tiles');
  const field = $('field');
  const box = $('box');
  const boxWord = $('box-word');
  const TokenKey = 'kestrel-seat';
  const RetryMs = 2000;
  const RetryForMs = 60000;
  const TapGapMs = 120; // a second tap sooner is a bounce: the PC takes at most 20 a second
  const SlopPx = 10;    // a tap this close beside the box still counts as on it
  const MinBoxPx = 64;

  const refusals = {
    'code': '방 번호가 맞지 않습니다',
    'shut out': '방 번호를 여러 번 틀렸습니다. 1분 뒤에 다시 해 보세요',
    'name': '이름은 1–10글자로 써 주세요',
    'taken': '같은 이름이 이미 있습니다. 다른 이름을 써 주세요',
    'full': '방이 가득 찼습니다'
  };
  const levels = { 1: '1단계', 2: '2단계', 3: '3단계' };
  const hints = {
    1: '상자에 구절의 낱말이 보이면 상자를 누르세요',
    2: '노란 칸의 낱말을 차례대로 맞히세요',
    3: '외운 구절의 낱말을 차례대로 맞히세요'
  };
  const colours = ['dark', 'pale', 'find', 'blue', 'red'];

  let socket = null;
  let seat = null;     // the join that comes back to the kept seat, once there is one
  let nickname = '';
  let retryUntil = 0;
  let retryTimer = 0;

  // The round on this phone: the field's sizes in the PC's units, the tiles,
  // the box as last told, when it was told.
  const play = { field: [479, 449, 524], tiles: [], box: null, done: false, lastTap: -1e9 };
  let frame = 0;

  function tell(text) { message.textContent = text; }
  function number(value) { return Number.isFinite(Number(value)) ? Number(value) : 0; }
  function text(value) { return value === undefined || value === null ? '' : String(value); }

  function show(which) {
    Object.keys(screens).forEach(function (key) { screens[key].hidden = key !== which; });
    if (which !== 'playing') stopBox();
  }

  function banner(text) {
    $('banner').textContent = text;
    $('banner').hidden = !text;
    document.body.classList.toggle('offline', !!text);
  }

  function kept() {
    try { return JSON.parse(sessionStorage.getItem(TokenKey) || localStorage.getItem(TokenKey) || 'null'); }
    catch (e) { return null; }
  }

  function keep(value) {
    const json = JSON.stringify(value);
    try { localStorage.setItem(TokenKey, json); sessionStorage.setItem(TokenKey, json); } catch (e) { /* private mode */ }
  }

  function forget() {
    try { localStorage.removeItem(TokenKey); sessionStorage.removeItem(TokenKey); } catch (e) { /* private mode */ }
    seat = null;
    stopRetrying();
  }

  function backToTheForm(text) {
    banner('');
    show('joining');
    form.hidden = false;
    $('rejoin').hidden = !seat;
    tell(text);
  }

  function send(said) {
    if (!socket || socket.readyState !== 1) return false;
    socket.send(JSON.stringify(said));
    return true;
  }

  function connect(join) {
    if (socket) {
      const old = socket;
      socket = null;
      old.close();
    }
    const ws = new WebSocket('ws://' + location.host + '/ws');
    socket = ws;
    ws.onopen = function () { ws.send(JSON.stringify(join)); };
    ws.onmessage = function (event) {
      if (ws !== socket) return;
      let said;
      try { said = JSON.parse(event.data); } catch (e) { return; }
      if (said && Object.prototype.hasOwnProperty.call(heard, said.k)) heard[said.k](said, join);
    };
    ws.onclose = function () {
      if (ws !== socket) return;
      socket = null;
      lost();
    };
  }

  // While seated, a lost connection is tried again every few seconds for a minute.
  function lost() {
    if (!seat) {
      if (!screens.joining.hidden && !message.textContent) tell('연결하지 못했습니다. 다시 해 보세요');
      return;
    }
    const now = Date.now();
    if (!retryUntil) retryUntil = now + RetryForMs;
    if (now >= retryUntil) {
      retryUntil = 0;
      backToTheForm('연결이 끊겼습니다. 와이파이를 확인하고 다시 연결하세요');
      return;
    }
    banner('연결이 끊겼습니다. 다시 연결하는 중…');
    retryTimer = setTimeout(function () { retryTimer = 0; connect(seat); }, RetryMs);
  }

  function stopRetrying() {
    clearTimeout(retryTimer);
    retryTimer = 0;
    retryUntil = 0;
  }

  const heard = {
    joined: function (said, join) {
      nickname = text(join.name).trim() || nickname;
      seat = { k: 'join', room: join.room, name: '', token: text(said.token) };
      keep({ room: seat.room, token: seat.token, name: nickname });
      stopRetrying();
      banner('');
      if (!screens.joining.hidden) {
        waiting(said.waiting ? '들어왔습니다. 다음 라운드부터 함께합니다' : '들어왔습니다. 선생님이 시작하기를 기다리세요', '');
      }
    },
    refused: function (said, join) {
      if (join.token) forget();
      backToTheForm(refusals[said.why] || '들어가지 못했습니다');
    },
    removed: function () {
      forget();
      backToTheForm('선생님이 이 자리를 비웠습니다');
    },
    wait: function (said) {
      waiting('선생님이 시작하기를 기다리세요', number(said.n) + ' / ' + number(said.of) + ' 라운드');
    },
    round: startRound,
    box: takeBox,
    shot: shotCameOut,
    clock: function (said) { showClock(said.left); },
    end: endRound
  };

  function waiting(line, rounds) {
    $('wait-name').textContent = nickname;
    $('wait-text').textContent = line;
    $('wait-round').textContent = rounds;
    show('waiting');
  }

  // --- the round ---

  function startRound(said) {
    const f = Array.isArray(said.field) ? said.field.map(number) : [];
    play.field = f.length === 3 && f.every(function (v) { return v > 0; }) ? f : [479, 449, 524];
    play.done = false;
    play.box = null;
    box.hidden = true;
    $('done').hidden = true;
    $('ref').textContent = text(said.ref);
    $('round-of').textContent = number(said.n) + ' / ' + number(said.of) + ' 라운드';
    $('level').textContent = levels[said.level] || '';
    $('hint').textContent = hints[said.level] || '';
    showClock(said.left);
    $('score').textContent = number(said.score);

    tileBox.textContent = '';
    play.tiles = (Array.isArray(said.tiles) ? said.tiles : []).map(function (t) {
      if (!Array.isArray(t)) t = [];
      const tile = { x: number(t[0]), y: number(t[1]), w: number(t[2]), h: number(t[3]), el: document.createElement('div') };
      tileBox.appendChild(tile.el);
      paint(tile, text(t[4]), colours.indexOf(t[5]) >= 0 ? t[5] : 'dark');
      return tile;
    });
    show('playing');
    layOut();
    if (play.tiles.length && play.tiles.every(function (t) { return t.colour === 'blue'; })) finish();
  }

  function paint(tile, word, colour) {
    tile.colour = colour;
    tile.el.className = 'tile ' + colour + (word ? '' : ' hidden');
    tile.el.textContent = word;
  }

  // The PC's tiles and band scaled to the width the phone has.
  function layOut() {
    if (screens.playing.hidden) return;
    const scale = tileBox.clientWidth / play.field[0];
    let bottom = 0;
    play.tiles.forEach(function (tile) {
      const s = tile.el.style;
      s.left = tile.x * scale + 'px';
      s.top = tile.y * scale + 'px';
      s.width = tile.w * scale + 'px';
      s.height = tile.h * scale + 'px';
      s.lineHeight = tile.h * scale - 4 + 'px';
      bottom = Math.max(bottom, tile.y + tile.h);
    });
    tileBox.style.height = Math.ceil(Math.min(bottom, play.field[1]) * scale) + 'px';
    play.tiles.forEach(fitTile);
    sizeBox();
  }

  function fitTile(tile) {
    fit(tile.el, Math.min(24, tile.h * tileBox.clientWidth / play.field[0] * 0.62));
  }

  // The largest font up to `px` at which the text fits on one line.
  function fit(el, px) {
    el.style.fontSize = px + 'px';
    if (el.scrollWidth > el.clientWidth && el.scrollWidth > 0) {
      px = Math.max(9, Math.floor(px * el.clientWidth / el.scrollWidth));
      el.style.fontSize = px + 'px';
      while (px > 9 && el.scrollWidth > el.clientWidth) el.style.fontSize = --px + 'px';
    }
  }

  function bandScale() { return field.clientWidth / play.field[2]; }

  function takeBox(said) {
    if (screens.playing.hidden || play.done) return;
    play.box = {
      word: Math.trunc(number(said.word)), x: number(said.x), w: Math.max(1, number(said.w)),
      dir: number(said.dir), step: number(said.step), ms: number(said.ms), at: performance.now()
    };
    boxWord.textContent = text(said.t);
    box.classList.remove('struck');
    box.hidden = false;
    sizeBox();
    runBox();
  }

  // A short word's box is drawn at least a finger wide, around the place the PC gives it.
  function sizeBox() {
    if (!play.box || box.hidden) return;
    play.box.px = Math.max(MinBoxPx, play.box.w * bandScale());
    box.style.width = play.box.px + 'px';
    fit(boxWord, 26);
    placeBox(performance.now());
  }

  // Where the box is now: from where it was told, a step every `ms`, held at the band's ends.
  function boxX(b, now) {
    const moved = b.ms > 0 ? b.step * b.dir * (now - b.at) / b.ms : 0;
    return Math.max(0, Math.min(play.field[2] - b.w, b.x - moved));
  }

  function placeBox(now) {
    const b = play.box;
    if (!b || !b.px) return;
    const s = bandScale();
    const left = (boxX(b, now) + b.w / 2) * s - b.px / 2;
    box.style.transform = 'translateX(' + Math.max(0, Math.min(field.clientWidth - b.px, left)) + 'px)';
  }

  function runBox() {
    if (frame) return;
    frame = requestAnimationFrame(function step(now) {
      frame = 0;
      if (!play.box || box.hidden || screens.playing.hidden) return;
      placeBox(now);
      frame = requestAnimationFrame(step);
    });
  }

  function stopBox() {
    cancelAnimationFrame(frame);
    frame = 0;
  }

  field.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    if (!play.box || box.hidden || play.done || box.classList.contains('struck')) return;
    const now = performance.now();
    if (now - play.lastTap < TapGapMs) return;
    placeBox(now);
    const r = box.getBoundingClientRect();
    const onBox = event.clientX >= r.left - SlopPx && event.clientX <= r.right + SlopPx &&
                  event.clientY >= r.top - SlopPx && event.clientY <= r.bottom + SlopPx;
    if (!send(onBox ? { k: 'tap', word: play.box.word } : { k: 'miss' })) return;
    play.lastTap = now;
    shoot(event.clientX, event.clientY);
  });
  field.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  function animate(el, frames, ms) {
    return el.animate ? el.animate(frames, { duration: ms, easing: 'ease-out' }) : null;
  }

  // The bow goes to where the finger came down and shoots straight up.
  function shoot(x, y) {
    const r = field.getBoundingClientRect();
    const arrow = document.createElement('div');
    arrow.className = 'arrow';
    arrow.style.left = x - r.left + 'px';
    $('bow').style.left = x - r.left + 'px';
    field.appendChild(arrow);
    const rise = Math.max(0, r.bottom - y - 20);
    const a = animate(arrow, [{ transform: 'translateY(0)' }, { transform: 'translateY(' + -rise + 'px)', opacity: 0.2 }], 220);
    setTimeout(function () { arrow.remove(); }, a ? 230 : 0);
  }

  function sign(words, kind) {
    const el = $('sign');
    el.textContent = words;
    el.className = 'sign ' + kind;
    animate(el, [{ opacity: 0, transform: 'scale(.7)' }, { opacity: 1, transform: 'scale(1.1)', offset: 0.2 },
      { opacity: 1, transform: 'scale(1)', offset: 0.7 }, { opacity: 0, transform: 'translateY(-14px)' }], 900);
  }

  function shotCameOut(said) {
    if (screens.playing.hidden) return;
    const score = $('score');
    score.textContent = number(said.score);
    const tile = play.tiles[Math.trunc(number(said.word))];
    if (said.out === 'hit') {
      if (tile) {
        paint(tile, text(said.t), 'blue');
        fitTile(tile);
        animate(tile.el, [{ transform: 'scale(1.25)' }, { transform: 'scale(1)' }], 350);
      }
      if (play.box && play.box.word === Math.trunc(number(said.word))) box.classList.add('struck');
      animate(score, [{ transform: 'scale(1.5)' }, { transform: 'scale(1)' }], 400);
      sign('명중!', 'hit');
      beep('hit');
    } else if (said.out === 'wrong') {
      if (tile && tile.colour !== 'red') {
        const was = tile.colour;
        paint(tile, tile.el.textContent, 'red');
        setTimeout(function () { if (tile.colour === 'red') paint(tile, tile.el.textContent, was); }, 700);
      }
      sign('틀렸어요', 'wrong');
      beep('wrong');
    } else {
      sign('빗나감', 'miss');
      animate(field, [{ transform: 'translateX(-4px)' }, { transform: 'translateX(4px)' }, { transform: 'none' }], 180);
    }
    if (said.done) finish();
  }

  function finish() {
    play.done = true;
    box.hidden = true;
    $('done').hidden = false;
  }

  function showClock(left) {
    const seconds = Math.max(0, Math.trunc(number(left)));
    $('clock').textContent = seconds;
    $('clock-box').classList.toggle('low', seconds <= 10);
  }

  function endRound(said) {
    const last = !!said.last;
    $('end-title').textContent = last ? '마지막 라운드' : number(said.n) + ' 라운드 끝';
    $('end-done').textContent = said.done ? '완성!' : '시간이 다 되었습니다';
    $('end-score').textContent = number(said.score) + '점';
    $('end-place').textContent = number(said.place) + '등 / ' + number(said.of) + '명';
    $('end-total').textContent = number(said.total) + '점';
    $('end-next').textContent = last ? '모두 끝났습니다. 수고했어요!' : '다음 라운드를 기다리세요';
    screens.ended.classList.toggle('final', last);
    show('ended');
  }

  window.addEventListener('resize', layOut);

  // --- sound: off until asked for; beeps made on the spot ---

  let audio = null;
  const sound = $('sound');
  sound.addEventListener('click', function () {
    const on = sound.getAttribute('aria-pressed') !== 'true';
    sound.setAttribute('aria-pressed', String(on));
    sound.textContent = on ? '소리 켬' : '소리 끔';
    const Context = window.AudioContext || window.webkitAudioContext;
    if (on && !audio && Context) audio = new Context();
    if (on && audio && audio.state === 'suspended') audio.resume();
  });

  function beep(kind) {
    if (!audio || sound.getAttribute('aria-pressed') !== 'true') return;
    const notes = kind === 'hit' ? [[660, 0, 0.08], [990, 0.09, 0.14]] : [[160, 0, 0.3]];
    const t0 = audio.currentTime;
    notes.forEach(function (n) {
      const osc = audio.createOscillator();
      const gain = audio.createGain();
      osc.type = kind === 'hit' ? 'triangle' : 'square';
      osc.frequency.value = n[0];
      gain.gain.setValueAtTime(0.0001, t0 + n[1]);
      gain.gain.exponentialRampToValueAtTime(0.2, t0 + n[1] + 0.01);
      gain.gain.exponentialRampToValueAtTime(0.0001, t0 + n[1] + n[2]);
      osc.connect(gain);
      gain.connect(audio.destination);
      osc.start(t0 + n[1]);
      osc.stop(t0 + n[1] + n[2] + 0.02);
    });
  }

  // --- joining ---

  const params = new URLSearchParams(location.search);
  if (/^[0-9]{4}$/.test(params.get('room') || '')) room.value = params.get('room');

  form.addEventListener('submit', function (event) {
    event.preventDefault();
    seat = null;
    stopRetrying();
    $('rejoin').hidden = true;
    tell('');
    nickname = name.value.trim();
    connect({ k: 'join', room: room.value.trim(), name: name.value });
  });

  $('rejoin').addEventListener('click', function () {
    if (!seat) return;
    $('rejoin').hidden = true;
    tell('자리로 돌아가는 중…');
    connect(seat);
  });

  const mine = kept();
  if (mine && mine.room && mine.token && (!room.value || room.value === mine.room)) {
    nickname = text(mine.name);
    seat = { k: 'join', room: mine.room, name: '', token: mine.token };
    form.hidden = true;
    tell('자리로 돌아가는 중…');
    connect(seat);
  }
})();
