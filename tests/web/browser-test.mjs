// The browser build in the system chromium, headless, as a phone: a
// 390 x 844 touch screen. Taps to start, drags the first rope into its
// socket with touch events, sees the win; reloads and finds the level
// kept; stops the server and reloads, and the game still starts from the
// service worker's copy. Sound: silent until the first touch, then the
// page's audio runs, and it is suspended while the page is hidden. Leaves
// docs/screenshots/web-phone.png, and fails when its board is not drawn.
//
// usage: node tests/web/browser-test.mjs BUILD_DIR
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const buildDir = path.resolve(process.argv[2] || path.join(repo, "build/web"));
const screenshot = path.join(repo, "docs/screenshots/web-phone.png");

function fail(why) {
  console.error("browser test: FAILED: " + why);
  process.exitCode = 1;
  throw new Error(why);
}

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  fail("no chromium on PATH (apt-get install chromium)");
}

// The build served on a free port; resolves with the server and its URL.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(repo, "tools/web/serve.py"), buildDir, "--port", "0"],
                         { stdio: ["ignore", "pipe", "ignore"] });
    server.on("error", reject);
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/[^ ]+\/tanglo\.html/.exec(chunk.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on("exit", (code) => reject(new Error("server ended with " + code)));
  });
}

// The 8-bit RGB or RGBA PNG that page.screenshot() writes, as rows of bytes.
function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos), type = png.toString("latin1", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
        fail(`the screenshot is a PNG this test does not read (depth ${body[8]}, colour ${body[9]})`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rows = [];
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + add) & 255;
    }
    rows.push(line);
    prev = line;
  }
  return { width, height, pixel: (x, y) => [...rows[y].subarray(x * channels, x * channels + 3)] };
}

// The share of near-black pixels over the middle of the screen, where the
// board lies on every phone: a board left undrawn shows as black there.
function blackShare(png) {
  const image = decodePng(png);
  let seen = 0, black = 0;
  for (let y = Math.floor(image.height * 0.3); y < image.height * 0.7; y += 4)
    for (let x = 0; x < image.width; x += 4) {
      ++seen;
      if (Math.max(...image.pixel(x, y)) < 24) ++black;
    }
  return black / seen;
}

// Fails unless the board shows on the page's next screenshot (or one of a
// few more, a second apart); keeps the last one at `file` when given.
async function expectBoardDrawn(page, when, errors, file) {
  let share = 1;
  for (let look = 0; look < 5; ++look) {
    if (look > 0) {
      log(`${when}: ${Math.round(share * 100)}% of the board is black; looking again`);
      await new Promise((r) => setTimeout(r, 1000));
    }
    share = blackShare(await page.screenshot(file ? { path: file } : {}));
    if (share < 0.25) return;
  }
  fail(`${when}: the board is not drawn: ${Math.round(share * 100)}% of it is black; renderer ` +
       `${JSON.stringify((await state(page)).renderer)}; page errors ${JSON.stringify(errors)}`);
}

