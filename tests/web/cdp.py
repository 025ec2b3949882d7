"""A small client of the Chrome DevTools protocol over its WebSocket
(python3-websocket): starts Debian's headless Chromium, opens a page and sends
real input events (keys, mouse, touch) through Input.dispatch*."""
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM_FLAGS = [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--mute-audio', '--hide-scrollbars',
]


class Browser:
    def __init__(self, language='cs-CZ', width=1280, height=900, extra=(), languages=None):
        """language: the browser's own; languages: the user's list of
        languages (navigator.languages, "de-DE,en"), by default language."""
        self.profile = tempfile.mkdtemp(prefix='kvl-chromium-')
        self.downloads = os.path.join(self.profile, 'downloads')
        os.makedirs(self.downloads)
        binary = shutil.which('chromium') or shutil.which('chromium-browser')
        env = dict(os.environ, LANGUAGE=language.replace('-', '_'), LANG=language.replace('-', '_') + '.UTF-8')
        self.process = subprocess.Popen(
            [binary, *CHROMIUM_FLAGS, f'--user-data-dir={self.profile}', '--remote-debugging-port=0',
             f'--lang={language}', f'--accept-lang={languages or language}', f'--window-size={width},{height}', *extra, 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        port_file = os.path.join(self.profile, 'DevToolsActivePort')
        for _ in range(300):
            if os.path.exists(port_file) and os.path.getsize(port_file) > 0:
                break
            time.sleep(0.1)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json'))
        page = next(t for t in targets if t['type'] == 'page')
        self.socket = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.send('Page.enable')
        self.send('Runtime.enable')
        self.send('Log.enable')
        self.send('Browser.setDownloadBehavior', behavior='allow', downloadPath=self.downloads)

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == self.next_id:
                if 'error' in message:
                    raise RuntimeError(f'{method}: {message["error"]}')
                return message.get('result', {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.send('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            if self.evaluate(expression):
                return True
            time.sleep(0.05)
        raise TimeoutError(expression)

    def open(self, url):
        self.send('Page.navigate', url=url)
        self.wait_for('window.kvlReady === true')

    def errors(self):
        """Script errors and console errors so far."""
        self.send('Runtime.evaluate', expression='0')
        found = []
        for e in self.events:
            method = e.get('method')
            if method == 'Runtime.exceptionThrown':
                found.append(json.dumps(e['params']['exceptionDetails'])[:500])
            elif method == 'Runtime.consoleAPICalled' and e['params']['type'] in ('error', 'assert'):
                found.append(json.dumps(e['params']['args'])[:500])
            elif method == 'Log.entryAdded' and e['params']['entry']['level'] == 'error':
                found.append(e['params']['entry'].get('text', '')[:500])
        return found

    # --- real input ---------------------------------------------------------
    def key(self, key, code=None, key_code=0, modifiers=0, text=None):
        params = dict(key=key, code=code or key, windowsVirtualKeyCode=key_code, modifiers=modifiers)
        self.send('Input.dispatchKeyEvent', type='rawKeyDown', **params)
        if text:
            self.send('Input.dispatchKeyEvent', type='char', text=text, **params)
        self.send('Input.dispatchKeyEvent', type='keyUp', **params)

    def type_text(self, text):
        for c in text:
            self.key(c, code='Digit' + c if c.isdigit() else 'Key' + c.upper(), key_code=ord(c.upper()), text=c)

    def mouse(self, kind, x, y, buttons=0, button='none', clicks=0):
        self.send('Input.dispatchMouseEvent', type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=clicks)

    def click(self, x, y):
        self.mouse('mouseMoved', x, y)
        self.mouse('mousePressed', x, y, buttons=1, button='left', clicks=1)
        self.mouse('mouseReleased', x, y, buttons=0, button='left', clicks=1)

    def drag(self, x1, y, x2, steps=10):
        self.mouse('mouseMoved', x1, y)
        self.mouse('mousePressed', x1, y, buttons=1, button='left', clicks=1)
        for i in range(1, steps + 1):
            self.mouse('mouseMoved', x1 + (x2 - x1) * i / steps, y, buttons=1, button='left')
        self.mouse('mouseReleased', x2, y, buttons=0, button='left', clicks=1)

    def touch_drag(self, x1, y, x2, steps=10):
        self.send('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x1, 'y': y}])
        for i in range(1, steps + 1):
            self.send('Input.dispatchTouchEvent', type='touchMove',
                      touchPoints=[{'x': x1 + (x2 - x1) * i / steps, 'y': y}])
        self.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def tap(self, x, y):
        self.send('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y}])
        self.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def phone(self, width=360, height=780):
        """A phone's screen: width x height CSS pixels at 3 device pixels each,
        with touch."""
        self.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=3,
                  mobile=True)
        self.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

    def screenshot(self, path):
        import base64
        with open(path, 'wb') as f:
            f.write(base64.b64decode(self.send('Page.captureScreenshot')['data']))

    def centre(self, element_id):
        box = self.evaluate(f'(() => {{ const r = document.getElementById("{element_id}")'
                            '.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()')
        return box

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
