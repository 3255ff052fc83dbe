// The marks the shell draws over the page, as the window shows them: read back
// from the X server's copy of the window, over a plain area the test lays over
// the page, with a button under one mark that a real click must still reach.
// The marks are drawn only at the page size they were measured at, and go with
// the page's web process.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { descendantProcesses, startApp } from "../lib/harness.js";
import { decodePng, pixelAt } from "../lib/png.js";
import { geometry, settledSize, sleep, windowOf, windowPixels, xdotool } from "../lib/x11.js";

const PLAIN = [16, 32, 48];
const BUTTON = [200, 200, 200];
const TWINKLE = { x: 40, y: 40, size: 12, color: "#FF4080", motion: "twinkle", period: 2, delay: 0 };
const PULSE = { x: 100, y: 40, size: 12, color: "#40ff80", motion: "pulse", period: 1.5, delay: -0.25 };
const OVER_BUTTON = { x: 250, y: 40, size: 8, color: "#ff4080", motion: "twinkle", period: 2, delay: 0.5 };

// Long enough for the page's own HUD to have sent its last set.
const PAGE_SET_MS = 1500;

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// How far `pixel` is along the way from `under` to `colour`, if it lies on that
// way (within rounding), else null: the mark's colour drawn at some opacity.
function opacityOver(pixel, colour, under) {
  const spans = colour.map((c, i) => c - under[i]);
  const widest = spans.reduce((w, s, i) => (Math.abs(s) > Math.abs(spans[w]) ? i : w), 0);
  const opacity = (pixel[widest] - under[widest]) / spans[widest];
  const onTheWay = colour.every((c, i) => Math.abs(under[i] + spans[i] * opacity - pixel[i]) <= 3);
  return onTheWay && pixel[3] === 255 ? opacity : null;
}

// Whether `pixel` (RGB, as the X server holds it) shows `mark` at a visible
// opacity, over the plain area or over the black of a window with no page.
function showsMark(pixel, mark) {
  return [PLAIN, [0, 0, 0]].some((under) => {
    const opacity = opacityOver([...pixel.slice(0, 3), 255], rgb(mark.color), under);
    return opacity !== null && opacity >= 0.2;
  });
}

