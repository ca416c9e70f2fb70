#!/usr/bin/python3
"""The phones' page in a real browser.

Headless Chromium loads assets/phone from a server on 127.0.0.1, with a
stand-in WebSocket put in before phone.js runs: it records what the page
sends and hands the page what the PC would say.

    phone_page_test.py [folder for screenshots]
"""
import functools
import http.server
import json
import os
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'phone')
SHOTS = sys.argv[1] if len(sys.argv) > 1 else '/tmp/phone_page_shots'

# The PC's end of the socket. Sockets open on the next turn of the event loop,
# unless `unreachable` says how many more are to fail first.
FAKE_SOCKET = r"""
(() => {
  const phone = window.__phone = { sockets: [], unreachable: 0 };
  class PcSocket {
    constructor(url) {
      this.url = url;
      this.readyState = 0;
      this.sent = [];
      phone.sockets.push(this);
      const fails = phone.unreachable > 0;
      if (fails) phone.unreachable--;
      setTimeout(() => fails ? this.lose() : this.open(), 0);
    }
    open() { if (this.readyState === 0) { this.readyState = 1; if (this.onopen) this.onopen({}); } }
    lose() { if (this.readyState !== 3) { this.readyState = 3; if (this.onclose) this.onclose({ code: 1006 }); } }
    send(data) {
      if (this.readyState !== 1) throw new Error('sent on a socket that is not open');
      this.sent.push(JSON.parse(data));
    }
    close() { if (this.readyState < 2) { this.readyState = 2; setTimeout(() => this.lose(), 0); } }
  }
  Object.assign(PcSocket, { CONNECTING: 0, OPEN: 1, CLOSING: 2, CLOSED: 3 });
  window.WebSocket = PcSocket;
  const last = () => phone.sockets[phone.sockets.length - 1];
  phone.say = (said) => last().onmessage({ data: JSON.stringify(said) });
  phone.drop = () => last().lose();
})();
"""

VERSE = '하나님이 세상을 이처럼 사랑하사 독생자를 주셨으니 이는 그를 믿는 자마다 멸망하지 않고 영생을 얻게 하려 하심이라 요한복음 3장 16절'
LONG_VERSE = ('사랑은 오래 참고 사랑은 온유하며 시기하지 아니하며 사랑은 자랑하지 아니하며 교만하지 아니하며 '
              '무례히 행하지 아니하며 자기의 유익을 구하지 아니하며 성내지 아니하며 악한 것을 생각하지 아니하며 '
              '고린도전서 13장 4-7절')
FIELD = [479, 449, 524]


def tiles_of(text, colour='pale'):
    """Tiles laid out as the PC does: lines 48 high, 12 apart, the reference on a line of its own."""
    words = text.split(' ')
    tiles, x, y = [], 0, 0
    for i, word in enumerate(words):
        w = 18 * len(word) + 12
        if i and (i == len(words) - 3 or x + w > FIELD[0]):
            x, y = 0, y + 48
        tiles.append([x, y, w, 36, word, colour])
        x += w + 12
    assert y + 36 <= FIELD[1], 'the verse must fit the field'
    return tiles


def round_of(text=VERSE, level=1, colour='pale', **more):
    said = {'k': 'round', 'n': 1, 'of': 3, 'ref': '요한복음 3:16', 'level': level, 'left': 60, 'score': 0,
            'tiles': tiles_of(text, colour), 'field': FIELD}
    said.update(more)
    return said


