#!/usr/bin/env python3
"""Plays the browser build in headless Chromium: photographs the first stage and checks it, then more.

Serves build/web on 127.0.0.1 and opens tessera.html in Chromium (software WebGL through SwiftShader). Once
the page reports the first frame drawn in play, the stage runs as long as the native picture of stage 1
before the cut, and the shot is checked by that picture's facts (tests/screenshot/StageShotTest.cpp): sky
behind the upper half, the hostage where the layout hangs it, the rope from its anchor to the hostage,
nobody at the goal. Then: a desktop-shaped window shows the game whole between bars; a finger dragged along
the solution's stroke cuts the rope and wins; the page opened again continues at stage 2 from the save kept
in the browser. Prints the time to the first stage frame and the download sizes (raw and gzipped).
Usage: scripts/web-shot.py [--web DIR] [--content DIR] [--out PNG] [--timeout S]. Exit 0 pass, 1 fail.
`--check PNG` checks a picture taken before (a native one of `tessera screenshot --stage 1`) and nothing else.
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# The native picture's size (the reference size) and the frames of play it is taken after.
WIDTH, HEIGHT = 640, 1136
FRAMES_INTO_PLAY = 36


def fail(text):
    print('web-shot: FAIL: ' + text)
    sys.exit(1)


# --- serving -------------------------------------------------------------------------------------------

class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'})

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- the browser, driven through its debugging pipe -------------------------------------------------------

class Browser:
    """Chromium with --remote-debugging-pipe: commands go in on its fd 3, answers and events come out on
    its fd 4, each a JSON text ended by a NUL byte."""

    def __init__(self, chromium, profile):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()

        def wire():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        args = [chromium, '--headless=new', '--remote-debugging-pipe', '--user-data-dir=' + profile,
                '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--mute-audio',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--window-size=%d,%d' % (WIDTH, HEIGHT), '--hide-scrollbars', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=wire, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b''
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.send('Browser.close', session=False, wait=False)
        except OSError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_child)
        os.close(self.from_child)

    def _read_message(self):
        while b'\0' not in self.buffer:
            chunk = os.read(self.from_child, 1 << 20)
            if not chunk:
                raise RuntimeError('the browser closed its debugging pipe')
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b'\0', 1)
        return json.loads(text)

    def send(self, method, params=None, session=True, wait=True):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params or {}}
        if session and self.session:
            message['sessionId'] = self.session
        os.write(self.to_child, json.dumps(message).encode() + b'\0')
        if not wait:
            return None
        while True:
            reply = self._read_message()
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError('%s: %s' % (method, reply['error'].get('message')))
                return reply.get('result', {})
            if 'method' in reply:
                self.events.append(reply)

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True})
        return result.get('result', {}).get('value')

    def console_lines(self):
        """The page's console lines and uncaught errors since the last call."""
        lines = []
        for e in self.events:
            if e['method'] == 'Runtime.consoleAPICalled':
                lines.append(' '.join(str(a.get('value', a.get('description', ''))) for a in e['params']['args']))
            elif e['method'] == 'Runtime.exceptionThrown':
                d = e['params']['exceptionDetails']
                lines.append('uncaught: ' + d.get('exception', {}).get('description', d.get('text', '')))
        self.events = []
        return lines


# --- the picture ---------------------------------------------------------------------------------------