describe("marks drawn by the shell", () => {
  let app;

  // A still page (as the page is at rest once the shell draws its marks): a plain
  // area over all of it, and a button that counts its clicks. The page's own HUD
  // hands the shell its marks too; once the area covers them it sends an empty
  // set, which must have gone before a test sets its own. A set goes out at the
  // latest a second after what it measured (when no frame follows).
  const layPlainArea = async () => {
    await coverPage();
    await sleep(PAGE_SET_MS);
  };
  const coverPage = () =>
    app.inPage(
      `const [plain, button, done] = arguments;
       const still = document.createElement("style");
       still.textContent = "*, *::before, *::after { animation: none !important; transition: none !important; }";
       document.head.append(still);
       const area = document.createElement("div");
       area.id = "plain-area";
       area.style.cssText = "position:fixed;inset:0;z-index:2147483647;background:rgb(" + plain + ")";
       const target = document.createElement("button");
       target.style.cssText = "position:absolute;left:200px;top:20px;width:100px;height:40px;border:0;" +
         "background:rgb(" + button + ")";
       window.__clicks = 0;
       target.addEventListener("click", () => window.__clicks++);
       area.append(target);
       document.body.append(area);
       requestAnimationFrame(() => requestAnimationFrame(() => done()));`,
      PLAIN.join(","),
      BUTTON.join(","),
    );

  before(async () => {
    app = await startApp();
    await layPlainArea();
  });
  after(async () => {
    await app?.close();
  });

  // Sets `marks` as measured at `viewport`, by default the page's size now.
  const setMarks = (marks, viewport = null) =>
    app.inPage(
      `const [marks, viewport, done] = arguments;
       const size = viewport ?? { width: innerWidth, height: innerHeight };
       window.tarnwell.window.setMarks(marks, size).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
      marks,
      viewport,
    );
  const pageSize = () => app.inPage(`arguments[0]({ width: innerWidth, height: innerHeight });`);

  const snapshot = async () => {
    const reply = await app.invoke("plugin:automation|window_snapshot", {});
    assert.equal(reply.ok, true, reply.error);
    return decodePng(Buffer.from(reply.value, "base64"));
  };

  // A snapshot once `check` accepts one (the page and the shell paint on their own time).
  const snapshotWhen = async (check) => {
    let last;
    for (let i = 0; i < 40; i++) {
      last = await snapshot();
      if (check(last)) return last;
      await sleep(50);
    }
    return last;
  };

  const at = (picture, mark) => pixelAt(picture, mark.x, mark.y);

  // The pixels of the square a mark can touch, its anti-aliased edge and one more
  // pixel around it included.
  const around = (picture, mark) => {
    const reach = Math.ceil((mark.size * 1.5) / 2) + 2;
    const out = [];
    for (let y = mark.y - reach; y <= mark.y + reach; y++) {
      for (let x = mark.x - reach; x <= mark.x + reach; x++) out.push(pixelAt(picture, x, y));
    }
    return out;
  };

  test("marks show in the window's pixels, the twinkle moves, and an empty list clears them", async () => {
    const bare = await snapshotWhen((p) => at(p, TWINKLE).join() === [...PLAIN, 255].join());
    assert.deepEqual(at(bare, TWINKLE), [...PLAIN, 255], "the plain area is painted");
    const window = await geometry(await windowOf(await app.pid()));
    assert.deepEqual([bare.width, bare.height], [window.width, window.height], "the whole window");
    // Marks far from the middle row, where a repaint of the page can go astray.
    assert.ok(window.height >= 4 * TWINKLE.y, `a tall window: ${window.height}`);

    assert.deepEqual(await setMarks([TWINKLE, PULSE]), { ok: true, value: null });
    const first = await snapshotWhen((p) => at(p, TWINKLE).join() !== [...PLAIN, 255].join());
    const twinkle = opacityOver(at(first, TWINKLE), rgb(TWINKLE.color), PLAIN);
    const pulse = opacityOver(at(first, PULSE), rgb(PULSE.color), PLAIN);
    assert.ok(twinkle >= 0.25 && twinkle <= 1.02, `twinkle ${at(first, TWINKLE)} is its colour at ${twinkle}`);
    assert.ok(pulse >= 0.45 && pulse <= 1.02, `pulse ${at(first, PULSE)} is its colour at ${pulse}`);
    assert.deepEqual(pixelAt(first, 70, 40), [...PLAIN, 255], "between the marks the page shows");
    for (const mark of [TWINKLE, PULSE]) {
      const notPage = around(first, mark).filter((p) => opacityOver(p, rgb(mark.color), PLAIN) === null);
      assert.deepEqual(notPage, [], `around ${mark.motion} only the page and the mark show`);
    }

    // Two looks at the same moment of a period on either side of its middle look
    // alike; of three looks a quarter second apart, two differ.
    const looks = [at(first, TWINKLE).join()];
    for (let i = 0; i < 2 && looks.every((l) => l === looks[0]); i++) {
      await sleep(250);
      looks.push(at(await snapshot(), TWINKLE).join());
    }
    assert.ok(new Set(looks).size > 1, `the twinkle changes: ${looks.join(" / ")}`);

    assert.deepEqual(await setMarks([]), { ok: true, value: null });
    const cleared = await snapshotWhen((p) => at(p, TWINKLE).join() === [...PLAIN, 255].join());
    const leftOver = [TWINKLE, PULSE].flatMap((mark) => around(cleared, mark)).filter((p) => p.join() !== [...PLAIN, 255].join());
    assert.deepEqual(leftOver, [], "the page shows where the marks were");
  });

  test("a list that does not read is refused with the reason and leaves the marks drawn", async () => {
    await setMarks([PULSE]);
    const prefix = "invalid args `marks` for command `plugin:window|set_marks`: ";
    const refused = [
      ["no list", "expected a list of marks"],
      [[{ ...PULSE, size: 65 }], "expected marks[0].size to be a number above 0 and at most 64"],
      [[PULSE, { ...PULSE, color: "red" }], 'expected marks[1].color to be a colour "#rrggbb"'],
      [[{ ...PULSE, motion: "spin" }], 'expected marks[0].motion to be "twinkle" or "pulse"'],
      [Array(65).fill(PULSE), "expected at most 64 marks"],
      // Far enough out for the drawing's fixed-point numbers to wrap it into the window.
      [[{ ...PULSE, x: 16777316 }], "expected marks[0].x to be a number from -32768 to 32767"],
      [[{ ...PULSE, y: -32769 }], "expected marks[0].y to be a number from -32768 to 32767"],
    ];
    for (const [marks, reason] of refused) {
      assert.deepEqual(await setMarks(marks), { ok: false, error: prefix + reason }, JSON.stringify(marks).slice(0, 80));
    }
    const viewportRefusal = "invalid args `viewport` for command `plugin:window|set_marks`: ";
    const noSize = [
      [undefined, "expected an object with the page's width and height"],
      [{ width: 0, height: 96 }, "expected viewport.width to be a number above 0"],
      [{ width: 320, height: "96" }, "expected viewport.height to be a number above 0"],
    ];
    for (const [viewport, reason] of noSize) {
      const reply = await app.inPage(
        `const [marks, viewport, done] = arguments;
         window.tarnwell.window.setMarks(marks, viewport ?? undefined).then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
        [TWINKLE],
        viewport ?? null,
      );
      assert.deepEqual(reply, { ok: false, error: viewportRefusal + reason }, JSON.stringify(viewport));
    }
    await sleep(200);
    const still = await snapshot();
    assert.notEqual(opacityOver(at(still, PULSE), rgb(PULSE.color), PLAIN), null, `pulse still drawn: ${at(still, PULSE)}`);
    await setMarks([]);
  });

  test("a click on a button under a mark reaches the button", async () => {
    await setMarks([OVER_BUTTON]);
    const drawn = await snapshotWhen((p) => at(p, OVER_BUTTON).join() !== [...BUTTON, 255].join());
    assert.notEqual(opacityOver(at(drawn, OVER_BUTTON), rgb(OVER_BUTTON.color), BUTTON), null, "the mark is over the button");

    // A real pointer through the X server, not the driver's events, which are handed
    // to the web view directly.
    const window = await geometry(await windowOf(await app.pid()));
    await xdotool("mousemove", window.x + OVER_BUTTON.x, window.y + OVER_BUTTON.y);
    await xdotool("click", 1);
    const clicks = await app.inPage(
      `const done = arguments[0];
       const wait = (n) => (window.__clicks > 0 || n === 0 ? done(window.__clicks) : setTimeout(() => wait(n - 1), 50));
       wait(40);`,
    );
    assert.equal(clicks, 1);
    await setMarks([]);
  });

  test("marks measured at another page size are not drawn, and a resize takes them away at once", async () => {
    const size = await pageSize();
    assert.deepEqual(await setMarks([TWINKLE], { width: size.width + 100, height: size.height }), { ok: true, value: null });
    await sleep(300);
    const elsewhere = around(await snapshot(), TWINKLE).filter((p) => p.join() !== [...PLAIN, 255].join());
    assert.deepEqual(elsewhere, [], "marks measured at a wider page are not drawn");

    assert.deepEqual(await setMarks([TWINKLE]), { ok: true, value: null });
    const drawn = await snapshotWhen((p) => at(p, TWINKLE).join() !== [...PLAIN, 255].join());
    assert.notEqual(opacityOver(at(drawn, TWINKLE), rgb(TWINKLE.color), PLAIN), null, "drawn at the page's size");

    // Every frame the window shows once the page is drawn at its new size: the
    // page measures again only some frames later, and the shell keeps a set until
    // a new one comes, so marks kept for the old layout would show in them. Before
    // that (the part the window grew by not drawn yet) the window can still hold
    // the picture from before the resize, its marks included, as the X server
    // left it.
    const id = await windowOf(await app.pid());
    const before = await geometry(id);
    const wider = { width: before.width + 100, height: before.height };
    try {
      assert.deepEqual(await app.invoke("resize_window", wider), { ok: true, value: null });
      const frames = [];
      for (const deadline = Date.now() + 3000; Date.now() < deadline && frames.length < 12; ) {
        const frame = await windowPixels(id);
        const drawn = frame.width === wider.width && pixelAt(frame, before.width + 50, TWINKLE.y).join() === PLAIN.join();
        if (drawn) frames.push(frame);
      }
      assert.ok(frames.length > 0, "the page was drawn at the window's new size");
      const marked = frames.filter((f) => showsMark(pixelAt(f, TWINKLE.x, TWINKLE.y), TWINKLE));
      assert.equal(marked.length, 0, `${marked.length} of ${frames.length} frames at the new size show the old mark`);
    } finally {
      await setMarks([]);
      await app.invoke("resize_window", { width: before.width, height: before.height });
      await settledSize(id, before);
    }
  });

  test("a new page starts without the old page's marks", async () => {
    await setMarks([TWINKLE]);
    await app.driver.executeScript("location.reload()");
    await app.waitForPage();
    await layPlainArea();
    await sleep(300);
    const fresh = await snapshot();
    const left = around(fresh, TWINKLE).filter((p) => p.join() !== [...PLAIN, 255].join());
    assert.deepEqual(left, [], "only the plain area shows where the mark was");
    await setMarks([]);
  });

  // Last: the page is killed, and the window shows no page until the new one is
  // laid out again.
  test("the marks go when the page's web process ends, before a new page comes", async () => {
    assert.deepEqual(await setMarks([TWINKLE, PULSE]), { ok: true, value: null });
    const id = await windowOf(await app.pid());
    await snapshotWhen((p) => at(p, TWINKLE).join() !== [...PLAIN, 255].join());
    assert.ok(showsMark(pixelAt(await windowPixels(id), TWINKLE.x, TWINKLE.y), TWINKLE), "drawn before");

    const webProcesses = async () =>
      (await descendantProcesses(await app.pid())).filter((p) => p.name.startsWith("WebKitWebProces")).map((p) => p.pid);
    const old = await webProcesses();
    assert.ok(old.length > 0, "the program has a web process");
    for (const pid of old) process.kill(pid, "SIGKILL");
    const killed = Date.now();
    // The shell learns of the end within a few milliseconds and repaints at its
    // next frame; the new page commits some hundreds of milliseconds later.
    const marked = [];
    let frames = 0;
    while (Date.now() - killed < 1000) {
      const frame = await windowPixels(id);
      if (Date.now() - killed < 150) continue;
      frames++;
      for (const mark of [TWINKLE, PULSE]) {
        const pixel = pixelAt(frame, mark.x, mark.y);
        if (showsMark(pixel, mark)) marked.push(`${Date.now() - killed} ms: ${mark.motion} ${pixel}`);
      }
    }
    assert.ok(frames > 0);
    assert.deepEqual(marked, [], `frames with a mark of the dead page (of ${frames})`);
    await app.reattach();
    await app.waitForPage();
  });
});

