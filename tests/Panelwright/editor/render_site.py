#!/usr/bin/python3
"""Opens a local HTML file in headless chromium with the network blocked,
records every request through the DevTools protocol (over a pipe) and saves
a screenshot.

usage: render_site.py <chromium> <html file> <screenshot.png> <profile dir>
Prints one JSON object: requests (every URL asked for, subframes included),
failed (URL and error text of requests that failed), errors (console errors
and uncaught exceptions).
"""
import base64
import json
import os
import subprocess
import sys
import time


def main():
    chromium, page, shot, profile = sys.argv[1:5]
    to_chrome_r, to_chrome_w = os.pipe()
    from_chrome_r, from_chrome_w = os.pipe()
    os.set_inheritable(to_chrome_r, True)
    os.set_inheritable(from_chrome_w, True)

    def child_fds():
        os.dup2(to_chrome_r, 3)
        os.dup2(from_chrome_w, 4)

    args = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
            "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
            "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
            "--hide-scrollbars", "--window-size=1000,800", "--force-device-scale-factor=1",
            "--remote-debugging-pipe", "about:blank"]
    proc = subprocess.Popen(args, preexec_fn=child_fds, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            close_fds=False)
    os.close(to_chrome_r)
    os.close(from_chrome_w)
    out = os.fdopen(to_chrome_w, "wb", buffering=0)
    inp = os.fdopen(from_chrome_r, "rb", buffering=0)
    buf = b""
    next_id = [0]
    events = []

    def read_message():
        nonlocal buf
        while b"\0" not in buf:
            chunk = inp.read(65536)
            if not chunk:
                raise RuntimeError("chromium closed the pipe")
            buf += chunk
        msg, buf = buf.split(b"\0", 1)
        return json.loads(msg)

    def call(method, params=None, session=None):
        next_id[0] += 1
        msg = {"id": next_id[0], "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        out.write(json.dumps(msg).encode() + b"\0")
        while True:
            reply = read_message()
            if reply.get("id") == next_id[0]:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            events.append(reply)

    def pump(seconds):
        import select
        end = time.time() + seconds
        nonlocal buf
        while time.time() < end:
            while b"\0" in buf:
                msg, buf = buf.split(b"\0", 1)
                events.append(json.loads(msg))
            ready, _, _ = select.select([inp], [], [], max(0.0, end - time.time()))
            if ready:
                chunk = inp.read(65536)
                if not chunk:
                    break
                buf += chunk

    try:
        target = call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Network.enable", "Log.enable", "Runtime.enable", "Page.enable"):
            call(domain, session=session)
        call("Target.setAutoAttach", {"autoAttach": True, "waitForDebuggerOnStart": False, "flatten": True},
             session=session)
        call("Emulation.setDeviceMetricsOverride",
             {"width": 1000, "height": 800, "deviceScaleFactor": 1, "mobile": False}, session=session)
        call("Page.navigate", {"url": "file://" + os.path.abspath(page)}, session=session)
        # The frames are made by load handlers; give them time to settle.
        pump(4.0)
        picture = call("Page.captureScreenshot", {"format": "png"}, session=session)
        with open(shot, "wb") as f:
            f.write(base64.b64decode(picture["data"]))
        call("Browser.close")
    finally:
        try:
            proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()

    requests, failed, errors = [], [], []
    for e in events:
        m, p = e.get("method"), e.get("params", {})
        if m == "Network.requestWillBeSent":
            requests.append(p["request"]["url"])
        elif m == "Network.loadingFailed":
            failed.append(p.get("errorText", "") + " " + p.get("requestId", ""))
        elif m == "Network.responseReceived" and p["response"].get("status", 200) >= 400:
            failed.append("%d %s" % (p["response"]["status"], p["response"]["url"]))
        elif m == "Log.entryAdded" and p["entry"]["level"] == "error":
            errors.append(p["entry"].get("text", ""))
        elif m == "Runtime.exceptionThrown":
            errors.append(json.dumps(p["exceptionDetails"].get("text", "")))
        elif m == "Runtime.consoleAPICalled" and p.get("type") == "error":
            errors.append(json.dumps(p.get("args", [])))
    print(json.dumps({"requests": requests, "failed": failed, "errors": errors}))


if __name__ == "__main__":
    main()