def box_of(word=3, t='사랑하사', x=200, w=90, direction=-1, step=0, ms=50):
    return {'k': 'box', 'word': word, 't': t, 'x': x, 'w': w, 'dir': direction, 'step': step, 'ms': ms}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PhonePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=PAGE)
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = 'http://127.0.0.1:%d' % cls.server.server_address[1]
        cls.profile = tempfile.TemporaryDirectory()
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for arg in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--lang=ko-KR',
                    '--window-size=390,844', '--user-data-dir=' + cls.profile.name):
            options.add_argument(arg)
        cls.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        cls.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': FAKE_SOCKET})
        cls.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        os.makedirs(SHOTS, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()
        cls.profile.cleanup()

    def setUp(self):
        self.screen(390, 844)
        self.driver.get(self.base + '/phone.css')
        self.js('localStorage.clear(); sessionStorage.clear();')

    # --- the browser ---

    def screen(self, width, height):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                    {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': True})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def shot(self, name):
        self.driver.save_screenshot(os.path.join(SHOTS, name + '.png'))

    def wait_until(self, check, what, timeout=5.0):
        end = time.monotonic() + timeout
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > end:
                self.fail('waited in vain for ' + what)
            time.sleep(0.05)

    def sockets(self):
        return self.js('return window.__phone.sockets.map(s => ({url: s.url, sent: s.sent}));')

    def sent(self):
        """What the page sent on its last socket."""
        return self.sockets()[-1]['sent']

    def say(self, *said):
        for one in said:
            self.js('window.__phone.say(arguments[0]);', one)

    def touch(self, x, y):
        for kind, points in (('touchStart', [{'x': x, 'y': y}]), ('touchEnd', [])):
            self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def rect(self, element_id):
        return self.js('const r = document.getElementById(arguments[0]).getBoundingClientRect();'
                       'return {left: r.left, right: r.right, top: r.top, bottom: r.bottom,'
                       ' x: r.left + r.width / 2, y: r.top + r.height / 2};', element_id)

    def box_place(self):
        """The box's left edge, centre and right edge in the PC's units of the band."""
        return self.js("""
            const f = document.getElementById('field'), r = document.getElementById('box').getBoundingClientRect();
            const unit = f.clientWidth / 524, left = f.getBoundingClientRect().left + f.clientLeft;
            return [r.left, r.left + r.width / 2, r.right].map(x => (x - left) / unit);""")

    def tiles(self):
        return self.js("""return [...document.querySelectorAll('#tiles .tile')].map(t => ({
            text: t.textContent, html: t.innerHTML, classes: t.className, children: t.children.length,
            fits: t.scrollWidth <= t.clientWidth, left: t.offsetLeft, width: t.offsetWidth,
            field: document.getElementById('tiles').clientWidth}));""")

    def shown(self, element_id):
        return self.el(element_id).is_displayed()

    # --- a phone in the room ---

    def open_page(self, query='?room=1234'):
        self.driver.get(self.base + '/' + query)
        self.wait_until(lambda: self.js('return document.readyState') == 'complete', 'the page')

    def join(self, name='하은'):
        self.open_page()
        self.el('name').send_keys(name)
        self.el('join').find_element(By.CSS_SELECTOR, 'button').click()
        self.wait_until(lambda: self.sockets() and self.sent(), 'the join')
        self.say({'k': 'joined', 'seat': 3, 'token': 'ab12', 'waiting': False})

    def play(self, said=None, box=None):
        self.join()
        self.say(said or round_of())
        if box is not None:
            self.say(box)

    # --- the cases ---

    def test_joining_sends_the_join_and_shows_refusals(self):
        self.open_page()
        self.shot('join')
        self.assertEqual(self.js('return document.getElementById("room").value'), '1234')
        self.el('name').send_keys('하은')
        self.el('join').find_element(By.CSS_SELECTOR, 'button').click()
        self.wait_until(lambda: self.sockets() and self.sent(), 'the join')
        [socket] = self.sockets()
        self.assertTrue(socket['url'].endswith('/ws'), socket['url'])
        self.assertEqual(socket['sent'], [{'k': 'join', 'room': '1234', 'name': '하은'}])
        for why, told in (('code', '방 번호가 맞지 않습니다'),
                          ('shut out', '방 번호를 여러 번 틀렸습니다. 1분 뒤에 다시 해 보세요'),
                          ('name', '이름은 1–10글자로 써 주세요'),
                          ('taken', '같은 이름이 이미 있습니다. 다른 이름을 써 주세요'),
                          ('full', '방이 가득 찼습니다'),
                          ('<b>new</b>', '들어가지 못했습니다')):
            with self.subTest(why=why):
                self.say({'k': 'refused', 'why': why})
                self.assertEqual(self.el('message').text, told)
                self.assertTrue(self.shown('join'))

    def test_waiting_shows_the_name_and_the_next_round(self):
        self.join('<i>하은</i>')
        self.assertTrue(self.shown('waiting'))
        self.say({'k': 'wait', 'n': 2, 'of': 3})
        self.assertEqual(self.el('wait-name').text, '<i>하은</i>')
        self.assertEqual(self.el('wait-text').text, '선생님이 시작하기를 기다리세요')
        self.assertEqual(self.el('wait-round').text, '2 / 3 라운드')
        self.shot('wait')

    def test_a_round_lays_out_its_tiles(self):
        said = round_of(level=3, colour='find', ref='<i>요한복음</i> 3:16', left=45, score=20)
        said['tiles'][0][4:] = ['하나님이', 'blue']
        said['tiles'][1][4:] = ['', 'find']
        said['tiles'][2][2:] = [18 * 8 + 12, 36, '<b>x</b>', 'blue']
        said['tiles'][3][4:] = ['', 'red']
        said['tiles'][4][4:] = ['', 'purple']
        self.play(said)
        self.assertTrue(self.shown('playing'))
        self.assertEqual(self.el('ref').text, '<i>요한복음</i> 3:16')
        self.assertEqual(self.el('clock').text, '45')
        self.assertEqual(self.el('score').text, '20')
        self.assertEqual(self.el('round-of').text, '1 / 3 라운드')
        tiles = self.tiles()
        self.assertEqual(len(tiles), len(said['tiles']))
        for i, text, colour in ((0, '하나님이', 'blue'),   # hit: its word
                                (1, '', 'find'),          # hidden until hit
                                (2, '<b>x</b>', 'blue'),  # markup stays text
                                (3, '', 'red'),
                                (4, '', 'dark')):         # a colour it does not know
            with self.subTest(tile=i):
                self.assertEqual(tiles[i]['text'], text)
                self.assertEqual(tiles[i]['children'], 0)
                self.assertIn(colour, tiles[i]['classes'].split())
                self.assertEqual('hidden' in tiles[i]['classes'].split(), not text)
        for tile, (x, _, w, *_) in zip(tiles, said['tiles']):
            with self.subTest(word=tile['text'], x=x):
                self.assertAlmostEqual(tile['left'], x * tile['field'] / FIELD[0], delta=1)
                self.assertAlmostEqual(tile['width'], w * tile['field'] / FIELD[0], delta=1)
                self.assertTrue(tile['fits'], tile)

    def test_the_box_moves_the_way_it_is_told(self):
        self.play()
        finger = 64 * FIELD[2] / self.js('return document.getElementById("field").clientWidth')
        for name, box, at_rest in (
                ('moving right', box_of(x=200, w=124, direction=-1, step=20), lambda l, c, r: l > 220),
                ('moving left', box_of(x=200, w=124, direction=1, step=20), lambda l, c, r: l < 180),
                ('standing', box_of(x=200, w=124, direction=-1, step=0), lambda l, c, r: abs(l - 200) < 1),
                ('held at the right end', box_of(x=480, w=124, direction=-1, step=20), lambda l, c, r: abs(r - 524) < 1),
                ('held at the left end', box_of(x=10, w=124, direction=1, step=20), lambda l, c, r: abs(l) < 1),
                ('a short word, a finger wide', box_of(x=200, w=20, step=0),
                 lambda l, c, r: abs(c - 210) < 1 and r - l >= finger - 0.5)):
            with self.subTest(name):
                self.say(box)
                time.sleep(0.4)
                place = self.box_place()
                self.assertTrue(at_rest(*place), 'the box at %.1f, %.1f, %.1f' % tuple(place))
                self.assertEqual(self.el('box-word').text, '사랑하사')

    def test_taps_send_the_box_word_or_a_miss(self):
        self.play()
        before_box = self.rect('field')
        self.touch(before_box['x'], before_box['y'])
        self.say(box_of(word=3, t='<b>사랑하사</b>', x=60, w=90))
        self.assertEqual(self.el('box-word').text, '<b>사랑하사</b>')
        expected = []
        for where, said in (('on the box', {'k': 'tap', 'word': 3}),
                            ('beside the box', {'k': 'miss'}),
                            ('on the tiles', None),
                            ('on the box that took another word', {'k': 'tap', 'word': 5})):
            with self.subTest(where):
                if said == {'k': 'tap', 'word': 5}:
                    self.say(box_of(word=5, t='주셨으니', x=300, w=90))
                box, field = self.rect('box'), self.rect('field')
                x, y = {'on the box': (box['x'], box['y']),
                        'beside the box': (field['right'] - 20, field['bottom'] - 20),
                        'on the tiles': (field['x'], self.rect('tiles')['y'])}.get(where, (box['x'], box['y']))
                self.touch(x, y)
                if said:
                    expected.append(said)
                time.sleep(0.2)
                self.assertEqual(self.sent()[1:], expected)
        # Two taps at once are one.
        self.js("""const f = document.getElementById('field'), r = document.getElementById('box').getBoundingClientRect();
                   for (let i = 0; i < 2; ++i)
                     f.dispatchEvent(new PointerEvent('pointerdown', {clientX: r.left + 5, clientY: r.top + 5, bubbles: true}));""")
        self.assertEqual(self.sent()[1:], expected + [{'k': 'tap', 'word': 5}])

    def test_shots_come_out_as_the_pc_says(self):
        said = round_of(level=3, colour='find')
        for tile in said['tiles']:
            tile[4] = ''
        self.play(said, box_of(word=2, t='이처럼'))
        for name, shot, tile, text, colour, score, sign in (
                ('a hit shows the hidden word', {'out': 'hit', 'word': 2, 't': '이처럼', 'score': 40}, 2, '이처럼', 'blue', '40', '명중!'),
                ('a wrong word flashes red', {'out': 'wrong', 'word': 4, 'score': 40}, 4, '', 'red', '40', '틀렸어요'),
                ('a miss changes only the score', {'out': 'miss', 'score': 35}, 2, '이처럼', 'blue', '35', '빗나감')):
            with self.subTest(name):
                self.say(dict(shot, k='shot', done=False))
                self.assertEqual(self.tiles()[tile]['text'], text)
                self.assertIn(colour, self.tiles()[tile]['classes'].split())
                self.assertEqual(self.el('score').text, score)
                self.assertEqual(self.js('return document.getElementById("sign").textContent'), sign)
        box = self.rect('box')
        self.touch(box['x'], box['y'])  # the struck box is no target until it takes a word
        self.wait_until(lambda: 'find' in self.tiles()[4]['classes'].split(), 'the red flash to pass')
        self.say(box_of(word=7, t='이는', x=150, w=48))
        self.shot('round_390')

        self.say({'k': 'shot', 'out': 'hit', 'word': 7, 't': '이는', 'score': 120, 'done': True})
        self.assertTrue(self.shown('done'))
        self.assertFalse(self.shown('box'))
        field = self.rect('field')
        self.touch(field['x'], field['y'])
        time.sleep(0.2)
        self.assertEqual(self.sent()[1:], [])
        self.shot('round_done')

    def test_the_clock_turns_red_in_the_last_seconds(self):
        self.play()
        for left, low in ((42, False), (10, True), (0, True)):
            with self.subTest(left=left):
                self.say({'k': 'clock', 'left': left})
                self.assertEqual(self.el('clock').text, str(left))
                self.assertEqual('low' in self.el('clock-box').get_attribute('class').split(), low)

    def test_the_round_end_shows_place_and_total(self):
        for last, title, done, next_line in ((False, '1 라운드 끝', True, '다음 라운드를 기다리세요'),
                                             (True, '마지막 라운드', False, '모두 끝났습니다. 수고했어요!')):
            with self.subTest(last=last):
                self.setUp()
                self.play()
                self.say({'k': 'end', 'score': 85, 'done': done, 'place': 2, 'of': 12, 'total': 160,
                          'n': 1, 'last': last})
                self.assertTrue(self.shown('ended'))
                self.assertEqual(self.el('end-title').text, title)
                self.assertEqual(self.el('end-done').text, '완성!' if done else '시간이 다 되었습니다')
                self.assertEqual(self.el('end-score').text, '85점')
                self.assertEqual(self.el('end-place').text, '2등 / 12명')
                self.assertEqual(self.el('end-total').text, '160점')
                self.assertEqual(self.el('end-next').text, next_line)
                self.shot('end_last' if last else 'end')

    def test_a_lost_connection_comes_back_to_the_seat(self):
        self.play(box=box_of(word=3))
        self.js('window.__phone.unreachable = 1; window.__phone.drop();')
        self.wait_until(lambda: self.shown('banner'), 'the banner')
        # The first try fails; the next one joins with the token.
        self.wait_until(lambda: len(self.sockets()) == 3 and self.sent(), 'a second try', timeout=8)
        self.assertEqual(self.sent(), [{'k': 'join', 'room': '1234', 'name': '', 'token': 'ab12'}])
        self.say({'k': 'joined', 'seat': 3, 'token': 'ab12', 'waiting': False},
                 round_of(score=40), box_of(word=6, x=100))
        self.assertFalse(self.shown('banner'))
        self.assertTrue(self.shown('playing'))
        self.assertEqual(self.el('score').text, '40')
        box = self.rect('box')
        self.touch(box['x'], box['y'])
        self.wait_until(lambda: len(self.sent()) == 2, 'the tap')
        self.assertEqual(self.sent()[1], {'k': 'tap', 'word': 6})

    def test_a_reload_comes_back_to_the_kept_seat(self):
        self.join('하은')
        self.open_page()
        self.wait_until(lambda: self.sockets() and self.sent(), 'the join with the token')
        self.assertEqual(self.sent(), [{'k': 'join', 'room': '1234', 'name': '', 'token': 'ab12'}])
        self.assertFalse(self.shown('join'))
        self.say({'k': 'joined', 'seat': 3, 'token': 'ab12', 'waiting': False}, {'k': 'wait', 'n': 1, 'of': 3})
        self.assertEqual(self.el('wait-name').text, '하은')
        # A token the PC no longer knows is forgotten.
        self.say({'k': 'refused', 'why': 'code'})
        self.assertTrue(self.shown('join'))
        self.assertIsNone(self.js('return localStorage.getItem("kestrel-seat")'))

    def test_a_removed_phone_does_not_come_back(self):
        self.join()
        self.say({'k': 'removed'})
        self.js('window.__phone.drop();')
        time.sleep(2.5)
        self.assertEqual(len(self.sockets()), 1)
        self.assertTrue(self.shown('join'))
        self.assertFalse(self.shown('banner'))
        self.assertEqual(self.el('message').text, '선생님이 이 자리를 비웠습니다')

    def test_sound_is_off_until_asked_for(self):
        self.play()
        sound = self.el('sound')
        self.assertEqual((sound.get_attribute('aria-pressed'), sound.text), ('false', '소리 끔'))
        sound.click()
        self.assertEqual((sound.get_attribute('aria-pressed'), sound.text), ('true', '소리 켬'))

    def test_every_screen_fits_the_width(self):
        for width, height in ((360, 740), (390, 844), (768, 1024)):
            with self.subTest(width=width):
                self.setUp()
                self.screen(width, height)
                self.open_page()
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                self.join('가나다라마바사아자차')
                self.say(round_of(LONG_VERSE, colour='pale', ref='고린도전서 13:4-7'), box_of(x=400, w=124, t='아니하며'))
                time.sleep(0.2)
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                for tile in self.tiles():
                    self.assertTrue(tile['fits'], tile)
                self.assertLessEqual(self.rect('field')['right'], width)
                self.assertLessEqual(self.rect('box')['right'], self.rect('field')['right'])
                self.shot('round_%d' % width)
                self.say({'k': 'end', 'score': 85, 'done': True, 'place': 2, 'of': 12, 'total': 160,
                          'n': 3, 'last': True})
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