// Last, as it runs a window manager on the display: an iconified window is one
// the window manager can hide and show again.
describe("the marks' timer while the window is iconified", () => {
  let app;
  before(async () => {
    app = await startApp({ withWindowManager: true });
  });
  after(async () => {
    await app?.close();
  });

  // How often the program's main thread woke in two seconds, a second: the
  // marks' timer wakes it at each update, and a still page hardly ever.
  const wakeups = async () => {
    const pid = await app.pid();
    const count = async () => {
      const status = await readFile(`/proc/${pid}/task/${pid}/status`, "utf8");
      return ["voluntary", "nonvoluntary"].reduce(
        (sum, kind) => sum + Number(status.match(new RegExp(`^${kind}_ctxt_switches:\\s+(\\d+)`, "m"))[1]),
        0,
      );
    };
    const before = await count();
    await sleep(2000);
    return ((await count()) - before) / 2;
  };

  test("stops while the window is iconified and starts again when it is shown", async () => {
    await app.inPage(
      `const [wait, done] = arguments;
       const still = document.createElement("style");
       still.textContent = "*, *::before, *::after { animation: none !important; transition: none !important; }";
       document.head.append(still);
       setTimeout(done, wait);`,
      PAGE_SET_MS,
    );
    // A quick twinkle: the most updates a second.
    const mark = { x: 40, y: 40, size: 12, color: "#ff4080", motion: "twinkle", period: 1, delay: 0 };
    const set = await app.inPage(
      `const [mark, done] = arguments;
       window.tarnwell.window.setMarks([mark], { width: innerWidth, height: innerHeight })
         .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`,
      mark,
    );
    assert.deepEqual(set, { ok: true, value: null });
    const shown = await wakeups();
    assert.ok(shown >= 10, `the timer runs while the window shows: ${shown} wakeups a second`);

    const id = await windowOf(await app.pid());
    await xdotool("windowminimize", "--sync", id);
    await sleep(300);
    const iconified = await wakeups();
    assert.ok(iconified <= 3, `${iconified} wakeups a second while iconified`);

    await xdotool("windowactivate", "--sync", id);
    await sleep(300);
    const again = await wakeups();
    assert.ok(again >= 10, `the timer runs again once the window shows: ${again} wakeups a second`);
  });
});