def decode_png(data):
    """8-bit RGB or RGBA, not interlaced (what the browser's screenshots are): rows from the top."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError('PNG of depth %d, colour type %d, interlace %d' % (depth, color, interlace))
    channels = 4 if color == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


class Shot:
    def __init__(self, png):
        self.width, self.height, self.channels, self.rows = decode_png(png)

    def at(self, x, y):
        """The colour (0..1 per channel) at pixel x, y from the bottom-left, clamped to the picture."""
        x = min(max(int(math.floor(x + 0.5)), 0), self.width - 1)
        y = min(max(int(math.floor(y + 0.5)), 0), self.height - 1)
        row = self.rows[self.height - 1 - y]
        i = x * self.channels
        return row[i] / 255.0, row[i + 1] / 255.0, row[i + 2] / 255.0


def find_node(node, match):
    if match(node):
        return node
    for child in node.get('children', []):
        found = find_node(child, match)
        if found:
            return found
    return None


class Stage1:
    """Stage 1's layout and the stage scene's camera, read as the native picture test reads them."""

    def __init__(self, content):
        with open(os.path.join(content, 'scenes', 'Stage.json')) as f:
            scene = json.load(f)
        self.cx = self.cy = 0.0
        self.depth, self.half_height = 14.0, 0.4
        for root in scene['objects']:
            cam = find_node(root, lambda n: n.get('tag') == 'MainCamera')
            if cam:
                p = cam.get('position', [0, 0, 0])
                self.cx, self.cy, self.depth = p[0], p[1], -p[2]
                fov = 60.0
                for c in cam.get('components', []):
                    if c.get('type') == 'Engine.Camera':
                        fov = c.get('_FieldOfView', 60.0)
                self.half_height = math.tan(fov * 3.14159265 / 360)
        with open(os.path.join(content, 'Data', 'Layout', 'Stage1.json')) as f:
            layout = json.load(f)['root']

        def position(id_):
            node = find_node(layout, lambda n: n.get('id') == id_)
            if not node:
                fail('stage 1 has no object with id ' + id_)
            return node['position'][0], node['position'][1]

        self.hostage, self.anchor, self.goal = position('hostage'), position('anchor'), position('goal')

    def project(self, p):
        half_width = self.half_height * WIDTH / HEIGHT
        return (((p[0] - self.cx) / (self.depth * half_width) + 1) / 2 * WIDTH,
                ((p[1] - self.cy) / (self.depth * self.half_height) + 1) / 2 * HEIGHT)


def is_sky(c):
    return c[2] > 0.8 and c[2] > c[0] + 0.08 and c[1] > 0.6


def is_shirt(c):
    return c[0] > 0.7 and c[1] < 0.42 and c[2] < 0.33


def body_near(shot, stage, p, half=24):
    cx, cy = stage.project(p)
    n = sum(is_shirt(shot.at(cx + dx, cy + dy)) for dy in range(-half, half + 1) for dx in range(-half, half + 1))
    return n >= 150


def rope_across(shot, stage, p):
    cx, cy = stage.project(p)

    def differ(a, b, by):
        return any(abs(x - y) > by for x, y in zip(a, b))

    left, right = shot.at(cx - 14, cy), shot.at(cx + 14, cy)
    if differ(left, right, 0.08):
        return False
    standing = sum(differ(shot.at(cx + dx, cy), left, 0.15) for dx in range(-10, 11))
    return 0 < standing <= 16


def check(shot, stage):
    """The faults of the picture against stage 1 before the cut; empty when it shows the stage."""
    faults = []
    if (shot.width, shot.height) != (WIDTH, HEIGHT):
        return ['the picture is %dx%d, not %dx%d' % (shot.width, shot.height, WIDTH, HEIGHT)]
    for p in [(-2.4, 2.5), (2.6, 3.0), (2.2, 0.5), (-1.5, 0.0)]:
        if not is_sky(shot.at(*stage.project(p))):
            faults.append('no sky at world %g,%g' % p)
    if not body_near(shot, stage, stage.hostage):
        faults.append('the hostage does not hang where the layout puts it')
    (ax, ay), (hx, hy) = stage.anchor, stage.hostage
    for along in (0.2, 0.5, 0.75):
        p = (ax + (hx - ax) * along, ay + (hy - ay) * along - 0.2 * along)
        if not rope_across(shot, stage, p):
            faults.append('no rope at world %.2f,%.2f' % p)
    if body_near(shot, stage, (stage.goal[0], stage.goal[1] + 0.5)):
        faults.append('somebody is at the goal already')
    return faults


# --- the run -------------------------------------------------------------------------------------------

def sizes(folder):
    lines = []
    total_raw = total_gz = 0
    for ext in ('wasm', 'js', 'data'):
        path = os.path.join(folder, 'tessera.' + ext)
        if not os.path.exists(path):
            fail(path + ' is missing: build it first (make web)')
        with open(path, 'rb') as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += packed
        lines.append('  %-5s %10d bytes, gzipped %10d' % (ext, len(data), packed))
    lines.append('  total %10d bytes, gzipped %10d' % (total_raw, total_gz))
    return lines


def letterbox_faults(shot, stage):
    """The faults of a picture of stage 1 in a window wider than the game: bars of one colour on both sides,
    the sky where the game's rectangle, fitted as the engine fits it, puts it."""
    scale = min(shot.width / WIDTH, shot.height / HEIGHT)
    w, h = max(1, round(WIDTH * scale)), max(1, round(HEIGHT * scale))
    ox, oy = math.floor((shot.width - w) / 2), math.floor((shot.height - h) / 2)
    if ox < 8:
        return ['the window %dx%d leaves no bars beside the game' % (shot.width, shot.height)]
    bar = shot.at(0, 0)
    faults = []
    for x in list(range(0, ox - 1, 7)) + list(range(ox + w + 1, shot.width, 7)):
        for y in range(0, shot.height, 37):
            c = shot.at(x, y)
            if any(abs(a - b) > 0.02 for a, b in zip(c, bar)):
                faults.append('the bar is not of one colour at %d,%d' % (x, y))
                return faults
    if is_sky(bar):
        faults.append('the bars show the sky: the game is stretched over the window')
    for p in [(-2.4, 2.5), (2.6, 3.0), (2.2, 0.5), (-1.5, 0.0)]:
        px, py = stage.project(p)
        if not is_sky(shot.at(ox + px * scale, oy + py * scale)):
            faults.append('no sky at world %g,%g in the letter-boxed game' % p)
    return faults


