'use strict';
// The phone's side of a class's room: it joins with the room code and a
// name, keeps the token it is given to come back to its seat, and shows what
// the PC says. Everything it shows is set as text, never as markup.
(function () {
  const form = document.getElementById('join');
  const room = document.getElementById('room');
  const name = document.getElementById('name');
  const message = document.getElementById('message');
  const TokenKey = 'kestrel-seat';

  const refusals = {
    'code': '방 번호가 맞지 않습니다',
    'shut out': '방 번호를 여러 번 틀렸습니다. 1분 뒤에 다시 해 보세요',
    'name': '이름은 1–10글자로 써 주세요',
    'taken': '같은 이름이 이미 있습니다. 다른 이름을 써 주세요',
    'full': '방이 가득 찼습니다'
  };

  let socket = null;

  function tell(text) { message.textContent = text; }

  function kept() {
    try { return JSON.parse(sessionStorage.getItem(TokenKey) || localStorage.getItem(TokenKey) || 'null'); }
    catch (e) { return null; }
  }

  function keep(seat) {
    const value = JSON.stringify(seat);
    try { localStorage.setItem(TokenKey, value); sessionStorage.setItem(TokenKey, value); } catch (e) { /* private mode */ }
  }

  function connect(join) {
    if (socket) socket.close();
    socket = new WebSocket('ws://' + location.host + '/ws');
    socket.onopen = function () { socket.send(JSON.stringify(join)); };
    socket.onmessage = function (event) {
      let said;
      try { said = JSON.parse(event.data); } catch (e) { return; }
      if (said.k === 'joined') {
        keep({ room: join.room, token: said.token });
        form.hidden = true;
        tell(said.waiting ? '들어왔습니다. 다음 판부터 함께합니다' : '들어왔습니다. 선생님이 시작하기를 기다리세요');
      } else if (said.k === 'refused') {
        form.hidden = false;
        tell(refusals[said.why] || '들어가지 못했습니다');
      } else if (said.k === 'removed') {
        try { localStorage.removeItem(TokenKey); sessionStorage.removeItem(TokenKey); } catch (e) { /* private mode */ }
        form.hidden = false;
        tell('선생님이 이 자리를 비웠습니다');
      }
    };
    socket.onclose = function () {
      if (form.hidden) tell('연결이 끊겼습니다. 다시 연결하는 중…');
    };
  }

  const params = new URLSearchParams(location.search);
  if (/^[0-9]{4}$/.test(params.get('room') || '')) room.value = params.get('room');

  form.addEventListener('submit', function (event) {
    event.preventDefault();
    connect({ k: 'join', room: room.value.trim(), name: name.value });
  });

  const seat = kept();
  if (seat && seat.room && seat.token && (!room.value || room.value === seat.room))
    connect({ k: 'join', room: seat.room, name: '', token: seat.token });
})();