async function poll(what, read, ok, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let last;
  while (Date.now() < until) {
    last = await read();
    if (ok(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`${what} within ${timeoutMs} ms; last state: ${JSON.stringify(last)?.slice(0, 600)}`);
}

const started = Date.now();
const log = (text) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
const state = (page) => page.evaluate(() => (window.tangloState ? window.tangloState() : null));
const boardUp = (s) => s && s.ropes && s.ropes.length > 0 && s.sockets.length > 0 && s.ropes[0].knob;

async function main() {
  if (!fs.existsSync(path.join(buildDir, "tanglo.html"))) fail(`no ${buildDir}/tanglo.html`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tanglo-chromium-"));
  const args = ["--headless", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--ignore-gpu-blocklist", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run",
                `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  let { server, url } = await startServer();
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           protocolTimeout: 60000 });
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => errors.push(String(e)));
    // A GL error shows only as a console warning, with a board left undrawn.
    page.on("console", (m) => {
      if (m.type() === "error" || /WebGL|GL_INVALID/.test(m.text())) errors.push(m.text());
    });
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true,
                             hasTouch: true });
    await page.goto(url, { waitUntil: "load" });
    const first = await poll("the first board comes up", () => state(page), boardUp, 60000);
    log(`board up: level ${first.level}, ${first.gameState}, canvas ${first.canvas}, ` +
                `pixels ${first.pixels}`);
    if (first.canvas[0] !== 390) fail(`the canvas is ${first.canvas} CSS pixels, not the page's width`);
    if (!first.sound || first.sound.context === null) fail("the page opened no Web Audio context");
    if (first.sound.context === "running")
      log("this chromium lets audio start without a gesture; the silent-start check is skipped");
    else if (first.sound.framesMixed !== 0)
      fail(`${first.sound.framesMixed} audio frames mixed before the first touch`);

    // A tap on the board away from the rope starts the level.
    await page.touchscreen.tap(first.canvas[0] * 0.2, first.canvas[1] * 0.5);
    await poll("the tap starts the level", () => state(page),
               (s) => s && s.gameState === "Playing", 10000);

    // The first rope dragged with touches to the socket of its colour.
    const s = await state(page);
    const rope = s.ropes[0];
    const socket = s.sockets.find((k) => k.color === rope.color);
    if (!socket) fail(`no ${rope.color} socket`);
    const [x0, y0] = rope.knob, [x1, y1] = socket.position;
    await page.touchscreen.touchStart(x0, y0);
    const steps = 12;
    for (let i = 1; i <= steps; ++i) {
      await page.touchscreen.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
      await new Promise((r) => setTimeout(r, 30));
    }
    await new Promise((r) => setTimeout(r, 200));
    await page.touchscreen.touchEnd();
    const won = await poll("the drag wins the board", () => state(page), (t) => t && t.won, 15000);
    log(`won: rope ${rope.color} pinned, level now ${won.level}`);
    const heard = await poll("the first touch starts the sound", () => state(page),
                             (t) => t && t.sound.enabled && t.sound.context === "running" &&
                                    t.sound.framesMixed > 0, 10000);
    log(`sound: ${heard.sound.context}, ${heard.sound.framesMixed} frames mixed`);
    const kept = await poll("the next level is stored", () => state(page),
                            (t) => t && t.prefs && t.prefs.LevelKey > (first.prefs.LevelKey ?? 0), 15000);

    // Closing the tab must lose nothing: reload and find the same level.
    await page.reload({ waitUntil: "load" });
    const again = await poll("the game comes back after a reload", () => state(page), boardUp, 60000);
    if (again.prefs.LevelKey !== kept.prefs.LevelKey || again.level !== kept.level)
      fail(`the level was not kept: ${kept.level} before the reload, ${again.level} after`);
    log(`reloaded: level ${again.level} kept`);

    // Hidden behind another tab the game draws nothing (no busy loop), and
    // it carries on when it is shown again.
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    if (hidden === "hidden") {
      const before = (await state(page)).frame;
      await new Promise((r) => setTimeout(r, 1500));
      const after = (await state(page)).frame;
      if (after - before > 1) fail(`${after - before} frames drawn while the page was hidden`);
      const quiet = await state(page);
      if (!quiet.sound.background || quiet.sound.context === "running")
        fail(`sound while the page was hidden: ${JSON.stringify(quiet.sound)}`);
      await page.bringToFront();
      await poll("frames resume when the page is shown", () => state(page),
                 (t) => t && t.frame > after + 5, 10000);
      // A phone's browser hides the page whenever the player switches apps.
      await expectBoardDrawn(page, "shown again", errors);
      log(`hidden: no frames for 1.5 s, then drawing again, board and all`);
    } else {
      log(`this chromium keeps background tabs "${hidden}"; the hidden-page check is skipped`);
      await page.bringToFront();
    }
    await other.close();

    // Offline: the service worker must have the build; then no server at all.
    await poll("the service worker takes the page",
               () => page.evaluate(() => !!navigator.serviceWorker.controller), (c) => c, 20000);
    server.kill();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    const offline = await poll("the game starts offline", () => state(page), boardUp, 60000);
    log(`offline: level ${offline.level} up`);
    await new Promise((r) => setTimeout(r, 1500));
    fs.mkdirSync(path.dirname(screenshot), { recursive: true });
    await expectBoardDrawn(page, "after the offline start", errors, screenshot);
    log("screenshot: " + path.relative(repo, screenshot));
    const bad = errors.filter((e) => !/Failed to load resource/.test(e));
    if (bad.length) fail("errors on the page: " + bad.join(" | "));
    log("browser test: passed");
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error("browser test: FAILED: " + (e && e.stack || e));
  process.exitCode = 1;
});