class Page:
    """The game's page in the browser, and the waits on what it reports."""

    def __init__(self, browser, timeout):
        self.browser, self.timeout = browser, timeout

    def state(self):
        value = self.browser.evaluate('JSON.stringify({first: window.tesseraFirstStageFrame || null, '
                                      'frames: window.tesseraFrames || 0, events: window.tesseraEvents || [], '
                                      'storing: !!(window.Module && Module.tesseraDataFolder && '
                                      'Module.tesseraDataFolder.storing()), left: !!window.tesseraLeft, '
                                      'sound: (window.Module && Module.SDL2 && Module.SDL2.audioContext) ? '
                                      'Module.SDL2.audioContext.state : null})')
        for line in self.browser.console_lines():
            print('  page: ' + line)
            if line.startswith('uncaught: '):
                fail('the page threw: ' + line[len('uncaught: '):].splitlines()[0])
        return json.loads(value) if value else {'first': None, 'frames': 0, 'events': [], 'storing': False}

    def wait(self, what, done):
        deadline = time.monotonic() + self.timeout
        while True:
            state = self.state()
            if done(state):
                return state
            if time.monotonic() > deadline:
                fail('%s: not within %g s (%d frames drawn)' % (what, self.timeout, state['frames']))
            time.sleep(0.1)

    def frames_later(self, n):
        start = self.state()['frames']
        return self.wait('%d more frames' % n, lambda s: s['frames'] >= start + n)

    def resize(self, width, height):
        self.browser.send('Emulation.setDeviceMetricsOverride',
                          {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})

    def shoot(self):
        return base64.b64decode(self.browser.send('Page.captureScreenshot', {'format': 'png'})['data'])

    def drag(self, points):
        """One finger along the points (page pixels), a few frames at each."""
        kinds = ['touchStart'] + ['touchMove'] * (len(points) - 1)
        for kind, (x, y) in zip(kinds, points):
            self.browser.send('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': [{'x': x, 'y': y, 'id': 1}]})
            self.frames_later(2)
        self.browser.send('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def is_write(event):
    return event.get('event') == 'save' and event.get('op') == 'write' and event.get('ok')


def solution_stroke(content):
    """Stage 1's solution stroke in a page of the native picture's size, as the real-window test drags it."""
    out = subprocess.run([sys.executable, os.path.join(ROOT, 'tests', 'stages', 'world_to_window.py'), content, '1',
                          str(WIDTH), str(HEIGHT)], check=True, capture_output=True, text=True).stdout
    return [tuple(float(v) for v in line.split()) for line in out.splitlines() if line.strip()]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--web', default=os.path.join(ROOT, 'build', 'web'))
    ap.add_argument('--content', default=os.path.join(ROOT, 'content'))
    ap.add_argument('--out', default=None, help='where the screenshot goes (default: WEB/web-shot.png)')
    ap.add_argument('--timeout', type=float, default=240, help='seconds to wait for each step of the page')
    ap.add_argument('--chromium', default=shutil.which('chromium') or '/usr/bin/chromium')
    ap.add_argument('--frames', type=int, default=FRAMES_INTO_PLAY,
                    help='frames of play before the shot (default: %d, as the native picture)' % FRAMES_INTO_PLAY)
    ap.add_argument('--check', metavar='PNG', help='only check this picture')
    args = ap.parse_args()
    if args.check:
        with open(args.check, 'rb') as f:
            faults = check(Shot(f.read()), Stage1(args.content))
        for fault in faults:
            print('web-shot: FAIL: ' + fault)
        sys.exit(1 if faults else 0)
    out = args.out or os.path.join(args.web, 'web-shot.png')
    desktop_out = os.path.splitext(out)[0] + '-desktop.png'
    if not os.path.exists(os.path.join(args.web, 'tessera.html')):
        fail(os.path.join(args.web, 'tessera.html') + ' is missing: build it first (make web)')
    if not os.access(args.chromium, os.X_OK):
        fail('no chromium at ' + args.chromium + ' (scripts/install-deps.sh --web installs it)')
    download = sizes(args.web)
    stage = Stage1(args.content)
    stroke = solution_stroke(args.content)

    server = serve(args.web)
    url = 'http://127.0.0.1:%d/tessera.html' % server.server_address[1]
    profile = tempfile.mkdtemp(prefix='tessera-web-shot-')
    browser = Browser(args.chromium, profile)
    faults = []
    try:
        target = browser.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        browser.session = browser.send('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        page = Page(browser, args.timeout)
        page.resize(WIDTH, HEIGHT)
        browser.send('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})
        browser.send('Runtime.enable')
        browser.send('Page.enable')
        browser.send('Page.navigate', {'url': url})

        # A phone held upright: the first stage as the native picture shows it.
        first = page.wait('the first stage frame', lambda s: s['first'])['first']
        page.wait('%d frames of play' % args.frames, lambda s: s['frames'] >= first['frame'] + args.frames - 1)
        png = page.shoot()
        played = page.state()['frames'] - first['frame'] + 1
        with open(out, 'wb') as f:
            f.write(png)
        faults += check(Shot(png), stage)
        print('web-shot: first stage frame after %d ms (frame %d of the page); shot %d frames into play: %s'
              % (first['ms'], first['frame'], played, out))

        # A desktop window, wider than tall: the game keeps its shape between bars.
        page.resize(1280, 800)
        page.frames_later(10)
        desktop = page.shoot()
        with open(desktop_out, 'wb') as f:
            f.write(desktop)
        faults += letterbox_faults(Shot(desktop), stage)
        print('web-shot: a 1280x800 window: ' + desktop_out)

        # Back upright, a finger drags the solution's stroke across the rope: the stage is won and saved.
        page.resize(WIDTH, HEIGHT)
        page.frames_later(10)
        # The sound's state before the first gesture is the browser's call; after it the game's.
        before = page.state()['sound']
        page.drag(stroke)
        def saved_after_win(s):
            """Whether the win came and a save after it, and that save is in the store."""
            events = s['events']
            won = [i for i, e in enumerate(events) if e.get('event') == 'status' and e.get('status') == 'Complete']
            return won and any(is_write(e) for e in events[won[0]:]) and not s['storing']

        won = page.wait('the stage won after the cut, its save stored in the browser', saved_after_win)
        if not any(e.get('event') == 'cut' for e in won['events']):
            faults.append('the stage was won without a cut')
        if won['sound'] != 'running':
            faults.append('after the first touch the sound is %s, not running' % won['sound'])
        print('web-shot: a finger cut the rope and won the stage (sound %s before the touch, %s after); the save '
              'is in the browser\'s store' % (before, won['sound']))

        # The page opened again reads that save: the next stage opens, not the first one of a fresh save.
        browser.evaluate('window.tesseraLeft = true')
        browser.send('Page.reload', {'ignoreCache': False})
        opened = lambda s: [e for e in s['events'] if e.get('event') == 'stage.open']
        again = page.wait('a stage opened in the page opened again', lambda s: not s.get('left') and opened(s))
        shown = opened(again)[0].get('displayNo')
        if shown != 2:
            faults.append('the page opened again shows stage %s, not stage 2: the data folder was not kept' % shown)
        else:
            print('web-shot: the page opened again continues at stage 2 from the stored save')
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    print('web-shot: download')
    for line in download:
        print(line)
    for fault in faults:
        print('web-shot: FAIL: ' + fault)
    if faults:
        sys.exit(1)
    print('web-shot: stage 1 shows as natively (sky, the hostage on its rope, nobody at the goal), letter-boxed '
          'on a desktop, won by touch and kept across a reload')


if __name__ == '__main__':
    main()
